// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/AutoSync.h"

#include <charconv>
#include <string_view>

#include "correct/TimeMap.h"

namespace vorin {

void ApplyFit(const LineList& lines, SubtitleFormat format, const ExactRate& rate, const FitResult& fit,
              LineSink& result, const ProgressFn& progress) {
    // The file's unit per second, un / ud: MDVD frames at the rate, TM
    // seconds, SR milliseconds, MPL2 tenths.
    WideInt un = FormatOf(format).unitsPerSecond, ud = 1;
    if (CountsFrames(format)) {
        un = rate.numerator;
        ud = rate.denominator;
    }
    const WideInt num = fit.ratio.numerator, den = fit.ratio.denominator;
    // A time u of the file is u × 1000 × ud / un ms; it becomes
    // (ms × num / den + offset) ms, written back in the unit and rounded once.
    const TimeMapping map = [&](std::int64_t u) {
        const WideInt scaled = WideInt{u} * 1000 * ud;  // the time in ms, times un
        std::int64_t offset = fit.stretches.empty() ? 0 : fit.stretches.front().offsetMs;
        for (const FitStretch& stretch : fit.stretches)
            if (WideInt{stretch.fromMs} * un <= scaled) offset = stretch.offsetMs;
        return RoundQuotient(scaled * num + WideInt{offset} * den * un, den * 1000 * ud);
    };
    MapTimes(lines, format, map, {}, result, progress);
}

ExactRate FilmRate(double measured) {
    char text[64];
    const auto made = std::to_chars(text, text + sizeof text, measured, std::chars_format::fixed, 3);
    ExactRate rate;
    if (made.ec == std::errc()) ReadExactRate(std::string_view(text, static_cast<std::size_t>(made.ptr - text)), rate);
    return rate;
}

}  // namespace vorin
