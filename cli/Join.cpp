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
    // part before it is joined.
    LineList first;
    SubtitleFormat firstFormat;
    if (!LoadRecognised(files[0], first, firstFormat)) return kRefused;
    // The joined list grows from part 1, so it would leave the mapping at
    // once anyway; copied now, it is safe from what later happens to the file.
    LineList joined = first;
    if (!StillAsRead(first, files[0])) return kRefused;
    first = LineList();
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
        if (!MatchEncoding(joined, part, where)) return Refuse(UnencodableMessage(where, joined.encoding()));
        parts.push_back(std::move(part));
    }
    std::vector<std::int32_t> lengths;
    for (const std::string& text : lengthTexts) {
        std::int32_t length;
        if (!ReadFieldInteger(text, length)) return Refuse(kBadValue);
        lengths.push_back(length);
    }

    // Each part is moved by the total length of the parts before it.
    std::int64_t offset = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        offset += lengths[k];
        JoinPart(joined, parts[k], firstFormat, offset, {});
        if (!StillAsRead(parts[k], files[k + 1])) return kRefused;
        parts[k] = LineList();
    }
    return Emit(joined, parsed.output, encoding);
}

}  // namespace vorin::cli
