// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BatchConversion.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <new>

#include "core/FrameRate.h"
#include "ui/Dialogs.h"
#include "ui/PageHost.h"
#include "ui/Texts.h"
#include "ui/Worker.h"

namespace vorin {

using texts::Tx;

namespace {

// The batch code takes paths as byte strings in the file system's encoding, the window as QString.
// Local and Shown convert between the two.
std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString Shown(const std::string& path) { return QFile::decodeName(path.c_str()); }

// A folder stands for the subtitle files in it.
QStringList Expanded(const QStringList& paths) {
    QStringList files;
    for (const QString& path : paths) {
        // Whatever is not an existing folder passes through unchanged, so a missing file stays in
        // the list.
        if (!QFileInfo(path).isDir()) {
            files << path;
            continue;
        }
        for (const std::string& file : SubtitleFilesIn(Local(path))) files << Shown(file);
    }
    return files;
}

// The reason a file was not converted, in the words the single conversion
// shows it with.
QString Reason(const BatchResult& result) {
    // The reason as a sentence after the refusal, as the message boxes show it.
    QString detail = QString::fromStdString(result.detail);
    // The first character may only be touched when there is one. "disk full" becomes "Disk full.",
    // and a detail that already ends in a full stop gets no second one.
    if (!detail.isEmpty()) {
        detail[0] = detail[0].toUpper();
        if (!detail.endsWith(QLatin1Char('.'))) detail += QLatin1Char('.');
    }
    auto withDetail = [&detail](const char* text) {
        const QString head = Tx(text).trimmed();
        return detail.isEmpty() ? head : head + QLatin1Char(' ') + detail;
    };
    switch (result.outcome) {
        case BatchOutcome::ReadFailed:
            return withDetail(texts::kReadFailed);
        case BatchOutcome::UnknownFormat:
            return Tx(texts::kUnknownFormat).trimmed();
        case BatchOutcome::FrameRateNeeded:
            return Tx(texts::kBatchRateNeeded);
        case BatchOutcome::WriteFailed:
            return withDetail(texts::kWriteFailed);
        case BatchOutcome::OutOfMemory:
            return Tx(texts::kOutOfMemory).trimmed();
        // Described handles Converted before it asks for a reason, so in practice only Cancelled
        // gets to the text below.
        case BatchOutcome::Cancelled:
        case BatchOutcome::Converted:
            break;
    }
    return Tx(texts::kBatchCancelled);
}

// One row of the results: the file and its result, or why there is none.
QString Described(const BatchResult& result) {
    const QString source = QFileInfo(Shown(result.source)).fileName();
    // Both values go in with one arg call, so a "%2" inside a file name is not taken for a
    // placeholder.
    if (result.outcome != BatchOutcome::Converted) return Tx(texts::kBatchRefused).arg(source, Reason(result));
    QString row = Tx(texts::kBatchDone).arg(source, QFileInfo(Shown(result.output)).fileName());
    QStringList kinds;
    // Only kinds with at least one finding are named; with none, the row ends after the file
    // names.
    for (std::size_t k = 0; k < kFindingKinds; ++k)
        if (result.findings[k] > 0)
            kinds << Tx(texts::kCheckCount).arg(Tx(texts::kFindingNames[k])).arg(result.findings[k]);
    if (!kinds.isEmpty()) row += QStringLiteral("; ") + Tx(texts::kBatchFindings).arg(kinds.join(QStringLiteral(", ")));
    return row;
}

}  // namespace

BatchConversion::BatchConversion(PageHost& host, QWidget* page)
    : QObject(page), panel(new BatchPanel(page)), host_(host), worker_(new Worker(this)) {
    panel->hide();
    // Wraps a member function so that its signal runs it through host_.guarded. A new handler
    // should be connected the same way.
    auto guarded = [this](void (BatchConversion::*handler)()) {
        return [this, handler] { host_.guarded([&] { (this->*handler)(); }); };
    };
    connect(panel, &InputPanel::confirmed, this, guarded(&BatchConversion::confirm));
    connect(panel, &InputPanel::cancelled, this, guarded(&BatchConversion::cancel));
    connect(panel->addFiles, &QAbstractButton::clicked, this, guarded(&BatchConversion::chooseFiles));
    connect(panel->addFolder, &QAbstractButton::clicked, this, guarded(&BatchConversion::chooseSourceFolder));
    connect(panel->browse, &QAbstractButton::clicked, this, guarded(&BatchConversion::chooseOutputFolder));
    connect(panel, &BatchPanel::filesDropped, this,
            [this](const QStringList& paths) { host_.guarded([&] { panel->addSources(Expanded(paths)); }); });
}

// The work ends with the file it is at; the worker waits for it.
BatchConversion::~BatchConversion() {
    // stop_ is empty until the first start, hence the test.
    if (stop_) stop_->store(true);
}

// Begins with an empty list each time, whatever the last run left. The focus goes to the list if
// the paths gave any files, otherwise to the button that adds them.
void BatchConversion::open(const QStringList& paths) {
    panel->showChoosing();
    panel->files->clear();
    panel->addSources(Expanded(paths));
    panel->open(panel->files->count() > 0 ? static_cast<QWidget*>(panel->files) : panel->addFiles);
}

void BatchConversion::chooseFiles() {
    const auto chosen =
        host_.dialogs().openFiles(host_.dialogParent(), Tx(texts::kBatchOpenTitle), Tx(texts::kSubtitlesFilter));
    // A dismissed dialog gives no value and leaves the list as it was.
    if (chosen) panel->addSources(*chosen);
    panel->files->setFocus(Qt::OtherFocusReason);
}

void BatchConversion::chooseSourceFolder() {
    const auto chosen = host_.dialogs().chooseFolder(host_.dialogParent(), Tx(texts::kBatchFolderTitle), QString());
    if (chosen) panel->addSources(Expanded({*chosen}));
    panel->files->setFocus(Qt::OtherFocusReason);
}

void BatchConversion::chooseOutputFolder() {
    const auto chosen =
        host_.dialogs().chooseFolder(host_.dialogParent(), Tx(texts::kBatchFolderTitle), panel->folder->text());
    if (chosen) panel->folder->setText(*chosen);
    panel->folder->setFocus(Qt::OtherFocusReason);
}

// The same button starts the work, does nothing while it runs, and closes the panel once it is
// done.
void BatchConversion::confirm() {
    switch (panel->mode()) {
        case BatchPanel::Mode::Choosing:
            start();
            break;
        case BatchPanel::Mode::Working:
            break;
        case BatchPanel::Mode::Done:
            close();
            break;
    }
}

// While the work runs, "Anuluj" stops it after the file at work; otherwise
// it closes the panel.
void BatchConversion::cancel() {
    if (panel->mode() != BatchPanel::Mode::Working) {
        close();
        return;
    }
    // Only asks for the stop. The panel stays in its working mode until the worker's last post
    // calls finished().
    if (stop_) stop_->store(true);
    panel->cancel->setEnabled(false);
    panel->status->setText(Tx(texts::kBatchStopping));
}

void BatchConversion::close() {
    panel->showChoosing();
    panel->files->clear();
    panel->hide();
}

void BatchConversion::warn(const QString& text, QWidget* focus) {
    host_.dialogs().message(host_.dialogParent(), MessageKind::Warning, text);
    focus->setFocus(Qt::OtherFocusReason);
}

// Checks everything before changing any state: each refusal warns, puts the focus on the control
// to correct and leaves the panel in its choosing mode.
void BatchConversion::start() {
    const QStringList sources = panel->sources();
    if (sources.isEmpty()) return warn(Tx(texts::kBatchNoFiles), panel->addFiles);
    BatchOptions options;
    options.target = panel->chosenTarget();
    // The movie data panel's reading of a rate; an empty field gives none.
    const QString rate = panel->rate->text().trimmed();
    // ReadFrameRate fills options.frameRate as part of the test, so the comparison with 0 has to
    // come second. An empty field skips both and keeps the default.
    if (!rate.isEmpty() && (!ReadFrameRate(rate.toStdString(), options.frameRate) || options.frameRate <= 0))
        return warn(Tx(texts::kBadValue), panel->rate);
    if (panel->intoFolder->isChecked()) {
        const QString folder = panel->folder->text().trimmed();
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) return warn(Tx(texts::kBatchNoFolder), panel->folder);
        options.folder = Local(folder);
    }

