// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PartCountPanel.h"

#include "ui/Controls.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

PartCountPanel::PartCountPanel(QWidget* parent)
    : InputPanel(Bevel::Lowered, Bevel::Raised, texts::kNamePartCountPanel, parent) {
    setFont(ArialFont(15));
    heading = MakeLabel(this, texts::kPartCountHeading, 18, 16);
    frame = new BevelFrame(QRect(24, 48, 281, 58), this);
    QStringList counts;
    for (const char* item : texts::kPartCounts) counts << Tx(item);
    count = MakeList(this, QRect(130, 64, 66, 25), counts, 17);
    count->setAccessibleName(Tx(texts::kNamePartCount));
    // A list is named by the caption that labels it (see the offset panel).
    heading->setBuddy(count);
    makeCancel(QRect(17, 121, 96, 32));
    makeConfirm(QRect(213, 121, 97, 32));
}

std::vector<QWidget*> PartCountPanel::tabOrder() const { return {count, cancel, confirm}; }

}  // namespace vorin
