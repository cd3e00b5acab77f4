// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, recognising and saving a large subtitle file (about 100 MB).

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench/Generate.h"
#include "core/LineFile.h"
#include "core/LineList.h"
#include "core/format/Detect.h"

namespace {

namespace fs = std::filesystem;

// About 1.2 million SR blocks make 100 MB.
const fs::path& BigFile() {
    // Built on the first call and shared by all the benchmarks, since the library may call each
    // function several times while it settles the number of iterations. The process id keeps runs
    // side by side from using the same file.
    static const fs::path path = [] {
        fs::path p = fs::temp_directory_path() / ("vorin-bench-" + std::to_string(::getpid()) + ".srt");
        std::string bytes = vorin::bench::GenerateSubtitles(vorin::bench::Kind::SR, 1'200'000, false);
        // The unnamed stream is closed at the end of this statement, so the bytes are written out
        // before the path is handed on.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }();
    return path;
}

void BM_Load(benchmark::State& state) {
    // Asked for before the loop, so that generating the file is not timed.
    const std::string path = BigFile().string();
    for (auto _ : state) {
        // Made anew in each iteration, so the time includes freeing the loaded lines too.
        vorin::LineList lines;
        vorin::FileError error;
        if (!vorin::LoadLineList(path, lines, error)) state.SkipWithError(error.message.c_str());
        benchmark::DoNotOptimize(lines.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
}

void BM_Detect(benchmark::State& state) {
    vorin::LineList lines;
    vorin::FileError error;
    vorin::LoadLineList(BigFile().string(), lines, error);
    // The worst case: nothing passes, so every line is looked at twice.
    vorin::LineList plain = vorin::LineList::derivedFrom(lines);
    // Only the first character of a line is kept, and an empty line stays empty: "00:00:05,000 -->
    // 00:00:07,000" becomes "0".
    for (std::size_t i = 0; i < lines.size(); ++i) plain.push_back(lines[i].substr(0, 1));
    for (auto _ : state) benchmark::DoNotOptimize(vorin::DetectFormat(plain));
    // Counted in lines, not bytes, as the cut lines hold next to no text.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(plain.size()));
}

void BM_Save(benchmark::State& state) {
    vorin::LineList lines;
    vorin::FileError error;
    vorin::LoadLineList(BigFile().string(), lines, error);
    // Every iteration saves to this one name, so those after the first find a file already there.
    const std::string out = BigFile().string() + ".out";
    for (auto _ : state) {
        if (!vorin::SaveLineList(lines, out, error)) state.SkipWithError(error.message.c_str());
    }
    // The size is read from the saved file, so this has to come before the removal.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(out)));
    fs::remove(out);
}

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Detect)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Removed only here, after the last run, because the benchmarks share the file.
    fs::remove(BigFile());
    return 0;
}
