#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// A table of text cells addressed as (column, row) with row 0 the heading row,
// which stays in view when the data rows scroll. Cells cannot be edited; the
// arrow keys move between them and Tab leaves the grid; columns can be widened
// by dragging the heading.

#include <QTableWidget>

namespace vorin {

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    StringGrid(int columns, QWidget* parent = nullptr);

    // Rows including the heading row; at least 1.
    int rows() const { return rowCount() + 1; }
    void setRows(int rows);

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    void setColumnWidths(std::initializer_list<int> widths);
    // The column that takes whatever width the others leave, so that all of
    // them share a wider grid; the others keep their widths and can be dragged.
    void setStretchColumn(int column);
    // A cell naming a file: it shows the file's name, shortened in the middle
    // when the column is too narrow, and gives the whole path as its tooltip
    // and its accessible description.
    void setFileCell(int column, int row, const QString& path);
    void setRowHeight(int height);

protected:
    // A cell is current only while the grid has the keyboard, so that screen
    // readers hear of no focused cell in a grid they are not in (nor in one
    // on a page out of sight); the cell comes back with the keyboard.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

public:
    // Out of sight (its page hidden), no cell has a place on the screen, so
    // screen readers hear that none is showing.
    QRect visualRect(const QModelIndex& index) const override;

private:
    QPersistentModelIndex lastCurrent_;
};

}  // namespace vorin
