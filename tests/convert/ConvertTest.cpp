// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "TestLines.h"
#include "convert/Convert.h"
#include "core/LineFile.h"
#include "core/format/Detect.h"

namespace vorin {
namespace {

// Tests the conversion functions directly on lists of lines, without the command line. Most tests
// are tables of Case rows that Check passes to one converter, comparing the lines and whether a
// frame rate was asked for. ToSR and ToMPL2 give ConvertTo the signature Check expects. The
// remaining tests cover the counting of characters, the byte order mark, the order of progress
// calls, and a directory of real subtitle files if there is one.
const std::string k30(30, 'a');  // two seconds on screen
const std::string k42(42, 'b');  // three seconds on screen

// One conversion. The format is stated and not detected, so a row can also hold lines that
// detection would not assign to that format.
struct Case {
    const char* what;
    SubtitleFormat format;
    // 0 stands for a rate that was not given.
    double rate;
    Lines source;
    // True means that the conversion stopped to ask for the rate; in all such rows the result is
    // empty.
    bool needsFrameRate;
    Lines result;
};

// Takes the converter as a plain function pointer, so one helper serves all four targets. It
// passes an empty progress function, which the converters must accept. Both checks are non-fatal
// and carry the row's description, so one failing row does not hide the next.
void Check(const Case& c, ConvertResult (*convert)(const LineList&, SubtitleFormat, double, const ProgressFn&)) {
    const ConvertResult r = convert(ListOf(c.source), c.format, c.rate, {});
    EXPECT_EQ(r.needsFrameRate, c.needsFrameRate) << c.what;
    EXPECT_EQ(LinesOf(r.lines), c.result) << c.what;
}

// Eight lines without a blank one at the end, so the second block is closed by the end of the
// list. The progress cases count on this exact length.
const Lines kSrBlocks = {"1", "00:00:01,000 --> 00:00:02,000", "Hello", "world", "",
                         "2", "00:00:03,000 --> 00:00:04,000", "Bye"};

TEST(ConvertToTM, MakesTmLinesFromEachFormat) {
    // The sources round differently. MDVD divides and rounds halves to even: $19 is 25 frames, at
    // rate 10 that is 2.5 s, written as 00:00:02. SR goes up only above 700 ms, so 62,700 stays at
    // 00:01:02 and 62,701 becomes 00:01:03, but 00:01:59,900 stays in its minute. MPL2 follows the
    // SR rule in tenths: [17] gives second 1, [18] second 2 and [599] second 59.
    const Case cases[] = {
        {"MDVD start frames become clock times, then the closing line",
         SubtitleFormat::Mdvd,
         25,
         {"{0}{50}Hi", "{1513}{1600}A|B"},
         false,
         {"00:00:00:Hi", "00:01:01:A|B", "00:00:00:"}},
        {"no readable MDVD line: only the closing line, no frame rate asked",
         SubtitleFormat::Mdvd,
         0,
         {"{}{}", "Title", "{10}Hi"},
         false,
         {"00:00:00:"}},
        {"an unreadable end frame or a missing second pair leaves the line out",
         SubtitleFormat::Mdvd,
         25,
         {"{10}{x}Hi", "{10}Hi", "{10} {20}Hi"},
         false,
         {"00:00:00:Hi", "00:00:00:"}},
        {"the text is kept as it is, blanks and formatting included",
         SubtitleFormat::Mdvd,
         25,
         {"{25}{50} a | b ", "{50}{60}{y:i}x"},
         false,
         {"00:00:01: a | b ", "00:00:02:{y:i}x", "00:00:00:"}},
        {"a \"}\" before the first \"{\" gives an empty start frame",
         SubtitleFormat::Mdvd,
         25,
         {"}{25}{50}x"},
         false,
         {"00:00:00:"}},
        {"hexadecimal frames are integer text",
         SubtitleFormat::Mdvd,
         10,
         {"{$19}{$30}x"},
         false,
         {"00:00:02:x", "00:00:00:"}},
        {"a start before frame 0 gives the start, not a clock that reads \"0-\"",
         SubtitleFormat::Mdvd,
         25,
         {"{-2045}{-1795}Title", "{50}{60}x"},
         false,
         {"00:00:00:Title", "00:00:02:x", "00:00:00:"}},
        {"no frame rate: asked at the first readable line, nothing produced",
         SubtitleFormat::Mdvd,
         0,
         {"junk", "{25}{50}Hi"},
         true,
         {}},
        {"TM to TM drops empty and blank lines, removes leading blanks only",
         SubtitleFormat::Tm,
         0,
         {"  00:00:01:Hi  ", "", "   ", "not TM at all", "00:00:00:"},
         false,
         {"00:00:01:Hi  ", "not TM at all", "00:00:00:"}},
        {"SR to TM: start times rounded up above 700 ms, never across a minute",
         SubtitleFormat::Sr,
         0,
         {"1", "00:01:02,500 --> 00:01:03,000", "a", "", "2", "00:01:02,700 --> 00:01:03,000", "b", "",
          "3", "00:01:02,701 --> 00:01:03,000", "c", "", "4", "00:01:08,800 --> 00:01:09,000", "d", "",
          "5", "00:01:09,800 --> 00:01:10,000", "e", "", "6", "00:01:59,900 --> 00:02:00,000", "f", ""},
         false,
         {"00:01:02:a", "00:01:02:b", "00:01:03:c", "00:01:09:d", "00:01:10:e", "00:01:59:f"}},
        {"SR to TM joins text lines with \"|\", converts the last block, adds no closing line",
         SubtitleFormat::Sr,
         0,
         kSrBlocks,
         false,
         {"00:00:01:Hello|world", "00:00:03:Bye"}},
        {"SR to TM reads a time the fixed columns cannot by its shape",
         SubtitleFormat::Sr,
         0,
         {"1", "00:00:01,750 --> 00:00:02,000", "Plain", "", "2", "00:00:01,75 --> 00:00:02,000", "Short", "", "3",
          "1:02:03.9 --> 1:02:04.5", "Dot", "", "4", "123:59:59 --> 124:00:00", "None"},
         false,
         {"00:00:02:Plain", "00:00:02:Short", "01:02:04:Dot", "123:59:59:None"}},
        {"an unrecognised text gives nothing", SubtitleFormat::None, 25, {"{1}{2}x"}, false, {}},
        {"MPL2 to TM: the start second as SR to TM takes it (never across a minute), text kept, no closing line",
         SubtitleFormat::Mpl2,
         0,
         {"[10][25]/Ala|ma", "[17][]b", "[18][20]c", "  [599][600]  d  ", "[5999][]e", "[36000][]f", "[10]lost",
          "[-5][3]g", "[2147483647][]h"},
         false,
         {"00:00:01:/Ala|ma", "00:00:01:b", "00:00:02:c", "00:00:59:  d", "00:09:59:e", "01:00:00:f", "00:00:00:g",
          "99:59:59:h"}},
    };
    for (const Case& c : cases) Check(c, ConvertToTM);
}

// TM gives no end, so it is worked out as start + seconds x rate - 1: 30 letters at 00:01:00 take
// two seconds, from 1500 to 1500 + 50 - 1 = 1549. If that end passes the next start, it is set one
// frame before it, as with 174 cut to 149 ahead of 150.
TEST(ConvertToMDVD, MakesMdvdLinesFromEachFormat) {
    // The largest 64-bit signed integer, the frame at which results too large to hold must stop.
    const std::string maxInt = "9223372036854775807";
    // For SR the whole seconds and the milliseconds are rounded apart: 1,5 read as 1,500 ms is 25
    // + 12.5, the half goes to 12, and the frame is 37. An empty MPL2 end is handled as a time and
    // not as a TM end: 30 letters from 1 s end at 3 s, frame 75, without the one frame taken off.
    const Case cases[] = {
        {"the end frame follows from the text's length",
         SubtitleFormat::Tm,
         25,
         {"00:00:05:Hello", "00:01:00:" + k30, "00:02:00:" + k42},
         false,
         {"{125}{149}Hello", "{1500}{1549}" + k30, "{3000}{3074}" + k42}},
        {"an overlapping subtitle is cut back to end before the next",
         SubtitleFormat::Tm,
         25,
         {"00:00:05:" + k30, "00:00:06:Hi"},
         false,
         {"{125}{149}" + k30, "{150}{174}Hi"}},
        {"out of order the previous line is still cut back, below its own start",
         SubtitleFormat::Tm,
         25,
         {"00:00:10:A", "00:00:05:B"},
         false,
         {"{250}{124}A", "{125}{149}B"}},
        {"a start on the previous end frame cuts nothing",
         SubtitleFormat::Tm,
         1,
         {"00:00:01:" + std::string(22, 'c'), "00:00:02:x"},
         false,
         {"{1}{2}" + std::string(22, 'c'), "{2}{2}x"}},
        {"lines on frame 0 and lines with two \":\" are left out",
         SubtitleFormat::Tm,
         25,
         {"00:00:00:Title", "00:00:01:A", "00:02:B", "", "00:00:00:"},
         false,
         {"{25}{49}A"}},
        {"fields of any width after leading blanks", SubtitleFormat::Tm, 25, {" 1:2:3:x"}, false, {"{93075}{93099}x"}},
        {"no frame rate: asked at the first readable line, nothing produced",
         SubtitleFormat::Tm,
         0,
         {"junk", "00:00:01:A"},
         true,
         {}},
        {"no readable TM line: the frame rate is never asked", SubtitleFormat::Tm, 0, {"junk", ""}, false, {}},
        {"SR times: each field rounded on its own",
         SubtitleFormat::Sr,
         25,
         {"1", "00:00:01,000 --> 00:00:03,500", "Hello"},
         false,
         {"{25}{87}Hello"}},
        {"SR blocks: text lines joined, the last block without a blank line",
         SubtitleFormat::Sr,
         25,
         kSrBlocks,
         false,
         {"{25}{50}Hello|world", "{75}{100}Bye"}},
        {"SR times away from the plain layout read field by field (blanks, hexadecimal, other "
         "separators) or else by their shape (short milliseconds); a field that reads in "
         "neither way drops the block",
         SubtitleFormat::Sr,
         25,
         {"1", "00:00:01,5 --> 00:00:02,000",   "a", "", "2", " 00:00:01,000 -->  0:00:02,000", "b", "",
          "3", "00:00:$A,000 --> 00:00:$B,000", "c", "", "4", "00.00.01.000 --> 00;00;02;000",  "d", "",
          "5", "00:00: 1,000 --> 00:01:00,  4", "e", "", "6", "00:00:01,000 --> 00:00:02,0",    "f"},
         false,
         {"{37}{50}a", "{25}{50}b", "{250}{275}c", "{25}{50}d", "{25}{1500}e", "{25}{50}f"}},
        {"SR without frame rate asks at the first block, even one whose end does not read",
         SubtitleFormat::Sr,
         0,
         {"1", "00:00:01,000 --> garbage", "x"},
         true,
         {}},
        {"MDVD to MDVD removes leading blanks and drops blank lines, no rate needed",
         SubtitleFormat::Mdvd,
         0,
         {"  {1}{2}a  ", "", "  ", "junk"},
         false,
         {"{1}{2}a  ", "junk"}},
        {"absurd frame rates saturate instead of overflowing; below 0 is written as 0",
         SubtitleFormat::Sr,
         1e300,
         {"1", "01:00:00,500 --> -1:00:00,000", "x"},
         false,
         {"{" + maxInt + "}{0}x"}},
        {"a cut-back below the smallest frame stays at it, written as 0",
         SubtitleFormat::Tm,
         -1e15,
         {"-2147483648:0:0:a", "2147483647:0:0:b"},
         false,
         {"{" + maxInt + "}{0}a", "{0}{0}b"}},
        {"an unrecognised text gives nothing", SubtitleFormat::None, 25, {"00:00:01:x"}, false, {}},
        {"MPL2 to MDVD: frames of start and end x 100 ms as SR to MDVD makes them",
         SubtitleFormat::Mpl2,
         25,
         {"junk", "[10][35]Hello", "[10][]" + k30, "[0][5]x", "[10]lost"},
         false,
         {"{25}{87}Hello", "{25}{75}" + k30, "{0}{12}x"}},
        {"MPL2 to MDVD asks for the rate at the first line that reads",
         SubtitleFormat::Mpl2,
         0,
         {"junk", "[10][35]Hello"},
         true,
         {}},
        {"MPL2 with no line that reads never asks", SubtitleFormat::Mpl2, 0, {"[10]x"}, false, {}},
    };
    // Rows share no state, so they may be added or moved freely.
    for (const Case& c : cases) Check(c, ConvertToMDVD);
}

// Fixes the target, because ConvertTo takes it as an extra first argument and so does not fit the
// function pointer that Check and the progress table use.
ConvertResult ToSR(const LineList& source, SubtitleFormat format, double rate, const ProgressFn& progress) {
    return ConvertTo(SubtitleFormat::Sr, source, format, rate, progress);
}
// The same adapter for MPL2 as the target.
ConvertResult ToMPL2(const LineList& source, SubtitleFormat format, double rate, const ProgressFn& progress) {
    return ConvertTo(SubtitleFormat::Mpl2, source, format, rate, progress);
}

TEST(ConvertToSR, MakesNumberedBlocksFromEachFormat) {
    // At 25 frames a second frame 1 is 40 ms and frame 3 is 120 ms. At 23.976, frame 12 is
    // 500.5005 ms and gives 501, and frame 35964 is exactly 1500 s. TM ends are cut 1 ms before a
    // later start, so 7,000 becomes 5,999 ahead of 6,000. An equal or earlier start cuts nothing,
    // unlike the conversion to MDVD, which cuts back even when the lines are out of order.
    const Case cases[] = {
        {"MPL2: times x 100 ms, \"|\" splits the lines, \"/\" kept, blank display lines left out",
         SubtitleFormat::Mpl2,
         0,
         {"[10][25]/Ala ma kota|kot ma Ale", "[30][]Short", "[40][60] a || b |  ", "[70][80]", "[10]lost"},
         false,
         {"1", "00:00:01,000 --> 00:00:02,500", "/Ala ma kota", "kot ma Ale", "", "2", "00:00:03,000 --> 00:00:04,000",
          "Short", "", "3", "00:00:04,000 --> 00:00:06,000", " a ", " b ", "", "4", "00:00:07,000 --> 00:00:08,000",
          ""}},
        {"MPL2: times clamped to 0 and 99:59:59,999",
         SubtitleFormat::Mpl2,
         0,
         {"[-5][2147483647]x"},
         false,
         {"1", "00:00:00,000 --> 99:59:59,999", "x", ""}},
        {"MDVD: ms = Round(frame x 1000 / rate), halves to even",
         SubtitleFormat::Mdvd,
         25,
         {"{25}{50}a|b", "junk", "{1}{3}c", "{-10}{0}d"},
         false,
         {"1", "00:00:01,000 --> 00:00:02,000", "a", "b", "", "2", "00:00:00,040 --> 00:00:00,120", "c", "", "3",
          "00:00:00,000 --> 00:00:00,000", "d", ""}},
        {"MDVD at 23.976: one rounding of the whole quotient",
         SubtitleFormat::Mdvd,
         23.976,
         {"{1}{2}x", "{12}{35964}y"},
         false,
         {"1", "00:00:00,042 --> 00:00:00,083", "x", "", "2", "00:00:00,501 --> 00:25:00,000", "y", ""}},
        {"MDVD frames of nine and ten digits read, one past 32 bits does not; blanks inside the braces read",
         SubtitleFormat::Mdvd,
         25,
         {"{999999999}{1000000000}a", "{2147483647}{2147483648}b", " {25}{ 50}c"},
         false,
         {"1", "99:59:59,999 --> 99:59:59,999", "a", "", "2", "00:00:01,000 --> 00:00:02,000", "c", ""}},
        {"MDVD without a rate asks at the first line that reads",
         SubtitleFormat::Mdvd,
         0,
         {"junk", "{1}{2}x"},
         true,
         {}},
        {"TM: the end follows from the text, cut back 1 ms before an overlapping start",
         SubtitleFormat::Tm,
         0,
         {" 00:00:05:" + k30, "00:00:06:Hi", "junk", "00:01:00:" + k42},
         false,
         {"1", "00:00:05,000 --> 00:00:05,999", k30, "", "2", "00:00:06,000 --> 00:00:07,000", "Hi", "", "3",
          "00:01:00,000 --> 00:01:03,000", k42, ""}},
        {"TM: a line without text ends the one before at its time and makes no block",
         SubtitleFormat::Tm,
         0,
         {"00:00:05:Hello", "00:00:05:Same time", "00:00:20:", "00:00:30:", "00:00:40:Next|line", "00:00:00:"},
         false,
         {"1", "00:00:05,000 --> 00:00:06,000", "Hello", "", "2", "00:00:05,000 --> 00:00:20,000", "Same time", "", "3",
          "00:00:40,000 --> 00:00:41,000", "Next", "line", ""}},
        {"TM: out of order nothing is cut",
         SubtitleFormat::Tm,
         0,
         {"00:00:10:A", "00:00:05:B"},
         false,
         {"1", "00:00:10,000 --> 00:00:11,000", "A", "", "2", "00:00:05,000 --> 00:00:06,000", "B", ""}},
        {"SR: blocks renumbered from 1, times rewritten (by their shape too), text lines as the block walk "
         "reads them; a block whose end does not read is left out",
         SubtitleFormat::Sr,
         0,
         {"7", " 00:00:01,000 --> 00:00:03,500 X1:10", "Hello  ", "", "  ", "world", "", "8", "0:00:04.5 --> 0:00:05",
          "Bye", "", "9", "00:00:06,000 --> x"},
         false,
         {"1", "00:00:01,000 --> 00:00:03,500", "Hello", "world", "", "2", "00:00:04,500 --> 00:00:05,000", "Bye", ""}},
        {"SR: a \"|\" of an SR text is text, not a line break",
         SubtitleFormat::Sr,
         0,
         {"1", "00:00:01,000 --> 00:00:02,000", "a | b|", "|c", ""},
         false,
         {"1", "00:00:01,000 --> 00:00:02,000", "a | b|", "|c", ""}},
        {"an unrecognised text gives nothing", SubtitleFormat::None, 25, {"[10][20]x"}, false, {}},
    };
    for (const Case& c : cases) Check(c, ToSR);
}

TEST(ConvertToMPL2, MakesMpl2LinesFromEachFormat) {
    // Tenths round halves to even: 1,250 ms is 12.5 and gives 12, 1,350 ms is 13.5 and gives 14,
    // while 1,251 ms gives 13. The TM cut is made in tenths: the end before a start at 60 is 59,
    // where rounding 5,999 ms would give 60. A TM line without text sets the end of the one
    // before, so "Hi" lasts until 200.
    const Case cases[] = {
        {"SR: tenths = Round(ms / 100), halves to even; text lines joined by \"|\"",
         SubtitleFormat::Sr,
         0,
         {"1", "00:00:01,250 --> 00:00:01,350", "a", "b", "", "2", "00:00:01,249 --> 00:00:01,251", "c", "", "3",
          "-1:00:00,000 --> 99:59:59,999", "d"},
         false,
         {"[12][14]a|b", "[12][13]c", "[0][3600000]d"}},
        {"MDVD: tenths = Round(frame x 10 / rate)",
         SubtitleFormat::Mdvd,
         25,
         {"{25}{50}a|b", "{5}{15}c", "junk"},
         false,
         {"[10][20]a|b", "[2][6]c"}},
        {"MDVD without a rate asks at the first line that reads", SubtitleFormat::Mdvd, 0, {"{1}{2}x"}, true, {}},
        {"TM: as to SR, in tenths",
         SubtitleFormat::Tm,
         0,
         {"00:00:05:" + k30, "00:00:06:Hi", "00:00:20:", "00:01:00:" + k42, "00:00:00:"},
         false,
         {"[50][59]" + k30, "[60][200]Hi", "[600][630]" + k42}},
        {"MPL2: the lines that read, outer blanks off, empty ends kept empty",
         SubtitleFormat::Mpl2,
         0,
         {"  [10][20] a  ", "[30][]b", "[40]lost", ""},
         false,
         {"[10][20] a", "[30][]b"}},
        {"an unrecognised text gives nothing", SubtitleFormat::None, 25, {"[10][20]x"}, false, {}},
    };
    for (const Case& c : cases) Check(c, ToMPL2);
}

TEST(ConvertToMDVD, CountsCharactersOfUtf8TextsAndKeepsTheByteOrderMark) {
    // 21 letters "ą" are 42 bytes: one second in a UTF-8 file, three in an
    // 8-bit one where every byte is a character.
    std::string letters;
    // Each round adds one letter of two bytes, so the byte count is twice the character count and
    // the two ways of counting give different display times.
    for (int i = 0; i < 21; ++i) letters += "\xC4\x85";
    // The literal is split after the mark because a hexadecimal escape takes in every hex digit
    // that follows; joined, the zeros of the time would become part of the last escape.
    const LineList utf8 = LineList::fromBytes(
        "\xEF\xBB\xBF"
        "00:00:01:" +
        letters + "\r\n");
    const ConvertResult a = ConvertToMDVD(utf8, SubtitleFormat::Tm, 25, {});
    // 21 characters stay on screen for one second: 25 + 25 - 1 = 49. Counting 42 bytes would give
    // three seconds and an end at 99. The mark must not get in the way of the time on the first
    // line either.
    EXPECT_EQ(LinesOf(a.lines), Lines{"{25}{49}" + letters});
    // The mark is kept as a property of the list and is not part of the first line, so the
    // comparison of lines above does not show it. toBytes has to put it back in front.
    EXPECT_TRUE(a.lines.hasBom());
    EXPECT_EQ(a.lines.toBytes().substr(0, 3), "\xEF\xBB\xBF");

    // The byte B9 cannot begin a UTF-8 character, so this text is not UTF-8 and is counted byte by
    // byte: 42 characters, three seconds, 25 + 75 - 1 = 99.
    const LineList bytes = LineList::fromBytes("00:00:01:" + std::string(42, '\xB9') + "\n");
    const ConvertResult b = ConvertToMDVD(bytes, SubtitleFormat::Tm, 25, {});
    EXPECT_EQ(LinesOf(b.lines), Lines{"{25}{99}" + std::string(42, '\xB9')});
    EXPECT_FALSE(b.lines.hasBom());

    // Every conversion carries the mark over, also when it copies.
    for (SubtitleFormat format : {SubtitleFormat::Mdvd, SubtitleFormat::Tm, SubtitleFormat::Sr}) {
        // The same text is passed off as each format in turn. Only the mark is checked, so it does
        // not matter that few of its lines read as MDVD or TM.
        const LineList source = LineList::fromBytes(
            "\xEF\xBB\xBF"
            "1\n00:00:01,000 --> 00:00:02,000\nx\n");
        EXPECT_TRUE(ConvertToTM(source, format, 25, {}).lines.hasBom()) << FormatName(format);
        EXPECT_TRUE(ConvertToMDVD(source, format, 25, {}).lines.hasBom()) << FormatName(format);
    }
}

TEST(Convert, ReportsProgressAsThePageDrivesItsBar) {
    using Fn = ConvertResult (*)(const LineList&, SubtitleFormat, double, const ProgressFn&);
    // Like Case, but with the expected progress calls in place of the lines. The converter is part
    // of the row, so one table covers several targets.
    struct ProgressCase {
        const char* what;
        Fn convert;
        SubtitleFormat format;
        double rate;
        Lines source;
        // Pairs of position and total, in the order in which they must arrive.
        Calls calls;
    };
    // In the SR walk the total is the index of the last line, 7 for eight lines, and the position
    // is the line after the block's end. The first block reports 5 and the last one 8, beyond the
    // total, before the closing (1, 2). Code that shows the progress must therefore cope with a
    // position above the total. The line formats report before handling a line, so the one that
    // asks for the rate is still reported.
    const ProgressCase cases[] = {
        {"MDVD to TM counts to n - 1",
         ConvertToTM,
         SubtitleFormat::Mdvd,
         25,
         {"{1}{2}a", "x", "{3}{4}b"},
         {{0, 2}, {1, 2}, {2, 2}}},
        {"MDVD to TM stops reporting where it asks for the rate",
         ConvertToTM,
         SubtitleFormat::Mdvd,
         0,
         {"x", "{1}{2}a", "{3}{4}b"},
         {{0, 2}, {1, 2}}},
        {"TM to TM counts to n", ConvertToTM, SubtitleFormat::Tm, 0, {"00:00:01:a", ""}, {{0, 2}, {1, 2}}},
        {"MDVD to MDVD counts to n", ConvertToMDVD, SubtitleFormat::Mdvd, 0, {"{1}{2}a", ""}, {{0, 2}, {1, 2}}},
        {"TM to MDVD counts to n",
         ConvertToMDVD,
         SubtitleFormat::Tm,
         25,
         {"00:00:01:a", "", "x"},
         {{0, 3}, {1, 3}, {2, 3}}},
        {"SR walks report after each block and close with (1, 2)",
         ConvertToTM,
         SubtitleFormat::Sr,
         0,
         kSrBlocks,
         {{5, 7}, {8, 7}, {1, 2}}},
        {"SR to MDVD stopped for the rate reports nothing", ConvertToMDVD, SubtitleFormat::Sr, 0, kSrBlocks, {}},
        {"an unrecognised text reports nothing", ConvertToTM, SubtitleFormat::None, 25, {"x"}, {}},
        {"MPL2 to TM counts to n", ConvertToTM, SubtitleFormat::Mpl2, 0, {"[1][2]a", "x"}, {{0, 2}, {1, 2}}},
        {"MPL2 to MDVD stops reporting where it asks for the rate",
         ConvertToMDVD,
         SubtitleFormat::Mpl2,
         0,
         {"x", "[1][2]a"},
         {{0, 2}, {1, 2}}},
        {"TM to SR counts to n", ToSR, SubtitleFormat::Tm, 0, {"00:00:01:a", "", "x"}, {{0, 3}, {1, 3}, {2, 3}}},
        {"SR to SR walks as SR to TM does", ToSR, SubtitleFormat::Sr, 0, kSrBlocks, {{5, 7}, {8, 7}, {1, 2}}},
        {"SR to MPL2 walks as SR to TM does", ToMPL2, SubtitleFormat::Sr, 0, kSrBlocks, {{5, 7}, {8, 7}, {1, 2}}},
        {"MDVD to MPL2 stops reporting where it asks for the rate",
         ToMPL2,
         SubtitleFormat::Mdvd,
         0,
         {"x", "{1}{2}a"},
         {{0, 2}, {1, 2}}},
    };
    for (const ProgressCase& c : cases) {
        // Made anew for each row, since the callback appends and leftovers from the row before
        // would spoil the comparison.
        Calls calls;
        // The callback holds a reference to calls, which stays valid because the list outlives the
        // conversion. The returned lines are dropped here, as the tables above check them.
        c.convert(ListOf(c.source), c.format, c.rate,
                  [&calls](std::int64_t position, std::int64_t total) { calls.emplace_back(position, total); });
        EXPECT_EQ(calls, c.calls) << c.what;
    }
}

TEST(Convert, ConvertsEveryCorpusFileToEveryFormat) {
    const std::filesystem::path corpus = VORIN_CORPUS_DIR;
    // The corpus is optional: without the directory the test is skipped, while a directory that is
    // there but gives nothing to convert fails at the end.
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus beside the checkout";
    int converted = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        LineList lines;
        FileError error;
        // A file that cannot be loaded ends the whole test, because lines would have no usable
        // contents for the steps below.
        ASSERT_TRUE(LoadLineList(entry.path().string(), lines, error)) << error.message;
        const SubtitleFormat format = DetectFormat(lines);
        // The corpus may hold files that are not subtitles in a known format; they are passed over
        // and not counted.
        if (format == SubtitleFormat::None) continue;
        for (const SubtitleFormat target :
             {SubtitleFormat::Tm, SubtitleFormat::Mdvd, SubtitleFormat::Sr, SubtitleFormat::Mpl2}) {
            // With a frame rate given nothing is asked; every MDVD line made
            // from another format has both frames in braces, every MPL2 line
            // reads as MPL2, and an SR result is recognised as SR.
            const ConvertResult r = ConvertTo(target, lines, format, 25, {});
            // The fixed rate of 25 need not be the file's own. The checks concern the form of the
            // result and not its times.
            EXPECT_FALSE(r.needsFrameRate) << entry.path();
            EXPECT_EQ(r.lines.hasBom(), lines.hasBom()) << entry.path();
            // An SR source whose blocks cannot be read may give no lines at all, and an empty list
            // has nothing to be recognised by.
            if (target == SubtitleFormat::Sr && !r.lines.empty()) {
                EXPECT_EQ(DetectFormat(r.lines), SubtitleFormat::Sr) << entry.path();
            }
            // Left out are results in the source's own format, since MDVD to MDVD copies lines
            // that do not read, such as "junk". TM and SR targets are left out too: one line of an
            // SR block says nothing about its format by itself.
            if (target == format || (target != SubtitleFormat::Mdvd && target != SubtitleFormat::Mpl2)) continue;
            for (std::size_t i = 0; i < r.lines.size(); ++i) {
                // Each line is put into a list of its own, so a malformed line cannot hide behind
                // good neighbours that would decide the format of the whole text.
                EXPECT_EQ(DetectFormat(ListOf({std::string(r.lines[i])})), target)
                    << entry.path() << ": " << r.lines[i];
            }
        }
        // Counts source files, not conversions: a file adds one after all four targets are done.
        ++converted;
    }
    // Without this the test would pass on a corpus directory that is empty or holds no recognised
    // file.
    EXPECT_GT(converted, 0);
}

}  // namespace
}  // namespace vorin
