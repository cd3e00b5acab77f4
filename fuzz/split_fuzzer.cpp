// SPDX-License-Identifier: GPL-3.0-or-later
// The Join/split page saving: a joined list cut into 1 to 9 target parts of
// random lengths. Besides the rules every list keeps, the parts must hold,
// between them, exactly the lines the walk keeps, in order, none twice:
//
// - the first part, and any part that starts at 0, keeps its lines as stored
//   (SR: without outer blanks);
// - a later part moves what it keeps earlier by its start (the sum of the
//   lengths before it): MDVD and TM lines that do not read are the only ones
//   left out (MPL2's too: it goes as MDVD does, in tenths); SR keeps every
//   line, numbers its blocks (those that came
//   without a number too) from 1 and rewrites the time lines that read;
// - a cut comes at the first line that starts after the part's end, which
//   opens the next part; every other line of a part with an end starts at or
//   before it;
// - TM parts ended by a cut get the closing line; SR parts ended by a cut lose
//   the empty line that closed their last block, and nothing else;
// - an MDVD rate line never crosses, and every MDVD part after the first
//   begins with it.
// - WebVTT and ASS: the parts hold the joined list's cues between them, in
//   order, each saying what it said, moved earlier by the part's start (ASS
//   in hundredths); a cut comes at the first cue that starts after the end;
//   every part after the first begins with the lines before the first cue.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CueCheck.h"
#include "FuzzCheck.h"
#include "core/DecimalText.h"
#include "core/LineList.h"
#include "core/TimeCodes.h"
#include "core/format/Detect.h"
#include "core/format/Format.h"
#include "core/format/Mdvd.h"
#include "joinsplit/JoinSplit.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

// An MDVD frame as written: held at the last one a 32-bit reader takes back.
std::string Frame(std::int64_t frame) { return Decimal(std::min<std::int64_t>(frame, 2147483647)); }

// Milliseconds to whole seconds, halves to the even second.
std::int64_t EvenSeconds(std::int64_t ms) {
    const double seconds = static_cast<double>(ms) / 1000.0;
    return RoundHalfEven(seconds);
}

struct Checker {
    const LineList& joined;
    SubtitleFormat format;
    std::vector<std::int64_t> ends;  // end of target part k + 1 on the joined time line
    std::vector<SrRole> roles;       // SR: what each joined line is
    bool asMilliseconds = false;     // SR: the short fractions read as milliseconds

    std::size_t n() const { return joined.size(); }

    std::int64_t BaseOf(std::int64_t number) const { return number == 1 ? 0 : ends[number - 2]; }
    std::optional<std::int64_t> EndOf(std::int64_t number) const {
        if (number - 1 < static_cast<std::int64_t>(ends.size())) return ends[number - 1];
        return std::nullopt;
    }

    // Where line j starts on the joined time line, as the cut reads it.
    std::optional<std::int64_t> StartOf(std::size_t j) const {
        const std::string_view line = joined[j];
        std::int32_t value;
        switch (format) {
            case SubtitleFormat::Mdvd: {
                const std::size_t open = line.find('{');
                const std::size_t close = line.find('}');
                if (open == std::string_view::npos || close == std::string_view::npos || close < open)
                    return std::nullopt;
                if (!ReferenceInteger(line.substr(open + 1, close - open - 1), value)) return std::nullopt;
                return value;
            }
            case SubtitleFormat::Sr: {
                if (roles[j] != SrRole::Number && roles[j] != SrRole::Unnumbered) return std::nullopt;
                RefClock start;
                if (!ReferenceSrStart(TrimBlanks(joined[roles[j] == SrRole::Number ? j + 1 : j]), start,
                                      asMilliseconds))
                    return std::nullopt;
                return start.Total();
            }
            case SubtitleFormat::Tm: {
                const TmReading tm = ReferenceTm(TrimBlanks(line));
                if (!tm.read) return std::nullopt;
                return (std::int64_t{tm.fields[0]} * 3600 + std::int64_t{tm.fields[1]} * 60 + tm.fields[2]) * 1000;
            }
            case SubtitleFormat::Mpl2: {
                const Mpl2Reading mpl2 = ReferenceMpl2(line);
                if (!mpl2.read) return std::nullopt;
                return std::int64_t{mpl2.start} * 100;
            }
            case SubtitleFormat::None:
                break;
        }
        return std::nullopt;
    }

