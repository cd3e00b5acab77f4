#include <cstdio>
#include <string>

#include "cli/Cli.h"
#include "media/VideoInfo.h"

namespace vorin::cli {

// The movie data panel's measurement of a video: frames, milliseconds and the
// rate the panel would show, one "name=value" line each.
int RunProbe(const std::vector<std::string>& args) {
    Arguments parsed;
    if (!ParseArguments(args, {}, {}, parsed)) return kUsage;
    if (parsed.files.size() != 1 || parsed.output) return Usage("probe przyjmuje dokładnie jeden plik filmowy");

    VideoMeasure measure;
    std::string error;
    if (!MeasureVideo(parsed.files[0], measure, error)) return Refuse(error);
    double rate = 0;
    if (!MeasuredFrameRate(measure, rate)) return Refuse("Nie można wyznaczyć liczby klatek na sekundę.");

    const std::string text = "frames=" + std::to_string(measure.frames) + "\nms=" +
                             std::to_string(measure.milliseconds) + "\nfps=" + FrameRateText(rate) + "\n";
    if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0)
        return Refuse("Nie można zapisać wyniku na standardowe wyjście.");
    return kDone;
}

}  // namespace vorin::cli
