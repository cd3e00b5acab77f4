#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The two-point synchronisation panel of the Correction page: two subtitles'
// numbers and the times at which they must start, each time in the offset
// panel's form, and the confirm and cancel buttons. A click on a line of the
// text fills in the number of its subtitle.

#include <QLabel>
#include <QLineEdit>
#include <array>
#include <cstddef>
#include <vector>

#include "ui/BevelFrame.h"
#include "ui/InputPanel.h"

namespace vorin {

class SyncPanel : public InputPanel {
    Q_OBJECT
public:
    explicit SyncPanel(QWidget* parent);

    // One of the two points.
    struct Point {
        QLabel* caption;
        QLineEdit* number;  // the subtitle, counted from 1
        QLineEdit* hours;
        QLineEdit* minutes;
        QLineEdit* seconds;
        QLineEdit* milliseconds;
    };

    QLabel* heading;
    BevelFrame* frame;
    std::array<Point, 2> points;
    QLabel* hint;

    // The number of a chosen subtitle goes into the point whose number field
    // had the keyboard last, or else into the one not filled last.
    void fillNumber(std::size_t subtitle);
    // The view the subtitles are chosen in: Tab goes round the panel and it.
    void chooseIn(QWidget* view);

    std::vector<QWidget*> tabOrder() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::vector<QWidget*> cycle() const override;

private:
    std::size_t next_ = 0;  // the point the next click fills
    QWidget* view_ = nullptr;
};

}  // namespace vorin
