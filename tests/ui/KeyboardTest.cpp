// SPDX-License-Identifier: GPL-3.0-or-later
// The window driven by the keyboard alone, as a keyboard or screen reader user
// drives it: one road through each page with key events only, the strip that
// opens the alternatives, the input panels that own the keyboard while they
// are up, and the accessible names and states a screen reader relies on.

#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTest>

#include "UiTestSupport.h"

namespace vorin::test {
namespace {

// A key as the user presses it: to whatever has the focus.
void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

// Text typed into the focused field; a field entered by Tab or opened with
// its text selected is replaced.
void Type(const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); }

class KeyboardTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // Tab until `target` has the focus, as a user walks the window.
    bool tabTo(QWidget* target) {
        for (int step = 0; step < 60; ++step) {
            if (QApplication::focusWidget() == target) return true;
            Press(w, Qt::Key_Tab);
        }
        return false;
    }

    // An accelerator whose button answers with an animated click.
    bool accelerator(Qt::Key key, const std::function<bool()>& done) {
        Press(w, key, Qt::AltModifier);
        return waitFor(done);
    }
};

TEST_F(KeyboardTest, ConvertSrToMdvdAndSave) {
    const QString source = writeFile("keys.srt", "1\r\n00:00:05,000 --> 00:00:06,000\r\nHello\r\n");
    const QString target = pathInFolder("keys-out.txt");

    dialogs.answerOpen(source);
    Press(w, Qt::Key_Return);  // the main action: "&Otwórz"
    ASSERT_EQ(w->convertPage()->state, ConvertPage::State::TimedOpened);
    ASSERT_EQ(w->mainAction()->text(), Q("Konwertuj &MDVD"));

    Press(w, Qt::Key_Return);  // "Konwertuj &MDVD" stops for the frame rate
    ASSERT_TRUE(w->movieData()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->movieData()->rate);
    Type("25");  // replaces the proposed rate
    EXPECT_EQ(w->movieData()->rate->text(), Q("25"));
    ASSERT_TRUE(accelerator(Qt::Key_K, [&] { return w->convertPage()->state == ConvertPage::State::Converted; }));
    EXPECT_TRUE(w->movieData()->isHidden());
    EXPECT_EQ(w->convertPage()->resultView->toPlainText(), Q("{125}{150}Hello"));
    EXPECT_EQ(QApplication::focusWidget(), w->mainAction());

    dialogs.answerSave(target);
    Press(w, Qt::Key_Return);  // "Z&apisz"
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Saved);
    EXPECT_EQ(readBytes(target), "{125}{150}Hello\r\n");

    // Esc presses the panel's cancel button, and the accelerators of the
    // main button work too.
    w->convertPage()->state = ConvertPage::State::TimedOpened;
    w->updateActionButton();
    ASSERT_TRUE(accelerator(Qt::Key_M, [&] { return w->movieData()->isVisible(); }));  // "Konwertuj &MDVD"
    Press(w, Qt::Key_Escape);
    EXPECT_TRUE(w->movieData()->isHidden());
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::TimedOpened);
    EXPECT_TRUE(w->mainAction()->isVisible());

    // With the main action hidden behind the panel, Enter in the frame-rate
    // field presses OK.
    Press(w, Qt::Key_Return);
    ASSERT_TRUE(w->movieData()->isVisible());
    Type("25");
    Press(w, Qt::Key_Return);
    EXPECT_TRUE(w->movieData()->isHidden());
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Converted);
}

