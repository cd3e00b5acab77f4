// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestLines.h"
#include "correct/Correct.h"

namespace vorin {
namespace {

// Checks how clock offsets typed into fields are read and how they move the times of SR, TM, MDVD
// and MPL2 subtitle text. The shift tests are tables: a row's source lines become a list through
// ListOf, pass through the shift function, and come back through LinesOf to be compared with the
// expected lines. An offset travels as clock fields plus a direction, and MDVD also needs a frame
// rate. Smaller tests cover rounding, the byte order mark and progress calls.
TimeShift Shift(std::int64_t h, std::int64_t m, std::int64_t s, std::int64_t ms,
                ShiftDirection direction = ShiftDirection::Add) {
    return TimeShift{ClockOffset{h, m, s, ms}, direction};
}

constexpr auto kSub = ShiftDirection::Subtract;

// Two outputs are checked apart: the cleaned field texts, which come back even from a rejected
// reading, and the numeric shift, which is compared just for valid ones.
TEST(ReadOffset, CleansTheFieldsAndChecksTheRanges) {
    struct Case {
        const char* what;
        OffsetFields fields;
        SubtitleFormat format;
        bool valid;
        OffsetFields cleaned;
        ClockOffset offset;
    };
    // Milliseconds text is trimmed and padded with zeros on the right to three characters, so "5"
    // means 500 and " 12 " means 120. Padding goes by characters, not by value: "-1" becomes "-10"
    // and the reading is still refused. Longer text is not cut, so "1500" gives 1500 ms, more than
    // a second.
    const Case cases[] = {
        {"blanks removed, milliseconds filled on the right",
         {" 1", "5 ", "0", "5"},
         SubtitleFormat::Sr,
         true,
         {"1", "5", "0", "500"},
         {1, 5, 0, 500}},
        {"an empty milliseconds field is 000",
         {"0", "0", "2", ""},
         SubtitleFormat::Mdvd,
         true,
         {"0", "0", "2", "000"},
         {0, 0, 2, 0}},
        {"two digits are hundredths",
         {"0", "0", "0", " 12 "},
         SubtitleFormat::Sr,
         true,
         {"0", "0", "0", "120"},
         {0, 0, 0, 120}},
        {"an empty minutes field", {"0", "", "0", "0"}, SubtitleFormat::Sr, false, {"0", "", "0", "000"}, {}},
        {"minutes 60", {"0", "60", "0", "0"}, SubtitleFormat::Sr, false, {"0", "60", "0", "000"}, {}},
        {"seconds 75", {"0", "0", "75", "0"}, SubtitleFormat::Tm, false, {"0", "0", "75", "000"}, {}},
        {"negative minutes", {"0", "-1", "0", "0"}, SubtitleFormat::Sr, false, {"0", "-1", "0", "000"}, {}},
        {"negative milliseconds", {"0", "0", "0", "-1"}, SubtitleFormat::Sr, false, {"0", "0", "0", "-10"}, {}},
        {"hours are not limited",
         {"99", "59", "59", "999"},
         SubtitleFormat::Sr,
         true,
         {"99", "59", "59", "999"},
         {99, 59, 59, 999}},
        {"negative hours pass too",
         {"-5", "0", "0", "0"},
         SubtitleFormat::Sr,
         true,
         {"-5", "0", "0", "000"},
         {-5, 0, 0, 0}},
        {"integer text includes hexadecimal",
         {"$1F", "0x0A", "0", "0"},
         SubtitleFormat::Sr,
         true,
         {"$1F", "0x0A", "0", "000"},
         {31, 10, 0, 0}},
        {"TM ignores the milliseconds field, even a bad one",
         {"0", "0", "5", "abc"},
         SubtitleFormat::Tm,
         true,
         {"0", "0", "5", "abc"},
         {0, 0, 5, 0}},
        {"TM milliseconds are 0",
         {"0", "0", "5", "123"},
         SubtitleFormat::Tm,
         true,
         {"0", "0", "5", "123"},
         {0, 0, 5, 0}},
        {"a bad milliseconds field elsewhere",
         {"0", "0", "5", "abc"},
         SubtitleFormat::Mdvd,
         false,
         {"0", "0", "5", "abc"},
         {}},
        {"more than three milliseconds digits are read as they are",
         {"0", "0", "0", "1500"},
         SubtitleFormat::Sr,
         true,
         {"0", "0", "0", "1500"},
         {0, 0, 0, 1500}},
        {"a blank inside a field", {"1 2", "0", "0", "0"}, SubtitleFormat::Sr, false, {"1 2", "0", "0", "000"}, {}},
    };
    for (const Case& c : cases) {
        // The direction must change neither the validity nor the cleaned texts, and the offset
        // keeps its sign when subtracting.
        for (ShiftDirection direction : {ShiftDirection::Add, kSub}) {
            const OffsetReading r = ReadOffset(c.fields, direction, c.format);
            EXPECT_EQ(r.valid, c.valid) << c.what;
            EXPECT_EQ(r.cleaned.hours, c.cleaned.hours) << c.what;
            EXPECT_EQ(r.cleaned.minutes, c.cleaned.minutes) << c.what;
            EXPECT_EQ(r.cleaned.seconds, c.cleaned.seconds) << c.what;
            EXPECT_EQ(r.cleaned.milliseconds, c.cleaned.milliseconds) << c.what;
            if (!c.valid) continue;
            EXPECT_EQ(r.shift.direction, direction) << c.what;
            EXPECT_EQ(r.shift.offset.hours, c.offset.hours) << c.what;
            EXPECT_EQ(r.shift.offset.minutes, c.offset.minutes) << c.what;
            EXPECT_EQ(r.shift.offset.seconds, c.offset.seconds) << c.what;
            EXPECT_EQ(r.shift.offset.milliseconds, c.offset.milliseconds) << c.what;
        }
    }
    EXPECT_EQ(DirectionOfIndex(0), ShiftDirection::Add);
    EXPECT_EQ(DirectionOfIndex(1), kSub);
}

// A row for the shifts that need just an offset: SR, TM and MPL2. MDVD has its own row type
// because of the frame rate.
struct ShiftCase {
    const char* what;
    TimeShift shift;
    Lines source;
    Lines result;
};

// Times move with carry: 58,600 plus 2,500 is 61,100, written 00:01:01,100. Lines that do not read
// stay in place here, while the other formats remove them.
TEST(ShiftSR, MovesBothTimesOfEveryTimeLine) {
    // Fixed columns go by position, so 00x00x01x000 reads, and -01 in the milliseconds columns
    // counts as -1: 1000 - 1 + 500 gives 1499 ms. A line they cannot take, such as 0:00:01,5, is
    // read by its shape, with 5 as 500 ms. If one of the two times does not read, the whole line
    // stays, so a start is not moved without its end. Moved lines are written anew, which turns a
    // dot into a comma and drops trailing coordinates.
    const ShiftCase cases[] = {
        {"carries through seconds and minutes",
         Shift(0, 0, 2, 500),
         {"1", "00:00:58,600 --> 00:01:01,000", "Tekst", "", "2", "01:00:00,000 --> 01:00:01,000", "b"},
         {"1", "00:01:01,100 --> 00:01:03,500", "Tekst", "", "2", "01:00:02,500 --> 01:00:03,500", "b"}},
        {"subtracting below zero gives the zero time",
         Shift(0, 0, 5, 0, kSub),
         {"1", "00:00:03,000 --> 00:00:06,000", "x"},
         {"1", "00:00:00,000 --> 00:00:01,000", "x"}},
        {"anything after the end time is dropped; blanks around the time line too",
         Shift(0, 0, 1, 0),
         {"1", "  00:00:01,000 --> 00:00:02,000 X1:100 X2:200  ", "x"},
         {"1", "00:00:02,000 --> 00:00:03,000", "x"}},
        {"a time line whose end time does not read is left whole",
         Shift(0, 0, 1, 0),
         {"1", "00:00:01,000 --> 00:00:xx,000", "x", "2", "00:00:01,000", "y"},
         {"1", "00:00:01,000 --> 00:00:xx,000", "x", "2", "00:00:01,000", "y"}},
        {"a time line whose start reads in neither way is left whole",
         Shift(0, 0, 1, 0),
         {"1", "0x:00:01,000 --> 00:00:02,000", "x"},
         {"1", "0x:00:01,000 --> 00:00:02,000", "x"}},
        {"a time line the fixed columns cannot read is moved by its shape",
         Shift(0, 0, 1, 0),
         {"1", "0:00:01,5 --> 0:00:02  X1:10 X2:20", "x"},
         {"1", "00:00:02,500 --> 00:00:03,000", "x"}},
        {"time lines without a number above them are moved too",
         Shift(0, 0, 1, 0),
         {"00:00:01.000 --> 00:00:02.000", "a", "", "00:00:03,000 --> 00:00:04,000", "b"},
         {"00:00:02,000 --> 00:00:03,000", "a", "", "00:00:04,000 --> 00:00:05,000", "b"}},
        {"numbers and text lines keep even their outer blanks",
         Shift(0, 0, 1, 0),
         {" 7 ", "00:00:01,000 --> 00:00:02,000", "  two  words  ", "   "},
         {" 7 ", "00:00:02,000 --> 00:00:03,000", "  two  words  ", "   "}},
        {"a number in the text is taken as a block number; its next line is no time",
         Shift(0, 0, 1, 0),
         {"1", "00:00:01,000 --> 00:00:02,000", "42", "Answer"},
         {"1", "00:00:02,000 --> 00:00:03,000", "42", "Answer"}},
        {"a number line at the end", Shift(0, 0, 1, 0), {"x", "5"}, {"x", "5"}},
        {"milliseconds reading -1 are an ordinary value",
         Shift(0, 0, 0, 500),
         {"1", "00:00:01,-01 --> 00:00:02,000", "x"},
         {"1", "00:00:01,499 --> 00:00:02,500", "x"}},
        {"the separators are not examined",
         Shift(0, 1, 0, 0),
         {"1", "00x00x01x000 ==> 00.00.02.000"},
         {"1", "00:01:01,000 --> 00:01:02,000"}},
        {"nothing in, nothing out", Shift(1, 0, 0, 0), {}, {}},
    };
    // The empty last argument stands in the place of the progress callback, so these rows also
    // require the shift to work without one.
    for (const ShiftCase& c : cases) EXPECT_EQ(LinesOf(ShiftSR(ListOf(c.source), c.shift, {})), c.result) << c.what;
}

// The result has to end with 00:00:00: in every row. A closing line already there ends up as zero
// again; otherwise one is added, even to an empty text.
TEST(ShiftTM, MovesTimedLinesRemovesTheRestAndEndsWithTheClosingLine) {
    // A closing line is told by place and content: last, three zero fields and no text, so 0:0:$0:
    // qualifies and 00:00:00:Title does not. Hours wrap at the top, as 59:30 plus one hour is
    // 60:30, written 00:30. Below zero the time is held instead: 10 s minus 20 s gives 00:00:00.
    const ShiftCase cases[] = {
        {"the closing line is set back to zero",
         Shift(0, 0, 5, 0),
         {"00:00:10:Tekst", "a line of text without times", "00:00:00:"},
         {"00:00:15:Tekst", "00:00:00:"}},
        {"fields of any width come back with two digits",
         Shift(0, 0, 0, 0),
         {"1:2:3:text"},
         {"01:02:03:text", "00:00:00:"}},
        {"a text ending with a subtitle keeps it and gets the closing line",
         Shift(0, 0, 5, 0),
         {"00:00:10:A", "00:00:20:B"},
         {"00:00:15:A", "00:00:25:B", "00:00:00:"}},
        {"a title at zero is a subtitle, not the closing line",
         Shift(0, 0, 5, 0),
         {"00:00:00:Title"},
         {"00:00:05:Title", "00:00:00:"}},
        {"a closing line written otherwise, blanks after it",
         Shift(0, 0, 5, 0),
         {"00:00:01:a", " 0:0:$0:  "},
         {"00:00:06:a", "00:00:00:"}},
        {"a closing line in the middle is moved like any line",
         Shift(0, 0, 5, 0),
         {"00:00:00:", "00:00:10:A"},
         {"00:00:05:", "00:00:15:A", "00:00:00:"}},
        {"no surviving line gives the closing line alone", Shift(0, 0, 5, 0), {"hello", "", "1:2:x"}, {"00:00:00:"}},
        {"an empty text too", Shift(0, 0, 5, 0), {}, {"00:00:00:"}},
        {"outer blanks go; the text after the third \":\" stays",
         Shift(0, 0, 0, 0),
         {"  00:00:01:a: b  "},
         {"00:00:01:a: b", "00:00:00:"}},
        {"milliseconds of the offset never carry into TM seconds",
         Shift(0, 0, 0, 999),
         {"00:00:59:x"},
         {"00:00:59:x", "00:00:00:"}},
        {"subtracting below zero gives the zero time",
         Shift(0, 0, 20, 0, kSub),
         {"00:00:10:x"},
         {"00:00:00:x", "00:00:00:"}},
        {"hours wrap at 60", Shift(1, 0, 0, 0), {"59:30:00:x"}, {"00:30:00:x", "00:00:00:"}},
        {"a field reading -1 is read like any other", Shift(1, 0, 0, 0), {"-1:00:00:x"}, {"00:00:00:x", "00:00:00:"}},
    };
    for (const ShiftCase& c : cases) EXPECT_EQ(LinesOf(ShiftTM(ListOf(c.source), c.shift, {})), c.result) << c.what;
}

// The offset becomes one whole number of frames, added to or taken from both start and end, so the
// duration stays the same unless a limit steps in.
TEST(ShiftMDVD, MovesBothFramesByTheOffsetInFrames) {
    // The last frame an MDVD reader takes back, where frames are held.
    const std::string maxInt = "2147483647";
    struct MdvdCase {
        const char* what;
        TimeShift shift;
        double rate;
        Lines source;
        Lines result;
    };
    // At rate 25, 1.5 s is 37.5 frames and goes to the even 38, while 0.5 s is 12.5 and goes to
    // the even 12. Limits act on start and end separately: {80}{150} minus 100 gives {0}{50},
    // shortening the subtitle from 70 frames to 50. The lower limit belongs to subtracting; adding
    // at a rate of -25 gives 10 - 25 = -15, and that is kept.
    const MdvdCase cases[] = {
        {"two seconds at 25", Shift(0, 0, 2, 0), 25, {"{100}{150}Tekst"}, {"{150}{200}Tekst"}},
        {"37.5 frames round to 38", Shift(0, 0, 1, 500), 25, {"{0}{10}x"}, {"{38}{48}x"}},
        {"12.5 frames round to 12", Shift(0, 0, 0, 500), 25, {"{0}{10}x"}, {"{12}{22}x"}},
        {"1500.025 frames round to 1500", Shift(0, 1, 0, 1), 25, {"{0}{0}x"}, {"{1500}{1500}x"}},
        {"subtracting stops at frame 0", Shift(0, 0, 4, 0, kSub), 25, {"{80}{150}x"}, {"{0}{50}x"}},
        {"formatting after the second pair stays", Shift(0, 0, 2, 0), 25, {"{1}{2}{y:i}Tekst"}, {"{51}{52}{y:i}Tekst"}},
        {"unreadable lines are removed",
         Shift(0, 0, 0, 0),
         25,
         {"", "   ", "{100}", "{a}{2}x", "{1}{b}x", "{1}{2}ok"},
         {"{1}{2}ok"}},
        {"outer blanks of a line go, inner ones stay", Shift(0, 0, 0, 0), 25, {"  {1}{2}a  b  "}, {"{1}{2}a  b"}},
        {"the brace characters themselves are not examined", Shift(0, 0, 0, 0), 25, {"[1}[2}t"}, {"{1}{2}t"}},
        {"hexadecimal frames come back in decimal", Shift(0, 0, 0, 0), 25, {"{$10}{0x20}x"}, {"{16}{32}x"}},
        {"a frame rate of 0 moves nothing but still removes", Shift(0, 0, 9, 0), 0, {"{1}{2}x", "junk"}, {"{1}{2}x"}},
        {"adding does not clamp below zero", Shift(0, 0, 1, 0), -25, {"{10}{20}x"}, {"{-15}{-5}x"}},
        {"an absurd rate is held at the last frame that reads",
         Shift(0, 0, 1, 0),
         1e300,
         {"{10}{20}x"},
         {"{" + maxInt + "}{" + maxInt + "}x"}},
        {"and subtracting it gives frame 0", Shift(0, 0, 1, 0, kSub), 1e300, {"{10}{20}x"}, {"{0}{0}x"}},
        {"so is subtracting an absurd negative offset",
         Shift(0, 0, 1, 0, kSub),
         -1e300,
         {"{10}{20}x"},
         {"{" + maxInt + "}{" + maxInt + "}x"}},
    };
    for (const MdvdCase& c : cases)
        EXPECT_EQ(LinesOf(ShiftMDVD(ListOf(c.source), c.shift, c.rate, {})), c.result) << c.what;
}

// The offset is rounded to whole tenths before it meets the times. An empty end time stays empty
// instead of being given a value.
TEST(ShiftMPL2, MovesBothTimesInTenths) {
    // 1 s 250 ms is 12.5 tenths and goes to the even 12, so [10][25] becomes [22][37]. Past the
    // half there is no tie: 60.251 s is 602.51 tenths and gives 603. At the top, 2147483640 plus
    // 10 would pass 2147483647 and is held there.
    const ShiftCase cases[] = {
        {"the offset's milliseconds round to tenths, halves to even: 250 ms is 2 tenths",
         Shift(0, 0, 1, 250),
         {"[10][25]/Ala|ma", "[30][]open end"},
         {"[22][37]/Ala|ma", "[42][]open end"}},
        {"350 ms is 4 tenths; 249 ms is 2", Shift(0, 0, 0, 350), {"[0][1]a"}, {"[4][5]a"}},
        {"251 ms is 3 tenths", Shift(0, 1, 0, 251), {"[0][1]a"}, {"[603][604]a"}},
        {"hours count whole", Shift(2, 0, 0, 0), {"[1][2]a"}, {"[72001][72002]a"}},
        {"a time that would fall below 0 becomes 0",
         Shift(0, 0, 5, 0, kSub),
         {"[30][60]x", "[70][]y"},
         {"[0][10]x", "[20][]y"}},
        {"a time past the 32-bit range stays at its limit",
         Shift(0, 0, 1, 0),
         {"[2147483640][2147483647]x"},
         {"[2147483647][2147483647]x"}},
        {"unreadable lines are removed, outer blanks go, the text is kept",
         Shift(0, 0, 0, 0),
         {"", "junk", "[10]x", "  [1][2] a  b  "},
         {"[1][2] a  b"}},
        {"hexadecimal times come back in decimal", Shift(0, 0, 0, 0), {"[$10][0x20]x"}, {"[16][32]x"}},
    };
    for (const ShiftCase& c : cases) EXPECT_EQ(LinesOf(ShiftMPL2(ListOf(c.source), c.shift, {})), c.result) << c.what;
    // 0.5 tenths goes to 0 and 1.5 to 2, both even. A negative offset keeps its sign, because
    // holding times at 0 is left to the shift.
    EXPECT_EQ(OffsetTenths({0, 0, 0, 50}), 0);
    EXPECT_EQ(OffsetTenths({0, 0, 0, 150}), 2);
    EXPECT_EQ(OffsetTenths({-1, 0, 0, 0}), -36000);
}

TEST(OffsetFrames, RoundsHalvesToEven) {
    EXPECT_EQ(OffsetFrames({0, 0, 0, 500}, 25), 12);
    EXPECT_EQ(OffsetFrames({0, 0, 1, 500}, 25), 38);
    EXPECT_EQ(OffsetFrames({0, 1, 0, 1}, 25), 1500);
    // 3600 * 23.976 is 86313.6, which gives 86314. Rounding must come after the multiplication:
    // rounding one second to 24 frames first would give 86400.
    EXPECT_EQ(OffsetFrames({1, 0, 0, 0}, 23.976), 86314);
    EXPECT_EQ(OffsetFrames({5, 0, 0, 0}, 0), 0);
}

// The mark belongs to the text as a whole, not to a line. The SR text also goes through the TM and
// MDVD shifts, so the mark has to stay even when the lines are not in the shift's own format.
TEST(Shift, KeepsTheByteOrderMarkAndEncoding) {
    const LineList sr = LineList::fromBytes(
        "\xEF\xBB\xBF"
        "1\n00:00:01,000 --> 00:00:02,000\nx\n");
    EXPECT_TRUE(ShiftSR(sr, Shift(0, 0, 1, 0), {}).hasBom());
    EXPECT_TRUE(ShiftTM(sr, Shift(0, 0, 1, 0), {}).hasBom());
    EXPECT_TRUE(ShiftMDVD(sr, Shift(0, 0, 1, 0), 25, {}).hasBom());
    const LineList plain = LineList::fromBytes("{1}{2}x\n");
    EXPECT_FALSE(ShiftMDVD(plain, Shift(0, 0, 1, 0), 25, {}).hasBom());
}

// A call comes before its line is handled and gives the line's index and the current number of
// lines, so the total shrinks as lines are removed.
TEST(Shift, ReportsProgressOverTheShrinkingWorkingList) {
    // The returned callback holds a reference to the vector passed in, so that vector must outlive
    // the shift it is handed to.
    auto record = [](Calls& calls) {
        return [&calls](std::int64_t position, std::int64_t total) { calls.emplace_back(position, total); };
    };
    Calls sr, tm, mdvd;
    ShiftSR(ListOf({"1", "00:00:01,000 --> 00:00:02,000", "x"}), Shift(0, 0, 1, 0), record(sr));
    EXPECT_EQ(sr, (Calls{{0, 3}, {1, 3}, {2, 3}}));
    // A removed line leaves the index where it is and takes one from the count.
    ShiftTM(ListOf({"00:00:01:a", "junk", "more junk", "00:00:02:b"}), Shift(0, 0, 1, 0), record(tm));
    // The first line is kept, so the index goes to 1. "junk" is removed there, giving (1, 3), then
    // "more junk", giving (1, 2) for the last line. Adding the closing line makes no call.
    EXPECT_EQ(tm, (Calls{{0, 4}, {1, 4}, {1, 3}, {1, 2}}));
    ShiftMDVD(ListOf({"junk", "{1}{2}a", ""}), Shift(0, 0, 1, 0), 25, record(mdvd));
    EXPECT_EQ(mdvd, (Calls{{0, 3}, {0, 2}, {1, 2}}));
}

}  // namespace
}  // namespace vorin
