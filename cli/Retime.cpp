#include "cli/Cli.h"
#include "core/FrameRate.h"
#include "correct/Retime.h"

namespace vorin::cli {

// retime [--from A] --to B [--encoding ENC] FILE [-o OUT]: the Correction page's frame-rate
// change. An MDVD file that says its rate needs no --from.
int RunRetime(const std::vector<std::string>& args) {
    Arguments parsed;
    if (!ParseArguments(args, {"--from", "--to", "--encoding"}, {}, parsed)) return kUsage;
    const auto to = parsed.value("--to");
    if (!to) return Usage("retime wymaga opcji --to RATE (i --from RATE)");
    if (parsed.files.size() != 1) return Usage("retime przyjmuje dokładnie jeden plik");
    std::optional<TargetEncoding> encoding;
    if (!ReadEncodingOption(parsed, encoding)) return kUsage;

    LineList source;
    SubtitleFormat format;
    if (!LoadRecognised(parsed.files[0], source, format)) return kRefused;

    ExactRate fromRate, toRate;
    if (!ReadRateOption(parsed, "--from", source, format, fromRate)) return kRefused;
    if (!fromRate.valid()) return Refuse(kSourceRateNeeded);
    if (!ReadExactRate(*to, toRate)) return Refuse(kBadValue);
    return EmitMade(source, parsed.files[0], parsed.output, [&](LineSink& result) {
        Retime(source, format, fromRate, toRate, result, {});
        return true;
    }, encoding);
}

}  // namespace vorin::cli
