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
#include "correct/TimeMap.h"

namespace vorin {

namespace {

// a - b, saturated at the 64-bit limits instead of overflowing.
std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b) {
    std::int64_t difference;
    // The builtin returns true when the exact difference does not fit; the stored value has then
    // wrapped and must not be used.
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    // Overflow needs operands of opposite signs, 0 counting as positive, so the sign of b tells
    // which limit was passed: 0 minus the smallest value gives the largest, -2 minus the largest
    // gives the smallest.
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

ClockTexts Move(ClockTime time, const TimeShift& shift) {
    return shift.direction == ShiftDirection::Add ? AddClockTime(time, shift.offset)
                                                  : SubtractClockTime(time, shift.offset);
}

}  // namespace

OffsetReading ReadOffset(const OffsetFields& fields, ShiftDirection direction, SubtitleFormat format) {
    OffsetReading reading;
    OffsetFields& cleaned = reading.cleaned;
    // The texts go into the result before any check, so each early return below still hands them
    // back, with valid left false.
    cleaned.hours = std::string(Trim(fields.hours));
    cleaned.minutes = std::string(Trim(fields.minutes));
    cleaned.seconds = std::string(Trim(fields.seconds));
    cleaned.milliseconds = std::string(Trim(fields.milliseconds));
    // The field holds a decimal fraction of the second: "5" is 500 ms.
    if (cleaned.milliseconds.size() < 3) cleaned.milliseconds.resize(3, '0');

    // Only ms starts at 0, as it alone may stay unread: for TM that 0 goes into the offset, and
    // stray text in the field refuses nothing.
    std::int32_t h, m, s, ms = 0;
    if (!ReadInteger(cleaned.hours, h) || !ReadInteger(cleaned.minutes, m) || !ReadInteger(cleaned.seconds, s))
        return reading;
    if (format != SubtitleFormat::Tm && !ReadInteger(cleaned.milliseconds, ms)) return reading;
    // The hours may be negative, and the other fields still count forwards from them: -1 h with 30
    // min is -1800 s in OffsetFrames.
    if (m < 0 || m > 59 || s < 0 || s > 59 || ms < 0) return reading;
    reading.valid = true;
    reading.shift.offset = ClockOffset{h, m, s, ms};
    reading.shift.direction = direction;
    return reading;
}

std::int64_t OffsetFrames(const ClockOffset& offset, double frameRate) {
    const std::int64_t whole = offset.hours * 3600 + offset.minutes * 60 + offset.seconds;
    // Dividing by 1000.0 keeps the fraction that an integer division would drop. Rounding waits
    // for the product: 1 min 1 s 500 ms at 24 frames is 61.5 * 24 = 1476.
    const double seconds = static_cast<double>(whole) + offset.milliseconds / 1000.0;
    return RoundHalfEven(seconds * frameRate);
}

std::int64_t OffsetTenths(const ClockOffset& offset) {
    const ClockTime whole{offset.hours, offset.minutes, offset.seconds, offset.milliseconds, true};
    return RoundedQuotient(MillisecondsOf(whole), 100);
}

LineList ShiftMPL2(const LineList& lines, const TimeShift& shift, const ProgressFn& progress) {
    LineList result = LineList::derivedFrom(lines);
    // The extra argument selects the LineSink overload, so list and sink callers share one path,
    // here and in the three functions that follow.
    ShiftMPL2(lines, shift, result, progress);
    return result;
}

LineList ShiftSR(const LineList& lines, const TimeShift& shift, const ProgressFn& progress) {
    LineList result = LineList::derivedFrom(lines);
    ShiftSR(lines, shift, result, progress);
    return result;
}

LineList ShiftTM(const LineList& lines, const TimeShift& shift, const ProgressFn& progress) {
    LineList result = LineList::derivedFrom(lines);
    ShiftTM(lines, shift, result, progress);
    return result;
}

LineList ShiftMDVD(const LineList& lines, const TimeShift& shift, double frameRate, const ProgressFn& progress) {
    LineList result = LineList::derivedFrom(lines);
    ShiftMDVD(lines, shift, frameRate, result, progress);
    return result;
}

namespace {

// The shift as a mapping: clocks (TM, SR) field by field, with at most one
// carry or borrow each; counts (MDVD frames, MPL2 tenths) by the offset in
// that unit, saturated at the 64-bit limits. Subtracting stops at 0; adding does
// not clamp, and an MDVD frame below 0 stays below (MPL2 is clamped by its
// writer).

// The offset in the format's unit (WebVTT milliseconds, ASS hundredths),
// rounded once, halves to the even.
std::int64_t OffsetInUnits(const ClockOffset& offset, SubtitleFormat format) {
    const std::int64_t ms = ((offset.hours * 60 + offset.minutes) * 60 + offset.seconds) * 1000 + offset.milliseconds;
    // Multiplying before dividing leaves a single rounding: for ASS, 1 s 235 ms is 1235 * 100 /
    // 1000 = 123.5, so 124 hundredths.
    return RoundedQuotient(ms * FormatOf(format).unitsPerSecond, 1000);
}

// RewriteTimes asks clock() for TM and SR times and count() for those of the other formats. The
// offset is converted once, so each counted time moves by the same whole number, and lengths and
// gaps change only where a limit cuts in.
class ShiftMapping final : public TimeMover {
public:
    // The unit chosen here must be the one in which the format's times reach count(). The frame
    // rate is read only where CountsFrames holds.
    ShiftMapping(const TimeShift& shift, SubtitleFormat format, double frameRate)
        : shift_(shift),
          offset_(CountsFrames(format) ? OffsetFrames(shift.offset, frameRate)
                  : format == SubtitleFormat::Vtt || format == SubtitleFormat::Ass ? OffsetInUnits(shift.offset, format)
                                                                                   : OffsetTenths(shift.offset)) {}

    std::int64_t count(std::int64_t time) const override {
        if (shift_.direction == ShiftDirection::Add) return SaturatingAdd(time, offset_);
        const std::int64_t moved = SaturatingSubtract(time, offset_);
        return moved > 0 ? moved : 0;
    }
    ClockTexts clock(const ClockTime& time) const override { return Move(time, shift_); }

private:
    // Held by reference, so the mapping must not outlive the caller's TimeShift.
    const TimeShift& shift_;
    std::int64_t offset_;
};

}  // namespace

void Shift(const LineList& lines, SubtitleFormat format, const TimeShift& shift, double frameRate, LineSink& result,
           const ProgressFn& progress) {
    // The temporary mapping lives until RewriteTimes returns, as long as the rewrite refers to it.
    RewriteTimes(lines, format, ShiftMapping(shift, format, frameRate), result, progress);
}

void ShiftSR(const LineList& lines, const TimeShift& shift, LineSink& result, const ProgressFn& progress) {
    // The 0 only fills the frame rate's place; SR times do not depend on it.
    Shift(lines, SubtitleFormat::Sr, shift, 0, result, progress);
}

void ShiftTM(const LineList& lines, const TimeShift& shift, LineSink& result, const ProgressFn& progress) {
    Shift(lines, SubtitleFormat::Tm, shift, 0, result, progress);
}

void ShiftMDVD(const LineList& lines, const TimeShift& shift, double frameRate, LineSink& result,
               const ProgressFn& progress) {
    Shift(lines, SubtitleFormat::Mdvd, shift, frameRate, result, progress);
}

void ShiftMPL2(const LineList& lines, const TimeShift& shift, LineSink& result, const ProgressFn& progress) {
    Shift(lines, SubtitleFormat::Mpl2, shift, 0, result, progress);
}

}  // namespace vorin
