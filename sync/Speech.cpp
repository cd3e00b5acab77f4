// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/Speech.h"

#include <algorithm>
#include <cmath>

#include <kissfft/kiss_fftr.h>

namespace vorin {

namespace {

constexpr int kRate = 8000;
constexpr int kStep = kRate / 100;  // samples per 10 ms
constexpr int kWindow = 256;        // 32 ms of analysis per step
constexpr int kBins = kWindow / 2 + 1;
// 300 to 3400 Hz, the band a telephone keeps and voices need, at 31.25 Hz a bin.
constexpr int kLowBin = 10;
constexpr int kHighBin = 108;

// Speech is told from everything else a film plays by how fast its spectrum
// changes: syllables, changing pitch and formants move the band's log
// spectrum by far more from one 20 ms to the next than a bed of noise or
// music, held tones, engines or rain do. Only bins that stand out of their
// own noise floor count, so that the random wobble of a quiet hiss does not.
constexpr int kBandBins = kHighBin - kLowBin + 1;
constexpr double kGate = 2.07;              // 9 dB above a bin's floor, in nats
constexpr double kFloorRisePerStep = 0.01;  // a bin's floor rises 1 nat a second at most
constexpr double kSmoothing = 0.2;          // of the per-bin level the floor follows
constexpr int kLag = 2;                     // steps between the two spectra compared
// The change is averaged over 41 steps around the step decided: a sentence
// keeps it high, a single bang does not.
constexpr int kAverage = 41;
constexpr double kSpeechFlux = 0.9;  // nats a bin, on average over the band
// The spectral flatness of white noise is about 0.56; a voice's is a tenth of it.
constexpr double kNoiseFlatness = 0.45;

}  // namespace

struct SpeechDetector::State {
    kiss_fftr_cfg fft = nullptr;
    float window[kWindow];
    float frame[kWindow];
    kiss_fft_cpx spectrum[kBins];
    std::int16_t history[kWindow] = {};  // the last kWindow samples, a ring ending before `head`
    int head = 0;
    std::int64_t firstStep = 0;        // the film's step of the first analysed
    int filled = 0;                    // samples since the last step
    std::int64_t nextSample = 0;       // the sample the detector waits for
    double level[kBandBins];           // smoothed log power per bin
    double floor[kBandBins];           // each bin's noise floor
    double past[kLag + 1][kBandBins];  // log spectra of the last steps, a ring
    bool gated[kLag + 1][kBandBins];
    std::int64_t steps = 0;        // steps analysed
    double fluxes[kAverage] = {};  // the last steps' change, a ring
    double fluxSum = 0;
    SpeechTrack track;

    State() {
        fft = kiss_fftr_alloc(kWindow, 0, nullptr, nullptr);
        for (int i = 0; i < kWindow; ++i)
            window[i] = static_cast<float>(0.5 - 0.5 * std::cos(2 * M_PI * (i + 0.5) / kWindow));
    }
    ~State() { kiss_fftr_free(fft); }

    // The change of the band's spectrum at this step against kLag steps ago.
    double flux() {
        for (int i = 0; i < kWindow; ++i) frame[i] = window[i] * static_cast<float>(history[(head + i) % kWindow]);
        kiss_fftr(fft, frame, spectrum);
        double* now = past[steps % (kLag + 1)];
        bool* open = gated[steps % (kLag + 1)];
        for (int k = 0; k < kBandBins; ++k) {
            const kiss_fft_cpx& c = spectrum[kLowBin + k];
            const double log = std::log(double(c.r) * c.r + double(c.i) * c.i + 1e-3);
            now[k] = log;
            if (steps == 0) {
                level[k] = log;
                floor[k] = log;
            }
            level[k] += kSmoothing * (log - level[k]);
            floor[k] = std::min(floor[k] + kFloorRisePerStep, level[k]);
            open[k] = log > floor[k] + kGate;
        }
        // A spectrum as flat as noise is no voice, however it changes: the
        // random wobble of a loud hiss before the floor has risen to it.
        double logSum = 0, powerSum = 0;
        for (int k = 0; k < kBandBins; ++k) {
            logSum += now[k];
            powerSum += std::exp(now[k]);
        }
        const double flatness = std::exp(logSum / kBandBins) / (powerSum / kBandBins);
        double sum = 0;
        if (steps >= kLag && flatness <= kNoiseFlatness) {
            const double* then = past[(steps - kLag) % (kLag + 1)];
            const bool* wasOpen = gated[(steps - kLag) % (kLag + 1)];
            for (int k = 0; k < kBandBins; ++k)
                if (open[k] || wasOpen[k]) sum += std::fabs(now[k] - then[k]);
        }
        ++steps;
        return sum / kBandBins;
    }

