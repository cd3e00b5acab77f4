// SPDX-License-Identifier: GPL-3.0-or-later
// MPL2: the line reader against one of our own here, recognition, every
// conversion from and to MPL2 and SR, and the time shift. Rules:
//
// - a line reads exactly when the reference reads it, with the same fields;
// - a text is MPL2 only when some line reads and MDVD, SR and TM found nothing;
// - MPL2 to MPL2 gives the lines that read, blanks off, and again gives the same;
// - every MPL2 line made reads back, its times within 0 and 2^31 - 1; every SR
//   result is blocks numbered 1, 2, 3, ... whose time lines read;
// - from MPL2, every conversion gives one subtitle for each line that reads
//   and keeps its text; to TM and MDVD it gives what the way through SR gives,
//   and back from SR the times come out clamped and rounded once;
// - only MDVD sources (and MPL2 to MDVD) ask for the frame rate, and a rate
//   not asked for changes nothing;
// - a shift that holds no time at a limit is undone by the opposite shift.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "convert/Convert.h"
#include "core/Encoding.h"
#include "core/LineList.h"
#include "core/TimeCodes.h"
#include "core/Utf8.h"
#include "core/format/Detect.h"
#include "core/format/Format.h"
#include "core/format/Mpl2.h"
#include "core/format/Sr.h"
#include "correct/Correct.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

constexpr std::int64_t kMostTenths = 2147483647;

std::int64_t Clamped(std::int64_t value, std::int64_t most) { return std::max<std::int64_t>(0, std::min(value, most)); }

// The display duration of a text, in tenths, as MakeMdvdLine counts it: by
// the characters of the text's page (a Chinese page's are two bytes each).
std::int64_t DurationTenths(std::string_view text, Encoding encoding) {
    const std::size_t length = CharacterCount(text, encoding);
    return length <= 21 ? 10 : length <= 41 ? 20 : 30;
}

// The display lines an SR block keeps of a text: "|" ends each, blank ones go,
// the walk takes trailing blanks off.
std::string SrText(std::string_view text) {
    std::string out;
    bool first = true;
    for (std::size_t from = 0;;) {
        const std::size_t bar = text.find('|', from);
        std::string_view piece = text.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from);
        if (!SpacesOff(piece).empty()) {
            while (piece.back() == ' ') piece.remove_suffix(1);
            if (!first) out.push_back('|');
            out.append(piece);
            first = false;
        }
        if (bar == std::string_view::npos) break;
        from = bar + 1;
    }
    return out;
}

// A display line that an SR reader could take for a block number or a time
// line: the round trip through SR is then not expected to keep the blocks.
bool MayOpenABlock(std::string_view text) {
    for (std::size_t from = 0;;) {
        const std::size_t bar = text.find('|', from);
        const std::string_view piece = TrimBlanks(text.substr(from, bar == std::string_view::npos ? bar : bar - from));
        if (!piece.empty()) {
            const char c = piece[0];
            if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '$' || c == 'x' || c == 'X') return true;
        }
        if (bar == std::string_view::npos) return false;
        from = bar + 1;
    }
}

void RequireMpl2Lines(const LineList& lines, const char* rule) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Mpl2Reading mpl2 = ReferenceMpl2(lines[i]);
        Require(mpl2.read && mpl2.start >= 0 && (!mpl2.hasEnd || mpl2.end >= 0), rule);
    }
}

// Blocks numbered from 1, each a number, a time line that reads at the fixed
// columns, its display lines and a blank line. Gives the number of blocks.
std::size_t RequireSrBlocks(const LineList& lines) {
    std::size_t i = 0, blocks = 0;
    while (i < lines.size()) {
        Require(lines[i] == std::to_string(++blocks), "SR blocks are numbered 1, 2, 3, ...");
        RefClock start, end;
        Require(i + 1 < lines.size() && ReferenceSrFields(lines[i + 1], 1, start) &&
                    ReferenceSrFields(lines[i + 1], 18, end) && start.Plain() && end.Plain() &&
                    lines[i + 1].substr(12, 5) == " --> ",
                "every SR block has a time line hh:mm:ss,mmm --> hh:mm:ss,mmm");
        i += 2;
        while (i < lines.size() && !lines[i].empty()) {
            Require(!SpacesOff(lines[i]).empty(), "an SR block holds no blank line");
            ++i;
        }
        Require(i < lines.size(), "every SR block ends with a blank line");
        ++i;
    }
    return blocks;
}

ConvertResult To(SubtitleFormat target, const LineList& source, SubtitleFormat format, double rate) {
    const ConvertResult r = ConvertTo(target, source, format, rate, {});
    if (r.needsFrameRate) Require(r.lines.empty(), "a conversion that asks for the rate produces nothing");
    Require(r.lines.hasBom() == source.hasBom() && r.lines.isUtf8() == source.isUtf8(),
            "the result saves like its source");
    RequireSaveable(r.lines);
    return r;
}

