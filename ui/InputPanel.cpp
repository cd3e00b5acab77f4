// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/InputPanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "ui/Controls.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

InputPanel::InputPanel(Bevel outer, Bevel inner, const char* accessibleName, QWidget* parent)
    : BevelPanel(outer, inner, parent) {
    setAccessibleName(Tx(accessibleName));
}

void InputPanel::makeConfirm(const QRect& geometry) {
    confirm = MakeButton(this, texts::kOk, geometry, OkGlyph());
    connect(confirm, &QAbstractButton::clicked, this, &InputPanel::confirmed);
}

void InputPanel::makeCancel(const QRect& geometry) {
    cancel = MakeButton(this, texts::kCancel, geometry, CancelGlyph());
    connect(cancel, &QAbstractButton::clicked, this, &InputPanel::cancelled);
}

void InputPanel::open(QWidget* first) {
    show();
    raise();
    first->setFocus(Qt::OtherFocusReason);
    // Only a line edit has its text selected here; a first control of another kind just takes the
    // focus.
    if (auto* field = qobject_cast<QLineEdit*>(first)) field->selectAll();
}

void InputPanel::keyPressEvent(QKeyEvent* event) {
    // Enter on the numeric keypad carries KeypadModifier, so that flag is ignored; with Ctrl, Alt
    // or Shift held the key goes to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto usable = [](QAbstractButton* b) { return b != nullptr && b->isVisible() && b->isEnabled(); };
    if (plain && enter && !qobject_cast<QAbstractButton*>(QApplication::focusWidget()) && usable(confirm)) {
        // click() emits clicked, so the key reaches confirmed() by the same connection as the
        // mouse.
        confirm->click();
        event->accept();
        return;
    }
    if (plain && event->key() == Qt::Key_Escape && usable(cancel)) {
        cancel->click();
        event->accept();
        return;
    }
    BevelPanel::keyPressEvent(event);
}

bool InputPanel::focusNextPrevChild(bool next) {
    std::vector<QWidget*> usable;
    // The list is built anew at each Tab, so a control disabled or hidden while the panel is open
    // is skipped at once.
    for (QWidget* w : cycle())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) usable.push_back(w);
    // This also keeps the remainder below from dividing by zero.
    if (usable.empty()) return BevelPanel::focusNextPrevChild(next);
    // The focus may be in a part of a control, such as an editable list's field.
    QWidget* focus = QApplication::focusWidget();
    const auto n = static_cast<std::ptrdiff_t>(usable.size());
    std::ptrdiff_t at = -1;
    for (std::ptrdiff_t i = 0; i < n; ++i)
        if (usable[i] == focus || usable[i]->isAncestorOf(focus)) at = i;
    // Going back adds n - 1 instead of subtracting 1, since % of a negative number is negative in
    // C++. With 4 controls, back from 0 is (0 + 3) % 4 = 3 and forward from 3 is 0. When the focus
    // is in none of them, Tab enters at the first and Shift+Tab at the last.
    const std::ptrdiff_t to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    usable[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace vorin