TEST_F(KeyboardTest, ConvertToWebVttAndThroughTheFrameRateToAssFromTheTargetList) {
    dialogs.answerOpen(writeFile("list.srt", "1\r\n00:00:05,000 --> 00:00:06,000\r\nHello\r\n"));
    Press(w, Qt::Key_Return);  // the main action: "&Otwórz"
    ASSERT_EQ(w->convertPage()->state, ConvertPage::State::TimedOpened);

    // The list is an alternative: the strip opens them, and its accelerator
    // brings the list up with the keyboard in it.
    TargetPanel* panel = w->convertPage()->targetPanel;
    ASSERT_TRUE(tabTo(w->alternativesButton()));
    Press(w, Qt::Key_Space);
    ASSERT_TRUE(accelerator(Qt::Key_F, [&] { return panel->isVisible(); }));  // "Inny &format..."
    EXPECT_EQ(QApplication::focusWidget(), panel->formats);
    EXPECT_FALSE(w->mainAction()->isEnabled());
    Press(w, Qt::Key_V);  // a format's first letter chooses it
    EXPECT_EQ(panel->chosen(), SubtitleFormat::Vtt);
    Press(w, Qt::Key_Return);  // OK
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(w->convertPage()->resultView->lines(),
              LineList::fromBytes("WEBVTT\r\n\r\n1\r\n00:00:05.000 --> 00:00:06.000\r\nHello\r\n\r\n"));
    EXPECT_EQ(QApplication::focusWidget(), w->mainAction());

    // Esc on the list converts nothing.
    ASSERT_TRUE(tabTo(w->alternativesButton()));
    Press(w, Qt::Key_Space);
    ASSERT_TRUE(accelerator(Qt::Key_F, [&] { return panel->isVisible(); }));
    Press(w, Qt::Key_Escape);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(w->convertPage()->resultFormat, SubtitleFormat::Vtt);

    // From an MDVD file the conversion waits for the frame rate, then goes
    // on into the format chosen on the list.
    dialogs.answerOpen(writeFile("list.txt", "{125}{150}Hello\r\n"));
    ASSERT_TRUE(tabTo(w->alternativesButton()));
    Press(w, Qt::Key_Space);
    ASSERT_TRUE(accelerator(Qt::Key_O, [&] { return w->convertPage()->state == ConvertPage::State::MdvdOpened; }));
    ASSERT_TRUE(tabTo(w->alternativesButton()));
    Press(w, Qt::Key_Space);
    ASSERT_TRUE(accelerator(Qt::Key_F, [&] { return panel->isVisible(); }));
    EXPECT_EQ(panel->chosen(), SubtitleFormat::Vtt);  // the list offers the last choice first
    Press(w, Qt::Key_Down);
    EXPECT_EQ(panel->chosen(), SubtitleFormat::Ass);
    Press(w, Qt::Key_Return);
    ASSERT_TRUE(w->movieData()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->movieData()->rate);
    Type("25");
    Press(w, Qt::Key_Return);
    EXPECT_TRUE(w->movieData()->isHidden());
    ASSERT_EQ(w->convertPage()->state, ConvertPage::State::Converted);
    EXPECT_EQ(w->convertPage()->resultFormat, SubtitleFormat::Ass);
    const LineList& result = w->convertPage()->resultView->lines();
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(std::string(result[result.size() - 1]), "Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,Hello");
}

