#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The part-count panel of the Join/split page: into how many target parts the
// joined subtitles are cut.

#include <QComboBox>
#include <QLabel>
#include <vector>

#include "ui/BevelFrame.h"
#include "ui/InputPanel.h"

namespace vorin {

class PartCountPanel : public InputPanel {
    Q_OBJECT
public:
    explicit PartCountPanel(QWidget* parent);

    QLabel* heading;
    BevelFrame* frame;
    QComboBox* count;  // item i is i + 1 parts

    std::vector<QWidget*> tabOrder() const override;
};

}  // namespace vorin
