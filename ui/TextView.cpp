// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TextView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <algorithm>
#include <limits>
#include <new>

#include "ui/EncodingMenu.h"
#include "ui/Texts.h"

namespace vorin {

namespace {

// The room between the frame and the text, as a text document leaves it.
constexpr int kMargin = 4;
// The longest lines by bytes whose width is measured when the lines are set;
// a line drawn wider than that widens the horizontal range then.
constexpr std::size_t kMeasured = 32;

bool IsLowSurrogate(QChar c) { return c.isLowSurrogate(); }

// Column steps never split a character beyond U+FFFF.
int NextColumn(const QString& text, int column) {
    if (column >= text.size()) return column;
    ++column;
    // A character beyond U+FFFF takes two columns. For "a", such a character and "b" the stops are
    // 0, 1, 3 and 4: from 1 the step lands on 2, finds the second half there and goes on to 3.
    if (column < text.size() && IsLowSurrogate(text[column])) ++column;
    return column;
}

int PreviousColumn(const QString& text, int column) {
    if (column <= 0) return 0;
    --column;
    // The mirror of NextColumn: from 3 in that text the step lands on 2, the second half, and goes
    // on to 1.
    if (column > 0 && IsLowSurrogate(text[column])) --column;
    return column;
}

// Ctrl+arrows go by words, as in other text views: over the blanks, then
// over the word.
int NextWord(const QString& text, int column) {
    while (column < text.size() && !text[column].isLetterOrNumber()) ++column;
    while (column < text.size() && text[column].isLetterOrNumber()) ++column;
    // In "one, two" the stops are 3 and 8: from 3 the first loop skips the comma and the blank,
    // the second runs to the end of the word.
    return column;
}

// Stops at the start of a word: from 8 in "one, two" it gives 5, and from 5 it gives 0.
int PreviousWord(const QString& text, int column) {
    while (column > 0 && !text[column - 1].isLetterOrNumber()) --column;
    while (column > 0 && text[column - 1].isLetterOrNumber()) --column;
    return column;
}

// The text interface over one line, so that the toolkit's own finding of
// characters, words and sentences works on the line alone, never on the
// whole file.
class OneLine : public QAccessibleTextInterface {
public:
    // The base class builds its searches before, at and after an offset on text() and
    // characterCount(), so those two carry the line. The other overrides are here because the
    // interface declares them pure.
    explicit OneLine(QString text) : text_(std::move(text)) {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return text_.mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(text_.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = *end = 0;
        return {};
    }

private:
    QString text_;
};

// What screen readers see of a view: a read-only multi-line text, read
// through the text interface line by line.
class TextViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextViewAccessible(TextView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    TextView* view() const { return static_cast<TextView*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The class has two interface bases, so the pointer must be cast to the text one before it
        // turns into void*; the caller casts it straight back to that type.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return view()->toPlainText();
        return QAccessibleWidget::text(t);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // There is one selection at most, so an index other than 0 gets 0 and 0. The anchor may
        // lie after the cursor, hence the ordering of the two offsets.
        if (index != 0 || !view()->hasSelection()) return;
        const qint64 a = view()->offsetOf(view()->anchorPosition());
        const qint64 c = view()->offsetOf(view()->cursorPosition());
        *start = static_cast<int>(std::min(a, c));
        *end = static_cast<int>(std::max(a, c));
    }
    int selectionCount() const override { return view()->hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // Moving the cursor to where it already is, without keeping the anchor, pulls the anchor onto
    // it and so ends the selection.
    void removeSelection(int) override { view()->setCursorPosition(view()->cursorPosition()); }
    void setSelection(int, int start, int end) override {
        // The first call drops the anchor at start, the second moves the cursor to end and leaves
        // the anchor behind. In the other order the two would change places.
        view()->setCursorPosition(view()->positionOfOffset(start));
        view()->setCursorPosition(view()->positionOfOffset(end), true);
    }
    int cursorPosition() const override { return static_cast<int>(view()->offsetOf(view()->cursorPosition())); }
    void setCursorPosition(int position) override { view()->setCursorPosition(view()->positionOfOffset(position)); }

    QString text(int start, int end) const override {
        if (end <= start) return {};
        const TextView::Position from = view()->positionOfOffset(start);
        const TextView::Position to = view()->positionOfOffset(end);
        QString out;
        for (std::size_t line = from.line; line <= to.line && line < view()->lines().size(); ++line) {
            const QString text = view()->lineText(line);
            const int a = line == from.line ? from.column : 0;
            const int b = line == to.line ? to.column : static_cast<int>(text.size());
            out += text.mid(a, b - a);
            if (line != to.line) out += QLatin1Char('\n');
        }
        return out;
    }
    int characterCount() const override {
        // The last entry counts a break that the last line does not have, hence 1 less. "ab" and
        // "c" have the offsets 0, 3 and 5, which makes 4 characters.
        const auto& offsets = view()->lineOffsets();
        return offsets.empty() ? 0 : static_cast<int>(offsets.back() - 1);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return around(offset, type, start, end, 0);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return around(offset, type, start, end, -1);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return around(offset, type, start, end, 1);
    }

    QRect characterRect(int offset) const override {
        // Positions are relative to the viewport, not to the widget with its frame and bars, so
        // the viewport does the mapping to the screen, here and in offsetAtPoint().
        const QRect r = view()->cursorRect(view()->positionOfOffset(offset));
        return QRect(view()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = view()->viewport()->mapFromGlobal(point);
        return static_cast<int>(view()->offsetOf(view()->positionAt(local)));
    }
    void scrollToSubstring(int start, int) override { view()->ensureVisible(view()->positionOfOffset(start)); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    // The line, or the piece of a line, at, before or after an offset.
    QString around(int offset, QAccessible::TextBoundaryType type, int* start, int* end, int step) const {
        *start = *end = -1;
        const std::size_t lines = view()->lines().size();
        // Start and end stay -1 when there is nothing to give. The offset just after the last
        // character is accepted, since the cursor can stand there.
        if (lines == 0 || offset < 0 || offset > characterCount()) return {};
        const auto& offsets = view()->lineOffsets();
        TextView::Position at = view()->positionOfOffset(offset);
        if (type == QAccessible::NoBoundary) {
            if (step != 0) return {};
            *start = 0;
            *end = characterCount();
            return text(0, *end);
        }
        if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
            if (step < 0 && at.line == 0) return {};
            if (step > 0 && at.line + 1 >= lines) return {};
            // A step of -1 becomes a huge unsigned value and the addition wraps back to at.line -
            // 1. The two tests above keep the result among the lines.
            const std::size_t line = at.line + static_cast<std::size_t>(static_cast<std::ptrdiff_t>(step));
            const QString shown = view()->lineText(line);
            *start = static_cast<int>(offsets[line]);
            // The line break belongs to the line it ends.
            *end = static_cast<int>(offsets[line + 1]);
            if (line + 1 >= lines) *end = characterCount();
            return line + 1 < lines ? shown + QLatin1Char('\n') : shown;
        }
        // Characters, words and sentences never cross a line here.
        OneLine one(view()->lineText(at.line));
        QString found;
        if (step < 0)
            found = one.QAccessibleTextInterface::textBeforeOffset(at.column, type, start, end);
        else if (step > 0)
            found = one.QAccessibleTextInterface::textAfterOffset(at.column, type, start, end);
        else
            found = one.QAccessibleTextInterface::textAtOffset(at.column, type, start, end);
        // A piece found is in columns and is moved by the start of its line: columns 5 to 8 in a
        // line starting at 40 become 45 to 48. A start of -1 means nothing was found and must stay
        // as it is.
        if (*start >= 0) {
            *start += static_cast<int>(offsets[at.line]);
            *end += static_cast<int>(offsets[at.line]);
        }
        return found;
    }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
    // The toolkit asks with the meta-object's class name, namespace included, so this string must
    // follow a renaming of the class. Null leaves the object to the other factories.
    if (className == QLatin1String("vorin::TextView") && object && object->isWidgetType())
        return new TextViewAccessible(static_cast<TextView*>(object));
    return nullptr;
}

}  // namespace

TextView::TextView(QWidget* parent) : QAbstractScrollArea(parent) {
    // The static guard installs the factory once, with the first view, however many views follow.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(MakeAccessible);
        return true;
    }();
    (void)factoryInstalled;
    setFocusPolicy(Qt::StrongFocus);
    // Both bars stay in place whatever their ranges, so the viewport keeps its size when
    // updateScrollBars() changes a range. resizeEvent() and paintEvent() can thus call it without
    // setting off another resize.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    updateScrollBars();
}

void TextView::setLines(LineList lines) { takeLines(std::move(lines), false); }

void TextView::takeLines(LineList lines, bool chosenEncoding) {
    // The order counts. The decoder is made from the stored lines, as the argument has been moved
    // from; measureWidth() decodes through it, and updateScrollBars() needs the width measured.
    // Cursor and anchor go back to the start, since the old positions might lie beyond the new
    // lines.
    lines_ = std::move(lines);
    decode_ = LineDecoder(lines_, chosenEncoding);
    try {
        doubleEncoded_ = LooksDoubleEncoded(lines_);
    } catch (const std::bad_alloc&) {
        doubleEncoded_ = false;  // only a hint: the repair itself still says
    }
    // Emptied here and filled again by lineOffsets() at the next request. Left as it was, it would
    // place offsets by the lengths of the old lines.
    offsets_.clear();
    cursor_ = anchor_ = Position{};
    wantedX_ = -1;
    measureWidth();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    describeEncoding();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::TextUpdated);
        QAccessible::updateAccessibility(&event);
    }
}

void TextView::clearLines() { setLines(LineList()); }

LineList TextView::releaseLines() {
    // The caller owns the lines from here on. clearLines() then puts an empty list in place of the
    // moved-from one and resets the decoder, the cursor and the bars with it.
    LineList lines = std::move(lines_);
    clearLines();
    return lines;
}

void TextView::showInEncoding(Encoding encoding) {
    // UTF-16 on either side is refused. So is the encoding already shown, which would only send
    // the cursor and the bars back to the start.
    if (IsUtf16(lines_.encoding()) || IsUtf16(encoding) || encoding == shownEncoding()) return;
    // Shown afresh from the first line, as when the lines were set.
    LineList lines = std::move(lines_);
    lines.setEncoding(encoding);
    takeLines(std::move(lines), true);
    Q_EMIT textRemade();
}

void TextView::repairDoubleEncoding() {
    LineList repaired;
    std::string why;
    bool done = false;
    try {
        // The repair writes into a separate list, so a refusal or a lack of memory leaves the view
        // with its lines, cursor and scroll place. setLines() takes the copy over after success
        // alone.
        done = RepairDoubleEncoding(lines_, repaired, why);
    } catch (const std::bad_alloc&) {
        // The repaired copy did not fit; the lines are as they were.
        Q_EMIT repairRefused(texts::Tx(texts::kOutOfMemoryDetail));
        return;
    }
    if (!done) {
        // UTF-8 that shows no sign of a second encoding was never encoded
        // twice; what undoing one would break says nothing more to the user.
        const bool utf8 = lines_.encoding() == Encoding::Utf8;
        Q_EMIT repairRefused(utf8 && !doubleEncoded_ ? texts::Tx(texts::kNeverDoubleEncoded)
                                                     : QString::fromStdString(why));
        return;
    }
    setLines(std::move(repaired));
    Q_EMIT textRemade();
}

QString TextView::encodingName() const {
    // For plain ASCII or an empty view the name comes from saveEncoding_ if that is set and not
    // asRead, and is UTF-8 otherwise. Other text is named by the decoder's encoding.
    Encoding named = decode_.encoding();
    if (named == Encoding::Ascii || lines_.empty())
        named = saveEncoding_ != nullptr && !saveEncoding_->asRead ? saveEncoding_->encoding : Encoding::Utf8;
    return QString::fromUtf8(EncodingName(named));
}

void TextView::describeEncoding() {
    // Screen readers say it with the view's name; an empty view has none.
    const QString name = encodingName();
    setAccessibleDescription(lines_.empty()   ? QString()
                             : doubleEncoded_ ? texts::Tx(texts::kEncodingDoubled).arg(name)
                                              : texts::Tx(texts::kEncodingOfText).arg(name));
}

QString TextView::lineText(std::size_t i) const { return i < lineCount() ? decode_(lines_[i]) : QString(); }

QString TextView::toPlainText() const { return DisplayText(lines_); }

QString TextView::selectedText() const {
    if (!hasSelection()) return {};
    // Shift or a drag can leave the cursor before the anchor; the loop needs the earlier of the
    // two first.
    const Position from = std::min(anchor_, cursor_);
    const Position to = std::max(anchor_, cursor_);
    QString out;
    for (std::size_t line = from.line; line <= to.line; ++line) {
        const QString text = lineText(line);
        // The first line is cut at its start and the last at its end; a selection within one line
        // gets both cuts, so columns 2 to 5 become mid(2, 3).
        const int a = line == from.line ? from.column : 0;
        const int b = line == to.line ? to.column : static_cast<int>(text.size());
        out += text.mid(a, b - a);
        if (line != to.line) out += QLatin1Char('\n');
    }
    return out;
}

TextView::Position TextView::clamped(Position position) const {
    if (lineCount() == 0) return Position{};
    position.line = std::min(position.line, lineCount() - 1);
    // A column is an int, so the length is capped at the largest int before the cast. Column 12 in
    // a line of 5 becomes 5, a negative one 0.
    const int length =
        static_cast<int>(std::min<std::size_t>(decode_.length(lines_[position.line]), std::numeric_limits<int>::max()));
    position.column = std::clamp(position.column, 0, length);
    return position;
}

void TextView::setCursorPosition(Position position, bool keepAnchor) {
    position = clamped(position);
    // Read before the anchor moves: a selection that goes away must be reported as well as one
    // that is there afterwards.
    const bool hadSelection = hasSelection();
    const bool moved = position != cursor_;
    cursor_ = position;
    if (!keepAnchor) anchor_ = position;
    restartBlink();
    viewport()->update();
    // A click on the cursor's own place moves nothing but may still end a selection, so the two
    // signals are decided apart. Both go out after cursor_ and anchor_ are set, so a receiver
    // reads the new state.
    if (moved) {
        Q_EMIT cursorPositionChanged();
        announceCursor();
    }
    if (hadSelection || hasSelection()) Q_EMIT selectionChanged();
}

void TextView::selectAll() {
    if (lineCount() == 0) return;
    const std::size_t last = lineCount() - 1;
    // Sets both ends directly and reports them whether or not they changed. Nothing here calls
    // ensureVisible(), so the view stays scrolled where it was while the cursor goes to the end of
    // the text.
    anchor_ = Position{};
    cursor_ = Position{last, static_cast<int>(decode_.length(lines_[last]))};
    viewport()->update();
    Q_EMIT selectionChanged();
    Q_EMIT cursorPositionChanged();
    announceCursor();
}

void TextView::copy() const {
    // Without a selection the clipboard keeps what it holds.
    if (hasSelection()) QApplication::clipboard()->setText(selectedText());
}

QMenu* TextView::createStandardContextMenu() {
    // The words of the toolkit's own text views, in the language it speaks.
    auto* menu = new QMenu(this);
    // What follows the tab is mere text in the menu's shortcut column. The key itself is handled
    // in keyPressEvent(), so the action registers no shortcut of its own.
    const QString copyText = QCoreApplication::translate("QWidgetTextControl", "&Copy") + QLatin1Char('\t') +
                             QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText);
    QAction* copyAction = menu->addAction(copyText, this, &TextView::copy);
    copyAction->setEnabled(hasSelection());
    menu->addSeparator();
    const QString allText = QCoreApplication::translate("QWidgetTextControl", "Select All") + QLatin1Char('\t') +
                            QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText);
    QAction* allAction = menu->addAction(allText, this, &TextView::selectAll);
    allAction->setEnabled(lineCount() != 0);
    AddEncodingEntries(*menu, *this);
    if (!menuActions_.isEmpty()) {
        menu->addSeparator();
        // The menu shows these actions without owning them, so they outlast it.
        menu->addActions(menuActions_);
    }
    return menu;
}

