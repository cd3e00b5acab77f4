#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The frame of a view or grid drawn again above its own contents. At a
// fractional scale (QT_SCALE_FACTOR=1.5) the contents start inside the device
// pixel that holds the frame's edge and paint over it, so a top or left edge
// vanished; the overlay puts the edge back, on whole device pixels. At whole
// scales it draws nothing: the frame is already exact.

#include <QWidget>

class QFrame;

namespace vorin {

class FrameOverlay : public QWidget {
    Q_OBJECT
public:
    explicit FrameOverlay(QFrame* frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFrame* frame_;
};

}  // namespace vorin
