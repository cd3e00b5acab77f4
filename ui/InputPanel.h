#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// What every input panel shares: a bevelled panel that asks for a few values
// and ends with OK or "Anuluj". The base makes the two buttons with their
// accelerators, turns a press on either (a click, Enter, Esc, Alt+K, Alt+N)
// into confirmed() or cancelled(), gives the keyboard to the first field when
// the panel opens, and keeps Tab and Shift+Tab going round the panel's
// controls. The window finds every panel among its children: while one is up
// it blocks the action buttons, the other pages and, for a panel standing on
// the window rather than on a page, the page under it.
//
// Adding a panel to a page:
//   1. a class deriving from InputPanel, its fields as named members, that
//      makes its buttons with makeConfirm() and makeCancel() and lists its
//      controls in tabOrder();
//   2. in the page: create it hidden, place() it, list its tabOrder() in the
//      page's, connect confirmed() and cancelled() to the page's handlers
//      through PageHost::guarded(), and open() it from the operation that
//      asks for it (a row of the tables in Workflow.cpp and a case of the
//      page's start()).
// Nothing in MainWindow changes.

#include <QRect>
#include <QStringList>
#include <vector>

#include "ui/BevelPanel.h"
#include "ui/BitmapButton.h"

namespace vorin {

class InputPanel : public BevelPanel {
    Q_OBJECT
public:
    // `accessibleName` is one of the names of Texts.h.
    InputPanel(Bevel outer, Bevel inner, const char* accessibleName, QWidget* parent);

    BitmapButton* confirm = nullptr;  // "OK"
    BitmapButton* cancel = nullptr;   // "Anuluj"

    // The panel's focusable controls in their keyboard order: reading order,
    // top to bottom and left to right, so "Anuluj" before OK.
    virtual std::vector<QWidget*> tabOrder() const = 0;
    // Files dropped on the panel while it is up; a panel that takes them
    // gives true. Others refuse them, as the window does while a panel waits.
    virtual bool takeDroppedFiles(const QStringList& /*files*/) { return false; }

    // Shows the panel above the controls beside it, with the keyboard in
    // `first` and its text selected, so that typing replaces it.
    void open(QWidget* first);

Q_SIGNALS:
    void confirmed();
    void cancelled();

protected:
    // The two buttons at their places on the panel, made in the order the
    // panel calls these.
    void makeConfirm(const QRect& geometry);
    void makeCancel(const QRect& geometry);

    // Enter in a field presses OK: the panel's confirm button is its
    // default, not the window's main action, which would only bring the
    // panel up again. Esc presses "Anuluj". A focused button is pressed by
    // the window's own Enter handling.
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab go round the panel's usable controls (cycle()) and
    // never leave it for the page or the view behind it.
    bool focusNextPrevChild(bool next) override;
    // The controls Tab goes round: the panel's own, and any control beside
    // the panel that belongs to its work.
    virtual std::vector<QWidget*> cycle() const { return tabOrder(); }
};

}  // namespace vorin
