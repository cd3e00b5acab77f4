// SPDX-License-Identifier: GPL-3.0-or-later
// vorin-cli autosync against a reference file: each format written back as it
// came (encoding, byte order mark, line ends, MDVD rate line), the summary,
// and every refusal with nothing written.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "TestFiles.h"

namespace vorin::testing {
namespace {

// Whole-second starts, each subtitle shown 1 s (the TM display duration of
// a short text), 1 to 6 s apart: times every format can hold exactly.
std::vector<int> Starts(unsigned seed) {
    // The generator's numbers are fixed by the C++ standard and reduced with %, not with a library
    // distribution, so a seed gives the same starts everywhere.
    std::mt19937 random(seed);
    std::vector<int> starts;
    // Each start is 2 to 6 s after the one before, so subtitles shown for 1 s never touch.
    // Beginning at 20 leaves room to move the file 7 s early without going below zero.
    for (int t = 20; starts.size() < 90; t += 2 + static_cast<int>(random() % 5)) starts.push_back(t);
    return starts;
}

// Takes no negative time: the sign would end up inside the fields. The earliest one written here
// is 20 - 7 = 13 s, "00:00:13".
std::string Clock(int seconds, bool milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return std::string(text) + (milliseconds ? ",000" : "");
}

// One file of the subtitles at starts + shift, each line ended by `end`.
using Writer = std::function<std::string(const std::vector<int>& starts, int shift, const std::string& end)>;

// Every block is number, times, text and an empty line. A start of 20 with a shift of -7 gives
// "00:00:13,000 --> 00:00:14,000".
std::string Sr(const std::vector<int>& starts, int shift, const std::string& end, const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const int s = starts[i] + shift;
        out += std::to_string(i + 1) + end + Clock(s, true) + " --> " + Clock(s + 1, true) + end + text + end + end;
    }
    return out;
}

// Little-endian, opened by its byte order mark FF FE. Every input byte becomes one unit, which is
// right for ASCII only. The zero is added as a char, since a string literal "\0" would add
// nothing.
std::string Utf16(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) out += std::string(1, c) + '\0';
    return out;
}

