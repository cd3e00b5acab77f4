// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ConvertPage.h"

#include <QEvent>
#include <QFileInfo>
#include <QPalette>
#include <algorithm>
#include <new>

#include "convert/Convert.h"
#include "core/format/Detect.h"
#include "correct/Check.h"
#include "ui/Anchors.h"
#include "ui/BusyCursor.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/FrameOverlay.h"
#include "ui/MovieDataPanel.h"
#include "ui/PageHost.h"
#include "ui/Pictures.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

// Every format of the table but those with a button of their own.
std::vector<SubtitleFormat> ListedTargets() {
    std::vector<SubtitleFormat> targets;
    for (const FormatRow& row : kFormats)
        if (row.id != SubtitleFormat::Tm && row.id != SubtitleFormat::Mdvd) targets.push_back(row.id);
    return targets;
}

}  // namespace

ConvertPage::ConvertPage(PageHost& host, QWidget* parent) : Page(host, parent) {
    sourceView = new TextView(this);
    sourceView->setAccessibleName(Tx(texts::kNameSourceView));
    arrow = new QLabel(this);
    arrow->setPixmap(Picture("image1", QSize(48, 254)));
    arrow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    resultView = new TextView(this);
    resultView->setAccessibleName(Tx(texts::kNameResultView));

    place(sourceView, QRect(8, 8, 233, 265), akLeft | akTop | akBottom);
    place(arrow, QRect(254, 12, 81, 273), 0);
    place(resultView, QRect(312, 8, 233, 265), akLeft | akTop | akBottom);
    targetPanel = new TargetPanel(ListedTargets(), this);
    targetPanel->hide();
    place(targetPanel, QRect(114, 56, 326, 178), 0);  // in the middle of the page
    connect(targetPanel, &InputPanel::confirmed, this, [this] { host_.guarded([this] { confirmTarget(); }); });
    connect(targetPanel, &InputPanel::cancelled, this, [this] { host_.guarded([this] { cancelTarget(); }); });
    // Over the foot of the result, on a pale ground; a click puts it away.
    note = new QLabel(resultView);
    note->setAccessibleName(Tx(texts::kNameConversionNote));
    note->setWordWrap(true);
    // It names codes such as <i> as they are, never as markup.
    note->setTextFormat(Qt::PlainText);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setFont(ArialFont(11));
    note->setMargin(3);
    note->setAutoFillBackground(true);
    QPalette ground = note->palette();
    ground.setColor(QPalette::Window, QColor(255, 250, 205));
    ground.setColor(QPalette::WindowText, QColor(140, 0, 0));
    note->setPalette(ground);
    note->setFrameShape(QFrame::Box);
    note->hide();
    note->installEventFilter(this);
    resultView->installEventFilter(this);
    carryFormatting = new QAction(Tx(texts::kCarryFormatting), this);
    carryFormatting->setCheckable(true);
    carryFormatting->setChecked(true);
    dropUnmatched = new QAction(Tx(texts::kDropUnmatched), this);
    dropUnmatched->setCheckable(true);
    connect(carryFormatting, &QAction::toggled, dropUnmatched, &QAction::setEnabled);
    // A text remade in a view (repaired, read in another encoding) is a
    // result to save: the result's own, or, while there is no result, the
    // source's, which becomes the result as it stands and can still be converted.
    connect(resultView, &TextView::textRemade, this, [this] {
        if (hasResult()) textRemade(resultView);
    });
    connect(sourceView, &TextView::textRemade, this, [this] {
        if (format != SubtitleFormat::None && !hasResult()) textRemade(sourceView);
    });
    batch = new BatchConversion(host_, this);
    place(batch->panel, QRect(8, 6, 539, 277), akLeft | akTop | akRight | akBottom);  // grows with the page
    for (TextView* view : {sourceView, resultView}) {
        new FrameOverlay(view);
        view->setSaveEncoding(&host_.saveEncoding());
        view->addMenuActions({carryFormatting, dropUnmatched});
        connect(view, &TextView::repairRefused, this, [this](const QString& why) {
            dialogs_.message(host_.dialogParent(), MessageKind::Warning, Tx(texts::kRepairRefused), why);
        });
    }
}

// The views share the window's width in halves.
void ConvertPage::applyResizeFormulas(QSize windowOuter) {
    const int halfW = windowOuter.width() / 2;
    sourceView->resize(halfW - 54, sourceView->height());
    resultView->move(halfW + 25, resultView->y());
    resultView->resize(halfW - 54, resultView->height());
    arrow->move(halfW - 33, arrow->y());
}

