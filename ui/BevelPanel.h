#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// A panel drawn with two bevels, an outer and an inner one, on the button face
// colour. Each bevel is one window pixel wide at the normal scale and always a
// whole number of device pixels, so that no edge goes missing or blurs when the
// window is scaled by a fraction (QT_SCALE_FACTOR=1.5).

#include <QFrame>

class QPainter;

namespace vorin {

enum class Bevel { Raised, Lowered };

// Draws the two bevels around `widget`'s rectangle with `painter`, which paints
// on the widget.
void DrawBevels(QPainter& painter, const QWidget& widget, Bevel outer, Bevel inner);

class BevelPanel : public QFrame {
    Q_OBJECT
public:
    using Bevel = vorin::Bevel;
    BevelPanel(Bevel outer, Bevel inner, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel outer_;
    Bevel inner_;
};

}  // namespace vorin
