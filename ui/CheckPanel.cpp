// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CheckPanel.h"

#include <array>

#include "core/IntegerText.h"
#include "core/Text.h"
#include "ui/Controls.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

// The rows the list shows at most; the counts tell the rest.
constexpr std::size_t kMostRows = 10000;

// Where each finding's subtitle starts and ends, kept with its row.
constexpr int kFirstLineRole = Qt::UserRole;
// Both line numbers count from 0 and the last one is included; only the row's text counts from 1.
constexpr int kLastLineRole = Qt::UserRole + 1;

}  // namespace

// Sets up the list of findings, the limits and the repair button. The panel checks nothing itself:
// it reports edited limits with limitsChanged, hands them out through limits(), and shows what
// fill is given.
CheckPanel::CheckPanel(QWidget* parent) : InputPanel(Bevel::Lowered, Bevel::Raised, texts::kNameCheckPanel, parent) {
    heading = MakeLabel(this, texts::kCheckHeading, 12, 10);
    findings = new QListWidget(this);
    findings->setGeometry(QRect(12, 30, 236, 118));
    findings->setAccessibleName(Tx(texts::kNameCheckList));
    findings->setFont(ArialFont(11));
    findings->setUniformItemSizes(true);
    // The three limits in a row under the list, each field after its caption.
    const CheckLimits defaults;
    struct Limit {
        const char* caption;
        const char* name;
        int width;
        QString value;
        QLineEdit** field;
    };
    // Each entry holds the address of the member its field belongs in, and the loop stores the new
    // field there, so limits() can later read the three by name.
    const Limit rows[] = {
        {texts::kCheckMinDuration, texts::kNameCheckMinDuration, 38, QString::number(defaults.minDurationMs),
         &minDuration},
        {texts::kCheckMaxCps, texts::kNameCheckMaxCps, 28, QString::number(defaults.maxCps), &maxCps},
        {texts::kCheckMaxLine, texts::kNameCheckMaxLine, 28,
         QString::number(static_cast<qulonglong>(defaults.maxLineLength)), &maxLine},
    };
    int left = 12;
    for (const Limit& row : rows) {
        QLabel* caption = MakeLabel(this, row.caption, left, 156, 10);
        // The fields follow the measured captions: a first caption 40 wide puts its field at 12 +
        // 40 + 2 = 54 and the next caption at 54 + 38 + 8 = 100.
        left += caption->width() + 2;
        QLineEdit* field = MakeField(this, QRect(left, 152, row.width, 22), row.name);
        left += row.width + 8;
        field->setText(row.value);
        // Six digits reach 999999 at most, well within the 32-bit number that limits() reads.
        field->setMaxLength(6);
        LeadTo(caption, row.caption, field);
        // This comes with Enter or when the field loses the focus, not with each key, so a
        // half-typed number is not reported.
        connect(field, &QLineEdit::editingFinished, this, &CheckPanel::limitsChanged);
        *row.field = field;
    }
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
        const QListWidgetItem* item = row < 0 ? nullptr : findings->item(row);
        // Clearing the list can report row -1, and the closing row that counts the findings left
        // out has no flags and no lines, so neither may be sent on.
        if (item == nullptr || item->flags() == Qt::NoItemFlags) return;
        Q_EMIT linesChosen(item->data(kFirstLineRole).value<qulonglong>(),
                           item->data(kLastLineRole).value<qulonglong>());
    });
}

// The findings must come from this very file and these lines, because their subtitle numbers and
// the line numbers are used as indices without a check.
void CheckPanel::fill(const CheckedFile& file, const LineList& lines, const std::vector<Finding>& found) {
    findings->clear();
    std::array<std::size_t, kFindingKinds> counts{};
    for (const Finding& f : found) {
        // Counted before the row limit is looked at, so that the summary covers the findings that
        // get no row.
        ++counts[static_cast<std::size_t>(f.kind)];
        if (static_cast<std::size_t>(findings->count()) >= kMostRows) continue;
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
    if (found.size() > kMostRows) {
        // With 10003 findings the list has 10000 rows and this one, which says 3. Having no flags,
        // it cannot be selected.
        auto* more = new QListWidgetItem(Tx(texts::kCheckMore).arg(found.size() - kMostRows), findings);
        more->setFlags(Qt::NoItemFlags);
    }
    QStringList parts;
    // Kinds that were not found are left out of the summary.
    for (std::size_t k = 0; k < kFindingKinds; ++k)
        if (counts[k] > 0) parts << Tx(texts::kCheckCount).arg(Tx(texts::kFindingNames[k])).arg(counts[k]);
    summary->setText(found.empty() ? Tx(texts::kCheckClean)
                                   : parts.join(QStringLiteral(", ")) + QStringLiteral("; ") +
                                         Tx(texts::kCheckTotal).arg(found.size()));
    confirm->setEnabled(!found.empty());
}

// A field that is empty, not a number, zero or negative leaves its limit at the default and
// reports no error, so a caller can use the result as it is.
CheckLimits CheckPanel::limits() const {
    CheckLimits limits;
    auto read = [](const QLineEdit* field, std::int64_t& value) {
        std::int32_t number;
        // The number has no value until the reading succeeds, so the order of the two tests
        // matters.
        if (ReadFieldInteger(field->text().toStdString(), number) && number > 0) value = number;
    };
    // The reader works on 64-bit integers, while these two limits have other types, so they pass
    // through whole-number copies and are converted back below.
    std::int64_t cps = static_cast<std::int64_t>(limits.maxCps);
    std::int64_t line = static_cast<std::int64_t>(limits.maxLineLength);
    read(minDuration, limits.minDurationMs);
    read(maxCps, cps);
    read(maxLine, line);
    limits.maxCps = static_cast<double>(cps);
    limits.maxLineLength = static_cast<std::size_t>(line);
    return limits;
}

std::vector<QWidget*> CheckPanel::tabOrder() const {
    return {confirm, cancel, findings, minDuration, maxCps, maxLine, sort};
}

}  // namespace vorin
