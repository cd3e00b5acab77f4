// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ShiftPanel.h"

#include "ui/Controls.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

// Lays out the shift's controls at fixed pixel positions inside the panel and starts every time
// field at zero. The controls are public members, and the constructor connects nothing to them. A
// control added here that takes the keyboard must also be put into tabOrder().
ShiftPanel::ShiftPanel(QWidget* parent) : InputPanel(Bevel::Lowered, Bevel::Raised, texts::kNameShiftPanel, parent) {
    heading = MakeLabel(this, texts::kShiftHeading, 16, 16);
    frame = new BevelFrame(QRect(16, 48, 337, 73), this);
    // Add is item 0 and Subtract item 1, so swapping them changes what an index into this list
    // means.
    direction = MakeList(this, QRect(40, 72, 75, 25), {Tx(texts::kAdd), Tx(texts::kSubtract)}, 17);
    direction->setAccessibleName(Tx(texts::kNameDirection));
    // Screen readers on Linux call a list by its current item and name it by
    // the caption that labels it: the heading asks for what the list starts.
    heading->setBuddy(direction);
    hoursCaption = MakeLabel(this, texts::kHoursCaption, 129, 56, 11);
    hours = MakeField(this, QRect(136, 72, 25, 25), texts::kNameHours);
    hoursSeparator = MakeLabel(this, texts::kColon, 171, 76, 15, true);
    minutesCaption = MakeLabel(this, texts::kMinutesCaption, 180, 56, 11);
    minutes = MakeField(this, QRect(184, 72, 25, 25), texts::kNameMinutes);
    minutesSeparator = MakeLabel(this, texts::kColon, 219, 76, 15, true);
    secondsCaption = MakeLabel(this, texts::kSecondsCaption, 223, 56, 11);
    seconds = MakeField(this, QRect(232, 72, 25, 25), texts::kNameSeconds);
    secondsSeparator = MakeLabel(this, texts::kComma, 267, 76, 15, true);
    milliseconds = MakeField(this, QRect(280, 72, 49, 25), texts::kNameMilliseconds);
    // The length cap limits characters, not values: by itself it would still let 75 into the
    // minutes.
    for (QLineEdit* field : {hours, minutes, seconds}) {
        field->setMaxLength(2);
        field->setText(Tx(texts::kTwoZeros));
    }
    // Milliseconds run to 999, so this field takes three characters and is set apart from the
    // two-digit loop.
    milliseconds->setMaxLength(3);
    milliseconds->setText(Tx(texts::kThreeZeros));
    makeConfirm(QRect(256, 136, 97, 32));
    makeCancel(QRect(17, 136, 96, 32));
}

// Follows the row from left to right, then the buttons, cancel first. Captions and separators take
// no input and are left out.
std::vector<QWidget*> ShiftPanel::tabOrder() const {
    return {direction, hours, minutes, seconds, milliseconds, cancel, confirm};
}

}  // namespace vorin
