#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Measuring a video file for the movie data panel: its length in frames and in
// milliseconds, and the frame rate text the panel shows.
//
// How the window's readVideoData uses it, once the user has picked a file:
//
//     vorin::VideoMeasure measure;
//     std::string reason;
//     if (!vorin::MeasureVideo(path, measure, reason)) {
//         // Leave every field as it was and show the reason.
//     } else if (/* Join/split page */) {
//         // frames := vorin::Decimal(measure.frames), duration := vorin::Decimal(measure.milliseconds)
//     } else {
//         // rate := vorin::PanelFrameRateText(measure), e.g. "  23.976"
//     }
//
// MeasureVideo blocks while it reads the file (a fraction of a second for a
// local file; it gives up after 30 seconds or when cancelled), so the window
// runs it on a thread of its own. It opens and closes the file itself; nothing stays open between
// measurements, and the library prints nothing on the console.

#include <atomic>
#include <cstdint>
#include <string>

namespace vorin {

// A measured video. After a successful MeasureVideo both numbers are between 1
// and 2147483647, so they always fit the panel's 32-bit fields.
struct VideoMeasure {
    std::int64_t frames = 0;        // the video stream's length in frames
    std::int64_t milliseconds = 0;  // its duration, rounded to the nearest ms (halves to even)
};

// Measures the first video stream of the file at `path` without decoding it.
//
// AVI: the figures of the video stream header, as the Windows media control
// interface reports them: frames = dwLength, milliseconds = dwLength *
// dwScale / dwRate * 1000. A file whose movie data is cut short still gives
// what its headers say. 1000 frames at 24000/1001 give 1000 and 41708.
//
// Other containers (MKV, MP4, ...): the frame count the container stores, or
// else the duration times the stream's average frame rate, rounded to the
// nearest frame; the milliseconds from the stream's or the file's duration.
// Only where the headers lack a figure is the start of the stream looked at
// (a few megabytes at most); an estimate from the bit rate is not taken.
//
// Returns false, with `out` untouched and a one-line Polish reason naming the
// file in `error`, when the file is missing or not a regular file, cannot be
// read, is no video format the library knows, holds no video stream, or its
// length cannot be read or is 0 or beyond the 32-bit range, or the rate is
// above 1000 frames per second (a damaged header). Never throws, and
// nothing is printed: the library's own console messages are switched off.
//
// `cancel`, when given, is looked at while the file is read (from another
// thread: the window measures off its own): once it is set the measuring
// gives up, with the reason "pomiar został przerwany".
bool MeasureVideo(const std::string& path, VideoMeasure& out, std::string& error,
                  const std::atomic<bool>* cancel = nullptr);

// The frame rate the panel derives: frames / (milliseconds / 1000), in double
// precision. False (and `rate` untouched) when milliseconds is 0 or less, which
// gives no rate.
bool MeasuredFrameRate(const VideoMeasure& measure, double& rate);

// A frame rate with exactly three decimals and a point, whatever the locale,
// right-aligned in at least five characters: 25 gives "25.000", 9.5 gives
// "9.500", 24000/1001 gives "23.976". Meant for finite rates.
std::string FrameRateText(double rate);

// What the measurement writes into the panel's frame rate field: two spaces
// and FrameRateText of the measured rate, e.g. "  23.976" or "  25.000".
// Empty when the measure gives no rate (milliseconds 0 or less); then the
// field is left as it was.
std::string PanelFrameRateText(const VideoMeasure& measure);

}  // namespace vorin
