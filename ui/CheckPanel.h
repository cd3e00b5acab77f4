#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The timing check panel of the Correction page: what the check found, one
// row per finding (choosing a row selects its subtitle in the text), a count
// per kind, the choice to put the subtitles in order first, and "Napraw",
// which repairs what can be repaired, beside "Anuluj". It stands beside the
// text rather than over it, so that the chosen line shows.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <cstddef>
#include <vector>

#include "correct/Check.h"
#include "ui/InputPanel.h"

namespace vorin {

class CheckPanel : public InputPanel {
    Q_OBJECT
public:
    explicit CheckPanel(QWidget* parent);

    QLabel* heading;
    QListWidget* findings;
    QLabel* summary;
    // The limits: the shortest duration in milliseconds, characters a second,
    // characters a line. Changed, the check runs again (limitsChanged()).
    QLineEdit* minDuration;
    QLineEdit* maxCps;
    QLineEdit* maxLine;
    QCheckBox* sort;

    // The limits the fields give; a field that is no positive number keeps
    // its default.
    CheckLimits limits() const;

    // Fills the list and the counts from what the check found in `file`.
    void fill(const CheckedFile& file, const LineList& lines, const std::vector<Finding>& found);

    std::vector<QWidget*> tabOrder() const override;

Q_SIGNALS:
    // A row was chosen: the lines of its subtitle, from `first` to `last`.
    void linesChosen(std::size_t first, std::size_t last);
    void limitsChanged();
};

}  // namespace vorin
