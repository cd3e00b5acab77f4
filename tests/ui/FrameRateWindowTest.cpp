// SPDX-License-Identifier: GPL-3.0-or-later
// The frame rate in the window: the movie data panel offers the rate an MDVD
// file says and shows what the typed rate gives beside a measured video's
// running time; the Correction page changes a file's rate and synchronises it
// at two subtitles.

#include <QAccessible>
#include <QTest>

#include "TestLines.h"
#include "UiTestSupport.h"
#include "media/AviWriter.h"

namespace vorin::test {
namespace {

using vorin::Lines;

class FrameRateWindow : public WindowTest {};

TEST_F(FrameRateWindow, ThePanelOffersTheFilesRateAndShowsWhatTheTypedOneGives) {
    // The last subtitle starts at frame 1439: a minute at 23.976, 57.56 s at 25.
    openOnConvertPage(writeFile("film.txt", "{1}{1}23.976\r\n{10}{20}a\r\n{1439}{1460}b\r\n"));
    w->press(ActionButton::Main);  // "Konwersja-TM" asks for the rate
    const MovieDataPanel& d = *w->movieData();
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.rate->text(), Q(" 23.976"));
    EXPECT_TRUE(d.evidence->isVisible());
    EXPECT_EQ(d.evidence->text(), Q("Ostatni podpis: 0:01:00"));

    d.rate->selectAll();
    QTest::keyClicks(d.rate, "25");
    EXPECT_EQ(d.evidence->text(), Q("Ostatni podpis: 0:00:58"));
    QTest::keyClick(d.rate, Qt::Key_Backspace);
    QTest::keyClick(d.rate, Qt::Key_Backspace);
    EXPECT_EQ(d.evidence->text(), Q("Ostatni podpis: ?"));

    // A measured video of a minute at 25 frames per second stands beside it.
    dialogs.answerOpen(writeFile("film.avi", vorin::testing::AviBytes({1500, 1, 25})));
    QTest::mouseClick(d.readVideo, Qt::LeftButton);
    EXPECT_EQ(d.rate->text(), Q("  25.000"));
    EXPECT_EQ(d.evidence->text(), Q("Ostatni podpis: 0:00:58\nFilm: 0:01:00"));

    // The rate line is no subtitle of the result.
    QTest::mouseClick(d.confirm, Qt::LeftButton);
    EXPECT_EQ(LinesOf(w->convertPage()->resultView->lines()), (Lines{"00:00:00:a", "00:00:58:b", "00:00:00:"}));

