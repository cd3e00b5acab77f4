// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "TestLines.h"
#include "core/LineFile.h"
#include "core/LineList.h"
#include "core/format/Detect.h"
#include "core/format/Format.h"

namespace vorin {
namespace {

TEST(DetectFormat, RecognisesTheFirstExaminedLineThatPassesATest) {
    struct Case {
        std::vector<std::string> lines;
        SubtitleFormat format;
    };
    const Case cases[] = {
        {{}, SubtitleFormat::None},
        {{"", "   "}, SubtitleFormat::None},
        {{"   {10}{20}Hello   "}, SubtitleFormat::Mdvd},
        {{"{10} {20}Hello"}, SubtitleFormat::None},
        {{"{}{}"}, SubtitleFormat::Mdvd},
        {{"{10}{20"}, SubtitleFormat::None},
        {{"{10}x{20}"}, SubtitleFormat::None},
        {{"00:00:01,000 --> 00:00:03,500"}, SubtitleFormat::Sr},
        {{"00:00:01:Hello"}, SubtitleFormat::Tm},
        {{"0:00:01:Hello"}, SubtitleFormat::Tm},
        {{"00:00:01:Hello --> there"}, SubtitleFormat::Tm},
        {{"{1}{25}Time 10:20:30:"}, SubtitleFormat::Mdvd},
        {{"12:3"}, SubtitleFormat::None},
        {{"00:00:01,000 -> 00:00:03,500"}, SubtitleFormat::None},
        // Only every second line is looked at in the first pass.
        {{"Title", "{1}{2}a"}, SubtitleFormat::Mdvd},
        {{"Title", "{1}{2}a", "{3}{4}b"}, SubtitleFormat::Mdvd},
        // Blank lines at examined places are passed over.
        {{"   ", "x", "00:01:02:Hi"}, SubtitleFormat::Tm},
        // MPL2, only when the three tests find nothing, on any line.
        {{"  [10][25]/Ala|ma kota  "}, SubtitleFormat::Mpl2},
        {{"[10][]x"}, SubtitleFormat::Mpl2},
        {{"Title", "[10][25]x"}, SubtitleFormat::Mpl2},
        {{"[-1][$10]x"}, SubtitleFormat::Mpl2},
        {{"[10]x"}, SubtitleFormat::None},
        {{"[10][2x]x"}, SubtitleFormat::None},
        {{"[10] [20]x"}, SubtitleFormat::None},
        // A file the three tests recognise keeps its format.
        {{"[10][20]a", "{1}{2}b", "[30][40]c"}, SubtitleFormat::Mdvd},
        {{"[10][20]a", "x", "00:00:05:b"}, SubtitleFormat::Tm},
        {{"[1][2]a", "1", "[3][4]b", "00:00:01,000 --> 00:00:02,000", "Hello"}, SubtitleFormat::Sr},
        {{"[10][20]00:00:01:x"}, SubtitleFormat::Tm},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectFormat(ListOf(c.lines)), c.format) << ::testing::PrintToString(c.lines);
    }
}

TEST(DetectFormat, FallsBackToTheOddLinesOnlyWhenTheEvenOnesPassNothing) {
    // Every block holds one text line, so all time lines stand at odd indexes.
    LineList oneLineBlocks =
        ListOf({"1", "00:00:01,000 --> 00:00:02,000", "Hello", "", "2", "00:00:03,000 --> 00:00:04,000", "Bye", ""});
    EXPECT_EQ(DetectFormat(oneLineBlocks), SubtitleFormat::Sr);

    // The even pass decides when it finds anything, even if an odd line would
    // have said otherwise.
    LineList evenWins = ListOf({"00:00:01:TM line", "{1}{2}MDVD line"});
    EXPECT_EQ(DetectFormat(evenWins), SubtitleFormat::Tm);

    // After a block with two text lines the time lines stand at even indexes.
    LineList shifted =
        ListOf({"1", "00:00:01,000 --> 00:00:02,000", "a", "b", "", "2", "00:00:03,000 --> 00:00:04,000", "c", ""});
    EXPECT_EQ(DetectFormat(shifted), SubtitleFormat::Sr);

    // A title line and a single MDVD line: only the odd pass finds it.
    EXPECT_EQ(DetectFormat(ListOf({"Title", "{1}{2}x"})), SubtitleFormat::Mdvd);
    // Tests run MDVD, SR, TM on each line: an SR time line that also looks like
    // TM up to its sixth character is SR.
    EXPECT_EQ(DetectFormat(ListOf({"00:00:01,000 --> 00:00:02:000"})), SubtitleFormat::Sr);
}

TEST(DetectFormat, TakesAnSrTimeLineByItsShapeOnlyWhenTheFirstTestsFindNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        SubtitleFormat format;
    };
    const Case cases[] = {
        {"a one-digit hour and no milliseconds", {"1", "0:00:00 --> 0:00:05", "x"}, SubtitleFormat::Sr},
        {"a point before the milliseconds, at an odd line",
         {"1", "00:00:38.500 --> 00:00:41.628", "x"},
         SubtitleFormat::Sr},
        {"coordinates after the end time", {"00:05:01,77 --> 00:05:03,00  X1:193 X2:250"}, SubtitleFormat::Sr},
        {"no blanks around the arrow", {"00:00:01.5-->00:00:02.5"}, SubtitleFormat::Sr},
        {"three-digit hours", {"100:00:01 --> 100:00:02"}, SubtitleFormat::Sr},
        {"four-digit hours", {"1000:00:01 --> 1000:00:02"}, SubtitleFormat::None},
        {"four digits of a fraction", {"00:00:01.5000 --> 00:00:02"}, SubtitleFormat::None},
        {"one-digit minutes and seconds, as hand-made credits have", {"0:0:1 --> 0:0:2"}, SubtitleFormat::Sr},
        {"the arrow of some hand-made credits", {"00:00:3,0 - > 00:00:4,5"}, SubtitleFormat::Sr},
        {"a time before the start", {"-00:00:06,843 --> -00:00:02,850"}, SubtitleFormat::Sr},
        {"three-digit minutes", {"0:000:01 --> 0:000:02"}, SubtitleFormat::None},
        {"an arrow of two characters", {"0:00:01 -> 0:00:02"}, SubtitleFormat::None},
        {"text before the time", {"at 0:00:01 --> 0:00:02"}, SubtitleFormat::None},
        // The first tests decide whenever they find anything, also on a later line.
        {"a TM line at an examined line wins", {"0:00:00 --> 0:00:05", "x", "00:00:01:TM"}, SubtitleFormat::Tm},
        {"the odd pass wins", {"0:00:00 --> 0:00:05", "{1}{2}MDVD"}, SubtitleFormat::Mdvd},
    };
    for (const Case& c : cases) EXPECT_EQ(DetectFormat(ListOf(c.lines)), c.format) << c.what;
}

