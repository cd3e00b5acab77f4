// SPDX-License-Identifier: GPL-3.0-or-later
// The action buttons: what mainAction and the alternatives say for each page and
// state, and what a click on each of them starts.

#include <QTest>

#include "UiTestSupport.h"

namespace vorin::test {
namespace {

// Compares pixels, through QImage. Two null pixmaps would convert to equal null images, so a
// button without a glyph is ruled out first and cannot match a label that has no picture either.
bool SamePicture(const QPixmap& a, const QPixmap& b) { return !a.isNull() && a.toImage() == b.toImage(); }

// The tables are read by page index and state row; rows a page's enum does
// not name are reached by their number, to show that they start nothing.
void SetPageAndState(MainWindow* w, int page, int state) {
    // The page change comes first because it refreshes mainAction from whatever state the page
    // still holds. The state written after it is a plain field and refreshes nothing, so a caller
    // that reads the captions must call updateActionButton() or bring up the alternatives
    // afterwards.
    w->pageControl()->setCurrentIndex(page);
    switch (page) {
        case kConvertPage:
            w->convertPage()->state = static_cast<ConvertPage::State>(state);
            break;
        case kJoinSplitPage:
            w->joinSplitPage()->state = static_cast<JoinSplitPage::State>(state);
            break;
        case kCorrectionPage:
            w->correctionPage()->state = static_cast<CorrectionPage::State>(state);
            break;
    }
}

// Checks the caption, glyph and margin that updateActionButton() gives mainAction for a page and
// state. The rows share one window, so what one row leaves on the button must not be able to
// satisfy the next.
TEST_F(WindowTest, MainButtonOffersTheNextStepOfPageAndState) {
    struct Case {
        int page, state;
        const char* caption;  // nullptr: no row, the button keeps what it had
        QLabel* glyph;
        int margin;
    };
    const Case cases[] = {
        {kConvertPage, 0, "&Otwórz", w->openGlyph(), 34},
        {kConvertPage, 1, "Konwersja-&TM", w->convertGlyph(), 12},
        {kConvertPage, 2, "Z&apisz", w->saveGlyph(), 42},
        {kConvertPage, 3, "&Otwórz", w->openGlyph(), 34},
        {kConvertPage, 4, "Konwertuj &MDVD", w->convertGlyph(), 8},
        {kJoinSplitPage, 0, "&Otwórz", w->openGlyph(), 34},
        {kJoinSplitPage, 1, "&Podziel/Scal", w->splitGlyph(), 24},
        {kJoinSplitPage, 2, "Z&apisz", w->saveGlyph(), 42},
        {kJoinSplitPage, 3, "&Otwórz", w->openGlyph(), 34},
        {kJoinSplitPage, 4, nullptr, nullptr, 0},
        {kCorrectionPage, 0, "&Otwórz", w->openGlyph(), 34},
        {kCorrectionPage, 1, "&Dodaj/Odejmij", w->addGlyph(), 18},
        {kCorrectionPage, 2, "Z&apisz", w->saveGlyph(), 42},
        {kCorrectionPage, 3, "&Otwórz", w->openGlyph(), 34},
        {kCorrectionPage, 4, nullptr, nullptr, 0},
        {kConvertPage, 7, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SetPageAndState(w, c.page, c.state);
        // Start from a caption no row has, to see whether the row changes it.
        w->mainAction()->setText(Q("marker"));
        // 99 does for the margin what the marker does for the caption: the rows expect margins
        // from 8 to 42, so 99 can remain only if updateActionButton() left it alone.
        w->mainAction()->setMargin(99);
        w->updateActionButton();
        const std::string row = std::to_string(c.page) + "/" + std::to_string(c.state);
        if (c.caption == nullptr) {
            EXPECT_EQ(w->mainAction()->text(), Q("marker")) << row;
            EXPECT_EQ(w->mainAction()->margin(), 99) << row;
            // The rows without a caption have no glyph label either, so the loop must move on
            // before c.glyph is dereferenced below.
            continue;
        }
        EXPECT_EQ(w->mainAction()->text(), Q(c.caption)) << row;
        EXPECT_EQ(w->mainAction()->margin(), c.margin) << row;
        EXPECT_EQ(w->mainAction()->glyphRect().left(), c.margin) << row;
        // The caption starts 8 pixels after the glyph's right edge. With margin 34 and a glyph 16
        // pixels wide, the glyph would start at 34 and the caption at 34 + 16 + 8 = 58.
        EXPECT_EQ(w->mainAction()->captionRect().left(), c.margin + c.glyph->pixmap().width() + 8) << row;
        EXPECT_TRUE(SamePicture(w->mainAction()->glyph(), c.glyph->pixmap())) << row;
    }
}

// Goes through a real click on alternativesButton, so it covers both the labelling of the
// alternatives and their being shown. What the captions start is checked separately in
// ClickDispatchesByPageAndState.
TEST_F(WindowTest, FlatButtonShowsTheAlternativesOfPageAndState) {
    struct Alt {
        const char* caption;  // nullptr: untouched
        QLabel* glyph;
    };
    // Stands for a slot the page and state do not use: the button must stay hidden and its text
    // must not be written.
    const Alt dash{nullptr, nullptr};
    struct Case {
        int page, state;
        Alt buttons[kAlternativeCount];
    };
    // The Convert page offers the other formats after what it always offered,
    // and many files at once, last, in every state.
    const Alt other{"Inny &format...", w->convertGlyph()};
    const Alt batch{"&Wiele plików...", w->convertGlyph()};
    // The Correction page offers the frame-rate change, the synchronisation
    // and the timing check.
    // Each Correction action has a glyph of its own.
    for (const QLabel* other : {w->addGlyph(), w->syncGlyph()})
        EXPECT_NE(w->retimeGlyph()->pixmap().toImage(), other->pixmap().toImage());
    // Together with the loop above this compares the three pairs among the add, sync and retime
    // glyphs. The timing check and the automatic synchronisation are expected with addGlyph as
    // well, so those two differ from the add action by caption alone.
    EXPECT_NE(w->syncGlyph()->pixmap().toImage(), w->addGlyph()->pixmap().toImage());
    const Alt retime{"Zmiana &klatek/s", w->retimeGlyph()};
    const Alt sync{"&Synchronizacja", w->syncGlyph()};
    const Alt check{"Sprawdź &czasy", w->addGlyph()};
    const Alt autoSync{"Synchronizacja a&utomatyczna", w->addGlyph()};
    // A row may list fewer entries than kAlternativeCount. Those left out are initialised with
    // null pointers and so read the same as dash.
    const Case cases[] = {
        {kConvertPage, 0, {batch, dash, dash, dash, dash}},
        {kConvertPage, 1, {{"Konwersja-&MDVD", w->convertGlyph()}, {"&Otwórz", w->openGlyph()}, other, batch, dash}},
        {kConvertPage,
         2,
         {{"Konwersja-&MDVD", w->convertGlyph()},
          {"Konwersja-&TM", w->convertGlyph()},
          {"&Otwórz", w->openGlyph()},
          other,
          batch}},
        {kConvertPage,
         3,
         {{"Konwersja-&MDVD", w->convertGlyph()},
          {"Konwersja-&TM", w->convertGlyph()},
          {"Z&apisz", w->saveGlyph()},
          other,
          batch}},
        {kConvertPage, 4, {{"Konwersja-&TM", w->convertGlyph()}, {"&Otwórz", w->openGlyph()}, other, batch, dash}},
        {kJoinSplitPage, 0, {dash, dash, dash, dash, dash}},
        {kJoinSplitPage, 1, {{"&Dodaj część", w->openGlyph()}, {"&Otwórz część 1", w->openGlyph()}, dash, dash, dash}},
        {kJoinSplitPage,
         2,
         {{"&Podziel/Scal", w->splitGlyph()},
          {"&Dodaj część", w->openGlyph()},
          {"&Otwórz część 1", w->openGlyph()},
          dash,
          dash}},
        {kJoinSplitPage,
         3,
         {{"&Zapisz", w->saveGlyph()},
          {"&Podziel/Scal", w->splitGlyph()},
          {"&Dodaj część", w->openGlyph()},
          dash,
          dash}},
        {kCorrectionPage, 0, {dash, dash, dash, dash, dash}},
        {kCorrectionPage, 1, {{"&Otwórz", w->openGlyph()}, retime, sync, check, autoSync, dash}},
        {kCorrectionPage,
         2,
         {{"&Dodaj/Odejmij", w->addGlyph()}, {"&Otwórz", w->openGlyph()}, retime, sync, check, autoSync}},
        {kCorrectionPage,
         3,
         {{"Z&apisz", w->saveGlyph()}, {"&Dodaj/Odejmij", w->addGlyph()}, retime, sync, check, autoSync}},
    };
    for (const Case& c : cases) {
        // The alternatives are hidden and given the marker before the click, so a button still up
        // or still labelled from the row before cannot pass for one this row set.
        w->hideAlternatives();
        for (BitmapButton* b : w->alternatives()) b->setText(Q("marker"));
        SetPageAndState(w, c.page, c.state);
        QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
        const std::string row = std::to_string(c.page) + "/" + std::to_string(c.state);
        // The alternatives are stacked upwards, index 0 resting on mainAction and the next resting
        // on index 0. QRect::bottom() is top + height - 1, hence the + 1 in the last check: a
        // button with top 300 and height 30 has bottom 329, and the one below it must start at
        // 330.
        for (int i = 0; i < kAlternativeCount; ++i) {
            BitmapButton* alternative = w->alternatives()[i];
            const Alt& a = c.buttons[i];
            if (a.caption == nullptr) {
                EXPECT_TRUE(alternative->isHidden()) << row << " alternative " << i + 1;
                EXPECT_EQ(alternative->text(), Q("marker")) << row << " alternative " << i + 1;
                continue;
            }
            EXPECT_TRUE(alternative->isVisible()) << row << " alternative " << i + 1;
            EXPECT_EQ(alternative->text(), Q(a.caption)) << row << " alternative " << i + 1;
            EXPECT_TRUE(SamePicture(alternative->glyph(), a.glyph->pixmap())) << row << " alternative " << i + 1;
            EXPECT_EQ(alternative->margin(), 5);
            EXPECT_EQ(alternative->spacing(), 8);
            // Each stands right above the one before it.
            EXPECT_EQ(alternative->geometry().bottom() + 1,
                      i == 0 ? w->mainAction()->geometry().top() : w->alternatives()[i - 1]->geometry().top())
                << row << " alternative " << i + 1;
        }
    }
}

// The entries follow the order of the captions in the two tests above. On Convert in state 1,
// mainAction reads "Konwersja-&TM" and the first alternative "Konwersja-&MDVD", so the row begins
// with ConvertToTM, ConvertToMDVD. Captions and operations are checked apart, so a button that is
// moved or added needs its change in both tables.
TEST_F(WindowTest, ClickDispatchesByPageAndState) {
    using O = Operation;
    struct Case {
        int page, state;
        O started[1 + kAlternativeCount];  // mainAction, then the alternatives
    };
    // Entries left out at the end of a row are zero-initialised, so they count as None only as
    // long as None is the Operation with the value 0.
    const Case cases[] = {
        {kConvertPage, 0, {O::OpenConvertFile, O::ConvertBatch, O::None, O::None, O::None, O::None}},
        {kConvertPage,
         1,
         {O::ConvertToTM, O::ConvertToMDVD, O::OpenConvertFile, O::ShowTargetPanel, O::ConvertBatch, O::None}},
        {kConvertPage,
         2,
         {O::SaveConvertResult, O::ConvertToMDVD, O::ConvertToTM, O::OpenConvertFile, O::ShowTargetPanel,
          O::ConvertBatch}},
        {kConvertPage,
         3,
         {O::OpenConvertFile, O::ConvertToMDVD, O::ConvertToTM, O::SaveConvertResult, O::ShowTargetPanel,
          O::ConvertBatch}},
        {kConvertPage,
         4,
         {O::ConvertToMDVD, O::ConvertToTM, O::OpenConvertFile, O::ShowTargetPanel, O::ConvertBatch, O::None}},
        {kJoinSplitPage, 0, {O::OpenFirstPart, O::None, O::None, O::None, O::None, O::None}},
        {kJoinSplitPage, 1, {O::ShowPartCountPanel, O::AddPart, O::OpenFirstPart, O::None, O::None, O::None}},
        {kJoinSplitPage, 2, {O::SaveParts, O::ShowPartCountPanel, O::AddPart, O::OpenFirstPart, O::None, O::None}},
        {kJoinSplitPage, 3, {O::OpenFirstPart, O::SaveParts, O::ShowPartCountPanel, O::AddPart, O::None, O::None}},
        {kJoinSplitPage, 4, {O::None, O::None, O::None, O::None, O::None, O::None}},
        {kCorrectionPage, 0, {O::OpenCorrectionFile, O::None, O::None, O::None, O::None, O::None}},
        // alternatives[5] is not labelled for this page in state 1 and starts nothing there.
        {kCorrectionPage,
         1,
         {O::ShowShiftPanel, O::OpenCorrectionFile, O::ShowRetimePanel, O::ShowSyncPanel, O::ShowCheckPanel,
          O::ShowAutoSyncPanel, O::None}},
        {kCorrectionPage,
         2,
         {O::SaveCorrectionResult, O::ShowShiftPanel, O::OpenCorrectionFile, O::ShowRetimePanel, O::ShowSyncPanel,
          O::ShowCheckPanel, O::ShowAutoSyncPanel}},
        {kCorrectionPage,
         3,
         {O::OpenCorrectionFile, O::SaveCorrectionResult, O::ShowShiftPanel, O::ShowRetimePanel, O::ShowSyncPanel,
          O::ShowCheckPanel, O::ShowAutoSyncPanel}},
        {kCorrectionPage, 4, {O::None, O::None, O::None, O::None, O::None, O::None}},
    };
    std::vector<O> started;
    // The signal tells which operation a click started, whatever came of it. Emitted on the
    // window's own thread, it runs the lambda before click() returns, so the vector can be read
    // straight after the click.
    QObject::connect(w, &MainWindow::operationStarted, w, [&](O op) { started.push_back(op); });
    // mainAction goes in first and the alternatives after it, so that one index b picks both the
    // button and its entry in c.started.
    std::vector<BitmapButton*> buttons{w->mainAction()};
    buttons.insert(buttons.end(), w->alternatives().begin(), w->alternatives().end());
    for (const Case& c : cases) {
        // The preparation is repeated for each button, not done once per row, because a click can
        // change the page's state, open a panel, or run a conversion that uses up the frame rate
        // and sets it back to 0.
        for (int b = 0; b < 1 + kAlternativeCount; ++b) {
            // A frame rate is set so no conversion stops to ask for it.
            w->setFrameRate(25);
            // An operation may have left a panel up with the buttons disabled
            // (adding a part asks for the last part's data first); each cell
            // starts from a window whose buttons can be clicked.
            for (QWidget* panel :
                 {static_cast<QWidget*>(w->movieData()), static_cast<QWidget*>(w->convertPage()->targetPanel),
                  static_cast<QWidget*>(w->correctionPage()->shiftPanel),
                  static_cast<QWidget*>(w->correctionPage()->retimePanel),
                  static_cast<QWidget*>(w->correctionPage()->syncPanel),
                  static_cast<QWidget*>(w->correctionPage()->checkPanel),
                  static_cast<QWidget*>(w->correctionPage()->autoSyncPanel),
                  static_cast<QWidget*>(w->joinSplitPage()->partCountPanel),
                  static_cast<QWidget*>(w->convertPage()->batch->panel)})
                panel->hide();
            // A disabled button ignores clicks, so without this a cell that expects None could
            // pass without the dispatch being reached at all.
            for (QWidget* control :
                 {static_cast<QWidget*>(w->mainAction()), static_cast<QWidget*>(w->alternativesButton()),
                  static_cast<QWidget*>(w->pageControl())})
                control->setEnabled(true);
            w->mainAction()->show();
            SetPageAndState(w, c.page, c.state);
            // Shown directly and not through showAlternatives(), so that slots with no caption in
            // this state are up too and can be seen to start nothing.
            for (BitmapButton* alternative : w->alternatives()) alternative->show();
            // Cleared after the preparation, so that what is counted comes from the click alone.
            started.clear();
            buttons[b]->click();
            const std::string cell =
                std::to_string(c.page) + "/" + std::to_string(c.state) + " button " + std::to_string(b);
            if (c.started[b] == O::None) {
                EXPECT_TRUE(started.empty()) << cell;
            } else {
                // Has to be an ASSERT: with an empty vector the next line would read past its end.
                // It also catches a click that starts two operations.
                ASSERT_EQ(started.size(), 1u) << cell;
                EXPECT_EQ(started[0], c.started[b]) << cell;
            }
            // Every click on an action button hides all the alternatives.
            for (BitmapButton* alternative : w->alternatives()) EXPECT_TRUE(alternative->isHidden()) << cell;
        }
    }
}

TEST_F(WindowTest, EachPageKeepsItsOwnState) {
    w->convertPage()->state = ConvertPage::State::Converted;
    w->updateActionButton();
    // No updateActionButton() follows from here on: the page change itself must put the caption
    // and margin of the new page's state on mainAction, and bring Convert's back on return.
    w->pageControl()->setCurrentIndex(kCorrectionPage);
    EXPECT_EQ(w->mainAction()->text(), Q("&Otwórz"));
    EXPECT_EQ(w->mainAction()->margin(), 34);
    w->pageControl()->setCurrentIndex(kConvertPage);
    EXPECT_EQ(w->mainAction()->text(), Q("Z&apisz"));
    EXPECT_EQ(w->mainAction()->margin(), 42);
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Converted);
    EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Empty);
}

TEST_F(WindowTest, PointerOverTheirControlsHidesTheAlternativesButNotOverCorrection) {
    struct Case {
        const char* name;
        int page;
        QWidget* over;  // the pointer moves to the middle of this widget
        bool hides;
    };
    // The views and grids are scroll areas, whose mouse events go to their viewport(), so the
    // pointer is sent there and not to the outer widget.
    const Case cases[] = {
        {"mainAction", kConvertPage, w->mainAction(), true},
        {"the window's surface", kConvertPage, nullptr, true},
        {"sourceView", kConvertPage, w->convertPage()->sourceView->viewport(), true},
        {"resultView", kConvertPage, w->convertPage()->resultView->viewport(), true},
        {"convertPage.arrow", kConvertPage, w->convertPage()->arrow, true},
        {"sourceGrid", kJoinSplitPage, w->joinSplitPage()->sourceGrid->viewport(), true},
        {"joinSplitPage.arrow", kJoinSplitPage, w->joinSplitPage()->arrow, true},
        {"targetGrid", kJoinSplitPage, w->joinSplitPage()->targetGrid->viewport(), true},
        {"textView", kCorrectionPage, w->correctionPage()->textView->viewport(), false},
        {"versionLabel", kConvertPage, w->versionLabel(), false},
        {"alternative 1 itself", kConvertPage, w->alternatives()[0], false},
    };
    for (const Case& c : cases) {
        // State 1 gives the first alternative a caption on all three pages, so there is something
        // to hide. In state 0 the Join/split and Correction pages would show none, and the ASSERT
        // below would fail.
        SetPageAndState(w, c.page, 1);
        // Start from a point with no handler, then bring the alternatives up.
        QTest::mouseMove(w->versionLabel(), QPoint(2, 2));
        w->showAlternatives();
        ASSERT_TRUE(w->alternatives()[0]->isVisible()) << c.name;
        // The point is at most 20 right and 10 down from the corner, or the middle of a smaller
        // widget: 300 by 200 gives (20, 10), 24 by 12 gives (12, 6).
        if (c.over) {
            // Near the left edge, away from the alternatives that lie over the page.
            QTest::mouseMove(c.over, QPoint(qMin(20, c.over->width() / 2), qMin(10, c.over->height() / 2)));
        } else {
            QTest::mouseMove(w, QPoint(100, 372));  // between productLabel and mainAction, on no control
        }
        EXPECT_EQ(w->alternatives()[0]->isHidden(), c.hides) << c.name;
        // The rows that must not hide the alternatives leave them up, so they are put away before
        // the next row.
        w->hideAlternatives();
    }
}

TEST_F(WindowTest, AClickOnTheWindowsOwnSurfaceHidesTheAlternatives) {
    struct Case {
        const char* name;
        QWidget* on;
        QPoint at;
        bool hides;
    };
    const Case cases[] = {
        {"the bare surface", w, QPoint(100, 372), true},
        {"versionLabel", w->versionLabel(), QPoint(2, 2), false},
    };
    // Converted labels the third alternative, index 2, which the checks below watch. The page is
    // not chosen here: the test relies on the window opening on Convert.
    w->convertPage()->state = ConvertPage::State::Converted;
    for (const Case& c : cases) {
        // The pointer is already there, so only the click can hide anything.
        const QPoint at = c.on->mapTo(w, c.at);
        // Events sent to the QWindow take positions in window coordinates, hence the mapTo()
        // above: for a label at (500, 410), its point (2, 2) becomes (502, 412).
        QTest::mouseMove(w->windowHandle(), at);
        w->showAlternatives();
        ASSERT_TRUE(w->alternatives()[2]->isVisible());
        // Clicks arrive through the window, as the platform delivers them.
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_EQ(w->alternatives()[2]->isHidden(), c.hides) << c.name;
        w->hideAlternatives();
    }
}

TEST_F(WindowTest, AlternativesKeepTheirCaptionsWhenThePageChangesByKeyboard) {
    // Qt matches shortcuts in the active window, so Alt+R may change nothing until the window has
    // become active.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->convertPage()->state = ConvertPage::State::Converted;
    w->showAlternatives();
    ASSERT_EQ(w->alternatives()[2]->text(), Q("&Otwórz"));
    QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);  // "Ko&rekcja Czasu"
    ASSERT_EQ(w->pageControl()->currentIndex(), kCorrectionPage);
    // Changing the page by key moves no pointer and clicks no surface, so nothing hides the
    // alternatives. They keep the captions written for Convert, while mainAction already follows
    // the Correction page.
    EXPECT_TRUE(w->alternatives()[2]->isVisible());
    EXPECT_EQ(w->alternatives()[2]->text(), Q("&Otwórz"));
    EXPECT_EQ(w->mainAction()->text(), Q("&Otwórz"));
    // A click now dispatches by the Correction page, where alternatives[0] in state 0 starts nothing.
    std::vector<Operation> started;
    QObject::connect(w, &MainWindow::operationStarted, w, [&](Operation op) { started.push_back(op); });
    // This button still reads "Konwersja-&MDVD" from the Convert page. The operation is looked up
    // from the current page and state at the moment of the click, not kept with the caption, so no
    // conversion may start.
    w->alternatives()[0]->click();
    EXPECT_TRUE(started.empty());
}

}  // namespace
}  // namespace vorin::test
