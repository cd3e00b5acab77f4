// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "AviWriter.h"
#include "RunCommand.h"
#include "TestFiles.h"

namespace {

using vorin::testing::AviBytes;
using vorin::testing::CliResult;
using vorin::testing::RunCli;
using vorin::testing::TempDir;
using vorin::testing::WriteAvi;
using vorin::testing::WriteBytes;

TEST(ProbeCommand, PrintsTheMeasurementOrOneLineReason) {
    TempDir dir("vorin-probe");
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(WriteAvi(dir.file("a.avi"), {1500, 1, 25}));
    // A frame lasts 1001/24000 s, so 1000 of them make 41708.3 ms, expected below as ms=41708, and
    // 24000/1001 as fps=23.976. The blank in the name makes the command line quote it.
    ASSERT_TRUE(WriteAvi(dir.file("b b.avi"), {1000, 1001, 24000}));
    ASSERT_TRUE(WriteBytes(dir.file("text.avi"), "1\r\n00:00:01,000 --> 00:00:02,000\r\nNie film\r\n"));
    ASSERT_TRUE(WriteBytes(dir.file("cut.avi"), AviBytes({1500, 1, 25}).substr(0, 100)));

    struct Case {
        std::string args;
        // 0 for a measured file, 1 for a path that yields no measurement, 2 for arguments the
        // command refuses.
        int status;
        std::string out;
        // Whether standard error must hold text; failures leave standard output empty.
        bool message;
    };
    const Case cases[] = {
        {"probe a.avi", 0, "frames=1500\nms=60000\nfps=25.000\n", false},
        {"probe 'b b.avi'", 0, "frames=1000\nms=41708\nfps=23.976\n", false},
        {"probe missing.avi", 1, "", true},
        {"probe text.avi", 1, "", true},
        {"probe cut.avi", 1, "", true},
        {"probe .", 1, "", true},
        {"probe", 2, "", true},
        {"probe a.avi 'b b.avi'", 2, "", true},
        {"probe a.avi -o out.txt", 2, "", true},
        {"probe --fps 25 a.avi", 2, "", true},
    };
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    for (const Case& c : cases) {
        CliResult run = RunCli(c.args, dir.path());
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_EQ(run.out, c.out) << c.args;
        EXPECT_EQ(!run.err.empty(), c.message) << c.args << ": " << run.err;
        if (!run.err.empty()) {
            // The first newline must be the last byte: a second line fails, and so does a missing
            // newline, since find then gives npos.
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.txt"));
    // Restored before dir's destructor deletes the folder, or later tests would run in a removed
    // directory.
    std::filesystem::current_path(previous);
}

}  // namespace