    bool Crosses(std::size_t j, std::int64_t end) const {
        const auto start = StartOf(j);
        return start && *start > end;
    }

    // A line a part that starts at `base` leaves out.
    bool Dropped(std::size_t j, std::int64_t base) const {
        if (base == 0) return false;
        if (format == SubtitleFormat::Mdvd) return !ReferenceMdvd(TrimBlanks(joined[j])).read;
        if (format == SubtitleFormat::Tm) return !ReferenceTm(TrimBlanks(joined[j])).read;
        if (format == SubtitleFormat::Mpl2) return !ReferenceMpl2(joined[j]).read;
        return false;
    }

    // Matches the kept lines of one part against the joined list from `j`,
    // giving the indexes of the joined lines it kept.
    // MDVD (the checker's lists have no rate line): the line that opens a
    // later part, moved by `base`, as the cut writes it when it would read
    // as a rate line: for one frame. False when that is not so.
    static bool OneFrameOpener(std::string_view source, std::int64_t base, std::string& made) {
        const MdvdReading mdvd = ReferenceMdvd(TrimBlanks(source));
        double rate;
        if (!mdvd.read || !SaysFrameRate(mdvd.start - base, mdvd.end - base, mdvd.text, rate)) return false;
        made = "{" + Frame(mdvd.start - base) + "}{" + Frame(mdvd.start - base + 1) + "}" + std::string(mdvd.text);
        return true;
    }

    std::vector<std::size_t> Match(const Lines& lines, std::int64_t base, bool later, std::size_t& j) const {
        std::vector<std::size_t> kept;
        std::int64_t counter = 0;
        std::size_t k = 0;
        while (k < lines.size()) {
            while (j < n() && Dropped(j, base)) ++j;
            Require(j < n(), "every line of a part comes from the joined list");
            const std::string& line = lines[k];
            const std::string_view source = joined[j];
            kept.push_back(j);
            std::string oneFrame;
            if (format == SubtitleFormat::Mdvd && later && k == 0 && OneFrameOpener(source, base, oneFrame)) {
                Require(line == oneFrame, "a later MDVD part's first subtitle never reads as a rate line");
                ++j, ++k;
                continue;
            }
            if (base == 0) {
                Require(line == (format == SubtitleFormat::Sr ? SpacesOff(source) : source),
                        "a part starting at 0 keeps its lines as stored");
                ++j, ++k;
                continue;
            }
            switch (format) {
                case SubtitleFormat::Mdvd: {
                    const MdvdReading mdvd = ReferenceMdvd(TrimBlanks(source));
                    Require(line == "{" + Frame(mdvd.start - base) + "}{" + Frame(mdvd.end - base) + "}" +
                                        std::string(mdvd.text),
                            "a later MDVD part moves both frames by its start and keeps the text");
                    ++j, ++k;
                    break;
                }
                case SubtitleFormat::Mpl2: {
                    const Mpl2Reading mpl2 = ReferenceMpl2(source);
                    const std::int64_t tenths = EvenQuotient(base, 100);
                    Require(
                        line == MadeMpl2(mpl2.start - tenths, mpl2.hasEnd, mpl2.end - tenths, mpl2.text),
                        "a later MPL2 part moves both times by its start in tenths, clamped at 0, and keeps the text");
                    ++j, ++k;
                    break;
                }
                case SubtitleFormat::Tm: {
                    const TmReading from = ReferenceTm(TrimBlanks(source));
                    std::string_view text;
                    Require(MadeTmLine(line, text) && text == from.text,
                            "a later TM part keeps the text of every line that reads");
                    const TmReading to = ReferenceTm(line);
                    const std::int64_t t =
                        std::int64_t{from.fields[0]} * 3600 + std::int64_t{from.fields[1]} * 60 + from.fields[2];
                    if (base > 0 && from.fields[0] >= 0 && from.fields[1] >= 0 && from.fields[1] <= 59 &&
                        from.fields[2] >= 0 && from.fields[2] <= 59) {
                        Require(to.read, "a TM time moved back stays readable");
                        const std::int64_t moved =
                            std::int64_t{to.fields[0]} * 3600 + std::int64_t{to.fields[1]} * 60 + to.fields[2];
                        Require(moved == std::max<std::int64_t>(0, t - EvenSeconds(base)),
                                "a later TM part moves its times by its start in whole seconds");
                    }
                    ++j, ++k;
                    break;
                }
                case SubtitleFormat::Sr: {
                    const std::string_view trimmed = SpacesOff(source);
                    if (roles[j] != SrRole::Number && roles[j] != SrRole::Unnumbered) {
                        Require(line == trimmed, "a later SR part keeps its text lines");
                        ++j, ++k;
                        break;
                    }
                    Require(line == Decimal(++counter), "a later SR part numbers its blocks from 1");
                    ++k;
                    const std::size_t t = roles[j] == SrRole::Number ? j + 1 : j;
                    if (t != j) kept.push_back(t);
                    Require(k < lines.size(), "a renumbered SR block keeps its time line");
                    const std::string& time = lines[k];
                    const std::string_view old = TrimBlanks(joined[t]);
                    RefClock start, end;
                    if (ReferenceSrTimes(old, start, end, asMilliseconds)) {
                        Require(time.find(" --> ") != std::string::npos, "a moved SR time line has both times");
                        RefClock a, b;
                        if (base > 0 && start.Plain() && end.Plain()) {
                            Require(ReferenceSrFields(time, 1, a) && ReferenceSrFields(time, 18, b) &&
                                        a.Total() == std::max<std::int64_t>(0, start.Total() - base) &&
                                        b.Total() == std::max<std::int64_t>(0, end.Total() - base),
                                    "a later SR part moves both times by its start");
                        }
                    } else {
                        Require(time == old, "a time line that does not read stays as it is under its new number");
                    }
                    j = t + 1, ++k;
                    break;
                }
                case SubtitleFormat::None:
                    Broken("an unrecognised list gives no parts");
            }
        }
        return kept;
    }

