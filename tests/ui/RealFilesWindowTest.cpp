// SPDX-License-Identifier: GPL-3.0-or-later
// What real files written by other programs hold, through the window: one
// road for each rule, opened on the Convert page and converted by the
// alternative action (SR to TM, MDVD to MDVD: no frame rate asked) or shown
// as read.

#include <QTest>

#include "EncodingSamples.h"
#include "UiTestSupport.h"

namespace vorin::test {
namespace {

using vorin::testing::Iconv;

class RealFilesWindowTest : public WindowTest {
protected:
    // The file opened and converted by the alternative action.
    std::vector<std::string> toTm(const std::string& bytes) {
        openOnConvertPage(writeFile(QString("source%1.txt").arg(++files_), bytes));
        QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
        QTest::mouseClick(w->alternatives()[0], Qt::LeftButton);
        std::vector<std::string> lines;
        const LineList& result = w->convertPage()->resultView->lines();
        for (std::size_t i = 0; i < result.size(); ++i) lines.emplace_back(result[i]);
        return lines;
    }
    int files_ = 0;
};

TEST_F(RealFilesWindowTest, EachRuleOfRealFilesHoldsInTheWindow) {
    struct Case {
        const char* what;
        std::string source;
        std::vector<std::string> tm;
    };
    const Case cases[] = {
        {"SR times before the start are subtitles at 0",
         "1\r\n-00:00:06,843 --> -00:00:02,850\r\nA\r\n\r\n2\r\n-00:00:01,471 --> 00:00:00,946\r\nB\r\n",
         {"00:00:00:A", "00:00:00:B"}},
        {"milliseconds without leading zeros: 1,008 s is no 2 s in TM",
         "1\r\n00:00:01,8 --> 00:00:01,75\r\nA\r\n",
         {"00:00:01:A"}},
        {"a credit block typed by hand is a block of its own",
         "1\r\n00:00:01,000 --> 00:00:02,000\r\nLast\r\n\r\n9999\r\n00:00:0,500 - > 00:00:2,00\r\nCredits\r\n",
         {"00:00:01:Last", "00:00:00:Credits"}},
        {"MDVD lines indented with a tab (to MDVD, the alternative)",
         "\t{1}{2}A\r\n\t{3}{4}B\r\n",
         {"{1}{2}A", "{3}{4}B"}},
    };
    for (const Case& c : cases) EXPECT_EQ(toTm(c.source), c.tm) << c.what;
}

TEST_F(RealFilesWindowTest, EncodingsGuessedWrongBeforeShowRight) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* shown;     // the third line as the view shows it
        const char* encoding;  // as the view's description names it
    };
    const std::string spanish = "1\r\n00:00:01,000 --> 00:00:02,000\r\n¡Hola! ¿Qué tal, señor? Mañana.\r\n";
    const std::string chinese =
        "1\r\n00:00:01,000 --> 00:00:02,000\r\n你好，我們今天去哪裡？我不知道，也許去電影院看電影。\r\n";
    const std::string polish = "1\r\n00:00:01,000 --> 00:00:02,000\r\nZażółć gęślą jaźń, Świat się kręci.\r\n";
    const std::string russian = "1\r\n00:00:01,000 --> 00:00:02,000\r\nПривет, куда мы сегодня пойдём? Не знаю.\r\n";
    const Case cases[] = {
        {"Spanish in windows-1252", Iconv(spanish + spanish + spanish, "WINDOWS-1252"),
         "¡Hola! ¿Qué tal, señor? Mañana.", "windows-1252"},
        {"Chinese in Big5", Iconv(chinese + chinese, "BIG5"), "你好，我們今天去哪裡？我不知道，也許去電影院看電影。",
         "Big5"},
        {"UTF-8 with junk after it", polish + polish + polish + polish + "\x80\x81\x82\x83\r\n",
         "Zażółć gęślą jaźń, Świat się kręci.", "UTF-8"},
        {"a UTF-8 mark on windows-1251", testing::kBom + Iconv(russian + russian + russian, "WINDOWS-1251"),
         "Привет, куда мы сегодня пойдём? Не знаю.", "windows-1251"},
    };
    for (const Case& c : cases) {
        openOnConvertPage(writeFile(QString("encoded%1.txt").arg(++files_), c.bytes));
        TextView* view = w->convertPage()->sourceView;
        EXPECT_EQ(view->lineText(2), Q(c.shown)) << c.what;
        EXPECT_EQ(view->accessibleDescription(), Q("Kodowanie: ") + Q(c.encoding)) << c.what;
    }
}

}  // namespace
}  // namespace vorin::test
