#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The one entry of the probe library (vorin-cli-probe.so, built beside
// vorin-cli): measures the video at `path` and gives the three lines
// `vorin-cli probe` prints, or a one-line reason.

#include <string>

// The name the command looks the entry up by.
#define VORIN_PROBE_ENTRY "VorinProbeVideo"
// The library's file name, in the folder of the vorin-cli executable.
#define VORIN_PROBE_LIBRARY "vorin-cli-probe.so"

extern "C" {
using VorinProbeVideoFn = bool (*)(const char* path, std::string* text, std::string* error);
bool VorinProbeVideo(const char* path, std::string* text, std::string* error);
}
