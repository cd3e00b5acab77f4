// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunCommand.h"

namespace vorin::testing {

namespace {

// Runs the retime and sync commands on files in a temporary folder and checks exit status, output
// and messages. The fixture writes files that differ in what they tell a command: one carries its
// own frame rate, one lacks it, one has two subtitles at the same time, and one has no known
// format. Each command has a table of rows that covers results as well as refusals. The last test
// makes sure that -o changes its target only on success.
const std::string kBadValue = "Została wprowadzona niepoprawna wartość!!!\n";
// Sync reports this for a point it cannot use: a time that does not read, a time before 0, or a
// missing "=".
const std::string kBadOffset = "Wprowadzono niepoprawne wartości!!!\n";

class TimingCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops the test before its body runs if there is no folder to work in.
        ASSERT_FALSE(dir.path().empty());
        // The rate line supplies the frame rate when the command gives none, and it is not counted
        // as a subtitle.
        WriteBytes(dir / "rate.txt", "{1}{1}23.976\r\n{959}{2398}Tekst\r\n");
        // At 25 fps these starts are 10, 20 and 30 s, the same as in a.srt, so the sync rows for
        // both files can use the same points.
        WriteBytes(dir / "plain.txt", "{250}{300}a\n{500}{550}b\n{750}{800}c\n");
        WriteBytes(dir / "a.srt",
                   kBom +
                       "1\r\n00:00:10,000 --> 00:00:12,000\r\na\r\n\r\n2\r\n"
                       "00:00:20,000 --> 00:00:22,000\r\nb\r\n\r\n3\r\n00:00:30,000 --> 00:00:32,000\r\nc\r\n");
        WriteBytes(dir / "b.txt", "00:00:10:a\n00:00:20:b\n00:00:00:\n");
        WriteBytes(dir / "none.txt", "just words\n");
        // Equal starts give sync no distance to stretch over, which is the refusal this file
        // exists for.
        WriteBytes(dir / "twins.txt", "00:00:10:a\n00:00:10:b\n");
    }
    TempDir dir;
};

using Case = CommandRow;

// A rate given with --from goes before the file's own: {959} at 25 to 23.976 becomes 919.7, so
// 920, although the file says 23.976. Without --from, a file lacking a rate line is refused, since
// nothing tells which rate its times were made for. SR times scale the other way from frames:
// 10000 ms × 23.976 / 25 = 9590.4, so 9,590. A comma works as the decimal sign in a rate.
TEST_F(TimingCommand, RetimeChangesTheRateOrRefuses) {
    const Case cases[] = {
        {"MDVD: the file's rate line gives --from and says the new rate",
         {"retime", "--to", "25", "rate.txt"},
         0,
         "{1}{1}25\r\n{1000}{2500}Tekst\r\n",
         ""},
        {"MDVD: --from wins over the rate line",
         {"retime", "--from", "25", "--to", "23.976", "rate.txt"},
         0,
         "{1}{1}23.976\r\n{920}{2300}Tekst\r\n",
         ""},
        {"SR: the PAL speed-up, the byte order mark back",
         {"retime", "a.srt", "--from", "23,976", "--to", "25"},
         0,
         kBom + "1\r\n00:00:09,590 --> 00:00:11,508\r\na\r\n\r\n2\r\n00:00:19,181 --> 00:00:21,099\r\nb\r\n\r\n3\r\n"
                "00:00:28,771 --> 00:00:30,689\r\nc\r\n",
         ""},
        {"TM: whole seconds",
         {"retime", "--from", "25", "--to", "50", "b.txt"},
         0,
         "00:00:05:a\r\n00:00:10:b\r\n00:00:00:\r\n",
         ""},
        {"MDVD without a rate line needs --from",
         {"retime", "--to", "25", "plain.txt"},
         1,
         "",
         "Potrzebna jest liczba klatek na sekundę, dla której zrobiono plik: podaj ją opcją --from.\n"},
        {"SR needs --from",
         {"retime", "--to", "25", "a.srt"},
         1,
         "",
         "Potrzebna jest liczba klatek na sekundę, dla której zrobiono plik: podaj ją opcją --from.\n"},
        {"a rate that is no number", {"retime", "--from", "x", "--to", "25", "a.srt"}, 1, "", kBadValue},
        {"a rate of 0", {"retime", "--from", "25", "--to", "0", "a.srt"}, 1, "", kBadValue},
        {"a rate above 200", {"retime", "--from", "25", "--to", "250", "a.srt"}, 1, "", kBadValue},
        {"the file is checked first",
         {"retime", "--from", "x", "--to", "25", "none.txt"},
         1,
         "",
         "Nie znany format pliku!!!\n"},
        {"no --to", {"retime", "--from", "25", "a.srt"}, 2, "", "vorin-cli: "},
        {"no file", {"retime", "--from", "25", "--to", "25"}, 2, "", "vorin-cli: "},
    };
    for (const Case& c : cases) CheckCommandRow(c, dir.path());
}