void CheckReader(const LineList& source, std::vector<Mpl2Reading>& read) {
    bool any = false;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const Mpl2Reading expected = ReferenceMpl2(source[i]);
        Mpl2Line line;
        const bool reads = ReadMpl2Line(source[i], line);
        Require(reads == expected.read, "an MPL2 line reads exactly when its shape is [integer][integer or nothing]");
        if (!reads) continue;
        Require(line.start == expected.start && line.hasEnd == expected.hasEnd &&
                    (!line.hasEnd || line.end == expected.end) && line.text == expected.text,
                "an MPL2 line gives its start, its end and its text as they stand");
        Require(Mpl2EndOf(line, source.encoding()) ==
                    (line.hasEnd ? line.end : std::int64_t{line.start} + DurationTenths(line.text, source.encoding())),
                "an empty end is the start plus the text's duration");
        read.push_back(expected);
        any = true;
    }
    const SubtitleFormat format = DetectFormat(source);
    if (format == SubtitleFormat::Mpl2) Require(any, "a text is MPL2 only when one of its lines reads as MPL2");
    if (any) Require(format != SubtitleFormat::None, "a text with an MPL2 line is recognised");
}

void CheckFromMpl2(const LineList& source, const std::vector<Mpl2Reading>& read, double rate) {
    // To MPL2: the lines that read, blanks off; once more gives the same.
    const ConvertResult same = To(SubtitleFormat::Mpl2, source, SubtitleFormat::Mpl2, 0);
    Require(same.lines.size() == read.size(), "MPL2 to MPL2 keeps every line that reads and nothing else");
    for (std::size_t k = 0; k < read.size(); ++k) {
        const Mpl2Reading& m = read[k];
        Require(ReferenceMpl2(same.lines[k]).read && TrimBlanks(same.lines[k]) == same.lines[k],
                "MPL2 to MPL2 gives the lines with their outer blanks off");
        Require(ReferenceMpl2(same.lines[k]).text == m.text, "MPL2 to MPL2 keeps the text");
    }
    Require(SameLines(To(SubtitleFormat::Mpl2, same.lines, SubtitleFormat::Mpl2, 0).lines, same.lines),
            "MPL2 to MPL2 twice changes nothing more");

    // To SR: one block a line; back to MPL2, the times clamped and rounded once.
    const ConvertResult sr = To(SubtitleFormat::Sr, source, SubtitleFormat::Mpl2, rate);
    Require(!sr.needsFrameRate, "MPL2 to SR needs no rate");
    Require(RequireSrBlocks(sr.lines) == read.size(), "MPL2 to SR makes one block for every line that reads");
    bool plain = true;
    for (const Mpl2Reading& m : read) plain = plain && !MayOpenABlock(m.text);
    const ConvertResult back = To(SubtitleFormat::Mpl2, sr.lines, SubtitleFormat::Sr, 0);
    if (plain) {
        Require(back.lines.size() == read.size(), "MPL2 through SR and back keeps every subtitle");
        for (std::size_t k = 0; k < read.size(); ++k) {
            const Mpl2Reading& m = read[k];
            const std::int64_t end =
                m.hasEnd ? m.end : std::int64_t{m.start} + DurationTenths(m.text, source.encoding());
            const std::string expected =
                MadeMpl2(EvenQuotient(Clamped(std::int64_t{m.start} * 100, kLatestSrMilliseconds), 100), true,
                         EvenQuotient(Clamped(end * 100, kLatestSrMilliseconds), 100), SrText(m.text));
            Require(back.lines[k] == expected,
                    "MPL2 through SR and back gives the times clamped and the display lines kept");
        }
    }

    // To TM and MDVD: one line each, the text kept, as through SR.
    const ConvertResult tm = To(SubtitleFormat::Tm, source, SubtitleFormat::Mpl2, 0);
    Require(!tm.needsFrameRate && tm.lines.size() == read.size(),
            "MPL2 to TM gives one line for every line that reads");
    for (std::size_t k = 0; k < read.size(); ++k) {
        std::string_view text;
        Require(MadeTmLine(tm.lines[k], text) && text == read[k].text, "MPL2 to TM keeps the text");
    }
    const ConvertResult mdvd = To(SubtitleFormat::Mdvd, source, SubtitleFormat::Mpl2, rate);
    const ConvertResult noRate = To(SubtitleFormat::Mdvd, source, SubtitleFormat::Mpl2, 0);
    Require(noRate.needsFrameRate == !read.empty(), "MPL2 to MDVD asks for the rate when a line reads");
    if (rate != 0) {
        Require(!mdvd.needsFrameRate && mdvd.lines.size() == read.size(),
                "MPL2 to MDVD gives one line for every line that reads");
        for (std::size_t k = 0; k < read.size(); ++k) {
            const std::string_view made = mdvd.lines[k];
            const std::size_t second = made.find('}', made.find('}') + 1);
            Require(second != std::string_view::npos && made.substr(second + 1) == read[k].text,
                    "MPL2 to MDVD keeps the text");
        }
    }
    // Through SR the display lines are joined again: the same text when none was blank.
    bool textsKept = plain;
    for (const Mpl2Reading& m : read) textsKept = textsKept && SrText(m.text) == m.text;
    if (textsKept) {
        Require(SameLines(To(SubtitleFormat::Tm, sr.lines, SubtitleFormat::Sr, 0).lines, tm.lines),
                "MPL2 to TM is MPL2 to SR to TM");
        if (rate != 0)
            Require(SameLines(To(SubtitleFormat::Mdvd, sr.lines, SubtitleFormat::Sr, rate).lines, mdvd.lines),
                    "MPL2 to MDVD is MPL2 to SR to MDVD");
    }
}

