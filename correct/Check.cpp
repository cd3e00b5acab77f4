// SPDX-License-Identifier: GPL-3.0-or-later
#include "correct/Check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <utility>

#include "convert/Markup.h"
#include "core/DecimalText.h"
#include "core/Encoding.h"
#include "core/Text.h"
#include "core/TimeCodes.h"
#include "core/Utf8.h"
#include "core/format/Ass.h"
#include "core/format/Mdvd.h"
#include "core/format/Mpl2.h"
#include "core/format/Sr.h"
#include "core/format/Subtitles.h"
#include "core/format/Tm.h"
#include "core/format/Vtt.h"

namespace vorin {

namespace {

std::size_t Characters(const TimedSubtitle& s, bool utf8, std::size_t& longest, bool& blank) {
    std::size_t total = 0;
    longest = 0;
    blank = true;
    for (const std::string& line : s.lines) {
        const std::size_t n = CharacterCount(line, utf8);
        total += n;
        longest = std::max(longest, n);
        if (!Trim(line).empty()) blank = false;
    }
    return total;
}

// The duration, in units, a subtitle needs: the minimum, and enough for its
// characters at the limit's speed; a fraction of a unit counts as a unit.
std::int64_t NeededUnits(std::size_t characters, double perSecond, const CheckLimits& limits) {
    double needed = static_cast<double>(limits.minDurationMs) * perSecond / 1000.0;
    if (limits.maxCps > 0) needed = std::max(needed, static_cast<double>(characters) * perSecond / limits.maxCps);
    if (!(needed < 4e18)) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int64_t>(std::ceil(needed - 1e-9));
}

bool IsShort(std::int64_t duration, double perSecond, const CheckLimits& limits) {
    return static_cast<double>(duration) * 1000.0 < static_cast<double>(limits.minDurationMs) * perSecond;
}

bool IsFast(std::int64_t duration, std::size_t characters, double perSecond, const CheckLimits& limits) {
    return limits.maxCps > 0 &&
           static_cast<double>(characters) * perSecond > limits.maxCps * static_cast<double>(duration);
}

// Times clamped to what every format's reader takes back.
constexpr std::int64_t kLongest = std::numeric_limits<std::int32_t>::max();

}  // namespace

// One subtitle's findings, given the one before it (or none) and the one after.
void CheckOne(std::size_t i, const TimedSubtitle& s, const TimedSubtitle* before, const TimedSubtitle* next,
              double perSecond, const CheckLimits& limits, bool utf8,
              const std::function<void(const Finding&)>& found) {
    auto add = [&](FindingKind kind) { found(Finding{i, kind}); };
    // A next one out of order is found as that, not as an overlap.
    if (next && next->start >= s.start && s.end > next->start)
        add(next->end <= s.end ? FindingKind::Inside : FindingKind::Overlap);
    std::size_t longest;
    bool blank;
    const std::size_t characters = Characters(s, utf8, longest, blank);
    const std::int64_t duration = s.end - s.start;
    if (duration <= 0)
        add(FindingKind::NotPositive);
    else if (perSecond > 0 && IsShort(duration, perSecond, limits))
        add(FindingKind::Short);
    if (duration > 0 && perSecond > 0 && IsFast(duration, characters, perSecond, limits)) add(FindingKind::Fast);
    if (longest > limits.maxLineLength) add(FindingKind::LongLine);
    if (s.lines.size() > limits.maxLines) add(FindingKind::ManyLines);
    if (before && s.start < before->start) add(FindingKind::OutOfOrder);
    if (blank) add(FindingKind::Empty);
}

TimingCheck::TimingCheck(double perSecond, const CheckLimits& limits, bool utf8,
                         std::function<void(const Finding&)> found)
    : perSecond_(perSecond), limits_(limits), utf8_(utf8), found_(std::move(found)) {}

void TimingCheck::add(TimedSubtitle subtitle) {
    if (count_ > 0) {
        CheckOne(count_ - 1, current_, count_ > 1 ? &before_ : nullptr, &subtitle, perSecond_, limits_, utf8_, found_);
        before_ = std::move(current_);
    }
    current_ = std::move(subtitle);
    ++count_;
}

void TimingCheck::finish() {
    if (count_ == 0) return;
    CheckOne(count_ - 1, current_, count_ > 1 ? &before_ : nullptr, nullptr, perSecond_, limits_, utf8_, found_);
}

std::vector<Finding> CheckTiming(const std::vector<TimedSubtitle>& subtitles, double perSecond,
                                 const CheckLimits& limits, bool utf8) {
    std::vector<Finding> findings;
    TimingCheck check(perSecond, limits, utf8, [&findings](const Finding& f) { findings.push_back(f); });
    for (const TimedSubtitle& s : subtitles) check.add(s);
    check.finish();
    return findings;
}

std::vector<std::size_t> RepairTiming(std::vector<TimedSubtitle>& subtitles, double perSecond,
                                      const CheckLimits& limits, bool utf8, bool sort) {
    std::vector<std::size_t> order(subtitles.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (sort) {
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const TimedSubtitle &x = subtitles[a], &y = subtitles[b];
            return x.stretch != y.stretch ? x.stretch < y.stretch : x.start < y.start;
        });
        std::vector<TimedSubtitle> sorted;
        sorted.reserve(subtitles.size());
        for (std::size_t k : order) sorted.push_back(std::move(subtitles[k]));
        subtitles = std::move(sorted);
    }
    for (std::size_t i = 0; i < subtitles.size(); ++i) {
        TimedSubtitle& s = subtitles[i];
        // Only a next one in order bounds this one.
        const bool bounded = i + 1 < subtitles.size() && subtitles[i + 1].start >= s.start;
        const std::int64_t nextStart = bounded ? subtitles[i + 1].start : kLongest + 1;
        if (bounded && s.end > nextStart) s.end = std::max(s.start, nextStart - 1);
        if (perSecond <= 0) continue;
        std::size_t longest;
        bool blank;
        const std::size_t characters = Characters(s, utf8, longest, blank);
        const std::int64_t duration = s.end - s.start;
        if (duration > 0 && !IsShort(duration, perSecond, limits) && !IsFast(duration, characters, perSecond, limits))
            continue;
        std::int64_t grown =
            std::min(SaturatingAdd(s.start, NeededUnits(characters, perSecond, limits)), nextStart - 1);
        grown = std::min(std::max(grown, s.start), std::max(kLongest, s.start));
        if (grown > s.end) s.end = grown;
    }
    return order;
}

