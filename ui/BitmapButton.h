#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// A push button with a glyph on the left and a caption: the glyph stands
// Margin pixels from the left edge (or, with Margin -1, glyph and caption are
// centred together) and the caption follows Spacing pixels after the glyph.
// Being a QPushButton, its caption is its accessible name and "&" in the
// caption gives its Alt accelerator.

#include <QPixmap>
#include <QPushButton>

namespace vorin {

class BitmapButton : public QPushButton {
    Q_OBJECT
public:
    explicit BitmapButton(QWidget* parent = nullptr);

    // A glyph assignment copies the picture into the button. Without a
    // disabled picture, a greyed copy of the normal one is used.
    void setGlyph(const QPixmap& glyph, const QPixmap& disabledGlyph = QPixmap());
    const QPixmap& glyph() const { return glyph_; }

    void setMargin(int margin);
    int margin() const { return margin_; }
    void setSpacing(int spacing);
    int spacing() const { return spacing_; }

    // Where the glyph and the caption are drawn, in the button's coordinates
    // (not pressed).
    QRect glyphRect() const;
    QRect captionRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap glyph_;
    QPixmap disabledGlyph_;
    int margin_ = -1;
    int spacing_ = 4;
};

// The caption as displayed: "&&" shows one "&", a single "&" only underlines.
QString WithoutAccelerator(const QString& caption);

}  // namespace vorin
