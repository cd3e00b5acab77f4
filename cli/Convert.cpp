// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/Convert.h"
#include "cli/Cli.h"

namespace vorin::cli {

// convert --to tm|mdvd|sr|mpl2 [--fps RATE] [--encoding ENC] FILE [-o OUT]: the Convert page.
int RunConvert(const std::vector<std::string>& args) {
    Arguments parsed;
    if (!ParseArguments(args, {"--to", "--fps", "--encoding"}, {}, parsed)) return kUsage;
    const auto to = parsed.value("--to");
    if (!to) return Usage("convert wymaga opcji --to " + CommandNames(", ", " lub "));
    SubtitleFormat target;
    if (!FormatFromCommandName(*to, target))
        return Usage("--to przyjmuje " + CommandNames(", ", " albo ") + ", nie " + *to);
    OneSource one;
    if (const int status = LoadOneSource(parsed, "convert", one); status != kDone) return status;
    const LineList& source = one.lines;
    const SubtitleFormat format = one.format;
    double frameRate;
    if (!ReadFpsOption(parsed, frameRate)) return kRefused;

    // No progress bar here; the conversion needs none.
    return EmitMade(
        source, parsed.files[0], parsed.output,
        [&](LineSink& result) {
            return ConvertTo(target, source, format, frameRate, result, {}) == ConvertOutcome::Converted;
        },
        one.encoding);
}

}  // namespace vorin::cli
