// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BevelFrame.h"

#include <QPainter>

#include "ui/BevelPanel.h"

namespace vorin {

BevelFrame::BevelFrame(const QRect& geometry, QWidget* parent) : QFrame(parent) {
    // The frame's width as the style's sunken box has it, so that the contents
    // rectangle stays the same; the drawing is our own.
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Sunken);
    setGeometry(geometry);
}

void BevelFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawBevels(painter, *this, Bevel::Lowered, Bevel::Raised);
}

}  // namespace vorin