TEST_F(KeyboardTest, JoinTwoPartsIntoTwoTargetPartsAndSaveBoth) {
    const QString first = writeFile("first.txt", "{0}{25}a\r\n{60}{70}c\r\n");
    const QString second = writeFile("second.txt", "{0}{25}b\r\n");
    const QString target1 = pathInFolder("target1.txt");
    const QString target2 = pathInFolder("target2.txt");

    Press(w, Qt::Key_Z, Qt::AltModifier);  // "Połąc&z / Podziel"
    ASSERT_EQ(w->pageControl()->currentIndex(), kJoinSplitPage);
    dialogs.answerOpen(first);
    Press(w, Qt::Key_Return);  // "&Otwórz"
    ASSERT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::PartsOpened);

    // "&Dodaj część" is only among the alternatives: the strip opens them.
    ASSERT_TRUE(tabTo(w->alternativesButton()));
    Press(w, Qt::Key_Space);
    ASSERT_TRUE(w->alternatives()[0]->isVisible());
    EXPECT_EQ(w->alternatives()[0]->text(), Q("&Dodaj część"));
    EXPECT_EQ(QApplication::focusWidget(), w->alternatives()[0]);
    ASSERT_TRUE(accelerator(Qt::Key_D, [&] { return w->movieData()->isVisible(); }));
    EXPECT_EQ(QApplication::focusWidget(), w->movieData()->duration);
    Type("4000");
    Press(w, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->movieData()->frames);
    Type("100");
    dialogs.answerOpen(second);
    Press(w, Qt::Key_Return);  // OK, then the next part's file
    ASSERT_EQ(w->joinSplitPage()->sourceGrid->rows(), 3);
    EXPECT_EQ(w->joinSplitPage()->joinedLines, LineList::fromBytes("{0}{25}a\r\n{60}{70}c\r\n{100}{125}b\r\n"));

    ASSERT_TRUE(accelerator(Qt::Key_P, [&] { return w->joinSplitPage()->partCountPanel->isVisible(); }));
    EXPECT_EQ(QApplication::focusWidget(), w->joinSplitPage()->partCountPanel->count);
    EXPECT_EQ(w->joinSplitPage()->partCountPanel->count->currentText(), Q("    2"));
    Press(w, Qt::Key_Return);  // two target parts; the first one's data come next
    ASSERT_TRUE(w->movieData()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->movieData()->duration);
    Type("2000");
    Press(w, Qt::Key_Tab);
    Type("50");
    Press(w, Qt::Key_Return);
    ASSERT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet);

    dialogs.answerSave(target1);
    dialogs.answerSave(target2);
    ASSERT_TRUE(accelerator(Qt::Key_A, [&] { return w->joinSplitPage()->state == JoinSplitPage::State::Saved; }));
    EXPECT_EQ(readBytes(target1), "{0}{25}a\r\n");
    EXPECT_EQ(readBytes(target2), "{10}{20}c\r\n{50}{75}b\r\n");
}

TEST_F(KeyboardTest, ShiftTwiceAndSave) {
    const QString source = writeFile("shift.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n");
    const QString target = pathInFolder("shifted.srt");

    Press(w, Qt::Key_R, Qt::AltModifier);  // "Ko&rekcja Czasu"
    ASSERT_EQ(w->pageControl()->currentIndex(), kCorrectionPage);
    dialogs.answerOpen(source);
    Press(w, Qt::Key_Return);  // "&Otwórz"
    ASSERT_EQ(w->correctionPage()->state, CorrectionPage::State::Opened);

    auto shiftOneSecond = [&] {
        ShiftPanel* panel = w->correctionPage()->shiftPanel;
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), panel->hours);
        Press(w, Qt::Key_Tab);
        Press(w, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), panel->seconds);
        Type("01");
        Press(w, Qt::Key_Return);  // OK
        EXPECT_TRUE(panel->isHidden());
    };
    Press(w, Qt::Key_Return);  // "&Dodaj/Odejmij"
    shiftOneSecond();
    ASSERT_EQ(w->correctionPage()->state, CorrectionPage::State::Shifted);
    ASSERT_EQ(w->mainAction()->text(), Q("Z&apisz"));

    // Shifting again is an alternative now: Down on the strip opens them and
    // Space presses the focused one.
    ASSERT_TRUE(tabTo(w->alternativesButton()));
    Press(w, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), w->alternatives()[0]);
    EXPECT_EQ(w->alternatives()[0]->text(), Q("&Dodaj/Odejmij"));
    Press(w, Qt::Key_Space);
    shiftOneSecond();
    EXPECT_EQ(w->correctionPage()->textView->lines(),
              LineList::fromBytes("1\r\n00:00:03,000 --> 00:00:04,000\r\nA\r\n"));

    dialogs.answerSave(target);
    Press(w, Qt::Key_Return);  // the main action has the focus again: "Z&apisz"
    EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Saved);
    EXPECT_EQ(readBytes(target), "1\r\n00:00:03,000 --> 00:00:04,000\r\nA\r\n");
}