// The vertical bar counts lines, not pixels: its value is the index of the top line.
std::size_t TextView::firstVisibleLine() const { return static_cast<std::size_t>(verticalScrollBar()->value()); }

// At least 1, because positionAt() and visibleLineCount() divide by it.
int TextView::lineHeight() const { return std::max(1, fontMetrics().height()); }

// Counts whole lines: a height of 304 with lines of 20 gives (304 - 4) / 20 = 15. paintEvent()
// draws one more for the line cut off at the bottom.
int TextView::visibleLineCount() const { return std::max(1, (viewport()->height() - kMargin) / lineHeight()); }

int TextView::columnX(const QString& text, int column) const {
    return kMargin + fontMetrics().horizontalAdvance(text.left(column)) - horizontalScrollBar()->value();
}

int TextView::columnAt(const QString& text, int x) const {
    // The column whose left edge is nearest: prefixes grow no narrower as
    // they grow longer, so the place is found by halving, which stays quick
    // on a line of megabytes too.
    const int target = x - kMargin + horizontalScrollBar()->value();
    const QFontMetrics fm = fontMetrics();
    int low = 0, high = static_cast<int>(text.size());  // the column lies in [low, high]
    while (low < high) {
        int mid = low + (high - low) / 2;
        // Halving could land inside a surrogate pair, so mid steps back to the start of the
        // character. low is such a start already, and next lies beyond mid, so the range shrinks
        // at each turn.
        if (mid > low && IsLowSurrogate(text[mid])) --mid;
        const int next = NextColumn(text, mid);
        const int left = fm.horizontalAdvance(text.left(mid));
        const int right = fm.horizontalAdvance(text.left(next));
        // The middle of the character decides. With four characters 10 wide and target 26, mid 2
        // has its middle at 25, so low becomes 3; mid 3 has its at 35, so high becomes 3 and the
        // column is 3.
        if (target < (left + right) / 2)
            high = mid;
        else
            low = next;
    }
    return low;
}

