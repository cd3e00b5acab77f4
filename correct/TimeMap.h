#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The walk through the times of a subtitle text that the frame-rate change and
// the two-point synchronisation share. Each format is read exactly as its time
// shift reads it, so that the three actions of the Correction page agree on
// what a subtitle is; only the arithmetic differs.
//
// Times are in the format's own unit: MDVD frames, TM whole seconds, SR
// milliseconds, MPL2 tenths of a second.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/LineList.h"
#include "core/Progress.h"
#include "core/format/Format.h"

namespace vorin {

// The subtitles of the text in order, each with the index of its first line and
// its start: MDVD lines that read (the rate line is not a subtitle), TM lines
// whose three fields read but for the closing line "00:00:00:", SR blocks
// (SrBlockAt) whose two times read, MPL2 lines that read. `visit` returns
// false to stop the walk.
using SubtitleVisit = std::function<bool(std::size_t line, std::int64_t start)>;
void ForEachSubtitle(const LineList& lines, SubtitleFormat format, const SubtitleVisit& visit);

// Integers wide enough for a time times two rates; the products the actions
// form stay far below 2^127.
__extension__ typedef __int128 WideInt;

// numerator / denominator rounded once to the nearest integer, a half going to
// the even one, held at the 64-bit limits. `denominator` must not be 0.
std::int64_t RoundQuotient(WideInt numerator, WideInt denominator);

// Gives every time its new value; a result below 0 is written as 0.
using TimeMapping = std::function<std::int64_t(std::int64_t time)>;

// Rewrites every time of the text through `map`, line by line into `result`:
// MDVD: the rate line stays first, as it is, or with its rate text replaced by
//   `rateText` when that is not empty; every other line that reads becomes
//   {start}{end}text; lines that do not read are left out.
// TM: every line whose three fields read becomes hh:mm:ss:text (the hours as
//   wide as they need); other lines are left out; the text ends with the
//   closing line, which takes the place of a moved closing line that came last.
// SR: every time line of a block gets both times rewritten as
//   hh:mm:ss,mmm --> hh:mm:ss,mmm when both read; every other line stays as
//   it is.
// MPL2: every line that reads becomes [start][end]text (an empty end stays
//   empty, times held to 32 bits); other lines are left out.
void MapTimes(const LineList& lines, SubtitleFormat format, const TimeMapping& map, std::string_view rateText,
              LineSink& result, const ProgressFn& progress);

}  // namespace vorin
