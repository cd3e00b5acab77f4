// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BatchPanel.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <algorithm>

#include "ui/Controls.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

// Makes each control once at its drawn place, hands them all to layouts, and then switches between
// three modes by showing and hiding the same widgets. Each row of the file list keeps its full
// path under Qt::UserRole; duplicate checks, captions and sources() read that path and not the
// shown text. Adding and removing rows both end in nameRows, since either can change which names
// are unique. A run goes through showWorking, then showFile and showProgress for the file at work,
// then showDone; showChoosing brings the choices back with the list as it was.
BatchPanel::BatchPanel(QWidget* parent) : InputPanel(Bevel::Lowered, Bevel::Raised, texts::kNameBatchPanel, parent) {
    heading = MakeLabel(this, texts::kBatchHeading, 12, 8, 14);
    files = new QListWidget(this);
    files->setGeometry(QRect(12, 30, 320, 150));
    files->setFont(ArialFont(12));
    files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    files->setAccessibleName(Tx(texts::kNameBatchFiles));
    files->installEventFilter(this);
    addFiles = MakeButton(this, texts::kBatchAddFiles, QRect(342, 30, 185, 27), QPixmap());
    addFolder = MakeButton(this, texts::kBatchAddFolder, QRect(342, 61, 185, 27), QPixmap());
    remove = MakeButton(this, texts::kBatchRemove, QRect(342, 92, 185, 27), QPixmap());
    targetCaption = MakeLabel(this, texts::kBatchTargetCaption, 342, 130, 12);
    QStringList names;
    for (const FormatRow& row : kFormats) names << QString::fromLatin1(row.name);
    target = MakeList(this, QRect(447, 126, 80, 24), names, 18);
    target->setAccessibleName(Tx(texts::kNameBatchTarget));
    // Row i was named from kFormats[i], so it gets the id of the same entry. The preselection
    // below and chosenTarget then go by id, and the order of the table can change without touching
    // them.
    for (int i = 0; i < target->count(); ++i) target->setItemData(i, static_cast<int>(kFormats[i].id));
    target->setCurrentIndex(target->findData(static_cast<int>(SubtitleFormat::Sr)));
    LeadTo(targetCaption, texts::kBatchTargetCaption, target);
    rateCaption = MakeLabel(this, texts::kBatchRateCaption, 342, 160, 12);
    rate = MakeField(this, QRect(447, 156, 80, 24), texts::kNameBatchRate);
    rate->setToolTip(Tx(texts::kBatchRateHint));
    rate->setAccessibleDescription(Tx(texts::kBatchRateHint));
    LeadTo(rateCaption, texts::kBatchRateCaption, rate);
    beside = new QRadioButton(Tx(texts::kBatchBeside), this);
    beside->setGeometry(QRect(12, 186, 320, 20));
    beside->setFont(ArialFont(12));
    beside->setChecked(true);
    intoFolder = new QRadioButton(Tx(texts::kBatchIntoFolder), this);
    intoFolder->setGeometry(QRect(12, 210, 150, 20));
    intoFolder->setFont(ArialFont(12));
    folder = MakeField(this, QRect(162, 208, 265, 24), texts::kNameBatchFolder);
    browse = MakeButton(this, texts::kBatchBrowse, QRect(433, 207, 94, 26), QPixmap());
    // How a name in use is avoided, for whoever asks.
    for (QRadioButton* choice : {beside, intoFolder}) {
        choice->setToolTip(Tx(texts::kBatchNameRule));
        choice->setAccessibleDescription(Tx(texts::kBatchNameRule));
    }
    // The two radio buttons exclude each other, so a change of either one toggles intoFolder, and
    // listening to it alone is enough.
    connect(intoFolder, &QRadioButton::toggled, this, [this] { followOutputChoice(); });
    connect(remove, &QAbstractButton::clicked, this, [this] { removeChosen(); });

    // The text given here is not seen: showChoosing hides the label at the end of the constructor,
    // and showWorking empties it before showing it.
    status = MakeLabel(this, texts::kBatchHeading, 12, 30, 12);
    status->setGeometry(QRect(12, 30, 515, 18));
    progress = new QProgressBar(this);
    progress->setGeometry(QRect(12, 52, 515, 18));
    // The range matches the per mille that showProgress takes, while %p turns it into a
    // percentage: a value of 250 reads 25%.
    progress->setRange(0, 1000);
    progress->setFormat(QStringLiteral("%p%"));
    progress->setAccessibleName(Tx(texts::kNameBatchProgress));
    results = new QListWidget(this);
    results->setGeometry(QRect(12, 78, 515, 154));
    results->setFont(ArialFont(12));
    results->setAccessibleName(Tx(texts::kNameBatchResults));
    results->setWordWrap(true);

    makeConfirm(QRect(431, 240, 96, 30));
    makeCancel(QRect(12, 240, 96, 30));
    // layOut reads the sizes set above, the two buttons' included, and showChoosing shows the
    // boxes that layOut makes, so both stand last and in this order.
    layOut();
    showChoosing();
}

