// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Cli.h"
#include "translations/Language.h"

namespace vorin::cli {

// recode --to ENC [--repair] FILE [-o OUT]: the file in another encoding; with
// --repair, double-encoded UTF-8 made right first (then --to may be left out).
int RunRecode(const std::vector<std::string>& args) {
    // --repair is the one option without a value.
    std::vector<std::string> rest = args;
    const bool repair = TakeFlag(rest, "--repair");
    Arguments parsed;
    if (!ParseArguments(rest, {"--to"}, {}, parsed)) return kUsage;
    if (parsed.files.size() != 1) return Usage(QT_TRANSLATE_NOOP("vorin", "recode przyjmuje dokładnie jeden plik"));
    const auto to = parsed.value("--to");
    if (!to && !repair) return Usage(QT_TRANSLATE_NOOP("vorin", "recode wymaga opcji --to KODOWANIE albo --repair"));
    std::optional<TargetEncoding> target;
    if (!ReadEncodingOption(parsed, target, "--to")) return kUsage;

    LineList source;
    SubtitleFormat format;
    if (!LoadRecognised(parsed.files[0], source, format)) return kRefused;
    LineList lines;
    if (repair) {
        std::string why;
        if (!RepairDoubleEncoding(source, lines, why)) return Refuse(why);
    } else {
        lines = source;
    }
    if (!StillAsRead(source, parsed.files[0])) return kRefused;
    return Emit(lines, parsed.output, target);
}

}  // namespace vorin::cli
