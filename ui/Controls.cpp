// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Controls.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

#include "ui/Pictures.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

// The drop-down lists show their items at a fixed height.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The width stays what the base delegate works out for the item's text; only the height is
        // replaced, so long items are still measured in full.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height_);
    }

private:
    int height_;
};

}  // namespace

QComboBox* MakeList(QWidget* parent, const QRect& geometry, const QStringList& items, int itemHeight) {
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    list->addItems(items);
    // A view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    list->view()->setItemDelegate(new FixedHeightDelegate(itemHeight, list));
    list->setGeometry(geometry);
    return list;
}

QLineEdit* MakeField(QWidget* parent, const QRect& geometry, const char* accessibleName) {
    auto* field = new QLineEdit(parent);
    field->setGeometry(geometry);
    field->setAccessibleName(Tx(accessibleName));
    return field;
}

BitmapButton* MakeButton(QWidget* parent, const char* caption, const QRect& geometry, const QPixmap& glyph) {
    auto* button = new BitmapButton(parent);
    button->setText(Tx(caption));
    button->setGeometry(geometry);
    button->setGlyph(glyph);
    return button;
}

QPixmap OkGlyph() { return Picture("ok", QSize(18, 18)); }
QPixmap CancelGlyph() { return Picture("cancel", QSize(18, 18)); }

QFont ArialFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Arial"));
    // A size in pixels, unlike one in points, does not change with the screen's resolution
    // setting, so text keeps fitting places given in pixels.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* text, int left, int top, int pixelSize, bool bold) {
    auto* label = new QLabel(parent);
    // At the default size of 0 the label keeps its inherited font, and `bold` then has no effect.
    if (pixelSize > 0) label->setFont(ArialFont(pixelSize, bold));
    label->setTextFormat(Qt::PlainText);
    label->setText(WithoutAccelerator(Tx(text)));
    label->move(left, top);
    // Measured last, since the size depends on both the font and the text set above.
    label->adjustSize();
    return label;
}

void LeadTo(QLabel* caption, const char* text, QWidget* field) {
    // The text is set anew because MakeLabel took its accelerator out; with a buddy, QLabel reads
    // "&" as the mark of the shortcut key. The width can change, hence the new adjustSize().
    caption->setText(Tx(text));
    caption->setBuddy(field);
    caption->adjustSize();
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Labels draw with WindowText and entry fields with Text, so setting both serves either
        // kind of widget.
        p.setColor(group, QPalette::WindowText, colour);
        p.setColor(group, QPalette::Text, colour);
    }
    widget->setPalette(p);
}

QColor FieldGroundColour(const QPalette& palette, FieldGround ground) {
    const QColor face = palette.color(QPalette::Active, QPalette::Button);
    if (ground == FieldGround::ButtonFace) return face;
    // Halfway between the face and the highlight of 3-D objects, whatever the
    // style calls its own middle shades.
    const QColor light = palette.color(QPalette::Active, QPalette::Light);
    // Each channel is averaged in whole numbers, rounding down: a face of 240 and a light of 255
    // give 247.
    return QColor((face.red() + light.red()) / 2, (face.green() + light.green()) / 2, (face.blue() + light.blue()) / 2);
}

void SetFieldBackground(QLineEdit* field, FieldGround ground) {
    QPalette p = field->palette();
    const QColor colour = FieldGroundColour(p, ground);
    // Set for the disabled group too, so the ground does not change when the field is disabled.
    // Only Base is written, while the colour comes from Button and Light, so repeated calls give
    // the same result.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, colour);
    field->setPalette(p);
}

void SetFieldActive(QLineEdit* field) {
    field->setEnabled(true);
    SetFieldBackground(field, FieldGround::ThreeDLight);
    SetTextColour(field, kBlack);
}

}  // namespace vorin
