#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The one walk that writes a text anew with every time moved: the time shift,
// the frame-rate change and the two-point synchronisation differ only in the
// mapping they give it. It reads subtitles as WalkSubtitles does
// (core/format/Subtitles.h), so that the actions of the Correction page agree
// on what a subtitle is.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/LineList.h"
#include "core/Progress.h"
#include "core/TimeCodes.h"
#include "core/format/Format.h"

namespace vorin {

// How the times move.
class TimeMover {
public:
    virtual ~TimeMover() = default;
    // A time counted in the format's unit (MDVD frames, MPL2 tenths) moved;
    // the writer holds it to what the format takes (MPL2 0 to 2147483647).
    virtual std::int64_t count(std::int64_t time) const = 0;
    // A clock (TM seconds, SR milliseconds) moved, as the texts of its fields.
    virtual ClockTexts clock(const ClockTime& time) const = 0;
    // The new rate of an MDVD rate line; empty keeps the line as it is.
    virtual std::string_view rateText() const { return {}; }
};

// Writes the text line by line into `result`, every time moved by `mapping`:
// MDVD: the rate line stays first (with the mapping's rate text, when it has
//   one, after its frames and braces); every subtitle becomes
//   {start}{end}text, its frames held to 0 to 2147483647 so that the line
//   reads back; unread lines are left out.
// TM: every subtitle and closing line becomes hh:mm:ss:text; unread lines
//   are left out; the text ends with the closing line, which takes the place
//   of a moved closing line that came last.
// SR: the time line of every block whose times read is rewritten as
//   hh:mm:ss,mmm --> hh:mm:ss,mmm; every other line stays as it is.
// MPL2: every subtitle becomes [start][end]text (an empty end stays empty);
//   unread lines are left out.
// `progress` hears before every line of the source: the lines written so far,
// and those plus the source lines not yet looked at.
void RewriteTimes(const LineList& lines, SubtitleFormat format, const TimeMover& mapping, LineSink& result,
                  const ProgressFn& progress);

// Integers wide enough for a time times two rates; the products the actions
// form stay far below 2^127.
__extension__ typedef __int128 WideInt;

// numerator / denominator rounded once to the nearest integer, a half going to
// the even one, saturated at the 64-bit limits. `denominator` must not be 0.
std::int64_t RoundQuotient(WideInt numerator, WideInt denominator);

// A new value for every time in the format's unit (TM seconds, SR
// milliseconds); a result below 0 is written as 0.
using TimeMapping = std::function<std::int64_t(std::int64_t time)>;

// RewriteTimes with every time, clocks too, counted in the format's unit and
// moved by `map`; `rateText` as the mapping's rate text above.
void MapTimes(const LineList& lines, SubtitleFormat format, const TimeMapping& map, std::string_view rateText,
              LineSink& result, const ProgressFn& progress);

}  // namespace vorin
