// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "TestLines.h"
#include "core/LineList.h"
#include "core/format/Mpl2.h"

namespace vorin {
namespace {

// Pins how MPL2 subtitle lines are read, timed and written. Each table row goes through
// ReadMpl2Line, which splits a line into start, optional end and text; Mpl2EndOf then needs such a
// read line to work out the end. The last test goes the other way, from numbers to lines in a
// LineList. The tests share no state, so a row can be added to either table on its own.
TEST(ReadMpl2Line, TakesTheShapeWithOrWithoutAnEndAndKeepsTheText) {
    struct Case {
        const char* line;
        // When false, the row stops here: the fields below keep their defaults and are not
        // compared.
        bool reads;
        std::int32_t start = 0;
        bool hasEnd = false;
        std::int32_t end = 0;
        const char* text = "";
    };
    // Blanks before the first bracket and at the end of the line go, while those that open the
    // text stay. 2147483647 is the largest 32-bit value, so one more in either field refuses the
    // line.
    const Case cases[] = {
        {"[10][25]/Ala ma kota|kot ma Ale", true, 10, true, 25, "/Ala ma kota|kot ma Ale"},
        {"   [10][25]  two blanks kept inside  ", true, 10, true, 25, "  two blanks kept inside"},
        {"[10][]short", true, 10, false, 0, "short"},
        {"[0][0]", true, 0, true, 0, ""},
        // Numbers are integer text, as everywhere in the program.
        {"[ 12][$1F]x", true, 12, true, 31, "x"},
        {"[-5][+7]x", true, -5, true, 7, "x"},
        {"[2147483647][2147483647]x", true, 2147483647, true, 2147483647, "x"},
        {"[10][20][30]x", true, 10, true, 20, "[30]x"},
        {"[10]no second pair", false},
        {"[10] [20]blank between", false},
        {"[10][20", false},
        {"[10", false},
        {"[][20]no start", false},
        {"[x][20]t", false},
        {"[10][2x]t", false},
        {"[10][20 ]trailing blank in the end", false},
        {"[2147483648][0]too big", false},
        {"[10][2147483648]end too big", false},
        {"x[10][20]text first", false},
        {"{10}{20}mdvd", false},
        {"", false},
    };
    for (const Case& c : cases) {
        Mpl2Line line;
        // An ASSERT, since the fields mean nothing once the answer itself is wrong.
        ASSERT_EQ(ReadMpl2Line(c.line, line), c.reads) << c.line;
        if (!c.reads) continue;
        EXPECT_EQ(line.start, c.start) << c.line;
        EXPECT_EQ(line.hasEnd, c.hasEnd) << c.line;
        if (c.hasEnd) EXPECT_EQ(line.end, c.end) << c.line;
        EXPECT_EQ(line.text, c.text) << c.line;
    }
}

TEST(Mpl2EndOf, AnEmptyEndGivesTheStartPlusTheMdvdDurationOfTheText) {
    struct Case {
        std::string line;
        bool utf8;
        std::int64_t end;
    };
    std::string letters;  // 22 characters, 44 bytes
    // One two-byte UTF-8 character per turn. Counted as characters the 22 give 10 + 20 = 30, as 22
    // plain letters do; counted as 44 bytes they would fall in the next step and give 40.
    for (int i = 0; i < 22; ++i) letters += "\xC4\x85";
    // The rows sit on both sides of each step: 21 characters add 10, 22 to 41 add 20, and 42 add
    // 30.
    const Case cases[] = {
        {"[10][15]given", false, 15},
        {"[10][]", false, 20},
        {"[10][]" + std::string(21, 'a'), false, 20},
        {"[10][]" + std::string(22, 'a'), false, 30},
        {"[10][]" + std::string(41, 'a'), false, 30},
        {"[10][]" + std::string(42, 'a'), false, 40},
        // "|" and "/" are characters of the text like any other.
        {"[10][]/" + std::string(10, 'a') + "|" + std::string(10, 'b'), false, 30},
        {"[10][]" + letters, true, 30},
        {"[10][]" + std::string(21, '\xB9'), false, 20},
        {"[10][]" + std::string(22, '\xB9'), false, 30},
        // Past the 32-bit range, still exact.
        {"[2147483647][]x", false, 2147483657LL},
    };
    for (const Case& c : cases) {
        Mpl2Line line;
        ASSERT_TRUE(ReadMpl2Line(c.line, line)) << c.line;
        EXPECT_EQ(Mpl2EndOf(line, c.utf8), c.end) << c.line;
    }
}

TEST(AppendMpl2Line, WritesTimesAnMpl2ReaderTakesBack) {
    LineList lines;
    // The three calls cover a line as given, times out of range at both ends (-5 becomes 0,
    // 2147483648 becomes 2147483647), and the form without an end, which writes empty brackets.
    AppendMpl2Line(lines, 10, 25, "/a|b");
    AppendMpl2Line(lines, -5, 2147483648LL, "held");
    AppendMpl2Line(lines, 30, "open end");
    EXPECT_EQ(LinesOf(lines), (Lines{"[10][25]/a|b", "[0][2147483647]held", "[30][]open end"}));
}

}  // namespace
}  // namespace vorin
