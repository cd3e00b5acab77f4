// SPDX-License-Identifier: GPL-3.0-or-later
// Formatting carried between the formats: any text is read and written without
// harm, a text without formatting is never touched, a written text reads back
// as what was written, and what a format writes reads back to the same in
// every format that can show it.

#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "convert/Markup.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

constexpr SubtitleFormat kMarkupFormats[] = {SubtitleFormat::Sr, SubtitleFormat::Mdvd, SubtitleFormat::Mpl2,
                                             SubtitleFormat::Tm};

// Text pieces of letters and blanks alone, codes from a short list, so that
// the made-up subtitle can be written in every format.
Markup MakeMarkup(FuzzedDataProvider& data, SubtitleFormat codes) {
    // SR codes that leave the tags' state alone: a font tag would take the
    // "</font>" of a colour after it.
    static const char* const kTagCodes[] = {"{\\an8}", "{\\an2}", "<s>", "</s>"};
    static const char* const kBraceCodes[] = {"{f:Arial}", "{s:12}", "{q:1}", "{P:0,0}"};
    Markup markup(data.ConsumeIntegralInRange<std::size_t>(1, 4));
    for (MarkupLine& line : markup) {
        const unsigned bits = data.ConsumeIntegral<unsigned char>();
        line.style.italic = bits & 1;
        line.style.bold = bits & 2;
        line.style.underline = bits & 4;
        line.style.coloured = bits & 8;
        if (line.style.coloured) {
            line.style.rgb = data.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
            // Small letters show only where a digit is a letter.
            bool letter = false;
            for (int shift = 0; shift < 24; shift += 4) letter = letter || ((line.style.rgb >> shift) & 0xF) >= 10;
            line.style.lowerHex = (bits & 16) && letter;
        }
        if (codes != SubtitleFormat::None && (bits & 32)) {
            const std::size_t k = data.ConsumeIntegralInRange<std::size_t>(0, 3);
            line.pieces.push_back(MarkupPiece{true, codes == SubtitleFormat::Sr ? CodeFamily::Tag : CodeFamily::Brace,
                                              codes == SubtitleFormat::Sr ? kTagCodes[k] : kBraceCodes[k]});
        }
        std::string text = "a";
        for (char c : data.ConsumeRandomLengthString(12))
            text.push_back((static_cast<unsigned char>(c) & 7) == 0 ? ' ' : static_cast<char>('a' + (c & 15)));
        line.pieces.push_back(MarkupPiece{false, CodeFamily::Tag, text});
    }
    return markup;
}

// TM shows italics alone.
bool ShowsIn(SubtitleFormat format, const Markup& markup) {
    if (format != SubtitleFormat::Tm) return true;
    for (const MarkupLine& line : markup)
        if (line.style.bold || line.style.underline || line.style.coloured) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const std::string text = data.ConsumeRandomLengthString(2048);
    for (SubtitleFormat from : kMarkupFormats) {
        const Markup read = ReadMarkup(from, text);
        for (SubtitleFormat to : kMarkupFormats) {
            std::string out;
            std::vector<std::string> listed;
            const bool changed = TranslateMarkup(from, to, text, UnmatchedCodes::Keep, out, &listed);
            if (!HasMarkup(read) || from == to) Require(!changed, "a text without formatting keeps its bytes");
            if (!changed) Require(listed.empty(), "nothing listed for a text kept");
            std::string dropped;
            TranslateMarkup(from, to, text, UnmatchedCodes::Drop, dropped, nullptr);
            Require(out.find('\n') == std::string::npos || text.find('\n') != std::string::npos, "no line break made");
        }
        // A format's own writing reads back as what it wrote, once written:
        // SR tags left open across lines by a code may pair up otherwise
        // the first time, as a player would pair them.
        std::string once, twice;
        WriteMarkup(from, from, read, UnmatchedCodes::Keep, once, nullptr);
        const Markup normal = ReadMarkup(from, once);
        WriteMarkup(from, from, normal, UnmatchedCodes::Keep, twice, nullptr);
        Require(ReadMarkup(from, twice) == normal, "a format's writing reads back the same");
        if (from != SubtitleFormat::Sr) Require(normal == read, "a format's writing reads back the same");
    }
    // Made-up formatting goes through every format that shows it and comes back.
    const SubtitleFormat codes =
        data.PickValueInArray({SubtitleFormat::None, SubtitleFormat::Sr, SubtitleFormat::Mdvd});
    const Markup made = MakeMarkup(data, codes);
    for (SubtitleFormat a : kMarkupFormats) {
        if (!ShowsIn(a, made) || (codes == SubtitleFormat::Sr && a != SubtitleFormat::Sr) ||
            (codes == SubtitleFormat::Mdvd && (a == SubtitleFormat::Sr || a == SubtitleFormat::Tm)))
            continue;
        std::string written;
        WriteMarkup(a, a, made, UnmatchedCodes::Keep, written, nullptr);
        Require(ReadMarkup(a, written) == made, "made-up formatting reads back");
        for (SubtitleFormat b : kMarkupFormats) {
            if (b == a || !ShowsIn(b, made) || (codes == SubtitleFormat::Sr && b != SubtitleFormat::Sr) ||
                (codes == SubtitleFormat::Mdvd && (b == SubtitleFormat::Sr || b == SubtitleFormat::Tm)))
                continue;
            std::string there, back;
            Require(TranslateMarkup(a, b, written, UnmatchedCodes::Keep, there, nullptr) || !HasMarkup(made),
                    "formatting is carried");
            if (!HasMarkup(made)) continue;
            Require(TranslateMarkup(b, a, there, UnmatchedCodes::Keep, back, nullptr), "and carried back");
            Require(back == written, "a round trip is exact");
        }
    }
    return 0;
}
