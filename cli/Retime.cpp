// SPDX-License-Identifier: GPL-3.0-or-later
#include "correct/Retime.h"
#include "cli/Cli.h"
#include "core/FrameRate.h"
#include "core/LineList.h"
#include "core/format/Format.h"
#include "translations/Language.h"

namespace vorin::cli {

// retime [--from A] --to B [--encoding ENC] FILE [-o OUT]: the Correction page's frame-rate
// change. An MDVD file that says its rate needs no --from.
int RunRetime(const std::vector<std::string>& args) {
    Arguments parsed;
    if (!ParseArguments(args, {"--from", "--to", "--encoding"}, {}, parsed)) return kUsage;
    const auto to = parsed.value("--to");
    if (!to) return Usage(QT_TRANSLATE_NOOP("vorin", "retime wymaga opcji --to KLATKI (i --from KLATKI)"));
    OneSource one;
    if (const int status = LoadOneSource(parsed, "retime", one); status != kDone) return status;
    const LineList& source = one.lines;
    const SubtitleFormat format = one.format;

    ExactRate fromRate, toRate;
    if (!ReadRateOption(parsed, "--from", source, format, fromRate)) return kRefused;
    if (!fromRate.valid()) return Refuse(kSourceRateNeeded);
    if (!ReadExactRate(*to, toRate)) return Refuse(kBadValue);
    return EmitMade(
        source, parsed.files[0], parsed.output,
        [&](LineSink& result) {
            Retime(source, format, fromRate, toRate, result, {});
            return true;
        },
        one.encoding);
}

}  // namespace vorin::cli
