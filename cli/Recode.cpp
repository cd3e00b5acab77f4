// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Cli.h"
#include "core/LineFile.h"
#include "core/LineSink.h"
#include "translations/Language.h"

namespace vorin::cli {

namespace {

// The source recoded while it is written, to -o through the safe save or to
// standard output: nothing but a block of lines on its way is held. A
// refused character leaves -o as it was; standard output cannot take back
// what went out, so there the whole recoding is tried first wherever it may
// be refused.
int EmitRecoded(const LineList& source, const std::string& path, const std::optional<std::string>& output,
                const TargetEncoding& target) {
    LineList like = LineList::derivedFrom(source);
    like.setEncoding(target.encoding);
    like.setBom(IsUtf16(target.encoding) || (target.encoding == Encoding::Utf8 && target.mark));
    Unencodable where;
    if (!output && !CanRecode(source, target.encoding, where)) {
        if (!StillAsRead(source, path)) return kRefused;
        return Refuse(UnencodableMessage(where, target.encoding));
    }
    bool recoded = false;
    return EmitMade(
        like, output,
        [&](LineSink& sink) {
            recoded = RecodeLines(source, target.encoding, sink, where);
            return true;
        },
        [&] {
            if (!StillAsRead(source, path)) return false;
            // A character the target cannot hold is said before a file that
            // could not be opened.
            if (!recoded) Refuse(UnencodableMessage(where, target.encoding));
            return recoded;
        },
        std::nullopt);
}

}  // namespace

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
    if (!repair) return EmitRecoded(source, parsed.files[0], parsed.output, *target);
    LineList lines;
    std::string why;
    if (!RepairDoubleEncoding(source, lines, why)) return Refuse(why);
    if (!StillAsRead(source, parsed.files[0])) return kRefused;
    return Emit(lines, parsed.output, target);
}

}  // namespace vorin::cli
