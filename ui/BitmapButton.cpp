// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BitmapButton.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "ui/Pictures.h"

namespace vorin {

// Lets the style draw a push button's bevel and places the glyph and caption by its own
// arithmetic. glyphRect works out the glyph's place, captionRect continues from it, and paintEvent
// draws at both, so what they report is where the contents appear on a button that is not pressed.
// Widths are measured on the caption without its accelerator marks, while the drawing gets the raw
// text so that the style can underline the letter.
QString WithoutAccelerator(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // "Cut && &Paste" becomes "Cut & Paste": a pair gives one "&" and its second half is
            // skipped, while a lone one is dropped. The length check comes first because a caption
            // may end in "&".
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

// In a dialog a push button is auto-default unless told otherwise, and Enter would then press it
// while it has the focus.
BitmapButton::BitmapButton(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }

void BitmapButton::setGlyph(const QPixmap& glyph, const QPixmap& disabledGlyph) {
    glyph_ = glyph;
    // A grey copy is made only when there is a glyph to copy. Setting a null glyph alone clears
    // both pictures.
    disabledGlyph_ = disabledGlyph.isNull() && !glyph.isNull() ? DisabledPicture(glyph) : disabledGlyph;
    update();
}

void BitmapButton::setMargin(int margin) {
    margin_ = margin;
    update();
}

void BitmapButton::setSpacing(int spacing) {
    spacing_ = spacing;
    update();
}

QRect BitmapButton::glyphRect() const {
    // The size is in window units, not pixels: a 32 by 32 picture with a device pixel ratio of 2
    // counts as 16 by 16.
    const QSize glyph = glyph_.isNull() ? QSize(0, 0) : glyph_.deviceIndependentSize().toSize();
    const QString caption = WithoutAccelerator(text());
    const int captionWidth = caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption);
    const int gap = glyph.isEmpty() || caption.isEmpty() ? 0 : spacing_;
    int x = margin_;
    // A button 100 wide with a glyph of 16, a gap of 4 and a caption of 40 starts at (100 - 60) /
    // 2 = 20. The gap counts only when both parts are there, so a lone glyph or caption is centred
    // exactly.
    if (margin_ < 0) x = (width() - (glyph.width() + gap + captionWidth)) / 2;
    return QRect(QPoint(x, (height() - glyph.height()) / 2), glyph);
}

QRect BitmapButton::captionRect() const {
    const QRect glyph = glyphRect();
    const QString caption = WithoutAccelerator(text());
    const int captionWidth = caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption);
    const int gap = glyph.isEmpty() || caption.isEmpty() ? 0 : spacing_;
    // QRect::right() is the last column inside, hence the 1: a glyph at 20, 16 wide, ends at 35,
    // and with a gap of 4 the caption starts at 40. An empty glyph has its right one below its
    // left, so the caption starts at the margin itself.
    return QRect(glyph.right() + 1 + gap, 0, captionWidth, height());
}

QSize BitmapButton::sizeHint() const {
    const QSize glyph = glyph_.isNull() ? QSize(0, 0) : glyph_.deviceIndependentSize().toSize();
    const QString caption = WithoutAccelerator(text());
    const int captionWidth = fontMetrics().horizontalAdvance(caption);
    // A margin of -1 counts as 0 here. With a glyph of 16 by 16, spacing 4, a caption of 40 and a
    // font 15 high, the hint is 68 by 26.
    return QSize(qMax(0, margin_) * 2 + glyph.width() + spacing_ + captionWidth + 8,
                 qMax(glyph.height(), fontMetrics().height()) + 10);
}

void BitmapButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With text and icon taken out, the option still carries the pressed and enabled state for the
    // bevel, and the contents are not drawn twice.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // A pressed button moves its contents down and right by one pixel.
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    const QPixmap& glyph = isEnabled() ? glyph_ : disabledGlyph_;
    if (!glyph.isNull()) painter.drawPixmap(glyphRect().topLeft() + shift, glyph);

    if (!text().isEmpty()) {
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        // The raw caption still holds its "&", so one of the two mnemonic flags is needed either
        // way: one underlines the letter, the other just leaves the mark out.
        flags |= style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this) ? Qt::TextShowMnemonic
                                                                                 : Qt::TextHideMnemonic;
        QRect caption = captionRect().translated(shift);
        caption.setWidth(caption.width() + 4);  // room for an italic or bold overhang
        // A caption longer than the button's room goes on two lines.
        const int room = width() - caption.left() - 4;
        // With a width of 60 and the caption at 24 the room is 32, so a caption of 40, 44 with the
        // overhang, is wrapped within 32. The single-line flag has to go, as it would override the
        // wrapping.
        if (caption.width() > room) {
            flags = (flags & ~Qt::TextSingleLine) | Qt::TextWordWrap;
            caption.setWidth(room);
        }
        style()->drawItemText(&painter, caption, flags, palette(), isEnabled(), text(), QPalette::ButtonText);
    }

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        focus.backgroundColor = palette().color(QPalette::Button);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace vorin
