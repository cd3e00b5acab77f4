// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "TestLines.h"
#include "core/FrameRate.h"
#include "core/LineFile.h"
#include "core/LineList.h"
#include "core/format/Mdvd.h"

namespace vorin {
namespace {

// ReadExactRate keeps the rate as a whole number over a power of ten, so no binary rounding creeps
// in. Zeros at the end of the decimals are dropped first, giving 2997/100 for "29.970", but the
// fraction isn't reduced further: "12.5" stays 125/10. An exponent only moves the point, so
// "23976e-3" equals "23.976".
TEST(ReadExactRate, TakesThePanelsNumbersAsExactDecimals) {
    struct Case {
        const char* text;
        bool read;
        std::int64_t numerator;
        std::int64_t denominator;
        // What RateText writes back from the fraction: a point even where a comma was typed, and
        // no needless zeros or sign.
        const char* shortest;
    };
    // Rates from 1 to 200 are taken, both ends included, with at most nine decimals: "1.000000001"
    // reads, a tenth decimal is refused. The range applies to the value after the exponent, so
    // "2e2" passes as 200 and "1e3" fails.
    const Case cases[] = {
        {"25", true, 25, 1, "25"},
        {"     25", true, 25, 1, "25"},
        {"23.976", true, 23976, 1000, "23.976"},
        {" 23,976 ", true, 23976, 1000, "23.976"},
        {"29.970", true, 2997, 100, "29.97"},
        {"025.000", true, 25, 1, "25"},
        {"+50", true, 50, 1, "50"},
        {"2.5e1", true, 25, 1, "25"},
        {"23976e-3", true, 23976, 1000, "23.976"},
        {"12.5", true, 125, 10, "12.5"},
        {"5.", true, 5, 1, "5"},
        {"1", true, 1, 1, "1"},
        {"200", true, 200, 1, "200"},
        {"1.000000001", true, 1000000001, 1000000000, "1.000000001"},
        {"199.999999999", true, 199999999999, 1000000000, "199.999999999"},
        {"1.0000000001", false, 0, 0, ""},
        {"200.000000001", false, 0, 0, ""},
        {"0.999999999", false, 0, 0, ""},
        {".5", false, 0, 0, ""},
        {"1e-99999999999999999999", false, 0, 0, ""},
        {"2e2", true, 200, 1, "200"},
        {"1e3", false, 0, 0, ""},
        {"0", false, 0, 0, ""},
        {"-25", false, 0, 0, ""},
        {"-0", false, 0, 0, ""},
        {"", false, 0, 0, ""},
        {"25 fps", false, 0, 0, ""},
        {"23,976,5", false, 0, 0, ""},
        {"inf", false, 0, 0, ""},
        {"nan", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        ExactRate rate;
        ASSERT_EQ(ReadExactRate(c.text, rate), c.read) << c.text;
        // Refused rows carry zeros only to fill the struct; what a refused text leaves in the rate
        // is not checked.
        if (!c.read) continue;
        EXPECT_EQ(rate.numerator, c.numerator) << c.text;
        EXPECT_EQ(rate.denominator, c.denominator) << c.text;
        EXPECT_EQ(RateText(rate), c.shortest) << c.text;
    }
}

// The first line that parses as a subtitle decides. Blank and junk lines before it are skipped,
// but once "{10}{20}Tekst" has parsed, a later "{1}{1}25" is an ordinary subtitle and gives no
// rate.
TEST(FindFrameRateLine, IsTheFirstLineThatReadsWhenItSaysARate) {
    struct Case {
        const char* what;
        Lines lines;
        bool found;
        // Counts from 0 over the whole list, skipped lines included: "", "junk", "{1}{1}25" gives
        // 2.
        std::size_t index;
        double rate;
    };
    // Start and end must be equal and either 0 or 1, and the text must be a bare number from 1 to
    // 200; even a formatting tag before it makes the line a plain subtitle.
    const Case cases[] = {
        {"{1}{1} and a rate with a point", {"{1}{1}23.976", "{100}{150}Tekst"}, true, 0, 23.976},
        {"{0}{0} and a whole rate", {"{0}{0}25", "{100}{150}Tekst"}, true, 0, 25},
        {"a decimal comma, blanks around", {"  {1}{1} 29,97 ", "{100}{150}Tekst"}, true, 0, 29.97},
        {"lines that do not read come first", {"", "junk", "{1}{1}25"}, true, 2, 25},
        {"the lowest rate", {"{1}{1}1"}, true, 0, 1},
        {"the highest rate", {"{1}{1}200"}, true, 0, 200},
        {"below 1", {"{1}{1}0.5"}, false, 0, 0},
        {"above 200", {"{1}{1}250"}, false, 0, 0},
        {"start and end differ", {"{0}{1}25"}, false, 0, 0},
        {"a frame other than 0 or 1", {"{2}{2}25"}, false, 0, 0},
        {"a text that is no number", {"{1}{1}Tekst"}, false, 0, 0},
        {"formatting before the number", {"{1}{1}{y:i}25"}, false, 0, 0},
        {"an empty text", {"{1}{1}"}, false, 0, 0},
        {"not the first line that reads", {"{10}{20}Tekst", "{1}{1}25"}, false, 0, 0},
        {"no lines", {}, false, 0, 0},
    };
    for (const Case& c : cases) {
        const LineList lines = ListOf(c.lines);
        const FrameRateLine line = FindFrameRateLine(lines);
        EXPECT_EQ(line.found, c.found) << c.what;
        if (!c.found) continue;
        EXPECT_EQ(line.index, c.index) << c.what;
        EXPECT_DOUBLE_EQ(line.rate, c.rate) << c.what;
    }
    // The text comes back as typed, without its outer blanks: the comma stays, though the rate is
    // read as 23.976.
    const LineList spaced = ListOf({" {1}{1} 23,976  "});
    EXPECT_EQ(FindFrameRateLine(spaced).text, "23,976");
}

TEST(FindFrameRateLine, FindsTheRateOfTheCorpusFilesThatSayIt) {
    const std::filesystem::path corpus = std::filesystem::path(VORIN_CORPUS_DIR) / "mdvd";
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus beside the checkout";
    // The files named for their rate line say it; no other file has one.
    const std::map<std::string, double> rates = {
        {"subtitlesparser_fps_header_12500.sub", 12.5},
        {"subtitlesparser_fps_header_29970.sub", 29.97},
        {"subtitlesparserv2_fps_header_no_final_newline.sub", 10},
    };
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        LineList lines;
        FileError error;
        // Every entry must load as a file, so a subfolder in the corpus folder would stop the test
        // here.
        ASSERT_TRUE(LoadLineList(entry.path().string(), lines, error)) << error.message;
        const FrameRateLine line = FindFrameRateLine(lines);
        const auto known = rates.find(entry.path().filename().string());
        // Works in both directions: a listed file without a rate fails, and so does a rate in an
        // unlisted one. It has to be an ASSERT, because known is dereferenced below and would be
        // the end iterator for an unlisted file.
        ASSERT_EQ(line.found, known != rates.end()) << entry.path();
        if (line.found) {
            EXPECT_DOUBLE_EQ(line.rate, known->second) << entry.path();
        }
    }
}

}  // namespace
}  // namespace vorin
