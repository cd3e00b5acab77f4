// SPDX-License-Identifier: GPL-3.0-or-later
// The Join/split page joining: a part (the bytes after the first NUL) joined
// onto a joined list (the bytes before it) by random lengths, twice, as the
// page adds part after part.

#include <cstdint>
#include <string>

#include "CueCheck.h"
#include "FuzzCheck.h"
#include "core/DecimalText.h"
#include "core/LineList.h"
#include "core/format/Detect.h"
#include "core/format/Format.h"
#include "core/format/Mdvd.h"
#include "joinsplit/JoinSplit.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

constexpr std::int64_t kClamp = std::int64_t{1} << 62;
constexpr std::int64_t kLastFrame = 2147483647;

std::int64_t PickOffset(FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return data.ConsumeIntegralInRange<std::int64_t>(-100000, 10000000);
        case 1:
            return data.ConsumeIntegral<std::int32_t>();
        case 2: {
            // The sum of up to nine part lengths, as vorin-cli adds them up.
            std::int64_t sum = 0;
            for (int k = data.ConsumeIntegralInRange(1, 9); k > 0; --k) sum += data.ConsumeIntegral<std::int32_t>();
            return sum;
        }
        default:
            return data.ConsumeIntegral<std::int64_t>();
    }
}

bool IsTmTimeLine(std::string_view trimmed) {
    const std::size_t p = trimmed.find(':');
    return p != std::string_view::npos && p + 6 < trimmed.size() && trimmed[p + 3] == ':' && trimmed[p + 6] == ':';
}

std::size_t CommonPrefix(const LineList& a, const Lines& b) {
    std::size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    return k;
}

void CheckMdvd(const Lines& before, const LineList& part, const LineList& joined, std::int64_t offset) {
    Require(CommonPrefix(joined, before) == before.size(), "an MDVD join keeps the joined list as it was");
    const std::int64_t clamped = std::max(-kClamp, std::min(kClamp, offset));
    std::size_t at = before.size();
    // The part's rate line is left out.
    const FrameRateLine rateLine = FindFrameRateLine(part);
    for (std::size_t q = 0; q < part.size(); ++q) {
        const MdvdReading mdvd = ReferenceMdvd(TrimBlanks(part[q]));
        if (!mdvd.read || (rateLine.found && q == rateLine.index)) continue;
        Require(at < joined.size(), "an MDVD join appends every line that reads");
        // Frames are held at the last one a 32-bit reader takes back.
        const auto frame = [clamped](std::int64_t f) {
            return Decimal(std::min<std::int64_t>(f + clamped, kLastFrame));
        };
        const std::string expected = "{" + frame(mdvd.start) + "}{" + frame(mdvd.end) + "}" + std::string(mdvd.text);
        Require(joined[at] == expected, "an MDVD join moves both frames by the offset and keeps the text");
        ++at;
    }
    Require(at == joined.size(), "an MDVD join appends nothing else");
}