TextView::Position TextView::positionAt(const QPoint& point) const {
    if (lineCount() == 0) return Position{};
    // Division rounds towards zero, so a point just above the text would count as row 0; the 1
    // taken off makes it -1. Rows outside the viewport are let through, held to the text's lines
    // by the clamp below.
    const qint64 row = (point.y() - kMargin) / lineHeight() - (point.y() < kMargin ? 1 : 0);
    const qint64 line =
        std::clamp<qint64>(static_cast<qint64>(firstVisibleLine()) + row, 0, static_cast<qint64>(lineCount()) - 1);
    const QString text = lineText(static_cast<std::size_t>(line));
    return Position{static_cast<std::size_t>(line), columnAt(text, point.x())};
}

QRect TextView::cursorRect(Position position) const {
    const qint64 row = static_cast<qint64>(position.line) - static_cast<qint64>(firstVisibleLine());
    // A line far out of sight is placed just outside the viewport. Clamping the row before the
    // multiplication keeps the pixel count within an int.
    const int y = kMargin + static_cast<int>(std::clamp<qint64>(row, -1, visibleLineCount() + 1)) * lineHeight();
    const int x = columnX(lineText(position.line), position.column);
    return QRect(x, y, 1, lineHeight());
}

void TextView::ensureVisible(Position position) {
    QScrollBar* v = verticalScrollBar();
    const auto line = static_cast<qint64>(position.line);
    const int shown = visibleLineCount();
    if (line < v->value())
        v->setValue(static_cast<int>(line));
    else if (line >= v->value() + shown)
        v->setValue(static_cast<int>(line - shown + 1));
    QScrollBar* h = horizontalScrollBar();
    const int x = kMargin + fontMetrics().horizontalAdvance(lineText(position.line).left(position.column));
    const int width = viewport()->width();
    // x is measured from the start of the content, not of the viewport. Past an edge the view goes
    // a quarter of its width further, so the next few steps need no scrolling. With width 400, no
    // scrolling yet and x = 604, the new value is 604 + 4 - 400 + 100 = 308.
    if (x - kMargin < h->value())
        h->setValue(std::max(0, x - kMargin - width / 4));
    else if (x + kMargin > h->value() + width)
        h->setValue(x + kMargin - width + width / 4);
}

