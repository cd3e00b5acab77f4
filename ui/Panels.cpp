/*
 * Builds bevelled panels and their controls at fixed pixel positions. Small factory helpers create
 * a child, place it and return a pointer that the parent widget owns. The panel constructors fill
 * their public members once and connect no signals, so what a button click does is decided outside
 * the panel. Field and text colours are written into the widget's palette for the active, inactive
 * and disabled groups alike, so a field keeps them when it is disabled. TabOrder() only lists the
 * controls; it does not itself change the focus chain.
 */
#include "ui/Panels.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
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
    // Only the height is replaced; the width stays the style's own, so a long item can still widen
    // the list.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height_);
    }

private:
    int height_;
};

QComboBox* MakeList(QWidget* parent, const QRect& geometry, const QStringList& items, int itemHeight) {
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    list->addItems(items);
    // A view does not take ownership of its delegate, so the combo box is made its parent and
    // deletes it.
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

BitmapButton* MakeButton(QWidget* parent, const char* caption, const QRect& geometry,
                         const QPixmap& glyph) {
    auto* button = new BitmapButton(parent);
    button->setText(Tx(caption));
    button->setGeometry(geometry);
    button->SetGlyph(glyph);
    return button;
}

// Picture() renders anew at each call, so every button gets its own pixmap.
QPixmap OkGlyph() { return Picture("ok", QSize(18, 18)); }
QPixmap CancelGlyph() { return Picture("cancel", QSize(18, 18)); }

const QColor kNavy(0, 0, 128);
const QColor kBlack(0, 0, 0);

}  // namespace

void TabSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt also sends a show event when a minimised window is restored, so receivers must cope with
    // repeated signals.
    Q_EMIT Shown();
}

BevelPanel::BevelPanel(Bevel outer, Bevel inner, QWidget* parent)
    : QFrame(parent), outer_(outer), inner_(inner) {
    // The frame's own drawing is switched off because paintEvent() draws both bevels.
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette p = palette();
    // The automatic fill uses the Window role by default, so that role is given the button colour.
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
}

void BevelPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    // Raised puts light on the top and left and dark on the bottom and right; Lowered swaps them.
    // The second pair of lines is drawn over the first, so the corners they share take the
    // bottom-right colour.
    auto bevel = [&](QRect r, Bevel kind) {
        const QColor& topLeft = kind == Bevel::Raised ? light : dark;
        const QColor& bottomRight = kind == Bevel::Raised ? dark : light;
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    bevel(rect(), outer_);
    // The inner bevel lies one pixel further in: on a panel of 100 by 50 the outer one runs from
    // (0, 0) to (99, 49), the inner one from (1, 1) to (98, 48).
    bevel(rect().adjusted(1, 1, -1, -1), inner_);
}

BevelFrame::BevelFrame(const QRect& geometry, QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Sunken);
    setGeometry(geometry);
}

QFont ArialFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* text, int left, int top, int pixelSize, bool bold) {
    auto* label = new QLabel(parent);
    // With a pixelSize of 0 the label keeps the font inherited from its parent, and bold has no
    // effect.
    if (pixelSize > 0) label->setFont(ArialFont(pixelSize, bold));
    label->setTextFormat(Qt::PlainText);
    label->setText(WithoutAccelerator(Tx(text)));
    label->move(left, top);
    // The size depends on both font and text, so this has to follow them.
    label->adjustSize();
    return label;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    // Labels draw with WindowText and line edits with Text; setting both lets one function serve
    // either kind of widget.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::WindowText, colour);
        p.setColor(group, QPalette::Text, colour);
    }
    widget->setPalette(p);
}

QColor FieldGroundColour(const QPalette& palette, FieldGround ground) {
    // The Active group is read whatever the widget's state, so a disabled field gets the same
    // ground as an enabled one.
    const QColor face = palette.color(QPalette::Active, QPalette::Button);
    if (ground == FieldGround::ButtonFace) return face;
    // Halfway between the face and the highlight of 3-D objects, whatever the
    // style calls its own middle shades.
    const QColor light = palette.color(QPalette::Active, QPalette::Light);
    // Integer division rounds down: a face of 192 and a light of 255 give 447 / 2 = 223.
    return QColor((face.red() + light.red()) / 2, (face.green() + light.green()) / 2,
                  (face.blue() + light.blue()) / 2);
}

