#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "convert/Convert.h"
#include "TestLines.h"

namespace vorin {
namespace {

const std::string k30(30, 'a');  // two seconds on screen
const std::string k42(42, 'b');  // three seconds on screen

struct Case {
    const char* what;
    SubtitleFormat format;
    double rate;
    Lines source;
    bool needsFrameRate;
    Lines result;
};

void Check(const Case& c, ConvertResult (*convert)(const LineList&, SubtitleFormat, double, const ProgressFn&)) {
    const ConvertResult r = convert(ListOf(c.source), c.format, c.rate, {});
    EXPECT_EQ(r.needsFrameRate, c.needsFrameRate) << c.what;
    EXPECT_EQ(LinesOf(r.lines), c.result) << c.what;
}

const Lines kSrBlocks = {"1", "00:00:01,000 --> 00:00:02,000", "Hello", "world", "",
                         "2", "00:00:03,000 --> 00:00:04,000", "Bye"};

TEST(ConvertToTM, MakesTmLinesFromEachFormat) {
    const Case cases[] = {
        {"MDVD start frames become clock times, then the closing line", sfMDVD, 25,
         {"{0}{50}Hi", "{1513}{1600}A|B"}, false, {"00:00:00:Hi", "00:01:01:A|B", "00:00:00:"}},
        {"no readable MDVD line: only the closing line, no frame rate asked", sfMDVD, 0,
         {"{}{}", "Title", "{10}Hi"}, false, {"00:00:00:"}},
        {"an unreadable end frame or a missing second pair leaves the line out", sfMDVD, 25,
         {"{10}{x}Hi", "{10}Hi", "{10} {20}Hi"}, false, {"00:00:00:Hi", "00:00:00:"}},
        {"the text is kept as it is, blanks and formatting included", sfMDVD, 25,
         {"{25}{50} a | b ", "{50}{60}{y:i}x"}, false, {"00:00:01: a | b ", "00:00:02:{y:i}x", "00:00:00:"}},
        {"a \"}\" before the first \"{\" gives an empty start frame", sfMDVD, 25,
         {"}{25}{50}x"}, false, {"00:00:00:"}},
        {"hexadecimal frames are integer text", sfMDVD, 10, {"{$19}{$30}x"}, false, {"00:00:02:x", "00:00:00:"}},
        {"a start before frame 0 gives the start, not a clock that reads \"0-\"", sfMDVD, 25,
         {"{-2045}{-1795}Title", "{50}{60}x"}, false, {"00:00:00:Title", "00:00:02:x", "00:00:00:"}},
        {"no frame rate: asked at the first readable line, nothing produced", sfMDVD, 0,
         {"junk", "{25}{50}Hi"}, true, {}},
        {"TM to TM drops empty and blank lines, removes leading blanks only", sfTM, 0,
         {"  00:00:01:Hi  ", "", "   ", "not TM at all", "00:00:00:"}, false,
         {"00:00:01:Hi  ", "not TM at all", "00:00:00:"}},
        {"SR to TM: start times rounded up above 700 ms, never across a minute", sfSR, 0,
         {"1", "00:01:02,500 --> 00:01:03,000", "a", "", "2", "00:01:02,700 --> 00:01:03,000", "b", "",
          "3", "00:01:02,701 --> 00:01:03,000", "c", "", "4", "00:01:08,800 --> 00:01:09,000", "d", "",
          "5", "00:01:09,800 --> 00:01:10,000", "e", "", "6", "00:01:59,900 --> 00:02:00,000", "f", ""},
         false, {"00:01:02:a", "00:01:02:b", "00:01:03:c", "00:01:09:d", "00:01:10:e", "00:01:59:f"}},
        {"SR to TM joins text lines with \"|\", converts the last block, adds no closing line", sfSR, 0,
         kSrBlocks, false, {"00:00:01:Hello|world", "00:00:03:Bye"}},
        {"SR to TM reads a time the fixed columns cannot by its shape", sfSR, 0,
         {"1", "00:00:01,750 --> 00:00:02,000", "Plain", "", "2", "00:00:01,75 --> 00:00:02,000", "Short",
          "", "3", "1:02:03.9 --> 1:02:04.5", "Dot", "", "4", "123:59:59 --> 124:00:00", "None"},
         false, {"00:00:02:Plain", "00:00:02:Short", "01:02:04:Dot", "123:59:59:None"}},
        {"an unrecognised text gives nothing", sfNone, 25, {"{1}{2}x"}, false, {}},
    };
    for (const Case& c : cases) Check(c, ConvertToTM);
}

TEST(ConvertToMDVD, MakesMdvdLinesFromEachFormat) {
    const std::string minInt = "-9223372036854775808";
    const std::string maxInt = "9223372036854775807";
    const Case cases[] = {
        {"the end frame follows from the text's length", sfTM, 25,
         {"00:00:05:Hello", "00:01:00:" + k30, "00:02:00:" + k42}, false,
         {"{125}{149}Hello", "{1500}{1549}" + k30, "{3000}{3074}" + k42}},
        {"an overlapping subtitle is cut back to end before the next", sfTM, 25,
         {"00:00:05:" + k30, "00:00:06:Hi"}, false, {"{125}{149}" + k30, "{150}{174}Hi"}},
        {"out of order the previous line is still cut back, below its own start", sfTM, 25,
         {"00:00:10:A", "00:00:05:B"}, false, {"{250}{124}A", "{125}{149}B"}},
        {"a start on the previous end frame cuts nothing", sfTM, 1,
         {"00:00:01:" + std::string(22, 'c'), "00:00:02:x"}, false,
         {"{1}{2}" + std::string(22, 'c'), "{2}{2}x"}},
        {"lines on frame 0 and lines with two \":\" are left out", sfTM, 25,
         {"00:00:00:Title", "00:00:01:A", "00:02:B", "", "00:00:00:"}, false, {"{25}{49}A"}},
        {"fields of any width after leading blanks", sfTM, 25, {" 1:2:3:x"}, false, {"{93075}{93099}x"}},
        {"no frame rate: asked at the first readable line, nothing produced", sfTM, 0,
         {"junk", "00:00:01:A"}, true, {}},
        {"no readable TM line: the frame rate is never asked", sfTM, 0, {"junk", ""}, false, {}},
        {"SR times: each field rounded on its own", sfSR, 25,
         {"1", "00:00:01,000 --> 00:00:03,500", "Hello"}, false, {"{25}{87}Hello"}},
        {"SR blocks: text lines joined, the last block without a blank line", sfSR, 25, kSrBlocks, false,
         {"{25}{50}Hello|world", "{75}{100}Bye"}},
        {"SR times away from the plain layout read field by field (blanks, hexadecimal, other "
         "separators) or else by their shape (short milliseconds); a field that reads in "
         "neither way drops the block",
         sfSR, 25,
         {"1", "00:00:01,5 --> 00:00:02,000", "a", "", "2", " 00:00:01,000 -->  0:00:02,000", "b", "",
          "3", "00:00:$A,000 --> 00:00:$B,000", "c", "", "4", "00.00.01.000 --> 00;00;02;000", "d", "",
          "5", "00:00: 1,000 --> 00:01:00,  4", "e", "", "6", "00:00:01,000 --> 00:00:02,0", "f"},
         false,
         {"{37}{50}a", "{25}{50}b", "{250}{275}c", "{25}{50}d", "{25}{1500}e", "{25}{50}f"}},
        {"SR without frame rate asks at the first block, even one whose end does not read", sfSR, 0,
         {"1", "00:00:01,000 --> garbage", "x"}, true, {}},
        {"MDVD to MDVD removes leading blanks and drops blank lines, no rate needed", sfMDVD, 0,
         {"  {1}{2}a  ", "", "  ", "junk"}, false, {"{1}{2}a  ", "junk"}},
        {"absurd frame rates saturate instead of overflowing", sfSR, 1e300,
         {"1", "01:00:00,500 --> -1:00:00,000", "x"}, false, {"{" + maxInt + "}{" + minInt + "}x"}},
        {"a cut-back below the smallest frame stays at it", sfTM, -1e15,
         {"-2147483648:0:0:a", "2147483647:0:0:b"}, false,
         {"{" + maxInt + "}{" + minInt + "}a", "{" + minInt + "}{" + minInt + "}b"}},
        {"an unrecognised text gives nothing", sfNone, 25, {"00:00:01:x"}, false, {}},
    };
    for (const Case& c : cases) Check(c, ConvertToMDVD);
}

TEST(ConvertToMDVD, CountsCharactersOfUtf8TextsAndKeepsTheByteOrderMark) {
    // 21 letters "ą" are 42 bytes: one second in a UTF-8 file, three in an
    // 8-bit one where every byte is a character.
    std::string letters;
    for (int i = 0; i < 21; ++i) letters += "\xC4\x85";
    const LineList utf8 = LineList::FromBytes("\xEF\xBB\xBF" "00:00:01:" + letters + "\r\n");
    const ConvertResult a = ConvertToMDVD(utf8, sfTM, 25, {});
    EXPECT_EQ(LinesOf(a.lines), Lines{"{25}{49}" + letters});
    EXPECT_TRUE(a.lines.hasBom());
    EXPECT_EQ(a.lines.toBytes().substr(0, 3), "\xEF\xBB\xBF");

    const LineList bytes = LineList::FromBytes("00:00:01:" + std::string(42, '\xB9') + "\n");
    const ConvertResult b = ConvertToMDVD(bytes, sfTM, 25, {});
    EXPECT_EQ(LinesOf(b.lines), Lines{"{25}{99}" + std::string(42, '\xB9')});
    EXPECT_FALSE(b.lines.hasBom());

    // Every conversion carries the mark over, also when it copies.
    for (SubtitleFormat format : {sfMDVD, sfTM, sfSR}) {
        const LineList source = LineList::FromBytes("\xEF\xBB\xBF" "1\n00:00:01,000 --> 00:00:02,000\nx\n");
        EXPECT_TRUE(ConvertToTM(source, format, 25, {}).lines.hasBom()) << FormatName(format);
        EXPECT_TRUE(ConvertToMDVD(source, format, 25, {}).lines.hasBom()) << FormatName(format);
    }
}

TEST(Convert, ReportsProgressAsThePageDrivesItsBar) {
    using Fn = ConvertResult (*)(const LineList&, SubtitleFormat, double, const ProgressFn&);
    struct ProgressCase {
        const char* what;
        Fn convert;
        SubtitleFormat format;
        double rate;
        Lines source;
        Calls calls;
    };
    const ProgressCase cases[] = {
        {"MDVD to TM counts to n - 1", ConvertToTM, sfMDVD, 25, {"{1}{2}a", "x", "{3}{4}b"}, {{0, 2}, {1, 2}, {2, 2}}},
        {"MDVD to TM stops reporting where it asks for the rate", ConvertToTM, sfMDVD, 0,
         {"x", "{1}{2}a", "{3}{4}b"}, {{0, 2}, {1, 2}}},
        {"TM to TM counts to n", ConvertToTM, sfTM, 0, {"00:00:01:a", ""}, {{0, 2}, {1, 2}}},
        {"MDVD to MDVD counts to n", ConvertToMDVD, sfMDVD, 0, {"{1}{2}a", ""}, {{0, 2}, {1, 2}}},
        {"TM to MDVD counts to n", ConvertToMDVD, sfTM, 25, {"00:00:01:a", "", "x"}, {{0, 3}, {1, 3}, {2, 3}}},
        {"SR walks report after each block and close with (1, 2)", ConvertToTM, sfSR, 0, kSrBlocks,
         {{5, 7}, {8, 7}, {1, 2}}},
        {"SR to MDVD stopped for the rate reports nothing", ConvertToMDVD, sfSR, 0, kSrBlocks, {}},
        {"an unrecognised text reports nothing", ConvertToTM, sfNone, 25, {"x"}, {}},
    };
    for (const ProgressCase& c : cases) {
        Calls calls;
        c.convert(ListOf(c.source), c.format, c.rate,
                  [&calls](std::int64_t position, std::int64_t total) { calls.emplace_back(position, total); });
        EXPECT_EQ(calls, c.calls) << c.what;
    }
}

TEST(Convert, ConvertsEveryCorpusFileWithoutAskingTwice) {
    const std::filesystem::path corpus = VORIN_CORPUS_DIR;
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus beside the checkout";
    int converted = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        LineList lines;
        FileError error;
        ASSERT_TRUE(LoadLineList(entry.path().string(), lines, error)) << error.message;
        const SubtitleFormat format = DetectFormat(lines);
        if (format == sfNone) continue;
        using Conversion = ConvertResult (*)(const LineList&, SubtitleFormat, double, const ProgressFn&);
        for (const Conversion convert : {Conversion{ConvertToTM}, Conversion{ConvertToMDVD}}) {
            // With a frame rate given nothing is asked; every MDVD line made
            // from TM or SR has both frames in braces.
            const ConvertResult r = convert(lines, format, 25, {});
            EXPECT_FALSE(r.needsFrameRate) << entry.path();
            EXPECT_EQ(r.lines.hasBom(), lines.hasBom()) << entry.path();
            if (convert != Conversion{ConvertToMDVD} || format == sfMDVD) continue;
            for (std::size_t i = 0; i < r.lines.size(); ++i) {
                EXPECT_EQ(DetectFormat(ListOf({std::string(r.lines[i])})), sfMDVD)
                    << entry.path() << ": " << r.lines[i];
            }
        }
        ++converted;
    }
    EXPECT_GT(converted, 0);
}

}  // namespace
}  // namespace vorin