const std::vector<qint64>& TextView::lineOffsets() const {
    // Built on request, as it takes the length of every line, and kept until takeLines() clears
    // it. The 1 added per line is its break: "ab", "" and "c" give 0, 3, 4 and 6.
    if (offsets_.empty() && lineCount() != 0) {
        // One entry more than lines: where a line after the last would start.
        offsets_.reserve(lineCount() + 1);
        qint64 at = 0;
        for (std::size_t i = 0; i < lineCount(); ++i) {
            offsets_.push_back(at);
            at += static_cast<qint64>(decode_.length(lines_[i])) + 1;
        }
        offsets_.push_back(at);
    }
    return offsets_;
}

qint64 TextView::offsetOf(Position position) const {
    if (lineCount() == 0) return 0;
    position = clamped(position);
    return lineOffsets()[position.line] + position.column;
}

TextView::Position TextView::positionOfOffset(qint64 offset) const {
    if (lineCount() == 0) return Position{};
    const auto& offsets = lineOffsets();
    offset = std::clamp<qint64>(offset, 0, offsets.back() - 1);
    const auto after = std::upper_bound(offsets.begin(), offsets.end(), offset);
    const auto line = static_cast<std::size_t>(after - offsets.begin() - 1);
    return clamped(Position{line, static_cast<int>(offset - offsets[line])});
}

