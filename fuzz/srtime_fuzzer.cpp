// SPDX-License-Identifier: GPL-3.0-or-later
// SR time lines read by their shape, and the blocks they open: the reader
// agrees with the one written here field by field, and the conversions keep
// every block of the text once, with its times.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "convert/Convert.h"
#include "core/DecimalText.h"
#include "core/LineList.h"
#include "core/TimeCodes.h"
#include "core/format/Detect.h"
#include "core/format/Format.h"
#include "core/format/Sr.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

bool Same(const ClockTime& a, const RefClock& b) {
    return a.hasMilliseconds && a.hours == b.h && a.minutes == b.m && a.seconds == b.s && a.milliseconds == b.ms;
}

std::string_view TrimLeftBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

std::string Clock(const RefClock& c) {
    auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    std::string ms = std::to_string(c.ms);
    while (ms.size() < 3) ms.insert(0, "0");
    return two(c.h) + ":" + two(c.m) + ":" + two(c.s) + "," + ms;
}

void CheckLine(std::string_view line) {
    SrTimes times;
    RefClock start, end;
    const bool shape = ReadSrTimesByShape(line, times);
    Require(shape == ReferenceShapeTimes(line, start, end), "the shape reads exactly the lines it describes");
    if (shape) {
        Require(Same(times.start, start) && Same(times.end, end), "the shape reads the fields as they stand");
        Require(start.ms >= -999 && start.ms <= 999 && end.ms >= -999 && end.ms <= 999,
                "a fraction gives 0 to 999 ms, before the start 0 to -999");
        // Written in the program's own form, the times read back the same.
        if (start.h < 100 && end.h < 100 && start.Total() >= 0 && end.Total() >= 0) {
            SrTimes again;
            Require(ReadSrTimes(Clock(start) + " --> " + Clock(end), again) && Same(again.start, start) &&
                        Same(again.end, end),
                    "a time read by its shape reads back from the form the program writes");
        }
    }
    const bool both = ReadSrTimes(line, times);
    Require(both == ReferenceSrTimes(line, start, end), "the columns and then the shape read a time line");
    if (both) Require(Same(times.start, start) && Same(times.end, end), "both times read as the reference reads them");
    Require(IsSrTimeLine(line) == ReferenceSrTimeLine(line), "a time line is told as the reference tells it");
}

// Frames as the conversion to MDVD counts them: each field rounded alone.
std::int64_t Frames(const RefClock& c, double rate) {
    return RoundHalfEven(static_cast<double>(3600 * c.h) * rate) + RoundHalfEven(static_cast<double>(60 * c.m) * rate) +
           RoundHalfEven(static_cast<double>(c.s) * rate) + RoundHalfEven((static_cast<double>(c.ms) / 1000.0) * rate);
}

void CheckBlocks(const LineList& lines) {
    const std::vector<SrRole> roles = ReferenceSrRoles(lines);
    std::vector<std::size_t> timeLines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (roles[i] == SrRole::TimeLine || roles[i] == SrRole::Unnumbered) timeLines.push_back(i);

    // SR to TM needs only a start time, which every time line has.
    const ConvertResult tm = ConvertToTM(lines, SubtitleFormat::Sr, 0, {});
    Require(tm.lines.size() == timeLines.size(), "SR to TM gives one line for every block");

    const ConvertResult mdvd = ConvertToMDVD(lines, SubtitleFormat::Sr, 25, {});
    // The file's short fractions read one way for all of it.
    const bool asMilliseconds = ReferenceMillisecondFractions(lines);
    std::size_t k = 0;
    for (std::size_t t : timeLines) {
        RefClock start, end;
        if (!ReferenceSrTimes(TrimLeftBlanks(lines[t]), start, end, asMilliseconds)) continue;
        Require(k < mdvd.lines.size(), "SR to MDVD keeps every block whose times read");
        // A time before the start is written as frame 0.
        const std::string head = "{" + Decimal(std::max<std::int64_t>(0, Frames(start, 25))) + "}{" +
                                 Decimal(std::max<std::int64_t>(0, Frames(end, 25))) + "}";
        Require(mdvd.lines[k].substr(0, head.size()) == head, "SR to MDVD turns both times of a block into frames");
        ++k;
    }
    Require(k == mdvd.lines.size(), "SR to MDVD gives nothing but the blocks");
    // Any line of the shape makes a text recognised, when nothing else does.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RefClock start, end;
        if (ReferenceShapeTimes(lines[i], start, end)) {
            Require(DetectFormat(lines) != SubtitleFormat::None, "a text with a time line of the shape is recognised");
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LineList lines = LineList::fromBytes(std::string(reinterpret_cast<const char*>(data), size));
    for (std::size_t i = 0; i < lines.size() && i < 64; ++i) CheckLine(lines[i]);
    CheckBlocks(lines);
    return 0;
}