TEST_F(KeyboardTest, ArrowsWalkTheAlternativesEscClosesThemAndTabLeavesAGrid) {
    w->convertPage()->state = ConvertPage::State::Converted;
    w->updateActionButton();
    w->alternativesButton()->setFocus();
    Press(w, Qt::Key_Return);
    ASSERT_TRUE(w->alternatives()[2]->isVisible());
    // Up and Down walk them, from the strip upwards and back down to it.
    std::vector<QWidget*> shown;
    for (BitmapButton* alternative : w->alternatives())
        if (alternative->isVisible()) shown.push_back(alternative);
    ASSERT_GE(shown.size(), 3u);
    ASSERT_EQ(QApplication::focusWidget(), shown[0]);
    for (std::size_t i = 1; i <= shown.size(); ++i) {
        Press(w, Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), shown[std::min(i, shown.size() - 1)]) << i;  // the top one stays
    }
    shown.insert(shown.begin(), w->alternativesButton());
    for (std::size_t i = shown.size() - 1; i-- > 0;) {
        Press(w, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), shown[i]) << i;
    }
    w->alternatives()[0]->setFocus();
    Press(w, Qt::Key_Escape);
    EXPECT_TRUE(w->alternatives()[2]->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w->alternativesButton());

    w->pageControl()->setCurrentIndex(kJoinSplitPage);
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        StringGrid* grid = w->joinSplitPage()->sourceGrid;
        grid->setFocus();
        ASSERT_TRUE(grid->hasFocus());
        Press(w, Qt::Key_Tab, modifiers);
        EXPECT_FALSE(grid->hasFocus()) << modifiers;
    }
}

TEST_F(KeyboardTest, AnInputPanelOwnsTheKeyboardAndKeepsItsPage) {
    struct Case {
        const char* name;
        std::function<void()> bringUp;
        QWidget* panel;
    };
    const Case cases[] = {
        {"offset panel",
         [&] {
             w->pageControl()->setCurrentIndex(kCorrectionPage);
             w->correctionPage()->showShiftPanel();
         },
         w->correctionPage()->shiftPanel},
        {"part-count panel",
         [&] {
             w->pageControl()->setCurrentIndex(kJoinSplitPage);
             w->joinSplitPage()->showPartCountPanel();
         },
         w->joinSplitPage()->partCountPanel},
    };
    for (const Case& c : cases) {
        c.bringUp();
        const int page = w->pageControl()->currentIndex();
        ASSERT_TRUE(c.panel->isVisible()) << c.name;
        // A click on another tab leaves the page where the panel is.
        QTabBar* tabs = w->pageControl()->findChild<QTabBar*>();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kConvertPage).center());
        EXPECT_EQ(w->pageControl()->currentIndex(), page) << c.name;
        Press(w, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(w->pageControl()->currentIndex(), page) << c.name;
        // Alt+N is "A&nuluj", not "Ko&nwertuj".
        ASSERT_TRUE(accelerator(Qt::Key_N, [&] { return c.panel->isHidden(); })) << c.name;
        EXPECT_EQ(w->pageControl()->currentIndex(), page) << c.name;
        // With the panel down, every page can be chosen again.
        for (int i = 0; i < w->pageControl()->count(); ++i) EXPECT_TRUE(w->pageControl()->isTabEnabled(i)) << c.name;
    }
}

// With the alternatives open on the Convert and Correction pages, no two of
// the tabs and shown buttons share an Alt letter: a shared one would switch
// the page or merely move the focus instead of pressing the button.
TEST_F(KeyboardTest, TheShownButtonsAndTheTabsHaveAltLettersOfTheirOwn) {
    ExpectAltLettersOfTheirOwn(w);
    // The frame-rate change answers to its letter.
    w->correctionPage()->state = CorrectionPage::State::Opened;
    w->updateActionButton();
    w->showAlternatives();
    ASSERT_TRUE(accelerator(Qt::Key_K, [&] { return w->correctionPage()->retimePanel->isVisible(); }));
    EXPECT_EQ(w->pageControl()->currentIndex(), kCorrectionPage);
}