    // Both must be set before the worker starts, because the functions it posts look up names and
    // store results by index in them.
    running_ = sources;
    results_.assign(static_cast<std::size_t>(sources.size()), BatchResult());
    panel->showWorking();
    std::vector<std::string> files;
    for (const QString& source : sources) files.push_back(Local(source));
    // Each run gets a flag of its own, so a stop asked of an earlier run cannot end this one. The
    // worker's function holds a share too, which keeps the flag alive after stop_ is replaced or
    // destroyed.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    stop_ = stop;
    // The files and options are copied into the function, so it does not depend on start() still
    // running. It touches the panel only inside what it posts.
    worker_->run([this, files, options, stop](const std::atomic<bool>& /*ended*/, const Worker::Post& post) {
        // The bar hears only of what it can show: a step of a thousandth.
        int shown = -1;
        BatchEvents events;
        events.started = [&](std::size_t index) {
            // Forgets the last file's figure, so that the first report of the new file is posted
            // even if it is the same number.
            shown = -1;
            post([this, index] { fileStarted(index); });
        };
        events.progress = [&](std::int64_t position, std::int64_t total) {
            // Position 1 of 3 gives 333. An unknown or zero total gives 0 instead of a division by
            // zero, and a position past the total is held at 1000.
            const int perMille =
                total > 0 ? static_cast<int>(std::clamp<std::int64_t>(position * 1000 / total, 0, 1000)) : 0;
            if (perMille == shown) return;
            shown = perMille;
            post([this, perMille] { panel->showProgress(perMille); });
        };
        events.done = [&](std::size_t index, const BatchResult& result) {
            // Index and result are captured by value, since the posted function may run after this
            // callback has returned.
            post([this, index, result] { fileDone(index, result); });
        };
        // Each file that runs out of memory is given up by itself; should the
        // run itself, the files it has not reached stay "not saved".
        try {
            RunBatch(files, options, *stop, events);
        } catch (const std::bad_alloc&) {
            stop->store(true);
        }
        // Comes after the try block so that it is posted whether the run ended, was stopped or ran
        // out of memory; without it the panel would stay in its working mode.
        post([this] { finished(); });
    });
}