bool ConvertPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == note && event->type() == QEvent::MouseButtonPress) {
        note->hide();
        return true;
    }
    if ((watched == resultView && event->type() == QEvent::Resize) ||
        (watched == note && event->type() == QEvent::Show))
        placeNote();
    return Page::eventFilter(watched, event);
}

// Across the foot of the result view's text.
void ConvertPage::placeNote() {
    const QRect text = resultView->viewport()->geometry();
    const int width = text.width() - 4;
    const int height = std::min(note->heightForWidth(width), text.height() / 2);
    note->setGeometry(text.left() + 2, text.bottom() - height - 1, width, height);
}

std::vector<QWidget*> ConvertPage::tabOrder() const {
    std::vector<QWidget*> order{sourceView, resultView};
    for (QWidget* control : batch->panel->tabOrder()) order.push_back(control);
    for (QWidget* control : targetPanel->tabOrder()) order.push_back(control);
    return order;
}

std::vector<QWidget*> ConvertPage::hidingAlternatives() {
    return {this, arrow, sourceView->viewport(), resultView->viewport()};
}

void ConvertPage::start(Operation operation) {
    switch (operation) {
        case Operation::OpenConvertFile:
            openFile();
            break;
        case Operation::SaveConvertResult:
            saveResult();
            break;
        case Operation::ConvertToTM:
            convertToTM();
            break;
        case Operation::ConvertToMDVD:
            convertToMDVD();
            break;
        case Operation::ShowTargetPanel:
            showTargetPanel();
            break;
        case Operation::ConvertBatch:
            batch->open({});
            break;
        default:
            break;
    }
}

void ConvertPage::textRemade(TextView* view) {
    if (view == sourceView) {
        resultView->setLines(sourceView->lines());
        resultFormat = format;
    }
    state = State::Converted;
    host_.stateChanged();
}

// Several files, or a folder, go to the batch panel.
void ConvertPage::openDroppedFiles(const QStringList& files) {
    if (files.size() > 1 || QFileInfo(files.front()).isDir())
        batch->open(files);
    else
        openChosenFile(files.front());
}

void ConvertPage::openFile() {
    const auto file =
        dialogs_.openFile(host_.dialogParent(), Tx(texts::kOpenSubtitlesTitle), Tx(texts::kSubtitlesFilter));
    if (file) openChosenFile(*file);
}

void ConvertPage::openChosenFile(const QString& file) {
    BusyCursor busy;
    LineList lines;
    if (!host_.readSubtitleFile(file, lines)) return;  // nothing read: the page stays as it was
    const SubtitleFormat detected = DetectFormat(lines);
    sourceView->setLines(std::move(lines));
    sourcePath = file;
    resultView->clearLines();
    note->hide();
    format = detected;
    state = openedState();
    if (format == SubtitleFormat::None) {
        dialogs_.message(host_.dialogParent(), MessageKind::Error, Tx(texts::kUnknownFormat));
        state = State::Empty;
    }
    host_.stateChanged();
    host_.setFrameRate(0);
}

void ConvertPage::saveResult() {
    host_.rememberSaveFilter(texts::kSaveFilter);
    const auto file = dialogs_.saveFile(host_.dialogParent(), Tx(texts::kSaveSubtitlesTitle),
                                        host_.saveFilterFor(resultFormat), FolderOf(sourcePath));
    if (!file) return;
    BusyCursor busy;
    if (!host_.writeSubtitleFile(resultView->lines(), *file)) return;
    state = State::Saved;
    host_.stateChanged();
}

void ConvertPage::convertToTM() { convertTo(SubtitleFormat::Tm); }
void ConvertPage::convertToMDVD() { convertTo(SubtitleFormat::Mdvd); }

void ConvertPage::showTargetPanel() { targetPanel->open(targetPanel->formats); }

// The list keeps the format chosen, to be offered first the next time.
void ConvertPage::confirmTarget() {
    const SubtitleFormat target = targetPanel->chosen();
    if (target == SubtitleFormat::None) return;
    targetPanel->hide();
    convertTo(target);
}

void ConvertPage::cancelTarget() { targetPanel->hide(); }

