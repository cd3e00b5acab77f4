// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TimeCodes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/Formats.h"
#include "core/LineList.h"

namespace vorin {

namespace {

// "00" to "99", so that numbers are written two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal text of `value` so that it ends at `end` (at least 20
// bytes of room before it); gives its first character.
inline char* WriteDecimal(char* end, std::int64_t value) {
    char* p = end;
    // Work on the magnitude as unsigned so that the most negative value is safe.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Frame numbers and clock fields fit 32 bits, where dividing is cheaper.
    while (magnitude > 0xFFFFFFFFu) {
        const auto pair = static_cast<unsigned>(magnitude % 100);
        magnitude /= 100;
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * pair, 2);
    }
    auto small = static_cast<std::uint32_t>(magnitude);
    while (small >= 100) {
        const std::uint32_t pair = small % 100;
        small /= 100;
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * pair, 2);
    }
    if (small >= 10) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * small, 2);
    } else {
        *--p = static_cast<char>('0' + small);
    }
    if (value < 0) *--p = '-';
    return p;
}

}  // namespace

void AppendDecimal(std::string& out, std::int64_t value) {
    char digits[24];
    char* end = digits + sizeof digits;
    const char* p = WriteDecimal(end, value);
    out.append(p, static_cast<std::size_t>(end - p));
}

DecimalText::DecimalText(std::int64_t value) {
    char* end = digits_ + sizeof digits_;
    start_ = static_cast<std::size_t>(WriteDecimal(end, value) - digits_);
}

std::string Decimal(std::int64_t value) {
    std::string s;
    AppendDecimal(s, value);
    return s;
}

namespace {

// A clock field of FrameToClock, appended: a "0" in front below 10, then at
// most two characters (so 100 hours read "10").
void AppendClockField(char*& out, std::int64_t value) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = WriteDecimal(end, value);
    if (value < 10) *--p = '0';
    const std::size_t n = std::min<std::size_t>(2, static_cast<std::size_t>(end - p));
    std::memcpy(out, p, n);
    out += n;
}

// A field of the clock routines: its decimal text with "0" in front up to
// `width` characters (a negative "-5" becomes "0-5" at width 3).
void SetPadded(std::string& text, std::int64_t value, std::size_t width) {
    char digits[32];
    char* end = digits + sizeof digits;
    char* p = WriteDecimal(end, value);
    while (static_cast<std::size_t>(end - p) < width) *--p = '0';
    text.assign(p, static_cast<std::size_t>(end - p));
}

}  // namespace

std::string FrameToClock(std::int64_t frame, double frameRate) {
    // A time before the start (a negative frame, as some files have for a
    // title, or a negative rate) shows as the start: cut to two characters,
    // its negative fields would read "0-", which no TM reader takes.
    const std::int64_t s = std::max<std::int64_t>(0, RoundHalfEven(static_cast<double>(frame) / frameRate));
    const std::int64_t h = s / 3600;
    const std::int64_t r = s - 3600 * h;
    const std::int64_t m = r / 60;
    const std::int64_t c = r - 60 * m;
    char text[12];
    char* out = text;
    AppendClockField(out, h);
    *out++ = ':';
    AppendClockField(out, m);
    *out++ = ':';
    AppendClockField(out, c);
    *out++ = ':';
    return std::string(text, static_cast<std::size_t>(out - text));
}

int DisplaySeconds(std::size_t length) {
    if (length <= 21) return 1;
    if (length <= 41) return 2;
    return 3;
}

void AppendMdvdLine(std::string& out, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                    std::string_view text, double frameRate, bool utf8, std::int64_t& endFrame) {
    const std::int64_t t = 3600 * hours + 60 * minutes + seconds;
    const std::int64_t start = RoundHalfEven(static_cast<double>(t) * frameRate);
    const int k = DisplaySeconds(CharacterCount(text, utf8));
    // The sum is rounded as a whole, after the start frame is added.
    const std::int64_t end = RoundHalfEven((static_cast<double>(start) + k * frameRate) - 1);
    endFrame = end;
    // "{start}{end}" is put together here and appended in one piece.
    char head[64];
    char* const headEnd = head + sizeof head;
    char* p = WriteDecimal(headEnd - 1, end);
    headEnd[-1] = '}';
    *--p = '{';
    *--p = '}';
    char* const startEnd = p;
    p = WriteDecimal(startEnd, start);
    *--p = '{';
    out.append(p, static_cast<std::size_t>(headEnd - p));
    out.append(text);
}

std::string MakeMdvdLine(std::int64_t hours, std::int64_t minutes, std::int64_t seconds, std::string_view text,
                         double frameRate, bool utf8, std::int64_t& endFrame) {
    std::string line;
    line.reserve(text.size() + 24);
    AppendMdvdLine(line, hours, minutes, seconds, text, frameRate, utf8, endFrame);
    return line;
}

ClockTime SrClockOf(std::int64_t milliseconds) {
    const std::int64_t t = std::clamp<std::int64_t>(milliseconds, 0, kLatestSrMilliseconds);
    return ClockTime{t / 3600000, t / 60000 % 60, t / 1000 % 60, t % 1000, true};
}

void AppendSrClock(std::string& out, std::int64_t milliseconds) {
    const ClockTime clock = SrClockOf(milliseconds);
    const auto h = static_cast<unsigned>(clock.hours), m = static_cast<unsigned>(clock.minutes);
    const auto s = static_cast<unsigned>(clock.seconds), ms = static_cast<unsigned>(clock.milliseconds);
    char text[12];
    std::memcpy(text, kDigitPairs + 2 * h, 2);
    text[2] = ':';
    std::memcpy(text + 3, kDigitPairs + 2 * m, 2);
    text[5] = ':';
    std::memcpy(text + 6, kDigitPairs + 2 * s, 2);
    text[8] = ',';
    text[9] = static_cast<char>('0' + ms / 100);
    std::memcpy(text + 10, kDigitPairs + 2 * (ms % 100), 2);
    out.append(text, sizeof text);
}

