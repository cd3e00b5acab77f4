// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic synchronisation's own code: the cues of any text in any
// format, and the fit. Rules:
//
// - every cue ends at or after its start, one cue per subtitle the time shift
//   keeps; the fit of any cues to any track ends without a crash or a hang,
//   its stretches in order, an offset within the limit;
// - applying a fit writes as many subtitles as the text has, never a time
//   before 0;
// - a set of subtitles drawn at random (from a seed of the input), shown
//   against itself moved by a known offset as the reference, is fitted back
//   to the millisecond step it was moved by (by nothing when that is 0.1 s or
//   less: no correction), with one stretch and ratio 1.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "core/LineList.h"
#include "core/LineSink.h"
#include "core/format/Format.h"
#include "core/format/Subtitles.h"
#include "correct/TimeMap.h"
#include "sync/AutoSync.h"
#include "sync/Cues.h"
#include "sync/Fit.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

void CheckFit(const FitResult& fit, std::size_t cues) {
    if (fit.outcome != FitOutcome::Fitted) {
        Require(fit.stretches.empty(), "a refused fit has no stretches");
        return;
    }
    Require(!fit.stretches.empty(), "a fit has a stretch");
    std::size_t subtitles = 0;
    for (std::size_t i = 0; i < fit.stretches.size(); ++i) {
        const FitStretch& s = fit.stretches[i];
        Require(s.offsetMs >= -kMaxOffsetMs && s.offsetMs <= kMaxOffsetMs, "an offset within the limit");
        Require(i == 0 || s.fromMs > fit.stretches[i - 1].fromMs, "stretches in order");
        Require(i == 0 || s.offsetMs != fit.stretches[i - 1].offsetMs, "neighbouring stretches differ");
        subtitles += s.subtitles;
    }
    Require(subtitles == cues, "every subtitle in one stretch");
    Require(fit.overlap >= 0 && fit.overlap <= 1, "an overlap is a share");
}

// Random subtitles over `minutes`, none overlapping.
std::vector<Cue> RandomCues(std::uint32_t seed, int minutes) {
    std::mt19937 random(seed);
    std::vector<Cue> cues;
    std::int64_t t = 1000 + static_cast<std::int64_t>(random() % 20000);
    while (t < minutes * 60000) {
        const std::int64_t length = 700 + static_cast<std::int64_t>(random() % 4300);
        cues.push_back({t, t + length});
        t += length + 200 + static_cast<std::int64_t>(random() % 5000);
    }
    return cues;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const int mode = data.ConsumeIntegralInRange(0, 2);
    if (mode == 0) {
        // A known shift of random subtitles against themselves.
        const auto seed = data.ConsumeIntegral<std::uint32_t>();
        const int minutes = data.ConsumeIntegralInRange(3, 5);
        const std::int64_t offset = data.ConsumeIntegralInRange<std::int64_t>(-12000, 12000) * 10;
        const std::vector<Cue> truth = RandomCues(seed, minutes);
        std::vector<Cue> moved;
        for (const Cue& cue : truth) moved.push_back({cue.startMs - offset, cue.endMs - offset});
        FitOptions options;
        options.reference = true;
        options.splits = data.ConsumeBool();
        const FitResult fit = FitCues(TrackOfCues(truth), moved, options, {});
        CheckFit(fit, moved.size());
        if (truth.size() >= 30) {
            Require(fit.outcome == FitOutcome::Fitted, "a moved copy of a file fits it");
            Require(fit.ratio.isOne(), "a moved copy needs no speed change");
            Require(fit.stretches.size() == 1, "a moved copy has no cuts");
            // Up to 0.1 s without a speed change is no correction: the file stays.
            const std::int64_t expected = offset >= -100 && offset <= 100 ? 0 : offset;
            Require(fit.stretches[0].offsetMs == expected, "a moved copy is moved back exactly");
        }
        return 0;
    }
    if (mode == 1) {
        // Any intervals against any track.
        const std::size_t steps = data.ConsumeIntegralInRange<std::size_t>(0, 6000);
        SpeechTrack track(steps, 0);
        const std::string pattern = data.ConsumeBytesAsString(64);
        for (std::size_t i = 0; i < steps && !pattern.empty(); ++i)
            track[i] = (static_cast<unsigned char>(pattern[(i / 37) % pattern.size()]) >> (i % 8)) & 1;
        std::vector<Cue> cues;
        while (data.remaining_bytes() >= 8 && cues.size() < 120) {
            const auto a = data.ConsumeIntegralInRange<std::int64_t>(-100000, 500000);
            const auto b = data.ConsumeIntegralInRange<std::int64_t>(a, a + 20000);
            cues.push_back({a, b});
        }
        FitOptions options;
        options.reference = (size & 1) != 0;
        options.splits = (size & 2) != 0;
        CheckFit(FitCues(track, cues, options, {}), cues.size());
        return 0;
    }
    // The cues of any text, and a fit applied to it.
    const SubtitleFormat format = static_cast<SubtitleFormat>(data.ConsumeIntegralInRange(1, 4));
    ExactRate rate{data.ConsumeIntegralInRange<std::int64_t>(1, 200000), 1000};
    FitResult fit;
    fit.outcome = FitOutcome::Fitted;
    const int ratio = data.ConsumeIntegralInRange(0, 6);
    fit.ratio = CandidateRatios()[static_cast<std::size_t>(ratio)];
    fit.stretches.push_back({INT64_MIN, data.ConsumeIntegralInRange<std::int64_t>(-kMaxOffsetMs, kMaxOffsetMs), 0, 0});
    fit.stretches.push_back({data.ConsumeIntegral<std::int32_t>(),
                             data.ConsumeIntegralInRange<std::int64_t>(-kMaxOffsetMs, kMaxOffsetMs), 0, 0});
    const LineList lines = SourceText(data);
    const std::vector<Cue> cues = ReadCues(lines, format, rate);
    const std::size_t subtitles = CountSubtitles(lines, format);
    Require(cues.size() == subtitles, "one cue per subtitle");
    for (const Cue& cue : cues) Require(cue.startMs <= cue.endMs, "a cue ends after it starts");
    LineList result = LineList::derivedFrom(lines);
    ApplyFit(lines, format, rate, fit, result, {});
    std::size_t after = 0;
    ForEachSubtitle(result, format, [&](const SubtitleEntry& entry) {
        Require(entry.start >= 0, "no time before 0");
        ++after;
        return true;
    });
    // Times past what a line holds may not read back; below a day they do.
    bool small = true;
    for (const Cue& cue : cues) small = small && cue.endMs < 24 * 3600000;
    Require(after <= subtitles && (!small || after == subtitles), "the fit keeps every subtitle");
    return 0;
}