void TextView::measureWidth() {
    // The widest lines are nearly always the longest in bytes; measuring only
    // those keeps a file of millions of lines from being laid out whole.
    // A line must be longer than `shortest` to be measured: once the heap is
    // full, the shortest of it; an empty line, which is no width, never is.
    // The test is all most lines of a big file cost.
    std::vector<std::pair<std::size_t, std::size_t>> longest;  // (bytes, line)
    // One place more than are kept, as a line is pushed before the shortest is dropped.
    longest.reserve(kMeasured + 1);
    std::size_t shortest = 0;
    const std::size_t n = lineCount();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t bytes = lines_[i].size();
        if (bytes <= shortest) continue;
        longest.emplace_back(bytes, i);
        // std::greater puts the smallest count at the front, where it serves as the bar to pass
        // and can be popped when a 33rd line comes in.
        std::push_heap(longest.begin(), longest.end(), std::greater<>());
        if (longest.size() > kMeasured) {
            std::pop_heap(longest.begin(), longest.end(), std::greater<>());
            longest.pop_back();
        }
        if (longest.size() == kMeasured) shortest = longest.front().first;
    }
    int widest = 0;
    for (const auto& [bytes, line] : longest)
        widest = std::max(widest, fontMetrics().horizontalAdvance(lineText(line)));
    contentWidth_ = widest + 2 * kMargin + fontMetrics().averageCharWidth();
}

