#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The Join/split page's operations, free of any window: joining the subtitle
// file of a further source part onto the joined list, and cutting the joined
// list into target parts that each start at zero.
//
// Lengths and offsets are frames for MDVD and milliseconds for TM, SR and
// MPL2, the units the movie data panel collects for a part.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/LineList.h"
#include "core/LineSink.h"
#include "core/Progress.h"
#include "core/TimeCodes.h"
#include "core/format/Format.h"
#include "core/format/Sr.h"

namespace vorin {

// Appends the subtitles of a further source part to `joined`, moved later by
// `offset`, the total length of the source parts before it (for part 2 the
// length of part 1; the caller sums the cells of the source grid). `format` is
// the format of both lists; SubtitleFormat::None changes nothing. `part` must not be
// `joined` itself.
//
// MDVD: every line that reads as {start}{end}text becomes
//   {start + offset}{end + offset}text; other lines are left out, and so is
//   the part's rate line (FindFrameRateLine): the joined list keeps part 1's.
// SR: the end of `joined` is tidied first (empty lines after its last block
//   number go, then one empty line closes that block); each block of `part`
//   whose number line and time line read is appended renumbered on from that
//   last block number (from 1 when `joined` holds none), its times moved by
//   the offset split into h:m:s,ms, its text lines copied as they are.
// TM: the offset is rounded to whole seconds, halves to the even second
//   (2500 ms -> 2 s, 2501 ms -> 3 s). The end of `joined` is tidied: lines
//   after its last time line (or last line whose three fields read, such as
//   1:2:3:text) go, and that line goes too when it is the closing line itself
//   (three fields reading zero, no text), so subtitles at 10:00:00 or with
//   text at 00:00:00 stay. Every line of `part` with three
//   readable fields is appended moved; then the closing line "00:00:00:" ends
//   the list: it takes the place of the part's own closing line when that came
//   last, and is appended otherwise (also when `joined` is empty), so no
//   subtitle is ever overwritten by it.
// MPL2: the offset is rounded to tenths of a second, halves to the even tenth
//   (250 ms -> 2, 350 ms -> 4); every line that reads is appended with both
//   times moved (an empty end stays empty), other lines are left out. Times
//   are clamped to 0 and 2147483647 tenths.
// WebVTT: each cue of `part` is appended with a blank line before it, its
//   times moved where the time line spells them (cue settings and the
//   identifier stay); the part's header, NOTE, STYLE and REGION blocks are
//   left out.
// ASS: the offset is rounded to hundredths, halves to the even one; each
//   "Dialogue:" line of the part's [Events] is appended with its Start and End
//   moved, preceded by "[Events]" and the part's "Format:" line where the
//   joined list does not end in that section read by that line; the part's
//   script head, styles and "Comment:" lines are left out.
// Lengths and offsets are milliseconds for WebVTT and ASS too.
//
// `offset` is clamped to +-2^62 (far beyond any sum of 32-bit lengths), so
// that no sum can overflow. `progress` gets (q, count - 1) for the line index q
// of `part` where the page calls its progress bar, and SR ends with (1, 2).
void JoinPart(LineList& joined, const LineList& part, SubtitleFormat format, std::int64_t offset,
              const ProgressFn& progress);

// Where an ASS list ends: inside [Events] or not, and the "Format:" line in
// force there (empty for the usual order). The next part's events are read
// by it, so a joiner that has handed the lines on keeps it.
struct AssListEnd {
    bool inEvents = false;
    std::string format;
};

// Joins part after part as JoinPart does, handing the joined lines to `out`
// while it works, for vorin-cli, which never holds the joined list: `out` ends
// up with exactly the lines JoinPart would leave in a copy of part 1. Only
// what joining the next part may still take off or look at is kept back: the
// lines from the last time line (TM) or the last block that starts with its
// number (SR), the last line (WebVTT: whether it is blank), nothing of MDVD,
// MPL2 and ASS (whose end is kept as an AssListEnd); and up to `holdBytes`
// more so that the lines go on in batches.
//
//   PartJoiner joiner(first, format, sink);   // part 1; it may go after this
//   joiner.join(part2, length1, progress);
//   joiner.join(part3, length1 + length2, progress);
//   joiner.finish();                          // the kept lines go on
class PartJoiner {
public:
    static constexpr std::size_t kHoldBytes = 64 * 1024;

