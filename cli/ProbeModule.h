#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the media library (vorin-cli-probe.so, built beside
// vorin-cli), the one part of the program that links the video libraries:
// measuring a video for `probe`, and the speech of a film for `autosync`.

#include <cstdint>
#include <string>
#include <vector>

// The names the commands look the entries up by.
#define VORIN_PROBE_ENTRY "VorinProbeVideo"
#define VORIN_SPEECH_ENTRY "VorinFilmSpeech"
// The library's file name, in the folder of the vorin-cli executable.
#define VORIN_PROBE_LIBRARY "vorin-cli-probe.so"

extern "C" {
// Measures the video at `path`: the three lines `vorin-cli probe` prints, or
// a one-line reason.
using VorinProbeVideoFn = bool (*)(const char* path, std::string* text, std::string* error);
bool VorinProbeVideo(const char* path, std::string* text, std::string* error);
// The speech track of the film at `path` (sync/FilmSpeech.h) and its video's
// frame rate (0 when unknown), or a one-line reason.
using VorinFilmSpeechFn = bool (*)(const char* path, std::vector<std::uint8_t>* track, double* videoRate,
                                   std::string* error);
bool VorinFilmSpeech(const char* path, std::vector<std::uint8_t>* track, double* videoRate, std::string* error);
}

namespace vorin::cli {
// The entry `name` of the media library, loaded on first use and kept; null,
// with the refusal's text in `error`, when the library or the entry is missing.
void* MediaEntry(const char* name, std::string& error);
}  // namespace vorin::cli