void ConvertPage::convertTo(SubtitleFormat target) {
    BusyCursor busy;
    // The result shown so far comes back if the conversion runs out of memory.
    LineList previous = resultView->releaseLines();
    host_.redraw();  // the emptied result shows at once
    const ProgressFn progress = [this](std::int64_t position, std::int64_t total) {
        host_.showProgress(position, total);
    };
    note->hide();
    ConvertOptions options;
    options.carryMarkup = carryFormatting->isChecked();
    options.unmatched = dropUnmatched->isChecked() ? UnmatchedCodes::Drop : UnmatchedCodes::Keep;
    std::vector<UnmatchedCode> unmatched;
    options.listed = &unmatched;
    const double frameRate = host_.frameRate();
    ConvertResult result;
    try {
        result = ConvertTo(target, sourceView->lines(), format, frameRate, progress, options);
    } catch (const std::bad_alloc&) {
        resultView->setLines(std::move(previous));
        throw;
    }
    if (result.needsFrameRate) {
        // The conversion stops; confirming the panel starts it again.
        waitingTarget = target;
        host_.askFrameRate(MovieDataUse::ConvertFrameRate, sourceView->lines(), format);
        host_.endProgress();
        return;
    }
    resultView->setLines(std::move(result.lines));
    resultFormat = target;
    describeResult(target, frameRate, unmatched);
    host_.endProgress();
    state = State::Converted;
    host_.stateChanged();
    host_.setFrameRate(0);
}

void ConvertPage::describeResult(SubtitleFormat target, double frameRate, const std::vector<UnmatchedCode>& unmatched) {
    QStringList parts, details;
    // Kinds of timing findings the result has more of than its source had.
    // Without a frame rate, frames have no durations to compare. Checking
    // both costs about three conversions, so a file of over 200000 lines
    // (some fifty films' subtitles) is converted without it, as fast as
    // before; the Correction page checks any.
    constexpr std::size_t kLongestCompared = 200000;
    const bool timed = (format != SubtitleFormat::Mdvd && target != SubtitleFormat::Mdvd) || frameRate > 0;
    if (timed && sourceView->lines().size() <= kLongestCompared) {
        const CheckLimits limits;
        const FindingCounts before = CountFindings(sourceView->lines(), format, frameRate, limits);
        const FindingCounts after = CountFindings(resultView->lines(), target, frameRate, limits);
        QStringList kinds;
        for (std::size_t k = 0; k < kFindingKinds; ++k)
            if (after[k] > before[k]) kinds << Tx(texts::kCheckCount).arg(Tx(texts::kFindingNames[k])).arg(after[k]);
        if (!kinds.isEmpty()) parts << Tx(texts::kNewFindings).arg(kinds.join(QStringLiteral(", ")));
    }
    if (!unmatched.empty()) {
        QStringList codes;
        for (const UnmatchedCode& code : unmatched)
            codes << Tx(texts::kUnmatchedCode).arg(code.line).arg(QString::fromStdString(code.code));
        // The note names the first few; its tooltip lists them all.
        const int shown = 3;
        QString list = QStringList(codes.mid(0, shown)).join(QStringLiteral(", "));
        if (codes.size() > shown) list += QStringLiteral(", …");
        parts << Tx(texts::kUnmatchedCodes).arg(list);
        details = codes;
    }
    if (parts.isEmpty()) return;
    note->setText(parts.join(QLatin1Char(' ')));
    // A tooltip takes markup where it sees any: the list is escaped, its lines kept.
    const QString list = details.join(QLatin1Char('\n'));
    note->setToolTip(list.isEmpty() ? QString()
                                    : QStringLiteral("<p style='white-space:pre'>") + list.toHtmlEscaped() +
                                          QStringLiteral("</p>"));
    note->setAccessibleDescription(list);
    note->show();
    note->raise();
    placeNote();
}

void ConvertPage::confirmMovieData() {
    double rate = 0;
    if (!host_.readPanelFrameRate(rate)) return;  // the panel stays open with the text
    host_.setFrameRate(rate);
    host_.closeMovieData();
    const SubtitleFormat target = waitingTarget;
    waitingTarget = SubtitleFormat::None;
    if (target != SubtitleFormat::None) convertTo(target);
}

// The frame rate was not given: the file stays open and unconverted.
void ConvertPage::cancelMovieData() {
    waitingTarget = SubtitleFormat::None;
    host_.closeMovieData();
    host_.endProgress();
    state = openedState();
    host_.stateChanged();
}

}  // namespace vorin
