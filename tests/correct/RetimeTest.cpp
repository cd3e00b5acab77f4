// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "TestLines.h"
#include "TestRates.h"
#include "correct/Retime.h"

namespace vorin {
namespace {

// Checks Retime, which rescales subtitle times from one frame rate to another in four formats. A
// table of these rows drives the main test: each source is turned into a line list, retimed
// between two rates read from text, and compared line by line with the expected result. Two
// further tests work on whole lists: one converts there and back and expects the starting frames,
// the other expects the byte order mark to survive.
struct RetimeCase {
    const char* what;
    SubtitleFormat format;
    const char* from;
    const char* to;
    Lines source;
    // Unreadable lines are missing here for MDVD, MPL2 and TM but stay in place for SR. TM results
    // end with "00:00:00:" even when the source has no such line.
    Lines result;
};

// The two directions are easy to swap. From 23.976 to 25 an MDVD frame grows, 959 × 25 / 23.976 =
// 999.96, so 1000, while an SR time shrinks, 60000 ms × 23.976 / 25 = 57542.4, so 57,542. Exact
// halves show the rounding rule: × 1.25 takes frame 2 to 2.5 and then 2, but frame 6 to 7.5 and
// then 8.
TEST(Retime, ScalesEveryTimeOnceWithHalvesToEven) {
    const RetimeCase cases[] = {
        // MDVD keeps each subtitle's time: frames × to / from.
        {"MDVD 25 to 23.976", SubtitleFormat::Mdvd, "25", "23.976", {"{1000}{2500}Tekst"}, {"{959}{2398}Tekst"}},
        {"MDVD 23.976 to 25", SubtitleFormat::Mdvd, "23.976", "25", {"{959}{2398}Tekst"}, {"{1000}{2500}Tekst"}},
        {"MDVD halves go to the even frame (× 1.25)",
         SubtitleFormat::Mdvd,
         "23.976",
         "29.97",
         {"{2}{6}a", "{10}{14}b"},
         {"{2}{8}a", "{12}{18}b"}},
        {"MDVD rate line says the new rate and stays first",
         SubtitleFormat::Mdvd,
         "23.976",
         "25",
         {"junk", " {1}{1}23.976 ", "{959}{2398}Tekst"},
         {"{1}{1}25", "{1000}{2500}Tekst"}},
        {"MDVD a rate line with a comma gets the new rate's own text",
         SubtitleFormat::Mdvd,
         "25",
         "29.97",
         {"{0}{0}25,000", "{100}{200}x"},
         {"{0}{0}29.97", "{120}{240}x"}},
        {"MDVD keeps formatting, drops what does not read, outer blanks go",
         SubtitleFormat::Mdvd,
         "25",
         "50",
         {"  {1}{2}{y:i}a b  ", "", "{100}"},
         {"{2}{4}{y:i}a b"}},
        {"MDVD a frame below 0 becomes 0", SubtitleFormat::Mdvd, "25", "50", {"{-5}{10}x"}, {"{0}{20}x"}},
        {"MDVD the largest frames do not overflow, and are held at the last that reads",
         SubtitleFormat::Mdvd,
         "1",
         "200",
         {"{2147483647}{-2147483648}x"},
         {"{2147483647}{0}x"}},
        // TM and SR play faster or slower: times × from / to.
        {"SR the PAL speed-up",
         SubtitleFormat::Sr,
         "23.976",
         "25",
         {"1", "00:01:00,000 --> 01:00:00,000", "Tekst", "", "2", "junk --> x", "text"},
         {"1", "00:00:57,542 --> 00:57:32,544", "Tekst", "", "2", "junk --> x", "text"}},
        {"SR halves go to the even millisecond",
         SubtitleFormat::Sr,
         "50",
         "100",
         {"7", "00:00:00,001 --> 00:00:00,003"},
         {"7", "00:00:00,000 --> 00:00:00,002"}},
        {"SR ten times faster",
         SubtitleFormat::Sr,
         "1",
         "10",
         {"1", "99:00:00,000 --> 99:59:59,999"},
         {"1", "09:54:00,000 --> 10:00:00,000"}},
        {"SR slower, hours past 99 are written whole",
         SubtitleFormat::Sr,
         "10",
         "1",
         {"1", "20:00:00,000 --> 20:00:00,001"},
         {"1", "200:00:00,000 --> 200:00:00,010"}},
        {"MPL2 the PAL speed-up, an empty end stays empty",
         SubtitleFormat::Mpl2,
         "23.976",
         "25",
         {"[600][620]Tekst", "junk", " [100][]x "},
         {"[575][595]Tekst", "[96][]x"}},
        {"MPL2 halves go to the even tenth",
         SubtitleFormat::Mpl2,
         "1",
         "2",
         {"[3][5]/kursywa|dwa"},
         {"[2][2]/kursywa|dwa"}},
        {"TM the PAL slow-down",
         SubtitleFormat::Tm,
         "25",
         "23.976",
         {"00:00:10:a", "junk", "00:10:00:b", "00:00:00:"},
         {"00:00:10:a", "00:10:26:b", "00:00:00:"}},
        {"TM halves go to the even second, fields are normalised",
         SubtitleFormat::Tm,
         "1",
         "2",
         {"0:0:3:a", "0:0:5:b", "0:1:75:c"},
         {"00:00:02:a", "00:00:02:b", "00:01:08:c", "00:00:00:"}},
    };
    for (const RetimeCase& c : cases) {
        const LineList result = Retime(ListOf(c.source), c.format, Rate(c.from), Rate(c.to), {});
        // EXPECT lets the loop go on after a mismatch, so one run reports each failing row by its
        // title.
        EXPECT_EQ(LinesOf(result), c.result) << c.what;
    }
}

// Rounding moves a frame by at most half, and dividing by a ratio above 1 makes that error smaller
// than half. At 29.97, frame 7 becomes 8.39, so 8, and 8 / 1.1988 = 6.67 rounds back to 7. A
// target rate below 25 would break this.
TEST(Retime, ThereAndBackGivesTheSameFramesWhenTheyGrow) {
    LineList source;
    for (int frame = 0; frame < 5000; frame += 7)
        source.append("{", std::to_string(frame), "}{", std::to_string(frame + 3), "}x");
    // Frames only grow on the way there, so no two meet and the way back is exact.
    for (const char* rate : {"29.97", "30", "50", "100"}) {
        const LineList there = Retime(source, SubtitleFormat::Mdvd, Rate("25"), Rate(rate), {});
        EXPECT_EQ(LinesOf(Retime(there, SubtitleFormat::Mdvd, Rate(rate), Rate("25"), {})), LinesOf(source)) << rate;
    }
}

TEST(Retime, SavesLikeItsSource) {
    const LineList bom = LineList::fromBytes(
        "\xEF\xBB\xBF"
        "{1}{2}x\n");
    // Retime returns a new list, so the mark has to be carried over from the source explicitly.
    EXPECT_TRUE(Retime(bom, SubtitleFormat::Mdvd, Rate("25"), Rate("50"), {}).hasBom());
}

}  // namespace
}  // namespace vorin