void TextView::updateScrollBars() {
    const int shown = visibleLineCount();
    QScrollBar* v = verticalScrollBar();
    const qint64 lines = static_cast<qint64>(lineCount());
    // The highest value puts the last line at the bottom: 100 lines with 20 shown give 0 to 80. A
    // text that fits gives 0 to 0.
    v->setRange(0, static_cast<int>(std::clamp<qint64>(lines - shown, 0, std::numeric_limits<int>::max())));
    v->setPageStep(shown);
    v->setSingleStep(1);
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, contentWidth_ - viewport()->width()));
    h->setPageStep(viewport()->width());
    h->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
}

void TextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// paintEvent() places what it draws by the bars' values, so a repaint is enough and the distances
// are not needed.
void TextView::scrollContentsBy(int, int) { viewport()->update(); }

void TextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Widths depend on the font, so they are measured again before the range is set from them.
        measureWidth();
        updateScrollBars();
        viewport()->update();
    }
}

void TextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& pal = palette();
    const QFontMetrics fm = fontMetrics();
    const int height = lineHeight();
    const std::size_t first = firstVisibleLine();
    const std::size_t end = std::min(lineCount(), first + static_cast<std::size_t>(visibleLineCount()) + 1);
    const Position from = std::min(anchor_, cursor_);
    const Position to = std::max(anchor_, cursor_);
    const int left = kMargin - horizontalScrollBar()->value();
    int widest = contentWidth_;
    for (std::size_t line = first; line < end; ++line) {
        const int y = kMargin + static_cast<int>(line - first) * height;
        const QString text = lineText(line);
        const int width = fm.horizontalAdvance(text);
        widest = std::max(widest, width + 2 * kMargin + fm.averageCharWidth());
        painter.setPen(pal.color(QPalette::Text));
        painter.drawText(left, y + fm.ascent(), text);
        // A selected line is drawn twice from the same left edge: whole in the normal colour, then
        // whole in the highlight colour but clipped to the band. This keeps the letters in place,
        // where a cut-out piece drawn alone could shift through kerning or joined letters.
        if (hasSelection() && from.line <= line && line <= to.line) {
            const int a = line == from.line ? from.column : 0;
            const int b = line == to.line ? to.column : static_cast<int>(text.size());
            const int x1 = left + fm.horizontalAdvance(text.left(a));
            // A selected line break shows as a blank's width.
            const int x2 = left + fm.horizontalAdvance(text.left(b)) +
                           (line != to.line ? fm.horizontalAdvance(QLatin1Char(' ')) : 0);
            const QRect band(x1, y, x2 - x1, height);
            painter.save();
            painter.setClipRect(band);
            painter.fillRect(band, pal.color(QPalette::Highlight));
            painter.setPen(pal.color(QPalette::HighlightedText));
            painter.drawText(left, y + fm.ascent(), text);
            painter.restore();
        }
    }
    if (hasFocus() && cursorShown_ && lineCount() != 0) {
        // Signed, since the cursor may stand above the first line shown.
        const qint64 row = static_cast<qint64>(cursor_.line) - static_cast<qint64>(first);
        if (row >= 0 && row <= visibleLineCount()) {
            const QString text = lineText(cursor_.line);
            const int x = left + fm.horizontalAdvance(text.left(cursor_.column));
            painter.fillRect(QRect(x, kMargin + static_cast<int>(row) * height, 1, height), pal.color(QPalette::Text));
        }
    }
    if (widest > contentWidth_) {
        // A line in sight is wider than any measured: the range grows to it.
        contentWidth_ = widest;
        updateScrollBars();
    }
}

