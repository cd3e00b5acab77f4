// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StringGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace vorin {

namespace {

// Data cells are separated by vertical lines only; the heading draws its own
// frame around each heading cell.
class ColumnLinesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class paints first, so the line lies over the cell's background and selection. The
    // painter is shared with other cells, so its pen is put back afterwards.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

}  // namespace

// The table's own rows are data rows only. One is made here, so a new grid has rows() == 2 with
// the heading.
StringGrid::StringGrid(int columns, QWidget* parent) : QTableWidget(1, columns, parent) {
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    // Qt would otherwise hold sections to the style's minimum size. A minimum of 1 here and for
    // the rows below lets small widths and heights take effect.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(100);
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    // A view does not own its delegate, so the grid is made its parent to have it deleted.
    setItemDelegate(new ColumnLinesDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid like any other control; the arrow keys move between cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    // A long name loses its middle, not its end.
    setTextElideMode(Qt::ElideMiddle);
    // Every column needs a heading item from the start, because setCell writes to it without
    // checking for null.
    for (int c = 0; c < columns; ++c) setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    setRowHeight(20);
    setCurrentCell(0, 0);
}

// Takes the count with the heading: 5 leaves 4 data rows, while 0, 1 or a negative count leaves
// none.
void StringGrid::setRows(int rows) { setRowCount(qMax(1, rows) - 1); }

// Row 0 is read from the header and row 3 from table row 2. A position outside the grid and a cell
// never written both give an empty string.
QString StringGrid::cell(int column, int row) const {
    if (column < 0 || column >= columnCount() || row < 0 || row >= rows()) return QString();
    const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
    return cell ? cell->text() : QString();
}

void StringGrid::setCell(int column, int row, const QString& text) {
    if (column < 0 || column >= columnCount() || row < 0 || row >= rows()) return;
    if (row == 0) {
        horizontalHeaderItem(column)->setText(text);
        return;
    }
    // A reused item may still carry the path that setFileCell gave it, so its tooltip and
    // description are cleared along with the new text.
    if (QTableWidgetItem* cell = item(row - 1, column)) {
        cell->setText(text);
        cell->setToolTip(QString());
        cell->setData(Qt::AccessibleDescriptionRole, QVariant());
    } else {
        setItem(row - 1, column, new QTableWidgetItem(text));
    }
}

// Widths go to the columns from the left; columns beyond the end of the list keep theirs.
void StringGrid::setColumnWidths(std::initializer_list<int> widths) {
    int c = 0;
    for (int w : widths) setColumnWidth(c++, w);
}

// A stretched section gets its size from the header, so neither dragging nor setColumnWidths sets
// it any more.
void StringGrid::setStretchColumn(int column) {
    horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
}

// setCell has to run first, since it clears the tooltip and description that are filled in
// afterwards. A heading cell gets the file name only. Outside the grid nothing happens, as no item
// is found there.
void StringGrid::setFileCell(int column, int row, const QString& path) {
    setCell(column, row, QFileInfo(path).fileName());
    if (row == 0) return;
    if (QTableWidgetItem* cell = item(row - 1, column)) {
        const QString whole = QDir::toNativeSeparators(path);
        cell->setToolTip(whole);
        cell->setData(Qt::AccessibleDescriptionRole, whole);
    }
}

// Brings back the cell saved by focusOutEvent, unless one is already current. NoUpdate moves the
// current cell without touching the selection. If the saved cell's row has been removed, the
// persistent index is invalid and nothing is restored.
void StringGrid::focusInEvent(QFocusEvent* event) {
    if (!currentIndex().isValid() && lastCurrent_.isValid())
        selectionModel()->setCurrentIndex(lastCurrent_, QItemSelectionModel::NoUpdate);
    QTableWidget::focusInEvent(event);
}

void StringGrid::focusOutEvent(QFocusEvent* event) {
    QTableWidget::focusOutEvent(event);
    // A context menu borrows the keyboard only for a moment.
    if (event->reason() == Qt::PopupFocusReason) return;
    // Saved before the current cell is cleared on the next line. Being persistent, the index
    // follows its cell when rows are inserted or removed above it.
    lastCurrent_ = currentIndex();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

QRect StringGrid::visualRect(const QModelIndex& index) const {
    return isVisible() ? QTableWidget::visualRect(index) : QRect();
}

// Heading and data rows share one height, so both headers are set together.
void StringGrid::setRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

}  // namespace vorin