void SetFieldBackground(QLineEdit* field, FieldGround ground) {
    QPalette p = field->palette();
    const QColor colour = FieldGroundColour(p, ground);
    // Only Base is written, while the colour is computed from Button and Light, so repeated calls
    // do not drift.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, colour);
    field->setPalette(p);
}

void SetFieldActive(QLineEdit* field) {
    field->setEnabled(true);
    SetFieldBackground(field, FieldGround::ThreeDLight);
    SetTextColour(field, kBlack);
}

TDanePan::TDanePan(QWidget* parent) : BevelPanel(Bevel::Raised, Bevel::Lowered, parent) {
    setAccessibleName(Tx(texts::kNameDanePan));
    // The heading starts empty; code that sets its text must call adjustSize() again, as
    // OkKlatPartData() does.
    Label17 = MakeLabel(this, "", 117, 12, 15);
    SetTextColour(Label17, kNavy);
    // Created before the controls it surrounds, so that it lies beneath them in the stacking
    // order.
    Bevel1 = new BevelFrame(QRect(86, 39, 369, 147), this);

    Label2 = MakeLabel(this, texts::kLabel2, 96, 47, 13);
    SetTextColour(Label2, kBlack);
    Label3 = MakeLabel(this, texts::kLabel3, 288, 47, 13);
    Edit5 = MakeField(this, QRect(121, 71, 121, 23), texts::kNameEdit5);
    Edit6 = MakeField(this, QRect(303, 71, 121, 23), texts::kNameEdit6);
    Label4 = MakeLabel(this, texts::kLabel4, 168, 113, 13);
    Edit4 = MakeField(this, QRect(241, 111, 63, 24), texts::kNameEdit4);
    Edit4->setCursor(Qt::PointingHandCursor);
    Edit4->setLayoutDirection(Qt::LeftToRight);
    Edit4->setFont(ArialFont(13));
    Edit4->setText(Tx(texts::kFrameRateDefault));
    for (QLineEdit* field : {Edit5, Edit6, Edit4}) {
        // All three fields start disabled; SetFieldActive() is the way to open one for input.
        field->setEnabled(false);
        SetFieldBackground(field, FieldGround::ThreeDLight);
    }
    // The captions with an accelerator lead to their field.
    Label2->setText(Tx(texts::kLabel2));
    // QLabel treats an "&" as a shortcut mark only when it has a buddy, so the raw caption
    // replaces the one that MakeLabel() passed through WithoutAccelerator().
    Label2->setBuddy(Edit5);
    Label3->setText(Tx(texts::kLabel3));
    Label3->setBuddy(Edit6);
    Label4->setText(Tx(texts::kLabel4));
    Label4->setBuddy(Edit4);
    // The texts have changed since MakeLabel() sized these labels.
    for (QLabel* label : {Label2, Label3, Label4}) label->adjustSize();

    OkKlat = MakeButton(this, texts::kOk, QRect(460, 87, 75, 49), OkGlyph());
    AnulKlat = MakeButton(this, texts::kAnuluj, QRect(9, 87, 73, 49), CancelGlyph());
    WezDane = MakeButton(this, texts::kWezDane, QRect(136, 143, 273, 33),
                         Picture("film", QSize(17, 15)));
    WezDane->setFont(ArialFont(13));
}

std::vector<QWidget*> TDanePan::TabOrder() const {
    // This is not the order of creation: the two outer buttons come first, and Edit4 precedes
    // Edit5 and Edit6.
    return {OkKlat, AnulKlat, Edit4, Edit5, Edit6, WezDane};
}

