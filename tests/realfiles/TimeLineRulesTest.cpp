// SPDX-License-Identifier: GPL-3.0-or-later
// What real files written by other programs hold in their time lines: times
// before the start, milliseconds without their leading zeros, credits typed
// by hand, lines indented with a tab. A table per rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestLines.h"
#include "convert/Convert.h"
#include "core/format/Detect.h"
#include "core/format/Sr.h"
#include "core/format/Tm.h"
#include "correct/Correct.h"
#include "joinsplit/JoinSplit.h"

namespace vorin {
namespace {

// Signs count over the whole clock, hours to milliseconds: "-1:02:03.5" is -(3600 + 120 + 3.5) s,
// so -3723500 ms, not an hour back and two minutes forward.
TEST(SrTimeShape, ReadsSignsOneDigitFieldsAndTheCreditsArrow) {
    struct Case {
        const char* line;
        bool reads;
        std::int64_t start = 0, end = 0;
        // True as soon as one of the two times has a fraction of one or two digits. A time with no
        // fraction at all, such as "0:1:2", does not count as short.
        bool shortFraction = false;
    };
    const Case cases[] = {
        {"-00:00:06,843 --> -00:00:02,850", true, -6843, -2850},
        {"-00:00:01,471 --> 00:00:00,946", true, -1471, 946},
        {"-1:02:03.5 --> -0:00:00,100", true, -3723500, -100, true},
        {"00:00:0,500 --> 00:00:2,00", true, 500, 2000, true},
        {"00:00:3,0 - > 00:00:4,5", true, 3000, 4500, true},
        {"0:1:2 --> 0:1:3", true, 62000, 63000},
        // A tab after the end's one digit of seconds ends the line as a space would.
        {"00:23:42.594 --> 00:23:4\t", true, 1422594, 1384000},
        {"00:00:56,501 --> 00:00:5\t\t\t", true, 56501, 5000},
        // Short fields only in a clear shape; dialogue is no time.
        {"00:00:0x,000 --> 00:00:02,000", false},
        {"00:000:01 --> 00:000:02", false},
        {"0:00:01 --> 0:00:2\tx", false},
        {"- 00:00:01,000 --> 00:00:02,000", false},
        {"--00:00:01,000 --> 00:00:02,000", false},
        {"00:00:01,000 -- > 00:00:02,000", false},
    };
    for (const Case& c : cases) {
        SrTimes times;
        // Fresh for each row, so that a true left by one row cannot pass for the answer of the
        // next.
        bool isShort = false;
        // Decimal makes a short fraction a part of a second: ",5" is 500 ms and ",00" is 0. The
        // check is an ASSERT because the times of a line that was wrongly refused mean nothing; it
        // ends the whole test, not just the row.
        ASSERT_EQ(ReadSrTimesByShape(c.line, times, ShortFractions::Decimal, &isShort), c.reads) << c.line;
        if (!c.reads) continue;
        EXPECT_EQ(MillisecondsOf(times.start), c.start) << c.line;
        EXPECT_EQ(MillisecondsOf(times.end), c.end) << c.line;
        EXPECT_EQ(isShort, c.shortFraction) << c.line;
    }
    // At the fixed columns a "-" before the hours is the sign of all of it.
    ClockTime start;
    // The 1 is the column of the first hour digit, just past the minus. The sign in front of that
    // column must still count, giving -(7 × 1000 + 250) = -7250.
    ASSERT_TRUE(ReadSrClock("-0:00:07,250 --> 00:00:08,000", 1, start));
    EXPECT_EQ(MillisecondsOf(start), -7250);
}

// The times of every block of an SR file as SR to SR writes them.
Lines SrTimeLines(const Lines& file) {
    // SR holds clock times on both sides, so the frame rate is given as 0, where the tests that
    // involve frames pass 25.
    const ConvertResult r = ConvertTo(SubtitleFormat::Sr, ListOf(file), SubtitleFormat::Sr, 0, {});
    Lines times;
    // Time lines are known by the spaced arrow alone, so no text in a table row may contain " -->
    // ".
    for (const std::string& line : LinesOf(r.lines))
        if (line.find(" --> ") != std::string::npos) times.push_back(line);
    return times;
}

// One reading is chosen for the whole file, by which of the two leaves fewer blocks out of order.
// In the first row ",97 --> ,831" is 970 to 831 as fractions but 97 to 831 as milliseconds; that
// one block also turns ",5" in block 1 into ",005". When both readings have equally many faults,
// or none, fractions win.
TEST(SrTimeReader, ReadsShortFractionsAsMillisecondsOnlyWhereThatMakesTheFileRight) {
    struct Case {
        const char* what;
        Lines file;
        // The time lines alone, in file order, always with three digits of milliseconds.
        Lines times;
    };
    const Case cases[] = {
        {"read as fractions a block would end before it starts: milliseconds without leading zeros",
         {"1", "00:11:00,5 --> 00:11:01,90", "a", "", "2", "00:11:01,97 --> 00:11:01,831", "b", "", "3",
          "00:11:02,1 --> 00:11:03,20", "c"},
         {"00:11:00,005 --> 00:11:01,090", "00:11:01,097 --> 00:11:01,831", "00:11:02,001 --> 00:11:03,020"}},
        {"read as fractions a block would end after the next starts",
         {"1", "00:00:01,800 --> 00:00:02,50", "a", "", "2", "00:00:02,100 --> 00:00:03,000", "b"},
         {"00:00:01,800 --> 00:00:02,050", "00:00:02,100 --> 00:00:03,000"}},
        {"fractions that make sense stay fractions (frames written as hundredths)",
         {"1", "00:02:28,32 --> 00:02:31,36", "a", "", "2", "00:02:31,40 --> 00:02:33,44", "b"},
         {"00:02:28,320 --> 00:02:31,360", "00:02:31,400 --> 00:02:33,440"}},
        {"read as milliseconds a block would end before it starts: fractions",
         {"1", "00:00:01,10 --> 00:00:01,9", "a"},
         {"00:00:01,100 --> 00:00:01,900"}},
        {"as many faults either way: fractions, as always",
         {"1", "00:00:01,9 --> 00:00:01,10", "a", "", "2", "00:00:05,10 --> 00:00:05,9", "b"},
         {"00:00:01,900 --> 00:00:01,100", "00:00:05,100 --> 00:00:05,900"}},
        {"times at the fixed columns count in the decision but never change",
         {"1", "00:00:00,500 --> 00:00:01,000", "a", "", "2", "00:00:01,97 --> 00:00:01,831", "b"},
         {"00:00:00,500 --> 00:00:01,000", "00:00:01,097 --> 00:00:01,831"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SrTimeLines(c.file), c.times) << c.what;
}

// The hours "-0" are the number 0, so the sign has to be kept apart from the number or "-0:00:07"
// would read as +7. It covers all fields: "-1:30:00" is -(3600 + 1800) = -5400, not -3600 + 1800.
// A minus on the minutes belongs to that field only, as in "0:-5:00", which gives -300.
TEST(TmLine, AMinusBeforeTheHoursIsTheSignOfTheWholeTime) {
    struct Case {
        const char* line;
        bool read;
        // Compared only for lines that are read; a refused row just fills it with 0.
        std::int64_t seconds;
    };
    const Case cases[] = {
        {"-0:00:07:x", true, -7}, {"-00:00:07:", true, -7},  {"-1:30:00:a", true, -5400}, {"0:-5:00:a", true, -300},
        {"0:00:07:x", true, 7},   {"- 0:00:07:x", false, 0}, {" -0:00:01:x", true, -1},  // integer text may start with
                                                                                         // blanks
    };
    for (const Case& c : cases) {
        const TmLine tm = ReadTmLine(c.line);
        ASSERT_EQ(tm.read, c.read) << c.line;
        if (c.read) {
            EXPECT_EQ(TmSeconds(tm), c.seconds) << c.line;
        }
    }
}

// One block of each kind, in milliseconds: wholly before the start (-6843 to -2850), across it
// (-1471 to 946) and wholly after it (1000 to 2000).
const Lines kSrBeforeStart = {"1", "-00:00:06,843 --> -00:00:02,850", "gone", "",
                              "2", "-00:00:01,471 --> 00:00:00,946",  "half", "",
                              "3", "00:00:01,000 --> 00:00:02,000",   "whole"};
// TM lines carry no end. The text at -1 s is long so that it is still shown when the film starts:
// its expected end is 1 s, where the next line begins. A short text, shown 1 s as "whole" is,
// would already end at 0.
const Lines kTmBeforeStart = {"-0:00:07:gone", "-0:00:01:I always wanted to come to France.", "0:00:01:whole"};

// Times stay negative through the arithmetic and become zero only when written. Shifted 10 s
// forward, the first block starts at -6843 + 10000 = 3157; had it been set to zero on reading, it
// would start at 10000 and lose its length.
TEST(NegativeTimes, AreBlocksOfEveryOperationAndWrittenAsZeroWhileBeforeTheStart) {
    const TimeShift forward10{ClockOffset{0, 0, 10, 0}, ShiftDirection::Add};
    // One second is too little for the first block, whose end is then -1850, so both its times are
    // written as zero. The second block ends at 946 + 1000 = 1946.
    const TimeShift forward1{ClockOffset{0, 0, 1, 0}, ShiftDirection::Add};
    // A shift back takes further times below zero: the second block's end becomes 946 - 1000 = -54
    // and is written as zero, while the third runs from 0 to 1000.
    const TimeShift back1{ClockOffset{0, 0, 1, 0}, ShiftDirection::Subtract};
    LineList joined = ListOf({"1", "00:00:01,000 --> 00:00:02,000", "first"});
    // JoinPart changes the list it is given, adding the second part with its times moved by 60000
    // ms: -6843 becomes 53157. The added blocks are numbered on from the first part, so their 1,
    // 2, 3 become 2, 3, 4.
    JoinPart(joined, ListOf(kSrBeforeStart), SubtitleFormat::Sr, 60000, {});
    LineList joinedTm = ListOf({"0:00:01:first"});
    // The same minute in whole seconds: -7 becomes 53, -1 becomes 59 and 1 becomes 1:01. The line
    // already in the list keeps its one-digit hour; only the added lines get two digits.
    JoinPart(joinedTm, ListOf(kTmBeforeStart), SubtitleFormat::Tm, 60000, {});
    // At 25 frames a second the end at 946 ms is frame 23.65, written as 24. In the tenths of MPL2
    // it is 9.46, written as 9.
    auto to = [](SubtitleFormat target, const Lines& source, SubtitleFormat format) {
        return LinesOf(ConvertTo(target, ListOf(source), format, 25, {}).lines);
    };
    struct Case {
        const char* what;
        Lines result;
        Lines expected;
    };
    // The expected lists differ at the end by operation: SR from ConvertTo closes with an empty
    // line, SR from ShiftSR and JoinPart does not, and TM from ShiftTM and JoinPart closes with
    // "00:00:00:".
    const Case cases[] = {
        {"SR to SR",
         to(SubtitleFormat::Sr, kSrBeforeStart, SubtitleFormat::Sr),
         {"1", "00:00:00,000 --> 00:00:00,000", "gone", "", "2", "00:00:00,000 --> 00:00:00,946", "half", "", "3",
          "00:00:01,000 --> 00:00:02,000", "whole", ""}},
        {"SR to MDVD",
         to(SubtitleFormat::Mdvd, kSrBeforeStart, SubtitleFormat::Sr),
         {"{0}{0}gone", "{0}{24}half", "{25}{50}whole"}},
        {"SR to TM",
         to(SubtitleFormat::Tm, kSrBeforeStart, SubtitleFormat::Sr),
         {"00:00:00:gone", "00:00:00:half", "00:00:01:whole"}},
        {"SR to MPL2",
         to(SubtitleFormat::Mpl2, kSrBeforeStart, SubtitleFormat::Sr),
         {"[0][0]gone", "[0][9]half", "[10][20]whole"}},
        {"SR shifted forward into the film",
         LinesOf(ShiftSR(ListOf(kSrBeforeStart), forward10, {})),
         {"1", "00:00:03,157 --> 00:00:07,150", "gone", "", "2", "00:00:08,529 --> 00:00:10,946", "half", "", "3",
          "00:00:11,000 --> 00:00:12,000", "whole"}},
        {"SR shifted forward, still before the start",
         LinesOf(ShiftSR(ListOf(kSrBeforeStart), forward1, {})),
         {"1", "00:00:00,000 --> 00:00:00,000", "gone", "", "2", "00:00:00,000 --> 00:00:01,946", "half", "", "3",
          "00:00:02,000 --> 00:00:03,000", "whole"}},
        {"SR shifted back",
         LinesOf(ShiftSR(ListOf(kSrBeforeStart), back1, {})),
         {"1", "00:00:00,000 --> 00:00:00,000", "gone", "", "2", "00:00:00,000 --> 00:00:00,000", "half", "", "3",
          "00:00:00,000 --> 00:00:01,000", "whole"}},
        {"SR joined after a part of a minute",
         LinesOf(joined),
         {"1", "00:00:01,000 --> 00:00:02,000", "first", "", "2", "00:00:53,157 --> 00:00:57,150", "gone", "", "3",
          "00:00:58,529 --> 00:01:00,946", "half", "", "4", "00:01:01,000 --> 00:01:02,000", "whole"}},
        {"TM to MDVD",
         to(SubtitleFormat::Mdvd, kTmBeforeStart, SubtitleFormat::Tm),
         {"{0}{0}gone", "{0}{24}I always wanted to come to France.", "{25}{49}whole"}},
        {"TM to SR",
         to(SubtitleFormat::Sr, kTmBeforeStart, SubtitleFormat::Tm),
         {"1", "00:00:00,000 --> 00:00:00,000", "gone", "", "2", "00:00:00,000 --> 00:00:01,000",
          "I always wanted to come to France.", "", "3", "00:00:01,000 --> 00:00:02,000", "whole", ""}},
        {"TM shifted forward",
         LinesOf(ShiftTM(ListOf(kTmBeforeStart), forward10, {})),
         {"00:00:03:gone", "00:00:09:I always wanted to come to France.", "00:00:11:whole", "00:00:00:"}},
        {"TM joined after a part of a minute",
         LinesOf(joinedTm),
         {"0:00:01:first", "00:00:53:gone", "00:00:59:I always wanted to come to France.", "00:01:01:whole",
          "00:00:00:"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

// Each file is first recognised and then converted, so a tab has to be skipped by the detection as
// well as by the reader of that format.
TEST(Tabs, ATabIsABlankAroundTheLinesOfEveryFormat) {
    struct Case {
        const char* what;
        Lines file;
        SubtitleFormat format;
        Lines sr;  // the file converted to SR at 25 fps
    };
    // At 25 fps frames 25 and 50 are 1 s and 2 s, as are 10 and 20 in the tenths of MPL2. Tabs
    // before a time or around a block number vanish, but those inside or after a text are part of
    // it and must come out again.
    const Case cases[] = {
        {"MDVD (a text keeps what follows it, as trailing spaces)",
         {"\t{25}{50}Hello", "\t{75}{100}World\t"},
         SubtitleFormat::Mdvd,
         {"1", "00:00:01,000 --> 00:00:02,000", "Hello", "", "2", "00:00:03,000 --> 00:00:04,000", "World\t", ""}},
        {"TM",
         {"\t00:00:01:Hello", " \t00:00:05:World"},
         SubtitleFormat::Tm,
         {"1", "00:00:01,000 --> 00:00:02,000", "Hello", "", "2", "00:00:05,000 --> 00:00:06,000", "World", ""}},
        {"MPL2", {"\t[10][20]Hello"}, SubtitleFormat::Mpl2, {"1", "00:00:01,000 --> 00:00:02,000", "Hello", ""}},
        {"SR numbers and time lines; a tab inside a text stays",
         {"\t1", "00:00:01,000 --> 00:00:02,000", "\tA\tB", "", "2 \t", "\t00:00:03,000 --> 00:00:04,000", "C"},
         SubtitleFormat::Sr,
         {"1", "00:00:01,000 --> 00:00:02,000", "\tA\tB", "", "2", "00:00:03,000 --> 00:00:04,000", "C", ""}},
    };
    for (const Case& c : cases) {
        const LineList file = ListOf(c.file);
        // A wrong guess ends the test here, before the conversion is compared.
        ASSERT_EQ(DetectFormat(file), c.format) << c.what;
        EXPECT_EQ(LinesOf(ConvertTo(SubtitleFormat::Sr, file, c.format, 25, {}).lines), c.sr) << c.what;
    }
}

}  // namespace
}  // namespace vorin
