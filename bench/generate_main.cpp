// SPDX-License-Identifier: GPL-3.0-or-later
// vorin-bench-gen sr|tm|mdvd COUNT OUT [--utf8]: writes a large generated
// subtitle file for timing runs by hand or from bench/compare.sh.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/Generate.h"

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: vorin-bench-gen sr|tm|mdvd COUNT OUT [--utf8]\n");
        return 2;
    }
    using vorin::bench::Kind;
    Kind kind = std::strcmp(argv[1], "tm") == 0 ? Kind::TM : std::strcmp(argv[1], "mdvd") == 0 ? Kind::MDVD : Kind::SR;
    bool utf8 = argc > 4 && std::strcmp(argv[4], "--utf8") == 0;
    std::string bytes = vorin::bench::GenerateSubtitles(kind, std::atoll(argv[2]), utf8);
    FILE* out = std::fopen(argv[3], "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
        std::perror(argv[3]);
        return 1;
    }
    return 0;
}
