// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunCommand.h"
#include "TestLines.h"
#include "correct/Check.h"

namespace vorin {
namespace {

using Subtitles = std::vector<TimedSubtitle>;
using K = FindingKind;

// Tests the timing checks and repairs from bare times up to the command line. CheckTiming reports
// each finding as a subtitle's index and a kind, while RepairTiming moves ends, and sorts when
// asked, in the list it is given; both take the number of time units in a second beside the times.
// ReadCheckedFile finds the subtitles in a file's lines, and RepairFile takes that result with the
// same lines to write the repaired file. S builds one subtitle, with a stock text for cases that
// are only about times.
TimedSubtitle S(std::int64_t start, std::int64_t end, std::vector<std::string> lines = {"Tekst"}) {
    return TimedSubtitle{start, end, std::move(lines)};
}

// One fixture per kind, in milliseconds, with the default limits.
TEST(CheckTiming, FindsEachKind) {
    struct Case {
        const char* what;
        Subtitles subtitles;
        std::vector<Finding> findings;
    };
    // 43 characters over 3 s are about 14 a second, under the 20 allowed, so the case with this
    // line trips the length limit alone.
    const std::string k43(43, 'a');
    const Case cases[] = {
        {"clean", {S(0, 2000), S(2000, 4000)}, {}},
        {"an end after the next start", {S(0, 2500), S(2000, 4000)}, {{0, K::Overlap}}},
        {"a subtitle inside another", {S(0, 5000), S(1000, 3000), S(6000, 8000)}, {{0, K::Inside}}},
        {"an end before the start", {S(2000, 1000)}, {{0, K::NotPositive}}},
        {"no duration", {S(2000, 2000)}, {{0, K::NotPositive}}},
        {"shorter than a second", {S(0, 999)}, {{0, K::Short}}},
        {"more than 20 characters a second", {S(0, 1000, {std::string(21, 'a')})}, {{0, K::Fast}}},
        {"20 characters a second is the limit", {S(0, 1000, {std::string(20, 'a')})}, {}},
        {"a line of 43 characters", {S(0, 3000, {k43})}, {{0, K::LongLine}}},
        {"three lines", {S(0, 3000, {"a", "b", "c"})}, {{0, K::ManyLines}}},
        {"out of order", {S(5000, 7000), S(1000, 3000)}, {{1, K::OutOfOrder}}},
        {"empty text", {S(0, 2000, {}), S(3000, 5000, {"  "})}, {{0, K::Empty}, {1, K::Empty}}},
        {"several at once, in the kinds' order",
         {S(0, 1500, {std::string(40, 'a')}), S(1000, 1800, {"ab"})},
         {{0, K::Overlap}, {0, K::Fast}, {1, K::Short}}},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckTiming(c.subtitles, 1000, {}, true), c.findings) << c.what;
}

// The first text runs at 5 / 0.6 = 8.3 characters a second, within 10. The second lasts 400 ms,
// runs at 6 / 0.4 = 15 and is one character too long, so it breaks all three limits. The minimum
// is in milliseconds even when the times are frames: 24 frames at 25 a second are 960 ms.
TEST(CheckTiming, LimitsAreSettableAndCharactersCounted) {
    CheckLimits limits;
    limits.minDurationMs = 500;
    limits.maxCps = 10;
    limits.maxLineLength = 5;
    EXPECT_EQ(CheckTiming({S(0, 600, {"abcde"})}, 1000, limits, true), (std::vector<Finding>{}));
    EXPECT_EQ(CheckTiming({S(0, 400, {"abcdef"})}, 1000, limits, true),
              (std::vector<Finding>{{0, K::Short}, {0, K::Fast}, {0, K::LongLine}}));
    // Five Polish letters in UTF-8 are five characters, not ten bytes.
    EXPECT_EQ(CheckTiming({S(0, 600, {"żółćę"})}, 1000, limits, true), (std::vector<Finding>{}));
    // MDVD frames at 25 a second: 24 frames are under a second.
    EXPECT_EQ(CheckTiming({S(100, 124), S(200, 225)}, 25, {}, true), (std::vector<Finding>{{0, K::Short}}));
}

// A late end is cut to one unit before the next start, but not below its own start. An early one
// grows to what the minimum or the reading speed asks, as 30 characters at 20 a second need 1500
// ms, and also stops one unit before the next start. So a subtitle may stay short: with the next
// start at 600, an end of 300 grows only to 599.
TEST(RepairTiming, PutsRightWhatItFindsAndOnlyThat) {
    struct Case {
        const char* what;
        // Units of time in a second: 1000 for milliseconds, the frame rate for MDVD. At 10 a
        // second the one-second minimum is 10 units, which turns 50 to 40 into 50 to 60.
        double perSecond;
        bool sort;
        Subtitles subtitles;
        std::vector<std::pair<std::int64_t, std::int64_t>> times;
    };
    const Case cases[] = {
        {"an overlap ends 1 ms before the next", 1000, false, {S(0, 2500), S(2000, 4000)}, {{0, 1999}, {2000, 4000}}},
        {"one frame before it in MDVD", 25, false, {S(0, 60), S(50, 100)}, {{0, 49}, {50, 100}}},
        {"never below its own start", 1000, false, {S(1000, 3000), S(1000, 2500)}, {{1000, 1000}, {1000, 2500}}},
        {"inside another", 1000, false, {S(0, 5000), S(1000, 3000)}, {{0, 999}, {1000, 3000}}},
        {"a short one grows to the minimum", 1000, false, {S(0, 300), S(5000, 7000)}, {{0, 1000}, {5000, 7000}}},
        {"into the gap only", 1000, false, {S(0, 300), S(600, 2000)}, {{0, 599}, {600, 2000}}},
        {"a fast one grows to its reading time", 1000, false, {S(0, 1000, {std::string(30, 'a')})}, {{0, 1500}}},
        {"an end before the start", 10, false, {S(50, 40)}, {{50, 60}}},
        {"out of order is left without --sort",
         1000,
         false,
         {S(5000, 7000), S(1000, 3000)},
         {{5000, 7000}, {1000, 3000}}},
        {"sorted when asked, equal starts in their order",
         1000,
         true,
         {S(5000, 7000), S(1000, 3000, {"x"}), S(1000, 2000, {"y"})},
         {{1000, 1000}, {1000, 2000}, {5000, 7000}}},
    };
    for (const Case& c : cases) {
        Subtitles s = c.subtitles;
        // Equal starts keep their file order when sorted, so x stays before y and, with the next
        // start equal to its own, is left with no duration.
        RepairTiming(s, c.perSecond, {}, true, c.sort);
        std::vector<std::pair<std::int64_t, std::int64_t>> times;
        for (const TimedSubtitle& t : s) times.emplace_back(t.start, t.end);
        EXPECT_EQ(times, c.times) << c.what;
        // A second repair changes nothing.
        Subtitles again = s;
        RepairTiming(again, c.perSecond, {}, true, c.sort);
        // In the case of one inside another, the end cut to 999 is under a second again, yet it
        // must stay there, because the next start at 1000 leaves no room to grow.
        for (std::size_t i = 0; i < s.size(); ++i) EXPECT_EQ(again[i].end, s[i].end) << c.what;
    }
}

struct FileCase {
    const char* what;
    SubtitleFormat format;
    Lines source;
    bool sort;
    Lines repaired;
};

TEST(RepairFile, RewritesOnlyTheTimesThatChanged) {
    const FileCase cases[] = {
        {"SR: the first block's end, the rest byte for byte",
         SubtitleFormat::Sr,
         {"intro", "1", "00:00:01,000 --> 00:00:03,000  X1:1", "<i>a</i>", "", "2", "00:00:02,000 --> 00:00:04,000",
          "b  ", ""},
         false,
         {"intro", "1", "00:00:01,000 --> 00:00:01,999  X1:1", "<i>a</i>", "", "2", "00:00:02,000 --> 00:00:04,000",
          "b  ", ""}},
        {"MDVD: the rate line stays, one frame before the next",
         SubtitleFormat::Mdvd,
         {"{1}{1}25", "{25}{80}a", "{75}{150}b", "junk"},
         false,
         {"{1}{1}25", "{25}{74}a", "{75}{150}b", "junk"}},
        {"MDVD without a rate line: a first subtitle cut back to nothing would say a rate, so it shows a frame",
         SubtitleFormat::Mdvd,
         {"{1}{20}29.970", "{2}{40}b"},
         false,
         {"{1}{2}29.970", "{2}{40}b"}},
        {"MDVD without a rate line: nor does one the sort puts first",
         SubtitleFormat::Mdvd,
         {"junk", "{5}{9}a", "{0}{0}25"},
         true,
         {"junk", "{0}{1}25", "{5}{9}a"}},
        {"SR: once a time is written, short fractions read as milliseconds are written whole, so none reads "
         "otherwise",
         SubtitleFormat::Sr,
         {"1", "00:00:05,97 --> 00:00:05,831", "a", "", "2", "00:00:10,5 --> 00:00:12,000", "b", "", "3",
          " 501:2:28,32 --> 501:2:30  X1:1", "c"},
         false,
         {"1", "00:00:05,097 --> 00:00:06,097", "a", "", "2", "00:00:10,005 --> 00:00:12,000", "b", "", "3",
          "501:2:28,032 --> 501:2:30  X1:1", "c"}},
        {"SR: a short fraction's line that written whole would read other times at the fixed columns (the end's "
         "\"(900\" as its milliseconds) gets its times written out",
         SubtitleFormat::Sr,
         {"1", "00:00:05,97 --> 00:00:05,831", "a", "", "2", "00:00:10,5--> 00:00:12(900", "b"},
         false,
         {"1", "00:00:05,097 --> 00:00:06,097", "a", "", "2", "00:00:10,005 --> 00:00:12,000", "b"}},
        {"WebVTT sorted: the last cue, without a blank line after it, moves with the blank line of the one now last",
         SubtitleFormat::Vtt,
         {"WEBVTT", "", "00:00:05.000 --> 00:00:07.000", "b", "", "00:00:01.000 --> 00:00:03.000", "a"},
         true,
         {"WEBVTT", "", "00:00:01.000 --> 00:00:03.000", "a", "", "00:00:05.000 --> 00:00:07.000", "b"}},
        {"ASS sorted: a section after the events stays after them, with the blank line before it",
         SubtitleFormat::Ass,
         {"[Events]", "Format: Layer, Start, End, Text", "Dialogue: 0,0:00:05.00,0:00:07.00,b",
          "Dialogue: 0,0:00:01.00,0:00:03.00,a", "", "[Fonts]", "fontname: x.ttf"},
         true,
         {"[Events]", "Format: Layer, Start, End, Text", "Dialogue: 0,0:00:01.00,0:00:03.00,a",
          "Dialogue: 0,0:00:05.00,0:00:07.00,b", "", "[Fonts]", "fontname: x.ttf"}},
        {"ASS sorted: no event crosses a Format line or an [Events] line, which stay where they are; a comment "
         "goes with the event before it",
         SubtitleFormat::Ass,
         {"[Events]", "Format: Layer, Start, End, Text", "Dialogue: 0,0:00:45.00,0:00:47.00,c",
          "Dialogue: 0,0:00:01.00,0:00:03.00,a", "Comment: 0,0:00:02.00,0:00:03.00,note", "Format: Start, End, Text",
          "Dialogue: 0:01:10.00,0:01:12.00,e", "Dialogue: 0:00:05.00,0:00:07.00,b", "[Events]",
          "Dialogue: 0,0:00:30.00,0:00:32.00,,0,0,0,,d"},
         true,
         {"[Events]", "Format: Layer, Start, End, Text", "Dialogue: 0,0:00:01.00,0:00:03.00,a",
          "Comment: 0,0:00:02.00,0:00:03.00,note", "Dialogue: 0,0:00:45.00,0:00:47.00,c", "Format: Start, End, Text",
          "Dialogue: 0:00:05.00,0:00:07.00,b", "Dialogue: 0:01:10.00,0:01:12.00,e", "[Events]",
          "Dialogue: 0,0:00:30.00,0:00:32.00,,0,0,0,,d"}},
        {"MPL2: a short one grows into the gap",
         SubtitleFormat::Mpl2,
         {"[10][12]a", "[40][60]b"},
         false,
         {"[10][20]a", "[40][60]b"}},
        {"TM: only the order, the closing line stays last",
         SubtitleFormat::Tm,
         {"00:00:20:b", "00:00:10:a", "00:00:00:"},
         true,
         {"00:00:10:a", "00:00:20:b", "00:00:00:"}},
        {"TM: a line without text goes with the subtitle it ends",
         SubtitleFormat::Tm,
         {"00:00:20:b", "00:00:10:a", "00:00:12:", "", "00:00:00:"},
         true,
         {"00:00:10:a", "00:00:12:", "00:00:20:b", "", "00:00:00:"}},
    };
    for (const FileCase& c : cases) {
        const LineList source = ListOf(c.source);
        // The line ranges in this result are indexes into the source, so the two must be passed on
        // together.
        const CheckedFile file = ReadCheckedFile(source, c.format, 0);
        LineList out;
        RepairFile(source, file, {}, c.sort, out);
        EXPECT_EQ(LinesOf(out), c.repaired) << c.what;
        // A subtitle whose line came to read as a rate line would vanish without an error;
        // counting the subtitles in the output catches that.
        EXPECT_EQ(ReadCheckedFile(out, c.format, 0).subtitles.size(), file.subtitles.size()) << c.what;
        LineList again;
        RepairFile(out, ReadCheckedFile(out, c.format, 0), {}, c.sort, again);
        EXPECT_EQ(LinesOf(again), c.repaired) << c.what << ": a second repair";
    }
}

// Tags and the leading slash are not part of the visible text. A blank line inside a block does
// not end it: "ma kota" still belongs to the first subtitle, because no new number and time line
// start there.
TEST(ReadCheckedFile, TakesTimesAndVisibleText) {
    const LineList sr = ListOf(
        {"1", "00:00:01,000 --> 00:00:02,000", "<i>Ala</i>", "", "ma kota", "", "2", "00:00:03,000 --> 00:00:04,000"});
    const CheckedFile file = ReadCheckedFile(sr, SubtitleFormat::Sr, 0);
    ASSERT_EQ(file.subtitles.size(), 2u);
    EXPECT_EQ(file.subtitles[0].timed.lines, (std::vector<std::string>{"Ala", "ma kota"}));
    EXPECT_EQ(file.subtitles[0].firstLine, 0u);
    EXPECT_EQ(file.subtitles[0].endLine, 6u);
    EXPECT_EQ(file.subtitles[1].timed.start, 3000);
    EXPECT_TRUE(file.subtitles[1].timed.lines.empty());

    // TM ends as the conversions give them: cut before the next start.
    const CheckedFile tm = ReadCheckedFile(
        ListOf({"00:00:10:/Ala ma kota, a kot ma Alę", "00:00:11:b", "00:00:15:", "00:00:00:"}), SubtitleFormat::Tm, 0);
    ASSERT_EQ(tm.subtitles.size(), 2u);
    // A TM line holds only a start. The next subtitle at 11000 cuts this one to 10999, while the
    // line without text ends b at exactly 15000.
    EXPECT_EQ(tm.subtitles[0].timed.end, 10999);
    EXPECT_EQ(tm.subtitles[0].timed.lines, (std::vector<std::string>{"Ala ma kota, a kot ma Alę"}));
    EXPECT_EQ(tm.subtitles[1].timed.end, 15000);  // ended by the line without text
}

}  // namespace

namespace testing {
namespace {

// The exit status is 1 when there are findings or the input is refused, 2 when -o comes without
// --repair, and 0 for a report without findings or a repair.
TEST(CheckCommand, ReportsAndRepairs) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    WriteBytes(dir / "a.srt",
               "1\r\n00:00:01,000 --> 00:00:03,000\r\nTekst\r\n\r\n2\r\n00:00:02,000 --> 00:00:02,500\r\nDwa\r\n");
    WriteBytes(dir / "ok.srt", "1\r\n00:00:01,000 --> 00:00:03,000\r\nTekst\r\n");
    // Neither this file nor its row gives a frame rate, so the frames cannot be turned into
    // seconds and the command must refuse.
    WriteBytes(dir / "plain.txt", "{25}{80}a\n");
    const CommandRow rows[] = {
        {"a report: one line per finding, a count per kind",
         {"check", "a.srt"},
         1,
         "napis 1, wiersz 1: napis w napisie\nnapis 2, wiersz 5: za krótki\nnapis w napisie: 1\nza krótki: 1\n"
         "razem: 2\n",
         ""},
        {"settable limits", {"check", "--min-duration", "400", "ok.srt"}, 0, "razem: 0\n", ""},
        {"repaired",
         {"check", "--repair", "a.srt"},
         0,
         "1\r\n00:00:01,000 --> 00:00:01,999\r\nTekst\r\n\r\n2\r\n00:00:02,000 --> 00:00:03,000\r\nDwa\r\n",
         ""},
        {"MDVD needs the rate",
         {"check", "plain.txt"},
         1,
         "",
         "Potrzebna jest liczba klatek na sekundę filmu: podaj ją opcją --fps.\n"},
        {"a limit that is no number",
         {"check", "--max-cps", "x", "ok.srt"},
         1,
         "",
         "Została wprowadzona niepoprawna wartość!!!\n"},
        {"-o without --repair", {"check", "ok.srt", "-o", "x.srt"}, 2, "", "vorin-cli: "},
    };
    for (const CommandRow& c : rows) CheckCommandRow(c, dir.path());
}

}  // namespace
}  // namespace testing
}  // namespace vorin
