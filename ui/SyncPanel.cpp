// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SyncPanel.h"

#include <QEvent>
#include <QKeyEvent>

#include "ui/Controls.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

// Builds two rows, each pairing a subtitle number with a time. The numbers can be typed or filled
// in by fillNumber, which writes to the row held in next_. The event filter moves next_ to the
// number field that gets the focus, and also lets Tab pass from the view given to chooseIn back
// into the panel.
SyncPanel::SyncPanel(QWidget* parent) : InputPanel(Bevel::Lowered, Bevel::Raised, texts::kNameSyncPanel, parent) {
    heading = MakeLabel(this, texts::kSyncHeading, 16, 12);
    frame = new BevelFrame(QRect(16, 36, 337, 85), this);
    const char* const captions[] = {texts::kSyncFirstCaption, texts::kSyncSecondCaption};
    const char* const numberNames[] = {texts::kNameSyncFirst, texts::kNameSyncSecond};
    for (int k = 0; k < 2; ++k) {
        // The rows start at 44 and 78; the second ends at 78 + 25 = 103, inside the frame, which
        // ends at 121.
        const int top = 44 + 34 * k;
        Point& p = points[k];
        p.caption = MakeLabel(this, captions[k], 24, top + 4, 12);
        p.number = MakeField(this, QRect(104, top, 57, 25), numberNames[k]);
        p.hours = MakeField(this, QRect(176, top, 25, 25), texts::kNameHours);
        MakeLabel(this, texts::kColon, 204, top + 4, 15, true);
        p.minutes = MakeField(this, QRect(212, top, 25, 25), texts::kNameMinutes);
        MakeLabel(this, texts::kColon, 240, top + 4, 15, true);
        p.seconds = MakeField(this, QRect(248, top, 25, 25), texts::kNameSeconds);
        MakeLabel(this, texts::kComma, 277, top + 4, 15, true);
        p.milliseconds = MakeField(this, QRect(288, top, 49, 25), texts::kNameMilliseconds);
        LeadTo(p.caption, captions[k], p.number);
        // Nine digits make at most 999999999, which still fits a signed 32-bit integer.
        p.number->setMaxLength(9);
        for (QLineEdit* field : {p.hours, p.minutes, p.seconds}) {
            field->setMaxLength(2);
            field->setText(Tx(texts::kTwoZeros));
        }
        p.milliseconds->setMaxLength(3);
        p.milliseconds->setText(Tx(texts::kThreeZeros));
        // Only the number fields are watched, so entering a time field leaves next_ as it is.
        p.number->installEventFilter(this);
        // Screen readers tell the two rows' time fields apart.
        const QString row = Tx(k == 0 ? texts::kNameSyncFirstTime : texts::kNameSyncSecondTime);
        // Nothing is put between the two parts, so any space or punctuation has to come from the
        // texts themselves.
        p.hours->setAccessibleName(row + Tx(texts::kNameHours));
        p.minutes->setAccessibleName(row + Tx(texts::kNameMinutes));
        p.seconds->setAccessibleName(row + Tx(texts::kNameSeconds));
        p.milliseconds->setAccessibleName(row + Tx(texts::kNameMilliseconds));
    }
    hint = MakeLabel(this, texts::kSyncHint, 24, 124, 10);
    makeConfirm(QRect(256, 142, 97, 32));
    makeCancel(QRect(17, 142, 96, 32));
}

// Successive calls alternate between the rows: with next_ at 0 the first is filled and next_
// becomes 1, then the second is filled and it returns to 0. next_ must stay 0 or 1, as it indexes
// points.
void SyncPanel::fillNumber(std::size_t subtitle) {
    points[next_].number->setText(QString::number(subtitle));
    next_ = 1 - next_;
}

// The view must not be null. A view chosen earlier keeps the filter, but eventFilter handles Tab
// only for the one in view_.
void SyncPanel::chooseIn(QWidget* view) {
    view_ = view;
    view->installEventFilter(this);
}

// The panel's own order with the view added at the end, after confirm. Until chooseIn has been
// called there is no view to add.
std::vector<QWidget*> SyncPanel::cycle() const {
    std::vector<QWidget*> order = tabOrder();
    if (view_ != nullptr) order.push_back(view_);
    return order;
}

bool SyncPanel::eventFilter(QObject* watched, QEvent* event) {
    // Focus decides which row is filled next: after a click into the second number, fillNumber
    // writes there. The event itself is not held back.
    if (event->type() == QEvent::FocusIn) {
        for (std::size_t k = 0; k < points.size(); ++k)
            if (watched == points[k].number) next_ = k;
    }
    // From the view, Tab goes on round the panel while it is up.
    if (watched == view_ && event->type() == QEvent::KeyPress && !isHidden()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is masked out because it only reverses the direction. With Ctrl or Alt held the
        // key is not plain and goes on as usual.
        const bool plain = (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
        // Tab alone moves forward; Shift+Tab moves back, whether it arrives as Backtab or as Tab
        // with Shift. Returning true keeps the key from the view, which might otherwise handle Tab
        // itself.
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
            return focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
    }
    return InputPanel::eventFilter(watched, event);
}

// Each row goes from its number through its time before the next row starts: ten fields, then
// cancel and confirm. cycle() builds on this order.
std::vector<QWidget*> SyncPanel::tabOrder() const {
    std::vector<QWidget*> order;
    for (const Point& p : points)
        for (QWidget* w : {p.number, p.hours, p.minutes, p.seconds, p.milliseconds}) order.push_back(w);
    order.push_back(cancel);
    order.push_back(confirm);
    return order;
}

}  // namespace vorin
