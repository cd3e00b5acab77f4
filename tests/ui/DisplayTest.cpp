// SPDX-License-Identifier: GPL-3.0-or-later
// How the views turn a file's bytes into text, and the dialogs' file filters.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/LineList.h"
#include "ui/Dialogs.h"
#include "ui/Display.h"

namespace vorin {
namespace {

// Runs two tables of cases through text conversions, with no dialog and no shared state. Raw bytes
// go through LineList into DisplayText, and filter strings go through QtNameFilters, whose
// patterns are then also matched against sample file names.
TEST(DisplayText, IsUtf8WhenTheFileIsValidUtf8AndWindows1250Otherwise) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* text;  // UTF-8
    };
    // One encoding is chosen for the whole input. In the "\xC5\x82 and \xB3" case the first two
    // bytes alone would be valid UTF-8 for ł, but the lone \xB3 is not, so everything is read as
    // windows-1250.
    const Case cases[] = {
        {"plain ASCII", "{1}{2}Hello\r\n{3}{4}Bye", "{1}{2}Hello\n{3}{4}Bye"},
        {"UTF-8", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "Zażółć"},
        {"UTF-8 byte order mark is not shown", "\xEF\xBB\xBFJa\xC5\xBA\xC5\x84", "Jaźń"},
        {"windows-1250 Polish letters", "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF \xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF",
         "ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż"},
        {"windows-1250 punctuation", "\x84Tak\x94 \x96 \x85", "„Tak” – …"},
        {"a byte the code page leaves undefined", "a\x81z", "a\xEF\xBF\xBDz"},
        {"invalid UTF-8 reads as the code page", "\xC5\x82 and \xB3", "Ĺ‚ and ł"},
        {"empty lines stay", "a\r\n\r\nb", "a\n\nb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayText(LineList::fromBytes(c.bytes)), QString::fromUtf8(c.text)) << c.name;
    }
}

TEST(FileFilters, KeepTheProgramsDescriptionAndMatchEveryCase) {
    struct Case {
        const char* filter;
        const char* qtFilter;
        std::vector<std::string> matching;
        std::vector<std::string> other;
    };
    // The description before the bar is kept with its own parentheses, and the patterns follow in
    // a last group. There, semicolons become spaces and each letter becomes a pair, so *.avi turns
    // into *.[aA][vV][iI].
    const Case cases[] = {
        {"Podpisy MDVD, TM (*.txt) SR (*.srt)|*.TXT;*.SRT",
         "Podpisy MDVD, TM (*.txt) SR (*.srt) (*.[tT][xX][tT] *.[sS][rR][tT])",
         {"a.txt", "A.TXT", "film.Srt", "x.SRT"},
         {"a.sub", "txt", "a.txt.bak"}},
        {"Podpisy (*.txt)|*.txt", "Podpisy (*.txt) (*.[tT][xX][tT])", {"wynik.txt", "WYNIK.TXT"}, {"wynik.srt"}},
        {"Pliki filmowe AVI (*.avi)|*.avi",
         "Pliki filmowe AVI (*.avi) (*.[aA][vV][iI])",
         {"film.avi", "FILM.AVI"},
         {"film.mkv"}},
    };
    for (const Case& c : cases) {
        const QStringList filters = QtNameFilters(QString::fromUtf8(c.filter));
        // Fatal on purpose, since filters[0] is read next.
        ASSERT_EQ(filters.size(), 1);
        EXPECT_EQ(filters[0], QString::fromUtf8(c.qtFilter));
        // The patterns as the file dialog applies them.
        const QString inside = filters[0].section('(', -1).chopped(1);
        // The text after the last opening parenthesis, less its closing one, is a list split on
        // spaces, and one matching pattern is enough.
        auto matches = [&](const std::string& name) {
            for (const QString& pattern : inside.split(' ')) {
                // The converted expression is anchored and case-sensitive, so a.txt.bak fails, and
                // FILM.AVI matches only through the bracket pairs.
                const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
                if (re.match(QString::fromStdString(name)).hasMatch()) return true;
            }
            return false;
        };
        for (const std::string& name : c.matching) EXPECT_TRUE(matches(name)) << name;
        for (const std::string& name : c.other) EXPECT_FALSE(matches(name)) << name;
    }
}

}  // namespace
}  // namespace vorin