// SR: everything up to the start of the last block stays; after it only empty
// lines may go; then one empty line, then every block of the part whose times
// read, numbered on from the last block (counting the joined blocks that have
// no number), with its text lines as they stand.
void CheckSr(const Lines& before, const LineList& part, const LineList& joined) {
    const std::vector<SrRole> roles = ReferenceSrRoles(ListOf(before));
    std::size_t from = 0;
    bool found = false, numbered = false;
    std::int64_t unnumbered = 0, counter = 0;
    for (std::size_t j = before.size(); j > 0 && !numbered; --j) {
        const SrRole role = roles[j - 1];
        if (role != SrRole::Number && role != SrRole::Unnumbered) continue;
        if (!found) from = j;
        found = true;
        if (role == SrRole::Unnumbered) {
            ++unnumbered;
            continue;
        }
        std::int32_t number = 0;
        ReferenceInteger(TrimBlanks(before[j - 1]), number);
        counter = number + unnumbered;
        numbered = true;
    }
    if (!numbered) counter = unnumbered;
    Require(CommonPrefix(joined, before) >= from, "an SR join keeps every line up to the last block");
    std::size_t at = from;
    for (std::size_t j = from; j < before.size(); ++j) {
        // (The text's own blank lines: spaces alone are blanks there.)
        if (before[j].find_first_not_of(' ') == std::string::npos) continue;
        Require(at < joined.size() && joined[at] == before[j], "an SR join keeps the text after the last block");
        ++at;
    }
    Require(at < joined.size() && joined[at].empty(), "an SR join closes the last block with an empty line");
    ++at;
    const std::vector<SrRole> partRoles = ReferenceSrRoles(part);
    for (std::size_t q = 0; q < part.size(); ++q) {
        if (partRoles[q] != SrRole::Number && partRoles[q] != SrRole::Unnumbered) continue;
        const std::size_t t = partRoles[q] == SrRole::Number ? q + 1 : q;
        RefClock start, end;
        if (!ReferenceSrTimes(TrimBlanks(part[t]), start, end)) continue;
        Require(at + 1 < joined.size() && joined[at] == Decimal(++counter), "appended SR blocks are numbered on");
        Require(joined[at + 1].find(" --> ") != std::string_view::npos, "an appended SR block has its time line");
        at += 2;
        for (std::size_t j = t + 1; j < part.size() && partRoles[j] == SrRole::Text; ++j, ++at)
            Require(at < joined.size() && joined[at] == part[j],
                    "an appended SR block keeps its text lines as they stand");
    }
    Require(at == joined.size(), "an SR join appends nothing else");
}

// TM: the tidying takes off the lines after the last time line (or the last
// line whose fields read) and that one only when it is the closing line; no
// subtitle goes. The part's readable lines follow with their texts; the
// closing line ends the list.
void CheckTm(const Lines& before, const LineList& part, const LineList& joined) {
    std::size_t keep = before.size();
    while (keep > 0 && !IsTmTimeLine(TrimBlanks(before[keep - 1])) && !ReferenceTm(TrimBlanks(before[keep - 1])).read)
        --keep;
    if (keep > 0) {
        const TmReading last = ReferenceTm(TrimBlanks(before[keep - 1]));
        if (last.read && last.fields[0] == 0 && last.fields[1] == 0 && last.fields[2] == 0 && last.text.empty()) --keep;
    }
    Require(CommonPrefix(joined, before) >= keep, "a TM join keeps every subtitle up to the last time line");
    Require(!joined.empty() && joined.back() == "00:00:00:", "a TM join ends with the closing line");
    std::vector<std::string_view> texts;
    bool closingLast = false;
    for (std::size_t q = 0; q < part.size(); ++q) {
        const TmReading tm = ReferenceTm(TrimBlanks(part[q]));
        if (!tm.read) continue;
        texts.push_back(tm.text);
        closingLast = tm.fields[0] == 0 && tm.fields[1] == 0 && tm.fields[2] == 0 && tm.text.empty();
    }
    const std::size_t appended = closingLast ? texts.size() - 1 : texts.size();
    Require(joined.size() == keep + appended + 1, "a TM join appends exactly the lines with three fields");
    for (std::size_t k = 0; k < appended; ++k) {
        std::string_view text;
        Require(MadeTmLine(joined[keep + k], text) && text == texts[k],
                "a TM join keeps every text of the part, in order");
    }
}

void CheckMpl2(const Lines& before, const LineList& part, const LineList& joined, std::int64_t offset) {
    Require(CommonPrefix(joined, before) == before.size(), "an MPL2 join keeps the joined list as it was");
    const std::int64_t tenths = EvenQuotient(std::max(-kClamp, std::min(kClamp, offset)), 100);
    std::size_t at = before.size();
    for (std::size_t q = 0; q < part.size(); ++q) {
        const Mpl2Reading mpl2 = ReferenceMpl2(part[q]);
        if (!mpl2.read) continue;
        Require(at < joined.size(), "an MPL2 join appends every line that reads");
        Require(joined[at] == MadeMpl2(mpl2.start + tenths, mpl2.hasEnd, mpl2.end + tenths, mpl2.text),
                "an MPL2 join moves both times by the offset in tenths and keeps the text");
        ++at;
    }
    Require(at == joined.size(), "an MPL2 join appends nothing else");
}

