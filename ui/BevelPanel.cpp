// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BevelPanel.h"

#include <QPainter>
#include <cmath>

namespace vorin {

void DrawBevels(QPainter& painter, const QWidget& widget, Bevel outer, Bevel inner) {
    const QColor light = widget.palette().color(QPalette::Light);
    const QColor dark = widget.palette().color(QPalette::Dark);
    // The scale the painter really draws at, also when the window is rendered
    // into an image.
    const qreal ratio = painter.deviceTransform().m11();
    painter.save();
    // Work in device pixels, from the first whole device pixel of the widget:
    // at a fractional scale the widget may start in the middle of one.
    const QPointF origin = painter.deviceTransform().map(QPointF(0, 0));
    painter.scale(1 / ratio, 1 / ratio);
    painter.translate(std::ceil(origin.x()) - origin.x(), std::ceil(origin.y()) - origin.y());
    const int thickness = qMax(1, qRound(ratio));
    const QPointF end = origin + QPointF(widget.width(), widget.height()) * ratio;
    QRect box(0, 0, int(std::floor(end.x()) - std::ceil(origin.x())), int(std::floor(end.y()) - std::ceil(origin.y())));
    for (Bevel kind : {outer, inner}) {
        const QColor& topLeft = kind == Bevel::Raised ? light : dark;
        const QColor& bottomRight = kind == Bevel::Raised ? dark : light;
        painter.fillRect(QRect(box.left(), box.top(), box.width(), thickness), topLeft);
        painter.fillRect(QRect(box.left(), box.top(), thickness, box.height()), topLeft);
        painter.fillRect(QRect(box.left(), box.bottom() + 1 - thickness, box.width(), thickness), bottomRight);
        painter.fillRect(QRect(box.right() + 1 - thickness, box.top(), thickness, box.height()), bottomRight);
        box.adjust(thickness, thickness, -thickness, -thickness);
    }
    painter.restore();
}

BevelPanel::BevelPanel(Bevel outer, Bevel inner, QWidget* parent) : QFrame(parent), outer_(outer), inner_(inner) {
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
}

void BevelPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    DrawBevels(painter, *this, outer_, inner_);
}

}  // namespace vorin
