// SPDX-License-Identifier: GPL-3.0-or-later
// The page operations on generated files of 100k and 1M subtitles: the three
// conversions that need a frame rate, the three shifts, joining and splitting.
//
// Each benchmark times the operation on lines already in memory and counts the
// source file's bytes, so MB/s compare across operations and sizes; time per
// run at 1M against 100k shows whether the work grows linearly. bench/ops.sh
// runs it and prints the table. The generated text is windows-1250, as most
// Polish subtitle files are.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "bench/Generate.h"
#include "convert/Convert.h"
#include "core/LineList.h"
#include "core/TimeCodes.h"
#include "core/format/Format.h"
#include "correct/Correct.h"
#include "joinsplit/JoinSplit.h"

namespace {

using vorin::LineList;
using vorin::bench::Kind;

struct Source {
    LineList lines;
    std::int64_t bytes = 0;  // size of the file the lines came from
};

// Generating a 1M file takes a second, so each is made once and kept.
const Source& SourceOf(Kind kind, std::int64_t count) {
    static std::map<std::pair<Kind, std::int64_t>, Source> cache;
    auto [it, made] = cache.try_emplace({kind, count});
    if (made) {
        std::string bytes = vorin::bench::GenerateSubtitles(kind, count, false);
        it->second.bytes = static_cast<std::int64_t>(bytes.size());
        it->second.lines = LineList::fromBytes(std::move(bytes));
    }
    return it->second;
}

vorin::SubtitleFormat FormatOf(Kind kind) {
    switch (kind) {
        case Kind::SR:
            return vorin::SubtitleFormat::Sr;
        case Kind::TM:
            return vorin::SubtitleFormat::Tm;
        case Kind::MDVD:
            return vorin::SubtitleFormat::Mdvd;
    }
    return vorin::SubtitleFormat::None;
}

void Count(benchmark::State& state, const Source& source) {
    state.SetBytesProcessed(state.iterations() * source.bytes);
    state.counters["lines"] = static_cast<double>(source.lines.size());
    state.counters["MB"] = static_cast<double>(source.bytes) / 1e6;
}

constexpr double kFps = 25;

// Lengths in the unit of the format: frames at 25 fps for MDVD, else ms.
std::int64_t Length(Kind kind, std::int64_t ms) { return kind == Kind::MDVD ? ms * 25 / 1000 : ms; }

template <Kind kind>
void BM_ConvertToMDVD(benchmark::State& state) {
    const Source& source = SourceOf(kind, state.range(0));
    for (auto _ : state) {
        vorin::ConvertResult result = vorin::ConvertToMDVD(source.lines, FormatOf(kind), kFps, {});
        benchmark::DoNotOptimize(result.lines.size());
    }
    Count(state, source);
}

void BM_MdvdToTm(benchmark::State& state) {
    const Source& source = SourceOf(Kind::MDVD, state.range(0));
    for (auto _ : state) {
        vorin::ConvertResult result = vorin::ConvertToTM(source.lines, vorin::SubtitleFormat::Mdvd, kFps, {});
        benchmark::DoNotOptimize(result.lines.size());
    }
    Count(state, source);
}

// Forward by 1:02:03,456, the carries of every field taken now and then.
vorin::TimeShift Shift() {
    vorin::TimeShift shift;
    shift.offset = vorin::ClockOffset{1, 2, 3, 456};
    shift.direction = vorin::ShiftDirection::Add;
    return shift;
}

void BM_ShiftSR(benchmark::State& state) {
    const Source& source = SourceOf(Kind::SR, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(vorin::ShiftSR(source.lines, Shift(), {}).size());
    Count(state, source);
}

void BM_ShiftTM(benchmark::State& state) {
    const Source& source = SourceOf(Kind::TM, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(vorin::ShiftTM(source.lines, Shift(), {}).size());
    Count(state, source);
}

void BM_ShiftMDVD(benchmark::State& state) {
    const Source& source = SourceOf(Kind::MDVD, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(vorin::ShiftMDVD(source.lines, Shift(), kFps, {}).size());
    Count(state, source);
}

// Part 2 (the generated file) joined onto part 1 (the same file) of a film
// whose part 1 runs 90 minutes: the bytes counted are those of part 2, the
// part that is read and moved.
template <Kind kind>
void BM_Join(benchmark::State& state) {
    const Source& source = SourceOf(kind, state.range(0));
    const std::int64_t offset = Length(kind, 90 * 60'000);
    for (auto _ : state) {
        state.PauseTiming();
        LineList joined = source.lines;
        state.ResumeTiming();
        vorin::JoinPart(joined, source.lines, FormatOf(kind), offset, {});
        benchmark::DoNotOptimize(joined.size());
    }
    Count(state, source);
}

// Three target parts: an hour, another hour, and the rest, so that at both
// sizes nearly every line lands in a part that is moved back to zero (the
// generated clock times wrap at 100 hours, which longer parts would not fit).
template <Kind kind>
void BM_Split(benchmark::State& state) {
    const Source& source = SourceOf(kind, state.range(0));
    const std::vector<std::int32_t> lengths(2, static_cast<std::int32_t>(Length(kind, 3'600'000)));
    for (auto _ : state) {
        std::vector<vorin::PartFile> parts = vorin::CutJoinedLines(source.lines, FormatOf(kind), lengths, {});
        benchmark::DoNotOptimize(parts.size());
    }
    Count(state, source);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(1)->UseRealTime();
}

BENCHMARK(BM_ConvertToMDVD<Kind::SR>)->Name("SR_to_MDVD")->Apply(Sizes);
BENCHMARK(BM_ConvertToMDVD<Kind::TM>)->Name("TM_to_MDVD")->Apply(Sizes);
BENCHMARK(BM_MdvdToTm)->Name("MDVD_to_TM")->Apply(Sizes);
BENCHMARK(BM_ShiftSR)->Name("Shift_SR")->Apply(Sizes);
BENCHMARK(BM_ShiftTM)->Name("Shift_TM")->Apply(Sizes);
BENCHMARK(BM_ShiftMDVD)->Name("Shift_MDVD")->Apply(Sizes);
BENCHMARK(BM_Join<Kind::SR>)->Name("Join_SR")->Apply(Sizes);
BENCHMARK(BM_Join<Kind::TM>)->Name("Join_TM")->Apply(Sizes);
BENCHMARK(BM_Join<Kind::MDVD>)->Name("Join_MDVD")->Apply(Sizes);
BENCHMARK(BM_Split<Kind::SR>)->Name("Split_SR")->Apply(Sizes);
BENCHMARK(BM_Split<Kind::TM>)->Name("Split_TM")->Apply(Sizes);
BENCHMARK(BM_Split<Kind::MDVD>)->Name("Split_MDVD")->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    // Keep freed memory for the next run instead of handing it back: else
    // every run at 1M takes fresh pages from the system (buffers that big are
    // mapped anew each time) while the runs at 100k reuse theirs, and the
    // growth would measure page faults, not the work. The cost of fresh memory
    // is in the command timings of bench/ops.sh and bench/compare.sh.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
