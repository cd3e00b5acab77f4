#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The speech track of a film: its sound decoded at 8 kHz mono
// (media/AudioDecode.h) and judged by the SpeechDetector, 10 ms a step,
// speech spans shorter than half a second dropped. The slow part of an
// automatic synchronisation (most of it decoding): the window runs it on a
// worker thread.
//
//     std::atomic<bool> cancel{false};            // the panel's Cancel sets it
//     vorin::FilmSpeech speech = vorin::SpeechOfFilm(path, &cancel,
//         [&](std::int64_t at, std::int64_t of) { /* post to the progress bar */ });
//     if (speech.cancelled) { /* leave the page as it was */ }
//     else if (!speech.ok) { /* show speech.error */ }
//     else { FitResult fit = FitCues(speech.track, ReadCues(...), options, {}); ... }
//
// Built with the detector into a library of its own (vorin_speech), which
// needs neither core nor the fit, so that only what decodes sound links the
// video libraries.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "sync/Speech.h"

namespace vorin {

struct FilmSpeech {
    bool ok = false;
    bool cancelled = false;
    SpeechTrack track;
    double videoFrameRate = 0;  // the film's own rate, for an MDVD file that says none; 0 when unknown
    std::string error;          // one Polish line when !ok and !cancelled
};

// `progress` gets (milliseconds read, film length in milliseconds), from the
// reading threads, one call at a time. `threads` 0 takes as many as the
// machine has cores, at most 4.
FilmSpeech SpeechOfFilm(const std::string& path, const std::atomic<bool>* cancel,
                        const std::function<void(std::int64_t position, std::int64_t total)>& progress,
                        int threads = 0);

}  // namespace vorin
