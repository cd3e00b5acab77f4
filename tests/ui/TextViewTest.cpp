// SPDX-License-Identifier: GPL-3.0-or-later
// The text view on its own: what it shows of a long list, selecting with the
// keyboard and the mouse, copying, staying read-only, and what screen readers
// read of it.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QtTest/QTest>

#include "UiTestSupport.h"
#include "core/LineList.h"
#include "ui/TextView.h"

namespace vorin {
namespace {

using test::Q;

LineList Numbered(std::size_t count) {
    LineList lines;
    for (std::size_t i = 0; i < count; ++i) lines.append("line ", std::to_string(i));
    return lines;
}

struct ShownView {
    // The small size keeps a long list scrollable, and the wait makes sure the window is really up
    // before a test measures rows or sends input. EXPECT is used because the fatal ASSERT macros
    // contain a return statement that a constructor can't have.
    ShownView() {
        view.resize(300, 200);
        view.show();
        view.setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    TextView view;
};

TEST(TextView, ScrollsThroughAMillionLinesAndShowsTheOnesInSight) {
    ShownView shown;
    TextView& view = shown.view;
    view.setLines(Numbered(1000000));
    QScrollBar* bar = view.verticalScrollBar();
    // The bar counts in lines and its value is the top line in sight, so it ends where the last
    // line fills the last row. With 10 visible lines the maximum would be 999990, not 999999.
    EXPECT_EQ(bar->maximum(), 1000000 - view.visibleLineCount());
    EXPECT_EQ(view.positionAt(QPoint(5, 5)).line, 0u);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(view.cursorPosition().line, 999999u);
    // Eight pixels above the lower edge is still inside the last row. This checks that the end of
    // the list is really in sight, not only that the cursor is there.
    EXPECT_EQ(view.positionAt(QPoint(5, view.viewport()->height() - 8)).line, 999999u);
    QTest::keyClick(&view, Qt::Key_PageUp);
    EXPECT_LT(bar->value(), bar->maximum());
    EXPECT_LT(view.cursorPosition().line, 999999u);
    EXPECT_EQ(view.lineText(123456), Q("line 123456"));
}

TEST(TextView, SelectsWithTheKeyboardAndCopiesWhatIsSelected) {
    ShownView shown;
    TextView& view = shown.view;
    view.setLines(LineList::fromBytes("first line\r\nsecond\r\nthird"));
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedText(), Q("irst line\nse"));
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), Q("irst line\nse"));
    // Shift+End and Shift+Ctrl+End reach the end of the line and of the text.
    QTest::keyClick(&view, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(view.selectedText(), Q("irst line\nsecond\nthird"));
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view.selectedText(), view.toPlainText());
    // Moving without Shift leaves nothing selected.
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_FALSE(view.hasSelection());
}

TEST(TextView, SelectsWithTheMouse) {
    ShownView shown;
    TextView& view = shown.view;
    view.setLines(LineList::fromBytes("abcdef\r\nghijkl\r\nmnopqr"));
    QWidget* area = view.viewport();
    // A position is a line and a column between characters: {0, 2} lies before the "c" and {2, 4}
    // behind the "p". Asking the view for the rectangles keeps the test independent of the font.
    const QRect first = view.cursorRect(TextView::Position{0, 2});
    const QRect third = view.cursorRect(TextView::Position{2, 4});
    QTest::mousePress(area, Qt::LeftButton, {}, first.center());
    // Built by hand so that it says the left button is held: a move has no button of its own,
    // hence NoButton first and LeftButton in the held set. It goes to the viewport, where a scroll
    // area gets its mouse events, and sendEvent() delivers it before the release below.
    QMouseEvent move(QEvent::MouseMove, QPointF(third.center()), area->mapToGlobal(QPointF(third.center())),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, {}, third.center());
    EXPECT_EQ(view.selectedText(), Q("cdef\nghijkl\nmnop"));
    // A double click takes the word.
    QTest::mouseDClick(area, Qt::LeftButton, {}, view.cursorRect(TextView::Position{1, 3}).center());
    EXPECT_EQ(view.selectedText(), Q("ghijkl"));
}