    PartJoiner(const LineList& first, SubtitleFormat format, LineSink& out, std::size_t holdBytes = kHoldBytes);

    void join(const LineList& part, std::int64_t offset, const ProgressFn& progress);
    void finish();

private:
    void settle(std::size_t before);

    LineSink& out_;
    SubtitleFormat format_;
    std::size_t holdBytes_;
    LineList tail_;  // the end of the joined list, not yet handed on
    AssListEnd assEnd_;
};

// Which save dialog the window shows for a part file. The window builds the
// title from the kind and the number:
//   Whole    "Zapisz scalony plik z podpisami"
//   Part     "Zapisz " P " część podpisów"
//   LastPart "Zapisz ostatnią " P " część podpisów"
enum class PartKind {
    Whole,     // one target part: the joined list as it is
    Part,      // a target part ended by a cut
    LastPart,  // what follows the last cut
};

struct PartFile {
    std::int64_t number = 1;  // P: the place of this file among the files saved, from 1
    PartKind kind = PartKind::Whole;
    LineList lines;  // made with LineList::derivedFrom(joined): BOM and encoding carry over
};

// Cuts the joined list into target parts, one part file at a time, in the
// order the page saves them. `lengths` are the lengths of target parts 1 to
// N - 1 (the last part takes whatever follows); none gives one part, the
// joined list unchanged. Every part is moved earlier by the total length of
// the parts before it so that it starts at zero.
//
// A line crosses the current boundary when its start (MDVD start frame, SR
// block start, TM start in whole seconds, MPL2 start in tenths) lies after
// it; a start equal to it
// stays in the earlier part. A crossing line ends the part and opens the next
// one. MDVD: a cut before anything was collected gives an empty part file;
// the rate line never crosses, and every part after the first begins with
// it as stored; without one, a later part whose first subtitle would read as
// one ({1}{1}25) gets it for one frame ({1}{2}25).
// SR: the part loses the empty line closing its last block (a last line that
// is not empty stays: blocks need no blank line between them), no
// cut is made while nothing is collected, and the next part's blocks are
// numbered from 1; a time line whose end does not read stays as it is under
// the new number. TM: each part before the last ends with "00:00:00:", and
// the later parts are moved by the base rounded to whole seconds, halves to
// the even second (90 500 ms -> 90 s). MPL2 goes as MDVD does, the later
// parts moved by the base rounded to tenths, halves to the even tenth, and
// clamped at 0. The first part takes its lines as
// stored (SR without outer blanks); later parts drop MDVD, TM and MPL2 lines
// that do not read and copy SR text lines. WebVTT and ASS go as MDVD does, a
// cue crossing by its start (ASS moved by the base rounded to hundredths);
// every part after the first begins with the lines before the joined list's
// first cue (the WebVTT header block, the ASS script head through the
// [Events] "Format:" line), takes its cues moved, a blank line before each
// WebVTT cue, and leaves out WebVTT's other blocks and ASS's "Comment:"
// lines. After the last boundary no further cut is
// made, however late a subtitle starts. A last part with nothing collected is
// not given at all.
//
// The window drives its save dialogs with it, so that the progress bar moves
// exactly as the page has it: next() walks the lines up to the next cut,
// calling progress(i, count - 1) for every line index i before the line is
// looked at, and returns; the window then shows the dialog for that file.
//
//   PartCutter cutter(JoinedLines, FirstPartFormat, lengths);
//   PartFile part;
//   while (cutter.next(part, progress)) {
//       if (!the user chose a file under the title of part) {
//           if (part.kind == PartKind::Part) {  // an earlier part cancelled:
//               progress(1, 2);                  // files written stay written,
//               return;                          // the page state is unchanged
//           }
//           break;  // Whole: nothing changes; LastPart: the walk is over
//       }
//       save part.lines to the chosen file;
//   }
//   page state 3, except after a cancelled Whole.
//
// next() returns false when there is nothing more to save; for N >= 2 the
// walk is then over (page state 3), whether a LastPart came or not. The cutter
// reads `joined` while it works: keep it alive and unchanged meanwhile.
class PartCutter {
public:
    PartCutter(const LineList& joined, SubtitleFormat format, std::vector<std::int32_t> lengths);

