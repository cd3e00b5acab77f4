// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PartCountPanel.h"

#include <QApplication>
#include <QKeyEvent>

#include "ui/Controls.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

PartCountPanel::PartCountPanel(QWidget* parent) : BevelPanel(Bevel::Lowered, Bevel::Raised, parent) {
    setAccessibleName(Tx(texts::kNamePartCountPanel));
    setFont(ArialFont(15));
    heading = MakeLabel(this, texts::kPartCountHeading, 18, 16);
    frame = new BevelFrame(QRect(24, 48, 281, 58), this);
    QStringList counts;
    for (const char* item : texts::kPartCounts) counts << Tx(item);
    count = MakeList(this, QRect(130, 64, 66, 25), counts, 17);
    count->setAccessibleName(Tx(texts::kNamePartCount));
    cancel = MakeButton(this, texts::kCancel, QRect(17, 121, 96, 32), CancelGlyph());
    confirm = MakeButton(this, texts::kOk, QRect(213, 121, 97, 32), OkGlyph());
}

std::vector<QWidget*> PartCountPanel::tabOrder() const { return {count, cancel, confirm}; }

void PartCountPanel::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A focused button is pressed by the window's own Enter handling.
    if (plain && enter && !qobject_cast<QAbstractButton*>(QApplication::focusWidget()) && confirm->isEnabled()) {
        confirm->click();
        event->accept();
        return;
    }
    BevelPanel::keyPressEvent(event);
}

}  // namespace vorin
