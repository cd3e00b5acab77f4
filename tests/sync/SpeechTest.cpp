// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "sync/Speech.h"

namespace vorin {
namespace {

TEST(Speech, ShortSpansAreDropped) {
    struct Case {
        SpeechTrack in;
        std::int64_t minMs;
        SpeechTrack out;
    };
    // A step of the track is 10 ms, so 30 ms keeps runs of three steps or more: in the first case
    // the run of two at the start and the lone last step go, though both touch an edge of the
    // track. A minimum of 0 drops nothing.
    const Case cases[] = {
        {{1, 1, 0, 1, 1, 1, 0, 1}, 30, {0, 0, 0, 1, 1, 1, 0, 0}},
        {{1, 1, 1}, 30, {1, 1, 1}},
        {{0, 1, 0}, 0, {0, 1, 0}},
        {{}, 500, {}},
    };
    for (const Case& c : cases) {
        SpeechTrack track = c.in;
        DropShortSpans(track, c.minMs);
        EXPECT_EQ(track, c.out);
    }
}

// Eight seconds at 8 kHz of `make(sample index)`, fed in uneven blocks.
SpeechTrack Detect(const std::function<double(std::size_t)>& make) {
    std::vector<std::int16_t> samples(8 * 8000);
    // The noise has no upper bound, so each value is clamped before the cast to 16 bits.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(make(i), -32767.0, 32767.0)));
    SpeechDetector detector;
    std::size_t at = 0, block = 1;
    while (at < samples.size()) {
        const std::size_t n = std::min(block, samples.size() - at);
        detector.feed(static_cast<std::int64_t>(at), samples.data() + at, n);
        at += n;
        // Sizes run 1, 4, 13, 40, 121, 364, 1093, 1281 and so on; the added 1 keeps a block from
        // being empty, which would stall the loop.
        block = block * 3 % 1999 + 1;
    }
    return detector.finish();
}

// The share of steps from `from` up to `to` that are speech. Steps past the track's end count as
// silence, since the divisor stays to - from; `to` must be greater than `from`.
double Share(const SpeechTrack& track, std::size_t from, std::size_t to) {
    std::size_t on = 0;
    for (std::size_t i = from; i < to && i < track.size(); ++i) on += track[i];
    return static_cast<double>(on) / static_cast<double>(to - from);
}

TEST(Speech, HeldTonesGlidingTonesAndNoiseAreNoSpeech) {
    // All three sounds draw from this one generator, so reordering them changes the noise each
    // gets.
    std::mt19937 random(1);
    std::normal_distribution<double> noise(0, 300);
    const double pi = std::acos(-1.0);
    // A chord of three held tones over a hiss.
    const SpeechTrack chord = Detect([&](std::size_t i) {
        const double t = static_cast<double>(i) / 8000;
        return 3000 * (std::sin(2 * pi * 220 * t) + std::sin(2 * pi * 277 * t) + std::sin(2 * pi * 330 * t)) +
               noise(random);
    });
    EXPECT_EQ(chord.size(), 800u);
    EXPECT_LT(Share(chord, 0, 800), 0.05);
    // A siren: one tone gliding up and down, as loud as a voice.
    double phase = 0;
    const SpeechTrack siren = Detect([&](std::size_t i) {
        const double t = static_cast<double>(i) / 8000;
        // The phase is summed sample by sample as the pitch moves between 600 and 1200 Hz, which
        // relies on Detect asking for each index once, in order.
        phase += 2 * pi * (900 + 300 * std::sin(2 * pi * 0.5 * t)) / 8000;
        return 8000 * std::sin(phase) + noise(random);
    });
    EXPECT_LT(Share(siren, 0, 800), 0.05);
    // Rain: a loud hiss that starts at 3 s.
    const SpeechTrack rain = Detect([&](std::size_t i) { return noise(random) * (i >= 24000 ? 20 : 1); });
    EXPECT_LT(Share(rain, 0, 800), 0.05);
    // Real voices are the film test's (espeak-ng).
}

TEST(Speech, AGapInTheSoundIsNoSpeechAndLaterBlocksLandWhereTheySay) {
    SpeechDetector detector;
    const std::vector<std::int16_t> quiet(800, 0);
    detector.feed(0, quiet.data(), quiet.size());
    detector.feed(80000, quiet.data(), quiet.size());  // 10 s on
    const SpeechTrack track = detector.finish();
    // The gap counts towards the length: 80000 + 800 samples are 10.1 s, or 1010 steps.
    EXPECT_EQ(track.size(), 1010u);
    EXPECT_EQ(Share(track, 0, 1010), 0.0);
}

}  // namespace
}  // namespace vorin
