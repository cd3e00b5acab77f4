// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FrameOverlay.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QStyleOptionFrame>
#include <cmath>

namespace vorin {

FrameOverlay::FrameOverlay(QFrame* frame) : QWidget(frame), frame_(frame) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(frame->rect());
    raise();
    frame->installEventFilter(this);
}

bool FrameOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frame_ && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        setGeometry(frame_->rect());
        raise();  // above scroll bars and corners the frame makes later
    }
    return QWidget::eventFilter(watched, event);
}

void FrameOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The scale the painter really draws at, also when the window is rendered
    // into an image.
    const qreal ratio = painter.deviceTransform().m11();
    if (ratio == std::floor(ratio)) return;
    // From the first whole device pixel of the frame, as the style would
    // draw it at a whole scale.
    const QPointF origin = painter.deviceTransform().map(QPointF(0, 0));
    painter.translate((std::ceil(origin.x()) - origin.x()) / ratio, (std::ceil(origin.y()) - origin.y()) / ratio);
    QStyleOptionFrame option;
    option.initFrom(frame_);
    option.rect = rect();
    option.frameShape = QFrame::Shape(frame_->frameShape());
    option.lineWidth = frame_->lineWidth();
    option.midLineWidth = frame_->midLineWidth();
    if (frame_->frameShadow() == QFrame::Sunken) option.state |= QStyle::State_Sunken;
    if (frame_->frameShadow() == QFrame::Raised) option.state |= QStyle::State_Raised;
    frame_->style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, frame_);
}

}  // namespace vorin
