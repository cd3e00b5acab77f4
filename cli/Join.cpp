#include <cstdint>
#include <utility>

#include "cli/Cli.h"
#include "joinsplit/JoinSplit.h"

namespace vorin::cli {

// join --length L [--length L]... FILE1 FILE2 [FILE3 ...] [-o OUT]: the
// Join/split page joining its source parts, FILE1 being part 1.
int RunJoin(const std::vector<std::string>& args) {
    Arguments parsed;
    if (!ParseArguments(args, {}, {"--length"}, parsed)) return kUsage;
    const std::vector<std::string>& files = parsed.files;
    if (files.size() < 2) return Usage("join potrzebuje co najmniej dwóch plików");
    const std::vector<std::string> lengthTexts = parsed.values("--length");
    if (lengthTexts.size() != files.size() - 1)
        return Usage("join potrzebuje jednej opcji --length dla każdego pliku oprócz ostatniego");

    // Every file is read and checked before any number, as the page opens each
    // part before it is joined.
    LineList joined;
    SubtitleFormat firstFormat;
    if (!LoadRecognised(files[0], joined, firstFormat)) return kRefused;
    std::vector<LineList> parts;
    for (std::size_t k = 1; k < files.size(); ++k) {
        LineList part;
        SubtitleFormat format;
        if (!LoadRecognised(files[k], part, format)) return kRefused;
        if (format != firstFormat) return Refuse(kOtherFormat);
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
        parts[k] = LineList();
    }
    return Emit(joined, parsed.output);
}

}  // namespace vorin::cli
