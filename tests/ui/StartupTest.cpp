// SPDX-License-Identifier: GPL-3.0-or-later
// What the user finds when the program starts, and the names assistive
// technology reads.

#include <QAccessible>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/Texts.h"

namespace vorin::test {
namespace {

// Checks a freshly opened main window: its starting texts, states and hidden widgets, its labels,
// the names and text given to assistive technology, and the right-click menu. Each test gets a
// window of its own from the fixture, already shown and exposed, and reads it through `w`; the
// menu test also watches the record kept by the scripted dialogs. Pictures are compared by their
// pixels, and a null first picture counts as a mismatch, so two missing glyphs can't pass as
// equal. Expected texts are UTF-8 literals turned into QStrings by Q().
bool SamePicture(const QPixmap& a, const QPixmap& b) { return !a.isNull() && a.toImage() == b.toImage(); }

TEST_F(WindowTest, StartsOnTheConvertPageReadyToOpenAFile) {
    EXPECT_EQ(w->windowTitle(), Q("Vorin 1.0~beta1"));
    EXPECT_EQ(w->pageControl()->currentIndex(), kConvertPage);
    EXPECT_EQ(w->pageControl()->tabText(0), Q("Ko&nwertuj"));
    EXPECT_EQ(w->pageControl()->tabText(1), Q("Połąc&z / Podziel"));
    EXPECT_EQ(w->pageControl()->tabText(2), Q("Ko&rekcja Czasu"));
    EXPECT_EQ(w->mainAction()->text(), Q("&Otwórz"));
    // The three positions hang together: the glyph starts right at the margin of 34, and the
    // caption at 34 + 32 + 8 = 74, which is 40 to the right of the glyph's left edge. A change to
    // the margin moves all three.
    EXPECT_EQ(w->mainAction()->margin(), 34);
    EXPECT_EQ(w->mainAction()->glyphRect().left(), 34);
    EXPECT_EQ(w->mainAction()->captionRect().left(), 34 + 32 + 8);
    EXPECT_TRUE(SamePicture(w->mainAction()->glyph(), w->openGlyph()->pixmap()));
    EXPECT_EQ(w->correctionPage()->shiftPanel->direction->currentText(), Q("Dodaj"));
    EXPECT_TRUE(w->correctionPage()->shiftedLines.empty() && w->joinSplitPage()->joinedLines.empty() &&
                w->joinSplitPage()->partToSave.empty() && w->joinSplitPage()->openedPart.empty());
    // isHidden() asks for the widget's own hidden flag, not whether it can be seen. A panel that
    // is out of sight merely because its page is not the current one would fail here, as it would
    // pop up as soon as the user switched to that page. The casts give the list's differing
    // pointer types the one type that the braces need.
    for (QWidget* hidden : {static_cast<QWidget*>(w->alternatives()[0]), static_cast<QWidget*>(w->alternatives()[1]),
                            static_cast<QWidget*>(w->alternatives()[2]), static_cast<QWidget*>(w->progressBar()),
                            static_cast<QWidget*>(w->movieData()), static_cast<QWidget*>(w->convertPage()->targetPanel),
                            static_cast<QWidget*>(w->correctionPage()->shiftPanel),
                            static_cast<QWidget*>(w->joinSplitPage()->partCountPanel), w->mediaPlayer()})
        EXPECT_TRUE(hidden->isHidden()) << hidden->metaObject()->className();
    // Here isVisible() is enough: it is also false when a parent is hidden, so a glyph store may
    // be kept out of sight either way.
    for (QWidget* store : {w->openGlyph(), w->saveGlyph(), w->convertGlyph(), w->splitGlyph(), w->addGlyph(),
                           w->retimeGlyph(), w->syncGlyph()})
        EXPECT_FALSE(store->isVisible());
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Empty);
    EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::Empty);
    EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Empty);
    // No frame rate is set yet, although the disabled rate field already shows 25. The field's
    // text and the window's value are separate things at this point.
    EXPECT_EQ(w->frameRate(), 0.0);
    EXPECT_EQ(w->convertPage()->waitingTarget, SubtitleFormat::None);
    EXPECT_EQ(w->progressBar()->minimum(), 0);
    EXPECT_EQ(w->progressBar()->maximum(), 100);
    EXPECT_EQ(w->alternativesButton()->toolTip(), Q("Klawisz dostępu do innych funkcji"));
    // The leading spaces are part of the expected text: five of them before 25. Trimming or
    // padding it differently in the window breaks this comparison.
    EXPECT_EQ(w->movieData()->rate->text(), Q("     25"));
    EXPECT_FALSE(w->movieData()->rate->isEnabled());
    EXPECT_FALSE(w->movieData()->duration->isEnabled());
    EXPECT_FALSE(w->movieData()->frames->isEnabled());
    EXPECT_EQ(w->correctionPage()->shiftPanel->hours->text(), Q("00"));
    EXPECT_EQ(w->correctionPage()->shiftPanel->milliseconds->text(), Q("000"));
    EXPECT_EQ(w->correctionPage()->shiftPanel->hours->maxLength(), 2);
    EXPECT_EQ(w->correctionPage()->shiftPanel->milliseconds->maxLength(), 3);
    // Entry i stands for i + 1 parts, so index 0 reads 1 and index 8 reads 9, each after four
    // spaces. Only the two ends and the count are checked.
    EXPECT_EQ(w->joinSplitPage()->partCountPanel->count->count(), 9);
    EXPECT_EQ(w->joinSplitPage()->partCountPanel->count->itemText(0), Q("    1"));
    EXPECT_EQ(w->joinSplitPage()->partCountPanel->count->itemText(8), Q("    9"));
}

