// SPDX-License-Identifier: GPL-3.0-or-later
#include "correct/Retime.h"

#include "correct/TimeMap.h"

namespace vorin {

void Retime(const LineList& lines, SubtitleFormat format, const ExactRate& from, const ExactRate& to, LineSink& result,
            const ProgressFn& progress) {
    // Frames scale by to / from, times by from / to; each rate is n / d.
    const bool frames = CountsFrames(format);
    // Widening the first factor makes the whole product wide. From 25/1 to 24000/1001, frames get
    // 24000 / 25025, so frame 1000 becomes 959; times get 25025 / 24000, so 1000 ms becomes 1043.
    const WideInt multiplier =
        frames ? WideInt{to.numerator} * from.denominator : WideInt{from.numerator} * to.denominator;
    const WideInt divisor =
        frames ? WideInt{to.denominator} * from.numerator : WideInt{from.denominator} * to.numerator;
    const TimeMapping map = [multiplier, divisor](std::int64_t time) {
        return RoundQuotient(time * multiplier, divisor);
    };
    // Only a frame format hands over a new rate; the temporary string outlasts the call that views
    // it.
    MapTimes(lines, format, map, frames ? RateText(to) : std::string(), result, progress);
}

LineList Retime(const LineList& lines, SubtitleFormat format, const ExactRate& from, const ExactRate& to,
                const ProgressFn& progress) {
    LineList result = LineList::derivedFrom(lines);
    Retime(lines, format, from, to, result, progress);
    return result;
}

}  // namespace vorin