// The lists take what the panel grows by; the buttons beside the file list
// keep to its right edge, the choices below it and the two buttons to its
// bottom. At the designed size each control stands where it was drawn. The
// rows a mode does not show stand in boxes of their own, hidden with them, so
// that they take no room (the file list and the results never show together).
void BatchPanel::layOut() {
    // The sizes drawn in the constructor are pinned before the layouts take over, which would
    // otherwise resize these controls to their size hints.
    for (QWidget* w : std::initializer_list<QWidget*>{addFiles, addFolder, remove, target, rate, browse, confirm,
                                                      cancel, intoFolder})
        w->setFixedSize(w->size());
    // Only the height is held here: the folder field stays 24 high but can take the width its row
    // has to spare.
    for (QWidget* w : std::initializer_list<QWidget*>{beside, folder, status, progress}) w->setFixedHeight(w->height());

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(12, 8, 12, 7);
    rows->setSpacing(4);
    // The heading's own room, down to where the lists begin.
    auto* top = new QVBoxLayout;
    // The lists begin at 30. The top margin of 8 and the spacing of 4 leave 18 for the heading, so
    // a heading 15 high gets 3 below it. A heading taller than 18 gets 0 and moves the lists down,
    // as a negative margin would be wrong here.
    top->setContentsMargins(0, 0, 0, std::max(0, 30 - 8 - rows->spacing() - heading->sizeHint().height()));
    top->addWidget(heading);
    rows->addLayout(top);

    // Widgets put into a box's layout, nested layouts included, become children of that box.
    // Hiding the box therefore hides them without changing their own visibility, and showing it
    // brings back just what was there.
    sourcesBox_ = new QWidget(this);
    auto* listing = new QHBoxLayout(sourcesBox_);
    listing->setContentsMargins(0, 0, 0, 0);
    listing->setSpacing(10);
    listing->addWidget(files, 1);
    auto* choices = new QVBoxLayout;
    choices->setSpacing(4);
    choices->addWidget(addFiles);
    choices->addWidget(addFolder);
    choices->addWidget(remove);
    choices->addSpacing(3);
    auto* values = new QGridLayout;
    values->setHorizontalSpacing(0);
    values->setVerticalSpacing(6);
    values->addWidget(targetCaption, 0, 0);
    values->addWidget(target, 0, 1);
    values->addWidget(rateCaption, 1, 0);
    values->addWidget(rate, 1, 1);
    // The caption column takes any spare width, which keeps the two fields at the right edge under
    // the buttons.
    values->setColumnStretch(0, 1);
    choices->addLayout(values);
    listing->addLayout(choices);
    // Without the alignment the column would be stretched to the list's height and its rows would
    // drift apart as the panel grows.
    listing->setAlignment(choices, Qt::AlignTop);
    rows->addWidget(sourcesBox_, 1);

    rows->addWidget(status);
    rows->addWidget(progress);
    rows->addWidget(results, 1);

    outputsBox_ = new QWidget(this);
    auto* outputs = new QVBoxLayout(outputsBox_);
    outputs->setContentsMargins(0, 2, 0, 0);
    outputs->setSpacing(1);
    outputs->addWidget(beside);
    auto* place = new QHBoxLayout;
    place->setSpacing(0);
    place->addWidget(intoFolder);
    place->addWidget(folder, 1);
    place->addSpacing(6);
    place->addWidget(browse);
    outputs->addLayout(place);
    // Both radio buttons now have outputsBox_ as their parent. They must share one, because Qt
    // makes radio buttons exclusive among siblings.
    rows->addWidget(outputsBox_);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 3, 0, 0);
    buttons->addWidget(cancel);
    // The stretch also holds OK at the right edge in the done mode, when the cancel button is
    // hidden.
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    rows->addLayout(buttons);
}

// The listed files, the format, the rate and the folder are left alone, so a second run starts
// from the choices of the first; only the old results are dropped.
void BatchPanel::showChoosing() {
    mode_ = Mode::Choosing;
    for (QWidget* w : std::initializer_list<QWidget*>{sourcesBox_, outputsBox_}) w->show();
    status->hide();
    progress->hide();
    results->hide();
    results->clear();
    confirm->setEnabled(true);
    cancel->setEnabled(true);
    cancel->show();
    // On the first call, from the constructor, this disables the folder field and its button,
    // since beside starts out checked.
    followOutputChoice();
}

void BatchPanel::showWorking() {
    mode_ = Mode::Working;
    for (QWidget* w : std::initializer_list<QWidget*>{sourcesBox_, outputsBox_}) w->hide();
    results->clear();
    status->setText(QString());
    status->show();
    progress->setValue(0);
    progress->show();
    results->show();
    confirm->setEnabled(false);
    cancel->setEnabled(true);
    cancel->show();
    // The boxes are hidden and OK is disabled, so the focus is given to the one button that can
    // act during a run.
    cancel->setFocus(Qt::OtherFocusReason);
}