// Each --at is a subtitle number, "=" and its new start time; the order of the two does not
// matter, and blanks around the number are ignored. In b.txt the starts 10 and 20 s move to 10 and
// 40 s. Exactly two points are needed, and one or three count as a wrong command line with status
// 2, not as a refusal of the data.
TEST_F(TimingCommand, SyncLandsBothPointsOrRefuses) {
    // The rate.txt row passes no --fps, and the refusal it expects concerns the points, which
    // shows that the rate came from the file.
    const Case cases[] = {
        {"SR",
         {"sync", "--at", "1=0:0:11", "--at", "3=0:0:33,000", "a.srt"},
         0,
         kBom + "1\r\n00:00:11,000 --> 00:00:13,200\r\na\r\n\r\n2\r\n00:00:22,000 --> 00:00:24,200\r\nb\r\n\r\n3\r\n"
                "00:00:33,000 --> 00:00:35,200\r\nc\r\n",
         ""},
        {"TM, the closing line stays",
         {"sync", "--at", "2=0:0:40", "--at", "1=0:0:10", "b.txt"},
         0,
         "00:00:10:a\r\n00:00:40:b\r\n00:00:00:\r\n",
         ""},
        {"MDVD with --fps",
         {"sync", "--at", "1=0:0:11", "--at", "3=0:0:33", "--fps", "25", "plain.txt"},
         0,
         "{275}{330}a\r\n{550}{605}b\r\n{825}{880}c\r\n",
         ""},
        {"MDVD: the rate line gives the rate and is no subtitle",
         {"sync", "--at", "1=0:0:40", "--at", "1=0:0:50", "rate.txt"},
         1,
         "",
         "Oba punkty wskazują ten sam podpis!!!\n"},
        {"MDVD without a rate",
         {"sync", "--at", "1=0:0:11", "--at", "3=0:0:33", "plain.txt"},
         1,
         "",
         "Potrzebna jest liczba klatek na sekundę filmu: podaj ją opcją --fps.\n"},
        {"the same subtitle twice",
         {"sync", "--at", "2=0:0:11", "--at", " 2 =0:0:33", "a.srt"},
         1,
         "",
         "Oba punkty wskazują ten sam podpis!!!\n"},
        {"subtitles at one time",
         {"sync", "--at", "1=0:0:11", "--at", "2=0:0:33", "twins.txt"},
         1,
         "",
         "Oba podpisy zaczynają się w tym samym czasie!!!\n"},
        {"a number past the last",
         {"sync", "--at", "1=0:0:11", "--at", "4=0:0:33", "a.srt"},
         1,
         "",
         "Nie ma podpisu o takim numerze!!!\n"},
        {"the closing line is no subtitle",
         {"sync", "--at", "1=0:0:11", "--at", "3=0:0:33", "b.txt"},
         1,
         "",
         "Nie ma podpisu o takim numerze!!!\n"},
        {"a time that does not read", {"sync", "--at", "1=0:60:0", "--at", "3=0:0:33", "a.srt"}, 1, "", kBadOffset},
        {"a time before 0", {"sync", "--at", "1=-1:0:0", "--at", "3=0:0:33", "a.srt"}, 1, "", kBadOffset},
        {"no \"=\"", {"sync", "--at", "1", "--at", "3=0:0:33", "a.srt"}, 1, "", kBadOffset},
        {"a bad rate", {"sync", "--at", "1=0:0:11", "--at", "3=0:0:33", "--fps", "y", "plain.txt"}, 1, "", kBadValue},
        {"one point", {"sync", "--at", "1=0:0:11", "a.srt"}, 2, "", "vorin-cli: "},
        {"three points",
         {"sync", "--at", "1=0:0:1", "--at", "2=0:0:2", "--at", "3=0:0:3", "a.srt"},
         2,
         "",
         "vorin-cli: "},
    };
    for (const Case& c : cases) CheckCommandRow(c, dir.path());
    // No row names an output file, so the folder must hold exactly what SetUp wrote.
    EXPECT_EQ(dir.names(),
              (std::vector<std::string>{"a.srt", "b.txt", "none.txt", "plain.txt", "rate.txt", "twins.txt"}));
}

TEST_F(TimingCommand, WritesTheOutputFileOnlyWhenItSucceeds) {
    // Existing content shows whether a refused command has touched its target.
    WriteBytes(dir / "out.txt", "keep me\n");
    // One refusal from each command: sync with both points on subtitle 1, and retime on an MDVD
    // file whose old rate is unknown.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"sync", "--at", "1=0:0:1", "--at", "1=0:0:2", "a.srt", "-o", "out.txt"},
          std::vector<std::string>{"retime", "--to", "25", "plain.txt", "-o", "out.txt"}}) {
        EXPECT_EQ(RunCommand(args, dir.path()).status, 1);
        EXPECT_EQ(ReadBytes(dir / "out.txt"), "keep me\n");
    }
    // The old rate of 23.976 comes from the file's first line, so this succeeds without --from.
    EXPECT_EQ(RunCommand({"retime", "--to", "25", "rate.txt", "-o", "out.txt"}, dir.path()).status, 0);
    // The new text replaces "keep me" completely, and the rate line now says 25, so a later retime
    // without --from would start from the right rate.
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "{1}{1}25\r\n{1000}{2500}Tekst\r\n");
}

}  // namespace
}  // namespace vorin::testing
