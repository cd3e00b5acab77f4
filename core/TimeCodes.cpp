#include "core/TimeCodes.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "core/LineList.h"

namespace vorin {

namespace {

// "00" to "99", so that numbers are written two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

void AppendDecimal(std::string& out, std::int64_t value) {
    char digits[24];
    char* end = digits + sizeof digits;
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
    out.append(p, static_cast<std::size_t>(end - p));
}

std::string Decimal(std::int64_t value) {
    std::string s;
    AppendDecimal(s, value);
    return s;
}

namespace {

// A clock field of FrameToClock: a "0" in front below 10, then at most two
// characters (so 100 hours read "10").
std::string ClockField(std::int64_t value) {
    std::string s = value < 10 ? "0" : "";
    AppendDecimal(s, value);
    return s.substr(0, 2);
}

// The padding of the clock routines: one "0" in front of a field shorter than
// `width`, two at most for the milliseconds.
void Pad(std::string& s, std::size_t width) {
    while (s.size() < width) s.insert(s.begin(), '0');
}

}  // namespace

std::string FrameToClock(std::int64_t frame, double frameRate) {
    const std::int64_t s = RoundHalfEven(static_cast<double>(frame) / frameRate);
    const std::int64_t h = s / 3600;
    const std::int64_t r = s - 3600 * h;
    const std::int64_t m = r / 60;
    const std::int64_t c = r - 60 * m;
    return ClockField(h) + ":" + ClockField(m) + ":" + ClockField(c) + ":";
}

int DisplaySeconds(std::size_t length) {
    if (length <= 21) return 1;
    if (length <= 41) return 2;
    return 3;
}

void AppendMdvdLine(std::string& out, std::int64_t hours, std::int64_t minutes,
                    std::int64_t seconds, std::string_view text, double frameRate, bool utf8,
                    std::int64_t& endFrame) {
    const std::int64_t t = 3600 * hours + 60 * minutes + seconds;
    const std::int64_t start = RoundHalfEven(static_cast<double>(t) * frameRate);
    const int k = DisplaySeconds(CharacterCount(text, utf8));
    // The sum is rounded as a whole, after the start frame is added.
    const std::int64_t end = RoundHalfEven((static_cast<double>(start) + k * frameRate) - 1);
    endFrame = end;
    out.push_back('{');
    AppendDecimal(out, start);
    out.append("}{");
    AppendDecimal(out, end);
    out.push_back('}');
    out.append(text);
}

std::string MakeMdvdLine(std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                         std::string_view text, double frameRate, bool utf8,
                         std::int64_t& endFrame) {
    std::string line;
    line.reserve(text.size() + 24);
    AppendMdvdLine(line, hours, minutes, seconds, text, frameRate, utf8, endFrame);
    return line;
}

ClockTexts AddClockTime(ClockTime& time, const ClockOffset& offset) {
    ClockTexts out;
    if (time.hasMilliseconds) {
        std::int64_t x = time.milliseconds + offset.milliseconds;
        if (x >= 1000) {
            time.seconds += 1;
            x -= 1000;
        }
        out.milliseconds = Decimal(x);
        Pad(out.milliseconds, 3);
    }
    std::int64_t x = time.seconds + offset.seconds;
    if (x >= 60) {
        time.minutes += 1;
        x -= 60;
    }
    out.seconds = Decimal(x);
    x = time.minutes + offset.minutes;
    if (x >= 60) {
        time.hours += 1;
        x -= 60;
    }
    out.minutes = Decimal(x);
    x = time.hours + offset.hours;
    // Hours wrap at 60, as the program always did; not at 24 or 100.
    out.hours = x >= 60 ? "00" : Decimal(x);
    Pad(out.seconds, 2);
    Pad(out.minutes, 2);
    Pad(out.hours, 2);
    return out;
}

ClockTexts SubtractClockTime(ClockTime& time, const ClockOffset& offset) {
    ClockTexts out;
    if (time.hasMilliseconds) {
        std::int64_t x = time.milliseconds - offset.milliseconds;
        if (x < 0) {
            x += 1000;
            time.seconds -= 1;
        }
        out.milliseconds = Decimal(x);
    }
    std::int64_t x = time.seconds - offset.seconds;
    if (x < 0) {
        x += 60;
        time.minutes -= 1;
    }
    out.seconds = Decimal(x);
    x = time.minutes - offset.minutes;
    if (x < 0) {
        x += 60;
        time.hours -= 1;
    }
    out.minutes = Decimal(x);
    x = time.hours - offset.hours;
    if (x < 0) {
        // Below zero the result is the zero time.
        out.hours = out.minutes = out.seconds = "00";
        if (time.hasMilliseconds) out.milliseconds = "000";
    } else {
        out.hours = Decimal(x);
    }
    if (time.hasMilliseconds) Pad(out.milliseconds, 3);
    Pad(out.seconds, 2);
    Pad(out.minutes, 2);
    Pad(out.hours, 2);
    return out;
}

}  // namespace vorin