    bool next(PartFile& part, const ProgressFn& progress);

    // The same, handing the part's lines to `lines` as they are cut, for
    // vorin-cli, which writes each part without holding it. The part file's
    // number is nextNumber() before the call. `lines` may have been given
    // something even when this returns false (a last part of the rate line
    // alone): it is then no part and is thrown away.
    bool next(LineSink& lines, PartKind& kind, const ProgressFn& progress);
    std::int64_t nextNumber() const { return number_; }

private:
    bool crosses(std::size_t i) const;
    std::size_t addLine(std::size_t i);
    void putSrLine(std::string_view trimmed);
    void giveKeptEmpty();
    // Lines of the part so far, a kept empty line too.
    std::size_t collected() const { return split_->size() - startSize_ + (keptEmpty_ ? 1 : 0); }
    void advance();
    // WebVTT and ASS: a cue of the joined list, where its times stand.
    struct Cue {
        std::size_t firstLine, timeLine, lineEnd;
        std::int64_t start, end;                         // milliseconds (WebVTT) or hundredths (ASS)
        std::size_t startAt, startSize, endAt, endSize;  // the times in the time line
    };
    const Cue* cueAt(std::size_t i) const;  // the cue that starts at line i, if any
    void followAssLine(std::size_t i);

    const LineList& joined_;
    // SR: how the joined list's time lines read; asked from const members.
    mutable SrTimeReader srTimes_{joined_};
    SubtitleFormat format_;
    std::vector<std::int32_t> lengths_;
    LineSink* split_ = nullptr;   // the part being collected
    std::size_t startSize_ = 0;   // lines the sink had before the part
    bool keptEmpty_ = false;      // SR: the part's last line is empty and not yet handed on
    std::size_t i_ = 0;           // the next line to look at
    std::size_t nextLength_ = 1;  // index in lengths_ of the part after the current boundary
    bool cutsLeft_ = true;        // a boundary still lies ahead
    bool carry_ = false;          // MDVD, TM: line i_ crossed and opens the part being collected
    bool done_ = false;
    std::int64_t number_ = 1;        // P of the next file
    std::int64_t boundary_ = 0;      // end of the current target part on the joined time line
    std::int64_t base_ = 0;          // start of the current target part
    ClockOffset baseClock_;          // SR: base as h:m:s,ms; TM: base in whole seconds as h:m:s
    std::int64_t baseTenths_ = 0;    // MPL2: base in tenths of a second
    std::int64_t blockCounter_ = 0;  // SR: number of the last block of the part
    // SR: the time line of the numbered block whose number the first part
    // took last; it is a line of that block, never a block of its own.
    std::size_t timeLineOf_ = static_cast<std::size_t>(-1);
    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);
    std::size_t rateLine_ = kNoLine;   // MDVD: index of the rate line in joined_
    bool rateLineTaken_ = false;       // MDVD: the first part holds the rate line
    std::vector<Cue> cues_;            // WebVTT, ASS: the cues in order
    std::size_t headerEnd_ = 0;        // WebVTT, ASS: the lines before the first cue
    std::size_t partHeader_ = 0;       // lines of the header the current part began with
    std::int64_t baseCueUnits_ = 0;    // WebVTT, ASS: the base in the format's unit
    std::string assHeadFormat_;        // ASS: the "Format:" line in force at the first cue (empty: none)
    std::size_t assFormat_ = kNoLine;  // ASS: the "Format:" line in force at line i_
    bool assInEvents_ = false;         // ASS: line i_ is in [Events]
};

// All part files at once, as next() gives them.
std::vector<PartFile> CutJoinedLines(const LineList& joined, SubtitleFormat format,
                                     const std::vector<std::int32_t>& lengths, const ProgressFn& progress);

}  // namespace vorin
