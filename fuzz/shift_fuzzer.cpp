// SPDX-License-Identifier: GPL-3.0-or-later
// The Correction page: the SR, TM and MDVD shifts of any text by any offset
// the offset panel lets through, in either direction, at any frame rate.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "convert/Convert.h"
#include "core/LineList.h"
#include "core/Progress.h"
#include "core/Text.h"
#include "core/TimeCodes.h"
#include "core/format/Format.h"
#include "core/format/Mdvd.h"
#include "correct/Correct.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

// An offset as ReadOffset lets it through: any hours, minutes and seconds 0
// to 59, milliseconds not below 0.
TimeShift PickShift(FuzzedDataProvider& data) {
    TimeShift shift;
    shift.direction = data.ConsumeBool() ? ShiftDirection::Add : ShiftDirection::Subtract;
    const bool small = data.ConsumeBool();
    shift.offset.hours = small ? data.ConsumeIntegralInRange<std::int32_t>(0, 3) : data.ConsumeIntegral<std::int32_t>();
    shift.offset.minutes = data.ConsumeIntegralInRange<std::int32_t>(0, 59);
    shift.offset.seconds = data.ConsumeIntegralInRange<std::int32_t>(0, 59);
    shift.offset.milliseconds = small ? data.ConsumeIntegralInRange<std::int32_t>(0, 999)
                                      : data.ConsumeIntegralInRange<std::int32_t>(0, 2147483647);
    return shift;
}

// SR: only the time line of a block can change, and only when its times
// read; it then holds both times moved. Every other line stays exactly as it
// was.
void CheckSr(const LineList& source, const LineList& shifted, const TimeShift& shift) {
    Require(shifted.size() == source.size(), "the SR shift keeps every line");
    const std::vector<SrRole> roles = ReferenceSrRoles(source);
    const bool asMilliseconds = ReferenceMillisecondFractions(source);
    const ClockOffset& o = shift.offset;
    const std::int64_t offset = o.hours * 3600000 + o.minutes * 60000 + o.seconds * 1000 + o.milliseconds;
    for (std::size_t i = 0; i < source.size(); ++i) {
        RefClock start, end;
        const bool timeLine = roles[i] == SrRole::TimeLine || roles[i] == SrRole::Unnumbered;
        if (!timeLine || !ReferenceSrTimes(TrimBlanks(source[i]), start, end, asMilliseconds)) {
            Require(shifted[i] == source[i], "the SR shift changes only the time lines of blocks that read");
            continue;
        }
        Require(shifted[i].find(" --> ") != std::string_view::npos, "a moved SR line is a time line");
        // Within a real clock and a small offset the move is plain arithmetic.
        if (!start.Plain() || !end.Plain() || o.hours < 0 || o.hours > 3 || o.milliseconds > 999) continue;
        RefClock a, b;
        Require(ReferenceSrFields(shifted[i], 1, a) && ReferenceSrFields(shifted[i], 18, b),
                "a moved SR time reads back");
        for (const auto& [from, to] : {std::pair{start, a}, std::pair{end, b}}) {
            std::int64_t expected = shift.direction == ShiftDirection::Add
                                        ? from.Total() + offset
                                        : std::max<std::int64_t>(0, from.Total() - offset);
            // A sum of 60 hours or more shows its hours as 00.
            if (shift.direction == ShiftDirection::Add && expected >= 60 * 3600000) expected %= 3600000;
            Require(to.Total() == expected, "the SR shift moves both times by the offset");
        }
    }
}