// text() returns the string as it was set, with any mnemonic mark still in it. The caption that
// underlines its z is therefore expected as "C&zas", while the product label is expected with its
// plain, single ampersand. A doubled one, as button captions need to show the sign, would fail.
TEST_F(WindowTest, LabelsShowTheirTextsWithOneAmpersand) {
    struct Case {
        QLabel* label;
        const char* shown;
    };
    const Case cases[] = {
        {w->productLabel(), "Konwerter & Edytor Podpisów"},
        {w->formatsLabel(), "(SUB,TM,MDVD)"},
        {w->versionLabel(), "v 1.0 2001-04-01"},
        {w->movieData()->durationCaption, "C&zas trwania [ms]:"},  // a buddy label: "&" marks Alt+Z
        {w->movieData()->framesCaption, "L&iczba klatek:"},
        {w->movieData()->rateCaption, "K&latki/sek:"},
        {w->correctionPage()->shiftPanel->heading, "Podaj przesunięcie czasowe:"},
        {w->correctionPage()->shiftPanel->hoursCaption, "godzina"},
        {w->correctionPage()->shiftPanel->minutesCaption, "minuta"},
        {w->correctionPage()->shiftPanel->secondsCaption, "sekunda"},
        {w->correctionPage()->shiftPanel->secondsSeparator, ","},
        {w->joinSplitPage()->partCountPanel->heading, "Na ile części chcesz podzielić/scalić plik(i) ?"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.label->text(), Q(c.shown));
    // The mark in a caption works only through its buddy: Alt and the marked letter move the focus
    // to the field set here. Without the buddy the label would show the ampersand itself.
    EXPECT_EQ(w->movieData()->durationCaption->buddy(), w->movieData()->duration);
    EXPECT_EQ(w->movieData()->framesCaption->buddy(), w->movieData()->frames);
    EXPECT_EQ(w->movieData()->rateCaption->buddy(), w->movieData()->rate);
}

TEST_F(WindowTest, EveryFieldViewGridAndButtonHasANameForScreenReaders) {
    // The action button is refreshed for the current page and state before its name is read. The
    // name expected below is "Otwórz", without the mark that the caption "&Otwórz" carries, since
    // a screen reader would have no use for it.
    w->updateActionButton();
    struct Case {
        QWidget* widget;
        const char* name;
    };
    const Case cases[] = {
        {w->mainAction(), "Otwórz"},
        {w->movieData()->confirm, "OK"},
        {w->movieData()->cancel, "Anuluj"},
        {w->movieData()->readVideo, "Odczyt danych z pliku filmowego"},
        {w->convertPage()->sourceView, "Plik źródłowy"},
        {w->convertPage()->resultView, "Wynik konwersji"},
        {w->correctionPage()->textView, "Tekst podpisów"},
        {w->joinSplitPage()->sourceGrid, "Części źródłowe"},
        {w->joinSplitPage()->targetGrid, "Części docelowe"},
        {w->movieData()->rate, "Klatki/sek"},
        {w->movieData()->duration, "Czas trwania [ms]"},
        {w->movieData()->frames, "Liczba klatek"},
        {w->correctionPage()->shiftPanel->hours, "godzina"},
        {w->correctionPage()->shiftPanel->minutes, "minuta"},
        {w->correctionPage()->shiftPanel->seconds, "sekunda"},
        {w->correctionPage()->shiftPanel->milliseconds, "milisekundy"},
        {w->alternativesButton(), "Klawisz dostępu do innych funkcji"},
        {w->progressBar(), "Postęp"},
    };
    for (const Case& c : cases) {
        // Qt keeps the interface in its own cache, so it must not be deleted here. The pointer is
        // null for an object without one; the assertion then ends the test before the next line
        // uses it.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(face, nullptr) << c.name;
        EXPECT_EQ(face->text(QAccessible::Name), Q(c.name));
    }
    // A drop-down list reads its chosen item as its name on Linux; the name of
    // the list itself is there for the other platforms.
    EXPECT_EQ(w->correctionPage()->shiftPanel->direction->accessibleName(), Q("Dodaj lub odejmij"));
    EXPECT_EQ(w->joinSplitPage()->partCountPanel->count->accessibleName(), Q("Liczba części docelowych"));
}

TEST_F(WindowTest, ResultViewCanBeReadBySomeoneUsingAScreenReader) {
    // The escaped bytes are UTF-8, two for each of the four Polish letters. The 16 bytes before
    // the line break must come back as 12 characters, and the closing line break must not add an
    // empty line to what is read.
    w->convertPage()->resultView->setLines(LineList::fromBytes("{1}{2}Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w->convertPage()->resultView);
    ASSERT_NE(face, nullptr);
    // An accessible widget need not offer text: this pointer is null for one that has only a name
    // and a role, and the reading below would then have nothing to call.
    ASSERT_NE(face->textInterface(), nullptr);
    EXPECT_EQ(face->textInterface()->text(0, face->textInterface()->characterCount()), Q("{1}{2}Zażółć"));
    // The action buttons can be pressed through the accessibility interface.
    QAccessibleInterface* navi = QAccessible::queryAccessibleInterface(w->mainAction());
    ASSERT_NE(navi->actionInterface(), nullptr);
    EXPECT_TRUE(navi->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST_F(WindowTest, RightClickOnAnActionButtonOpensTheMenuWhoseItemsChangeNothing) {
    // Asserted rather than expected, so that a menu with a different set of entries stops the test
    // before it clicks anything.
    ASSERT_EQ(w->actionMenu()->actions().size(), 3);
    EXPECT_EQ(w->menuOpen()->text(), Q("Otwórz"));
    EXPECT_EQ(w->menuTest1()->text(), Q("Test1"));
    EXPECT_EQ(w->menuTest2()->text(), Q("Test2"));
    for (QAction* item : {w->menuOpen(), w->menuTest1(), w->menuTest2()}) EXPECT_FALSE(item->icon().isNull());

    // Through the window, as the platform delivers a right click.
    QTest::mouseClick(w->windowHandle(), Qt::RightButton, {}, w->mainAction()->geometry().topLeft() + QPoint(20, 20));
    // The menu opens through the event loop, not within the click, so the loop has to run until it
    // is up. If it never appears the test ends here, as the steps after it need an open menu.
    ASSERT_TRUE(waitFor([&] { return w->actionMenu()->isVisible(); }));
    // Taken after the menu is open and before an item is triggered, so that the comparison below
    // catches a dialog or message box raised by the item itself.
    const std::size_t callsBefore = dialogs.callCount();
    // trigger() runs the action without a click on the menu, which therefore stays open and has to
    // be closed by hand.
    w->menuTest1()->trigger();
    w->actionMenu()->close();
    EXPECT_TRUE(waitFor([&] { return !w->actionMenu()->isVisible(); }));
    EXPECT_EQ(dialogs.callCount(), callsBefore);
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Empty);
    EXPECT_EQ(w->mainAction()->text(), Q("&Otwórz"));
}

}  // namespace
}  // namespace vorin::test