// WebVTT and ASS: the joined list's lines stay and begin the result; its cues
// are followed by the part's, each saying what it said, moved by the offset
// (ASS in hundredths) and held at 0.
void CheckCues(const Lines& before, const LineList& part, const LineList& joined, SubtitleFormat format,
               std::int64_t offset) {
    const Lines after = LinesOf(joined);
    Require(after.size() >= before.size() && std::equal(before.begin(), before.end(), after.begin()),
            "a WebVTT or ASS join keeps the joined list's lines before the part's");
    const std::vector<SeenCue> old = CuesOf(ListOf(before), format);
    const std::vector<SeenCue> added = CuesOf(part, format);
    const std::int64_t shift = CueShiftMs(format, offset);
    if (!CuesStayReadable(added, shift)) return;
    const std::vector<SeenCue> all = CuesOf(joined, format);
    Require(all.size() == old.size() + added.size(), "the joined list holds its cues and the part's, no other");
    for (std::size_t k = 0; k < added.size(); ++k) {
        const SeenCue& cue = all[old.size() + k];
        Require(cue.body == added[k].body, "a joined cue says what the part's cue said");
        Require(cue.startMs == MovedMs(added[k].startMs, shift) && cue.endMs == MovedMs(added[k].endMs, shift),
                "a joined cue is moved by the offset");
    }
}

void JoinAndCheck(LineList& joined, const LineList& part, SubtitleFormat format, std::int64_t offset) {
    const Lines before = LinesOf(joined);
    const bool bom = joined.hasBom();
    JoinPart(joined, part, format, offset, [](std::int64_t, std::int64_t) {});
    RequireSaveable(joined);
    Require(joined.hasBom() == bom, "the joined list keeps its byte order mark");
    switch (format) {
        case SubtitleFormat::Mdvd:
            CheckMdvd(before, part, joined, offset);
            break;
        case SubtitleFormat::Sr:
            CheckSr(before, part, joined);
            break;
        case SubtitleFormat::Tm:
            CheckTm(before, part, joined);
            break;
        case SubtitleFormat::Mpl2:
            CheckMpl2(before, part, joined, offset);
            break;
        case SubtitleFormat::Vtt:
        case SubtitleFormat::Ass:
            CheckCues(before, part, joined, format, offset);
            break;
        case SubtitleFormat::None:
            Require(LinesOf(joined) == before, "joining an unrecognised part changes nothing");
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::int64_t firstOffset = PickOffset(provider);
    const std::int64_t second = PickOffset(provider);
    const int formatChoice = provider.ConsumeIntegralInRange(0, 7);
    // Both texts in a code page named outright, or detected (one time in
    // four), as SourceText does.
    const int pick = provider.ConsumeIntegralInRange(0, 3);
    const std::string bytes = provider.ConsumeRemainingBytesAsString();
    const std::size_t split = bytes.find('\0');
    auto text = [pick](std::string piece) {
        static constexpr Encoding kNamed[] = {Encoding::Windows1250, Encoding::Iso88592, Encoding::Windows1252};
        return pick == 0 ? LineList::fromBytes(piece) : LineList::FromBytesAs(piece, kNamed[pick - 1]);
    };
    LineList joined = text(bytes.substr(0, split));
    const LineList first = joined;
    const LineList part = text(split == std::string::npos ? std::string() : bytes.substr(split + 1));
    const SubtitleFormat format = formatChoice == 7 ? DetectFormat(joined) : static_cast<SubtitleFormat>(formatChoice);

    JoinAndCheck(joined, part, format, firstOffset);
    // The next part goes on after both lengths, as the page sums the grid.
    std::int64_t both;
    if (__builtin_add_overflow(firstOffset, second, &both)) both = second;
    JoinAndCheck(joined, part, format, both);

    // vorin-cli joins while it writes: the same lines, whether they are
    // handed on as soon as they settle or in batches.
    for (const std::size_t holdBytes : {std::size_t{0}, PartJoiner::kHoldBytes}) {
        const std::string streamed = Streamed(first.hasBom(), [&](LineSink& sink) {
            PartJoiner joiner(first, format, sink, holdBytes);
            joiner.join(part, firstOffset, {});
            joiner.join(part, both, {});
            joiner.finish();
        });
        Require(streamed == HeldBytes(joined), "joined while written, the lines are those of the joined list");
    }
    return 0;
}
