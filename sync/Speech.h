#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Speech decisions: a film's sound cut into 10 ms steps, each marked as speech
// or not. The same track, made from a subtitle file's shown times, stands for
// a reference file, so that one fit serves both.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vorin {

// The length of one step of a track, in milliseconds.
inline constexpr std::int64_t kStepMs = 10;

// One byte per 10 ms step from the start of the film: 1 speech (or a
// reference subtitle shown), 0 not.
using SpeechTrack = std::vector<std::uint8_t>;

// The voice detector of the synchronisation: band energy of 300 to 3400 Hz
// against a running noise floor, spectral flatness (tones and noise are flat
// or peaky in ways voices are not) and a hangover that bridges the short
// pauses inside a sentence. Fed 8 kHz mono samples in blocks of any size, it
// writes one decision per 80 samples.
class SpeechDetector {
public:
    SpeechDetector();
    ~SpeechDetector();
    SpeechDetector(const SpeechDetector&) = delete;
    SpeechDetector& operator=(const SpeechDetector&) = delete;

    // Samples from `firstSample` on (at 8 kHz from the start of the film). A
    // block that starts past the end of the track so far leaves the steps in
    // between as no speech; samples before it are dropped.
    void feed(std::int64_t firstSample, const std::int16_t* samples, std::size_t count);
    // The decisions so far, with speech spans shorter than `minSpeechMs`
    // dropped (the last, unfinished step left out). Leaves the detector empty.
    SpeechTrack finish(std::int64_t minSpeechMs = 500);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Speech spans shorter than `minMs` set to no speech, in place.
void DropShortSpans(SpeechTrack& track, std::int64_t minMs);

}  // namespace vorin
