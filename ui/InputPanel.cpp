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
    if (auto* field = qobject_cast<QLineEdit*>(first)) field->selectAll();
}

void InputPanel::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto usable = [](QAbstractButton* b) { return b != nullptr && b->isVisible() && b->isEnabled(); };
    if (plain && enter && !qobject_cast<QAbstractButton*>(QApplication::focusWidget()) && usable(confirm)) {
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

}  // namespace vorin
