// SPDX-License-Identifier: GPL-3.0-or-later
#include "joinsplit/JoinSplit.h"

#include <algorithm>
#include <functional>
#include <new>

#include <string>
#include <string_view>
#include <utility>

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
#include "core/format/Subtitles.h"
#include "core/format/Tm.h"

namespace vorin {

namespace {

// Offsets and boundaries are clamped to +-2^62: any sum of 32-bit lengths
// fits with room to spare, and a 32-bit frame or time added to or taken from
// such a value can never overflow.
constexpr std::int64_t kWideLimit = std::int64_t{1} << 62;

std::int64_t Clamped(std::int64_t value) {
    if (value > kWideLimit) return kWideLimit;
    if (value < -kWideLimit) return -kWideLimit;
    return value;
}

// Milliseconds to whole seconds, halves to the even second (1500 -> 2,
// 2500 -> 2, 2501 -> 3, -1500 -> -2).
std::int64_t RoundToSeconds(std::int64_t milliseconds) { return RoundedQuotient(milliseconds, 1000); }

// The fields are cut with truncating division, so a negative length gives
// negative fields, which the clock routines carry as they are.
ClockOffset SplitMilliseconds(std::int64_t ms) {
    return {ms / 3600000, (ms % 3600000) / 60000, (ms % 60000) / 1000, ms % 1000};
}

ClockOffset SplitSeconds(std::int64_t s) { return {s / 3600, (s % 3600) / 60, s % 60, 0}; }

bool CharAt(std::string_view s, std::size_t index, char c) { return index < s.size() && s[index] == c; }

// Told that the lines of the joined list before `before` are final: no later
// step of the join takes them off or changes them, so a joiner that streams
// can hand them on.
using Settled = std::function<void(std::size_t before)>;

void JoinMdvd(LineList& joined, const LineList& part, std::int64_t offset, const ProgressFn& progress,
              const Settled& settled) {
    const std::int64_t last = static_cast<std::int64_t>(part.size()) - 1;
    // A part's rate line is no subtitle: moved into the middle of the joined
    // list it would be one. The rate line of part 1 stays first.
    const FrameRateLine rateLine = FindFrameRateLine(part);
    MdvdLine line;
    for (std::size_t q = 0; q < part.size(); ++q) {
        if (progress) progress(static_cast<std::int64_t>(q), last);
        if (rateLine.found && q == rateLine.index) continue;
        if (!ReadMdvdLine(Trim(part[q]), line)) continue;
        AppendMdvdSubtitle(joined, line.start + offset, line.end + offset, line.text);
        if (settled) settled(joined.size());
    }
}

// The block number the next block appended to `joined` follows: the number
// of its last block, counting on over the blocks that have none (a part that
// came without numbers); 0 when there is no block. Also gives where that last
// block starts (`joined.size()` when there is none).
std::int64_t LastSrBlockNumber(const LineList& joined, std::size_t& lastStart) {
    lastStart = joined.size();
    std::int64_t unnumbered = 0;
    for (std::size_t j = joined.size(); j > 0; --j) {
        const SrBlockStart start = SrBlockAt(joined, j - 1);
        if (start == SrBlockStart::None) continue;
        // A time line under a block number belongs to that block.
        const bool underNumber =
            start == SrBlockStart::Unnumbered && j >= 2 && SrBlockAt(joined, j - 2) == SrBlockStart::Numbered;
        if (underNumber) --j;
        if (lastStart == joined.size()) lastStart = j - 1;
        if (start == SrBlockStart::Numbered || underNumber) {
            std::int32_t number = 0;
            ReadInteger(Trim(joined[j - 1]), number);
            return number + unnumbered;
        }
        ++unnumbered;
    }
    return unnumbered;
}

// Takes the empty lines after the start of the last block off the end of
// `joined` and gives the number the next block follows. Only the tail after
// that block start is rebuilt, so this costs the length of the tail.
std::int64_t TidySrEnd(LineList& joined) {
    std::size_t last;
    const std::int64_t counter = LastSrBlockNumber(joined, last);
    const std::size_t from = last < joined.size() ? last + 1 : 0;
    bool anyEmpty = false;
    for (std::size_t j = from; j < joined.size() && !anyEmpty; ++j) anyEmpty = TrimSpaces(joined[j]).empty();
    if (anyEmpty) {
        LineList kept;
        for (std::size_t j = from; j < joined.size(); ++j)
            if (!TrimSpaces(joined[j]).empty()) kept.push_back(joined[j]);
        while (joined.size() > from) joined.pop_back();
        for (std::size_t j = 0; j < kept.size(); ++j) joined.push_back(kept[j]);
    }
    return counter;
}

void JoinSr(LineList& joined, const LineList& part, std::int64_t offset, const ProgressFn& progress,
            const Settled& settled) {
    const ClockOffset shift = SplitMilliseconds(offset);
    std::int64_t counter = TidySrEnd(joined);
    joined.push_back("");

    const std::size_t count = part.size();
    const std::int64_t last = static_cast<std::int64_t>(count) - 1;
    auto report = [&](std::size_t q) {
        if (progress) progress(static_cast<std::int64_t>(q), last);
    };
    SrTimeReader reader(part);
    std::size_t q = 0;
    while (q < count) {
        report(q);
        const SrBlockStart start = SrBlockAt(part, q);
        SrTimes times;
        if (start == SrBlockStart::None || !reader.read(Trim(part[SrTimeLineIndex(start, q)]), times)) {
            ++q;
            report(q);
            continue;
        }
        const ClockTexts movedStart = AddClockTime(times.start, shift);
        const ClockTexts movedEnd = AddClockTime(times.end, shift);
        ++counter;
        joined.append(DecimalText(counter));
        AppendSrTimeLine(joined, movedStart, movedEnd);
        // A block that starts with its number is where the search for the
        // last block number stops, so nothing before it changes again.
        const std::size_t numberLine = joined.size() - 2;
        if (settled && SrBlockAt(joined, numberLine) == SrBlockStart::Numbered) settled(numberLine);
        // The text runs up to the next block, exactly as stored (blanks and
        // empty lines too).
        q = SrTimeLineIndex(start, q) + 1;
        while (q < count && SrBlockAt(part, q) == SrBlockStart::None) {
            joined.push_back(part[q]);
            ++q;
            report(q);
        }
    }
    if (progress) progress(1, 2);
}

// Takes the lines after the last time line off the end of `joined`, and that
// time line too when it is the closing line. Only the closing line itself
// goes: a subtitle at 10:00:00 or a title at 00:00:00 stays.
// A time line, or a line whose three fields read: a subtitle however narrow
// its fields (1:2:3:text), which ends the tidying as a time line does.
bool EndsTmTidying(std::string_view line, TmLine& tm) {
    const std::size_t p = line.find(':');
    tm = ReadTmLine(line);
    return (p != std::string_view::npos && CharAt(line, p + 3, ':') && CharAt(line, p + 6, ':')) || tm.read;
}

bool EndsTmTidying(std::string_view line) {
    TmLine tm;
    return EndsTmTidying(Trim(line), tm);
}

void TidyTmEnd(LineList& joined) {
    while (!joined.empty()) {
        TmLine tm;
        if (EndsTmTidying(Trim(joined.back()), tm)) {
            if (IsTmClosingLine(tm)) joined.pop_back();
            return;
        }
        joined.pop_back();
    }
}

// The first line of `joined` that joining a part may take off or change; the
// lines before it stay as they are.
std::size_t FirstTouched(const LineList& joined, SubtitleFormat format) {
    switch (format) {
        case SubtitleFormat::Sr: {
            std::size_t last;
            LastSrBlockNumber(joined, last);
            return last < joined.size() ? last + 1 : 0;
        }
        case SubtitleFormat::Tm:
            for (std::size_t j = joined.size(); j > 0; --j) {
                TmLine tm;
                if (EndsTmTidying(Trim(joined[j - 1]), tm)) return j - 1;
            }
            return 0;
        default:
            return joined.size();
    }
}

void JoinTm(LineList& joined, const LineList& part, std::int64_t offset, const ProgressFn& progress,
            const Settled& settled) {
    const ClockOffset shift = SplitSeconds(RoundToSeconds(offset));
    TidyTmEnd(joined);
    const std::int64_t last = static_cast<std::int64_t>(part.size()) - 1;
    bool closingCameLast = false;
    for (std::size_t q = 0; q < part.size(); ++q) {
        if (progress) progress(static_cast<std::int64_t>(q), last);
        const TmLine tm = ReadTmLine(Trim(part[q]));
        if (!tm.read) continue;
        ClockTime time{tm.hours, tm.minutes, tm.seconds, 0, false};
        AppendTmSubtitle(joined, AddClockTime(time, shift), tm.text);
        closingCameLast = IsTmClosingLine(tm);
        // The tidying before the next part stops at this line at the latest.
        if (settled && EndsTmTidying(joined.back())) settled(joined.size() - 1);
    }
    // The part's own closing line, moved, makes way for the list's closing
    // line; anything else that ends the list is a subtitle and is kept.
    EndWithTmClosingLine(joined, closingCameLast);
}

// An MPL2 line moved by `tenths`, its empty end kept empty (it follows the
// start); the times clamped to 0 and the 32-bit limit.
void AppendMovedMpl2(LineSink& lines, const Mpl2Line& line, std::int64_t tenths) {
    if (line.hasEnd)
        AppendMpl2Line(lines, line.start + tenths, line.end + tenths, line.text);
    else
        AppendMpl2Line(lines, line.start + tenths, line.text);
}

// Milliseconds to tenths of a second, halves to the even tenth.
std::int64_t RoundToTenths(std::int64_t milliseconds) { return RoundedQuotient(milliseconds, 100); }

void JoinMpl2(LineList& joined, const LineList& part, std::int64_t offset, const ProgressFn& progress,
              const Settled& settled) {
    const std::int64_t tenths = RoundToTenths(offset);
    const std::int64_t last = static_cast<std::int64_t>(part.size()) - 1;
    Mpl2Line line;
    for (std::size_t q = 0; q < part.size(); ++q) {
        if (progress) progress(static_cast<std::int64_t>(q), last);
        if (!ReadMpl2Line(part[q], line)) continue;
        AppendMovedMpl2(joined, line, tenths);
        if (settled) settled(joined.size());
    }
}

// The order of an event's fields when a file gives no "Format:" line.
constexpr std::string_view kAssUsualFormat =
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text";

// A time moved by `shift`, clamped to +-2^62 so that no sum overflows.
std::int64_t MovedBy(std::int64_t time, std::int64_t shift) { return Clamped(Clamped(time) + Clamped(shift)); }

// Milliseconds to the hundredths of an ASS time, halves to the even one.
std::int64_t RoundToHundredths(std::int64_t milliseconds) { return RoundedQuotient(milliseconds, 10); }

// WebVTT and ASS: the line holding a cue's times, its times moved by `shift`
// (milliseconds for WebVTT, hundredths for ASS) and written where the line
// spells them; the rest of the line, cue settings or the other fields of an
// event, stays as it is.
void AppendMovedTimeLine(LineSink& out, std::string_view line, SubtitleFormat format, std::string_view startText,
                         std::int64_t start, std::string_view endText, std::int64_t end, std::int64_t shift) {
    std::string movedStart, movedEnd;
    if (format == SubtitleFormat::Vtt) {
        AppendVttClock(movedStart, MovedBy(start, shift));
        AppendVttClock(movedEnd, MovedBy(end, shift));
    } else {
        AppendAssTime(movedStart, MovedBy(start, shift));
        AppendAssTime(movedEnd, MovedBy(end, shift));
    }
    const auto startAt = static_cast<std::size_t>(startText.data() - line.data());
    const auto endAt = static_cast<std::size_t>(endText.data() - line.data());
    out.append(line.substr(0, startAt), movedStart,
               line.substr(startAt + startText.size(), endAt - startAt - startText.size()), movedEnd,
               line.substr(endAt + endText.size()));
}

// WebVTT: the part's cues go after the joined list's, a blank line before
// each; its header, NOTE, STYLE and REGION blocks stay out (the joined list
// keeps part 1's).
void JoinVtt(LineList& joined, const LineList& part, std::int64_t offset, const ProgressFn& progress,
             const Settled& settled) {
    const std::int64_t last = static_cast<std::int64_t>(part.size()) - 1;
    WalkVtt(part, [&](const SubtitleEntry& entry) {
        if (progress) progress(static_cast<std::int64_t>(entry.firstLine), last);
        if (entry.kind != EntryKind::Subtitle) return true;
        if (joined.empty()) joined.push_back("WEBVTT");
        if (!Trim(joined.back()).empty()) joined.push_back("");
        for (std::size_t j = entry.firstLine; j < entry.timeLine; ++j) joined.push_back(part[j]);
        AppendMovedTimeLine(joined, part[entry.timeLine], SubtitleFormat::Vtt, entry.startText, entry.start,
                            entry.endText, entry.end, offset);
        for (std::size_t j = entry.timeLine + 1; j < entry.lineEnd; ++j) joined.push_back(part[j]);
        // The next cue looks at the last line alone: whether it is blank.
        if (settled) settled(joined.size() - 1);
        return true;
    });
}

// The end of the first `count` lines (all of them by default).
AssListEnd AssEndOf(const LineList& lines, std::size_t count = static_cast<std::size_t>(-1)) {
    AssListEnd end;
    for (std::size_t i = 0; i < lines.size() && i < count; ++i) {
        const std::string_view line = Trim(lines[i]);
        const std::string_view section = AssSectionName(line);
        if (!section.empty()) {
            end.inEvents = IsAssEventsSection(section);
            end.format.clear();
        } else if (end.inEvents && line.substr(0, 7) == "Format:") {
            AssEventLayout layout;
            if (ReadAssFormat(line, layout)) end.format = std::string(line);
        }
    }
    return end;
}

// ASS: the part's "Dialogue:" lines go after the joined list's, their times
// moved; its script head, styles and "Comment:" lines stay out. Where the
// joined list does not end in [Events] read by the part's "Format:" line, the
// section or that line comes first, so that every event reads as it did.
// `joinedEnd` is where the joined list ends (AssEndOf), and is kept up to
// date: the lines only ever grow, so nothing else of them counts.
void JoinAss(LineList& joined, const LineList& part, std::int64_t offset, const ProgressFn& progress,
             const Settled& settled, AssListEnd& joinedEnd) {
    const std::int64_t shift = RoundToHundredths(offset);
    const std::int64_t last = static_cast<std::int64_t>(part.size()) - 1;
    AssListEnd partAt;
    AssEventLayout layout;
    for (std::size_t q = 0; q < part.size(); ++q) {
        if (progress) progress(static_cast<std::int64_t>(q), last);
        const std::string_view line = Trim(part[q]);
        const std::string_view section = AssSectionName(line);
        if (!section.empty()) {
            partAt.inEvents = IsAssEventsSection(section);
            partAt.format.clear();
            layout = AssEventLayout{};
            continue;
        }
        if (!partAt.inEvents) continue;
        if (line.substr(0, 7) == "Format:") {
            if (ReadAssFormat(line, layout)) partAt.format = std::string(line);
            continue;
        }
        AssEvent event;
        if (!ReadAssDialogue(line, layout, event)) continue;
        if (!joinedEnd.inEvents) {
            joined.push_back("[Events]");
            joinedEnd = AssListEnd{true, {}};
        }
        if (joinedEnd.format != partAt.format) {
            // The line written is read as any other: the usual order too,
            // once spelt, is a Format line in force (AssEndOf).
            joinedEnd.format = partAt.format.empty() ? std::string(kAssUsualFormat) : partAt.format;
            joined.push_back(joinedEnd.format);
        }
        AppendMovedTimeLine(joined, line, SubtitleFormat::Ass, event.startText, event.start, event.endText, event.end,
                            shift);
        if (settled) settled(joined.size());
    }
}

void JoinInto(LineList& joined, const LineList& part, SubtitleFormat format, std::int64_t offset,
              const ProgressFn& progress, const Settled& settled, AssListEnd& assEnd) {
    offset = Clamped(offset);
    switch (format) {
        case SubtitleFormat::Mdvd:
            JoinMdvd(joined, part, offset, progress, settled);
            break;
        case SubtitleFormat::Sr:
            JoinSr(joined, part, offset, progress, settled);
            break;
        case SubtitleFormat::Tm:
            JoinTm(joined, part, offset, progress, settled);
            break;
        case SubtitleFormat::Mpl2:
            JoinMpl2(joined, part, offset, progress, settled);
            break;
        case SubtitleFormat::Vtt:
            JoinVtt(joined, part, offset, progress, settled);
            break;
        case SubtitleFormat::Ass:
            JoinAss(joined, part, offset, progress, settled, assEnd);
            break;
        case SubtitleFormat::None:
            break;
    }
}

// Where part 1 stops being final when the next part is joined: the tidying
// before it looks no further back than the last time line (TM) or the last
// block that starts with its number (SR; the search for the last block
// number stops there). A TM part without a time line is tidied away whole
// (its size). MDVD, MPL2 and ASS are never tidied (the section and "Format:"
// line an ASS list ends in are kept apart, see AssListEnd); a WebVTT list
// keeps its last line back, since the next cue follows it with a blank line
// unless it is one.
std::size_t KeptBackFrom(const LineList& first, SubtitleFormat format) {
    const std::size_t n = first.size();
    if (format == SubtitleFormat::Vtt) return n > 0 ? n - 1 : 0;
    for (std::size_t j = n; j > 0; --j) {
        if (format == SubtitleFormat::Tm && EndsTmTidying(first[j - 1])) return j - 1;
        if (format == SubtitleFormat::Sr && SrBlockAt(first, j - 1) == SrBlockStart::Numbered) return j - 1;
    }
    return format == SubtitleFormat::Sr ? 0 : n;
}

}  // namespace

void JoinPart(LineList& joined, const LineList& part, SubtitleFormat format, std::int64_t offset,
              const ProgressFn& progress) {
    // Running out of memory halfway leaves `joined` as it was: the lines the
    // tidying may take off are kept aside, and put back into the room the
    // list already has.
    const std::size_t from = FirstTouched(joined, format);
    LineList touched;
    for (std::size_t j = from; j < joined.size(); ++j) touched.push_back(joined[j]);
    try {
        // The part's lines, moved, are about as many and as long as they were.
        if (format != SubtitleFormat::None)
            joined.reserve(joined.size() + part.size() + 2, joined.byteSize() + part.byteSize() + 16);
        AssListEnd assEnd = format == SubtitleFormat::Ass ? AssEndOf(joined) : AssListEnd{};
        JoinInto(joined, part, format, offset, progress, {}, assEnd);
    } catch (const std::bad_alloc&) {
        while (joined.size() > from) joined.pop_back();
        for (std::size_t j = 0; j < touched.size(); ++j) joined.push_back(touched[j]);
        throw;
    }
}

PartJoiner::PartJoiner(const LineList& first, SubtitleFormat format, LineSink& out, std::size_t holdBytes)
    : out_(out), format_(format), holdBytes_(holdBytes), tail_(LineList::derivedFrom(first)) {
    if (format == SubtitleFormat::Ass) assEnd_ = AssEndOf(first);
    const std::size_t kept = KeptBackFrom(first, format);
    const bool tidiedAway = format == SubtitleFormat::Tm && kept == first.size();
    for (std::size_t j = 0; j < kept && !tidiedAway; ++j) out_.push_back(first[j]);
    for (std::size_t j = kept; j < first.size(); ++j) tail_.push_back(first[j]);
}

void PartJoiner::join(const LineList& part, std::int64_t offset, const ProgressFn& progress) {
    JoinInto(
        tail_, part, format_, offset, progress, [this](std::size_t before) { settle(before); }, assEnd_);
}

void PartJoiner::finish() {
    for (std::size_t j = 0; j < tail_.size(); ++j) out_.push_back(tail_[j]);
    tail_ = LineList::derivedFrom(tail_);
}

// The final lines go on in batches: handing on each as it settles would copy
// the kept ones every time.
void PartJoiner::settle(std::size_t before) {
    if (before == 0 || tail_.byteSize() < holdBytes_) return;
    LineList rest = LineList::derivedFrom(tail_);
    for (std::size_t j = 0; j < before; ++j) out_.push_back(tail_[j]);
    for (std::size_t j = before; j < tail_.size(); ++j) rest.push_back(tail_[j]);
    tail_ = std::move(rest);
}

PartCutter::PartCutter(const LineList& joined, SubtitleFormat format, std::vector<std::int32_t> lengths)
    : joined_(joined), format_(format), lengths_(std::move(lengths)) {
    cutsLeft_ = !lengths_.empty();
    boundary_ = lengths_.empty() ? 0 : lengths_[0];
    if (format_ == SubtitleFormat::Mdvd) {
        const FrameRateLine rateLine = FindFrameRateLine(joined_);
        if (rateLine.found) rateLine_ = rateLine.index;
    }
    if (format_ == SubtitleFormat::Vtt || format_ == SubtitleFormat::Ass) {
        WalkSubtitles(joined_, format_, [this](const SubtitleEntry& entry) {
            if (entry.kind != EntryKind::Subtitle) return true;
            const std::string_view line = joined_[entry.timeLine];
            cues_.push_back({entry.firstLine, entry.timeLine, entry.lineEnd, entry.start, entry.end,
                             static_cast<std::size_t>(entry.startText.data() - line.data()), entry.startText.size(),
                             static_cast<std::size_t>(entry.endText.data() - line.data()), entry.endText.size()});
            return true;
        });
        headerEnd_ = cues_.empty() ? joined_.size() : cues_.front().firstLine;
        if (format_ == SubtitleFormat::Ass) assHeadFormat_ = AssEndOf(joined_, headerEnd_).format;
    }
}

const PartCutter::Cue* PartCutter::cueAt(std::size_t i) const {
    const auto at = std::lower_bound(cues_.begin(), cues_.end(), i,
                                     [](const Cue& cue, std::size_t line) { return cue.firstLine < line; });
    return at != cues_.end() && at->firstLine == i ? &*at : nullptr;
}

bool PartCutter::crosses(std::size_t i) const {
    const std::string_view line = joined_[i];
    switch (format_) {
        case SubtitleFormat::Mdvd: {
            if (i == rateLine_) return false;
            // The start frame between the first "{" and the first "}" of the line
            // as stored; leading blanks before the number are allowed.
            const std::size_t open = line.find('{');
            const std::size_t close = line.find('}');
            std::int32_t start;
            if (open == std::string_view::npos || close == std::string_view::npos || close < open) return false;
            return ReadInteger(line.substr(open + 1, close - open - 1), start) && start > boundary_;
        }
        case SubtitleFormat::Sr: {
            if (i == timeLineOf_) return false;
            const SrBlockStart block = SrBlockAt(joined_, i);
            ClockTime start;
            if (block == SrBlockStart::None || !srTimes_.readStart(Trim(joined_[SrTimeLineIndex(block, i)]), start))
                return false;
            return MillisecondsOf(start) > boundary_;
        }
        case SubtitleFormat::Tm: {
            const TmLine tm = ReadTmLine(Trim(line));
            if (!tm.read) return false;
            return TmSeconds(tm) * 1000 > boundary_;
        }
        case SubtitleFormat::Mpl2: {
            Mpl2Line mpl2;
            return ReadMpl2Line(line, mpl2) && std::int64_t{mpl2.start} * 100 > boundary_;
        }
        case SubtitleFormat::Vtt: {
            const Cue* cue = cueAt(i);
            return cue && cue->start > boundary_;
        }
        case SubtitleFormat::Ass: {
            // start * 10 > boundary, without the product.
            const Cue* cue = cueAt(i);
            const std::int64_t floorTenth = boundary_ >= 0 ? boundary_ / 10 : -((-boundary_ + 9) / 10);
            return cue && cue->start > floorTenth;
        }
        case SubtitleFormat::None:
            break;
    }
    return false;
}

// Adds line i to the part being collected and gives the index of the next
// line to look at. The first part (base 0) takes its lines as they are; the
// later ones are moved earlier by the base.
std::size_t PartCutter::addLine(std::size_t i) {
    const std::string_view line = joined_[i];
    switch (format_) {
        case SubtitleFormat::Mdvd: {
            MdvdLine mdvd;
            // Every part after the first has begun with the rate line already.
            if (i == rateLine_ && number_ > 1) return i + 1;
            if (i == rateLine_) rateLineTaken_ = true;
            // The line that opens a later part of a list without a rate line
            // must not come to read as one ({1}{1}25 says the film's rate):
            // it shows for one frame instead.
            double rate;
            if (number_ > 1 && rateLine_ == kNoLine && collected() == 0 && ReadMdvdLine(Trim(line), mdvd) &&
                SaysFrameRate(mdvd.start - base_, mdvd.end - base_, mdvd.text, rate)) {
                AppendMdvdSubtitle(*split_, mdvd.start - base_, mdvd.start - base_ + 1, mdvd.text);
                return i + 1;
            }
            if (base_ == 0)
                split_->push_back(line);
            else if (ReadMdvdLine(Trim(line), mdvd))
                AppendMdvdSubtitle(*split_, mdvd.start - base_, mdvd.end - base_, mdvd.text);
            return i + 1;
        }
        case SubtitleFormat::Tm: {
            if (base_ == 0) {
                split_->push_back(line);
                return i + 1;
            }
            const TmLine tm = ReadTmLine(Trim(line));
            if (tm.read) {
                ClockTime time{tm.hours, tm.minutes, tm.seconds, 0, false};
                AppendTmSubtitle(*split_, SubtractClockTime(time, baseClock_), tm.text);
            }
            return i + 1;
        }
        case SubtitleFormat::Mpl2: {
            Mpl2Line mpl2;
            if (base_ == 0)
                split_->push_back(line);
            else if (ReadMpl2Line(line, mpl2))
                AppendMovedMpl2(*split_, mpl2, -baseTenths_);
            return i + 1;
        }
        case SubtitleFormat::Sr: {
            const SrBlockStart block = i == timeLineOf_ ? SrBlockStart::None : SrBlockAt(joined_, i);
            // The first part keeps its lines as they stand, numbers and times, and
            // takes them one at a time.
            if (block == SrBlockStart::None || base_ == 0) {
                if (block == SrBlockStart::Numbered) timeLineOf_ = i + 1;
                putSrLine(TrimSpaces(line));
                return i + 1;
            }
            const std::size_t t = SrTimeLineIndex(block, i);
            ++blockCounter_;
            giveKeptEmpty();
            split_->append(DecimalText(blockCounter_));
            const std::string_view timeLine = Trim(joined_[t]);
            SrTimes times;
            // A time line whose start or end does not read stays as it is under
            // the block's new number.
            if (!srTimes_.read(timeLine, times)) {
                split_->push_back(timeLine);
                return t + 1;
            }
            const ClockTexts movedStart = SubtractClockTime(times.start, baseClock_);
            const ClockTexts movedEnd = SubtractClockTime(times.end, baseClock_);
            AppendSrTimeLine(*split_, movedStart, movedEnd);
            return t + 1;
        }
        case SubtitleFormat::Vtt:
        case SubtitleFormat::Ass: {
            // The first part takes its lines as they stand. A later part has
            // begun with the header; it takes the cues moved, a blank line
            // before each WebVTT cue, and leaves out WebVTT's other blocks and
            // ASS's "Comment:" lines (other ASS lines, such as a new "Format:"
            // line, are copied).
            const Cue* cue = cueAt(i);
            if (format_ == SubtitleFormat::Ass && !cue) followAssLine(i);
            if (number_ == 1) {
                const std::size_t end = cue ? cue->lineEnd : i + 1;
                for (std::size_t j = i; j < end; ++j) split_->push_back(joined_[j]);
                return end;
            }
            if (!cue) {
                if (format_ == SubtitleFormat::Ass && Trim(line).substr(0, 8) != "Comment:") split_->push_back(line);
                return i + 1;
            }
            if (format_ == SubtitleFormat::Vtt && collected() > partHeader_) split_->push_back("");
            for (std::size_t j = cue->firstLine; j < cue->timeLine; ++j) split_->push_back(joined_[j]);
            const std::string_view timeLine = joined_[cue->timeLine];
            AppendMovedTimeLine(*split_, timeLine, format_, timeLine.substr(cue->startAt, cue->startSize), cue->start,
                                timeLine.substr(cue->endAt, cue->endSize), cue->end, -baseCueUnits_);
            for (std::size_t j = cue->timeLine + 1; j < cue->lineEnd; ++j) split_->push_back(joined_[j]);
            return cue->lineEnd;
        }
        case SubtitleFormat::None:
            break;
    }
    return i + 1;
}

// ASS: follows the section and the "Format:" line in force past line i.
void PartCutter::followAssLine(std::size_t i) {
    const std::string_view line = Trim(joined_[i]);
    const std::string_view section = AssSectionName(line);
    if (!section.empty()) {
        assInEvents_ = IsAssEventsSection(section);
        assFormat_ = kNoLine;
        return;
    }
    AssEventLayout layout;
    if (assInEvents_ && line.substr(0, 7) == "Format:" && ReadAssFormat(line, layout)) assFormat_ = i;
}

// The boundary just cut becomes the base of the next part. After the last
// boundary no further cut is made: everything that follows is the last part.
void PartCutter::advance() {
    base_ = boundary_;
    if (nextLength_ < lengths_.size())
        boundary_ = Clamped(boundary_ + lengths_[nextLength_++]);
    else
        cutsLeft_ = false;
    blockCounter_ = 0;
    baseClock_ = format_ == SubtitleFormat::Tm ? SplitSeconds(RoundToSeconds(base_)) : SplitMilliseconds(base_);
    baseTenths_ = RoundToTenths(base_);
    baseCueUnits_ = format_ == SubtitleFormat::Ass ? RoundToHundredths(base_) : base_;
}

// An SR part loses the empty line that closes its last block when a cut ends
// it, so an empty line is kept back until the next line comes.
void PartCutter::putSrLine(std::string_view trimmed) {
    giveKeptEmpty();
    if (trimmed.empty())
        keptEmpty_ = true;
    else
        split_->push_back(trimmed);
}

void PartCutter::giveKeptEmpty() {
    if (!keptEmpty_) return;
    keptEmpty_ = false;
    split_->push_back("");
}

bool PartCutter::next(PartFile& part, const ProgressFn& progress) {
    if (done_) return false;
    if (lengths_.empty()) {
        done_ = true;
        part.number = 1;
        part.kind = PartKind::Whole;
        part.lines = joined_;
        return true;
    }
    const std::int64_t number = number_;
    LineList lines = LineList::derivedFrom(joined_);
    if (!next(lines, part.kind, progress)) return false;
    part.number = number;
    part.lines = std::move(lines);
    return true;
}

bool PartCutter::next(LineSink& lines, PartKind& kind, const ProgressFn& progress) {
    if (done_) return false;
    if (lengths_.empty()) {
        done_ = true;
        kind = PartKind::Whole;
        for (std::size_t i = 0; i < joined_.size(); ++i) lines.push_back(joined_[i]);
        return true;
    }
    if (format_ == SubtitleFormat::None) {
        done_ = true;
        return false;
    }
    const std::size_t n = joined_.size();
    const std::int64_t last = static_cast<std::int64_t>(n) - 1;
    split_ = &lines;
    startSize_ = lines.size();
    keptEmpty_ = false;
    // Each part file is a file of the same rate: it begins with the rate line
    // too. The first part has it where the joined list has it.
    std::size_t header = 0;
    if (rateLine_ != kNoLine && number_ > 1) {
        split_->push_back(joined_[rateLine_]);
        header = 1;
    }
    // So does a WebVTT or ASS part: the header block (and the STYLE and
    // REGION blocks before the first cue) or the script head up to the first
    // event.
    if ((format_ == SubtitleFormat::Vtt || format_ == SubtitleFormat::Ass) && number_ > 1) {
        for (std::size_t j = 0; j < headerEnd_; ++j) split_->push_back(joined_[j]);
        header = headerEnd_;
    }
    // An ASS part read by a later "Format:" line than the head's gets it.
    if (format_ == SubtitleFormat::Ass && number_ > 1) {
        const std::string_view inForce = assFormat_ == kNoLine ? std::string_view() : Trim(joined_[assFormat_]);
        if (inForce != assHeadFormat_) {
            split_->push_back(inForce.empty() ? kAssUsualFormat : inForce);
            ++header;
        }
    }
    partHeader_ = header;
    if (carry_) {
        carry_ = false;
        i_ = addLine(i_);
    }
    while (i_ < n) {
        if (progress) progress(static_cast<std::int64_t>(i_), last);
        // SR makes no cut while nothing is collected: the block then stays in
        // the current part and the next crossing block makes the cut.
        if (cutsLeft_ && crosses(i_) && !(format_ == SubtitleFormat::Sr && collected() == 0)) {
            // SR: the empty line that closed the last block goes. A block
            // written without one keeps its last line: it is a subtitle's text.
            keptEmpty_ = false;
            if (format_ == SubtitleFormat::Tm) split_->push_back(kTmClosingLine);
            split_ = nullptr;
            ++number_;
            kind = PartKind::Part;
            advance();
            // MDVD and TM: the crossing line opens the next part as it is. SR
            // looks at the same block again against the new boundary.
            carry_ = format_ != SubtitleFormat::Sr;
            return true;
        }
        i_ = addLine(i_);
    }
    done_ = true;
    giveKeptEmpty();
    const std::size_t size = collected();
    split_ = nullptr;
    // A last part of nothing but the rate line holds no subtitle.
    if (size == header + (number_ == 1 && rateLineTaken_ ? 1 : 0)) return false;
    kind = PartKind::LastPart;
    return true;
}

std::vector<PartFile> CutJoinedLines(const LineList& joined, SubtitleFormat format,
                                     const std::vector<std::int32_t>& lengths, const ProgressFn& progress) {
    std::vector<PartFile> parts;
    PartCutter cutter(joined, format, lengths);
    PartFile part;
    while (cutter.next(part, progress)) parts.push_back(std::move(part));
    return parts;
}

}  // namespace vorin
