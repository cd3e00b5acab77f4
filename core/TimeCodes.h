#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Arithmetic between frames and clock times.
//
// All frame and millisecond sums are 64-bit. A double becomes an integer only
// through RoundHalfEven, which saturates instead of overflowing.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace vorin {

// Nearest integer, a value exactly halfway going to the even one (2.5 -> 2,
// 3.5 -> 4). Values beyond the 64-bit range saturate; NaN gives 0. Inline: the
// conversions round several times per subtitle.
inline std::int64_t RoundHalfEven(double value) {
    // Frames and times are far below 2^52, where every double is whole.
    if (std::fabs(value) < 4503599627370496.0) return static_cast<std::int64_t>(std::rint(value));
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything from there up does not fit.
    if (value >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (value < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    // rint in the default rounding mode sends halves to the even neighbour,
    // as nearbyint does, and the compiler makes it a few instructions.
    return static_cast<std::int64_t>(std::rint(value));
}

// The display duration in seconds for a text of `length` characters.
int DisplaySeconds(std::size_t length);

// A clock time to move. A TM time has no milliseconds: then there is no carry or
// borrow from them and no milliseconds text comes back.
struct ClockTime {
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t milliseconds = 0;
    bool hasMilliseconds = true;
};

struct ClockOffset {
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t milliseconds = 0;
};

// The moved time as texts: hours, minutes and seconds with at least two
// characters, milliseconds with at least three (empty for a TM time).
struct ClockTexts {
    std::string hours;
    std::string minutes;
    std::string seconds;
    std::string milliseconds;
};

// Adds the offset field by field, each carrying at most once into the next; an
// hours sum of 60 or more gives "00". The time's hours, minutes and seconds are
// changed by the carries, as the callers expect.
ClockTexts AddClockTime(ClockTime& time, const ClockOffset& offset);
// The texts of a time counted in milliseconds (`milliseconds`) or in whole
// seconds, not negative: hours with at least two digits (more when they need
// them), minutes and seconds with two, milliseconds with three.
ClockTexts ClockTextsOf(std::int64_t count, bool milliseconds);
// Appends "h:mm:ss.f" of a time counted `perSecond` to a second (1000: three
// digits after the point, 100: two), the hours with at least `hourDigits`
// digits; a time below 0 as 0. WebVTT and ASS write their times so.
void AppendPointClock(std::string& out, std::int64_t count, std::int64_t perSecond, std::size_t hourDigits);

// Subtracts field by field with at most one borrow each; a result below zero
// gives 00:00:00 and "000". A time before the start (read with a "-") is
// moved as a whole by either, and what is still before the start gives the
// zero time.
ClockTexts SubtractClockTime(ClockTime& time, const ClockOffset& offset);

// a / b rounded to the nearest integer, a quotient exactly halfway going to
// the even one (2500 / 1000 -> 2, 3500 / 1000 -> 4, -1500 / 1000 -> -2), in
// integers so that no double is involved. `b` must be above 0.
inline std::int64_t RoundedQuotient(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    const std::int64_t r = a % b;
    if (2 * r > b || (2 * r == b && q % 2 != 0))
        ++q;
    else if (2 * r < -b || (2 * r == -b && q % 2 != 0))
        --q;
    return q;
}

// The milliseconds of a clock time, 64-bit: h * 3600000 + m * 60000 +
// s * 1000 + ms (a time without milliseconds counts 0 of them).
inline std::int64_t MillisecondsOf(const ClockTime& time) {
    return time.hours * 3600000 + time.minutes * 60000 + time.seconds * 1000 +
           (time.hasMilliseconds ? time.milliseconds : 0);
}

// a + b, saturated at the 64-bit limits instead of overflowing: frame sums made
// from absurd frame rates stay defined, if meaningless.
inline std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace vorin
