// SPDX-License-Identifier: GPL-3.0-or-later
// WebVTT and ASS: recognised by their headers before every other rule, read
// through the subtitle walk, written from every format and back.

#include <gtest/gtest.h>

#include "TestLines.h"
#include "convert/Convert.h"
#include "core/format/Detect.h"
#include "core/format/Subtitles.h"
#include "correct/Correct.h"

namespace vorin {
namespace {

// Checks WebVTT and ASS from detection to time shifting, mostly on two sample files, this one and
// the ASS script after it. Both go through format detection, the walk that splits a file into
// entries, conversion to and from the other formats, and the shift of their times. Later tests
// rely on positions in the samples: the time lines stand at indexes 8 and 11 here, and the
// Dialogue lines at 11 and 12 in the script. A line added or removed in either sample therefore
// means changing those numbers too.
const Lines kVtt = {"WEBVTT - a title",
                    "",
                    "STYLE",
                    "::cue { color: yellow }",
                    "",
                    "NOTE 00:00:09.000 --> 00:00:10.000 is no cue here",
                    "",
                    "intro",
                    "00:00:01.000 --> 00:00:02.500 line:90% align:start",
                    "<i>Hello</i> &amp; <v Bob>world</v>",
                    "",
                    "01:03.000 --> 01:04.000",
                    "Tom &lt;3",
                    "second line"};

// The Format line of the events puts Start and End before Layer, so fields must be found by name
// and not by a fixed position. Text comes last and may itself hold commas, as in "Hi, there". The
// Thought style has -1 in its Italic field, which makes its line italic without any override in
// the text.
const Lines kAss = {
    "[Script Info]",
    "ScriptType: v4.00+",
    "",
    "[V4+ Styles]",
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
    "MarginR, MarginV, Encoding",
    "Style: Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,10,10,10,1",
    "Style: Thought,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,-1,0,0,100,100,0,0,1,2,0,2,10,10,10,1",
    "",
    "[Events]",
    "Format: Start, End, Layer, Style, Name, MarginL, MarginR, MarginV, Effect, Text",
    "Comment: 0:00:00.00,0:00:01.00,0,Default,,0,0,0,,not shown",
    "Dialogue: 0:00:01.00,0:00:02.50,0,Default,,0,0,0,,{\\i1}Hi, there{\\i0}\\Nline two",
    "Dialogue: 0:00:03.00,0:00:04.00,0,Thought,,0,0,0,,{\\pos(10,10)}Thinking, slowly"};

TEST(VttAssDetection, HeadersDecideBeforeTheOtherRules) {
    // Most accepted headers have a near miss beside them: WEBVTT after other text or with a letter
    // added is not a header, and a Dialogue line needs its [Events] section.
    const struct {
        const char* what;
        Lines lines;
        SubtitleFormat format;
    } cases[] = {
        {"a WebVTT file, whose time lines the SR shape rule would take", kVtt, SubtitleFormat::Vtt},
        {"the header after blank lines", {"", "  WEBVTT", "", "00:01.000 --> 00:02.000", "x"}, SubtitleFormat::Vtt},
        {"WEBVTT must be the first text", {"1", "00:00:01,000 --> 00:00:02,000", "WEBVTT"}, SubtitleFormat::Sr},
        {"WEBVTTX is no header", {"WEBVTTX", "", "00:00:01.000 --> 00:00:02.000", "x"}, SubtitleFormat::Sr},
        {"an ASS script, fields in another order", kAss, SubtitleFormat::Ass},
        {"an SSA script",
         {"[Script Info]", "[Events]", "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0,0,0,,x"},
         SubtitleFormat::Ass},
        {"Dialogue lines outside [Events] are no script",
         {"Dialogue: 0,0:00:01.00,0:00:02.00,,,0,0,0,,x"},
         SubtitleFormat::None},
        {"a TM file stays TM", {"00:00:01:Hello", "[Events]"}, SubtitleFormat::Tm},
    };
    for (const auto& c : cases) EXPECT_EQ(DetectFormat(ListOf(c.lines)), c.format) << c.what;
}

// WebVTT times are counted in milliseconds and ASS times in hundredths, so 2.5 seconds is 2500 in
// one and 250 in the other. A WebVTT time may leave out the hours: 01:03.000 is 63000. The arrow
// inside the NOTE block and the Comment event must not add a pair.
TEST(VttAssWalk, GivesEachCueItsTimesInTheFormatsUnit) {
    const struct {
        Lines lines;
        SubtitleFormat format;
        std::vector<std::pair<std::int64_t, std::int64_t>> times;
    } cases[] = {
        {kVtt, SubtitleFormat::Vtt, {{1000, 2500}, {63000, 64000}}},
        {kAss, SubtitleFormat::Ass, {{100, 250}, {300, 400}}},
    };
    for (const auto& c : cases) {
        const LineList list = ListOf(c.lines);
        std::vector<std::pair<std::int64_t, std::int64_t>> seen;
        std::size_t lines = 0;
        WalkSubtitles(list, c.format, [&](const SubtitleEntry& e) {
            // Counted before the kind is looked at, so headers, styles, notes and blank lines add
            // to the sum as well. The end is one past the last line of the entry.
            lines += e.lineEnd - e.firstLine;
            if (e.kind == EntryKind::Subtitle) seen.emplace_back(e.start, e.end);
            return true;
        });
        EXPECT_EQ(seen, c.times) << FormatName(c.format);
        EXPECT_EQ(lines, list.size()) << "every line belongs to one entry";
    }
}

// Converts at 25 frames per second and returns only the lines. Tests that need the listed codes,
// the encoding or the frame rate flag call ConvertTo themselves.
Lines Convert(SubtitleFormat target, const Lines& source, SubtitleFormat format, bool carry = true) {
    ConvertOptions options;
    options.carryMarkup = carry;
    return LinesOf(ConvertTo(target, ListOf(source), format, 25, {}, options).lines);
}

TEST(VttAssConvert, ReadsIntoEveryFormat) {
    // The cue name and settings have no place in SR, so cues are numbered from 1. Entities become
    // plain characters, while the voice tag stays as text.
    EXPECT_EQ(Convert(SubtitleFormat::Sr, kVtt, SubtitleFormat::Vtt),
              (Lines{"1", "00:00:01,000 --> 00:00:02,500", "<i>Hello</i> & <v Bob>world</v>", "", "2",
                     "00:01:03,000 --> 00:01:04,000", "Tom <3", "second line", ""}));
    // MPL2 counts tenths of a second, so 1.00 to 2.50 becomes [10][25].
    EXPECT_EQ(Convert(SubtitleFormat::Mpl2, kAss, SubtitleFormat::Ass),
              (Lines{"[10][25]/Hi, there|line two", "[30][40]/{\\pos(10,10)}Thinking, slowly"}))
        << "an italic style makes its lines italic; an unknown override is kept as text";
    ConvertOptions drop;
    drop.unmatched = UnmatchedCodes::Drop;
    std::vector<UnmatchedCode> listed;
    drop.listed = &listed;
    // At 25 frames per second 2.50 seconds is frame 62.5, written as 62. The italic of the second
    // line comes from its style and survives although the override beside it is dropped.
    EXPECT_EQ(LinesOf(ConvertTo(SubtitleFormat::Mdvd, ListOf(kAss), SubtitleFormat::Ass, 25, {}, drop).lines),
              (Lines{"{25}{62}{y:i}Hi, there|line two", "{75}{100}{y:i}Thinking, slowly"}));
    // Has to stop the test on failure, since the next lines read the first element.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].code, "{\\pos(10,10)}");
    EXPECT_EQ(listed[0].line, 13u) << "the source line it stood on";
    // VTT and ASS into themselves keep every line: settings, notes, styles.
    EXPECT_EQ(Convert(SubtitleFormat::Vtt, kVtt, SubtitleFormat::Vtt), kVtt);
    EXPECT_EQ(Convert(SubtitleFormat::Ass, kAss, SubtitleFormat::Ass), kAss);
}

TEST(VttAssConvert, WritesFromEveryFormat) {
    // The ampersand and the less-than sign of the text are escaped, but not the italic tags the
    // writer adds. Frames 25 and 50 are seconds 1 and 2.
    EXPECT_EQ(Convert(SubtitleFormat::Vtt, {"{25}{50}{y:i}Tom & Jerry|<3"}, SubtitleFormat::Mdvd),
              (Lines{"WEBVTT", "", "1", "00:00:01.000 --> 00:00:02.000", "<i>Tom &amp; Jerry</i>", "&lt;3", ""}));
    // Only the last line is compared, as the script's header sections come before it.
    EXPECT_EQ(Convert(SubtitleFormat::Ass, {"[10][25]/Hi|there"}, SubtitleFormat::Mpl2).back(),
              "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,{\\i1}Hi{\\i0}\\Nthere");
    // 1,005 is 100.5 hundredths and goes down to 100, while 1,015 is 101.5 and goes up to 102.
    EXPECT_EQ(
        Convert(SubtitleFormat::Ass,
                {"1", "00:00:01,005 --> 00:00:01,015", "<font color=\"#ff8000\">x</font> <b>y</b>"}, SubtitleFormat::Sr)
            .back(),
        "Dialogue: 0,0:00:01.00,0:00:01.02,Default,,0,0,0,,{\\c&H0080ff&}x{\\c} {\\b1}y{\\b0}")
        << "hundredths rounded halves to the even; the colour's digits reordered, their case kept";
    // MDVD times are frame numbers, so with a rate of 0 they cannot be turned into times and the
    // result asks for a rate.
    EXPECT_TRUE(ConvertTo(SubtitleFormat::Vtt, ListOf({"{25}{50}x"}), SubtitleFormat::Mdvd, 0, {}).needsFrameRate);
}

TEST(VttAssConvert, SrRoundTripsAreExact) {
    // The times are whole hundredths, because ASS stores nothing finer: 1,005 would return as
    // 1,000. Numbering from 1 and the closing blank line match what the SR writer produces.
    const Lines sr = {"1",
                      "00:00:01,000 --> 00:00:02,500",
                      "<i>Kursywa</i>",
                      "a < b & c > d",
                      "",
                      "2",
                      "01:02:03,450 --> 01:02:04,000",
                      "<b>bold</b> <u>under</u> <font color=\"#FF0000\">red</font>",
                      ""};
    for (SubtitleFormat via : {SubtitleFormat::Vtt, SubtitleFormat::Ass}) {
        // Kept as text, a colour WebVTT has no tag for still comes back.
        EXPECT_EQ(Convert(SubtitleFormat::Sr, Convert(via, sr, SubtitleFormat::Sr), via), sr) << FormatName(via);
    }
}

TEST(VttAssConvert, VttIsWrittenInUtf8) {
    LineList source = ListOf({"{25}{50}\xB1\xE6"});  // "ąć" in ISO-8859-2
    source.setEncoding(Encoding::Iso88592);
    const ConvertResult r = ConvertTo(SubtitleFormat::Vtt, source, SubtitleFormat::Mdvd, 25, {});
    EXPECT_EQ(r.lines.encoding(), Encoding::Utf8);
    // Index 4 is the cue text, after the header, a blank line, the cue number and the time line.
    EXPECT_EQ(LinesOf(r.lines)[4], "\xC4\x85\xC4\x87");
}

TEST(VttAssShift, MovesTheTimesAndKeepsTheRestOfTheLine) {
    TimeShift shift;
    shift.direction = ShiftDirection::Add;
    shift.offset.seconds = 1;
    shift.offset.milliseconds = 5;
    // The target starts as a list derived from the source, and Shift then writes the moved lines
    // into it.
    LineList vtt = LineList::derivedFrom(ListOf(kVtt));
    Shift(ListOf(kVtt), SubtitleFormat::Vtt, shift, 0, vtt, {});
    Lines want = kVtt;
    want[8] = "00:00:02.005 --> 00:00:03.505 line:90% align:start";
    // The source time had no hours; a rewritten time line gets them.
    want[11] = "00:01:04.005 --> 00:01:05.005";
    EXPECT_EQ(LinesOf(vtt), want);

    LineList ass = LineList::derivedFrom(ListOf(kAss));
    Shift(ListOf(kAss), SubtitleFormat::Ass, shift, 0, ass, {});
    want = kAss;
    // Start and End are replaced where the script's own Format line puts them, ahead of Layer.
    want[11] = "Dialogue: 0:00:02.00,0:00:03.50,0,Default,,0,0,0,,{\\i1}Hi, there{\\i0}\\Nline two";
    want[12] = "Dialogue: 0:00:04.00,0:00:05.00,0,Thought,,0,0,0,,{\\pos(10,10)}Thinking, slowly";
    EXPECT_EQ(LinesOf(ass), want) << "1,005 s is 100 hundredths, rounded to the even";
}

}  // namespace
}  // namespace vorin
