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
#include <QSet>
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
    EXPECT_EQ(w->joinSplitPage()->joinedLines, LineList::FromBytes("{0}{25}a\r\n{60}{70}c\r\n{100}{125}b\r\n"));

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
              LineList::FromBytes("1\r\n00:00:03,000 --> 00:00:04,000\r\nA\r\n"));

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
    for (const int page : {kConvertPage, kCorrectionPage}) {
        w->pageControl()->setCurrentIndex(page);
        const int lastState = page == kConvertPage ? 4 : 3;
        for (int state = 1; state <= lastState; ++state) {
            if (page == kConvertPage)
                w->convertPage()->state = static_cast<ConvertPage::State>(state);
            else
                w->correctionPage()->state = static_cast<CorrectionPage::State>(state);
            w->updateActionButton();
            w->showAlternatives();
            QStringList captions;
            for (int i = 0; i < w->pageControl()->count(); ++i) captions << w->pageControl()->tabText(i);
            if (w->mainAction()->isVisible()) captions << w->mainAction()->text();
            for (BitmapButton* alternative : w->alternatives())
                if (alternative->isVisible()) captions << alternative->text();
            QSet<QKeySequence> letters;
            for (const QString& caption : captions) {
                const QKeySequence letter = QKeySequence::mnemonic(caption);
                if (letter.isEmpty()) continue;
                EXPECT_FALSE(letters.contains(letter)) << page << " " << state << " " << caption.toStdString();
                letters.insert(letter);
            }
            w->hideAlternatives();
        }
    }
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