// ---- Files ----

namespace {

// ASS: a line after which events read otherwise, or are no events: a section
// line, or a "Format:" line naming the fields of the events after it.
bool ChangesAssReading(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    return !AssSectionName(trimmed).empty() || trimmed.substr(0, 7) == "Format:";
}

void VisibleLines(SubtitleFormat format, std::string_view text, std::vector<std::string>& out) {
    if (!MayHoldMarkup(format, text)) {
        // Nearly every text: its display lines as they are.
        for (std::size_t from = 0;;) {
            const std::size_t bar = text.find('|', from);
            out.emplace_back(text.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
            if (bar == std::string_view::npos) return;
            from = bar + 1;
        }
    }
    const Markup markup = ReadMarkup(format, text);
    for (const MarkupLine& line : markup) {
        std::string visible;
        for (const MarkupPiece& piece : line.pieces)
            if (!piece.isCode) visible.append(piece.text);
        out.push_back(std::move(visible));
    }
}

}  // namespace

double CheckUnits(const LineList& lines, SubtitleFormat format, double frameRate) {
    if (format == SubtitleFormat::Mdvd) {
        if (frameRate > 0) return frameRate;
        const FrameRateLine rateLine = FindFrameRateLine(lines);
        return rateLine.found ? rateLine.rate : 0;
    }
    // TM's made-up ends are worked out in milliseconds.
    return format == SubtitleFormat::Tm ? 1000 : static_cast<double>(FormatOf(format).unitsPerSecond);
}

double WalkCheckedFile(const LineList& lines, SubtitleFormat format, double frameRate,
                       const std::function<void(CheckedSubtitle&&)>& visit) {
    const double perSecond = CheckUnits(lines, format, frameRate);
    const std::size_t n = lines.size();
    // Each subtitle is handed on once the next one starts: its lines end
    // there, and a TM subtitle's end may still be cut back.
    bool hasPending = false;
    CheckedSubtitle pending;
    std::size_t stretch = 0;
    auto add = [&](std::size_t first, std::size_t timeLine, std::int64_t start, std::int64_t end) -> TimedSubtitle& {
        if (hasPending) {
            pending.endLine = first;
            if (format == SubtitleFormat::Ass)
                for (std::size_t i = pending.timeLine + 1; i < first; ++i)
                    if (ChangesAssReading(lines[i])) {
                        ++stretch;
                        break;
                    }
            visit(std::move(pending));
        }
        pending = CheckedSubtitle{};
        pending.timed.stretch = stretch;
        pending.firstLine = first;
        pending.timeLine = timeLine;
        pending.endLine = n;
        pending.timed.start = start;
        pending.timed.end = end;
        hasPending = true;
        return pending.timed;
    };
    // TM has no ends: each is the one the conversions give, the text's display
    // duration, cut back before the next start; a line without text is no
    // subtitle there but ends the one before it.
    bool ended = false;
    ForEachSubtitle(lines, format, [&](const SubtitleEntry& entry) {
        if (format == SubtitleFormat::Tm) {
            const std::int64_t t = entry.start * 1000;
            TimedSubtitle* last = hasPending ? &pending.timed : nullptr;
            if (Trim(entry.text).empty()) {
                if (last && !ended && t > last->start) {
                    last->end = t;
                    ended = true;
                }
                return true;
            }
            if (last && !ended && t > last->start && t < last->end) last->end = t - 1;
            ended = false;
            // As long on screen as the conversions make it: counted in the
            // file's own characters.
            const std::int64_t shown = DisplaySeconds(CharacterCount(entry.text, lines.encoding())) * 1000;
            VisibleLines(format, entry.text, add(entry.firstLine, entry.timeLine, t, t + shown).lines);
            return true;
        }
        TimedSubtitle& s = add(entry.firstLine, entry.timeLine, entry.start, entry.end);
        if (format != SubtitleFormat::Sr) {
            VisibleLines(format, entry.text, s.lines);
            return true;
        }
        // An SR block's text lines, blank ones left out, as the conversions read them.
        for (std::size_t j = entry.timeLine + 1; j < entry.lineEnd; ++j) {
            const std::string_view text = TrimRight(lines[j]);
            if (!text.empty()) VisibleLines(format, text, s.lines);
        }
        return true;
    });
    if (hasPending) visit(std::move(pending));
    return perSecond;
}

CheckedFile ReadCheckedFile(const LineList& lines, SubtitleFormat format, double frameRate) {
    CheckedFile file;
    file.format = format;
    file.perSecond = WalkCheckedFile(lines, format, frameRate,
                                     [&file](CheckedSubtitle&& s) { file.subtitles.push_back(std::move(s)); });
    return file;
}

FindingCounts CountFindings(const LineList& lines, SubtitleFormat format, double frameRate, const CheckLimits& limits) {
    FindingCounts counts{};
    TimingCheck check(CheckUnits(lines, format, frameRate), limits, lines.isUtf8(),
                      [&counts](const Finding& f) { ++counts[static_cast<std::size_t>(f.kind)]; });
    WalkCheckedFile(lines, format, frameRate, [&check](CheckedSubtitle&& s) { check.add(std::move(s.timed)); });
    check.finish();
    return counts;
}

namespace {

// The subtitle's time line with new times, the rest of it as it was read.
void RewriteTimes(const LineList& lines, SubtitleFormat format, const CheckedSubtitle& s, std::int64_t start,
                  std::int64_t end, LineSink& result) {
    const std::string_view line = lines[s.timeLine];
    std::string out;
    switch (format) {
        case SubtitleFormat::Mdvd: {
            MdvdLine read;
            ReadMdvdLine(Trim(line), read);
            result.append("{", DecimalText(start), "}{", DecimalText(end), "}", read.text);
            return;
        }
        case SubtitleFormat::Sr: {
            AppendSrClock(out, start);
            out.append(" --> ");
            AppendSrClock(out, end);
            // What follows times at the usual columns (a box's coordinates) stays.
            const std::string_view time = Trim(line);
            ClockTime a, b;
            if (ReadSrClock(time, 1, a) && ReadSrClock(time, 18, b) && time.size() > 29) out.append(time.substr(29));
            result.push_back(out);
            return;
        }
        case SubtitleFormat::Mpl2: {
            Mpl2Line read;
            ReadMpl2Line(line, read);
            AppendMpl2Line(result, start, end, read.text);
            return;
        }
        case SubtitleFormat::Vtt:
        case SubtitleFormat::Ass: {
            // The times are replaced where the line spells them; the rest
            // (cue settings, the other fields of an event) stays.
            std::string_view from, to;
            std::string a, b;
            if (format == SubtitleFormat::Vtt) {
                VttTimeLine read;
                if (!ReadVttTimeLine(line, read)) break;
                from = read.startText;
                to = read.endText;
                AppendVttClock(a, start);
                AppendVttClock(b, end);
            } else {
                AssEvent read;
                if (!ReadAssDialogue(Trim(line), AssEventLayout{}, read)) break;
                from = read.startText;
                to = read.endText;
                AppendAssTime(a, start);
                AppendAssTime(b, end);
            }
            const auto at = [&line](std::string_view piece) {
                return static_cast<std::size_t>(piece.data() - line.data());
            };
            result.append(line.substr(0, at(from)), a,
                          line.substr(at(from) + from.size(), at(to) - at(from) - from.size()), b,
                          line.substr(at(to) + to.size()));
            return;
        }
        case SubtitleFormat::Tm:
        case SubtitleFormat::None:
            break;
    }
    result.push_back(line);
}

// An SR time line that spells a fraction with one or two digits: how those
// read is decided over the whole file (see SrTimeReader).
bool HasShortSrFraction(std::string_view line) {
    const std::string_view time = Trim(line);
    ClockTime a, b;
    if (ReadSrClock(time, 1, a) && ReadSrClock(time, 18, b)) return false;
    SrTimes times;
    bool isShort = false;
    return ReadSrTimesByShape(time, times, ShortFractions::Decimal, &isShort) && isShort;
}

// The time line with its short fractions written whole, when it then reads
// as the same times. When it does not (with the usual arrow, what follows the
// end can come to read as its milliseconds at the fixed columns), the times
// are written as the repair writes those it changes; a line left as it was
// would read otherwise once the repaired file decides its fractions anew. A
// time that line cannot hold leaves the line as it is.
std::string WholeSrTimeLine(std::string_view line, ShortFractions fractions) {
    std::string whole = WholeSrFractions(line, fractions);
    SrTimes was, now;
    if (!ReadSrTimesByShape(line, was, fractions)) return std::string(line);
    const std::int64_t start = MillisecondsOf(was.start), end = MillisecondsOf(was.end);
    const bool columns = ReadSrClock(whole, 1, now.start) && ReadSrClock(whole, 18, now.end);
    if ((columns || ReadSrTimesByShape(whole, now)) && start == MillisecondsOf(now.start) &&
        end == MillisecondsOf(now.end))
        return whole;
    if (start < 0 || start > kLatestSrMilliseconds || end < 0 || end > kLatestSrMilliseconds) return std::string(line);
    std::string written;
    AppendSrClock(written, start);
    written.append(" --> ");
    AppendSrClock(written, end);
    return written;
}

}  // namespace

void RepairFile(const LineList& lines, const CheckedFile& file, const CheckLimits& limits, bool sort,
                LineSink& result) {
    std::vector<TimedSubtitle> timed;
    timed.reserve(file.subtitles.size());
    for (const CheckedSubtitle& s : file.subtitles) timed.push_back(s.timed);
    const std::vector<std::size_t> order = RepairTiming(timed, file.perSecond, limits, lines.isUtf8(), sort);
    // Times the format cannot write as they are stay as they were read.
    std::int64_t lowest = 0, highest = kLongest;
    if (file.format == SubtitleFormat::Sr) highest = 359999999;
    if (file.format == SubtitleFormat::Mdvd) lowest = std::numeric_limits<std::int32_t>::min();
    for (std::size_t k = 0; k < order.size(); ++k) {
        const TimedSubtitle& was = file.subtitles[order[k]].timed;
        TimedSubtitle& now = timed[k];
        if (now.start < lowest || now.start > highest || now.end < lowest || now.end > highest) now.end = was.end;
    }
    // In an MDVD text without a rate line, the subtitle that ends up first must
    // not come to read as one ("{1}{1}25" says the film's rate, and would take
    // the subtitle and every time of the file with it): one shortened to
    // nothing, or moved first by the sort, shows for one frame instead.
    if (file.format == SubtitleFormat::Mdvd && !order.empty() && !FindFrameRateLine(lines).found) {
        TimedSubtitle& now = timed[0];
        MdvdLine read;
        double rate;
        if (ReadMdvdLine(Trim(lines[file.subtitles[order[0]].timeLine]), read) &&
            SaysFrameRate(now.start, now.end, read.text, rate))
            now.end = now.start + 1;
    }
    // An SR file reads its short fractions one way or the other by how well
    // its blocks follow each other, which the repair changes: once it writes
    // any time, every fraction of one or two digits is written out whole, as
    // it was read, so that none of the file's other times reads otherwise.
    bool wholeFractions = false;
    if (file.format == SubtitleFormat::Sr)
        for (std::size_t k = 0; k < order.size() && !wholeFractions; ++k)
            wholeFractions = timed[k].start != file.subtitles[order[k]].timed.start ||
                             timed[k].end != file.subtitles[order[k]].timed.end;
    const ShortFractions fractions = wholeFractions ? SrTimeReader(lines).fractions() : ShortFractions::Decimal;
    const std::size_t first = file.subtitles.empty() ? lines.size() : file.subtitles.front().firstLine;
    // A WebVTT cue starts only after a blank line, and every cue's lines but
    // the last one's end with one. When the sort moves the last cue, whose
    // lines may end without, away from the end, the blank line that closed
    // the cue now last goes with it, so that the cue after it still reads.
    std::size_t lendBlank = lines.size(), takeBlankFrom = order.size();
    if (file.format == SubtitleFormat::Vtt && order.size() > 1 && order.back() != order.size() - 1) {
        const CheckedSubtitle& last = file.subtitles.back();
        const CheckedSubtitle& now = file.subtitles[order.back()];
        if (!Trim(lines[last.endLine - 1]).empty() && now.endLine > now.firstLine &&
            Trim(lines[now.endLine - 1]).empty()) {
            lendBlank = now.endLine - 1;
            takeBlankFrom = order.size() - 1;
        }
    }
    // ASS: the lines that end a stretch, from its section or "Format:" line
    // (and the blank lines before it) up to the next event, stay after the
    // stretch, wherever the sort puts the event they followed. So does the
    // closing line that ends a TM text, after its last subtitle.
    std::vector<std::size_t> ownEnd;
    const auto endsStretch = [&](std::size_t k, std::string_view line) {
        if (file.format == SubtitleFormat::Ass) return ChangesAssReading(line);
        const TmLine tm = ReadTmLine(Trim(line));
        return k + 1 == file.subtitles.size() && tm.read && IsTmClosingLine(tm);
    };
    if (sort && (file.format == SubtitleFormat::Ass || file.format == SubtitleFormat::Tm)) {
        ownEnd.reserve(file.subtitles.size());
        for (const CheckedSubtitle& s : file.subtitles) {
            std::size_t end = s.timeLine + 1;
            while (end < s.endLine && !endsStretch(ownEnd.size(), lines[end])) ++end;
            while (end < s.endLine && end > s.timeLine + 1 && Trim(lines[end - 1]).empty()) --end;
            ownEnd.push_back(end);
        }
    }
    std::size_t stretchLast = 0;  // the last subtitle in the file of the stretch being written
    for (std::size_t i = 0; i < first; ++i) result.push_back(lines[i]);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const CheckedSubtitle& s = file.subtitles[order[k]];
        // TM keeps its lines: its ends are not written anywhere.
        const bool changed =
            file.format != SubtitleFormat::Tm && (timed[k].start != s.timed.start || timed[k].end != s.timed.end);
        const std::size_t end = ownEnd.empty() ? s.endLine : ownEnd[order[k]];
        for (std::size_t i = s.firstLine; i < end; ++i) {
            if (changed && i == s.timeLine)
                RewriteTimes(lines, file.format, s, timed[k].start, timed[k].end, result);
            else if (wholeFractions && i == s.timeLine && HasShortSrFraction(lines[i]))
                result.push_back(WholeSrTimeLine(Trim(lines[i]), fractions));
            else if (k != takeBlankFrom || i != lendBlank)
                result.push_back(lines[i]);
        }
        if (takeBlankFrom < order.size() && order[k] == file.subtitles.size() - 1) result.push_back(lines[lendBlank]);
        if (ownEnd.empty()) continue;
        const bool opens = k == 0 || file.subtitles[order[k - 1]].timed.stretch != s.timed.stretch;
        stretchLast = opens ? order[k] : std::max(stretchLast, order[k]);
        const bool closes = k + 1 == order.size() || file.subtitles[order[k + 1]].timed.stretch != s.timed.stretch;
        if (closes)
            for (std::size_t i = ownEnd[stretchLast]; i < file.subtitles[stretchLast].endLine; ++i)
                result.push_back(lines[i]);
    }
}

}  // namespace vorin
