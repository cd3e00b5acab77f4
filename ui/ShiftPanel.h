#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The time offset panel of the Correction page: hours, minutes, seconds and
// milliseconds of the shift, its direction, and the confirm and cancel buttons.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <vector>

#include "ui/BevelFrame.h"
#include "ui/InputPanel.h"

namespace vorin {

class ShiftPanel : public InputPanel {
    Q_OBJECT
public:
    explicit ShiftPanel(QWidget* parent);

    QLabel* heading;
    BevelFrame* frame;
    QComboBox* direction;  // add or subtract
    QLabel* hoursCaption;
    QLineEdit* hours;
    QLabel* hoursSeparator;
    QLabel* minutesCaption;
    QLineEdit* minutes;
    QLabel* minutesSeparator;
    QLabel* secondsCaption;
    QLineEdit* seconds;
    QLabel* secondsSeparator;
    QLineEdit* milliseconds;

    std::vector<QWidget*> tabOrder() const override;
};

}  // namespace vorin