// Counts on showWorking having come first: the status and the results are filled or focused here
// but not shown.
void BatchPanel::showDone(const QString& summary) {
    mode_ = Mode::Done;
    status->setText(summary);
    status->setAccessibleDescription(summary);
    // The results take the bar's place.
    progress->hide();
    confirm->setEnabled(true);
    cancel->hide();
    // The cancel button that had the focus is gone, so the keyboard moves to the results, starting
    // at the first row if there is one.
    results->setFocus(Qt::OtherFocusReason);
    if (results->count() > 0) results->setCurrentRow(0);
}

void BatchPanel::showFile(const QString& text) {
    status->setText(text);
    // The bar measures one file, not the whole run, so it goes back to zero with each new file.
    progress->setValue(0);
}

// QProgressBar ignores a value outside its range, so anything below 0 or above 1000 leaves the bar
// where it stands.
void BatchPanel::showProgress(int perMille) {
    if (progress->value() != perMille) progress->setValue(perMille);
}

void BatchPanel::addSources(const QStringList& paths) {
    QStringList listed = sources();
    for (const QString& path : paths) {
        // Paths are compared as text. The local list grows with each row added, so a path given
        // twice in one call is caught as well: a, b, a adds two rows.
        if (listed.contains(path)) continue;
        listed << path;
        auto* row = new QListWidgetItem(files);
        row->setData(Qt::UserRole, path);
        row->setToolTip(path);
    }
    // The new rows have no text until this call, and a new file can also force an older row of the
    // same name to show its path.
    nameRows();
    if (files->currentRow() < 0 && files->count() > 0) files->setCurrentRow(0);
}

QStringList BatchPanel::sources() const {
    QStringList paths;
    for (int i = 0; i < files->count(); ++i) paths << files->item(i)->data(Qt::UserRole).toString();
    return paths;
}

// A row shows the file's name, and its whole path only where another listed
// file has the same name.
void BatchPanel::nameRows() {
    QHash<QString, int> counts;
    // All names are counted before any row is written. With /a/x.srt, /b/x.srt and /b/y.srt
    // listed, x.srt counts 2 and both its rows show paths, while the third shows y.srt. Once one
    // x.srt is removed, the next call gives the other its short name back.
    for (const QString& path : sources()) ++counts[QFileInfo(path).fileName()];
    for (int i = 0; i < files->count(); ++i) {
        QListWidgetItem* row = files->item(i);
        const QString path = row->data(Qt::UserRole).toString();
        const QString name = QFileInfo(path).fileName();
        row->setText(counts.value(name) > 1 ? path : name);
    }
}

SubtitleFormat BatchPanel::chosenTarget() const { return static_cast<SubtitleFormat>(target->currentData().toInt()); }

bool BatchPanel::takeDroppedFiles(const QStringList& paths) {
    // A drop during a run or over the results is refused, so the list cannot change under the
    // work.
    if (paths.isEmpty() || mode_ != Mode::Choosing) return false;
    Q_EMIT filesDropped(paths);
    return true;
}

std::vector<QWidget*> BatchPanel::tabOrder() const {
    // One order serves all three modes, as Qt's Tab key passes over widgets that are hidden or
    // disabled.
    return {files,      addFiles, addFolder, remove,  target, rate,   beside,
            intoFolder, folder,   browse,    results, cancel, confirm};
}

bool BatchPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == files && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removeChosen();
        // Returning true keeps the key from the list widget itself; other keys go on to it as
        // usual.
        return true;
    }
    return InputPanel::eventFilter(watched, event);
}

void BatchPanel::keyPressEvent(QKeyEvent* event) {
    if (mode_ == Mode::Done && event->key() == Qt::Key_Escape &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Clicking the button runs whatever is connected to OK, so the two ways of closing cannot
        // differ. Esc with Shift, Ctrl or Alt goes on to InputPanel.
        confirm->click();
        event->accept();
        return;
    }
    InputPanel::keyPressEvent(event);
}

void BatchPanel::removeChosen() {
    const QList<QListWidgetItem*> chosen = files->selectedItems();
    // Deleting an item takes it out of its list widget. The loop walks a separate list of
    // pointers, so the shifting rows do not disturb it.
    for (QListWidgetItem* row : chosen) delete row;
    nameRows();
    if (files->count() > 0 && files->selectedItems().isEmpty())
        files->setCurrentRow(std::min(files->currentRow() < 0 ? 0 : files->currentRow(), files->count() - 1));
    files->setFocus(Qt::OtherFocusReason);
}

// The folder field and its button count only for results into a folder.
void BatchPanel::followOutputChoice() {
    folder->setEnabled(intoFolder->isChecked());
    browse->setEnabled(intoFolder->isChecked());
}

}  // namespace vorin
