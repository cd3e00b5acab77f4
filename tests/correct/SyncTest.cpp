// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TestLines.h"
#include "TestRates.h"
#include "correct/Sync.h"

namespace vorin {
namespace {

// Checks Synchronise, which moves two chosen subtitles to given times and stretches the others
// along the same straight line, and SubtitleAtLine, which maps a line to a subtitle number. Rows
// of this type feed the success test, where the outcome is checked before the resulting lines. A
// second table holds pairs of points that must be refused with a specific outcome and an empty
// result. Subtitles are numbered from 1, and rate lines and closing lines are not counted.
struct SyncCase {
    const char* what;
    SubtitleFormat format;
    // Empty for formats that need no frame rate; the loop then passes a default ExactRate.
    const char* rate;
    // A subtitle number and the new start time in milliseconds, whatever unit the format uses: {1,
    // 11000} puts subtitle 1 at 11 s.
    SyncPoint first;
    SyncPoint second;
    Lines source;
    Lines result;
};

// A time t maps to new1 + (t - old1) × (new2 - new1) / (old2 - old1), also outside the two points.
// In the first row the end at 12 s gives 11 + 2 × 22 / 20 = 13.2 s. Only the final value may be
// rounded: at 23.976 fps frame 504 maps to 553.85, so 554, while rounding the two points to frames
// 264 and 527 first would give 553.
TEST(Synchronise, LandsBothPointsExactlyAndStretchesBetween) {
    // Starts of 10, 20 and 30 s keep the × 1.1 results on whole milliseconds, so the rows sharing
    // this source do not depend on rounding.
    const Lines sr = {"1", "00:00:10,000 --> 00:00:12,000", "a", "", "2", "00:00:20,000 --> 00:00:22,000", "b", "",
                      "3", "00:00:30,000 --> 00:00:32,000", "c"};
    const SyncCase cases[] = {
        {"SR: × 1.1 from subtitle 1 to 3",
         SubtitleFormat::Sr,
         "",
         {1, 11000},
         {3, 33000},
         sr,
         {"1", "00:00:11,000 --> 00:00:13,200", "a", "", "2", "00:00:22,000 --> 00:00:24,200", "b", "", "3",
          "00:00:33,000 --> 00:00:35,200", "c"}},
        {"SR: the points in either order",
         SubtitleFormat::Sr,
         "",
         {3, 33000},
         {1, 11000},
         sr,
         {"1", "00:00:11,000 --> 00:00:13,200", "a", "", "2", "00:00:22,000 --> 00:00:24,200", "b", "", "3",
          "00:00:33,000 --> 00:00:35,200", "c"}},
        {"SR: halves go to the even millisecond",
         SubtitleFormat::Sr,
         "",
         {1, 0},
         {2, 1000},
         {"1", "00:00:00,000 --> 00:00:00,001", "2", "00:00:02,000 --> 00:00:02,003"},
         {"1", "00:00:00,000 --> 00:00:00,000", "2", "00:00:01,000 --> 00:00:01,002"}},
        {"SR: a time before 0 becomes 0, lines that do not read stay",
         SubtitleFormat::Sr,
         "",
         {2, 0},
         {3, 5000},
         {"1", "00:00:02,000 --> 00:00:04,000", "x", "2", "00:00:10,000 --> 00:00:11,000", "3",
          "00:00:20,000 --> 00:00:21,000", "4", "bad time"},
         {"1", "00:00:00,000 --> 00:00:00,000", "x", "2", "00:00:00,000 --> 00:00:00,500", "3",
          "00:00:05,000 --> 00:00:05,500", "4", "bad time"}},
        // MDVD: the new times become frames inside the one rounding.
        {"MDVD at 25, the rate line stays and is no subtitle",
         SubtitleFormat::Mdvd,
         "25",
         {1, 11000},
         {3, 33000},
         {"{1}{1}25", "{250}{300}a", "{500}{550}b", "junk", "{750}{800}c"},
         {"{1}{1}25", "{275}{330}a", "{550}{605}b", "{825}{880}c"}},
        {"MDVD at 23.976: 11 s is frame 263.736",
         SubtitleFormat::Mdvd,
         "23.976",
         {1, 11000},
         {2, 22000},
         {"{240}{264}a", "{480}{504}b"},
         {"{264}{290}a", "{527}{554}b"}},
        {"MPL2: tenths, an empty end stays empty",
         SubtitleFormat::Mpl2,
         "",
         {1, 11000},
         {3, 33000},
         {"[100][120]a", "[200][]b", "junk", "[300][320]c"},
         {"[110][132]a", "[220][]b", "[330][352]c"}},
        {"TM: whole seconds, the closing line stays",
         SubtitleFormat::Tm,
         "",
         {1, 11000},
         {3, 33000},
         {"00:00:10:a", "00:00:20:b", "no time", "00:00:30:c", "00:00:00:"},
         {"00:00:11:a", "00:00:22:b", "00:00:33:c", "00:00:00:"}},
        {"TM: milliseconds of the new times round once",
         SubtitleFormat::Tm,
         "",
         {1, 10500},
         {2, 21500},
         {"00:00:10:a", "00:00:20:b", "00:00:30:c"},
         {"00:00:10:a", "00:00:22:b", "00:00:32:c", "00:00:00:"}},
    };
    for (const SyncCase& c : cases) {
        LineList result;
        // Rate expects its text to read as a rate, so a row with an empty one must bypass it.
        const SyncResult sync = Synchronise(ListOf(c.source), c.format, c.first, c.second,
                                            *c.rate ? Rate(c.rate) : ExactRate{}, result, {});
        EXPECT_EQ(sync.outcome, SyncOutcome::Synchronised) << c.what;
        EXPECT_EQ(LinesOf(result), c.result) << c.what;
    }
}

TEST(Synchronise, RefusesPointsThatCannotStretchAndGivesNothing) {
    // Subtitles 1 and 2 start together, which leaves no distance to divide by when both are
    // chosen. The closing line makes four lines but only three subtitles, so number 4 is already
    // past the last.
    const Lines tm = {"00:00:10:a", "00:00:10:b", "00:00:30:c", "00:00:00:"};
    struct Case {
        const char* what;
        SyncPoint first;
        SyncPoint second;
        SyncOutcome outcome;
    };
    const Case cases[] = {
        {"the same subtitle twice", {2, 1000}, {2, 5000}, SyncOutcome::SameSubtitle},
        {"two subtitles at one time", {1, 1000}, {2, 5000}, SyncOutcome::EqualTimes},
        {"a number past the last subtitle (the closing line is none)", {1, 1000}, {4, 5000}, SyncOutcome::PastLast},
        {"a number below 1", {0, 1000}, {3, 5000}, SyncOutcome::PastLast},
    };
    for (const Case& c : cases) {
        // A fresh list for each row, so the check for emptiness cannot be upset by an earlier row.
        LineList result;
        const SyncResult sync = Synchronise(ListOf(tm), SubtitleFormat::Tm, c.first, c.second, {}, result, {});
        EXPECT_EQ(sync.outcome, c.outcome) << c.what;
        // The count is filled in on a refusal as well, so a caller can rely on it without a
        // successful sync.
        EXPECT_EQ(sync.subtitles, 3u) << c.what;
        EXPECT_TRUE(result.empty()) << c.what;
    }
}

// A line belongs to the last subtitle that starts at or before it. In the MDVD list, index 2
// ("junk") gives 1 and index 99 gives 2, while the rate line at index 0 comes before the first
// subtitle and gives no number.
TEST(SubtitleAtLine, GivesTheSubtitleAClickedLineBelongsTo) {
    const LineList sr =
        ListOf({"1", "00:00:01,000 --> 00:00:02,000", "a", "", "2", "00:00:03,000 --> 00:00:04,000", "b"});
    const LineList mdvd = ListOf({"{1}{1}25", "{10}{20}a", "junk", "{30}{40}b"});
    struct Case {
        const char* what;
        // A reference, so the list must outlive the table; both lists are locals declared above
        // it.
        const LineList& lines;
        SubtitleFormat format;
        // Counted from 0, unlike the subtitle number expected for it, which counts from 1.
        std::size_t line;
        std::optional<std::size_t> number;
    };
    const Case cases[] = {
        {"an SR number line", sr, SubtitleFormat::Sr, 0, 1},
        {"an SR text line", sr, SubtitleFormat::Sr, 2, 1},
        {"the blank after a block", sr, SubtitleFormat::Sr, 3, 1},
        {"the next block's time line", sr, SubtitleFormat::Sr, 5, 2},
        {"the MDVD rate line is no subtitle", mdvd, SubtitleFormat::Mdvd, 0, std::nullopt},
        {"the first MDVD subtitle", mdvd, SubtitleFormat::Mdvd, 1, 1},
        {"a line between subtitles", mdvd, SubtitleFormat::Mdvd, 2, 1},
        {"the second", mdvd, SubtitleFormat::Mdvd, 3, 2},
        {"past the end", mdvd, SubtitleFormat::Mdvd, 99, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(SubtitleAtLine(c.lines, c.format, c.line), c.number) << c.what;
}

}  // namespace
}  // namespace vorin