    void Check(const std::vector<PartFile>& parts) const {
        std::size_t j = 0;
        for (std::size_t index = 0; index < parts.size(); ++index) {
            const PartFile& part = parts[index];
            const std::int64_t number = part.number;
            const std::int64_t base = BaseOf(number);
            Lines lines = LinesOf(part.lines);
            if (format == SubtitleFormat::Tm && part.kind == PartKind::Part) {
                Require(!lines.empty() && lines.back() == "00:00:00:",
                        "a TM part ended by a cut ends with the closing line");
                lines.pop_back();
            }
            // The line that made the cut before this part opens it.
            std::optional<std::size_t> opener;
            if (number >= 2) {
                const std::int64_t previousEnd = ends[number - 2];
                if (format == SubtitleFormat::Sr) {
                    Require(j < n() && Crosses(j, previousEnd), "an SR cut comes at a block that starts after the end");
                    opener = j;
                } else {
                    std::size_t c = j;
                    while (c < n() && !Crosses(c, previousEnd)) {
                        Require(Dropped(c, BaseOf(number - 1)), "the lines before a cut stay in the part before it");
                        ++c;
                    }
                    Require(c < n(), "a cut comes at a line that starts after the end");
                    opener = c;
                    j = c;
                }
            }
            const std::vector<std::size_t> kept = Match(lines, base, number >= 2, j);
            // The line that opened the part belongs to it, kept or left out.
            if (opener && j <= *opener) j = *opener + 1;
            if (const auto end = EndOf(number)) {
                for (std::size_t k = 0; k < kept.size(); ++k) {
                    // SR makes no cut while nothing is collected: its first block stays.
                    const bool exempt = format == SubtitleFormat::Sr ? k == 0 : (opener && kept[k] == *opener);
                    if (!exempt) Require(!Crosses(kept[k], *end), "no line of a part starts after its end");
                }
            }
            if (format == SubtitleFormat::Sr && part.kind == PartKind::Part && j < n() && TrimBlanks(joined[j]).empty())
                ++j;
        }
        // What is left was left out by the part that was being collected.
        std::int64_t lastBase = 0;
        if (!parts.empty()) {
            const PartFile& last = parts.back();
            if (last.kind == PartKind::Part) {
                const std::int64_t lastEnd = ends[last.number - 1];
                while (j < n() && !Crosses(j, lastEnd)) {
                    Require(Dropped(j, BaseOf(last.number)), "the lines before a cut stay in the part before it");
                    ++j;
                }
                Require(j < n(), "a cut comes at a line that starts after the end");
                lastBase = lastEnd;
            } else {
                lastBase = BaseOf(last.number);
            }
        }
        for (; j < n(); ++j) Require(Dropped(j, lastBase), "no line that the walk keeps is lost");
    }
};

