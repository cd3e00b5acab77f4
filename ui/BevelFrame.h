#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// A sunken rectangle that groups controls and does nothing else: a lowered
// bevel outside a raised one, in whole device pixels at every scale.

#include <QFrame>

namespace vorin {

class BevelFrame : public QFrame {
    Q_OBJECT
public:
    BevelFrame(const QRect& geometry, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vorin