TEST_F(KeyboardTest, AnAltLetterThatIsNoShortcutTypesNothing) {
    w->convertPage()->state = ConvertPage::State::TimedOpened;
    w->updateActionButton();
    w->showMovieDataPanel(MovieDataUse::ConvertFrameRate);
    ASSERT_EQ(QApplication::focusWidget(), w->movieData()->rate);
    Press(w, Qt::Key_R, Qt::AltModifier);  // the Correction tab's, but the pages are disabled
    Press(w, Qt::Key_X, Qt::AltModifier);  // nobody's
    EXPECT_EQ(w->movieData()->rate->text(), Q("     25"));
    EXPECT_EQ(w->pageControl()->currentIndex(), kConvertPage);
    // Letters without Alt are typed as ever.
    Type("3");
    EXPECT_EQ(w->movieData()->rate->text(), Q("3"));
}

// What a screen reader could press under a panel is disabled for it too: with
// the panel asking for target part 1, "&Otwórz część 1" must not reset the grids.
TEST_F(KeyboardTest, WhatThePanelCoversIsDisabledForScreenReaders) {
    w->pageControl()->setCurrentIndex(kJoinSplitPage);
    dialogs.answerOpen(writeFile("first.txt", "{0}{25}a\r\n"));
    w->joinSplitPage()->openFirstPart();
    w->showAlternatives();
    w->joinSplitPage()->showPartCountPanel();
    w->joinSplitPage()->confirmPartCount();
    ASSERT_TRUE(w->movieData()->isVisible());
    const int targetRows = w->joinSplitPage()->targetGrid->rows();

    for (QWidget* control : {static_cast<QWidget*>(w->mainAction()), static_cast<QWidget*>(w->alternativesButton()),
                             static_cast<QWidget*>(w->alternatives()[0]), static_cast<QWidget*>(w->alternatives()[1]),
                             static_cast<QWidget*>(w->alternatives()[2]), static_cast<QWidget*>(w->pageControl())}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_TRUE(accessible->state().disabled) << accessible->text(QAccessible::Name).toStdString();
        if (QAccessibleActionInterface* actions = accessible->actionInterface())
            actions->doAction(QAccessibleActionInterface::pressAction());
    }
    EXPECT_TRUE(w->movieData()->isVisible());
    EXPECT_EQ(w->joinSplitPage()->targetGrid->rows(), targetRows);
    EXPECT_EQ(w->joinSplitPage()->sourceGrid->rows(), 2);

    QTest::mouseClick(w->movieData()->cancel, Qt::LeftButton);
    for (QWidget* control : {static_cast<QWidget*>(w->mainAction()), static_cast<QWidget*>(w->alternativesButton())})
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(control)->state().disabled);
}

// Whether the focus is in `control` (an editable list's field is part of it).
bool FocusIn(QWidget* control) {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == control || control->isAncestorOf(focus));
}