void CheckCueParts(const LineList& joined, SubtitleFormat format, const std::vector<std::int32_t>& lengths,
                   const std::vector<PartFile>& parts) {
    const std::vector<SeenCue> all = CuesOf(joined, format);
    std::vector<std::int64_t> ends;
    std::int64_t end = 0;
    std::int64_t reach = 0;  // how far any base may move a time
    for (std::int32_t length : lengths) {
        ends.push_back(end += length);
        reach = std::max(reach, end < 0 ? -end : end);
    }
    if (!CuesStayReadable(all, reach) || !CuesStayReadable(all, -reach)) return;
    const Lines joinedLines = LinesOf(joined);
    const std::size_t headerEnd = all.empty() ? joinedLines.size() : all.front().firstLine;
    std::size_t next = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const Lines lines = LinesOf(parts[k].lines);
        if (k > 0)
            Require(lines.size() >= headerEnd &&
                        std::equal(joinedLines.begin(), joinedLines.begin() + headerEnd, lines.begin()),
                    "every part after the first begins with the lines before the first cue");
        const std::int64_t shift = k == 0 ? 0 : CueShiftMs(format, -ends[k - 1]);
        const std::vector<SeenCue> cues = CuesOf(parts[k].lines, format);
        for (std::size_t c = 0; c < cues.size(); ++c, ++next) {
            Require(next < all.size(), "a part holds no cue the joined list does not");
            Require(cues[c].body == all[next].body, "a cue of a part says what it said");
            Require(cues[c].startMs == MovedMs(all[next].startMs, k == 0 ? 0 : shift) &&
                        cues[c].endMs == MovedMs(all[next].endMs, k == 0 ? 0 : shift),
                    "a cue of a part is moved earlier by the part's start");
            // The cue that opens a part may lie past its end too; the others do not.
            if (k < ends.size() && (c > 0 || k == 0))
                Require(all[next].startMs <= ends[k], "a cue of a part starts at or before its end");
        }
        if (parts[k].kind == PartKind::Part && next < all.size())
            Require(all[next].startMs > ends[k], "a cut comes at a cue that starts after the end");
    }
    Require(next == all.size(), "no cue is lost");
}

// Every rule above, for parts cut from a list without a rate line.
void CheckParts(const LineList& joined, SubtitleFormat format, const std::vector<std::int32_t>& lengths,
                const std::vector<PartFile>& parts) {
    if (lengths.empty()) {
        Require(
            parts.size() == 1 && parts[0].kind == PartKind::Whole && parts[0].number == 1 && parts[0].lines == joined,
            "one target part is the joined list as it is");
        return;
    }
    if (format == SubtitleFormat::None) {
        Require(parts.empty(), "an unrecognised list gives no parts");
        return;
    }
    if (IsCueFormat(format)) return CheckCueParts(joined, format, lengths, parts);
    std::size_t cuts = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        Require(parts[k].number == static_cast<std::int64_t>(k) + 1, "the part files are numbered 1, 2, 3, ...");
        const bool last = k + 1 == parts.size();
        Require(parts[k].kind == PartKind::Part || (last && parts[k].kind == PartKind::LastPart),
                "only the last file may be the last part");
        if (parts[k].kind == PartKind::Part) ++cuts;
        if (parts[k].kind == PartKind::LastPart) Require(!parts[k].lines.empty(), "an empty last part is not given");
    }
    Require(cuts <= lengths.size(), "no more cuts than target part ends");

    Checker checker{joined,
                    format,
                    {},
                    format == SubtitleFormat::Sr ? ReferenceSrRoles(joined) : std::vector<SrRole>(),
                    format == SubtitleFormat::Sr && ReferenceMillisecondFractions(joined)};
    std::int64_t end = 0;
    for (std::int32_t length : lengths) checker.ends.push_back(end += length);
    checker.Check(parts);
}

