// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the first inputs of the video fuzz target: small AVI files of the
// shapes the measuring layer knows, for libFuzzer to spoil.
// Usage: vorin_fuzz_avi_seeds DIR

#include <cstdio>
#include <string>

#include "AviWriter.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    using vorin::testing::AviLayout;
    const struct {
        const char* name;
        AviLayout layout;
    } seeds[] = {
        {"pal.avi", AviLayout{}},
        {"ntsc-film.avi", AviLayout{4, 1001, 24000}},
        {"ntsc.avi", AviLayout{3, 1001, 30000}},
        {"cut-short.avi", AviLayout{1000, 1, 25, 2}},
        {"no-index.avi", AviLayout{5, 1, 25, -1, true, false}},
        {"audio-only.avi", AviLayout{3, 1, 25, -1, false}},
        {"no-frames.avi", AviLayout{0, 1, 25}},
        {"no-rate.avi", AviLayout{2, 1, 0}},
    };
    for (const auto& seed : seeds) {
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        if (!vorin::testing::WriteAvi(path, seed.layout)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
