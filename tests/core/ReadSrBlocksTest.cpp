// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TestLines.h"
#include "core/LineList.h"
#include "core/format/SrBlocks.h"

namespace vorin {
namespace {

// A head maker that takes the first eight characters, and fails on a time line
// that does not start with a digit (as a real one fails on unreadable fields).
HeadResult FirstEight(std::string_view timeLine, std::string& head) {
    // The empty check comes first, so that the first character is read only when there is one. A
    // leading blank fails too, so the row with an indented time line passes only if ReadSrBlocks
    // strips the blanks before it calls the maker.
    if (timeLine.empty() || timeLine[0] < '0' || timeLine[0] > '9') return HeadResult::Failed;
    // Replaces whatever the head held: "00:00:01,000 --> 00:00:02,000" gives "00:00:01". A shorter
    // line is taken whole.
    head.assign(timeLine.substr(0, 8));
    return HeadResult::Made;
}

// Each expected line is the head, the connector ":" and the block's text lines joined with "|", so
// "Hello" and "world" under 00:00:01 become "00:00:01:Hello|world".
TEST(ReadSrBlocks, TurnsEachBlockIntoOneLine) {
    struct Case {
        const char* what;
        std::vector<std::string> source;
        std::vector<std::string> result;
    };
    // In the failed head row, "bad time" does not start with a digit, so the walk goes on from
    // that line, passes it as no number, and opens the next block at "7".
    const Case cases[] = {
        {"two blocks, the last without a blank line",
         {"1", "00:00:01,000 --> 00:00:02,000", "Hello", "world", "", "2", "00:00:03,000 --> 00:00:04,000", "Bye"},
         {"00:00:01:Hello|world", "00:00:03:Bye"}},
        {"a time line as the last line gives the head and connector alone",
         {"1", "00:00:01,000 --> 00:00:02,000"},
         {"00:00:01:"}},
        {"blank and blank-only lines add nothing; trailing blanks go",
         {"1", "00:00:01,000 --> 00:00:02,000", "a  ", "   ", "b ", "", "", "2", "00:00:02,000 --> 00:00:03,000", "c"},
         {"00:00:01:a|b", "00:00:02:c"}},
        {"a number opens a block only above a time line; elsewhere it is text",
         {"1", "00:00:01,000 --> 00:00:02,000", "2012", "In", "1984", "we", "", "2", "00:00:05,000 --> 00:00:06,000",
          "x", "3"},
         {"00:00:01:2012|In|1984|we", "00:00:05:x|3"}},
        {"a number with blanks around it is a number",
         {" 1 ", "00:00:01,000 --> 00:00:02,000", "first", "2  ", "00:00:03,000 --> 00:00:04,000", "second"},
         {"00:00:01:first", "00:00:03:second"}},
        {"a time line without a number above it opens a block of its own",
         {"00:00:01,000 --> 00:00:02,000", "a", "", "00:00:03,000 --> 00:00:04,000", "b",
          "00:00:05,000 --> 00:00:06,000", "c"},
         {"00:00:01:a", "00:00:03:b", "00:00:05:c"}},
        {"a block without text ends at the next block, numbered or not",
         {"1", "00:00:01,000 --> 00:00:02,000", "2", "00:00:03,000 --> 00:00:04,000", "00:00:05,000 --> 00:00:06,000",
          "c"},
         {"00:00:01:", "00:00:03:", "00:00:05:c"}},
        {"a failed head skips to the line after the number",
         {"1", "bad time", "7", "00:00:09,000 --> 00:00:10,000", "t"},
         {"00:00:09:t"}},
        {"leading blanks of the time line are removed",
         {"  1", "   00:00:01,000 --> 00:00:02,000", "  x"},
         {"00:00:01:  x"}},
        {"an empty source", {}, {}},
    };
    for (const Case& c : cases) {
        LineList result;
        // FirstEight never answers Stop, so each walk must finish and return true, even over an
        // empty source or after a failed head. The null last argument runs the walk without
        // progress calls.
        EXPECT_TRUE(ReadSrBlocks(ListOf(c.source), result, ":", FirstEight, nullptr));
        EXPECT_EQ(LinesOf(result), c.result) << c.what;
    }
}

TEST(ReadSrBlocks, ReportsProgressAsTheWalkGoes) {
    using Calls = std::vector<std::pair<std::int64_t, std::int64_t>>;
    // Gathers the progress pairs only; the lines made are dropped. The second value is the index
    // of the last source line, so seven lines report 6, and the first is the index where the walk
    // goes on, which is one past the second at the end. A walk that finishes adds a closing (1,
    // 2), whatever the size of the source; a stopped one does not.
    auto run = [](const std::vector<std::string>& source, HeadMaker maker) {
        Calls calls;
        LineList result;
        ReadSrBlocks(ListOf(source), result, "", maker,
                     [&](std::int64_t i, std::int64_t n) { calls.emplace_back(i, n); });
        return calls;
    };
    // Block 1 ends at the next number: (4, 6). Block 2 runs to the end: (7, 6).
    EXPECT_EQ(run({"1", "00:00:01,000", "a", "", "2", "00:00:02,000", "b"}, FirstEight),
              (Calls{{4, 6}, {7, 6}, {1, 2}}));
    // Lines that are not numbers and failed heads report one line each.
    EXPECT_EQ(run({"x", "1", "bad"}, FirstEight), (Calls{{1, 2}, {2, 2}, {3, 2}, {1, 2}}));
    // A stop ends the walk with no further calls at all.
    EXPECT_EQ(run({"x", "1", "00:00:01,000", "a"}, [](std::string_view, std::string&) { return HeadResult::Stop; }),
              (Calls{{1, 3}}));
}

// Lines made before the stop stay in the result, and the block being opened when it comes adds
// nothing.
TEST(ReadSrBlocks, StopLeavesTheResultAsItWas) {
    LineList result;
    int heads = 0;
    bool finished = ReadSrBlocks(
        ListOf({"1", "00:00:01,000", "a", "", "2", "00:00:02,000", "b"}), result, "",
        [&](std::string_view, std::string& head) {
            // Filled in on the stopping call as well, so the test also shows that a head handed
            // over together with Stop is not written.
            head = "{1}{2}";
            return ++heads == 2 ? HeadResult::Stop : HeadResult::Made;
        },
        nullptr);
    // False tells the caller that the walk was cut short, since the result alone looks like that
    // of a shorter source.
    EXPECT_FALSE(finished);
    // The first block alone: head "{1}{2}", an empty connector, and the text "a".
    EXPECT_EQ(LinesOf(result), std::vector<std::string>{"{1}{2}a"});
}

}  // namespace
}  // namespace vorin
