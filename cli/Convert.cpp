#include "cli/Cli.h"
#include "convert/Convert.h"

namespace vorin::cli {

// convert --to tm|mdvd [--fps RATE] [--encoding ENC] FILE [-o OUT]: the Convert page.
int RunConvert(const std::vector<std::string>& args) {
    Arguments parsed;
    if (!ParseArguments(args, {"--to", "--fps", "--encoding"}, {}, parsed)) return kUsage;
    const auto to = parsed.value("--to");
    if (!to) return Usage("convert wymaga opcji --to tm lub --to mdvd");
    if (*to != "tm" && *to != "mdvd") return Usage("--to przyjmuje tm albo mdvd, nie " + *to);
    if (parsed.files.size() != 1) return Usage("convert przyjmuje dokładnie jeden plik");
    std::optional<TargetEncoding> encoding;
    if (!ReadEncodingOption(parsed, encoding)) return kUsage;

    LineList source;
    SubtitleFormat format;
    if (!LoadRecognised(parsed.files[0], source, format)) return kRefused;
    double frameRate;
    if (!ReadFpsOption(parsed, frameRate)) return kRefused;

    // No progress bar here; the conversion needs none.
    const bool toTm = *to == "tm";
    return EmitMade(source, parsed.files[0], parsed.output, [&](LineSink& result) {
        const ConvertOutcome outcome = toTm ? ConvertToTM(source, format, frameRate, result, {})
                                            : ConvertToMDVD(source, format, frameRate, result, {});
        return outcome == ConvertOutcome::Converted;
    }, encoding);
}

}  // namespace vorin::cli