    void step() {
        const double change = flux();
        const std::int64_t at = steps - 1;  // this step's index from the first analysed
        double& slot = fluxes[at % kAverage];
        fluxSum += change - slot;
        slot = change;
        // The step in the middle of the average is decided now.
        // (The window ends a step and a half after its middle.)
        const std::int64_t decided = firstStep + at - kAverage / 2 - 1;
        if (decided < 0) return;
        const auto index = static_cast<std::size_t>(decided);
        if (track.size() <= index) track.resize(index + 1, 0);
        if (fluxSum / kAverage > kSpeechFlux) track[index] = 1;
    }

    void push(std::int16_t sample) {
        history[head] = sample;
        head = (head + 1) % kWindow;
        ++nextSample;
        if (++filled == kStep) {
            filled = 0;
            step();
        }
    }
};

SpeechDetector::SpeechDetector() : state_(std::make_unique<State>()) {}
SpeechDetector::~SpeechDetector() = default;

void SpeechDetector::feed(std::int64_t firstSample, const std::int16_t* samples, std::size_t count) {
    State& s = *state_;
    std::size_t skip = 0;
    if (firstSample < s.nextSample) {
        const auto behind = static_cast<std::uint64_t>(s.nextSample - firstSample);
        if (behind >= count) return;
        skip = static_cast<std::size_t>(behind);
    } else if (firstSample > s.nextSample) {
        // A gap in the sound: silence up to where the block belongs.
        const std::int64_t gap = firstSample - s.nextSample;
        if (gap > kWindow) {
            std::fill(s.history, s.history + kWindow, std::int16_t{0});
            s.nextSample = firstSample - (firstSample % kStep);
            s.filled = 0;
            s.steps = 0;
            s.fluxSum = 0;
            std::fill(s.fluxes, s.fluxes + kAverage, 0.0);
            s.firstStep = s.nextSample / kStep;
            for (std::int64_t i = s.nextSample; i < firstSample; ++i) s.push(0);
        } else {
            for (std::int64_t i = 0; i < gap; ++i) s.push(0);
        }
    }
    for (std::size_t i = skip; i < count; ++i) s.push(samples[i]);
}

SpeechTrack SpeechDetector::finish(std::int64_t minSpeechMs) {
    SpeechTrack track = std::move(state_->track);
    const std::size_t steps = static_cast<std::size_t>(state_->nextSample / kStep);
    track.resize(steps, 0);
    DropShortSpans(track, minSpeechMs);
    state_ = std::make_unique<State>();
    return track;
}

void DropShortSpans(SpeechTrack& track, std::int64_t minMs) {
    const std::size_t least = static_cast<std::size_t>(std::max<std::int64_t>(0, minMs / kStepMs));
    std::size_t i = 0;
    while (i < track.size()) {
        if (!track[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < track.size() && track[end]) ++end;
        if (end - i < least)
            std::fill(track.begin() + static_cast<std::ptrdiff_t>(i), track.begin() + static_cast<std::ptrdiff_t>(end),
                      0);
        i = end;
    }
}

}  // namespace vorin
