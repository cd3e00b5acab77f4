// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TargetPanel.h"

#include <string_view>

#include "ui/Controls.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

// "ass;ssa" as "*.ass, *.ssa".
QString Patterns(std::string_view suffixes) {
    QStringList patterns;
    // Empty parts are dropped, so a stray semicolon yields no bare "*.": "ass;;ssa" still becomes
    // "*.ass, *.ssa".
    for (const QString& suffix : QString::fromUtf8(suffixes.data(), static_cast<qsizetype>(suffixes.size()))
                                     .split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns << QStringLiteral("*.") + suffix;
    return patterns.join(QStringLiteral(", "));
}

}  // namespace

TargetPanel::TargetPanel(const std::vector<SubtitleFormat>& targets, QWidget* parent)
    : InputPanel(Bevel::Lowered, Bevel::Raised, texts::kNameTargetPanel, parent) {
    setFont(ArialFont(15));
    heading = MakeLabel(this, texts::kTargetHeading, 18, 14);
    formats = new QListWidget(this);
    formats->setGeometry(QRect(24, 44, 279, 76));
    formats->setAccessibleName(Tx(texts::kNameTargets));
    formats->setSelectionMode(QAbstractItemView::SingleSelection);
    for (SubtitleFormat target : targets) {
        const FormatRow& row = FormatOf(target);
        // Both values go into one arg() call, so a percent sign in the name is not taken for a
        // placeholder. The list given as parent owns the item.
        auto* item = new QListWidgetItem(
            Tx(texts::kTargetItem).arg(QString::fromUtf8(row.name), Patterns(row.suffixes)), formats);
        // The format travels with its item as an int. chosen() and choose() read it back from this
        // role, so the role and the cast must match in those two.
        item->setData(Qt::UserRole, static_cast<int>(target));
    }
    // This needs the items in place. With no targets there is no row 0, the list has no current
    // item and chosen() answers None.
    formats->setCurrentRow(0);
    // The caption names the list and its accelerator leads to it.
    LeadTo(heading, texts::kTargetHeading, formats);
    makeCancel(QRect(17, 134, 96, 32));
    makeConfirm(QRect(213, 134, 97, 32));
    connect(formats, &QListWidget::itemDoubleClicked, this, &InputPanel::confirmed);
}

std::vector<QWidget*> TargetPanel::tabOrder() const { return {formats, cancel, confirm}; }

SubtitleFormat TargetPanel::chosen() const {
    const QListWidgetItem* item = formats->currentItem();
    return item == nullptr ? SubtitleFormat::None : static_cast<SubtitleFormat>(item->data(Qt::UserRole).toInt());
}

// When the format is not listed, the row chosen before stays chosen.
bool TargetPanel::choose(SubtitleFormat format) {
    for (int i = 0; i < formats->count(); ++i) {
        if (static_cast<SubtitleFormat>(formats->item(i)->data(Qt::UserRole).toInt()) == format) {
            formats->setCurrentRow(i);
            return true;
        }
    }
    return false;
}

}  // namespace vorin
