#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// A page of the window's page control. Each page keeps its own workflow
// state, an enum of its own; the action button tables read it as a row index.

#include <QWidget>

namespace vorin {

class Page : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The row of the action button tables for the page's state.
    virtual int stateRow() const = 0;

Q_SIGNALS:
    void shown();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace vorin