TPanel1::TPanel1(QWidget* parent) : BevelPanel(Bevel::Lowered, Bevel::Raised, parent) {
    setAccessibleName(Tx(texts::kNamePanel1));
    Label9 = MakeLabel(this, texts::kLabel9, 16, 16);
    Bevel2 = new BevelFrame(QRect(16, 48, 337, 73), this);
    // Index 0 is kDodaj and index 1 is kOdejmij; code that reads the index depends on this order.
    ComboBox1 = MakeList(this, QRect(40, 72, 75, 25), {Tx(texts::kDodaj), Tx(texts::kOdejmij)}, 17);
    ComboBox1->setAccessibleName(Tx(texts::kNameComboBox1));
    Label13 = MakeLabel(this, texts::kLabel13, 129, 56, 11);
    Edit7 = MakeField(this, QRect(136, 72, 25, 25), texts::kNameEdit7);
    Label10 = MakeLabel(this, texts::kColon, 171, 76, 15, true);
    Label15 = MakeLabel(this, texts::kLabel15, 180, 56, 11);
    Edit8 = MakeField(this, QRect(184, 72, 25, 25), texts::kNameEdit8);
    Label11 = MakeLabel(this, texts::kColon, 219, 76, 15, true);
    Label14 = MakeLabel(this, texts::kLabel14, 223, 56, 11);
    Edit9 = MakeField(this, QRect(232, 72, 25, 25), texts::kNameEdit9);
    Label12 = MakeLabel(this, texts::kComma, 267, 76, 15, true);
    Edit10 = MakeField(this, QRect(280, 72, 49, 25), texts::kNameEdit10);
    for (QLineEdit* field : {Edit7, Edit8, Edit9}) {
        // The limit counts characters, not digits, and the field may be left empty, so its text
        // must still be parsed.
        field->setMaxLength(2);
        field->setText(Tx(texts::kTwoZeros));
    }
    Edit10->setMaxLength(3);
    Edit10->setText(Tx(texts::kThreeZeros));
    BitBtn4 = MakeButton(this, texts::kOk, QRect(256, 136, 97, 32), OkGlyph());
    BitBtn5 = MakeButton(this, texts::kAnuluj, QRect(17, 136, 96, 32), CancelGlyph());
}

std::vector<QWidget*> TPanel1::TabOrder() const {
    return {BitBtn4, BitBtn5, Edit7, Edit8, Edit9, Edit10, ComboBox1};
}

TPanel2::TPanel2(QWidget* parent) : BevelPanel(Bevel::Lowered, Bevel::Raised, parent) {
    setAccessibleName(Tx(texts::kNamePanel2));
    // Set before the label is made, because Label16 has no font of its own and is sized in the
    // inherited one.
    setFont(ArialFont(15));
    Label16 = MakeLabel(this, texts::kLabel16, 18, 16);
    Bevel3 = new BevelFrame(QRect(24, 48, 281, 58), this);
    QStringList counts;
    // Item i has to stand for i + 1 parts, since BitBtn7Click() adds 1 to the index: index 1 gives
    // 2 parts.
    for (const char* count : texts::kPartCounts) counts << Tx(count);
    ComboBox2 = MakeList(this, QRect(130, 64, 66, 25), counts, 17);
    ComboBox2->setAccessibleName(Tx(texts::kNameComboBox2));
    BitBtn6 = MakeButton(this, texts::kAnuluj, QRect(17, 121, 96, 32), CancelGlyph());
    BitBtn7 = MakeButton(this, texts::kOk, QRect(213, 121, 97, 32), OkGlyph());
}

std::vector<QWidget*> TPanel2::TabOrder() const {
    return {ComboBox2, BitBtn6, BitBtn7};
}

void TPanel2::keyPressEvent(QKeyEvent* event) {
    // Enter on the keypad carries KeypadModifier, so that flag is ignored; Shift, Ctrl or Alt
    // still rules the key out.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A focused button is pressed by the window's own Enter handling.
    if (plain && enter && !qobject_cast<QAbstractButton*>(QApplication::focusWidget()) && BitBtn7->isEnabled()) {
        BitBtn7->click();
        // Accepting the event keeps it from travelling on to the parent widget.
        event->accept();
        return;
    }
    // Other keys, and Enter while BitBtn7 is disabled, take the normal route, which passes unused
    // keys to the parent.
    BevelPanel::keyPressEvent(event);
}

}  // namespace vorin