    // A file without a rate line gets the usual offer; a part's data shows nothing.
    openOnConvertPage(writeFile("plain.txt", "{10}{20}a\r\n"));
    w->press(ActionButton::Main);
    EXPECT_EQ(d.rate->text(), Q("     25"));
    EXPECT_EQ(d.evidence->text(), Q("Ostatni podpis: 0:00:00"));
    w->cancelMovieData();
    w->pageControl()->setCurrentIndex(kJoinSplitPage);
    w->showMovieDataPanel(MovieDataUse::SourcePartData, 1);
    EXPECT_FALSE(d.evidence->isVisible());
}

// What the typed rate gives is read as it changes: the label's name and text
// are what it shows, and the rate field it answers carries it as its description.
TEST_F(FrameRateWindow, WhatTheRateGivesReachesScreenReaders) {
    openOnConvertPage(writeFile("film.txt", "{10}{20}a\r\n{1439}{1460}b\r\n"));
    w->press(ActionButton::Main);
    const MovieDataPanel& d = *w->movieData();
    ASSERT_TRUE(d.evidence->isVisible());
    d.rate->selectAll();
    QTest::keyClicks(d.rate, "24");

    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(d.evidence);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(QAccessible::Name), Q("Ostatni podpis: 0:01:00"));
    EXPECT_EQ(label->text(QAccessible::Description), Q("Czas przy tej liczbie klatek"));
    ASSERT_NE(label->textInterface(), nullptr);
    EXPECT_EQ(label->textInterface()->text(0, label->textInterface()->characterCount()), Q("Ostatni podpis: 0:01:00"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(d.rate)->text(QAccessible::Description),
              Q("Ostatni podpis: 0:01:00"));
}

class CorrectionActions : public WindowTest {
protected:
    void openOnCorrectionPage(const QString& path) {
        w->pageControl()->setCurrentIndex(kCorrectionPage);
        dialogs.answerOpen(path);
        w->correctionPage()->openFile();
        ASSERT_EQ(w->correctionPage()->state, CorrectionPage::State::Opened);
    }
    // Shows the alternatives and clicks the one with `caption`.
    void clickAlternative(const char* caption) {
        QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
        for (BitmapButton* alternative : w->alternatives()) {
            if (alternative->isVisible() && alternative->text() == Q(caption)) {
                QTest::mouseClick(alternative, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no alternative " << caption;
    }
    void clickLine(std::size_t line) {
        TextView* view = w->correctionPage()->textView;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cursorRect(TextView::Position{line, 1}).center());
    }
    static void setTime(const SyncPanel::Point& p, const char* h, const char* m, const char* s, const char* ms) {
        p.hours->setText(Q(h));
        p.minutes->setText(Q(m));
        p.seconds->setText(Q(s));
        p.milliseconds->setText(Q(ms));
    }
};

TEST_F(CorrectionActions, TheFrameRateChangeTakesBothRatesFromItsPanel) {
    openOnCorrectionPage(writeFile("film.srt", "1\r\n00:01:00,000 --> 01:00:00,000\r\nTekst\r\n"));
    clickAlternative("Zmiana &klatek/s");
    RetimePanel& panel = *w->correctionPage()->retimePanel;
    ASSERT_TRUE(panel.isVisible());
    EXPECT_FALSE(w->mainAction()->isEnabled());
    EXPECT_EQ(panel.from->count(), 8);  // the common rates to pick

    // A rate that is no rate keeps the panel open with what was typed.
    panel.to->setCurrentText(Q("zero"));
    const std::size_t before = dialogs.callCount();
    QTest::mouseClick(panel.confirm, Qt::LeftButton);
    const auto messages = dialogs.messagesSince(before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Q("  Została wprowadzona niepoprawna wartość!!!  "));
    EXPECT_TRUE(panel.isVisible());

    // The PAL speed-up: 23.976 played at 25.
    panel.from->setCurrentText(Q("23,976"));
    panel.to->setCurrentIndex(panel.to->findText(Q("25")));
    QTest::mouseClick(panel.confirm, Qt::LeftButton);
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(LinesOf(w->correctionPage()->textView->lines()), (Lines{"1", "00:00:57,542 --> 00:57:32,544", "Tekst"}));
    EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Shifted);
    EXPECT_EQ(w->mainAction()->text(), Q("Z&apisz"));
    EXPECT_TRUE(w->mainAction()->isEnabled());

    // An MDVD file that says its rate offers it as the rate it was made for.
    openOnCorrectionPage(writeFile("film.txt", "{1}{1}29.97\r\n{2997}{3000}x\r\n"));
    clickAlternative("Zmiana &klatek/s");
    EXPECT_EQ(panel.from->currentText(), Q("29.97"));
    QTest::mouseClick(panel.confirm, Qt::LeftButton);
    EXPECT_EQ(LinesOf(w->correctionPage()->textView->lines()), (Lines{"{1}{1}25", "{2500}{2503}x"}));
}

TEST_F(CorrectionActions, TheSynchronisationTakesClickedSubtitlesAndAsksAnMdvdRate) {
    openOnCorrectionPage(writeFile("film.txt", "{1}{1}25\r\n{250}{300}a\r\n{500}{550}b\r\n{750}{800}c\r\n"));
    clickAlternative("&Synchronizacja");
    SyncPanel& panel = *w->correctionPage()->syncPanel;
    ASSERT_TRUE(panel.isVisible());
    // A click on a line names its subtitle; the rate line is none.
    clickLine(1);
    clickLine(0);
    clickLine(3);
    EXPECT_EQ(panel.points[0].number->text(), Q("1"));
    EXPECT_EQ(panel.points[1].number->text(), Q("3"));

    // The same subtitle twice is refused; the panel stays.
    panel.points[1].number->setText(Q("1"));
    setTime(panel.points[0], "0", "0", "11", "0");
    setTime(panel.points[1], "0", "0", "33", "0");
    std::size_t before = dialogs.callCount();
    QTest::mouseClick(panel.confirm, Qt::LeftButton);
    auto messages = dialogs.messagesSince(before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Q("  Oba punkty wskazują ten sam podpis!!!  "));
    EXPECT_TRUE(panel.isVisible());

    panel.points[1].number->setText(Q("3"));
    QTest::mouseClick(panel.confirm, Qt::LeftButton);
    // MDVD counts in frames: the movie data panel asks, offering the file's rate.
    ASSERT_TRUE(w->movieData()->isVisible());
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(w->movieData()->rate->text(), Q("     25"));
    before = dialogs.callCount();
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messagesSince(before).empty());
    EXPECT_EQ(LinesOf(w->correctionPage()->textView->lines()),
              (Lines{"{1}{1}25", "{275}{330}a", "{550}{605}b", "{825}{880}c"}));
    EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Shifted);
    EXPECT_TRUE(w->mainAction()->isEnabled());
    EXPECT_TRUE(w->alternativesButton()->isEnabled());
}

}  // namespace
}  // namespace vorin::test
