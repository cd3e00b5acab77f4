// SPDX-License-Identifier: GPL-3.0-or-later
// The two voice detectors the synchronisation could use, on the same films:
// the program's own (sync/Speech.h) and WebRTC's, as Debian's
// libwebrtc-audio-processing carries it, in each of its four modes. Reads a
// film's sound as raw 8 kHz mono 16-bit samples and the true speech spans
// (one "start end" in seconds a line), and prints each detector's precision
// and recall over 10 ms steps, after spans under 0.5 s are dropped, and the
// time it took.
//
//     vorin-vad-compare SOUND.raw SPEECH.txt
//
// Debian 12's package exports the detector's C functions but ships no header
// for them; these are their declarations as the library defines them.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "sync/Speech.h"

extern "C" {
struct WebRtcVadInst;
WebRtcVadInst* WebRtcVad_Create();
void WebRtcVad_Free(WebRtcVadInst* handle);
int WebRtcVad_Init(WebRtcVadInst* handle);
int WebRtcVad_set_mode(WebRtcVadInst* handle, int mode);
int WebRtcVad_Process(WebRtcVadInst* handle, int fs, const std::int16_t* frame, std::size_t length);
}

namespace {

void Report(const char* name, const vorin::SpeechTrack& track, const std::vector<std::uint8_t>& truth, double ms) {
    std::size_t tp = 0, fp = 0, fn = 0, tn = 0;
    for (std::size_t i = 0; i < truth.size(); ++i) {
        const bool got = i < track.size() && track[i];
        (got ? (truth[i] ? tp : fp) : (truth[i] ? fn : tn))++;
    }
    const double precision = tp + fp ? double(tp) / double(tp + fp) : 0;
    const double recall = tp + fn ? double(tp) / double(tp + fn) : 0;
    const double specificity = tn + fp ? double(tn) / double(tn + fp) : 0;
    std::printf("%-14s precision %.3f  recall %.3f  balanced %.3f  %7.1f ms\n", name, precision, recall,
                (recall + specificity) / 2, ms);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vorin-vad-compare SOUND.raw SPEECH.txt\n");
        return 2;
    }
    std::ifstream sound(argv[1], std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample;
    while (sound.read(reinterpret_cast<char*>(&sample), 2)) samples.push_back(sample);
    std::vector<std::uint8_t> truth(samples.size() / 80, 0);
    std::ifstream spans(argv[2]);
    for (double a, b; spans >> a >> b;)
        for (auto i = static_cast<std::size_t>(a * 100); i < static_cast<std::size_t>(b * 100) && i < truth.size(); ++i)
            truth[i] = 1;

    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    };
    auto start = Clock::now();
    vorin::SpeechDetector own;
    own.feed(0, samples.data(), samples.size());
    Report("own", own.finish(500), truth, since(start));

    for (int mode = 0; mode <= 3; ++mode) {
        start = Clock::now();
        WebRtcVadInst* vad = WebRtcVad_Create();
        if (vad == nullptr || WebRtcVad_Init(vad) != 0 || WebRtcVad_set_mode(vad, mode) != 0) return 1;
        vorin::SpeechTrack track(truth.size(), 0);
        for (std::size_t i = 0; i < track.size(); ++i)
            track[i] = WebRtcVad_Process(vad, 8000, samples.data() + i * 80, 80) == 1 ? 1 : 0;
        WebRtcVad_Free(vad);
        vorin::DropShortSpans(track, 500);
        char name[32];
        std::snprintf(name, sizeof name, "webrtc mode %d", mode);
        Report(name, track, truth, since(start));
    }
    return 0;
}
