// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <utility>

#include "cli/Cli.h"
#include "core/IntegerText.h"
#include "joinsplit/JoinSplit.h"
#include "translations/Language.h"

namespace vorin::cli {

// join --length L [--length L]... [--encoding ENC] FILE1 FILE2 [FILE3 ...] [-o OUT]: the
// Join/split page joining its source parts, FILE1 being part 1.
int RunJoin(const std::vector<std::string>& args) {
    Arguments parsed;
    if (!ParseArguments(args, {"--encoding"}, {"--length"}, parsed)) return kUsage;
    std::optional<TargetEncoding> encoding;
    if (!ReadEncodingOption(parsed, encoding)) return kUsage;
    const std::vector<std::string>& files = parsed.files;
    if (files.size() < 2) return Usage(QT_TRANSLATE_NOOP("vorin", "join potrzebuje co najmniej dwóch plików"));
    const std::vector<std::string> lengthTexts = parsed.values("--length");
    if (lengthTexts.size() != files.size() - 1)
        return Usage(
            QT_TRANSLATE_NOOP("vorin", "join potrzebuje jednej opcji --length dla każdego pliku oprócz ostatniego"));

    // Every file is read and checked before any number, as the page opens each
    // part before it is joined. The files are mapped, not copied, and let go
    // once checked; each is read again when its turn comes, so that only one
    // is ever held.
    SubtitleFormat firstFormat;
    LineList like;  // what the result saves like: part 1's mark and encoding
    {
        LineList first;
        if (!LoadRecognised(files[0], first, firstFormat)) return kRefused;
        if (!StillAsRead(first, files[0])) return kRefused;
        like = LineList::derivedFrom(first);
    }
    // Prints why file k cannot be joined. A part takes the encoding of `like`,
    // which an ASCII part 1 takes from the first part that has one.
    auto readPart = [&](std::size_t k, LineList& part) {
        SubtitleFormat format;
        if (!LoadRecognised(files[k], part, format)) return false;
        if (format != firstFormat) return Refuse(kOtherFormat), false;
        // Said before any number is read, as the format is. A part made anew
        // in the joined list's encoding is no longer the mapped file, so the
        // file is checked first.
        Unencodable where;
        if (!StillAsRead(part, files[k])) return false;
        if (k > 0 && !MatchEncoding(like, part, where))
            return Refuse(UnencodableMessage(where, like.encoding())), false;
        return true;
    };
    for (std::size_t k = 1; k < files.size(); ++k) {
        LineList part;
        if (!readPart(k, part)) return kRefused;
    }
    std::vector<std::int32_t> lengths;
    for (const std::string& text : lengthTexts) {
        std::int32_t length;
        if (!ReadFieldInteger(text, length)) return Refuse(kBadValue);
        lengths.push_back(length);
    }

    bool failed = false;
    auto join = [&](LineSink& joined) {
        LineList part;
        if ((failed = !readPart(0, part))) return true;
        PartJoiner joiner(part, firstFormat, joined);
        // Each part is moved by the total length of the parts before it.
        std::int64_t offset = 0;
        for (std::size_t k = 1; k < files.size() && !failed; ++k) {
            if ((failed = !StillAsRead(part, files[k - 1]))) break;
            part = LineList();
            offset += lengths[k - 1];
            if ((failed = !readPart(k, part))) break;
            joiner.join(part, offset, {});
        }
        failed = failed || !StillAsRead(part, files.back());
        joiner.finish();
        return true;
    };
    return EmitMade(
        like, parsed.output, join, [&] { return !failed; }, encoding);
}

}  // namespace vorin::cli