void BatchConversion::fileStarted(std::size_t index) {
    const QString name = QFileInfo(running_.value(static_cast<qsizetype>(index))).fileName();
    // After a stop was asked for, a start still on its way must not overwrite the "stopping"
    // message. The name is filled in last, so that a "%" and digit in it are not replaced by the
    // numbers.
    if (!stop_ || !stop_->load()) panel->showFile(Tx(texts::kBatchFile).arg(index + 1).arg(running_.size()).arg(name));
}

void BatchConversion::fileDone(std::size_t index, const BatchResult& result) {
    if (index < results_.size()) results_[index] = result;
    // Giving the list to the constructor appends the row and makes the list its owner.
    auto* row = new QListWidgetItem(Described(result), panel->results);
    // The row shows bare file names; the tooltip gives the full paths, which tell files of the
    // same name apart.
    row->setToolTip(result.output.empty() ? Shown(result.source)
                                          : Shown(result.source) + QStringLiteral(" →\n") + Shown(result.output));
    panel->results->scrollToItem(row);
}

void BatchConversion::finished() {
    // Files the run never reached still have an entry in results_, so the total is the number
    // asked for: stopped after 3 good files of 5, it says 3 and 5.
    const auto converted = std::count_if(results_.begin(), results_.end(),
                                         [](const BatchResult& r) { return r.outcome == BatchOutcome::Converted; });
    panel->showDone(Tx(texts::kBatchSummary).arg(converted).arg(results_.size()));
}

}  // namespace vorin
