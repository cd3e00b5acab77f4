#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The Correction page's operations, free of any window: reading the time offset
// the user typed, and moving every time of a TM, SR or MDVD text by it.

#include <cstdint>
#include <string>

#include "core/LineList.h"
#include "core/Progress.h"
#include "core/TimeCodes.h"
#include "core/format/Format.h"

namespace vorin {

// The direction list of the offset panel: its item 0 ("Dodaj") adds, any other
// item subtracts.
enum class ShiftDirection { Add, Subtract };
inline ShiftDirection DirectionOfIndex(int index) {
    return index == 0 ? ShiftDirection::Add : ShiftDirection::Subtract;
}

// The texts of the four offset fields: hours, minutes, seconds, milliseconds.
struct OffsetFields {
    std::string hours;
    std::string minutes;
    std::string seconds;
    std::string milliseconds;
};

// A checked offset and its direction, as every shift takes it.
struct TimeShift {
    ClockOffset offset;
    ShiftDirection direction = ShiftDirection::Add;
};

struct OffsetReading {
    // False when a field is not integer text, the minutes or seconds are not
    // 0 to 59, or the milliseconds are negative; the hours are not limited.
    bool valid = false;
    // The field texts with their outer blanks removed and the milliseconds
    // filled with "0" on the right to three characters ("5" means 500 ms).
    // The window writes them back into its fields, valid or not.
    OffsetFields cleaned;
    // Meaningful when valid. For a TM text the milliseconds are 0 and their
    // field is not read at all: TM times have whole seconds.
    TimeShift shift;
};

OffsetReading ReadOffset(const OffsetFields& fields, ShiftDirection direction, SubtitleFormat format);

// The offset in MDVD frames: (h * 3600 + m * 60 + s + ms / 1000) * frameRate,
// rounded half to even (12.5 gives 12, 37.5 gives 38), saturated at the 64-bit
// limits for absurd rates. A frame rate of 0 gives 0.
std::int64_t OffsetFrames(const ClockOffset& offset, double frameRate);

// Each shift returns the new text; `progress` gets (line index, line count) of
// the working list before every line, which shrinks as TM and MDVD lines that
// cannot be read are removed.

// SR: the time line of every block (SrBlockAt: after a block number, or on its
// own) gets both times moved and is written in the hh:mm:ss,mmm form; numbers
// and text lines stay as they are. A time line whose start or end time does
// not read is left whole.
LineList ShiftSR(const LineList& lines, const TimeShift& shift, const ProgressFn& progress);

// TM: every line that begins with three ":"-ended integers gets its time moved
// (rewritten with two-digit fields); every other line is removed. The text
// always ends with the closing line "00:00:00:": the moved closing line is set
// back to it, and a text that ended with a subtitle gets it appended, so no
// subtitle is lost. With no line left the text is that closing line alone.
LineList ShiftTM(const LineList& lines, const TimeShift& shift, const ProgressFn& progress);

// MDVD: both frames of every line moved by OffsetFrames(shift.offset,
// frameRate); subtracting stops at frame 0, adding does not clamp. Lines that
// are not MDVD lines are removed; outer blanks of a line are removed. The rate
// line (FindFrameRateLine) stays first exactly as it is.
LineList ShiftMDVD(const LineList& lines, const TimeShift& shift, double frameRate, const ProgressFn& progress);

// The offset in MPL2 tenths of a second: its milliseconds rounded to tenths,
// half to even (250 ms gives 2 tenths, 350 ms gives 4).
std::int64_t OffsetTenths(const ClockOffset& offset);

// MPL2: both times of every line moved by OffsetTenths(shift.offset); a time
// that would fall below 0 becomes 0, and one past 2147483647 tenths stays
// there. An empty end stays empty (it follows the start). Lines that are not
// MPL2 lines are removed; outer blanks of a line are removed.
LineList ShiftMPL2(const LineList& lines, const TimeShift& shift, const ProgressFn& progress);

// Any of the shifts above by the text's format, into any sink, line by line
// as it is made (SubtitleFormat::None gives nothing). `frameRate` counts for
// MDVD alone.
void Shift(const LineList& lines, SubtitleFormat format, const TimeShift& shift, double frameRate, LineSink& result,
           const ProgressFn& progress);

// The same shifts into any sink, line by line as they are made (the lists
// above are made with LineList::derivedFrom(lines), so they save like it).
void ShiftSR(const LineList& lines, const TimeShift& shift, LineSink& result, const ProgressFn& progress);
void ShiftTM(const LineList& lines, const TimeShift& shift, LineSink& result, const ProgressFn& progress);
void ShiftMDVD(const LineList& lines, const TimeShift& shift, double frameRate, LineSink& result,
               const ProgressFn& progress);
void ShiftMPL2(const LineList& lines, const TimeShift& shift, LineSink& result, const ProgressFn& progress);

}  // namespace vorin
