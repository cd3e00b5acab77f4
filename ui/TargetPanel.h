#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The target panel of the Convert page: the formats a file can be converted
// to besides those with buttons of their own, one of them to choose. Arrows or
// a format's first letter choose one, Enter or a double click converts.

#include <QLabel>
#include <QListWidget>
#include <vector>

#include "core/format/Format.h"
#include "ui/InputPanel.h"

namespace vorin {

class TargetPanel : public InputPanel {
    Q_OBJECT
public:
    // Lists `targets` in their order; the first one is chosen until another is.
    TargetPanel(const std::vector<SubtitleFormat>& targets, QWidget* parent);

    QLabel* heading;
    QListWidget* formats;  // an item per target, in the order given

    std::vector<QWidget*> tabOrder() const override;
    // The format of the item chosen.
    SubtitleFormat chosen() const;
    // Chooses the item of `format`; false when it is not listed.
    bool choose(SubtitleFormat format);
};

}  // namespace vorin