// TM: the lines whose three fields read, in order, with their texts; then the
// closing line, which stands for the last of them when that one was the
// closing line itself.
void CheckTm(const LineList& source, const LineList& shifted) {
    std::vector<std::string_view> texts;
    bool lastWasClosing = false;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const TmReading tm = ReferenceTm(TrimBlanks(source[i]));
        if (!tm.read) continue;
        texts.push_back(tm.text);
        lastWasClosing = tm.fields[0] == 0 && tm.fields[1] == 0 && tm.fields[2] == 0 && tm.text.empty();
    }
    Require(!shifted.empty() && shifted.back() == "00:00:00:", "the TM shift ends with the closing line");
    const std::size_t kept = lastWasClosing ? texts.size() - 1 : texts.size();
    Require(shifted.size() == kept + 1, "the TM shift keeps exactly the lines with three fields");
    for (std::size_t i = 0; i < kept; ++i) {
        std::string_view text;
        Require(MadeTmLine(shifted[i], text), "every shifted TM line has three fields");
        Require(text == texts[i], "the TM shift keeps every text, in order");
    }
}

// MDVD: the lines that read, in order, with their texts; subtracting never
// gives a frame below zero.
void CheckMdvd(const LineList& source, const LineList& shifted, const TimeShift& shift) {
    std::vector<std::string_view> texts;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const MdvdReading mdvd = ReferenceMdvd(TrimBlanks(source[i]));
        if (mdvd.read) texts.push_back(mdvd.text);
    }
    Require(shifted.size() == texts.size(), "the MDVD shift keeps exactly the lines that read");
    // The rate line is the first of them and stays as it is.
    const FrameRateLine rateLine = FindFrameRateLine(source);
    if (rateLine.found)
        Require(shifted[0] == source[rateLine.index], "the MDVD shift keeps the rate line first as it is");
    else
        Require(!FindFrameRateLine(shifted).found, "the MDVD shift makes no rate line of the first subtitle");
    for (std::size_t i = rateLine.found ? 1 : 0; i < texts.size(); ++i) {
        const std::string_view line = shifted[i];
        Require(!line.empty() && line[0] == '{', "a shifted MDVD line starts with a brace");
        const std::size_t close = line.find('}');
        Require(close != std::string_view::npos && line.substr(close, 2) == "}{", "a shifted MDVD line has two pairs");
        const std::size_t second = line.find('}', close + 2);
        Require(second != std::string_view::npos, "a shifted MDVD line closes its second pair");
        Require(line.substr(second + 1) == texts[i], "the MDVD shift keeps every text, in order");
        if (shift.direction == ShiftDirection::Subtract)
            Require(line[1] != '-' && line[close + 2] != '-', "subtracting never goes below frame 0");
    }
    const ConvertResult again = ConvertToMDVD(shifted, SubtitleFormat::Mdvd, 0, {});
    Lines expected = LinesOf(shifted);
    // MDVD to MDVD takes the leading blanks off every line, the kept rate
    // line's too.
    if (rateLine.found) expected[0] = std::string(TrimLeft(expected[0]));
    Require(LinesOf(again.lines) == expected, "MDVD to MDVD gives a shifted MDVD text back unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const TimeShift shift = PickShift(provider);
    const double rate = PickFrameRate(provider);
    const LineList source = SourceText(provider);

    std::int64_t calls = 0;
    const ProgressFn progress = [&calls](std::int64_t, std::int64_t) { ++calls; };

    const LineList sr = ShiftSR(source, shift, progress);
    RequireSaveable(sr);
    CheckSr(source, sr, shift);

    // TM times have whole seconds: the panel passes no milliseconds for TM.
    TimeShift tmShift = shift;
    tmShift.offset.milliseconds = 0;
    const LineList tm = ShiftTM(source, tmShift, progress);
    RequireSaveable(tm);
    CheckTm(source, tm);

    const LineList mdvd = ShiftMDVD(source, shift, rate, progress);
    RequireSaveable(mdvd);
    CheckMdvd(source, mdvd, shift);

    Require(calls <= 3 * static_cast<std::int64_t>(source.size()), "progress is called once a line");
    for (const LineList* shifted : {&sr, &tm, &mdvd})
        Require(shifted->hasBom() == source.hasBom(), "a shifted text saves like its source");
    return 0;
}