// While a panel is up, Tab goes round it in reading order ("Anuluj" before
// OK) and Shift+Tab back, and neither leaves it; Esc closes it.
TEST_F(KeyboardTest, TabGoesRoundAnInputPanelInReadingOrder) {
    const QString film = writeFile("film.srt",
                                   "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
                                   "2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n");
    auto onCorrection = [&] {
        w->pageControl()->setCurrentIndex(kCorrectionPage);
        dialogs.answerOpen(film);
        w->correctionPage()->openFile();
    };
    CorrectionPage* correction = w->correctionPage();
    MovieDataPanel* data = w->movieData();
    PartCountPanel* count = w->joinSplitPage()->partCountPanel;
    const SyncPanel::Point* sync = correction->syncPanel->points.data();
    struct Case {
        const char* name;
        std::function<void()> bringUp;
        InputPanel* panel;
        std::vector<QWidget*> round;  // from the field the panel opens in
    };
    const Case cases[] = {
        {"offset",
         [&] { onCorrection(), correction->showShiftPanel(); },
         correction->shiftPanel,
         {correction->shiftPanel->hours, correction->shiftPanel->minutes, correction->shiftPanel->seconds,
          correction->shiftPanel->milliseconds, correction->shiftPanel->cancel, correction->shiftPanel->confirm,
          correction->shiftPanel->direction}},
        {"rate change",
         [&] { onCorrection(), correction->showRetimePanel(); },
         correction->retimePanel,
         {correction->retimePanel->from, correction->retimePanel->to, correction->retimePanel->cancel,
          correction->retimePanel->confirm}},
        {"synchronisation",
         [&] { onCorrection(), correction->showSyncPanel(); },
         correction->syncPanel,
         {sync[0].number, sync[0].hours, sync[0].minutes, sync[0].seconds, sync[0].milliseconds, sync[1].number,
          sync[1].hours, sync[1].minutes, sync[1].seconds, sync[1].milliseconds, correction->syncPanel->cancel,
          correction->syncPanel->confirm, correction->textView}},
        {"part count",
         [&] {
             w->pageControl()->setCurrentIndex(kJoinSplitPage);
             w->joinSplitPage()->showPartCountPanel();
         },
         count,
         {count->count, count->cancel, count->confirm}},
        {"frame rate",
         [&] {
             w->pageControl()->setCurrentIndex(kConvertPage);
             w->showMovieDataPanel(MovieDataUse::ConvertFrameRate);
         },
         data,
         {data->rate, data->readVideo, data->cancel, data->confirm}},
    };
    for (const Case& c : cases) {
        c.bringUp();
        ASSERT_TRUE(c.panel->isVisible()) << c.name;
        ASSERT_TRUE(FocusIn(c.round[0])) << c.name;
        for (std::size_t i = 1; i <= 2 * c.round.size(); ++i) {
            Press(w, Qt::Key_Tab);
            EXPECT_TRUE(FocusIn(c.round[i % c.round.size()])) << c.name << " Tab " << i;
        }
        for (std::size_t i = 2 * c.round.size(); i-- > 0;) {
            Press(w, Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_TRUE(FocusIn(c.round[i % c.round.size()])) << c.name << " Shift+Tab " << i;
        }
        Press(w, Qt::Key_Escape);
        EXPECT_TRUE(c.panel->isHidden()) << c.name;
    }
}

// The frame-rate change from the keyboard: the rates typed into the lists'
// fields, Enter in one confirms; Esc leaves the text as it was.
TEST_F(KeyboardTest, TheFrameRateChangeFromTheKeyboard) {
    const QString film = writeFile("rate.srt", "1\r\n00:00:25,000 --> 00:00:50,000\r\nA\r\n");
    w->pageControl()->setCurrentIndex(kCorrectionPage);
    dialogs.answerOpen(film);
    Press(w, Qt::Key_Return);  // "&Otwórz"
    CorrectionPage* page = w->correctionPage();
    const LineList before = page->textView->lines();
    page->showRetimePanel();
    ASSERT_TRUE(FocusIn(page->retimePanel->from));
    Press(w, Qt::Key_Escape);
    EXPECT_TRUE(page->retimePanel->isHidden());
    EXPECT_EQ(page->textView->lines(), before);

    page->showRetimePanel();
    page->retimePanel->from->setCurrentText(Q(""));
    Type("25");
    Press(w, Qt::Key_Tab);
    ASSERT_TRUE(FocusIn(page->retimePanel->to));
    page->retimePanel->to->setCurrentText(Q(""));
    Type("50");
    Press(w, Qt::Key_Return);
    EXPECT_TRUE(page->retimePanel->isHidden());
    EXPECT_EQ(page->state, CorrectionPage::State::Shifted);
    EXPECT_EQ(page->textView->lineText(1), Q("00:00:12,500 --> 00:00:25,000"));
}

// The synchronisation's numbers come from a chosen line only: the arrow keys
// move through the text and leave them, Enter on a line names its subtitle
// in the number field that had the keyboard last.
TEST_F(KeyboardTest, TheSynchronisationFromTheKeyboard) {
    const QString film = writeFile("sync.srt",
                                   "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
                                   "2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n\r\n"
                                   "3\r\n00:00:05,000 --> 00:00:06,000\r\nC\r\n\r\n"
                                   "4\r\n00:00:07,000 --> 00:00:08,000\r\nD\r\n");
    w->pageControl()->setCurrentIndex(kCorrectionPage);
    dialogs.answerOpen(film);
    Press(w, Qt::Key_Return);  // "&Otwórz"
    CorrectionPage* page = w->correctionPage();
    SyncPanel& panel = *page->syncPanel;
    page->showSyncPanel();
    ASSERT_EQ(QApplication::focusWidget(), panel.points[0].number);
    panel.points[0].number->setText(Q("2"));
    panel.points[1].number->setText(Q("4"));

    Press(w, Qt::Key_Tab, Qt::ShiftModifier);  // back round to the text
    ASSERT_EQ(QApplication::focusWidget(), page->textView);
    for (int i = 0; i < 5; ++i) Press(w, Qt::Key_Down);
    EXPECT_EQ(page->textView->cursorPosition().line, 5u);
    EXPECT_EQ(panel.points[0].number->text(), Q("2"));
    EXPECT_EQ(panel.points[1].number->text(), Q("4"));
    EXPECT_TRUE(panel.isVisible());

    Press(w, Qt::Key_Return);  // line 5 is subtitle 2's text; the first field had the keyboard last
    EXPECT_EQ(panel.points[0].number->text(), Q("2"));
    // The second field, then the text again: Enter on subtitle 3's line.
    panel.points[1].number->setFocus();
    Press(w, Qt::Key_Tab);
    Press(w, Qt::Key_Tab);
    Press(w, Qt::Key_Tab);
    Press(w, Qt::Key_Tab);
    Press(w, Qt::Key_Tab);
    Press(w, Qt::Key_Tab);
    Press(w, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page->textView);
    for (int i = 0; i < 4; ++i) Press(w, Qt::Key_Down);
    Press(w, Qt::Key_Return);
    EXPECT_EQ(panel.points[0].number->text(), Q("2"));
    EXPECT_EQ(panel.points[1].number->text(), Q("3"));
    EXPECT_TRUE(panel.isVisible());

    // Enter in a field confirms: subtitle 2 to 0:00:13, subtitle 3 to 0:00:15.
    panel.points[0].seconds->setFocus();
    panel.points[0].seconds->selectAll();
    Type("13");
    panel.points[1].seconds->setFocus();
    panel.points[1].seconds->selectAll();
    Type("15");
    Press(w, Qt::Key_Return);
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(page->state, CorrectionPage::State::Shifted);
    EXPECT_EQ(page->textView->lineText(5), Q("00:00:13,000 --> 00:00:14,000"));
    // With the panel down, arrows and Enter in the text choose nothing.
    page->textView->setFocus();
    Press(w, Qt::Key_Up);
    EXPECT_EQ(panel.points[1].number->text(), Q("3"));
}

// What a screen reader hears a control called, read the way AT-SPI reads it:
// the accessible interface's name, unless that is only the control's value
// (a list says its current item), then the caption it is labelled by.
QString SpokenName(QWidget* control) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (iface == nullptr) return {};
    const QString name = iface->text(QAccessible::Name).trimmed();
    const bool onlyValue = iface->role() == QAccessible::ComboBox && name == iface->text(QAccessible::Value).trimmed();
    if (!name.isEmpty() && !onlyValue) return name;
    for (const auto& relation : iface->relations(QAccessible::Label)) {
        const QString caption = relation.first->text(QAccessible::Name).trimmed();
        if (!caption.isEmpty()) return caption;
    }
    return {};
}

