#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Arithmetic between frames and clock times.
//
// All frame and millisecond sums are 64-bit. A double becomes an integer only
// through RoundHalfEven, which saturates instead of overflowing.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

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

// The TM clock text of a frame: "hh:mm:ss:". The seconds are the frame divided
// by the rate, rounded half to even; each field keeps its first two characters,
// so 100 hours show as "10"; a time before 0 shows as 00:00:00. `frameRate`
// must not be 0.
std::string FrameToClock(std::int64_t frame, double frameRate);

// The MDVD line of a subtitle starting at h:m:s: start = Round(t * rate) and an
// end one, two or three seconds later by the text's length in characters (up to
// 21, up to 41, more), end = Round((start + k * rate) - 1). The end frame is
// given back in `endFrame` for the overlap correction of the caller.
std::string MakeMdvdLine(std::int64_t hours, std::int64_t minutes, std::int64_t seconds, std::string_view text,
                         double frameRate, bool utf8, std::int64_t& endFrame);

// The same line appended to `out`, so that a caller making many lines can
// reuse one buffer instead of allocating a string per line.
void AppendMdvdLine(std::string& out, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                    std::string_view text, double frameRate, bool utf8, std::int64_t& endFrame);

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

// One clock of an SR time line at fixed columns (1-based; the line's leading
// blanks already removed): hours at `at` and minutes at at + 3, seconds at
// at + 6, two characters each, milliseconds at at + 9, three; each read as
// integer text, the characters between not looked at. The start time is at 1,
// the end time at 18. False when a field does not read, also when the line
// ends before the last column of the milliseconds.
namespace detail {
// ReadSrClock field by field, for every time the quick case leaves.
bool ReadSrClockFields(std::string_view timeLine, std::size_t at, ClockTime& time);
}  // namespace detail

// Inline: every SR operation reads two per block.
inline bool ReadSrClock(std::string_view timeLine, std::size_t at, ClockTime& time) {
    // The usual time, all nine digits in place, is read without cutting it up;
    // anything else goes field by field through integer text.
    if (at >= 1 && timeLine.size() >= at + 11) {
        const auto* d = reinterpret_cast<const unsigned char*>(timeLine.data() + at - 1);
        const unsigned h1 = d[0] - 48u, h2 = d[1] - 48u, m1 = d[3] - 48u, m2 = d[4] - 48u;
        const unsigned s1 = d[6] - 48u, s2 = d[7] - 48u, f1 = d[9] - 48u, f2 = d[10] - 48u, f3 = d[11] - 48u;
        // Each test is a flag, not a branch: a digit minus '0' is at most 9.
        if (((h1 > 9) | (h2 > 9) | (m1 > 9) | (m2 > 9) | (s1 > 9) | (s2 > 9) | (f1 > 9) | (f2 > 9) | (f3 > 9)) == 0) {
            time = ClockTime{h1 * 10 + h2, m1 * 10 + m2, s1 * 10 + s2, f1 * 100 + f2 * 10 + f3, true};
            return true;
        }
    }
    return detail::ReadSrClockFields(timeLine, at, time);
}

// Both clocks of an SR time line.
struct SrTimes {
    ClockTime start;
    ClockTime end;
};

// A time line read by its shape, for the time lines written by hand or by other
// programs that the fixed columns cannot read: hours of 1 to 3 digits, ":",
// two digits of minutes, ":", two of seconds, then optionally ",", "." or ":"
// and 1 to 3 digits of a decimal fraction (",5" is 500 ms, ",77" is 770 ms,
// none is 0); blanks, "-->", blanks, and the end time in the same shape, which
// no further digit may follow; anything after that is not looked at. Leading
// blanks are passed over; the blanks around "-->" may be missing.
bool ReadSrTimesByShape(std::string_view line, SrTimes& times);

// Both times of a time line: at the fixed columns when all eight fields read
// there, as the program always read them, and by the shape otherwise.
inline bool ReadSrTimes(std::string_view timeLine, SrTimes& times) {
    if (ReadSrClock(timeLine, 1, times.start) && ReadSrClock(timeLine, 18, times.end)) return true;
    return ReadSrTimesByShape(timeLine, times);
}

// The start time alone: at the fixed columns, or by the shape of the whole line.
inline bool ReadSrStart(std::string_view timeLine, ClockTime& start) {
    if (ReadSrClock(timeLine, 1, start)) return true;
    SrTimes times;
    if (!ReadSrTimesByShape(timeLine, times)) return false;
    start = times.start;
    return true;
}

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
// Subtracts field by field with at most one borrow each; a result below zero
// gives 00:00:00 and "000".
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

// The latest time an SR time line holds in its two-digit hours: 99:59:59,999.
inline constexpr std::int64_t kLatestSrMilliseconds = 359999999;

// A time in milliseconds as the clock an SR time line shows, held within 0
// and 99:59:59,999 so that every SR reader (ours reads fixed columns) takes
// it back.
ClockTime SrClockOf(std::int64_t milliseconds);
// Appends its text "hh:mm:ss,mmm".
void AppendSrClock(std::string& out, std::int64_t milliseconds);

// a + b, held at the 64-bit limits instead of overflowing: frame sums made
// from absurd frame rates stay defined, if meaningless.
inline std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// Decimal text of a 64-bit value, appended without a temporary string.
void AppendDecimal(std::string& out, std::int64_t value);
std::string Decimal(std::int64_t value);

// The same text held in a small buffer of its own, to be passed as a piece of
// LineList::append: lines are then built in place, without a string between.
class DecimalText {
public:
    explicit DecimalText(std::int64_t value);
    operator std::string_view() const { return {digits_ + start_, sizeof digits_ - start_}; }

private:
    char digits_[24];
    std::size_t start_;
};

}  // namespace vorin
