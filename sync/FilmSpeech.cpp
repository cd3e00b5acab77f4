// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/FilmSpeech.h"

#include <algorithm>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "media/AudioDecode.h"

namespace vorin {

// Decodes the film's sound in up to `threads` parallel stretches and turns it into one speech
// track. Each stretch feeds a detector of its own; once decoding has succeeded, the detectors'
// tracks are merged by film position and short spans are dropped from the whole. Failure,
// cancelling and lack of memory come back in the result's fields.
FilmSpeech SpeechOfFilm(const std::string& path, const std::atomic<bool>* cancel,
                        const std::function<void(std::int64_t position, std::int64_t total)>& progress, int threads) {
    FilmSpeech speech;
    try {
        AudioDecodeOptions options;
        options.sampleRate = 8000;
        options.cancel = cancel;
        // hardware_concurrency may return 0 when the count is unknown, hence the lower bound: 0
        // gives 1 thread, 16 gives 4.
        if (threads <= 0) threads = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
        options.threads = threads;
        // One detector per stretch: each follows its own stretch's noise floor
        // from the seek on, and the stretches' tracks are laid side by side.
        std::vector<std::unique_ptr<SpeechDetector>> detectors;
        for (int i = 0; i < threads; ++i) detectors.push_back(std::make_unique<SpeechDetector>());
        // -1 marks a stretch that has delivered no samples; the merge skips it.
        std::vector<std::int64_t> firsts(static_cast<std::size_t>(threads), -1);
        const AudioDecodeResult decoded = DecodeAudio(
            path, options,
            [&](int stretch, std::int64_t first, const std::int16_t* samples, std::size_t count) {
                // Each call touches only its own stretch's slot and detector, and neither vector
                // is resized during decoding.
                auto& at = firsts[static_cast<std::size_t>(stretch)];
                if (at < 0) at = first;
                detectors[static_cast<std::size_t>(stretch)]->feed(first, samples, count);
                return true;
            },
            progress);
        speech.cancelled = decoded.cancelled;
        speech.videoFrameRate = decoded.videoFrameRate;
        if (!decoded.ok) {
            speech.error = decoded.error;
            return speech;
        }
        for (int i = 0; i < decoded.stretches; ++i) {
            // Spans are dropped when the whole track is there, so a sentence
            // across two stretches is not cut short.
            SpeechTrack part = detectors[static_cast<std::size_t>(i)]->finish(0);
            const std::int64_t first = firsts[static_cast<std::size_t>(i)];
            if (first < 0) continue;
            // 80 samples make one 10 ms step, so first = 240000 gives step 3000. The 8000 must
            // match options.sampleRate.
            const std::size_t from = static_cast<std::size_t>(first / (8000 / 100));
            if (speech.track.size() < part.size()) speech.track.resize(part.size(), 0);
            for (std::size_t k = from; k < part.size(); ++k) speech.track[k] = speech.track[k] | part[k];
        }
        DropShortSpans(speech.track, 500);
        speech.ok = true;
    } catch (const std::bad_alloc&) {
        // Discards any partly merged track.
        speech = FilmSpeech();
        speech.error = "Za mało pamięci, by odczytać dźwięk filmu.";
    }
    return speech;
}

}  // namespace vorin
