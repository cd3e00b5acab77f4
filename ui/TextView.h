#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only view of a subtitle file: it holds the file's lines as bytes and
// draws only the lines in sight, decoded as they are drawn, so that a file of a
// million subtitles shows as soon as it is read. Both scroll bars are always
// there and lines never wrap. The text is selected with the mouse or the
// keyboard and copied as in any text view, and screen readers read it through
// the accessible text interface.

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QList>
#include <QString>
#include <cstddef>
#include <vector>

#include "core/LineList.h"
#include "ui/Display.h"
#include "ui/SaveEncoding.h"

class QMenu;

namespace vorin {

class TextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);

    const LineList& lines() const { return lines_; }
    void setLines(LineList lines);
    void clearLines();
    // Empties the view and gives its lines to the caller.
    LineList releaseLines();

    // The encoding the lines are shown in: the one the file was read in, or
    // one the user picked in the context menu to show the same bytes with.
    // The pick becomes the lines' encoding (what saving in another encoding
    // starts from); no byte changes. A UTF-16 file keeps its encoding.
    Encoding encoding() const { return lines_.encoding(); }
    // What the view decodes with: the lines' encoding, except for a file that
    // claims UTF-8 by its mark and is not, which shows as windows-1250.
    Encoding shownEncoding() const { return decode_.encoding(); }
    // The name the view gives its encoding: a text of ASCII alone (or none) is
    // named for what a save writes, UTF-8 unless another was chosen for saving.
    QString encodingName() const;
    void showInEncoding(Encoding encoding);
    // Where the window keeps the encoding it saves in, offered in the context
    // menu; none for a view whose text is never saved.
    void setSaveEncoding(SaveEncoding* save) { saveEncoding_ = save; }
    SaveEncoding* saveEncoding() const { return saveEncoding_; }
    // Puts right UTF-8 that was encoded twice, or says why not through
    // repairRefused and changes nothing.
    void repairDoubleEncoding();
    // The text looks double-encoded (decided when the lines are set).
    bool looksDoubleEncoded() const { return doubleEncoded_; }

    // While `panel` is up, a click on a line or Enter on the cursor's line
    // chooses it (lineChosen); moving the cursor alone never does.
    void chooseLinesFor(const QWidget* panel) { choosingFor_ = panel; }

    // A place in the text: a line and a column counted in the UTF-16 units of
    // its shown text.
    struct Position {
        std::size_t line = 0;
        int column = 0;
        bool operator==(const Position& o) const { return line == o.line && column == o.column; }
        bool operator!=(const Position& o) const { return !(*this == o); }
        bool operator<(const Position& o) const { return line < o.line || (line == o.line && column < o.column); }
    };

    // Line i as it is shown.
    QString lineText(std::size_t i) const;
    // All lines as shown, joined by line breaks.
    QString toPlainText() const;
    QString selectedText() const;
    bool hasSelection() const { return anchor_ != cursor_; }
    Position cursorPosition() const { return cursor_; }
    Position anchorPosition() const { return anchor_; }
    // Moves the cursor; with `keepAnchor` the selection runs from the anchor to it.
    void setCursorPosition(Position position, bool keepAnchor = false);
    void selectAll();
    void copy() const;
    // The menu a right click shows: copy and select all, worded by the toolkit,
    // the encoding entries, and the page's own actions given here.
    QMenu* createStandardContextMenu();
    void addMenuActions(const QList<QAction*>& actions) { menuActions_ += actions; }

    // The first line in sight and how many lines the view shows at once.
    std::size_t firstVisibleLine() const;
    int visibleLineCount() const;
    // The place under a point of the viewport, and the rectangle of a place.
    Position positionAt(const QPoint& point) const;
    QRect cursorRect(Position position) const;
    void ensureVisible(Position position);

    // Where each line starts in the whole text (lines joined by breaks), for
    // screen readers; made when first asked for.
    const std::vector<qint64>& lineOffsets() const;
    qint64 offsetOf(Position position) const;
    Position positionOfOffset(qint64 offset) const;

Q_SIGNALS:
    void selectionChanged();
    void cursorPositionChanged();
    void repairRefused(const QString& why);
    // The user remade the text: repaired it, or chose to read its bytes in
    // another encoding. It is new text to save.
    void textRemade();
    void lineChosen(std::size_t line);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QList<QAction*> menuActions_;  // the page's, after the encoding entries
    std::size_t lineCount() const { return lines_.size(); }
    int lineHeight() const;
    int columnX(const QString& text, int column) const;
    int columnAt(const QString& text, int x) const;
    Position clamped(Position position) const;
    void updateScrollBars();
    void measureWidth();
    void restartBlink();
    void announceCursor();
    void describeEncoding();
    void takeLines(LineList lines, bool chosenEncoding);

    LineList lines_;
    LineDecoder decode_;
    SaveEncoding* saveEncoding_ = nullptr;
    bool doubleEncoded_ = false;
    const QWidget* choosingFor_ = nullptr;
    bool choosingLines() const { return choosingFor_ != nullptr && !choosingFor_->isHidden() && lineCount() > 0; }
    Position cursor_;
    Position anchor_;
    int contentWidth_ = 0;      // widest line known, in pixels, margins included
    int wantedX_ = -1;          // where up and down keep the cursor, in pixels
    bool cursorShown_ = false;  // the blink's phase
    bool selecting_ = false;    // the mouse button is down
    QBasicTimer blink_;
    mutable std::vector<qint64> offsets_;  // empty until screen readers ask
};

}  // namespace vorin