bool detail::ReadSrClockFields(std::string_view timeLine, std::size_t at, ClockTime& time) {
    // A clock cut short by the end of the line does not read at the columns:
    // ",5" there is half a second, which only the shape reads so.
    if (at == 0 || timeLine.size() < at + 11) return false;
    std::int32_t h, m, s, ms;
    if (!ReadInteger(Mid(timeLine, at, 2), h) || !ReadInteger(Mid(timeLine, at + 3, 2), m) ||
        !ReadInteger(Mid(timeLine, at + 6, 2), s) || !ReadInteger(Mid(timeLine, at + 9, 3), ms))
        return false;
    time = ClockTime{h, m, s, ms, true};
    return true;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads `count` digits at `at` into `value`.
bool ReadDigits(std::string_view s, std::size_t at, std::size_t count, std::int64_t& value) {
    if (at + count > s.size()) return false;
    std::int64_t v = 0;
    for (std::size_t k = at; k < at + count; ++k) {
        if (!IsDigit(s[k])) return false;
        v = v * 10 + (s[k] - '0');
    }
    value = v;
    return true;
}

// One clock of the shape at the start of `s`; gives the number of characters
// it took, 0 when it does not read there.
std::size_t ReadShapeClock(std::string_view s, ClockTime& time) {
    std::size_t h = 0;
    while (h < s.size() && h <= 3 && IsDigit(s[h])) ++h;
    if (h == 0 || h > 3) return 0;
    std::int64_t hours = 0, minutes = 0, seconds = 0;
    ReadDigits(s, 0, h, hours);
    if (h >= s.size() || s[h] != ':' || !ReadDigits(s, h + 1, 2, minutes)) return 0;
    if (h + 3 >= s.size() || s[h + 3] != ':' || !ReadDigits(s, h + 4, 2, seconds)) return 0;
    std::size_t at = h + 6;
    std::int64_t milliseconds = 0;
    const bool separator = at < s.size() && (s[at] == ',' || s[at] == '.' || s[at] == ':');
    if (separator && at + 1 < s.size() && IsDigit(s[at + 1])) {
        std::size_t digits = 0;
        while (at + 1 + digits < s.size() && IsDigit(s[at + 1 + digits])) ++digits;
        if (digits > 3) return 0;
        // A decimal fraction of the second: ",5" is 500 ms, ",77" is 770 ms.
        std::int64_t fraction = 0;
        ReadDigits(s, at + 1, digits, fraction);
        for (std::size_t k = digits; k < 3; ++k) fraction *= 10;
        milliseconds = fraction;
        at += 1 + digits;
    }
    if (at < s.size() && IsDigit(s[at])) return 0;
    time = ClockTime{hours, minutes, seconds, milliseconds, true};
    return at;
}

std::string_view SkipBlanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

}  // namespace

bool ReadSrTimesByShape(std::string_view line, SrTimes& times) {
    line = SkipBlanks(line);
    SrTimes read;
    const std::size_t start = ReadShapeClock(line, read.start);
    if (start == 0) return false;
    line = SkipBlanks(line.substr(start));
    if (line.substr(0, 3) != "-->") return false;
    line = SkipBlanks(line.substr(3));
    if (ReadShapeClock(line, read.end) == 0) return false;
    times = read;
    return true;
}

ClockTexts AddClockTime(ClockTime& time, const ClockOffset& offset) {
    ClockTexts out;
    if (time.hasMilliseconds) {
        std::int64_t x = time.milliseconds + offset.milliseconds;
        if (x >= 1000) {
            time.seconds += 1;
            x -= 1000;
        }
        SetPadded(out.milliseconds, x, 3);
    }
    std::int64_t x = time.seconds + offset.seconds;
    if (x >= 60) {
        time.minutes += 1;
        x -= 60;
    }
    SetPadded(out.seconds, x, 2);
    x = time.minutes + offset.minutes;
    if (x >= 60) {
        time.hours += 1;
        x -= 60;
    }
    SetPadded(out.minutes, x, 2);
    x = time.hours + offset.hours;
    // Hours wrap at 60, as the program always did; not at 24 or 100.
    if (x >= 60)
        out.hours = "00";
    else
        SetPadded(out.hours, x, 2);
    return out;
}

ClockTexts SubtractClockTime(ClockTime& time, const ClockOffset& offset) {
    ClockTexts out;
    std::int64_t milliseconds = 0;
    if (time.hasMilliseconds) {
        milliseconds = time.milliseconds - offset.milliseconds;
        if (milliseconds < 0) {
            milliseconds += 1000;
            time.seconds -= 1;
        }
    }
    std::int64_t seconds = time.seconds - offset.seconds;
    if (seconds < 0) {
        seconds += 60;
        time.minutes -= 1;
    }
    std::int64_t minutes = time.minutes - offset.minutes;
    if (minutes < 0) {
        minutes += 60;
        time.hours -= 1;
    }
    const std::int64_t hours = time.hours - offset.hours;
    if (hours < 0) {
        // Below zero the result is the zero time.
        out.hours = out.minutes = out.seconds = "00";
        if (time.hasMilliseconds) out.milliseconds = "000";
        return out;
    }
    if (time.hasMilliseconds) SetPadded(out.milliseconds, milliseconds, 3);
    SetPadded(out.seconds, seconds, 2);
    SetPadded(out.minutes, minutes, 2);
    SetPadded(out.hours, hours, 2);
    return out;
}

}  // namespace vorin
