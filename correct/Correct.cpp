// SPDX-License-Identifier: GPL-3.0-or-later
#include "correct/Correct.h"

#include <limits>
#include <string_view>

#include "core/DecimalText.h"
#include "core/IntegerText.h"
#include "core/LineList.h"
#include "core/Progress.h"
#include "core/Text.h"
#include "core/TimeCodes.h"
#include "core/format/Format.h"
#include "core/format/Mdvd.h"
#include "core/format/Mpl2.h"
#include "core/format/Sr.h"
#include "core/format/Tm.h"

namespace vorin {

namespace {

// a - b, held at the 64-bit limits instead of overflowing.
std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b) {
    std::int64_t difference;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

ClockTexts Move(ClockTime time, const TimeShift& shift) {
    return shift.direction == ShiftDirection::Add ? AddClockTime(time, shift.offset)
                                                  : SubtractClockTime(time, shift.offset);
}

// Removing lines from the working list shrinks it, so the window's progress
// bar sees the index among the lines kept so far and the count of kept plus
// not yet looked-at lines.
void Report(const ProgressFn& progress, std::size_t kept, std::size_t remaining) {
    if (progress) progress(static_cast<std::int64_t>(kept), static_cast<std::int64_t>(kept + remaining));
}

}  // namespace

OffsetReading ReadOffset(const OffsetFields& fields, ShiftDirection direction, SubtitleFormat format) {
    OffsetReading reading;
    OffsetFields& cleaned = reading.cleaned;
    cleaned.hours = std::string(Trim(fields.hours));
    cleaned.minutes = std::string(Trim(fields.minutes));
    cleaned.seconds = std::string(Trim(fields.seconds));
    cleaned.milliseconds = std::string(Trim(fields.milliseconds));
    // The field holds a decimal fraction of the second: "5" is 500 ms.
    if (cleaned.milliseconds.size() < 3) cleaned.milliseconds.resize(3, '0');

    std::int32_t h, m, s, ms = 0;
    if (!ReadInteger(cleaned.hours, h) || !ReadInteger(cleaned.minutes, m) || !ReadInteger(cleaned.seconds, s))
        return reading;
    if (format != SubtitleFormat::Tm && !ReadInteger(cleaned.milliseconds, ms)) return reading;
    if (m < 0 || m > 59 || s < 0 || s > 59 || ms < 0) return reading;
    reading.valid = true;
    reading.shift.offset = ClockOffset{h, m, s, ms};
    reading.shift.direction = direction;
    return reading;
}

std::int64_t OffsetFrames(const ClockOffset& offset, double frameRate) {
    const std::int64_t whole = offset.hours * 3600 + offset.minutes * 60 + offset.seconds;
    const double seconds = static_cast<double>(whole) + offset.milliseconds / 1000.0;
    return RoundHalfEven(seconds * frameRate);
}

std::int64_t OffsetTenths(const ClockOffset& offset) {
    const ClockTime whole{offset.hours, offset.minutes, offset.seconds, offset.milliseconds, true};
    return RoundedQuotient(MillisecondsOf(whole), 100);
}

LineList ShiftMPL2(const LineList& lines, const TimeShift& shift, const ProgressFn& progress) {
    LineList result = LineList::DerivedFrom(lines);
    ShiftMPL2(lines, shift, result, progress);
    return result;
}

LineList ShiftSR(const LineList& lines, const TimeShift& shift, const ProgressFn& progress) {
    LineList result = LineList::DerivedFrom(lines);
    ShiftSR(lines, shift, result, progress);
    return result;
}

LineList ShiftTM(const LineList& lines, const TimeShift& shift, const ProgressFn& progress) {
    LineList result = LineList::DerivedFrom(lines);
    ShiftTM(lines, shift, result, progress);
    return result;
}

LineList ShiftMDVD(const LineList& lines, const TimeShift& shift, double frameRate, const ProgressFn& progress) {
    LineList result = LineList::DerivedFrom(lines);
    ShiftMDVD(lines, shift, frameRate, result, progress);
    return result;
}

void ShiftSR(const LineList& lines, const TimeShift& shift, LineSink& result, const ProgressFn& progress) {
    const std::size_t n = lines.size();
    result.reserve(n, lines.byteSize());
    for (std::size_t i = 0; i < n; ++i) {
        Report(progress, i, n - i);
        const SrBlockStart start = SrBlockAt(lines, i);
        if (start == SrBlockStart::None) {
            result.push_back(lines[i]);
            continue;
        }
        if (start == SrBlockStart::Numbered) {
            // The number stays; its time line, the next line, is never looked
            // at as a block of its own.
            result.push_back(lines[i]);
            ++i;
            Report(progress, i, n - i);
        }
        SrTimes times;
        // Both times must read; otherwise the line stays whole rather than
        // losing its end time.
        if (!ReadSrTimes(Trim(lines[i]), times)) {
            result.push_back(lines[i]);
            continue;
        }
        const ClockTexts a = Move(times.start, shift);
        const ClockTexts b = Move(times.end, shift);
        result.append(a.hours, ":", a.minutes, ":", a.seconds, ",", a.milliseconds, " --> ", b.hours, ":", b.minutes,
                      ":", b.seconds, ",", b.milliseconds);
    }
}

void ShiftTM(const LineList& lines, const TimeShift& shift, LineSink& result, const ProgressFn& progress) {
    const std::size_t n = lines.size();
    result.reserve(n + 1, lines.byteSize() + kTmClosingLine.size());
    bool lastIsClosing = false;
    for (std::size_t i = 0; i < n; ++i) {
        Report(progress, result.size(), n - i);
        const TmLine tm = ReadTmLine(Trim(lines[i]));
        if (!tm.read) continue;
        lastIsClosing = IsTmClosingLine(tm);
        const ClockTexts t = Move(ClockTime{tm.hours, tm.minutes, tm.seconds, 0, false}, shift);
        result.append(t.hours, ":", t.minutes, ":", t.seconds, ":", tm.text);
    }
    // The closing line was moved with the rest; put it back at zero. A text
    // that ends with a subtitle keeps it and gets the closing line after it.
    EndWithTmClosingLine(result, lastIsClosing);
}

void ShiftMDVD(const LineList& lines, const TimeShift& shift, double frameRate, LineSink& result,
               const ProgressFn& progress) {
    const std::size_t n = lines.size();
    result.reserve(n, lines.byteSize());
    const std::int64_t frames = OffsetFrames(shift.offset, frameRate);
    auto move = [&](std::int64_t frame) {
        if (shift.direction == ShiftDirection::Add) return SaturatingAdd(frame, frames);
        const std::int64_t moved = SaturatingSubtract(frame, frames);
        return moved > 0 ? moved : 0;
    };
    // The line that says the file's rate is no subtitle: moved, no player
    // would read it as the rate any more.
    const FrameRateLine rateLine = FindFrameRateLine(lines);
    for (std::size_t i = 0; i < n; ++i) {
        Report(progress, result.size(), n - i);
        if (rateLine.found && i == rateLine.index) {
            result.push_back(lines[i]);
            continue;
        }
        // The braces themselves are not checked: the first character and the
        // one after the first "}" are taken to be "{".
        MdvdLine line;
        if (!ReadMdvdLine(Trim(lines[i]), line)) continue;
        result.append("{", DecimalText(move(line.start)), "}{", DecimalText(move(line.end)), "}", line.text);
    }
}

void ShiftMPL2(const LineList& lines, const TimeShift& shift, LineSink& result, const ProgressFn& progress) {
    const std::size_t n = lines.size();
    result.reserve(n, lines.byteSize());
    const std::int64_t tenths = OffsetTenths(shift.offset);
    // Held times saturate on the way: MPL2 times are 32-bit.
    auto move = [&](std::int64_t time) {
        return shift.direction == ShiftDirection::Add ? SaturatingAdd(time, tenths) : SaturatingSubtract(time, tenths);
    };
    for (std::size_t i = 0; i < n; ++i) {
        Report(progress, result.size(), n - i);
        Mpl2Line line;
        if (!ReadMpl2Line(lines[i], line)) continue;
        if (line.hasEnd)
            AppendMpl2Line(result, move(line.start), move(line.end), line.text);
        else
            AppendMpl2Line(result, move(line.start), line.text);
    }
}

}  // namespace vorin
