#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The frame-rate change panel of the Correction page: the rate the text was
// made for and the rate it is to be made for, each typed or picked from the
// common ones, and the confirm and cancel buttons.

#include <QComboBox>
#include <QLabel>
#include <vector>

#include "ui/BevelFrame.h"
#include "ui/InputPanel.h"

namespace vorin {

class RetimePanel : public InputPanel {
    Q_OBJECT
public:
    explicit RetimePanel(QWidget* parent);

    QLabel* heading;
    BevelFrame* frame;
    QLabel* fromCaption;
    QComboBox* from;  // frames per second the text was made for
    QLabel* toCaption;
    QComboBox* to;  // frames per second it is to be made for
    QLabel* hint;

    std::vector<QWidget*> tabOrder() const override;
};

}  // namespace vorin
