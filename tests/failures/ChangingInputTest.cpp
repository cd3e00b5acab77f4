// SPDX-License-Identifier: GPL-3.0-or-later
// An input that another program rewrites and truncates while a command reads
// it: every command that reads subtitles, from every format, either finishes
// or refuses with one Polish line, never crashes or writes past its buffers
// (the sanitizer build runs this too), and leaves no temporary file behind.
// Each row is bounded in rounds and in time, so a slow build stays quick.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "FailureSupport.h"
#include "RunCommand.h"
#include "TestFiles.h"

namespace vorin::testing {
namespace {

enum class Source { Sr, Mdvd, Tm, Mpl2 };

// `count` subtitles of the format, each line followed by `eol`; the text
// lengths vary, so that two versions of a file differ in where lines end.
std::string Subtitles(Source source, int count, const std::string& eol, int seed) {
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * 60);
    char line[160];
    for (int k = 0; k < count; ++k) {
        const long start = 1000 + k * 900L, end = start + 700;
        const std::string words = std::string(static_cast<std::size_t>(3 + (k * 7 + seed) % 23), 'a' + (k + seed) % 26);
        switch (source) {
            case Source::Sr:
                std::snprintf(line, sizeof line, "%d%s%02ld:%02ld:%02ld,%03ld --> %02ld:%02ld:%02ld,%03ld%s", k + 1,
                              eol.c_str(), start / 3600000, start / 60000 % 60, start / 1000 % 60, start % 1000,
                              end / 3600000, end / 60000 % 60, end / 1000 % 60, end % 1000, eol.c_str());
                text += line;
                text += words + eol + "druga " + words + eol + eol;
                break;
            case Source::Mdvd:
                std::snprintf(line, sizeof line, "{%ld}{%ld}", start / 40, end / 40);
                text += line + words + "|" + words + eol;
                break;
            case Source::Tm:
                std::snprintf(line, sizeof line, "%ld:%02ld:%02ld:", start / 3600000, start / 60000 % 60,
                              start / 1000 % 60);
                text += line + words + "|" + words + eol;
                break;
            case Source::Mpl2:
                std::snprintf(line, sizeof line, "[%ld][%ld]", start / 100, end / 100);
                text += line + words + "|" + words + eol;
                break;
        }
    }
    return text;
}

// Rewrites and truncates a file over and over until it is destroyed: the
// same subtitles with other line ends and text, a cut to a third, the first
// version back.
class Rewriter {
public:
    Rewriter(const fs::path& path, std::vector<std::string> versions)
        : path_(path), versions_(std::move(versions)), thread_([this] { run(); }) {}
    ~Rewriter() {
        stop_ = true;
        thread_.join();
    }
    Rewriter(const Rewriter&) = delete;
    Rewriter& operator=(const Rewriter&) = delete;

private:
    void run() {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return;
        for (std::size_t step = 0; !stop_; ++step) {
            const std::string& version = versions_[step % versions_.size()];
            if (step % 5 == 4) {
                if (::ftruncate(fd, static_cast<off_t>(version.size() / 3)) != 0) break;
            } else if (::pwrite(fd, version.data(), version.size(), 0) != static_cast<ssize_t>(version.size())) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        ::close(fd);
    }

    fs::path path_;
    std::vector<std::string> versions_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct Row {
    const char* what;
    Source source;
    std::vector<std::string> args;  // {in}, {in2}, {out} and {parts} stand for the files
};

const Row kRows[] = {
    {"detect", Source::Sr, {"detect", "{in}"}},
    {"info", Source::Sr, {"info", "{in}"}},
    {"info_mdvd", Source::Mdvd, {"info", "{in}"}},
    {"sr_to_mdvd", Source::Sr, {"convert", "--to", "mdvd", "--fps", "25", "{in}", "-o", "{out}"}},
    {"sr_to_tm", Source::Sr, {"convert", "--to", "tm", "{in}", "-o", "{out}"}},
    {"sr_to_mpl2", Source::Sr, {"convert", "--to", "mpl2", "{in}"}},
    {"sr_to_sr", Source::Sr, {"convert", "--to", "sr", "{in}", "-o", "{out}"}},
    {"mdvd_to_sr", Source::Mdvd, {"convert", "--to", "sr", "--fps", "25", "{in}", "-o", "{out}"}},
    {"tm_to_sr", Source::Tm, {"convert", "--to", "sr", "{in}", "-o", "{out}"}},
    {"tm_to_mdvd", Source::Tm, {"convert", "--to", "mdvd", "--fps", "25", "{in}", "-o", "{out}"}},
    {"mpl2_to_sr", Source::Mpl2, {"convert", "--to", "sr", "{in}", "-o", "{out}"}},
    {"shift_sr", Source::Sr, {"shift", "--by", "0:0:5", "{in}", "-o", "{out}"}},
    {"shift_mdvd", Source::Mdvd, {"shift", "--by", "-0:0:1", "--fps", "25", "{in}", "-o", "{out}"}},
    {"retime_sr", Source::Sr, {"retime", "--from", "25", "--to", "23.976", "{in}", "-o", "{out}"}},
    {"sync_sr", Source::Sr, {"sync", "--at", "1=0:0:2", "--at", "50=0:1:0", "{in}", "-o", "{out}"}},
    {"join_sr", Source::Sr, {"join", "--length", "90000", "{in}", "{in2}", "-o", "{out}"}},
    {"split_sr", Source::Sr, {"split", "--length", "600000", "{in}", "-o", "{parts}"}},
    {"recode_sr", Source::Sr, {"recode", "--to", "utf-16le", "{in}", "-o", "{out}"}},
};

class ChangingInput : public ::testing::TestWithParam<Row> {};

TEST_P(ChangingInput, FinishesOrRefusesInOneLineAndLeavesNoTemporary) {
    const Row& row = GetParam();
    TempDir work("vorin-changing");
    ASSERT_TRUE(work.ok());
    const fs::path in = work / "in.txt";
    const fs::path in2 = work / "in2.txt";
    const fs::path outFolder = work / "out";
    fs::create_directory(outFolder);
    // Big enough that reading it takes many pages and some milliseconds.
    constexpr int kCount = 40000;
    const std::vector<std::string> versions = {
        Subtitles(row.source, kCount, "\r\n", 0),
        Subtitles(row.source, kCount, "\n", 5),
        Subtitles(row.source, kCount, "\r", 11),
    };
    WriteBytes(in2, Subtitles(row.source, 20, "\r\n", 3));

    std::vector<std::string> args;
    for (const std::string& arg : row.args) {
        if (arg == "{in}")
            args.push_back(in.string());
        else if (arg == "{in2}")
            args.push_back(in2.string());
        else if (arg == "{out}")
            args.push_back((outFolder / "result.txt").string());
        else if (arg == "{parts}")
            args.push_back((outFolder / "part%d.txt").string());
        else
            args.push_back(arg);
    }

    constexpr int kRounds = 12;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    for (int round = 0; round < kRounds && std::chrono::steady_clock::now() < deadline; ++round) {
        WriteBytes(in, versions[0]);
        for (const fs::path& entry : {outFolder / "result.txt", outFolder / "part1.txt", outFolder / "part2.txt"})
            fs::remove(entry);
        CommandRun run;
        {
            Rewriter rewriter(in, versions);
            run = RunCommand(args, work.path());
        }
        SCOPED_TRACE(std::string(row.what) + ", round " + std::to_string(round));
        ASSERT_TRUE(run.status == 0 || run.status == 1) << "status " << run.status << ": " << run.err;
        if (run.status == 1) {
            ASSERT_FALSE(run.err.empty());
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
            ExpectPolish(run.err);
        }
        // Whatever happened, nothing is left half-made beside the targets.
        for (const auto& entry : fs::directory_iterator(outFolder)) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".vorin-"), std::string::npos) << name;
        }
    }
}

std::string Describe(const ::testing::TestParamInfo<Row>& info) { return info.param.what; }

INSTANTIATE_TEST_SUITE_P(EveryReader, ChangingInput, ::testing::ValuesIn(kRows), Describe);

}  // namespace
}  // namespace vorin::testing
