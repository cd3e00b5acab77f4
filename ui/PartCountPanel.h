#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The part-count panel of the Join/split page: into how many target parts the
// joined subtitles are cut.

#include <QComboBox>
#include <QLabel>
#include <vector>

#include "ui/BevelFrame.h"
#include "ui/BevelPanel.h"
#include "ui/BitmapButton.h"

namespace vorin {

class PartCountPanel : public BevelPanel {
    Q_OBJECT
public:
    explicit PartCountPanel(QWidget* parent);

    QLabel* heading;
    BevelFrame* frame;
    QComboBox* count;  // item i is i + 1 parts
    BitmapButton* cancel;
    BitmapButton* confirm;

    std::vector<QWidget*> tabOrder() const;

protected:
    // Enter in the list confirms the count chosen: the panel's confirm button
    // is its default, not the window's main action, which would only bring the
    // panel up again.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vorin