// Every control the keyboard can reach, on every page and panel, has a name
// of its own or a caption that labels it.
TEST_F(KeyboardTest, EveryFocusableControlHasANameAScreenReaderReads) {
    std::size_t checked = 0;
    for (QWidget* widget : w->findChildren<QWidget*>()) {
        // The alternatives have no caption until they are shown.
        if (widget->window() != w || !(widget->focusPolicy() & Qt::TabFocus) || widget->isHidden()) continue;
        QWidget* control = widget;
        EXPECT_FALSE(SpokenName(control).isEmpty())
            << control->metaObject()->className() << " in "
            << (control->parentWidget() ? control->parentWidget()->metaObject()->className() : "") << " value "
            << QAccessible::queryAccessibleInterface(control)->text(QAccessible::Value).toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 40u);
    EXPECT_EQ(SpokenName(w->correctionPage()->shiftPanel->direction), Q("Podaj przesunięcie czasowe:"));
    EXPECT_EQ(SpokenName(w->correctionPage()->retimePanel->from->lineEdit()), Q("Było klatek na sekundę"));
}

// A grid's cell is focused for screen readers only while the grid has the
// keyboard, and showing only while its page is; it is the same cell again
// when the keyboard comes back.
TEST_F(KeyboardTest, AGridCellIsFocusedOnlyWhileItsGridIs) {
    w->pageControl()->setCurrentIndex(kJoinSplitPage);
    StringGrid* grid = w->joinSplitPage()->sourceGrid;
    grid->setRows(3);
    grid->setCell(1, 1, Q("a.txt"));
    grid->setCell(1, 2, Q("b.txt"));
    grid->setFocus();
    Press(w, Qt::Key_Down);
    const QModelIndex chosen = grid->currentIndex();
    ASSERT_TRUE(chosen.isValid());
    auto focusedCells = [grid] {
        int focused = 0;
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c) focused += table->cellAt(r, c)->state().focused ? 1 : 0;
        return focused;
    };
    EXPECT_EQ(focusedCells(), 1);
    auto showingCells = [grid] {
        int showing = 0;
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c) showing += table->cellAt(r, c)->state().invisible ? 0 : 1;
        return showing;
    };
    EXPECT_GT(showingCells(), 0);
    w->pageControl()->setCurrentIndex(kConvertPage);
    w->convertPage()->sourceView->setFocus();
    EXPECT_EQ(focusedCells(), 0);
    EXPECT_EQ(showingCells(), 0);  // the page is out of sight
    w->pageControl()->setCurrentIndex(kJoinSplitPage);
    grid->setFocus();
    EXPECT_EQ(grid->currentIndex(), chosen);
    EXPECT_EQ(focusedCells(), 1);
}

TEST_F(KeyboardTest, EveryFieldViewGridAndListHasAnAccessibleName) {
    std::vector<QWidget*> named;
    for (QWidget* widget : w->findChildren<QWidget*>()) {
        if (widget->window() != w) continue;  // the drop-down lists' popups
        // Parts of a list or a grid that speak for them.
        if (qobject_cast<QLineEdit*>(widget) && qobject_cast<QComboBox*>(widget->parentWidget())) continue;
        if (qobject_cast<QHeaderView*>(widget)) continue;
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
            qobject_cast<QAbstractItemView*>(widget) || qobject_cast<TextView*>(widget) ||
            qobject_cast<QProgressBar*>(widget) || qobject_cast<QTabWidget*>(widget))
            named.push_back(widget);
    }
    EXPECT_GE(named.size(), 16u);  // seven fields, two lists, three views, two grids, the bar, the pages
    for (QWidget* widget : named) {
        const QString name = QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        EXPECT_FALSE(name.trimmed().isEmpty()) << widget->metaObject()->className();
    }
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(w->correctionPage()->shiftPanel->milliseconds)->text(QAccessible::Name),
        Q("milisekundy"));
}

}  // namespace
}  // namespace vorin::test