void TextView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    // Enter on the keypad carries the keypad modifier, so that one is masked out; with Shift, Ctrl
    // or Alt the key is left to the code below.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (choosingLines() && enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        Q_EMIT lineChosen(cursor_.line);
        event->accept();
        return;
    }
    if (lineCount() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    Position p = cursor_;
    const QString text = lineText(p.line);
    const std::size_t last = lineCount() - 1;
    // One line less than is shown, so a page step keeps a line of the old page in sight.
    const auto page = static_cast<std::size_t>(std::max(1, visibleLineCount() - 1));
    bool vertical = false;
    switch (event->key()) {
        case Qt::Key_Left:
            if (control)
                p.column = PreviousWord(text, p.column);
            else if (p.column > 0)
                p.column = PreviousColumn(text, p.column);
            else if (p.line > 0) {
                --p.line;
                p.column = static_cast<int>(decode_.length(lines_[p.line]));
            }
            break;
        case Qt::Key_Right:
            // At the end of a line Ctrl+Right fails this test and goes on to the step onto the
            // next line.
            if (control && p.column < text.size())
                p.column = NextWord(text, p.column);
            else if (p.column < text.size())
                p.column = NextColumn(text, p.column);
            else if (p.line < last) {
                ++p.line;
                p.column = 0;
            }
            break;
        case Qt::Key_Up:
            if (p.line > 0) --p.line;
            vertical = true;
            break;
        case Qt::Key_Down:
            if (p.line < last) ++p.line;
            vertical = true;
            break;
        case Qt::Key_PageUp:
            p.line = p.line > page ? p.line - page : 0;
            verticalScrollBar()->setValue(verticalScrollBar()->value() - static_cast<int>(page));
            vertical = true;
            break;
        case Qt::Key_PageDown:
            p.line = std::min(last, p.line + page);
            verticalScrollBar()->setValue(verticalScrollBar()->value() + static_cast<int>(page));
            vertical = true;
            break;
        case Qt::Key_Home:
            if (control) p.line = 0;
            p.column = 0;
            break;
        case Qt::Key_End:
            if (control) p.line = last;
            // p.line may just have changed, so the length comes from that line and not from text.
            p.column = static_cast<int>(decode_.length(lines_[p.line]));
            break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    if (vertical) {
        // Up and down keep the cursor where it stood across, as far as the line reaches.
        const int wanted = wantedX_ >= 0 ? wantedX_ : columnX(text, cursor_.column);
        // A short line must not lose the place: from x 200 a line that ends at 80 puts the cursor
        // at 80, and the line after it is tried at 200 again. wantedX_ holds this until a sideways
        // key, a click or new lines set it to -1.
        p.column = columnAt(lineText(p.line), wanted);
        setCursorPosition(p, extend);
        wantedX_ = wanted;
    } else {
        setCursorPosition(p, extend);
        wantedX_ = -1;
    }
    ensureVisible(cursor_);
    event->accept();
}

void TextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    selecting_ = true;
    wantedX_ = -1;
    setCursorPosition(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
    if (choosingLines()) Q_EMIT lineChosen(cursor_.line);
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
    // positionAt() can answer with a line beyond the viewport's edge, and ensureVisible() then
    // scrolls to it, so a drag past the edge scrolls the text.
    setCursorPosition(positionAt(event->position().toPoint()), true);
    ensureVisible(cursor_);
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        selecting_ = false;
        // X11's selection buffer gets what was selected, as in other views.
        if (hasSelection() && QApplication::clipboard()->supportsSelection())
            QApplication::clipboard()->setText(selectedText(), QClipboard::Selection);
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || lineCount() == 0) return;
    // A double click selects the word under the pointer.
    const Position at = positionAt(event->position().toPoint());
    const QString text = lineText(at.line);
    int a = at.column, b = at.column;
    while (a > 0 && text[a - 1].isLetterOrNumber()) --a;
    while (b < text.size() && text[b].isLetterOrNumber()) ++b;
    // In "one two" with column 5, a becomes 4 and b 7. Between two blanks a and b stay equal and
    // nothing is selected. The first call sets the anchor, the second extends from it.
    setCursorPosition(Position{at.line, a});
    setCursorPosition(Position{at.line, b}, true);
}

void TextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // popup() returns at once, so the menu has to delete itself on closing; as a child of the view
    // it would otherwise stay until the view goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
}

void TextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    cursorShown_ = false;
    viewport()->update();
}

void TextView::restartBlink() {
    // Each cursor move comes here too, so the cursor shows at once and its time starts anew. The
    // flash time covers on and off: 1000 ms switches at every 500. With 0 or less the cursor stays
    // on without blinking.
    cursorShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

void TextView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blink_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    cursorShown_ = !cursorShown_;
    // Repaints the cursor's strip, a pixel wider on each side, and not the whole viewport at each
    // blink.
    if (lineCount() != 0) viewport()->update(cursorRect(cursor_).adjusted(-1, 0, 1, 0));
}

void TextView::announceCursor() {
    // This test comes first because offsetOf() may have to build the offsets of the whole text,
    // which is wasted when no screen reader listens.
    if (!QAccessible::isActive()) return;
    QAccessibleTextCursorEvent moved(this, static_cast<int>(offsetOf(cursor_)));
    QAccessible::updateAccessibility(&moved);
    if (hasSelection()) {
        const qint64 a = offsetOf(std::min(anchor_, cursor_));
        const qint64 b = offsetOf(std::max(anchor_, cursor_));
        QAccessibleTextSelectionEvent selected(this, static_cast<int>(a), static_cast<int>(b));
        QAccessible::updateAccessibility(&selected);
    }
}

}  // namespace vorin