// An MDVD list with a rate line is cut as the list without it would be, and
// then every part after the first begins with the rate line as stored; the
// first part has it where the list has it when no cut came before it.
void CheckRateLineParts(const LineList& joined, const FrameRateLine& rateLine, const std::vector<std::int32_t>& lengths,
                        const std::vector<PartFile>& parts) {
    LineList without = LineList::derivedFrom(joined);
    for (std::size_t i = 0; i < joined.size(); ++i)
        if (i != rateLine.index) without.push_back(joined[i]);
    // The next line that reads may say a rate too; in the list without the
    // first it would be the rate line, here it is a subtitle.
    if (FindFrameRateLine(without).found) return;
    // A later part of the list without it may open with a subtitle for one
    // frame that would read as a rate line otherwise; here it comes after the
    // rate line, as it is.
    for (std::size_t k = 1; k < parts.size(); ++k) {
        const MdvdReading first =
            parts[k].lines.size() > 1 ? ReferenceMdvd(TrimBlanks(parts[k].lines[1])) : MdvdReading{};
        double rate;
        if (first.read && SaysFrameRate(first.start, first.end, first.text, rate)) return;
    }
    const std::vector<PartFile> reference = CutJoinedLines(without, SubtitleFormat::Mdvd, lengths, {});
    CheckParts(without, SubtitleFormat::Mdvd, lengths, reference);
    Require(parts.size() == reference.size(), "the rate line makes no part of its own");
    const std::string line(joined[rateLine.index]);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        Lines expected = LinesOf(reference[k].lines);
        if (k > 0)
            expected.insert(expected.begin(), line);
        else if (expected.size() >= rateLine.index)
            expected.insert(expected.begin() + rateLine.index, line);
        Require(LinesOf(parts[k].lines) == expected && parts[k].kind == reference[k].kind,
                "every part but the first begins with the rate line, the first has it in its place");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const int formatChoice = provider.ConsumeIntegralInRange(0, 7);
    const int count = provider.ConsumeIntegralInRange(0, 8);  // 1 to 9 target parts
    const bool small = provider.ConsumeBool();
    std::vector<std::int32_t> lengths;
    for (int k = 0; k < count; ++k)
        lengths.push_back(small ? provider.ConsumeIntegralInRange<std::int32_t>(-2000, 200000)
                                : provider.ConsumeIntegral<std::int32_t>());
    const LineList joined = SourceText(provider);
    const SubtitleFormat format = formatChoice == 7 ? DetectFormat(joined) : static_cast<SubtitleFormat>(formatChoice);

    std::int64_t calls = 0;
    const std::vector<PartFile> parts =
        CutJoinedLines(joined, format, lengths, [&calls](std::int64_t, std::int64_t) { ++calls; });
    // SR looks at the block that made a cut once more.
    Require(calls <= static_cast<std::int64_t>(joined.size() + lengths.size()), "progress is called once a line");

    for (const PartFile& part : parts) {
        RequireSaveable(part.lines);
        Require(part.lines.hasBom() == joined.hasBom(), "every part saves with the joined list's byte order mark");
    }
    // vorin-cli writes each part while it is cut: the same parts, line for line.
    PartCutter cutter(joined, format, lengths);
    for (std::size_t k = 0;; ++k) {
        const std::int64_t number = cutter.nextNumber();
        PartKind kind = PartKind::Whole;
        bool given = false;
        const std::string streamed =
            Streamed(joined.hasBom(), [&](LineSink& sink) { given = cutter.next(sink, kind, {}); });
        if (!given) {
            Require(k == parts.size(), "parts written while they are cut are as many");
            break;
        }
        Require(k < parts.size() && number == parts[k].number && kind == parts[k].kind &&
                    streamed == HeldBytes(parts[k].lines),
                "a part written while it is cut is the part");
    }

    const FrameRateLine rateLine = FindFrameRateLine(joined);
    if (format == SubtitleFormat::Mdvd && !rateLine.found)
        for (const PartFile& part : parts)
            Require(!FindFrameRateLine(part.lines).found, "no part of a list without a rate line gets one");
    if (format == SubtitleFormat::Mdvd && rateLine.found && !lengths.empty())
        CheckRateLineParts(joined, rateLine, lengths, parts);
    else
        CheckParts(joined, format, lengths, parts);
    return 0;
}
