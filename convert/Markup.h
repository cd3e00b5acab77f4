#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Formatting inside a subtitle's text, read in one format's spelling and
// written in another's, so that a conversion carries italics, bold, underline
// and colour instead of copying one format's codes as text into another:
//
//   style                 SR                        MDVD                MPL2          TM
//   italic, one line      <i>...</i>                {y:i}               /             /
//   italic, every line    <i>...</i> on each line   {Y:i}               / each line   / each line
//   bold, underline       <b>, <u>                  {y:b}, {y:u} (Y)    MDVD codes    none
//   colour                <font color="#RRGGBB">    {c:$BBGGRR} (C)     MDVD codes    none
//
// A style is a display line's: MDVD and MPL2 codes stand at the start of a
// line, so an SR tag around part of a line is a code of its own here (as are
// font, size, position and codes nobody knows). A code the target cannot spell
// is kept as text or dropped, and either way named, so that the caller can
// list it. A text without any of this is never touched.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/format/Format.h"

namespace vorin {

struct MarkupStyle {
    bool italic = false;
    bool bold = false;
    bool underline = false;
    bool coloured = false;
    std::uint32_t rgb = 0;  // 0xRRGGBB
    bool lowerHex = false;  // the colour's digits were small letters: written back so

    bool plain() const { return !italic && !bold && !underline && !coloured; }
    bool operator==(const MarkupStyle& other) const {
        return italic == other.italic && bold == other.bold && underline == other.underline &&
               coloured == other.coloured && (!coloured || (rgb == other.rgb && lowerHex == other.lowerHex));
    }
    bool operator!=(const MarkupStyle& other) const { return !(*this == other); }
};

// Which formats spell a code as it stands: SR's tags and "{\...}" overrides,
// or the "{letter:...}" codes of MDVD, which MPL2 shares.
enum class CodeFamily { Tag, Brace };

struct MarkupPiece {
    bool isCode = false;
    CodeFamily family = CodeFamily::Tag;  // of a code
    std::string text;                     // as written
    bool operator==(const MarkupPiece& other) const {
        return isCode == other.isCode && (!isCode || family == other.family) && text == other.text;
    }
};

struct MarkupLine {
    MarkupStyle style;
    std::vector<MarkupPiece> pieces;
    bool operator==(const MarkupLine& other) const { return style == other.style && pieces == other.pieces; }
};

// One subtitle's display lines.
using Markup = std::vector<MarkupLine>;

// Reads a subtitle's text, its display lines ending at "|", in the spelling of
// `format`. A line without any text keeps its codes as text and has no style.
Markup ReadMarkup(SubtitleFormat format, std::string_view text);

// True when some line has a style or a code.
bool HasMarkup(const Markup& markup);

enum class UnmatchedCodes { Keep, Drop };

// Writes `markup` in the spelling of `target`, display lines joined by "|".
// A code the target has no counterpart for, and a style it cannot show (bold
// in TM), is written as `source` spells it or left out; its spelling is added
// to `unmatched` (when given) either way.
void WriteMarkup(SubtitleFormat target, SubtitleFormat source, const Markup& markup, UnmatchedCodes choice,
                 std::string& out, std::vector<std::string>* unmatched);

// A quick test: false when the text cannot hold anything ReadMarkup finds
// in `format` (no byte that opens a code), so that a file without any of it
// converts at full speed.
bool MayHoldMarkup(SubtitleFormat format, std::string_view text);

// The conversions' step: false when the text holds no formatting at all, and
// then it is to be written as it is; otherwise `out` is the text in the
// target's spelling.
bool TranslateMarkup(SubtitleFormat source, SubtitleFormat target, std::string_view text, UnmatchedCodes choice,
                     std::string& out, std::vector<std::string>* unmatched);

}  // namespace vorin
