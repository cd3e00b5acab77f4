// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls at their designed places and fonts, how they follow
// the window when it is resized, and the order they stack and take the focus in.

#include <QFontInfo>
#include <QHeaderView>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/WindowPlacement.h"

namespace vorin::test {
namespace {

// Width and height are those of the whole frame, so 574 x 404 asks for the design size, while
// w->width() and w->height() stay the smaller client size.
void ResizeOuterAndSettle(MainWindow* w, int width, int height) {
    w->resizeOuter(width, height);
    // The event loop runs once here so that posted resize and layout events are delivered before a
    // caller reads a geometry; without it the children could still have their old places.
    QCoreApplication::processEvents();
}

// Compares a table of rectangles with the window as the fixture opens it. The checks are EXPECTs
// that carry the row's name, so one misplaced control does not hide the next.
TEST_F(WindowTest, ControlsStandWhereTheyWereDesigned) {
    struct Case {
        const char* name;
        QWidget* widget;
        // In the coordinates of the widget's own parent, as QWidget::geometry() gives them: a
        // control on a panel counts from the panel's corner, not the window's.
        QRect geometry;  // an empty size: a label sized to its text, only its place counts
    };
    const MovieDataPanel& d = *w->movieData();
    const ShiftPanel& p1 = *w->correctionPage()->shiftPanel;
    const PartCountPanel& p2 = *w->joinSplitPage()->partCountPanel;
    // The rectangles depend on one another. The alternatives climb from mainAction in steps of its
    // height of 40 (334, 294, 254, 214), and the progress bar has mainAction's very rectangle. The
    // media player starts at y 432, below the whole outer height of 404, so at this size it is out
    // of sight.
    const Case cases[] = {
        {"pageControl", w->pageControl(), {2, 0, 563, 321}},
        {"alternativesButton", w->alternativesButton(), {191, 323, 187, 9}},
        {"mainAction", w->mainAction(), {192, 334, 185, 40}},
        {"alternative 1", w->alternatives()[0], {192, 294, 185, 40}},
        {"alternative 2", w->alternatives()[1], {192, 254, 185, 40}},
        {"alternative 3", w->alternatives()[2], {192, 214, 185, 40}},
        {"progressBar", w->progressBar(), {192, 334, 185, 40}},
        {"productLabel", w->productLabel(), {8, 348, 0, 0}},
        {"formatsLabel", w->formatsLabel(), {8, 360, 0, 0}},
        {"versionLabel", w->versionLabel(), {472, 360, 0, 0}},
        {"movieData", w->movieData(), {11, 168, 545, 201}},
        {"mediaPlayer", w->mediaPlayer(), {8, 432, 253, 30}},
        {"openGlyph", w->openGlyph(), {8, 392, 32, 32}},
        {"saveGlyph", w->saveGlyph(), {48, 392, 32, 32}},
        {"convertGlyph", w->convertGlyph(), {88, 392, 32, 32}},
        {"splitGlyph", w->splitGlyph(), {128, 392, 32, 32}},
        {"sourceView", w->convertPage()->sourceView, {8, 8, 233, 265}},
        {"convertPage.arrow", w->convertPage()->arrow, {254, 12, 81, 273}},
        {"resultView", w->convertPage()->resultView, {312, 8, 233, 265}},
        {"sourceGrid", w->joinSplitPage()->sourceGrid, {8, 16, 537, 97}},
        {"joinSplitPage.arrow", w->joinSplitPage()->arrow, {72, 122, 401, 41}},
        {"targetGrid", w->joinSplitPage()->targetGrid, {8, 168, 537, 97}},
        {"partCountPanel", w->joinSplitPage()->partCountPanel, {114, 68, 326, 165}},
        {"textView", w->correctionPage()->textView, {5, 5, 545, 280}},
        {"shiftPanel", w->correctionPage()->shiftPanel, {93, 44, 369, 181}},
        {"movieData.heading", d.heading, {117, 12, 0, 0}},
        {"movieData.frame", d.frame, {86, 39, 369, 147}},
        {"movieData.durationCaption", d.durationCaption, {96, 47, 0, 0}},
        {"movieData.framesCaption", d.framesCaption, {288, 47, 0, 0}},
        {"movieData.duration", d.duration, {121, 71, 121, 23}},
        {"movieData.frames", d.frames, {303, 71, 121, 23}},
        {"movieData.rateCaption", d.rateCaption, {168, 113, 0, 0}},
        {"movieData.rate", d.rate, {241, 111, 63, 24}},
        {"movieData.confirm", d.confirm, {460, 87, 75, 49}},
        {"movieData.cancel", d.cancel, {9, 87, 73, 49}},
        {"movieData.readVideo", d.readVideo, {136, 143, 273, 33}},
        {"shiftPanel.heading", p1.heading, {16, 16, 0, 0}},
        {"shiftPanel.frame", p1.frame, {16, 48, 337, 73}},
        {"shiftPanel.direction", p1.direction, {40, 72, 75, 25}},
        {"shiftPanel.hoursCaption", p1.hoursCaption, {129, 56, 0, 0}},
        {"shiftPanel.hours", p1.hours, {136, 72, 25, 25}},
        {"shiftPanel.hoursSeparator", p1.hoursSeparator, {171, 76, 0, 0}},
        {"shiftPanel.minutesCaption", p1.minutesCaption, {180, 56, 0, 0}},
        {"shiftPanel.minutes", p1.minutes, {184, 72, 25, 25}},
        {"shiftPanel.minutesSeparator", p1.minutesSeparator, {219, 76, 0, 0}},
        {"shiftPanel.secondsCaption", p1.secondsCaption, {223, 56, 0, 0}},
        {"shiftPanel.seconds", p1.seconds, {232, 72, 25, 25}},
        {"shiftPanel.secondsSeparator", p1.secondsSeparator, {267, 76, 0, 0}},
        {"shiftPanel.milliseconds", p1.milliseconds, {280, 72, 49, 25}},
        {"shiftPanel.confirm", p1.confirm, {256, 136, 97, 32}},
        {"shiftPanel.cancel", p1.cancel, {17, 136, 96, 32}},
        {"partCountPanel.heading", p2.heading, {18, 16, 0, 0}},
        {"partCountPanel.frame", p2.frame, {24, 48, 281, 58}},
        {"partCountPanel.count", p2.count, {130, 64, 66, 25}},
        {"partCountPanel.cancel", p2.cancel, {17, 121, 96, 32}},
        {"partCountPanel.confirm", p2.confirm, {213, 121, 97, 32}},
    };
    // The table holds at the design size alone, so a failure here explains the failures that
    // follow it.
    EXPECT_EQ(w->size(), MainWindow::kDesignClient);
    EXPECT_EQ(w->outerSize(), QSize(574, 404));
    for (const Case& c : cases) {
        // QRect::isEmpty() is true as soon as width or height is 0, so {8, 348, 0, 0} is a text
        // label: its place must match exactly, and its size is held against its own size hint,
        // which changes with font and language.
        if (c.geometry.isEmpty()) {
            EXPECT_EQ(c.widget->pos(), c.geometry.topLeft()) << c.name;
            EXPECT_EQ(c.widget->size(), c.widget->sizeHint()) << c.name << " is sized to its text";
        } else {
            EXPECT_EQ(c.widget->geometry(), c.geometry) << c.name;
        }
    }
    // Both grids must pass the same checks, since source and target files are listed in the same
    // five columns.
    for (StringGrid* grid : {w->joinSplitPage()->sourceGrid, w->joinSplitPage()->targetGrid}) {
        EXPECT_EQ(grid->columnCount(), 5);
        EXPECT_EQ(grid->rows(), 2);
        // The number, time and frame columns keep their designed widths, the
        // rate column fits "40000.000", and the file column fills the rest.
        const int widths[] = {33, 0, 103, 91};
        // Column 1 is left out, so its 0 in the table is a filler that keeps the indexes equal to
        // the column numbers.
        for (int c : {0, 2, 3}) EXPECT_EQ(grid->columnWidth(c), widths[c]);
        // A lower bound and not a fixed width, because the width of the digits depends on the font
        // the machine really uses; the 6 leaves room beside the text.
        EXPECT_GE(grid->columnWidth(4), grid->fontMetrics().horizontalAdvance(QStringLiteral("40000.000")) + 6);
        // The grid has to be on the current page before its sections are added up, as the
        // stretched file column gets its final width only when the heading is shown.
        w->pageControl()->setCurrentIndex(kJoinSplitPage);
        QCoreApplication::processEvents();  // a shown heading lays its sections out when it gets to it
        int total = 0;
        for (int c = 0; c < 5; ++c) total += grid->columnWidth(c);
        // An equal sum means that the columns leave no gap at the right and need no horizontal
        // scrolling.
        EXPECT_EQ(total, grid->viewport()->width());
        EXPECT_GE(grid->columnWidth(1), 200);
        EXPECT_EQ(grid->horizontalHeader()->height(), 20);
        EXPECT_EQ(grid->rowHeight(0), 20);
        // The user cannot start editing a cell by key or click; the program can still fill the
        // cells.
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
    // With both scroll bars shown at all times the area left for text does not change when a
    // longer text arrives.
    for (TextView* view : {w->convertPage()->sourceView, w->convertPage()->resultView, w->correctionPage()->textView}) {
        EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
}

// Qt hands a parent's font down to children that set none of their own, so a change to a
// container's font can break rows further down the table.
TEST_F(WindowTest, TextsUseArialAtTheirDesignedHeights) {
    struct Case {
        const char* name;
        QWidget* widget;
        int pixels;
        bool bold;
    };
    const Case cases[] = {
        {"window", w, 12, false},
        {"pageControl", w->pageControl(), 15, false},
        {"sourceView", w->convertPage()->sourceView, 15, false},
        {"sourceGrid", w->joinSplitPage()->sourceGrid, 15, false},
        {"textView", w->correctionPage()->textView, 15, false},
        {"shiftPanel", w->correctionPage()->shiftPanel, 15, false},
        {"partCountPanel", w->joinSplitPage()->partCountPanel, 15, false},
        {"shiftPanel.direction", w->correctionPage()->shiftPanel->direction, 15, false},
        {"mainAction", w->mainAction(), 16, false},
        {"alternative 1", w->alternatives()[0], 16, false},
        {"alternative 3", w->alternatives()[2], 16, false},
        {"productLabel", w->productLabel(), 12, false},
        {"versionLabel", w->versionLabel(), 12, false},
        {"movieData", w->movieData(), 12, false},
        {"movieData.duration", w->movieData()->duration, 12, false},
        {"movieData.confirm", w->movieData()->confirm, 12, false},
        {"movieData.heading", w->movieData()->heading, 15, false},
        {"movieData.durationCaption", w->movieData()->durationCaption, 13, false},
        {"movieData.rateCaption", w->movieData()->rateCaption, 13, false},
        {"movieData.rate", w->movieData()->rate, 13, false},
        {"movieData.readVideo", w->movieData()->readVideo, 13, false},
        {"shiftPanel.hoursCaption", w->correctionPage()->shiftPanel->hoursCaption, 11, false},
        {"shiftPanel.hoursSeparator", w->correctionPage()->shiftPanel->hoursSeparator, 15, true},
        {"shiftPanel.secondsSeparator", w->correctionPage()->shiftPanel->secondsSeparator, 15, true},
        {"partCountPanel.heading", w->joinSplitPage()->partCountPanel->heading, 15, false},
    };
    for (const Case& c : cases) {
        // family() names the requested font, so this also holds on a machine that draws a
        // substitute for Arial.
        EXPECT_EQ(c.widget->font().family(), Q("Arial")) << c.name;
        // pixelSize() is -1 for a font set in points, so this also proves that the size was given
        // in pixels and does not vary with the screen's dots per inch.
        EXPECT_EQ(c.widget->font().pixelSize(), c.pixels) << c.name;
        EXPECT_EQ(c.widget->font().bold(), c.bold) << c.name;
        // QFontInfo describes the font really found, which shows that the requested height was
        // available and not merely asked for.
        EXPECT_EQ(QFontInfo(c.widget->font()).pixelSize(), c.pixels) << c.name;
    }
    // WindowText is the palette role a label draws its text in: olive here, navy on the next line.
    EXPECT_EQ(w->productLabel()->palette().color(QPalette::WindowText), QColor(128, 128, 0));
    EXPECT_EQ(w->movieData()->heading->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

// Two rules share the work: formulas divide the growth between paired controls, and anchors tie
// the remaining sides to the window's edges. Both are checked after growing and again after
// returning to the design size.
TEST_F(WindowTest, ResizingAppliesTheFormulasAndTheAnchors) {
    struct Case {
        int width, height;
    };
    // An even and an odd growth. From 574 x 404 the window grows by 226 x 196, then by 227 x 197;
    // halved in whole pixels both give 113 and 98, so the same numbers must hold for both sizes.
    for (const Case c : {Case{800, 600}, Case{801, 601}}) {
        ResizeOuterAndSettle(w, c.width, c.height);
        // Stops the test if the size was not granted, since the numbers below are worked out from
        // it.
        ASSERT_EQ(w->outerSize(), QSize(c.width, c.height));
        // Each text view takes half of the added width: 233 + 113 = 346. The right one also moves
        // by that half, 312 + 113 = 425, and so does the arrow between them, 254 + 113 = 367.
        EXPECT_EQ(w->convertPage()->sourceView->width(), 346) << c.width;
        EXPECT_EQ(w->convertPage()->resultView->x(), 425);
        EXPECT_EQ(w->convertPage()->resultView->width(), 346);
        EXPECT_EQ(w->convertPage()->arrow->x(), 367);
        // The grids do the same with the height: 97 + 98 = 195 for each, the lower one moves to
        // 168 + 98 = 266 and the arrow to 122 + 98 = 220.
        EXPECT_EQ(w->joinSplitPage()->sourceGrid->height(), 195);
        EXPECT_EQ(w->joinSplitPage()->targetGrid->y(), 266);
        EXPECT_EQ(w->joinSplitPage()->targetGrid->height(), 195);
        EXPECT_EQ(w->joinSplitPage()->arrow->y(), 220);

        // The other sides follow the anchors.
        const QSize growth = w->size() - MainWindow::kDesignClient;
        // Held at all four sides, the page control takes the whole growth, without halving.
        EXPECT_EQ(w->pageControl()->geometry(), QRect(2, 0, 563 + growth.width(), 321 + growth.height()));
        // Both rules meet in this view: its width of 346 comes from the formula, its height from
        // the anchors.
        EXPECT_EQ(w->convertPage()->sourceView->geometry(), QRect(8, 8, 346, 265 + growth.height()));
        EXPECT_EQ(w->convertPage()->resultView->height(), 265 + growth.height());
        EXPECT_EQ(w->joinSplitPage()->sourceGrid->width(), 537 + growth.width());
        EXPECT_EQ(w->joinSplitPage()->targetGrid->width(), 537 + growth.width());
        EXPECT_EQ(w->correctionPage()->textView->geometry(), QRect(5, 5, 545 + growth.width(), 280 + growth.height()));
        EXPECT_EQ(w->formatsLabel()->pos(), QPoint(8, 360));       // left and top: stays
        EXPECT_EQ(w->productLabel()->y(), 348 + growth.height());  // bottom: keeps its distance
        EXPECT_EQ(w->mainAction()->y(), 334 + growth.height());
        // The bar takes mainAction's place on the screen, so the two must move together at any
        // size tested here.
        EXPECT_EQ(w->progressBar()->geometry(), w->mainAction()->geometry());
        // The first alternative stays exactly one button height above mainAction, so the stack
        // remains closed after a resize.
        EXPECT_EQ(w->alternatives()[0]->geometry(), w->mainAction()->geometry().translated(0, -40));
        // Anchored to neither side, mainAction's centre keeps its place in the width.
        const double designFraction = (192 + 92) / 566.0;
        // 92 is half of the button's 185 in whole pixels, so the designed centre is 284 of 566,
        // about 0.502. On a client 792 wide the tolerance of 0.002 is about one and a half pixels,
        // enough for rounding.
        EXPECT_NEAR((w->mainAction()->x() + 92) / double(w->width()), designFraction, 0.002);
    }
    // Going back must give the designed rectangles to the pixel. Positions worked out from the
    // previous ones, and not from the design, could keep a rounding error from the odd size
    // before.
    ResizeOuterAndSettle(w, 574, 404);
    EXPECT_EQ(w->convertPage()->resultView->geometry(), QRect(312, 8, 233, 265));
    EXPECT_EQ(w->joinSplitPage()->targetGrid->geometry(), QRect(8, 168, 537, 97));
    EXPECT_EQ(w->convertPage()->arrow->geometry(), QRect(254, 12, 81, 273));
    EXPECT_EQ(w->joinSplitPage()->arrow->geometry(), QRect(72, 122, 401, 41));
}

// Width and height are limited separately: 500 x 600 becomes 574 x 600, keeping the height that
// was large enough. The last row asks for the minimum itself, which must be granted.
TEST_F(WindowTest, NeverBecomesSmallerThanItsDesign) {
    struct Case {
        QSize asked;
        QSize got;
    };
    const Case cases[] = {
        {{500, 300}, {574, 404}},
        {{500, 600}, {574, 600}},
        {{700, 300}, {700, 404}},
        {{574, 404}, {574, 404}},
    };
    // The rows run on one window, so each starts from the size the row before left; the last has
    // to shrink it from a width of 700.
    for (const Case& c : cases) {
        ResizeOuterAndSettle(w, c.asked.width(), c.asked.height());
        EXPECT_EQ(w->outerSize(), c.got) << c.asked.width() << "x" << c.asked.height();
    }
}

TEST_F(WindowTest, ControlsStackAndTakeTheFocusInTheirDesignedOrder) {
    // Qt paints sibling widgets in the order of this list, a later one over an earlier one. The
    // list may hold other objects as well, so only relative positions are compared.
    const QObjectList& children = w->children();
    auto at = [&](QObject* o) { return children.indexOf(o); };
    const std::vector<QObject*> stacking = {w->movieData(),       w->mainAction(),  w->pageControl(),
                                            w->alternatives()[0], w->progressBar(), w->alternatives()[1],
                                            w->alternatives()[2], w->mediaPlayer()};
    // Comparing neighbours is enough to fix the whole sequence. It matters where controls overlap:
    // the first alternative covers y 294 to 334 while the page control reaches down to 321, so the
    // button has to come later to lie on top.
    for (std::size_t i = 1; i < stacking.size(); ++i) EXPECT_LT(at(stacking[i - 1]), at(stacking[i])) << i;
    // The labels and the strip come before movieData, the first of the sequence above, and so lie
    // beneath all of it.
    for (QObject* surface : {static_cast<QObject*>(w->productLabel()), static_cast<QObject*>(w->formatsLabel()),
                             static_cast<QObject*>(w->versionLabel()), static_cast<QObject*>(w->alternativesButton())})
        EXPECT_LT(at(surface), at(w->movieData()));

    // The expected Tab order, with the controls of all three pages in one list: the focus chain
    // also links widgets that are hidden at the moment.
    const std::vector<QWidget*> order = {w->pageControl(),
                                         w->convertPage()->sourceView,
                                         w->convertPage()->resultView,
                                         w->joinSplitPage()->sourceGrid,
                                         w->joinSplitPage()->targetGrid,
                                         w->joinSplitPage()->partCountPanel->count,
                                         w->joinSplitPage()->partCountPanel->cancel,
                                         w->joinSplitPage()->partCountPanel->confirm,
                                         w->correctionPage()->textView,
                                         w->correctionPage()->shiftPanel->direction,
                                         w->correctionPage()->shiftPanel->hours,
                                         w->correctionPage()->shiftPanel->minutes,
                                         w->correctionPage()->shiftPanel->seconds,
                                         w->correctionPage()->shiftPanel->milliseconds,
                                         w->correctionPage()->shiftPanel->cancel,
                                         w->correctionPage()->shiftPanel->confirm,
                                         w->mainAction(),
                                         w->alternativesButton(),
                                         w->alternatives()[0],
                                         w->alternatives()[1],
                                         w->alternatives()[2],
                                         w->movieData()->duration,
                                         w->movieData()->frames,
                                         w->movieData()->rate,
                                         w->movieData()->readVideo,
                                         w->movieData()->cancel,
                                         w->movieData()->confirm};
    std::vector<QWidget*> walked;
    // The chain is a ring without a beginning, so the walk starts at the widget that is expected
    // first.
    QWidget* next = w->pageControl();
    // The limit of 500 steps ends the walk if a listed widget is not in the ring; the shorter
    // result then fails the comparison below.
    for (int step = 0; step < 500 && walked.size() < order.size(); ++step) {
        // The chain also passes through widgets that are not listed, such as containers and
        // labels. Those are skipped, and a listed one counts only at its first visit, so going
        // round the ring again adds nothing.
        if (std::find(order.begin(), order.end(), next) != order.end() &&
            std::find(walked.begin(), walked.end(), next) == walked.end())
            walked.push_back(next);
        next = next->nextInFocusChain();
    }
    EXPECT_EQ(walked, order);
    // Tab must pass over the bar, which only shows progress and lies in mainAction's place.
    EXPECT_EQ(w->progressBar()->focusPolicy(), Qt::NoFocus);
    // The strip takes the focus: it is the keyboard's way to the alternatives.
    EXPECT_EQ(w->alternativesButton()->focusPolicy(), Qt::StrongFocus);
}

// Without mouse tracking Qt sends a widget move events only while a button is held down. The
// setting is not handed down to children, so the pages, arrows and views are checked one by one;
// for views and grids it is the viewport that receives the pointer.
TEST_F(WindowTest, PointerMovesAreTrackedWhereTheyHideTheAlternatives) {
    struct Case {
        const char* name;
        QWidget* widget;
        bool tracked;
    };
    const Case cases[] = {
        {"window", w, true},
        {"mainAction", w->mainAction(), true},
        {"convertPage", w->convertPage(), true},
        {"convertPage.arrow", w->convertPage()->arrow, true},
        {"sourceView", w->convertPage()->sourceView->viewport(), true},
        {"resultView", w->convertPage()->resultView->viewport(), true},
        {"joinSplitPage", w->joinSplitPage(), true},
        {"joinSplitPage.arrow", w->joinSplitPage()->arrow, true},
        {"sourceGrid", w->joinSplitPage()->sourceGrid->viewport(), true},
        {"targetGrid", w->joinSplitPage()->targetGrid->viewport(), true},
        {"correctionPage", w->correctionPage(), false},
        {"textView", w->correctionPage()->textView->viewport(), false},
        {"shiftPanel", w->correctionPage()->shiftPanel, false},
        {"alternative 1", w->alternatives()[0], false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.widget->hasMouseTracking(), c.tracked) << c.name;
}

}  // namespace
}  // namespace vorin::test

namespace vorin::test {
namespace {

// The window drawn into an image at `scale` device pixels per window pixel,
// as a scaled desktop draws it.
QImage Rendered(QWidget* widget, qreal scale) {
    // Rounded up so that a partly covered last pixel still has room: a width of 566 at 1.25 is
    // 707.5 and gets 708.
    QImage image(QSize(qCeil(widget->width() * scale), qCeil(widget->height() * scale)), QImage::Format_RGB32);
    // Has to be set before rendering: it makes the painter scale window coordinates to device
    // pixels. Without it the window would be drawn at its plain size in a corner of the larger
    // image.
    image.setDevicePixelRatio(scale);
    // A new QImage holds undefined pixels, so it gets one known colour before the window is drawn
    // over it.
    image.fill(Qt::magenta);
    widget->render(&image);
    return image;
}

// Whether one of the device pixels across an edge of `widget`, drawn as part
// of the whole window, is at least halfway from the colour inside the edge
// to the edge's own (a fractional scale may blend the line).
bool EdgeShows(const QImage& window, QWidget* widget, QColor edge, QColor inside, bool top, qreal scale) {
    // Expects an edge darker than the inside, which the caller asserts first. With lightness 100
    // at the edge and 240 inside, a pixel of 170 or darker counts as the line.
    const int threshold = (edge.lightness() + inside.lightness()) / 2;
    // The image shows the whole window, so the widget's corner is needed in window coordinates,
    // through all its parents.
    const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0));
    const QPoint middle = origin + QPoint(widget->width() / 2, widget->height() / 2);
    // Covers one window pixel to each side of the edge, rounded outwards: at 1.5 the offsets run
    // from -2 to 2, at 1 from -1 to 1. A line that rounding moved by a device pixel is still
    // found.
    for (int i = qFloor(-scale); i <= qCeil(scale); ++i) {
        // pixelColor() counts device pixels whatever the image's ratio, so the coordinates are
        // multiplied by the scale here. The sample is taken at the middle of the side, away from
        // the corners.
        const QPoint at = top ? QPoint(qFloor(middle.x() * scale), qFloor(origin.y() * scale) + i)
                              : QPoint(qFloor(origin.x() * scale) + i, qFloor(middle.y() * scale));
        if (window.pixelColor(at).lightness() <= threshold) return true;
    }
    return false;
}

// At 1.5 the top edges of the grids and views vanished under their contents.
TEST_F(WindowTest, FrameEdgesShowAtWholeAndFractionalScales) {
    struct Case {
        int page;
        QWidget* framed;
    };
    const Case cases[] = {
        {kJoinSplitPage, w->joinSplitPage()->sourceGrid}, {kJoinSplitPage, w->joinSplitPage()->targetGrid},
        {kConvertPage, w->convertPage()->sourceView},     {kConvertPage, w->convertPage()->resultView},
        {kCorrectionPage, w->correctionPage()->textView},
    };
    // The page is turned before drawing because only the current page appears in the rendered
    // window.
    for (const Case& c : cases) {
        w->pageControl()->setCurrentIndex(c.page);
        QCoreApplication::processEvents();
        // At scale 1 a window pixel is one image pixel, so the colours of line and interior can be
        // read at exact places. They serve as the reference for the other scales, whatever the
        // style's colours are.
        const QImage plain = Rendered(w, 1);
        const QPoint origin = c.framed->mapTo(w, QPoint(0, 0));
        const QColor topEdge = plain.pixelColor(origin + QPoint(c.framed->width() / 2, 0));
        const QColor leftEdge = plain.pixelColor(origin + QPoint(0, c.framed->height() / 2));
        // Three pixels in from the border the sample is meant to be past the frame line and on the
        // content.
        const QColor belowTop = plain.pixelColor(origin + QPoint(c.framed->width() / 2, 3));
        const QColor rightOfLeft = plain.pixelColor(origin + QPoint(3, c.framed->height() / 2));
        // The threshold in EdgeShows only separates line from content if the line is the darker
        // one; otherwise the content itself would count as an edge.
        ASSERT_LT(topEdge.lightness(), belowTop.lightness());
        ASSERT_LT(leftEdge.lightness(), rightOfLeft.lightness());
        // 1.25 and 1.5 put lines between device pixels, where they may be blended or overpainted;
        // 1 and 2 are the whole scales to compare with.
        for (qreal scale : {1.0, 1.25, 1.5, 2.0}) {
            const QImage scaled = Rendered(w, scale);
            const char* name = c.framed->metaObject()->className();
            EXPECT_TRUE(EdgeShows(scaled, c.framed, topEdge, belowTop, true, scale)) << name << " top at " << scale;
            EXPECT_TRUE(EdgeShows(scaled, c.framed, leftEdge, rightOfLeft, false, scale))
                << name << " left at " << scale;
        }
    }
}

}  // namespace
}  // namespace vorin::test

namespace vorin::test {
namespace {

// A screen of 1280 x 800 pixels with a panel of 32 at the bottom, as the
// window sees it at scales 1, 1.5 and 2: the window's frame lies wholly on it,
// at its designed place when there is room.
TEST(WindowPlacement, TheFrameLiesWhollyOnTheAvailableScreenAtEveryScale) {
    const QSize border = MainWindow::kDesignFrame;
    for (const double scale : {1.0, 1.5, 2.0}) {
        // In window pixels this gives 1280 x 768, then 853 x 512, then 640 x 384. The last is
        // lower than the designed frame of 404, so there the client has to give up height.
        const QRect available(0, 0, int(1280 / scale), int((800 - 32) / scale));
        // The size is settled first, because the place depends on it: a frame that was cut down
        // may stand where the full one would run over the edge.
        const QSize client = ClientSizeWithin(MainWindow::kDesignClient, border, available);
        const QPoint at = FrameTopLeftWithin(MainWindow::kDesignPlace, client + border, available);
        // contains() accepts a frame that touches the borders of the area, so one that fills the
        // screen exactly passes.
        EXPECT_TRUE(available.contains(QRect(at, client + border))) << scale;
        // 574 x 404 fits easily into 1280 x 768, so neither place nor size may be altered.
        if (scale == 1.0) {
            EXPECT_EQ(at, MainWindow::kDesignPlace);
            EXPECT_EQ(client, MainWindow::kDesignClient);
        }
        if (scale == 1.5) {
            EXPECT_EQ(client, MainWindow::kDesignClient) << "853 pixels are room enough";
        }
    }
    // A screen that does not start at 0, the window wanted left of it.
    const QRect second(1280, 100, 1024, 700);
    // The wanted corner lies left of and above this screen, so it is moved to the screen's own top
    // left corner, not to 0, 0.
    EXPECT_EQ(FrameTopLeftWithin(QPoint(0, 0), QSize(574, 404), second), QPoint(1280, 100));
}

TEST_F(WindowTest, OpensWhollyOnItsScreen) {
    // Lets pending window events arrive first, as the place and the frame's extent may be reported
    // only after the window is shown.
    QApplication::processEvents();
    // The available geometry leaves out panels and task bars, unlike the screen's full geometry.
    const QRect available = w->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(w->frameGeometry())) << available.width() << ' ' << w->frameGeometry().right();
}

}  // namespace
}  // namespace vorin::test