TEST(DetectFormat, GivesTheExpectedFormatForEveryCorpusFile) {
    namespace fs = std::filesystem;
    const fs::path corpus = VORIN_CORPUS_DIR;
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus beside the checkout";
    // Files that are not valid in the format their folder names, as read by
    // hand: each fails every test on every line. The SR files whose times have
    // "." before the milliseconds (subtitlesparser_dot_millis, astisub_cr_only),
    // no milliseconds (pysrt_invalid) or a one-digit hour
    // (subtitlesparser_no_millis) are SR by the shape of their time lines; the
    // UTF-16 one (astisub_utf16le) is SR once decoded at load.
    const std::map<std::string, SubtitleFormat> exceptions = {
        {"subtitlesparser_mpl2_named_srt.srt", SubtitleFormat::Mpl2},  // [0][6]text lines
    };
    const std::map<std::string, SubtitleFormat> byFolder = {
        {"srt", SubtitleFormat::Sr}, {"mdvd", SubtitleFormat::Mdvd}, {"tm", SubtitleFormat::Tm}};
    std::size_t seen = 0;
    for (const auto& [folder, format] : byFolder) {
        for (const auto& entry : fs::directory_iterator(corpus / folder)) {
            LineList lines;
            FileError error;
            ASSERT_TRUE(LoadLineList(entry.path().string(), lines, error)) << error.message;
            const std::string name = entry.path().filename().string();
            auto exception = exceptions.find(name);
            EXPECT_EQ(DetectFormat(lines), exception == exceptions.end() ? format : exception->second) << name;
            ++seen;
        }
    }
    EXPECT_GT(seen, 0u);
}

}  // namespace
}  // namespace vorin
