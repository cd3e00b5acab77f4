// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CheckPanel.h"

#include <array>

#include "core/Text.h"
#include "ui/Controls.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

// Where each finding's subtitle starts and ends, kept with its row.
constexpr int kFirstLineRole = Qt::UserRole;
constexpr int kLastLineRole = Qt::UserRole + 1;

}  // namespace

CheckPanel::CheckPanel(QWidget* parent) : InputPanel(Bevel::Lowered, Bevel::Raised, texts::kNameCheckPanel, parent) {
    heading = MakeLabel(this, texts::kCheckHeading, 12, 10);
    findings = new QListWidget(this);
    findings->setGeometry(QRect(12, 30, 236, 146));
    findings->setAccessibleName(Tx(texts::kNameCheckList));
    findings->setFont(ArialFont(11));
    summary = new QLabel(this);
    summary->setGeometry(QRect(12, 180, 236, 32));
    summary->setWordWrap(true);
    summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summary->setFont(ArialFont(10));
    sort = new QCheckBox(Tx(texts::kCheckSort), this);
    sort->setGeometry(QRect(12, 214, 236, 20));
    makeConfirm(QRect(152, 240, 96, 32));
    confirm->setText(Tx(texts::kRepair));
    makeCancel(QRect(12, 240, 96, 32));
    connect(findings, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        const QListWidgetItem* item = findings->item(row);
        Q_EMIT linesChosen(item->data(kFirstLineRole).value<qulonglong>(),
                           item->data(kLastLineRole).value<qulonglong>());
    });
}

void CheckPanel::fill(const CheckedFile& file, const LineList& lines, const std::vector<Finding>& found) {
    findings->clear();
    std::array<std::size_t, kFindingKinds> counts{};
    for (const Finding& f : found) {
        ++counts[static_cast<std::size_t>(f.kind)];
        const CheckedSubtitle& s = file.subtitles[f.subtitle];
        const std::size_t line = s.firstLine;
        auto* item = new QListWidgetItem(Tx(texts::kCheckFinding)
                                             .arg(f.subtitle + 1)
                                             .arg(line + 1)
                                             .arg(Tx(texts::kFindingNames[static_cast<std::size_t>(f.kind)])),
                                         findings);
        item->setData(kFirstLineRole, QVariant::fromValue<qulonglong>(line));
        // An SR block's lines, without the blank lines that end it.
        std::size_t last = s.timeLine;
        if (file.format == SubtitleFormat::Sr) {
            last = s.endLine - 1;
            while (last > s.timeLine && Trim(lines[last]).empty()) --last;
        }
        item->setData(kLastLineRole, QVariant::fromValue<qulonglong>(last));
    }
    QStringList parts;
    for (std::size_t k = 0; k < kFindingKinds; ++k)
        if (counts[k] > 0) parts << Tx(texts::kCheckCount).arg(Tx(texts::kFindingNames[k])).arg(counts[k]);
    summary->setText(found.empty() ? Tx(texts::kCheckClean)
                                   : parts.join(QStringLiteral(", ")) + QStringLiteral("; ") +
                                         Tx(texts::kCheckTotal).arg(found.size()));
    confirm->setEnabled(!found.empty());
}

std::vector<QWidget*> CheckPanel::tabOrder() const { return {confirm, cancel, findings, sort}; }

}  // namespace vorin
