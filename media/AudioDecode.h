#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the sound of a film for the automatic synchronisation: the first
// audio stream decoded and mixed down to mono 16-bit samples at a low rate,
// handed on in blocks while the file is read, so that memory stays the same
// however long the film is.
//
// Meant to run on a worker thread: `progress` and `cancel` are the only ways
// in and out while it works, and nothing else is shared.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace vorin {

// A block of samples of one stretch of the film and the time of its first
// sample, counted in samples from the start of the film (the stream's own time
// stamps, so that a gap in the stream stays a gap). Stretch i covers the
// samples from stretchStart(i) up to stretchStart(i + 1); its blocks come in
// order, on one thread, but different stretches come on different threads at
// the same time. Returning false stops the decoding as a cancel does.
using AudioBlockFn =
    std::function<bool(int stretch, std::int64_t firstSample, const std::int16_t* samples, std::size_t count)>;

// How far the reading is, in milliseconds of the film out of its length (the
// length is 0 when the file does not say it).
using AudioProgressFn = std::function<void(std::int64_t position, std::int64_t total)>;

struct AudioDecodeOptions {
    int sampleRate = 8000;  // of the samples handed on; 8000 or 16000
    // Reading threads. With more than one (and a length the file states), the
    // film is cut into as many stretches of equal length, each read by a
    // decoder of its own from a seek; with one, the whole film is stretch 0.
    int threads = 1;
    const std::atomic<bool>* cancel = nullptr;  // set from any thread to stop
};

struct AudioDecodeResult {
    bool ok = false;
    bool cancelled = false;
    std::int64_t durationMs = 0;  // the film's length as the container gives it, 0 when unknown
    int stretches = 1;            // how many stretches the blocks came in
    double videoFrameRate = 0;    // the first video stream's average rate, 0 without one
    std::string error;            // one Polish line naming the file when !ok and !cancelled
};

// Decodes the first audio stream of the file at `path`. Video and other
// streams are not decoded (their packets are dropped unread where the
// container allows). Not ok with a reason when the file cannot be opened, is
// no format the library knows, has no audio stream or no decoder for it;
// packets that do not decode are skipped. Never throws; the library prints
// nothing.
AudioDecodeResult DecodeAudio(const std::string& path, const AudioDecodeOptions& options, const AudioBlockFn& block,
                              const AudioProgressFn& progress);

}  // namespace vorin
