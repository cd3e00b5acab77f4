// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunCommand.h"

namespace vorin::testing {
namespace {

// Runs the shift command on small files in a temporary folder and checks its exit status, its
// output and its messages. The fixture writes one file per situation before each test, and the
// table test then runs a command line per row against them. Status 0 means shifted, 1 a refusal
// with a Polish message, and 2 a command line that cannot be used. The second test covers -o: a
// refusal must leave an existing target alone, and a success must replace it.
const std::string kBadOffset = "Wprowadzono niepoprawne wartości!!!\n";

class ShiftCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no command runs without
        // its folder.
        ASSERT_FALSE(dir.path().empty());
        // The start of 58,600 suits two rows: adding 2,5 seconds carries into the next minute,
        // 00:01:01,100, and taking away 58,600 lands exactly on 0. The byte order mark and the
        // CRLF line ends must come back in the output.
        WriteBytes(dir / "a.srt", kBom + "1\r\n00:00:58,600 --> 00:01:01,000\r\nTekst\r\n\r\n");
        // Bare LF line ends go in, yet the rows expect CRLF out.
        WriteBytes(dir / "b.txt", "00:00:10:Tekst\nno times here\n00:00:00:\n");
        // The last line has only one frame number, so it does not read as a subtitle and is
        // dropped from the output.
        WriteBytes(dir / "c.txt", "{100}{150}Tekst\n\n{100}\n");
        WriteBytes(dir / "none.txt", "just words\n");
        // The empty end in the last line must stay empty after a shift instead of becoming a
        // number.
        WriteBytes(dir / "d.txt", "[10][25]/Ala|ma\nno times\n[30][]b\n");
    }
    // GoogleTest builds a new fixture object for each test, and SetUp then writes the files
    // afresh, so the files overwritten in one test do not affect the other.
    TempDir dir;
};

// The refusals fix the order of checks: the file's format, then the offset, then the frame rate,
// so a row with two mistakes expects the message of the earlier check. Offsets are brought to the
// format's unit before they are added: 2 s at 25 fps is 50 frames, and 1,250 s is 12 tenths,
// taking [25] to [37]. Rounding the sum 37.5 to even would give 38.
TEST_F(ShiftCommand, MovesEveryTimeOrRefusesWithTheProgramsMessage) {
    using Case = CommandRow;
    // Each row holds a title, the arguments, the exit status, the standard output and the error
    // text. In the offsets, ",5" counts as 500 ms but ",0001" as 1 ms, and both readings are
    // pinned here.
    const Case cases[] = {
        {"SR forward, the byte order mark back",
         {"shift", "--by", "0:0:2,5", "a.srt"},
         0,
         kBom + "1\r\n00:01:01,100 --> 00:01:03,500\r\nTekst\r\n\r\n",
         ""},
        {"SR back, a leading \"-\" subtracts",
         {"shift", "a.srt", "--by", "-0:0:58,600"},
         0,
         kBom + "1\r\n00:00:00,000 --> 00:00:02,400\r\nTekst\r\n\r\n",
         ""},
        {"\"+\" adds, fields need not be short",
         {"shift", "--by", "+ 0 :000:0,0001", "a.srt"},
         0,
         kBom + "1\r\n00:00:58,601 --> 00:01:01,001\r\nTekst\r\n\r\n",
         ""},
        {"TM: lines without times go, the closing line is set back",
         {"shift", "--by", "0:0:5", "b.txt"},
         0,
         "00:00:15:Tekst\r\n00:00:00:\r\n",
         ""},
        {"TM does not read the milliseconds",
         {"shift", "--by", "0:0:5,abc", "b.txt"},
         0,
         "00:00:15:Tekst\r\n00:00:00:\r\n",
         ""},
        {"hours are not limited", {"shift", "--by", "99:0:0", "b.txt"}, 0, "00:00:10:Tekst\r\n00:00:00:\r\n", ""},
        {"MDVD with a frame rate", {"shift", "--by", "0:0:2", "--fps", "25", "c.txt"}, 0, "{150}{200}Tekst\r\n", ""},
        {"MDVD with a frame rate of 0 moves by 0 frames",
         {"shift", "--by", "0:0:2", "--fps", "0", "c.txt"},
         0,
         "{100}{150}Tekst\r\n",
         ""},
        {"MPL2 in tenths, no frame rate needed; lines without times go",
         {"shift", "--by", "0:0:1,250", "d.txt"},
         0,
         "[22][37]/Ala|ma\r\n[42][]b\r\n",
         ""},
        {"MPL2 back below zero stops at 0",
         {"shift", "--by", "-0:0:2", "d.txt"},
         0,
         "[0][5]/Ala|ma\r\n[10][]b\r\n",
         ""},
        {"MDVD without a frame rate",
         {"shift", "--by", "0:0:2", "c.txt"},
         1,
         "",
         "Potrzebna jest liczba klatek na sekundę filmu: podaj ją opcją --fps.\n"},
        {"SR milliseconds must read", {"shift", "--by", "0:0:5,abc", "a.srt"}, 1, "", kBadOffset},
        {"minutes 60", {"shift", "--by", "0:60:0", "b.txt"}, 1, "", kBadOffset},
        {"seconds 75", {"shift", "--by", "0:0:75", "a.srt"}, 1, "", kBadOffset},
        {"fewer than two \":\"", {"shift", "--by", "0:5", "b.txt"}, 1, "", kBadOffset},
        {"an empty field", {"shift", "--by", "0::5", "b.txt"}, 1, "", kBadOffset},
        {"a sign alone", {"shift", "--by", "-", "b.txt"}, 1, "", kBadOffset},
        {"the offset is checked before the frame rate",
         {"shift", "--by", "x:0:0", "--fps", "y", "c.txt"},
         1,
         "",
         kBadOffset},
        {"a given frame rate is checked where none is needed",
         {"shift", "--by", "0:0:1", "--fps", "y", "b.txt"},
         1,
         "",
         "Została wprowadzona niepoprawna wartość!!!\n"},
        {"the file is checked before the offset",
         {"shift", "--by", "bad", "none.txt"},
         1,
         "",
         "Nie znany format pliku!!!\n"},
        {"a missing file", {"shift", "--by", "0:0:1", "missing.srt"}, 1, "", "Nie można odczytać pliku"},
        {"an unwritable output",
         {"shift", "--by", "0:0:1", "b.txt", "-o", "no/such/dir"},
         1,
         "",
         "Nie można zapisać pliku"},
        {"no --by", {"shift", "b.txt"}, 2, "", "vorin-cli: "},
        {"--by twice", {"shift", "--by", "0:0:1", "--by", "0:0:1", "b.txt"}, 2, "", "vorin-cli: "},
        {"no file", {"shift", "--by", "0:0:1"}, 2, "", "vorin-cli: "},
        {"an unknown option", {"shift", "--by", "0:0:1", "--length", "5", "b.txt"}, 2, "", "vorin-cli: "},
        {"a missing value", {"shift", "b.txt", "--by"}, 2, "", "vorin-cli: "},
    };
    for (const Case& c : cases) CheckCommandRow(c, dir.path());
    // The names must match those written by SetUp, so a row that leaves a stray file behind fails
    // here. A file added to SetUp has to be added to this list too.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.srt", "b.txt", "c.txt", "d.txt", "none.txt"}));
}