// Every format to SR and MPL2: rate asked only where frames are read, the
// results well formed, a rate not asked for changing nothing.
void CheckToSrAndMpl2(const LineList& source, double rate) {
    for (const SubtitleFormat format :
         {SubtitleFormat::None, SubtitleFormat::Mdvd, SubtitleFormat::Tm, SubtitleFormat::Sr, SubtitleFormat::Mpl2}) {
        for (const SubtitleFormat target : {SubtitleFormat::Sr, SubtitleFormat::Mpl2}) {
            const ConvertResult with = To(target, source, format, rate);
            const ConvertResult without = To(target, source, format, 0);
            if (without.needsFrameRate)
                Require(format == SubtitleFormat::Mdvd, "only MDVD to SR or MPL2 asks for the rate");
            if (rate != 0) Require(!with.needsFrameRate, "a conversion with a rate never asks for one");
            if (!without.needsFrameRate)
                Require(SameLines(without.lines, with.lines), "a rate not asked for changes nothing");
            if (format == SubtitleFormat::None) Require(with.lines.empty(), "an unrecognised text gives nothing");
            if (with.needsFrameRate) continue;
            if (target == SubtitleFormat::Sr) {
                RequireSrBlocks(with.lines);
            } else {
                // MPL2 to MPL2 copies the lines that read, negative times and all.
                if (format != SubtitleFormat::Mpl2)
                    RequireMpl2Lines(with.lines, "every MPL2 line made reads, its times not below 0");
                Lines trimmed;
                for (std::size_t i = 0; i < with.lines.size(); ++i) trimmed.emplace_back(TrimBlanks(with.lines[i]));
                Require(LinesOf(To(SubtitleFormat::Mpl2, with.lines, SubtitleFormat::Mpl2, 0).lines) == trimmed,
                        "an MPL2 result is MPL2 to MPL2 as it is, but for blanks at the end");
            }
        }
    }
}

void CheckShift(const LineList& source, const std::vector<Mpl2Reading>& read, FuzzedDataProvider& data) {
    TimeShift shift;
    shift.offset = ClockOffset{
        data.ConsumeIntegralInRange<std::int64_t>(-2, 100), data.ConsumeIntegralInRange<std::int64_t>(0, 59),
        data.ConsumeIntegralInRange<std::int64_t>(0, 59), data.ConsumeIntegralInRange<std::int64_t>(0, 999)};
    shift.direction = data.ConsumeBool() ? ShiftDirection::Add : ShiftDirection::Subtract;
    const LineList moved = ShiftMPL2(source, shift, {});
    RequireSaveable(moved);
    Require(moved.size() == read.size(), "an MPL2 shift keeps exactly the lines that read");
    const std::int64_t tenths = EvenQuotient(shift.offset.hours * 3600000 + shift.offset.minutes * 60000 +
                                                 shift.offset.seconds * 1000 + shift.offset.milliseconds,
                                             100);
    const std::int64_t by = shift.direction == ShiftDirection::Add ? tenths : -tenths;
    bool clampedNowhere = true;
    for (std::size_t k = 0; k < read.size(); ++k) {
        const Mpl2Reading& m = read[k];
        Require(moved[k] == MadeMpl2(std::int64_t{m.start} + by, m.hasEnd, std::int64_t{m.end} + by, m.text),
                "an MPL2 shift moves both times by the offset in tenths, clamped at 0 and 2^31 - 1");
        auto inside = [](std::int64_t t) { return t >= 0 && t <= kMostTenths; };
        clampedNowhere = clampedNowhere && inside(m.start) && inside(std::int64_t{m.start} + by) &&
                         (!m.hasEnd || (inside(m.end) && inside(std::int64_t{m.end} + by)));
    }
    if (!clampedNowhere) return;
    TimeShift back = shift;
    back.direction = shift.direction == ShiftDirection::Add ? ShiftDirection::Subtract : ShiftDirection::Add;
    const LineList again = ShiftMPL2(moved, back, {});
    for (std::size_t k = 0; k < read.size(); ++k)
        Require(again[k] == MadeMpl2(read[k].start, read[k].hasEnd, read[k].end, read[k].text),
                "the opposite shift gives every line back when no time was clamped");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const double rate = PickFrameRate(provider);
    const std::string shiftBytes = provider.ConsumeBytesAsString(16);
    const LineList source = SourceText(provider);
    std::vector<Mpl2Reading> read;
    CheckReader(source, read);
    CheckFromMpl2(source, read, rate);
    CheckToSrAndMpl2(source, rate);
    FuzzedDataProvider shiftData(reinterpret_cast<const std::uint8_t*>(shiftBytes.data()), shiftBytes.size());
    CheckShift(source, read, shiftData);
    return 0;
}
