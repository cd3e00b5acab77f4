// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "TestLines.h"
#include "core/IntegerText.h"
#include "core/LineFile.h"
#include "core/Text.h"
#include "core/format/Detect.h"
#include "joinsplit/JoinSplit.h"

namespace vorin {
namespace {

// The save dialog's title, as the window builds it from the kind and number.
std::string Title(const PartFile& part) {
    // The three kinds have a case each and there is no default, so a compiler that warns about
    // unhandled enumerators points here when PartKind grows.
    switch (part.kind) {
        case PartKind::Whole:
            // The one title without a number; in the other two a wrong part.number shows up in the
            // text, so comparing titles checks kind and number together.
            return "Zapisz scalony plik z podpisami";
        case PartKind::Part:
            return "Zapisz " + std::to_string(part.number) + " część podpisów";
        case PartKind::LastPart:
            return "Zapisz ostatnią " + std::to_string(part.number) + " część podpisów";
    }
    // Reached only if kind holds a value outside the three enumerators. The empty title matches no
    // expected one, so the comparison fails instead of the function running off its end.
    return "";
}

// One file the cut must give: its title stands for kind and number, its lines are the content
// after times have been moved and blocks renumbered.
struct Expected {
    std::string title;
    Lines lines;
};

// One row of the table. The rows show the rule for a cut: a start equal to the boundary stays, a
// later one crosses. With boundary 1000, {1000}{1050} remains in part 1 and {1001}{1100} opens
// part 2 as {1}{100}. Lines are taken in list order, so once a cut is made a line with an earlier
// time still goes to the later part: {900}{950} becomes {-100}{-50} in MDVD, while SR, TM and MPL2
// stop at zero.
struct CutCase {
    const char* what;
    SubtitleFormat format;
    // Lengths of all parts but the last, in frames for MDVD and milliseconds for the other
    // formats. They add up to boundaries: {1000, 500} cuts at 1000 and 1500, so {1200} becomes
    // {200} in part 2 and {1600} becomes {100} in part 3. An empty list means one target part,
    // saved whole.
    std::vector<std::int32_t> lengths;
    Lines joined;
    // Can be shorter than lengths plus one. A last part with nothing collected gives no file, and
    // when no line crosses the only file is the last one, numbered 1. An MDVD first part may still
    // be an empty file, when the very first line crosses.
    std::vector<Expected> parts;
};

TEST(CutJoinedLines, GivesThePartFilesInTheOrderThePageSavesThem) {
    // Formats coarser than a millisecond compare with the exact boundary but move by a rounded
    // base. TM with 90500 ms: 1:30 stays, 1:31 crosses, and the base is 90 s, so 1:31 becomes
    // 0:01. With 91500 ms the base is 92 s and 1:33 also becomes 0:01. MPL2 with 6250 ms moves by
    // 62 tenths: [70][90] becomes [8][28], and [50][65] becomes [0][3]. ASS with 1005 ms moves by
    // 100 hundredths, so 1.50 becomes 0.50.
    const CutCase cases[] = {
        {"one target part: the joined list unchanged",
         SubtitleFormat::Mdvd,
         {},
         {"junk", "{5}{6}a", " x "},
         {{"Zapisz scalony plik z podpisami", {"junk", "{5}{6}a", " x "}}}},

        // MDVD: frames.
        {"MDVD: a start equal to the boundary stays; the next part starts at zero",
         SubtitleFormat::Mdvd,
         {1000},
         {"{990}{1010}a", "{1000}{1050}b", "{1001}{1100}c"},
         {{"Zapisz 1 część podpisów", {"{990}{1010}a", "{1000}{1050}b"}},
          {"Zapisz ostatnią 2 część podpisów", {"{1}{100}c"}}}},
        {"MDVD: a first line after the boundary gives an empty first part",
         SubtitleFormat::Mdvd,
         {1000},
         {"{1500}{1600}a"},
         {{"Zapisz 1 część podpisów", {}}, {"Zapisz ostatnią 2 część podpisów", {"{500}{600}a"}}}},
        {"MDVD: three parts of 1000 and 500 frames",
         SubtitleFormat::Mdvd,
         {1000, 500},
         {"{10}{20}a", "{1200}{1300}b", "{1600}{1700}c"},
         {{"Zapisz 1 część podpisów", {"{10}{20}a"}},
          {"Zapisz 2 część podpisów", {"{200}{300}b"}},
          {"Zapisz ostatnią 3 część podpisów", {"{100}{200}c"}}}},
        {"MDVD: no cut after the last boundary, however late",
         SubtitleFormat::Mdvd,
         {1000},
         {"{10}{20}a", "{1000000000}{1000000001}b", "{2000000000}{2000000001}c"},
         {{"Zapisz 1 część podpisów", {"{10}{20}a"}},
          {"Zapisz ostatnią 2 część podpisów", {"{999999000}{999999001}b", "{1999999000}{1999999001}c"}}}},
        {"MDVD: unreadable lines stay in the first part and go from later ones; a frame before the base "
         "is negative",
         SubtitleFormat::Mdvd,
         {1000},
         {"junk", "{1500}{1600}b", "junk2", " {900}{950}c "},
         {{"Zapisz 1 część podpisów", {"junk"}},
          {"Zapisz ostatnią 2 część podpisów", {"{500}{600}b", "{-100}{-50}c"}}}},
        {"MDVD: nothing collected for the last part: no file for it",
         SubtitleFormat::Mdvd,
         {1000},
         {"{10}{20}a", "{2000}garbage"},
         {{"Zapisz 1 część podpisów", {"{10}{20}a"}}}},
        {"MDVD: nothing crosses: the only file is the last one",
         SubtitleFormat::Mdvd,
         {1000},
         {"{10}{20}a"},
         {{"Zapisz ostatnią 1 część podpisów", {"{10}{20}a"}}}},
        {"an empty joined list gives no file at all", SubtitleFormat::Mdvd, {1000}, {}, {}},

        // SR: milliseconds.
        {"SR: the crossing block 57 opens part 2 as block 1 at zero; part 1 loses its last line",
         SubtitleFormat::Sr,
         {60000},
         {"56", "00:00:58,000 --> 00:00:59,000", "x", "", "57", "00:01:00,500 --> 00:01:02,000", "y", "", "58",
          "00:01:03,000 --> 00:01:04,000", "z", ""},
         {{"Zapisz 1 część podpisów", {"56", "00:00:58,000 --> 00:00:59,000", "x"}},
          {"Zapisz ostatnią 2 część podpisów",
           {"1", "00:00:00,500 --> 00:00:02,000", "y", "", "2", "00:00:03,000 --> 00:00:04,000", "z", ""}}}},
        {"SR: a block starting at the boundary stays in the earlier part",
         SubtitleFormat::Sr,
         {60000},
         {"1", "00:01:00,000 --> 00:01:01,000", "a", "", "2", "00:01:00,001 --> 00:01:01,000", "b", ""},
         {{"Zapisz 1 część podpisów", {"1", "00:01:00,000 --> 00:01:01,000", "a"}},
          {"Zapisz ostatnią 2 część podpisów", {"1", "00:00:00,001 --> 00:00:01,000", "b", ""}}}},
        {"SR: no cut while nothing is collected: a first block after the boundary stays in part 1",
         SubtitleFormat::Sr,
         {60000},
         {"  1  ", "00:01:30,000 --> 00:01:31,000", "a  ", "", "2", "00:01:40,000 --> 00:01:41,000", "b", ""},
         {{"Zapisz 1 część podpisów", {"1", "00:01:30,000 --> 00:01:31,000", "a"}},
          {"Zapisz ostatnią 2 część podpisów", {"1", "00:00:40,000 --> 00:00:41,000", "b", ""}}}},
        {"SR: the base borrows milliseconds; times before it become zero",
         SubtitleFormat::Sr,
         {1500},
         {"1", "00:00:01,000 --> 00:00:01,400", "a", "", "2", "00:00:02,200 --> 00:00:03,100", "b", "", "3",
          "00:00:01,000 --> 00:00:01,200", "c"},
         {{"Zapisz 1 część podpisów", {"1", "00:00:01,000 --> 00:00:01,400", "a"}},
          {"Zapisz ostatnią 2 część podpisów",
           {"1", "00:00:00,700 --> 00:00:01,600", "b", "", "2", "00:00:00,000 --> 00:00:00,000", "c"}}}},
        {"SR: a time line whose end does not read stays whole under the new number",
         SubtitleFormat::Sr,
         {60000},
         {"1", "00:00:01,000 --> 00:00:02,000", "a", "", "2", "00:01:05,000 --> garbage", "b", ""},
         {{"Zapisz 1 część podpisów", {"1", "00:00:01,000 --> 00:00:02,000", "a"}},
          {"Zapisz ostatnią 2 część podpisów", {"1", "00:01:05,000 --> garbage", "b", ""}}}},
        {"SR: blocks without blank lines between them lose nothing at a cut",
         SubtitleFormat::Sr,
         {60000},
         {"1", "00:00:01,000 --> 00:00:02,000", "Hello", "2", "00:01:05,000 --> 00:01:06,000", "World"},
         {{"Zapisz 1 część podpisów", {"1", "00:00:01,000 --> 00:00:02,000", "Hello"}},
          {"Zapisz ostatnią 2 część podpisów", {"1", "00:00:05,000 --> 00:00:06,000", "World"}}}},
        {"SR: blocks without a number cut and get numbers like the others; a year stays text",
         SubtitleFormat::Sr,
         {60000},
         {"00:00:01.000 --> 00:00:02.000", "a", "1999", "", "0:01:05 --> 0:01:06,5", "b", "2012", "", "7",
          "00:01:07,000 --> 00:01:08,000", "c"},
         {{"Zapisz 1 część podpisów", {"00:00:01.000 --> 00:00:02.000", "a", "1999"}},
          {"Zapisz ostatnią 2 część podpisów",
           {"1", "00:00:05,000 --> 00:00:06,500", "b", "2012", "", "2", "00:00:07,000 --> 00:00:08,000", "c"}}}},
        {"SR: three parts, each later one numbered from 1",
         SubtitleFormat::Sr,
         {1000, 1000},
         {"1", "00:00:00,500 --> 00:00:00,900", "a", "", "2", "00:00:01,500 --> 00:00:01,900", "b", "", "3",
          "00:00:02,500 --> 00:00:02,900", "c", "", "4", "00:00:03,500 --> 00:00:03,900", "d", ""},
         {{"Zapisz 1 część podpisów", {"1", "00:00:00,500 --> 00:00:00,900", "a"}},
          {"Zapisz 2 część podpisów", {"1", "00:00:00,500 --> 00:00:00,900", "b"}},
          {"Zapisz ostatnią 3 część podpisów",
           {"1", "00:00:00,500 --> 00:00:00,900", "c", "", "2", "00:00:01,500 --> 00:00:01,900", "d", ""}}}},

        // TM: whole seconds.
        {"TM: 90 500 ms: the line at 1:31 crosses, part 1 ends with the closing line, the base is 90 s",
         SubtitleFormat::Tm,
         {90500},
         {"00:01:00:a", "00:01:30:b", "00:01:31:c", "00:00:00:"},
         {{"Zapisz 1 część podpisów", {"00:01:00:a", "00:01:30:b", "00:00:00:"}},
          {"Zapisz ostatnią 2 część podpisów", {"00:00:01:c", "00:00:00:"}}}},
        {"TM: 91 500 ms: the base rounds to the even 92 s",
         SubtitleFormat::Tm,
         {91500},
         {"00:01:33:c", "00:00:00:"},
         {{"Zapisz 1 część podpisów", {"00:00:00:"}},
          {"Zapisz ostatnią 2 część podpisów", {"00:00:01:c", "00:00:00:"}}}},
        {"TM: a first line that crosses leaves part 1 with the closing line only",
         SubtitleFormat::Tm,
         {60000},
         {"00:02:00:a", "00:00:00:"},
         {{"Zapisz 1 część podpisów", {"00:00:00:"}},
          {"Zapisz ostatnią 2 część podpisów", {"00:01:00:a", "00:00:00:"}}}},
        {"TM: the first part keeps its lines as stored; later parts drop unreadable ones; -1 reads",
         SubtitleFormat::Tm,
         {30000},
         {"  00:00:01:a  ", "junk", "00:01:00:b", "junk2", "-1:00:00:neg", "00:00:00:"},
         {{"Zapisz 1 część podpisów", {"  00:00:01:a  ", "junk", "00:00:00:"}},
          {"Zapisz ostatnią 2 część podpisów", {"00:00:30:b", "00:00:00:neg", "00:00:00:"}}}},
        {"TM: three parts, the closing line ending each",
         SubtitleFormat::Tm,
         {10000, 10000},
         {"00:00:05:a", "00:00:15:b", "00:00:25:c", "00:00:00:"},
         {{"Zapisz 1 część podpisów", {"00:00:05:a", "00:00:00:"}},
          {"Zapisz 2 część podpisów", {"00:00:05:b", "00:00:00:"}},
          {"Zapisz ostatnią 3 część podpisów", {"00:00:05:c", "00:00:00:"}}}},

        // MPL2: the start in tenths against the boundary in milliseconds.
        {"MPL2: a start at the boundary stays; later parts move by the base in tenths",
         SubtitleFormat::Mpl2,
         {6000},
         {"[50][70]a", "[60][80]b", "[61][]c", "  [100][110]d  "},
         {{"Zapisz 1 część podpisów", {"[50][70]a", "[60][80]b"}},
          {"Zapisz ostatnią 2 część podpisów", {"[1][]c", "[40][50]d"}}}},
        {"MPL2: the base 6250 ms rounds to 62 tenths; times before it become 0; unreadable lines stay in "
         "part 1 only",
         SubtitleFormat::Mpl2,
         {6250},
         {"junk", "[70][90]a", "junk2", "[50][65]b"},
         {{"Zapisz 1 część podpisów", {"junk"}}, {"Zapisz ostatnią 2 część podpisów", {"[8][28]a", "[0][3]b"}}}},
        {"MPL2: three parts; a first line after the boundary gives an empty first part",
         SubtitleFormat::Mpl2,
         {1000, 1000},
         {"[15][18]a", "[25][28]b"},
         {{"Zapisz 1 część podpisów", {}},
          {"Zapisz 2 część podpisów", {"[5][8]a"}},
          {"Zapisz ostatnią 3 część podpisów", {"[5][8]b"}}}},

        {"an unrecognised format gives nothing to save", SubtitleFormat::None, {1000}, {"a"}, {}},
        // WebVTT and ASS: every later part begins with the lines before the first cue.
        {"WebVTT: a later part takes the header, its cues moved and apart by blank lines; NOTE blocks go",
         SubtitleFormat::Vtt,
         {1000},
         {"WEBVTT", "", "STYLE", "::cue {}", "", "00:00.500 --> 00:01.000", "a", "",
          "00:01.000 --> 00:02.000 align:start", "b", "", "NOTE x", "", "c3", "00:01.500 --> 00:03.000", "c", "",
          "00:04.000 --> 00:05.000", "d"},
         {{"Zapisz 1 część podpisów",
           {"WEBVTT", "", "STYLE", "::cue {}", "", "00:00.500 --> 00:01.000", "a", "",
            "00:01.000 --> 00:02.000 align:start", "b", "", "NOTE x", ""}},
          {"Zapisz ostatnią 2 część podpisów",
           {"WEBVTT", "", "STYLE", "::cue {}", "", "c3", "00:00:00.500 --> 00:00:02.000", "c", "",
            "00:00:03.000 --> 00:00:04.000", "d"}}}},
        {"ASS: a later part takes the script head, its events moved by the base in hundredths; comments go",
         SubtitleFormat::Ass,
         {1005, 1000},
         {"[Script Info]", "[Events]", "Format: Layer, Start, End, Style, Text",
          "Dialogue: 0,0:00:00.50,0:00:01.00,A,a", "Comment: 0,0:00:01.50,0:00:01.60,A,no",
          "Dialogue: 0,0:00:01.50,0:00:02.00,A,b", "Dialogue: 0,0:00:02.50,0:00:03.00,A,c"},
         {{"Zapisz 1 część podpisów",
           {"[Script Info]", "[Events]", "Format: Layer, Start, End, Style, Text",
            "Dialogue: 0,0:00:00.50,0:00:01.00,A,a", "Comment: 0,0:00:01.50,0:00:01.60,A,no"}},
          {"Zapisz 2 część podpisów",
           {"[Script Info]", "[Events]", "Format: Layer, Start, End, Style, Text",
            "Dialogue: 0,0:00:00.50,0:00:01.00,A,b"}},
          {"Zapisz ostatnią 3 część podpisów",
           {"[Script Info]", "[Events]", "Format: Layer, Start, End, Style, Text",
            "Dialogue: 0,0:00:00.50,0:00:01.00,A,c"}}}},
    };
    // Each row is cut twice, once into a finished list of parts and once through a writer, and
    // both ways must match the same expected files.
    for (const CutCase& c : cases) {
        const std::vector<PartFile> parts = CutJoinedLines(ListOf(c.joined), c.format, c.lengths, {});
        // Fatal on purpose: the loop below indexes c.parts with k from parts, so unequal sizes
        // would read past the end.
        ASSERT_EQ(parts.size(), c.parts.size()) << c.what;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            EXPECT_EQ(Title(parts[k]), c.parts[k].title) << c.what << ", file " << k + 1;
            EXPECT_EQ(LinesOf(parts[k].lines), c.parts[k].lines) << c.what << ", file " << k + 1;
        }
        // vorin-cli writes each part while it is cut: the same files.
        const LineList joined = ListOf(c.joined);
        // The cutter works on a named list that lives until the end of this round, longer than the
        // cutter itself, so it stays valid for every next() call.
        PartCutter cutter(joined, c.format, c.lengths);
        // No condition here: the loop ends when next() has no further part, and k is then the
        // number of parts delivered.
        for (std::size_t k = 0;; ++k) {
            // A fresh string for each part, so that the comparison below sees the bytes of this
            // part alone.
            std::string written;
            LineWriter writer(
                [&](std::string_view block) {
                    // The view is copied at once, so nothing here depends on the writer's memory
                    // once the call has returned.
                    written.append(block);
                    return true;
                },
                false, 64);
            // Only number and kind are filled in this variant; the lines go to the writer and
            // part.lines is not looked at.
            PartFile part;
            // This overload of next() is handed only the kind to fill in, so the number for the
            // title is asked for first, while the part is still to be cut. In the final round,
            // where no part follows, it goes unused.
            part.number = cutter.nextNumber();
            if (!cutter.next(writer, part.kind, {})) {
                // Catches too few parts. For the empty joined list and the unrecognised format the
                // first call already returns false, with k at 0 and no expected files.
                EXPECT_EQ(k, c.parts.size()) << c.what << ", written while cut";
                break;
            }
            // Catches too many parts, and must stop the test because c.parts[k] is read just
            // below.
            ASSERT_LT(k, c.parts.size()) << c.what << ", written while cut";
            // The output reaches the string in blocks through the callback, so it is compared only
            // once the writer has been told to finish and reports success.
            ASSERT_TRUE(writer.finish());
            EXPECT_EQ(Title(part), c.parts[k].title) << c.what << ", file " << k + 1 << " written while cut";
            // Compared as bytes rather than as lines, so line endings and the end of the file must
            // agree as well, which the check on LinesOf above cannot show.
            EXPECT_EQ(written, ListOf(c.parts[k].lines).toBytes())
                << c.what << ", file " << k + 1 << " written while cut";
        }
    }
}

TEST(CutJoinedLines, EveryPartSavesWithTheJoinedListsByteOrderMark) {
    // The bytes EF BB BF are the UTF-8 byte order mark and C5 82 is the letter ł. That letter
    // stands only in the second line, so after a cut at 1000 part 1 has nothing but ASCII behind
    // the mark and must still count as UTF-8.
    const LineList joined = LineList::fromBytes("\xEF\xBB\xBF{1}{2}a\r\n{1500}{1600}\xC5\x82\r\n");
    // The first element is spelled out because the type of the list is deduced from it. {1000}
    // then becomes a vector with the single length 1000, not one of 1000 elements. The two rounds
    // cover the whole file and a cut into two parts.
    for (const std::vector<std::int32_t>& lengths : {std::vector<std::int32_t>{}, {1000}}) {
        const std::vector<PartFile> parts = CutJoinedLines(joined, SubtitleFormat::Mdvd, lengths, {});
        // Without this an empty result would skip the loop below and pass unnoticed.
        ASSERT_FALSE(parts.empty());
        for (const PartFile& part : parts) {
            EXPECT_TRUE(part.lines.hasBom());
            EXPECT_TRUE(part.lines.isUtf8());
            // rfind with position 0 tries only the very start, so it tells whether the bytes begin
            // with the mark. In part 2 the mark cannot have come along with the text, as its first
            // line is from the middle of the joined list.
            EXPECT_EQ(part.lines.toBytes().rfind("\xEF\xBB\xBF", 0), 0u);
        }
    }
}

// The window's save loop, as the header shows it, with a scripted answer for
// each dialog; records what the user would see in order.
std::vector<std::string> RunSaveLoop(const LineList& joined, SubtitleFormat format,
                                     const std::vector<std::int32_t>& lengths, std::size_t cancelAt,
                                     bool& stateBecomes3) {
    // Progress, dialogs and writes all go into this one list, so the tests compare their order and
    // not just their number.
    std::vector<std::string> seen;
    auto progress = [&seen](std::int64_t i, std::int64_t total) {
        seen.push_back("progress " + std::to_string(i) + "/" + std::to_string(total));
    };
    PartCutter cutter(joined, format, lengths);
    // One object serves all rounds; next() fills it anew before each dialog.
    PartFile part;
    std::size_t dialogs = 0;
    // True unless a cancelled dialog says otherwise, so cancelling the last part, which touches
    // neither assignment below, leaves it true.
    stateBecomes3 = true;
    // Progress is reported from inside next(), which is why the entries for the lines of a part
    // stand before its dialog.
    while (cutter.next(part, progress)) {
        seen.push_back("dialog " + Title(part));
        // Counts dialogs from 1, so a cancelAt of 0 never matches and every dialog is confirmed.
        if (++dialogs == cancelAt) {
            // Cancelling a part that has others after it ends everything at once: progress is set
            // to 1 of 2, and no later part is cut or offered. Parts confirmed earlier remain
            // written.
            if (part.kind == PartKind::Part) {
                progress(1, 2);
                stateBecomes3 = false;
                return seen;
            }
            // Whole and LastPart have nothing after them, so both just leave the loop; only for
            // Whole does the state stay as it was.
            if (part.kind == PartKind::Whole) stateBecomes3 = false;
            break;
        }
        // Reached only for a confirmed dialog, so a cancelled part leaves no write entry.
        seen.push_back("write " + std::to_string(LinesOf(part.lines).size()) + " lines");
    }
    return seen;
}

TEST(PartCutter, LetsTheWindowShowProgressDialogsAndCancelsAsThePageDoes) {
    const LineList mdvd = ListOf({"{10}{20}a", "{1200}{1300}b", "{1600}{1700}c", "{1700}{1800}d"});
    // Seven lines, so the total is 6. With boundary 1000 the block at index 4 crosses: 4/6 is
    // reported, part 1 is offered without its closing blank line, then 4/6 comes again and 6/6
    // follows, as number and time line are passed in one step.
    const LineList sr =
        ListOf({"1", "00:00:00,500 --> 00:00:00,900", "a", "", "2", "00:00:01,500 --> 00:00:01,900", "b"});
    struct Case {
        const char* what;
        // A reference, so the lists must outlive the table; both are declared before it in this
        // test.
        const LineList& joined;
        SubtitleFormat format;
        std::vector<std::int32_t> lengths;
        std::size_t cancelAt;  // 0: every dialog confirmed
        std::vector<std::string> seen;
        bool state3;
    };
    const Case cases[] = {
        {"three parts, all saved",
         mdvd,
         SubtitleFormat::Mdvd,
         {1000, 500},
         0,
         {"progress 0/3", "progress 1/3", "dialog Zapisz 1 część podpisów", "write 1 lines", "progress 2/3",
          "dialog Zapisz 2 część podpisów", "write 1 lines", "progress 3/3", "dialog Zapisz ostatnią 3 część podpisów",
          "write 2 lines"},
         true},
        {"cancel at part 2 of 3: part 1 written, nothing else, (1, 2), state unchanged",
         mdvd,
         SubtitleFormat::Mdvd,
         {1000, 500},
         2,
         {"progress 0/3", "progress 1/3", "dialog Zapisz 1 część podpisów", "write 1 lines", "progress 2/3",
          "dialog Zapisz 2 część podpisów", "progress 1/2"},
         false},
        {"cancel of the last part: the page state still becomes 3, no (1, 2)",
         mdvd,
         SubtitleFormat::Mdvd,
         {1000, 500},
         3,
         {"progress 0/3", "progress 1/3", "dialog Zapisz 1 część podpisów", "write 1 lines", "progress 2/3",
          "dialog Zapisz 2 część podpisów", "write 1 lines", "progress 3/3", "dialog Zapisz ostatnią 3 część podpisów"},
         true},
        {"one part cancelled: no progress, the state stays",
         mdvd,
         SubtitleFormat::Mdvd,
         {},
         1,
         {"dialog Zapisz scalony plik z podpisami"},
         false},
        {"SR looks at the crossing block again after the cut",
         sr,
         SubtitleFormat::Sr,
         {1000},
         0,
         {"progress 0/6", "progress 1/6", "progress 2/6", "progress 3/6", "progress 4/6",
          "dialog Zapisz 1 część podpisów", "write 3 lines", "progress 4/6", "progress 6/6",
          "dialog Zapisz ostatnią 2 część podpisów", "write 3 lines"},
         true},
    };
    for (const Case& c : cases) {
        // RunSaveLoop sets this before anything else, so the value here does not count. The call
        // must come before the check of state3 below, which reads what it stored.
        bool state3 = false;
        EXPECT_EQ(RunSaveLoop(c.joined, c.format, c.lengths, c.cancelAt, state3), c.seen) << c.what;
        EXPECT_EQ(state3, c.state3) << c.what;
    }
}

// Every real file, joined onto itself and cut again, under the sanitizers
// too: nothing crashes, and the parts hold no more than the joined lines, one
// closing line per cut and, in SR, a number for each time line without one.
TEST(CutJoinedLines, HandlesEveryCorpusFile) {
    namespace fs = std::filesystem;
    const fs::path corpus = VORIN_CORPUS_DIR;
    // Skipping leaves the test here, so a missing folder does not reach the final check that some
    // file was tried.
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus folder";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        LineList lines;
        FileError error;
        // One file that cannot be loaded ends the whole test with its message, instead of being
        // passed over.
        ASSERT_TRUE(LoadLineList(entry.path().string(), lines, error)) << error.message;
        const SubtitleFormat format = DetectFormat(lines);
        // An unrecognised format gives nothing to save, so such a file would prove nothing and is
        // not counted.
        if (format == SubtitleFormat::None) continue;
        ++files;
        // MDVD is measured in frames and the others in milliseconds, so the same number would not
        // suit both.
        const std::int32_t length = format == SubtitleFormat::Mdvd ? 2500 : 100000;
        // A copy, so that the list being extended and the list being added are two separate
        // objects.
        LineList joined = lines;
        JoinPart(joined, lines, format, length, {});
        EXPECT_GE(joined.size(), 1u) << entry.path();
        // Two elements, not a count and a value. The boundaries fall at half a length and at one
        // and a half: 1250 and 3750 frames for MDVD, 50000 and 150000 ms otherwise.
        const std::vector<std::int32_t> lengths{length / 2, length};
        std::size_t total = 0;
        for (const PartFile& part : CutJoinedLines(joined, format, lengths, {})) total += part.lines.size();
        std::size_t unnumbered = 0;
        // The format test in the loop condition keeps the count at 0 for everything but SR. Each
        // comparison adds 0 or 1: a line with an arrow counts when it is the first line or the one
        // before it is not an integer. Testing i == 0 first keeps joined[i - 1] from being read
        // before the start of the list.
        for (std::size_t i = 0; format == SubtitleFormat::Sr && i < joined.size(); ++i)
            unnumbered +=
                joined[i].find("-->") != std::string_view::npos && (i == 0 || !IsInteger(Trim(joined[i - 1])));
        // An upper limit only, since later parts may drop lines. The term for the cuts is needed
        // in TM: in the three-part case of the table above, 4 joined lines with 2 cuts become
        // three files of 2 lines, 6 in all, which is exactly 4 + 2.
        EXPECT_LE(total, joined.size() + lengths.size() + unnumbered) << entry.path();
    }
    // Fails when the folder exists but holds no file of a recognised format, where the loop would
    // otherwise have checked nothing.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace vorin
