// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RunCommand.h"

namespace {

namespace fs = std::filesystem;
using vorin::testing::CliResult;
using vorin::testing::RunCli;

// Runs the detect command through RunCli on small files in a new temporary directory and checks
// exit status, standard output and standard error together. Status 0 goes with a format's name, 1
// with an unrecognised file, one that cannot be read or output that cannot be written, and 2 with
// a wrong command line. The files are written first, then the table of cases runs on them, and the
// directory goes last.
TEST(DetectCommand, NamesTheFormatAndExitsByWhetherItWasRecognised) {
    std::string pattern = (fs::temp_directory_path() / "vorin-detect-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern is the real path only after
    // this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    std::ofstream(dir / "a.txt", std::ios::binary) << "{1}{25}Hello\n";
    std::ofstream(dir / "b.srt", std::ios::binary) << "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n";
    std::ofstream(dir / "c.txt", std::ios::binary) << "00:00:01:Hello\n";
    std::ofstream(dir / "d.txt", std::ios::binary) << "just words\n";
    std::ofstream(dir / "e.txt", std::ios::binary) << "[10][25]/Ala|ma kota\r\n";
    fs::create_directory(dir / "folder");

    struct Case {
        std::string args;
        int status;
        std::string out;
        // Whether standard error must hold text. "none" is an answer, so d.txt gives status 1
        // without a message.
        bool message;
    };
    const Case cases[] = {
        {"detect a.txt", 0, "MDVD\n", false},
        {"detect b.srt", 0, "SR\n", false},
        {"detect c.txt", 0, "TM\n", false},
        {"detect d.txt", 1, "none\n", false},
        {"detect e.txt", 0, "MPL2\n", false},
        {"detect missing.txt", 1, "", true},
        {"detect folder", 1, "", true},
        {"detect a.txt >/dev/full", 1, "", true},
        {"detect", 2, "", true},
        {"detect a.txt c.txt", 2, "", true},
        {"detect --fps 25 a.txt", 2, "", true},
        {"nonsense a.txt", 2, "", true},
    };
    fs::current_path(dir);
    for (const Case& c : cases) {
        CliResult run = RunCli(c.args, dir);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_EQ(run.out, c.out) << c.args;
        EXPECT_EQ(!run.err.empty(), c.message) << c.args << ": " << run.err;
        // A message is one line.
        if (!run.err.empty()) {
            // The first line break must also be the last character.
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        }
    }
    // Leaves the directory before removing it, so that the process does not keep a working
    // directory that is gone.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
}

}  // namespace
