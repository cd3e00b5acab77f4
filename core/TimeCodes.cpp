// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TimeCodes.h"

#include "core/DecimalText.h"

namespace vorin {

using detail::WriteDecimal;

namespace {

// A field of the clock routines: its decimal text with "0" in front up to
// `width` characters (a negative "-5" becomes "0-5" at width 3).
void SetPadded(std::string& text, std::int64_t value, std::size_t width) {
    // WriteDecimal fills the buffer backwards from its end and returns the first character, so
    // zeros can go in front without moving the digits. Nothing checks `width`: it must not exceed
    // the 32 characters here.
    char digits[32];
    char* end = digits + sizeof digits;
    char* p = WriteDecimal(end, value);
    while (static_cast<std::size_t>(end - p) < width) *--p = '0';
    text.assign(p, static_cast<std::size_t>(end - p));
}

}  // namespace

// The limits belong to the lower step: 21 still gives 1, 22 to 41 give 2, 42 gives 3.
int DisplaySeconds(std::size_t length) {
    if (length <= 21) return 1;
    if (length <= 41) return 2;
    return 3;
}

// `count` is in units of 1/perSecond, which must not be zero; a negative count is written as zero.
// Hours do not wrap, and `hourDigits` is only their least width: 3661234 at 1000 per second with
// one hour digit appends "1:01:01.234".
void AppendPointClock(std::string& out, std::int64_t count, std::int64_t perSecond, std::size_t hourDigits) {
    if (count < 0) count = 0;
    std::string field;
    const std::int64_t seconds = count / perSecond;
    SetPadded(field, seconds / 3600, hourDigits);
    out += field;
    SetPadded(field, seconds / 60 % 60, 2);
    out.append(":").append(field);
    SetPadded(field, seconds % 60, 2);
    out.append(":").append(field);
    SetPadded(field, count % perSecond, perSecond == 1000 ? 3 : 2);
    out.append(".").append(field);
}

// `count` is in milliseconds or in whole seconds, as the flag says, and the fields are split off
// from the smallest up: 3723004 ms gives "004", "03", "02", "01". What is left goes to the hours
// whole, so they can pass 99.
ClockTexts ClockTextsOf(std::int64_t count, bool milliseconds) {
    ClockTexts out;
    std::int64_t rest = count;
    if (milliseconds) {
        SetPadded(out.milliseconds, rest % 1000, 3);
        rest /= 1000;
    }
    SetPadded(out.seconds, rest % 60, 2);
    rest /= 60;
    SetPadded(out.minutes, rest % 60, 2);
    SetPadded(out.hours, rest / 60, 2);
    return out;
}

namespace {

// A time before the start (every field a negative part) moved by `delta` of its
// smallest unit, as the clock of a time that is not negative; false when it
// is still before the start.
bool MovedFromBeforeStart(ClockTime& time, std::int64_t delta) {
    const std::int64_t unit = time.hasMilliseconds ? 1 : 1000;
    const std::int64_t t = MillisecondsOf(time) / unit + delta;
    // `time` is still unchanged here, and exactly zero counts as a valid time.
    if (t < 0) return false;
    const std::int64_t ms = t * unit;
    time = ClockTime{ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000, time.hasMilliseconds};
    return true;
}

// The offset in the smallest unit of a time with or without milliseconds.
std::int64_t OffsetIn(const ClockOffset& offset, bool milliseconds) {
    // For a time without milliseconds, those of the offset are dropped, not rounded.
    const std::int64_t seconds = offset.hours * 3600 + offset.minutes * 60 + offset.seconds;
    return milliseconds ? seconds * 1000 + offset.milliseconds : seconds;
}

ClockTexts ZeroTime(bool milliseconds) {
    ClockTexts out;
    out.hours = out.minutes = out.seconds = "00";
    if (milliseconds) out.milliseconds = "000";
    return out;
}

}  // namespace

// The sum is only in the returned texts; `time` keeps its old fields plus the carries. Smallest
// field first, since each carry must reach the next field before that is added: 0:00:59.900 plus
// 0.200 gives "00:01:00.100". One carry per field is enough while both sides are in range (59 + 59
// + 1 = 119 leaves 59).
ClockTexts AddClockTime(ClockTime& time, const ClockOffset& offset) {
    if (MillisecondsOf(time) < 0) {
        if (!MovedFromBeforeStart(time, OffsetIn(offset, time.hasMilliseconds))) return ZeroTime(time.hasMilliseconds);
        // The offset is already in `time`, so a zero offset only turns the fields into text.
        return AddClockTime(time, ClockOffset{});
    }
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
    // Hours wrap at 60: not at 24 or 100.
    if (x >= 60)
        out.hours = "00";
    else
        SetPadded(out.hours, x, 2);
    return out;
}

// Borrows run upwards as the carries do in AddClockTime, and are likewise left in `time`: 1:00:00
// less one second gives "00:59:59". Hours do not wrap at 60 on this path.
ClockTexts SubtractClockTime(ClockTime& time, const ClockOffset& offset) {
    if (MillisecondsOf(time) < 0) {
        if (!MovedFromBeforeStart(time, -OffsetIn(offset, time.hasMilliseconds))) return ZeroTime(time.hasMilliseconds);
        return AddClockTime(time, ClockOffset{});
    }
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
    // Hours have nothing to borrow from, so a result below zero shows up only here: 0:00:01 less
    // two seconds has 59, 59 and -1 by now.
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
