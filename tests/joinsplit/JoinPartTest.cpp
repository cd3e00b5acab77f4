// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "TestLines.h"
#include "joinsplit/JoinSplit.h"

namespace vorin {
namespace {

// Checks that joining subtitle parts gives exact lines, first through JoinPart on a whole list and
// then through PartJoiner, which hands lines on while it joins. The rows from Cases() feed two
// tests: one compares JoinPart with the expected lines written out here, the other takes
// JoinPart's result as the reference for PartJoiner. An error in JoinPart itself therefore shows
// up in the first test and not in the second. The remaining tests cover how many lines stay held
// back, the byte order mark, and the progress calls. Rows are filled by position, so the order of
// the fields matters.
struct JoinCase {
    // Printed when a row fails; it also states the rule the row pins down, so a new row needs a
    // text of its own.
    const char* what;
    SubtitleFormat format;
    // What stands before the part is added. JoinPart edits this list in place, and for some
    // formats it also takes lines off its end, such as empty lines in SR or the closing line in
    // TM.
    Lines joined;
    Lines part;
    // Frames for MDVD and milliseconds for the other formats, counted from the start of the first
    // part. It may be negative, and some rows use the largest 64-bit value to show that times are
    // held at the limit instead of wrapping.
    std::int64_t offset;
    // The whole list after the join, not just the added lines, so a row also fails when the lines
    // that were there before are changed by mistake.
    Lines expected;
};

const std::vector<JoinCase>& Cases() {
    // Limits differ by format. MDVD may go below zero (3 - 5 gives {-2}), whereas MPL2 and WebVTT
    // stop at 0: [5] moved by -1000 ms, ten tenths, gives [0]. At the top, frame 9 moved by
    // 2147483640 would be 2147483649 and is held at 2147483647. SR numbers go on from the last
    // numbered block plus the unnumbered ones after it: block 4 and one more without a number make
    // the next one 6. An SR join onto an empty list still puts an empty line before block 1.
    static const std::vector<JoinCase> cases = {
        // MDVD: frames.
        {"MDVD after a part of 1000 frames; empty and unreadable lines are left out; the text keeps its }",
         SubtitleFormat::Mdvd,
         {"{1}{2}x"},
         {"{10}{50}Hello", "", "{1}{2}a}b", "junk", "{5}{x}bad", "{7}"},
         1000,
         {"{1}{2}x", "{1010}{1050}Hello", "{1001}{1002}a}b"}},
        {"MDVD part 3 after parts of 1000 and 1200 frames",
         SubtitleFormat::Mdvd,
         {"{0}{1}a"},
         {"{10}{20}b"},
         2200,
         {"{0}{1}a", "{2210}{2220}b"}},
        {"MDVD: blanks around the line go, and the first character is skipped whatever it is",
         SubtitleFormat::Mdvd,
         {},
         {"  {3}{4}t  ", "x5}{6}u", "}{6}v"},
         1000,
         {"{1003}{1004}t", "{1005}{1006}u"}},
        {"MDVD: a negative length moves earlier", SubtitleFormat::Mdvd, {}, {"{3}{4}t"}, -5, {"{-2}{-1}t"}},
        {"MDVD: an absurd offset is held, nothing overflows, and the line still reads",
         SubtitleFormat::Mdvd,
         {},
         {"{2147483647}{-2147483648}t"},
         std::numeric_limits<std::int64_t>::max(),
         {"{2147483647}{2147483647}t"}},
        {"MDVD: frames pushed past the last a reader takes are held there",
         SubtitleFormat::Mdvd,
         {"{1}{2}a"},
         {"{5}{9}b", "{10}{20}c"},
         2147483640,
         {"{1}{2}a", "{2147483645}{2147483647}b", "{2147483647}{2147483647}c"}},

        // SR: milliseconds, renumbered blocks.
        {"SR after a part of one hour, numbered on from the last block",
         SubtitleFormat::Sr,
         {"1", "00:00:00,500 --> 00:00:01,000", "a", ""},
         {"1", "00:00:01,500 --> 00:00:03,000", "Hello", ""},
         3600000,
         {"1", "00:00:00,500 --> 00:00:01,000", "a", "", "2", "01:00:01,500 --> 01:00:03,000", "Hello", ""}},
        {"SR: empty lines after block 120 go, one closes it, and the part's own numbers are not used",
         SubtitleFormat::Sr,
         {"120", "00:00:01,000 --> 00:00:02,000", "x", "", ""},
         {"7", "00:00:01,000 --> 00:00:02,000", "y"},
         0,
         {"120", "00:00:01,000 --> 00:00:02,000", "x", "", "121", "00:00:01,000 --> 00:00:02,000", "y"}},
        {"SR: milliseconds carry into seconds and minutes",
         SubtitleFormat::Sr,
         {"1", "00:00:00,000 --> 00:00:00,100", "a"},
         {"1", "00:00:59,700 --> 00:00:59,800", "b"},
         500,
         {"1", "00:00:00,000 --> 00:00:00,100", "a", "", "2", "00:01:00,200 --> 00:01:00,300", "b"}},
        {"SR: a number-only text line is text; only a number above a time line opens a block",
         SubtitleFormat::Sr,
         {"1", "00:00:00,000 --> 00:00:00,500", "a", "2012"},
         {"1", "00:00:01,000 --> 00:00:02,000", "In", "1984", "we", "", "2", "00:00:03,000 --> 00:00:04,000", "z"},
         0,
         {"1", "00:00:00,000 --> 00:00:00,500", "a", "2012", "", "2", "00:00:01,000 --> 00:00:02,000", "In", "1984",
          "we", "", "3", "00:00:03,000 --> 00:00:04,000", "z"}},
        {"SR: a number with a trailing blank is a number: its block is renumbered and moved",
         SubtitleFormat::Sr,
         {"5", "00:00:00,000 --> 00:00:00,500", "a"},
         {"1", "00:00:01,000 --> 00:00:02,000", "b", "2 ", "00:00:03,000 --> 00:00:04,000", "c"},
         1000,
         {"5", "00:00:00,000 --> 00:00:00,500", "a", "", "6", "00:00:02,000 --> 00:00:03,000", "b", "7",
          "00:00:04,000 --> 00:00:05,000", "c"}},
        {"SR: a block whose time line does not read is skipped with its text; a last number is text",
         SubtitleFormat::Sr,
         {"1", "00:00:00,000 --> 00:00:00,500", "a"},
         {"1", "00:00:01,000 --> 00:00:0x,000", "lost", "", "2", "00:00:03,000 --> 00:00:04,000", "kept", "3"},
         0,
         {"1", "00:00:00,000 --> 00:00:00,500", "a", "", "2", "00:00:03,000 --> 00:00:04,000", "kept", "3"}},
        {"SR: time lines without a number get the next numbers; shapes the columns cannot read are moved",
         SubtitleFormat::Sr,
         {"1", "00:00:00,000 --> 00:00:00,500", "a"},
         {"0:00:01.5 --> 0:00:02.5", "b", "", "00:00:03,000 --> 00:00:04,000", "c"},
         1000,
         {"1", "00:00:00,000 --> 00:00:00,500", "a", "", "2", "00:00:02,500 --> 00:00:03,500", "b", "", "3",
          "00:00:04,000 --> 00:00:05,000", "c"}},
        {"SR: numbering counts on over the joined blocks that have no number",
         SubtitleFormat::Sr,
         {"4", "00:00:01,000 --> 00:00:02,000", "a", "", "00:00:03,000 --> 00:00:04,000", "b", "", ""},
         {"1", "00:00:05,000 --> 00:00:06,000", "c"},
         0,
         {"4", "00:00:01,000 --> 00:00:02,000", "a", "", "00:00:03,000 --> 00:00:04,000", "b", "", "6",
          "00:00:05,000 --> 00:00:06,000", "c"}},
        {"SR: a joined list without any number counts its blocks",
         SubtitleFormat::Sr,
         {"00:00:01,000 --> 00:00:02,000", "a", "", "00:00:03,000 --> 00:00:04,000", "b"},
         {"1", "00:00:05,000 --> 00:00:06,000", "c"},
         0,
         {"00:00:01,000 --> 00:00:02,000", "a", "", "00:00:03,000 --> 00:00:04,000", "b", "", "3",
          "00:00:05,000 --> 00:00:06,000", "c"}},
        {"SR: a milliseconds field reading -1 is an ordinary value",
         SubtitleFormat::Sr,
         {"1", "00:00:00,000 --> 00:00:00,500", "a"},
         {"1", "00:00:01,-01 --> 00:00:02,000", "b"},
         2,
         {"1", "00:00:00,000 --> 00:00:00,500", "a", "", "2", "00:00:01,001 --> 00:00:02,002", "b"}},
        {"SR join onto an empty list: numbering starts at 1",
         SubtitleFormat::Sr,
         {},
         {"9", "00:00:01,000 --> 00:00:02,000", "a"},
         0,
         {"", "1", "00:00:01,000 --> 00:00:02,000", "a"}},
        {"SR join onto a list without a block number: numbering starts at 1, its empty lines go",
         SubtitleFormat::Sr,
         {"just text", "", "more", ""},
         {"9", "00:00:01,000 --> 00:00:02,000", "a"},
         0,
         {"just text", "more", "", "1", "00:00:01,000 --> 00:00:02,000", "a"}},

        // TM: whole seconds, tidied end, closing line.
        {"TM: 2500 ms round to 2 s",
         SubtitleFormat::Tm,
         {"00:00:01:a", "00:00:00:"},
         {"00:00:01:b"},
         2500,
         {"00:00:01:a", "00:00:03:b", "00:00:00:"}},
        {"TM: 2501 ms round to 3 s",
         SubtitleFormat::Tm,
         {"00:00:01:a", "00:00:00:"},
         {"00:00:01:b"},
         2501,
         {"00:00:01:a", "00:00:04:b", "00:00:00:"}},
        {"TM: two fields are dropped; the text keeps its colons",
         SubtitleFormat::Tm,
         {"00:00:01:a"},
         {"12:30:text", "00:01:02:Note: see"},
         0,
         {"00:00:01:a", "00:01:02:Note: see", "00:00:00:"}},
        {"TM: the closing line and an empty line after it go; the part's own closing line is replaced",
         SubtitleFormat::Tm,
         {"00:00:01:a", "00:00:00:", ""},
         {"00:00:05:b", "00:00:00:"},
         10000,
         {"00:00:01:a", "00:00:15:b", "00:00:00:"}},
        {"TM: a subtitle at ten o'clock standing last is no closing line and stays",
         SubtitleFormat::Tm,
         {"09:59:59:a", "10:00:00:text"},
         {"00:00:01:b", "00:00:00:"},
         36000000,
         {"09:59:59:a", "10:00:00:text", "10:00:01:b", "00:00:00:"}},
        {"TM: at twenty o'clock with no text, and with text at zero, subtitles stay",
         SubtitleFormat::Tm,
         {"20:00:00:"},
         {"00:00:00:title"},
         0,
         {"20:00:00:", "00:00:00:title", "00:00:00:"}},
        {"TM: lines after the last time line go",
         SubtitleFormat::Tm,
         {"00:00:01:a", "00:00:00:", "junk", "  "},
         {"00:00:02:b"},
         0,
         {"00:00:01:a", "00:00:02:b", "00:00:00:"}},
        {"TM: subtitles with one-digit fields standing last stay",
         SubtitleFormat::Tm,
         {"00:00:01:a", "0:1:2:b", "1:2:3:c"},
         {"00:00:02:d"},
         0,
         {"00:00:01:a", "0:1:2:b", "1:2:3:c", "00:00:02:d", "00:00:00:"}},
        {"TM join onto an empty list: tidying stops at once and the closing line is appended",
         SubtitleFormat::Tm,
         {},
         {"00:00:01:a"},
         0,
         {"00:00:01:a", "00:00:00:"}},
        {"TM: an empty list and an empty part give the closing line alone",
         SubtitleFormat::Tm,
         {},
         {},
         0,
         {"00:00:00:"}},
        {"TM: a short subtitle left last is not overwritten by the closing line",
         SubtitleFormat::Tm,
         {"0:00:05:a"},
         {"junk"},
         0,
         {"0:00:05:a", "00:00:00:"}},
        {"TM: a subtitle with an empty text ending the part is kept",
         SubtitleFormat::Tm,
         {"00:00:01:a"},
         {"00:00:02:b", "00:00:04:"},
         0,
         {"00:00:01:a", "00:00:02:b", "00:00:04:", "00:00:00:"}},
        {"TM: a \"-\" before the hours is the whole time's sign: -1:00:05 moved by 1:00:10 is 0:00:05",
         SubtitleFormat::Tm,
         {"00:00:01:a"},
         {"-1:00:05:x"},
         3610000,
         {"00:00:01:a", "00:00:05:x", "00:00:00:"}},

        // MPL2: the running time in milliseconds, rounded once to tenths.
        {"MPL2: 1250 ms are 12 tenths; unreadable lines are left out; an empty end stays empty",
         SubtitleFormat::Mpl2,
         {"[1][2]a", "junk"},
         {"  [10][20]/b|c  ", "[30][]d", "[40]lost", ""},
         1250,
         {"[1][2]a", "junk", "[22][32]/b|c", "[42][]d"}},
        {"MPL2: 1350 ms are 14 tenths", SubtitleFormat::Mpl2, {}, {"[0][1]x"}, 1350, {"[14][15]x"}},
        {"MPL2: times are clamped to 0 and the 32-bit limit",
         SubtitleFormat::Mpl2,
         {},
         {"[5][2147483640]x"},
         -1000,
         {"[0][2147483630]x"}},
        {"MPL2: an absurd offset is held",
         SubtitleFormat::Mpl2,
         {},
         {"[5][6]x"},
         std::numeric_limits<std::int64_t>::max(),
         {"[2147483647][2147483647]x"}},

        // WebVTT: milliseconds, the part's header and other blocks left out.
        {"WebVTT: cues moved with their identifiers and settings, a blank line before each",
         SubtitleFormat::Vtt,
         {"WEBVTT", "", "00:01.000 --> 00:02.000", "a"},
         {"WEBVTT Part 2", "", "NOTE x", "", "STYLE", "::cue {}", "", "id", "00:00:01.500 --> 00:00:03.000 line:90%",
          "b", "c", "", "00:04.000 --> 00:05.000", "d"},
         3600000,
         {"WEBVTT", "", "00:01.000 --> 00:02.000", "a", "", "id", "01:00:01.500 --> 01:00:03.000 line:90%", "b", "c",
          "", "01:00:04.000 --> 01:00:05.000", "d"}},
        {"WebVTT: a negative length clamps a time at zero",
         SubtitleFormat::Vtt,
         {"WEBVTT", ""},
         {"WEBVTT", "", "00:00:01.000 --> 00:00:02.000", "x"},
         -1500,
         {"WEBVTT", "", "00:00:00.000 --> 00:00:00.500", "x"}},

        // ASS: hundredths; the part's head, styles and comments left out.
        {"ASS: dialogues moved by the offset rounded to hundredths, halves to the even one",
         SubtitleFormat::Ass,
         {"[Script Info]", "[Events]", "Format: Layer, Start, End, Style, Text",
          "Dialogue: 0,0:00:01.00,0:00:02.00,A,a"},
         {"[Script Info]", "Title: 2", "[V4+ Styles]", "Style: B,Arial", "[Events]",
          "Format: Layer, Start, End, Style, Text", "Comment: 0,0:00:00.00,0:00:01.00,B,no",
          "Dialogue: 0,0:00:01.50,0:00:03.00,B,b, c"},
         60005,
         {"[Script Info]", "[Events]", "Format: Layer, Start, End, Style, Text",
          "Dialogue: 0,0:00:01.00,0:00:02.00,A,a", "Dialogue: 0,0:01:01.50,0:01:03.00,B,b, c"}},
        {"ASS: a part of other fields brings its Format line; a list ending in another section gets [Events]",
         SubtitleFormat::Ass,
         {"[Events]", "Dialogue: 0,0:00:01.00,0:00:02.00,A,,0,0,0,,a", "[Fonts]", "fontname: x.ttf"},
         {"[Events]", "Format: Start, End, Text", "Dialogue: 0:00:01.00,0:00:02.00,b"},
         1000,
         {"[Events]", "Dialogue: 0,0:00:01.00,0:00:02.00,A,,0,0,0,,a", "[Fonts]", "fontname: x.ttf", "[Events]",
          "Format: Start, End, Text", "Dialogue: 0:00:02.00,0:00:03.00,b"}},

        {"ASS: a part without a Format line after one of other fields gets the usual one spelt out",
         SubtitleFormat::Ass,
         {"[Events]", "Format: Start, End, Text", "Dialogue: 0:00:01.00,0:00:02.00,a"},
         {"[Events]", "Dialogue: 0,0:00:01.00,0:00:02.00,B,,0,0,0,,b"},
         1000,
         {"[Events]", "Format: Start, End, Text", "Dialogue: 0:00:01.00,0:00:02.00,a",
          "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text",
          "Dialogue: 0,0:00:02.00,0:00:03.00,B,,0,0,0,,b"}},

        {"an unrecognised format changes nothing", SubtitleFormat::None, {"a"}, {"b"}, 5, {"a"}},
    };
    // Built once, on the first call, and handed out by const reference, so both tests walk the
    // same rows and neither can alter them for the other.
    return cases;
}

// Each row is a single join, so the offset is used exactly as written in the table.
TEST(JoinPart, AppendsThePartMovedByTheLengthOfThePartsBeforeIt) {
    // The check below does not stop the test, so one run reports each failing row by its text.
    for (const JoinCase& c : Cases()) {
        // A new list for each row, because JoinPart changes the list it is given and a leftover
        // line would shift the numbering or the closing line of the next row.
        LineList joined = ListOf(c.joined);
        // The empty last argument leaves out the progress callback, which has a test of its own at
        // the end.
        JoinPart(joined, ListOf(c.part), c.format, c.offset, {});
        EXPECT_EQ(LinesOf(joined), c.expected) << c.what;
    }
}

// vorin-cli joins while it writes: part after part (each case's part three
// times, each later by the offset), whether the settled lines go on at once or
// in batches, the writer ends up with the lines of the joined list.
TEST(PartJoiner, WritesTheLinesJoinPartMakes) {
    // The rows' expected lines are not used here: they describe one join, while this test joins
    // the same part three times.
    for (const JoinCase& c : Cases()) {
        LineList expected = ListOf(c.joined);
        // Dividing before multiplying keeps the largest 64-bit offset in range, where offset * k
        // would overflow for k = 2. The division truncates, so 1000 gives 333, 666 and 999, and -5
        // gives -1, -2 and -3. That does no harm as long as the joiner below is given the very
        // same expression.
        for (int k = 1; k <= 3; ++k) JoinPart(expected, ListOf(c.part), c.format, c.offset / 3 * k, {});
        // With 0 settled lines go on at once, with kHoldBytes they are gathered first; the bytes
        // must not depend on which. The explicit std::size_t{0} gives both list elements one type,
        // without which the braced list could not be deduced.
        for (const std::size_t holdBytes : {std::size_t{0}, PartJoiner::kHoldBytes}) {
            // Declared before the writer, whose callback refers to it, so it is still alive
            // whenever the writer calls back.
            std::string written;
            LineWriter writer(
                [&](std::string_view block) {
                    // The block is only a view, so its bytes are copied here and nothing refers to
                    // it after the callback returns.
                    written.append(block);
                    // Reports success for each block; a sink that fails is not tried in this test.
                    return true;
                },
                false, 64);
            // Declared after the writer it is given, so it is destroyed first. String, writer and
            // joiner are all new for each hold size, and no line carries over from the previous
            // round.
            PartJoiner joiner(ListOf(c.joined), c.format, writer, holdBytes);
            // Parts must come in the same order as in the reference, since numbering, closing
            // lines and the Format line in force depend on what was joined before.
            for (int k = 1; k <= 3; ++k) joiner.join(ListOf(c.part), c.offset / 3 * k, {});
            // Hands on the lines still held back for a possible next part. It has to come before
            // the writer's finish(), otherwise those last lines would be absent from the output.
            joiner.finish();
            // Stops the test if the writer reports a failure, because comparing the bytes after
            // that would only add a misleading second message.
            ASSERT_TRUE(writer.finish());
            // Compares bytes instead of lists, so line ends and any byte order mark count too. The
            // added text tells which of the two hold sizes failed.
            EXPECT_EQ(written, expected.toBytes()) << c.what << (holdBytes == 0 ? ", lines on at once" : "");
        }
    }
}

// vorin-cli holds back only what the next part may still take off or look
// at: whatever else it has joined is already on its way to the file.
TEST(PartJoiner, KeepsBackOnlyWhatTheNextPartMayChange) {
    // The same part is joined twice onto the starting list, at 1000 and at 2000, so the count is
    // taken after the joiner has already had to settle lines once.
    struct Case {
        const char* what;
        SubtitleFormat format;
        Lines first;
        Lines part;
        // An exact number: holding too many lines fails as well as letting go of too many.
        std::size_t kept;  // lines not yet handed on before finish()
    };
    // For SR the two joins give twelve lines in three blocks. The last block with its number, time
    // line, text and empty line is kept, because the next part reads its number and may take its
    // empty lines off, so eight lines have gone on and four remain. In MDVD a next part touches
    // nothing that stands before it, so all three lines have gone on.
    const Case cases[] = {
        {"WebVTT: the last line, whether it is blank decides the blank line before the next cue",
         SubtitleFormat::Vtt,
         {"WEBVTT", "", "00:01.000 --> 00:02.000", "a"},
         {"WEBVTT", "", "NOTE n", "", "00:01.000 --> 00:02.000", "b", ""},
         1},
        {"WebVTT: an empty part 1 keeps nothing and gets the header",
         SubtitleFormat::Vtt,
         {},
         {"WEBVTT", "", "00:01.000 --> 00:02.000", "b"},
         1},
        {"ASS: nothing, the section and Format line in force are remembered",
         SubtitleFormat::Ass,
         {"[Events]", "Format: Layer, Start, End, Style, Text", "Dialogue: 0,0:00:01.00,0:00:02.00,A,a"},
         {"[Events]", "Format: Layer, Start, End, Style, Text", "Dialogue: 0,0:00:01.00,0:00:02.00,B,b"},
         0},
        {"ASS: a list that ends in another section gets [Events] and the part's Format line once",
         SubtitleFormat::Ass,
         {"[Events]", "Dialogue: 0,0:00:01.00,0:00:02.00,A,,0,0,0,,a", "[Fonts]", "fontname: x.ttf"},
         {"[Events]", "Format: Start, End, Text", "Dialogue: 0:00:01.00,0:00:02.00,b"},
         0},
        {"SR: from the last numbered block",
         SubtitleFormat::Sr,
         {"1", "00:00:01,000 --> 00:00:02,000", "a", ""},
         {"1", "00:00:01,000 --> 00:00:02,000", "b", ""},
         4},
        {"MDVD: nothing", SubtitleFormat::Mdvd, {"{1}{2}a"}, {"{1}{2}b"}, 0},
    };
    for (const Case& c : cases) {
        // The reference comes from JoinPart on a complete list, where nothing is held back, so its
        // size is the number of lines there should be in all.
        LineList expected = ListOf(c.first);
        JoinPart(expected, ListOf(c.part), c.format, 1000, {});
        // The offset is the total length before this part, not the step from the previous one,
        // hence 2000 and not another 1000.
        JoinPart(expected, ListOf(c.part), c.format, 2000, {});
        // A plain list takes the place of the writer here, because its size can be read in the
        // middle of the work.
        LineList sent;
        // Hold size 0 switches batching off. With a larger one, settled lines waiting for their
        // batch would be counted as kept and the numbers in the table would not hold.
        PartJoiner joiner(ListOf(c.first), c.format, sent, 0);
        joiner.join(ListOf(c.part), 1000, {});
        joiner.join(ListOf(c.part), 2000, {});
        // Must stand before finish(): after it the held lines have been sent too, and a row with a
        // kept count above 0 would fail.
        EXPECT_EQ(sent.size() + c.kept, expected.size()) << c.what;
        joiner.finish();
        // A right count alone could hide wrong lines, so the contents are compared once everything
        // has been handed on.
        EXPECT_EQ(LinesOf(sent), LinesOf(expected)) << c.what;
    }
}

// Builds the list from raw bytes instead of ListOf, since the mark, the encoding and the line ends
// are what is being checked.
TEST(JoinPart, KeepsTheJoinedListsByteOrderMarkAndEncoding) {
    // The mark comes first, then one line whose text is a two-byte UTF-8 letter. A hex escape runs
    // on as long as hex digits follow, so the characters after each escape matter when this text
    // is edited.
    LineList joined = LineList::fromBytes("\xEF\xBB\xBF{1}{2}\xC5\x82\r\n");
    JoinPart(joined, ListOf({"{1}{2}b"}), SubtitleFormat::Mdvd, 10, {});
    // The mark stays single and at the front, the letter's two bytes are untouched, and the added
    // line, 1 + 10 and 2 + 10, ends with CR LF like the one before it.
    EXPECT_EQ(joined.toBytes(), "\xEF\xBB\xBF{1}{2}\xC5\x82\r\n{11}{12}b\r\n");
    EXPECT_TRUE(joined.isUtf8());
}

// Only the reports are compared here; the joined lines are covered by the tests above.
TEST(JoinPart, CallsTheProgressBarWhereThePageDoes) {
    struct Case {
        const char* what;
        SubtitleFormat format;
        Lines part;
        // The pairs of position and total in the order they arrive. Repeats count, so reporting a
        // line once where twice is expected fails.
        Calls calls;
    };
    // The total is the index of the part's last line, so three MDVD lines report a total of 2. SR
    // can go past it: five lines end with (5, 4) before the final (1, 2), so a receiver must
    // accept a position above the total. With an empty SR part that final pair is the only call.
    const Case cases[] = {
        {"MDVD: every line before it is looked at",
         SubtitleFormat::Mdvd,
         {"{1}{2}a", "x", "{3}{4}b"},
         {{0, 2}, {1, 2}, {2, 2}}},
        {"TM: every line", SubtitleFormat::Tm, {"00:00:01:a", "x"}, {{0, 1}, {1, 1}}},
        {"SR: at each block and each copied text line, then (1, 2)",
         SubtitleFormat::Sr,
         {"1", "00:00:01,000 --> 00:00:02,000", "a", "", "x"},
         {{0, 4}, {3, 4}, {4, 4}, {5, 4}, {1, 2}}},
        {"SR: a skipped line is reported twice, a number on the last line too",
         SubtitleFormat::Sr,
         {"x", "1"},
         {{0, 1}, {1, 1}, {1, 1}, {2, 1}, {1, 2}}},
        {"SR: an empty part still ends with (1, 2)", SubtitleFormat::Sr, {}, {{1, 2}}},
    };
    for (const Case& c : cases) {
        // Starts empty for each row, because the callback only appends.
        Calls calls;
        LineList joined;
        // The callback keeps a reference to the local list, which outlives this call. The offset
        // is 0, as it plays no part in which calls are expected.
        JoinPart(joined, ListOf(c.part), c.format, 0,
                 [&calls](std::int64_t position, std::int64_t total) { calls.emplace_back(position, total); });
        EXPECT_EQ(calls, c.calls) << c.what;
    }
}

}  // namespace
}  // namespace vorin
