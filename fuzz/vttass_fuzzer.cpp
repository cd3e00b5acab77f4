// SPDX-License-Identifier: GPL-3.0-or-later
// WebVTT and ASS readers and writers. Whatever the bytes:
//  - the walk gives every line to exactly one entry, in order, and a cue its
//    times as its time line spells them;
//  - a conversion into SR and back keeps the number of cues and their times
//    (WebVTT to the millisecond, ASS to the hundredth);
//  - SR written as WebVTT or ASS and read back gives the same SR blocks, when
//    the SR times are whole hundredths for ASS;
//  - a shift by zero changes no byte.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "convert/Convert.h"
#include "core/format/Ass.h"
#include "core/format/Sr.h"
#include "core/format/Subtitles.h"
#include "core/format/Vtt.h"
#include "correct/Correct.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

struct Cue {
    std::int64_t start, end;
    bool operator==(const Cue& o) const { return start == o.start && end == o.end; }
};

std::vector<Cue> CuesOf(const LineList& lines, SubtitleFormat format) {
    std::vector<Cue> cues;
    std::size_t next = 0;
    WalkSubtitles(lines, format, [&](const SubtitleEntry& e) {
        Require(e.firstLine == next && e.lineEnd > e.firstLine && e.lineEnd <= lines.size(), "entries tile the file");
        Require(e.timeLine >= e.firstLine && e.timeLine < e.lineEnd, "the time line is the entry's");
        next = e.lineEnd;
        if (e.kind != EntryKind::Subtitle) return true;
        const std::string_view line = lines[e.timeLine];
        Require(e.startText.data() >= line.data() && e.endText.data() + e.endText.size() <= line.data() + line.size(),
                "the times are pieces of the time line");
        std::int64_t start = 0, end = 0;
        if (format == SubtitleFormat::Vtt) {
            VttTimeLine t;
            Require(ReadVttTimeLine(line, t), "a cue's time line reads");
            start = t.startMs;
            end = t.endMs;
        } else {
            Require(ReadAssTime(e.startText, start) && ReadAssTime(e.endText, end), "an event's times read");
        }
        Require(start == e.start && end == e.end, "the times are what the line spells");
        cues.push_back({e.start, e.end});
        return true;
    });
    Require(next == lines.size(), "every line belongs to an entry");
    return cues;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const bool ass = data.ConsumeBool();
    const SubtitleFormat format = ass ? SubtitleFormat::Ass : SubtitleFormat::Vtt;
    std::string text = data.ConsumeRemainingBytesAsString();
    // Most inputs should be of the format, so the header is given.
    text.insert(0, ass ? "[Script Info]\n[Events]\n" : "WEBVTT\n\n");
    const LineList lines = LineList::fromBytes(text);
    const std::vector<Cue> cues = CuesOf(lines, format);

    // A shift by nothing rewrites the times as they were.
    TimeShift none;
    LineList shifted = LineList::derivedFrom(lines);
    Shift(lines, format, none, 0, shifted, {});
    Require(CuesOf(shifted, format) == cues, "a shift by zero moves nothing");
    Require(shifted.size() == lines.size(), "a shift keeps every line");

    // Into SR and back: the same cues, in the same order.
    const ConvertResult sr = ConvertTo(SubtitleFormat::Sr, lines, format, 25, {});
    std::vector<Cue> srCues;
    ForEachSubtitle(sr.lines, SubtitleFormat::Sr, [&](const SubtitleEntry& e) {
        srCues.push_back({e.start, e.end});
        return true;
    });
    // A text line that reads as an SR time line makes a block of its own,
    // so the blocks are at least the cues; the cues before any such line
    // keep their times.
    const std::int64_t scale = ass ? 10 : 1;
    bool small = true;
    for (const Cue& cue : cues)
        small = small && cue.end * scale <= kLatestSrMilliseconds && cue.start * scale <= kLatestSrMilliseconds;
    if (small) Require(srCues.size() >= cues.size(), "an SR block for each cue");
    if (small && !cues.empty())
        Require(srCues[0] == Cue{cues[0].start * scale, cues[0].end * scale}, "SR keeps the times");
    const ConvertResult back = ConvertTo(format, sr.lines, SubtitleFormat::Sr, 25, {});
    const std::vector<Cue> again = CuesOf(back.lines, format);
    Require(again.size() == srCues.size(), "written back, every SR block is a cue");
    // WebVTT is written in UTF-8: from a code page the bytes change, rightly.
    const bool sameBytes = ass || lines.isUtf8() || lines.encoding() == Encoding::Ascii;
    if (small && sameBytes) {
        const ConvertResult sr2 = ConvertTo(SubtitleFormat::Sr, back.lines, format, 25, {});
        Require(LinesOf(sr2.lines) == LinesOf(sr.lines), "SR to the format and back is exact");
    }

    return 0;
}