TEST(TextView, TypingChangesNothing) {
    ShownView shown;
    TextView& view = shown.view;
    const LineList lines = LineList::fromBytes("{1}{2}Ala\r\n{3}{4}ma kota");
    view.setLines(lines);
    QTest::keyClicks(&view, "xyz");
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return}) QTest::keyClick(&view, key);
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    // Both forms are compared: the stored lines, and the text the view makes of them.
    EXPECT_EQ(view.lines(), lines);
    EXPECT_EQ(view.toPlainText(), Q("{1}{2}Ala\n{3}{4}ma kota"));
}

TEST(TextView, ContextMenuCopiesAndSelectsAll) {
    ShownView shown;
    TextView& view = shown.view;
    view.setLines(LineList::fromBytes("one\r\ntwo"));
    // The menu belongs to the caller, so the pointer's owner here deletes it at the end of the
    // test.
    std::unique_ptr<QMenu> menu(view.createStandardContextMenu());
    std::vector<QAction*> actions;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) actions.push_back(action);
    // Copy and select all come first; the encoding entries follow.
    ASSERT_GE(actions.size(), 2u);
    EXPECT_FALSE(actions[0]->isEnabled());  // nothing selected to copy
    actions[1]->trigger();
    EXPECT_EQ(view.selectedText(), Q("one\ntwo"));
    // A second menu is built now that there is a selection. Its copy entry must be enabled, where
    // the first menu's was not.
    std::unique_ptr<QMenu> again(view.createStandardContextMenu());
    EXPECT_TRUE(again->actions()[0]->isEnabled());
}

// Screen readers get the text in the file's encoding through the text
// interface, line by line, and follow the cursor.
TEST(TextView, ScreenReadersReadTheLines) {
    ShownView shown;
    TextView& view = shown.view;
    view.setAccessibleName(Q("Plik"));
    // The first two lines are not valid UTF-8, so the whole text is read as Windows-1250. The last
    // line is stored as UTF-8 and so appears garbled: its two Polish letters become two characters
    // each, and its length is 6 instead of 4.
    view.setLines(LineList::fromBytes("Za\xBF\xF3\xB3\xE6\r\ng\xEA\x9C l\r\n\r\njaźń"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), Q("Plik"));
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_TRUE(accessible->state().multiLine);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    // Windows-1250 bytes, shown as the code page's letters.
    const QString all = Q("Zażółć\ngęś l\n\njaĹşĹ„");
    EXPECT_EQ(view.toPlainText(), all);
    EXPECT_EQ(text->characterCount(), all.size());
    EXPECT_EQ(text->text(0, text->characterCount()), all);
    // Offsets count each line break as one character, and the end is exclusive. The first line
    // takes 0 to 5 and its break 6, so 4 to 9 covers two letters, the break and two letters of the
    // next line.
    EXPECT_EQ(text->text(4, 9), Q("łć\ngę"));
    int start = 0, end = 0;
    // A line includes its break: the second starts at 7, has 5 characters and a break, and so ends
    // at 13. The line after it is empty and is read as the break alone.
    EXPECT_EQ(text->textAtOffset(8, QAccessible::LineBoundary, &start, &end), Q("gęś l\n"));
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 13);
    EXPECT_EQ(text->textAfterOffset(8, QAccessible::LineBoundary, &start, &end), Q("\n"));
    EXPECT_EQ(text->textAtOffset(9, QAccessible::WordBoundary, &start, &end), Q("gęś"));
    EXPECT_EQ(start, 7);
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_End);
    // Down goes from offset 0 to the start of the second line at 7, and End passes its 5
    // characters to 12, in front of the break.
    EXPECT_EQ(text->cursorPosition(), 12);
    text->setSelection(0, 2, 9);
    EXPECT_EQ(view.selectedText(), Q("żółć\ngę"));
    int from = 0, to = 0;
    text->selection(0, &from, &to);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 9);
}

}  // namespace
}  // namespace vorin
