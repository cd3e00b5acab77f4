// SPDX-License-Identifier: GPL-3.0-or-later
// The window in each of its languages, with the translations loaded as the
// program loads them: the captions, a dialog and a message along the road
// of opening a file that is no subtitle file.

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTest>
#include <QTranslator>

#include "UiTestSupport.h"
#include "ui/Translations.h"

namespace vorin::test {
namespace {

struct Road {
    Language language;
    bool ownLoaded;      // our translation file
    bool toolkitLoaded;  // Qt's own texts (Polish only: English is its own), where installed
    const char* convertTab;
    const char* correctionTab;
    const char* open;
    const char* openTitle;
    const char* filter;
    const char* unknownFormat;
};

void Walk(const Road& road) {
    QTranslator own, toolkit;
    const LoadedTranslations loaded =
        LoadTranslations(road.language, QString::fromUtf8(VORIN_BINARY_DIR), own, toolkit);
    ASSERT_EQ(loaded.own, road.ownLoaded);
    // Qt's Polish texts come with qt6-translations-l10n, which a build machine may lack.
    const bool toolkitThere =
        QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pl.qm"));
    EXPECT_EQ(loaded.toolkit, road.toolkitLoaded && toolkitThere);
    if (loaded.own) QApplication::installTranslator(&own);
    if (loaded.toolkit) QApplication::installTranslator(&toolkit);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ScriptedDialogs dialogs;
    {
        MainWindow window(dialogs);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.pageControl()->tabText(kConvertPage), Q(road.convertTab));
        EXPECT_EQ(window.pageControl()->tabText(kCorrectionPage), Q(road.correctionTab));
        EXPECT_EQ(window.mainAction()->text(), Q(road.open));

        const QString path = folder.filePath(QStringLiteral("notes.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Hello\r\nworld\r\n");
        file.close();
        dialogs.answerOpen(path);
        QTest::mouseClick(window.mainAction(), Qt::LeftButton);
        ASSERT_EQ(dialogs.calls.size(), 2u);
        EXPECT_EQ(dialogs.calls[0].kind, ScriptedDialogs::Call::Open);
        EXPECT_EQ(dialogs.calls[0].title, Q(road.openTitle));
        EXPECT_EQ(dialogs.calls[0].filter, Q(road.filter));
        EXPECT_EQ(dialogs.calls[1].kind, ScriptedDialogs::Call::Message);
        EXPECT_EQ(dialogs.calls[1].text, Q(road.unknownFormat));
    }
    QApplication::removeTranslator(&own);
    QApplication::removeTranslator(&toolkit);
}

TEST(LanguageWindow, EnglishWhereTheUserAsksForIt) {
    Walk({Language::English, true, false, "Co&nvert", "Time Co&rrection", "&Open", "Open a subtitle file",
          "Subtitles MDVD, TM (*.txt) SR (*.srt)|*.TXT;*.SRT|Subtitles WebVTT, ASS/SSA (*.vtt *.ass "
          "*.ssa)|*.vtt;*.ass;*.ssa",
          "  Unknown file format!!!  "});
}

TEST(LanguageWindow, PolishOtherwiseWithTheToolkitsPolishTexts) {
    Walk({Language::Polish, false, true, "Ko&nwertuj", "Ko&rekcja Czasu", "&Otwórz", "Otwórz plik z podpisami",
          "Podpisy MDVD, TM (*.txt) SR (*.srt)|*.TXT;*.SRT|Podpisy WebVTT, ASS/SSA (*.vtt *.ass "
          "*.ssa)|*.vtt;*.ass;*.ssa",
          "  Nie znany format pliku!!!  "});
}

// The English captions keep what the Polish ones promise: on the Convert and
// Correction pages, with the alternatives open, no two of the tabs and shown
// buttons share an Alt letter.
TEST(LanguageWindow, EnglishTabsAndButtonsHaveAltLettersOfTheirOwn) {
    QTranslator own, toolkit;
    ASSERT_TRUE(LoadTranslations(Language::English, QString::fromUtf8(VORIN_BINARY_DIR), own, toolkit).own);
    QApplication::installTranslator(&own);
    ScriptedDialogs dialogs;
    {
        MainWindow window(dialogs);
        MainWindow* w = &window;
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        ExpectAltLettersOfTheirOwn(w);
        w->convertPage()->state = ConvertPage::State::Empty;
        w->correctionPage()->state = CorrectionPage::State::Empty;
    }
    QApplication::removeTranslator(&own);
}

}  // namespace
}  // namespace vorin::test
