// SPDX-License-Identifier: GPL-3.0-or-later
// The Correction page's frame-rate change and two-point synchronisation of any
// text, with the rate line they and the other MDVD operations keep first, and
// the exact reading of the rates they take.

#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/FrameRate.h"
#include "core/LineList.h"
#include "core/format/Format.h"
#include "core/format/Mdvd.h"
#include "core/format/Mpl2.h"
#include "correct/Retime.h"
#include "correct/Sync.h"
#include "correct/TimeMap.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

// A rate as ReadExactRate gives one: read from a short text of the input, or a
// common one.
ExactRate PickRate(FuzzedDataProvider& data) {
    static const char* const kCommon[] = {"23.976", "24", "25", "29.97", "30", "50", "1", "200", "12.5"};
    ExactRate rate;
    if (data.ConsumeBool()) {
        const std::string text = data.ConsumeRandomLengthString(24);
        if (ReadExactRate(text, rate)) {
            double approximate;
            Require(ReadFrameRate(text, approximate), "an exact rate is a rate the panel reads");
            Require(std::fabs(approximate - rate.value()) <= 1e-9 * approximate,
                    "the exact rate is the panel's number");
            ExactRate again;
            Require(ReadExactRate(RateText(rate), again) && again.numerator == rate.numerator &&
                        again.denominator == rate.denominator,
                    "a rate's text reads back as the same rate");
            return rate;
        }
    }
    ReadExactRate(kCommon[data.ConsumeIntegralInRange<std::size_t>(0, 8)], rate);
    return rate;
}

void CheckRateLine(const LineList& lines) {
    const FrameRateLine line = FindFrameRateLine(lines);
    if (!line.found) return;
    for (std::size_t i = 0; i < line.index; ++i)
        Require(!ReferenceMdvd(TrimBlanks(lines[i])).read, "the rate line is the first line that reads");
    const MdvdReading mdvd = ReferenceMdvd(TrimBlanks(lines[line.index]));
    Require(mdvd.read && mdvd.start == mdvd.end && (mdvd.start == 0 || mdvd.start == 1),
            "the rate line's frames are equal, 0 or 1");
    Require(line.rate >= 1 && line.rate <= 200, "the rate line's rate lies from 1 to 200");
}

// What every rewrite of the times keeps: SR every line, MDVD the lines that read
// (the rate line among them, first), TM the lines that read and the closing
// line.
void CheckKept(const LineList& source, SubtitleFormat format, const LineList& result) {
    RequireSaveable(result);
    Require(result.hasBom() == source.hasBom(), "a retimed text saves like its source");
    std::size_t reading = 0;
    switch (format) {
        case SubtitleFormat::Sr:
            Require(result.size() == source.size(), "SR keeps every line");
            return;
        case SubtitleFormat::Mdvd: {
            for (std::size_t i = 0; i < source.size(); ++i) reading += ReferenceMdvd(TrimBlanks(source[i])).read;
            Require(result.size() == reading, "MDVD keeps exactly the lines that read");
            for (std::size_t i = 0; i < result.size(); ++i)
                Require(ReferenceMdvd(TrimBlanks(result[i])).read, "every MDVD line made reads");
            const FrameRateLine line = FindFrameRateLine(source);
            // Nor does a subtitle become one, as the first of a text without
            // one could when held at frame 0 or shrunk to one frame.
            Require(FindFrameRateLine(result).found == line.found, "the rate line stays, and no other becomes one");
            return;
        }
        case SubtitleFormat::Tm:
            for (std::size_t i = 0; i < source.size(); ++i) reading += ReferenceTm(TrimBlanks(source[i])).read;
            Require(!result.empty() && result.back() == "00:00:00:", "TM ends with the closing line");
            Require(result.size() == reading || result.size() == reading + 1, "TM keeps the lines that read");
            return;
        case SubtitleFormat::Mpl2: {
            Mpl2Line line;
            for (std::size_t i = 0; i < source.size(); ++i) reading += ReadMpl2Line(source[i], line);
            Require(result.size() == reading, "MPL2 keeps exactly the lines that read");
            for (std::size_t i = 0; i < result.size(); ++i)
                Require(ReadMpl2Line(result[i], line) && line.start >= 0, "every MPL2 line made reads, at 0 or later");
            return;
        }
        case SubtitleFormat::None:
            Require(result.empty(), "an unrecognised text gives nothing");
            return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const ExactRate from = PickRate(provider);
    const ExactRate to = PickRate(provider);
    SyncPoint first{provider.ConsumeIntegralInRange<std::int64_t>(-1, 40),
                    provider.ConsumeIntegralInRange<std::int64_t>(0, 360000000)};
    SyncPoint second{provider.ConsumeIntegralInRange<std::int64_t>(-1, 40),
                     provider.ConsumeIntegralInRange<std::int64_t>(0, 360000000)};
    const std::size_t clicked = provider.ConsumeIntegral<std::size_t>();
    const LineList source = SourceText(provider);
    CheckRateLine(source);

    for (SubtitleFormat format : {SubtitleFormat::Mdvd, SubtitleFormat::Tm, SubtitleFormat::Sr, SubtitleFormat::Mpl2}) {
        const LineList retimed = Retime(source, format, from, to, {});
        CheckKept(source, format, retimed);

        LineList synced = LineList::derivedFrom(source);
        const SyncResult sync = Synchronise(source, format, first, second, from, synced, {});
        if (sync.outcome != SyncOutcome::Synchronised) {
            Require(synced.empty(), "a refused synchronisation gives nothing");
            continue;
        }
        CheckKept(source, format, synced);
        // SR times are milliseconds, so both points land exactly: run again on
        // the result, the same points stretch nothing. (A time pushed past 99
        // hours does not read at its fixed columns; then the blocks differ.)
        if (format != SubtitleFormat::Sr || first.milliseconds == second.milliseconds) continue;
        LineList again;
        const SyncResult twice = Synchronise(synced, format, first, second, from, again, {});
        if (twice.subtitles != sync.subtitles) continue;
        Require(twice.outcome == SyncOutcome::Synchronised, "synchronised points stay apart");
        Require(SameLines(again, synced), "both points land exactly");
    }
    const auto number = SubtitleAtLine(source, SubtitleFormat::Sr, clicked % (source.size() + 1));
    if (number) Require(*number >= 1 && *number <= source.size(), "a clicked subtitle is one of the text");
    return 0;
}
