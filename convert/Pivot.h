#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// WebVTT and ASS go to and from every other format through SR blocks: their
// cues become SR blocks (times in milliseconds, one SR line per display line,
// italics, bold, underline and colour as SR tags), which every conversion
// from SR then takes; and every source becomes SR blocks first on its way to
// them. SR is the pivot because it holds what both hold: milliseconds, lines
// and the same tags.

#include <string_view>
#include <vector>

#include "convert/Markup.h"
#include "core/LineList.h"
#include "core/LineSink.h"

namespace vorin {

struct UnmatchedCode;

// How the texts go: carried (codes as SR tags, the rest kept or dropped and
// listed) or copied literally (line breaks alone made SR's).
struct PivotText {
    bool carry = true;
    UnmatchedCodes unmatched = UnmatchedCodes::Keep;
    // Codes without an SR counterpart, by the line of the source they stand on.
    std::vector<UnmatchedCode>* listed = nullptr;
};

// A WebVTT file's cues as SR blocks, numbered from 1; entities decoded, cue
// settings, NOTE, STYLE and REGION blocks left out.
void VttToSrBlocks(const LineList& vtt, const PivotText& how, LineSink& sr);
// An ASS or SSA file's events as SR blocks; "\N" and "\n" break lines, "\h"
// is a space, a style that is italic makes each line italic.
void AssToSrBlocks(const LineList& ass, const PivotText& how, LineSink& sr);

// SR blocks (as a conversion to SR writes them) as a WebVTT file: the header,
// then each block with "." before the milliseconds; "&", "<" and ">" of the
// text as entities, but for the tags WebVTT shares with SR (i, b, u).
void SrBlocksToVtt(const LineList& sr, const PivotText& how, LineSink& vtt);
// SR blocks as a minimal ASS script: times in hundredths (rounded, halves to
// the even), lines joined by "\N", SR tags as override codes.
void SrBlocksToAss(const LineList& sr, const PivotText& how, LineSink& ass);

}  // namespace vorin
