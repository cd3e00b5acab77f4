// SPDX-License-Identifier: GPL-3.0-or-later
// The rate line of MDVD files ({1}{1}23.976) through every operation that
// reads MDVD: it is no subtitle, and it stays first as it is.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TestLines.h"
#include "TestRates.h"
#include "convert/Convert.h"
#include "core/format/Mdvd.h"
#include "correct/Correct.h"
#include "correct/Retime.h"
#include "correct/Sync.h"
#include "joinsplit/JoinSplit.h"

namespace vorin {
namespace {

// Checks that an MDVD line such as {1}{1}23.976 is kept apart from the subtitles when text is
// shifted, converted, joined and split. It has that role just as the first line that reads;
// further down it is an ordinary subtitle. The reverse is checked too: rewriting times must not
// turn a subtitle whose text is a number into such a line, so its end is put one frame later. Rows
// are built with ListOf and compared through LinesOf.
const TimeShift kOneSecond{ClockOffset{0, 0, 1, 0}, ShiftDirection::Add};
const TimeShift kBackOneSecond{ClockOffset{0, 0, 1, 0}, ShiftDirection::Subtract};

TEST(FrameRateLine, StaysFirstAsItIsThroughTheShift) {
    struct Case {
        const char* what;
        TimeShift shift;
        Lines source;
        Lines result;
    };
    // The rate passed in decides, not the one in the line: one second is 25 frames, so {100}
    // becomes {125}, while 23.976 would give 124. Unreadable lines in front do not count, so a
    // rate line in third place is still the first that reads.
    const Case cases[] = {
        {"{1}{1} forward", kOneSecond, {"{1}{1}23.976", "{100}{150}Tekst"}, {"{1}{1}23.976", "{125}{175}Tekst"}},
        {"{0}{0} back", kBackOneSecond, {"{0}{0}25", "{100}{150}Tekst"}, {"{0}{0}25", "{75}{125}Tekst"}},
        {"its blanks stay, the lines before it go",
         kOneSecond,
         {"", "junk", " {1}{1}25 ", "{0}{10}a"},
         {" {1}{1}25 ", "{25}{35}a"}},
        {"a later line like it is a subtitle", kOneSecond, {"{10}{20}a", "{1}{1}25"}, {"{35}{45}a", "{26}{26}25"}},
        {"a rate out of range is a subtitle", kOneSecond, {"{1}{1}250", "{10}{20}a"}, {"{26}{26}250", "{35}{45}a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(LinesOf(ShiftMDVD(ListOf(c.source), c.shift, 25, {})), c.result) << c.what;
}

// A subtitle whose text is a number, moved to {0}{0} or {1}{1} at the head of
// a text without a rate line, would read as the rate line the next time: the
// subtitle gone and every time of the file read at its rate. Shift, retime
// and sync give it one frame instead.
TEST(FrameRateLine, NoTimeRewriteMakesTheFirstSubtitleOne) {
    using Rewrite = std::function<LineList(const LineList&)>;
    // Each of these functions fixes one operation and its settings, so the table can pick it by
    // pointer. This one takes 25 frames off.
    const Rewrite back = [](const LineList& l) { return ShiftMDVD(l, kBackOneSecond, 25, {}); };
    const Rewrite forward = [](const LineList& l) { return ShiftMDVD(l, kOneSecond, 25, {}); };
    // From 25 to 10 the frames are multiplied by 0.4: 2 and 3 become 0.8 and 1.2, both rounding to
    // 1, which is the {1}{1} to be avoided.
    const Rewrite slower = [](const LineList& l) {
        return Retime(l, SubtitleFormat::Mdvd, Rate("25"), Rate("10"), {});
    };
    const Rewrite faster = [](const LineList& l) {
        return Retime(l, SubtitleFormat::Mdvd, Rate("1"), Rate("200"), {});
    };
    // Subtitle 1 to 0:00:00, subtitle 2 to 0:00:00,040 (frame 1 at 25).
    const Rewrite squeezed = [](const LineList& l) {
        LineList out;
        // The lines come back through out and the outcome as the return value, so the outcome is
        // checked here. A failed EXPECT does not stop the test, and the lines are still compared.
        EXPECT_EQ(Synchronise(l, SubtitleFormat::Mdvd, {1, 0}, {2, 40}, Rate("25"), out, {}).outcome,
                  SyncOutcome::Synchronised);
        return out;
    };
    struct Case {
        const char* what;
        const Rewrite* rewrite;
        Lines source;
        Lines result;
    };
    // {3}{5} minus 25 is held at {0}{0}; with 25 as its text it would read as a rate line, so it
    // is written {0}{1}. The extra frame is given just where needed: a subtitle further down, or
    // one whose text is Tekst or 250, may stay at {0}{0}.
    const Case cases[] = {
        {"shift back: both frames held at 0", &back, {"{3}{5}25", "{100}{200}a"}, {"{0}{1}25", "{75}{175}a"}},
        {"shift back onto {1}{1}", &back, {"{26}{26}23.976", "{100}{200}a"}, {"{1}{2}23.976", "{75}{175}a"}},
        {"shift forward of frames below 0", &forward, {"{-24}{-24}30", "{10}{20}a"}, {"{1}{2}30", "{35}{45}a"}},
        {"retime to fewer frames", &slower, {"{2}{3}25", "{100}{200}a"}, {"{1}{2}25", "{40}{80}a"}},
        {"sync squeezing it to nothing", &squeezed, {"{3}{5}25", "{100}{200}a"}, {"{0}{1}25", "{1}{2}a"}},
        {"a later subtitle stays as it comes", &back, {"{30}{40}a", "{3}{5}25"}, {"{5}{15}a", "{0}{0}25"}},
        {"so does the one after a rate line", &back, {"{1}{1}25", "{3}{5}25"}, {"{1}{1}25", "{0}{0}25"}},
        {"a text that is no rate stays", &back, {"{3}{5}Tekst", "{3}{5}250"}, {"{0}{0}Tekst", "{0}{0}250"}},
        // Frames past 2^31 - 1 would not read: the second subtitle would be
        // the first that reads.
        {"frames past the last that reads are held there",
         &faster,
         {"{20000000}{20000010}a", "{0}{0}25"},
         {"{2147483647}{2147483647}a", "{0}{0}25"}},
    };
    for (const Case& c : cases) {
        const LineList result = (*c.rewrite)(ListOf(c.source));
        EXPECT_EQ(LinesOf(result), c.result) << c.what;
        // Checks the rule itself beside the exact lines: a rate line is found afterwards exactly
        // when there was one before.
        EXPECT_EQ(FindFrameRateLine(result).found, FindFrameRateLine(ListOf(c.source)).found) << c.what;
    }
}

TEST(FrameRateLine, IsNoSubtitleAfterConversion) {
    struct Case {
        const char* what;
        Lines source;
        Lines tm;
        Lines sr;
        Lines mpl2;
    };
    // At the passed rate of 24, 240 frames are 10 s; the 23.976 in the line is not applied, as it
    // would give 10,010 in SR. In the last row {1}{1}25 comes second and is converted: 1 / 24 s is
    // 42 ms in SR and falls to 0 in TM and in tenths.
    const Case cases[] = {
        {"a rate line",
         {"{1}{1}23.976", "{240}{264}Tekst"},
         {"00:00:10:Tekst", "00:00:00:"},
         {"1", "00:00:10,000 --> 00:00:11,000", "Tekst", ""},
         {"[100][110]Tekst"}},
        {"{0}{0} with a comma",
         {"{0}{0}25,000", "{240}{264}Tekst"},
         {"00:00:10:Tekst", "00:00:00:"},
         {"1", "00:00:10,000 --> 00:00:11,000", "Tekst", ""},
         {"[100][110]Tekst"}},
        {"not the first line that reads",
         {"{240}{264}Tekst", "{1}{1}25"},
         {"00:00:10:Tekst", "00:00:00:25", "00:00:00:"},
         {"1", "00:00:10,000 --> 00:00:11,000", "Tekst", "", "2", "00:00:00,042 --> 00:00:00,042", "25", ""},
         {"[100][110]Tekst", "[0][0]25"}},
    };
    for (const Case& c : cases) {
        const ConvertResult tm = ConvertToTM(ListOf(c.source), SubtitleFormat::Mdvd, 24, {});
        EXPECT_EQ(LinesOf(tm.lines), c.tm) << c.what;
        EXPECT_EQ(LinesOf(ConvertTo(SubtitleFormat::Sr, ListOf(c.source), SubtitleFormat::Mdvd, 24, {}).lines), c.sr)
            << c.what;
        EXPECT_EQ(LinesOf(ConvertTo(SubtitleFormat::Mpl2, ListOf(c.source), SubtitleFormat::Mdvd, 24, {}).lines),
                  c.mpl2)
            << c.what;
        // MDVD to MDVD keeps every line, the rate line with them.
        EXPECT_EQ(LinesOf(ConvertToMDVD(ListOf(c.source), SubtitleFormat::Mdvd, 0, {}).lines), c.source) << c.what;
    }
    // A file of nothing but its rate line asks for no rate: nothing needs one.
    EXPECT_FALSE(ConvertToTM(ListOf({"{1}{1}25"}), SubtitleFormat::Mdvd, 0, {}).needsFrameRate);
}

TEST(FrameRateLine, JoiningKeepsPartOnesFirstAndLeavesOutTheOthers) {
    struct Case {
        const char* what;
        Lines joined;
        Lines part;
        Lines result;
    };
    // The part's frames move by 1000, so {10} becomes {1010}. Its rate line is dropped even when
    // the joined text has none, since behind other subtitles it would count as one itself.
    const Case cases[] = {
        {"both parts have one",
         {"{1}{1}25", "{10}{20}a"},
         {"{1}{1}25", "{10}{20}b"},
         {"{1}{1}25", "{10}{20}a", "{1010}{1020}b"}},
        {"only the later part has one", {"{10}{20}a"}, {"{0}{0}23.976", "{10}{20}b"}, {"{10}{20}a", "{1010}{1020}b"}},
        {"a part without one is joined whole",
         {"{1}{1}25", "{10}{20}a"},
         {"{1}{1}Tekst", "{10}{20}b"},
         {"{1}{1}25", "{10}{20}a", "{1001}{1001}Tekst", "{1010}{1020}b"}},
    };
    for (const Case& c : cases) {
        LineList joined = ListOf(c.joined);
        JoinPart(joined, ListOf(c.part), SubtitleFormat::Mdvd, 1000, {});
        EXPECT_EQ(LinesOf(joined), c.result) << c.what;
    }
}

TEST(FrameRateLine, SplittingBeginsEveryPartWithIt) {
    struct Case {
        const char* what;
        Lines joined;
        // Lengths in frames of the parts before the last, whose end is open.
        std::vector<std::int32_t> lengths;
        std::vector<Lines> parts;
    };
    // A part counts its frames from the sum of the lengths before it: with 1000 and 500 the third
    // starts at 1500, so {1510}{1520} becomes {10}{20}. In the same way {1001}{1001}25 would land
    // on {1}{1} and gets its end at 2. With a boundary of 0 the first part holds the rate line
    // alone and is still given, because a subtitle follows in the next.
    const Case cases[] = {
        {"two parts",
         {"{1}{1}25", "{10}{20}a", "{1010}{1020}b"},
         {1000},
         {{"{1}{1}25", "{10}{20}a"}, {"{1}{1}25", "{10}{20}b"}}},
        {"three parts, the rate line as it is",
         {" {0}{0}23.976", "{10}{20}a", "{1010}{1020}b", "{1510}{1520}c"},
         {1000, 500},
         {{" {0}{0}23.976", "{10}{20}a"}, {" {0}{0}23.976", "{10}{20}b"}, {" {0}{0}23.976", "{10}{20}c"}}},
        {"it never crosses, not even a boundary of 0",
         {"{1}{1}25", "{10}{20}a"},
         {0},
         {{"{1}{1}25"}, {"{1}{1}25", "{10}{20}a"}}},
        {"a last part of nothing but the rate line is not given",
         {"{1}{1}25", "{10}{20}a"},
         {1000},
         {{"{1}{1}25", "{10}{20}a"}}},
        {"nor a file of nothing but the rate line", {"{1}{1}25"}, {1000}, {}},
        {"without one the parts are as they were",
         {"{10}{20}a", "{1010}{1020}b"},
         {1000},
         {{"{10}{20}a"}, {"{10}{20}b"}}},
        {"without one, a later part's first subtitle shows a frame rather than read as one",
         {"{10}{20}a", "{1001}{1001}25", "{1100}{1200}b"},
         {1000},
         {{"{10}{20}a"}, {"{1}{2}25", "{100}{200}b"}}},
        {"so does one of a part that starts at 0, copied as it is otherwise",
         {"{0}{5}a", " {1}{1}25 ", " {2}{3}c"},
         {0},
         {{"{0}{5}a"}, {"{1}{2}25", " {2}{3}c"}}},
    };
    for (const Case& c : cases) {
        const std::vector<PartFile> parts = CutJoinedLines(ListOf(c.joined), SubtitleFormat::Mdvd, c.lengths, {});
        std::vector<Lines> got;
        for (const PartFile& part : parts) got.push_back(LinesOf(part.lines));
        // Comparing the nested lists at once also checks the number of parts.
        EXPECT_EQ(got, c.parts) << c.what;
    }
}

}  // namespace
}  // namespace vorin