TEST_F(ShiftCommand, WritesTheOutputFileOnlyWhenItSucceeds) {
    // Known content in the target reveals a command that opens or truncates it before all checks
    // have passed.
    WriteBytes(dir / "out.txt", "keep me\n");
    // The three commands stop at different stages: MDVD without a frame rate, minutes above 59,
    // and a file of unknown format.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"shift", "--by", "0:0:1", "c.txt", "-o", "out.txt"},
          std::vector<std::string>{"shift", "--by", "0:61:1", "b.txt", "-o", "out.txt"},
          std::vector<std::string>{"shift", "--by", "0:0:1", "none.txt", "-o", "out.txt"}}) {
        const CommandRun run = RunCommand(args, dir.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadBytes(dir / "out.txt"), "keep me\n");
    }
    // One second at 25 fps is 25 frames, so {100}{150} becomes {75}{125}. The value "-0:0:1" must
    // be taken as the offset of --by although it starts like an option.
    const CommandRun ok = RunCommand({"shift", "-o", "out.txt", "--by", "-0:0:1", "--fps", "25", "c.txt"}, dir.path());
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "");
    EXPECT_EQ(ok.err, "");
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "{75}{125}Tekst\r\n");
    // Shifting the result again adds up.
    EXPECT_EQ(RunCommand({"shift", "--by", "0:0:2", "b.txt", "-o", "b.txt"}, dir.path()).status, 0);
    // Input and output are the same file, so the command must finish reading before it replaces
    // the file. Two shifts of 2 s take 10 s to 14 s.
    EXPECT_EQ(RunCommand({"shift", "--by", "0:0:2", "b.txt", "-o", "b.txt"}, dir.path()).status, 0);
    EXPECT_EQ(ReadBytes(dir / "b.txt"), "00:00:14:Tekst\r\n00:00:00:\r\n");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.srt", "b.txt", "c.txt", "d.txt", "none.txt", "out.txt"}));
}

}  // namespace
}  // namespace vorin::testing
