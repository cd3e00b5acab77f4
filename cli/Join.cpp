#include <cstdint>
#include <utility>

#include "cli/Cli.h"
#include "joinsplit/JoinSplit.h"

namespace vorin::cli {

// join --length L [--length L]... [--encoding ENC] FILE1 FILE2 [FILE3 ...] [-o OUT]: the
// Join/split page joining its source parts, FILE1 being part 1.
int RunJoin(const std::vector<std::string>& args) {
    Arguments parsed;
    if (!ParseArguments(args, {"--encoding"}, {"--length"}, parsed)) return kUsage;
    std::optional<TargetEncoding> encoding;
    if (!ReadEncodingOption(parsed, encoding)) return kUsage;
    const std::vector<std::string>& files = parsed.files;
    if (files.size() < 2) return Usage("join potrzebuje co najmniej dwóch plików");
    const std::vector<std::string> lengthTexts = parsed.values("--length");
    if (lengthTexts.size() != files.size() - 1)
        return Usage("join potrzebuje jednej opcji --length dla każdego pliku oprócz ostatniego");

    // Every file is read and checked before any number, as the page opens each
    // part before it is joined. The files stay mapped, not copied: the joined
    // lines are made from them while they are written.
    LineList first;
    SubtitleFormat firstFormat;
    if (!LoadRecognised(files[0], first, firstFormat)) return kRefused;
    if (!StillAsRead(first, files[0])) return kRefused;
    std::vector<LineList> parts;
    for (std::size_t k = 1; k < files.size(); ++k) {
        LineList part;
        SubtitleFormat format;
        if (!LoadRecognised(files[k], part, format)) return kRefused;
        if (format != firstFormat) return Refuse(kOtherFormat);
        // Said before any number is read, as the format is. A part made anew
        // in the joined list's encoding is no longer the mapped file, so the
        // file is checked first.
        Unencodable where;
        if (!StillAsRead(part, files[k])) return kRefused;
        if (!MatchEncoding(first, part, where)) return Refuse(UnencodableMessage(where, first.encoding()));
        parts.push_back(std::move(part));
    }
    std::vector<std::int32_t> lengths;
    for (const std::string& text : lengthTexts) {
        std::int32_t length;
        if (!ReadFieldInteger(text, length)) return Refuse(kBadValue);
        lengths.push_back(length);
    }

    // Each part is moved by the total length of the parts before it, and is
    // let go once it is joined.
    bool changed = false;
    auto join = [&](LineSink& joined) {
        PartJoiner joiner(first, firstFormat, joined);
        std::int64_t offset = 0;
        for (std::size_t k = 0; k < parts.size() && !changed; ++k) {
            offset += lengths[k];
            joiner.Join(parts[k], offset, {});
            changed = !StillAsRead(parts[k], files[k + 1]);
            parts[k] = LineList();
        }
        joiner.Finish();
        return true;
    };
    return EmitMade(first, parsed.output, join, [&] { return !changed && StillAsRead(first, files[0]); }, encoding);
}

}  // namespace vorin::cli