// Each row's writer is used twice: shifted by -7 to make the input and by 0 to make the expected
// output. Comparing whole files byte for byte covers the times together with the encoding, the
// mark and the line ends.
TEST(AutoSyncCommand, FitsEveryFormatToAReferenceAndWritesItAsItCame) {
    TempDir dir("vorin-autosync");
    ASSERT_TRUE(dir.ok());
    const std::vector<int> starts = Starts(1);
    // The reference is SR with bare LF and a text of its own for every row, so only the times can
    // match, and the CR LF in a result can come only from the input.
    WriteBytes(dir.path() / "reference.srt", Sr(starts, 0, "\n", "Reference"));
    // windows-1250 Polish letters: "Zażółć gęślą jaźń".
    const std::string polish = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1";
    struct Case {
        const char* name;
        std::string fps;  // for --fps, or empty
        Writer write;
    };
    const Case cases[] = {
        {"SR, UTF-8 with a mark, CR LF", "",
         [&](const std::vector<int>& s, int shift, const std::string&) {
             return kBom + Sr(s, shift, "\r\n", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85");
         }},
        {"MDVD with a rate line, windows-1250", "",
         [&](const std::vector<int>& s, int shift, const std::string& end) {
             // The rate line does not depend on the shift, so it must come back as it was. With 25
             // frames a second the first subtitle goes in as {325}{350} and must come out as
             // {500}{525}.
             std::string out = "{1}{1}25" + end;
             for (int t : s)
                 out += "{" + std::to_string((t + shift) * 25) + "}{" + std::to_string((t + shift + 1) * 25) + "}" +
                        polish + end;
             return out;
         }},
        {"MDVD without a rate line, --fps", "23.976",
         [&](const std::vector<int>& s, int shift, const std::string& end) {
             std::string out;
             // Whole frames at 23.976 a second seven seconds early; moved back,
             // each frame gains 7 × 23.976 = 167.832 and is rounded once.
             auto frame = [&](int t) {
                 // Rounding the early frame first matters. For t = 21, 14 × 23.976 = 335.664
                 // becomes 336, and 336 + 167.832 = 503.832 gives 504; computing 21 × 23.976 =
                 // 503.496 directly would expect 503.
                 const long early = std::lround((t - 7) * 23.976);
                 return std::to_string(shift == 0 ? std::lround(early + 167.832) : early);
             };
             for (int t : s) out += "{" + frame(t) + "}{" + frame(t + 1) + "}" + polish + end;
             return out;
         }},
        {"TM, CR LF", "",
         [&](const std::vector<int>& s, int shift, const std::string&) {
             std::string out;
             for (int t : s) out += Clock(t + shift, false) + ":" + polish + "\r\n";
             // The closing line at zero is not a subtitle and stays at zero whatever the shift.
             return out + "00:00:00:\r\n";
         }},
        {"MPL2, UTF-16", "",
         [&](const std::vector<int>& s, int shift, const std::string&) {
             std::string out;
             // MPL2 counts tenths of a second, so 13 s is written as 130.
             for (int t : s)
                 out += "[" + std::to_string((t + shift) * 10) + "][" + std::to_string((t + shift + 1) * 10) +
                        "]Line|two\r\n";
             return Utf16(out);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seven seconds early: the result must be the same subtitles on time.
        WriteBytes(dir.path() / "in.txt", c.write(starts, -7, "\r\n"));
        std::vector<std::string> args = {"autosync", "--ref", "reference.srt", "in.txt", "-o", "out.txt"};
        // Added only where the row sets it; the row with a rate line runs without it and so
        // depends on the rate in the file.
        if (!c.fps.empty()) args.insert(args.end(), {"--fps", c.fps});
        const CommandRun run = RunCommand(args, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(ReadBytes(dir.path() / "out.txt"), c.write(starts, 0, "\r\n"));
        // To the 10 ms step the fit works in (the 23.976 frames are rounded).
        EXPECT_EQ(run.out.rfind("Prędkość: bez zmiany\nPrzesunięcie: +0:00:07,0", 0), 0u) << run.out;
    }
}

TEST(AutoSyncCommand, FindsASpeedChangeAndACutAgainstAReference) {
    TempDir dir("vorin-autosync");
    ASSERT_TRUE(dir.ok());
    const std::vector<int> starts = Starts(2);
    WriteBytes(dir.path() / "reference.srt", Sr(starts, 0, "\n", "Reference"));
    // The file of a 23.976 release played at 25 is 25 / 23.976 slower in
    // clock times, and its copy lacks 40.5 s after the 50th subtitle.
    std::string file;
    // Rounds to whole milliseconds before splitting into fields, so a carry reaches the seconds
    // and minutes. A start of 20 s becomes 20 × 25 / 23.976, written as 00:00:20,854.
    auto clock = [](double seconds) {
        const long ms = std::lround(seconds * 1000);
        char text[32];
        std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld,%03ld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                      ms % 1000);
        return std::string(text);
    };
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // Index 50 is the 51st subtitle. The gap is added before the change of speed, so it is
        // stretched along with the times.
        const double t = starts[i] + (i >= 50 ? 40.5 : 0);
        file +=
            std::to_string(i + 1) + "\n" + clock(t * 25 / 23.976) + " --> " + clock((t + 1) * 25 / 23.976) + "\nx\n\n";
    }
    WriteBytes(dir.path() / "in.srt", file);
    const CommandRun run = RunCommand({"autosync", "--ref", "reference.srt", "in.srt", "-o", "out.srt"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Prędkość: 23,976 -> 25 kl./s (czasy razy 23,976 / 25)\n", 0), 0u) << run.out;
    // Only the presence of a cut is checked here; its size shows in the times compared below.
    EXPECT_NE(run.out.find("Cięcie w "), std::string::npos) << run.out;
    // Each time back where it belongs, within the 10 ms steps the fit works in.
    const std::string out = ReadBytes(dir.path() / "out.srt");
    // The arrow after the time limits the matches to starts, one for each block, so the match
    // number is also the index into the starts.
    const std::regex time("(\\d\\d):(\\d\\d):(\\d\\d),(\\d\\d\\d) --> ");
    std::size_t i = 0;
    for (auto m = std::sregex_iterator(out.begin(), out.end(), time); m != std::sregex_iterator(); ++m, ++i) {
        const long ms =
            std::stol((*m)[1]) * 3600000 + std::stol((*m)[2]) * 60000 + std::stol((*m)[3]) * 1000 + std::stol((*m)[4]);
        // Must come before the next line, which would read past the end if the output held more
        // blocks than the input.
        ASSERT_LT(i, starts.size());
        EXPECT_NEAR(ms, starts[i] * 1000L, 15) << i;
    }
    // The loop says nothing about blocks that are missing, and no match at all would pass it; this
    // count catches both.
    EXPECT_EQ(i, starts.size());
}

// Status 1 goes with files that cannot be read or fitted, status 2 with arguments that do not form
// a complete command.
TEST(AutoSyncCommand, RefusesWritingNothing) {
    TempDir dir("vorin-autosync");
    ASSERT_TRUE(dir.ok());
    WriteBytes(dir.path() / "reference.srt", Sr(Starts(3), 0, "\n", "r"));
    // Another seed gives unrelated gaps, so no shift lines these up with the reference.
    WriteBytes(dir.path() / "other.srt", Sr(Starts(4), 0, "\n", "o"));
    // The same subtitles as the reference, 660 s later: they would fit exactly, and only the limit
    // of 10 minutes stands in the way.
    WriteBytes(dir.path() / "far.srt", Sr(Starts(3), 11 * 60, "\n", "f"));
    WriteBytes(dir.path() / "rateless.sub", "{250}{275}a\n{500}{525}b\n");
    WriteBytes(dir.path() / "empty.srt", "");
    // Present before the first run, so that a refused command that empties or replaces its output
    // file is noticed, not just one that creates it.
    WriteBytes(dir.path() / "out.srt", "kept\n");
    const CommandRow rows[] = {
        {"another film's subtitles",
         {"autosync", "--ref", "reference.srt", "other.srt", "-o", "out.srt"},
         1,
         "",
         "Napisy nie pasują do pliku wzorcowego: żadne dopasowanie nie jest wyraźnie lepsze od innych (czy to napisy "
         "tego samego filmu?).\n"},
        {"more than 10 minutes off",
         {"autosync", "--ref", "reference.srt", "far.srt", "-o", "out.srt"},
         1,
         "",
         "Napisy pasowałyby dopiero po przesunięciu o ponad 10 minut; nic nie zapisano.\n"},
        {"MDVD without a rate",
         {"autosync", "--ref", "reference.srt", "rateless.sub", "-o", "out.srt"},
         1,
         "",
         "Potrzebna jest liczba klatek na sekundę filmu: podaj ją opcją --fps.\n"},
        {"a reference without subtitles",
         {"autosync", "--ref", "empty.srt", "other.srt", "-o", "out.srt"},
         1,
         "",
         "Nie"},
        {"no film", {"autosync", "--video", "missing.mkv", "other.srt", "-o", "out.srt"}, 1, "", "Nie"},
        {"neither a film nor a reference", {"autosync", "other.srt"}, 2, "", "vorin-cli: autosync wymaga"},
        {"both", {"autosync", "--video", "a.mkv", "--ref", "reference.srt", "other.srt"}, 2, "", "vorin-cli: "},
        {"no file", {"autosync", "--ref", "reference.srt"}, 2, "", "vorin-cli: "},
    };
    for (const CommandRow& row : rows) {
        CheckCommandRow(row, dir.path());
        // Checked after every row, so a failure names the command that touched the file.
        EXPECT_EQ(ReadBytes(dir.path() / "out.srt"), "kept\n") << row.what;
    }
}

}  // namespace
}  // namespace vorin::testing
