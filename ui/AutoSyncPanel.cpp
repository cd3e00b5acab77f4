// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AutoSyncPanel.h"

#include "ui/Controls.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

// Creates every control once, for all three modes, at fixed places. The show functions then only
// hide, show and enable them, so the last two calls have to come after everything is made.
AutoSyncPanel::AutoSyncPanel(QWidget* parent)
    : InputPanel(Bevel::Lowered, Bevel::Raised, texts::kNameAutoSyncPanel, parent) {
    heading = MakeLabel(this, texts::kAutoSyncHeading, 16, 12);
    frame = new BevelFrame(QRect(16, 36, 443, 118), this);
    sourceCaption = MakeLabel(this, texts::kAutoSyncSourceCaption, 28, 52, 12);
    source = MakeField(this, QRect(72, 48, 262, 25), texts::kNameAutoSyncSource);
    LeadTo(sourceCaption, texts::kAutoSyncSourceCaption, source);
    browse = MakeButton(this, texts::kAutoSyncBrowse, QRect(342, 47, 105, 27), QPixmap());
    measuredFilm = MakeButton(this, texts::kAutoSyncMeasuredFilm, QRect(72, 80, 180, 27), QPixmap());
    splits = new QCheckBox(Tx(texts::kAutoSyncSplits), this);
    splits->setGeometry(QRect(28, 112, 420, 20));
    splits->setFont(ArialFont(12));
    splits->setChecked(true);
    hint = MakeLabel(this, texts::kAutoSyncHint, 28, 134, 10);
    status = MakeLabel(this, texts::kAutoSyncReading, 16, 164, 12);
    progress = new QProgressBar(this);
    progress->setGeometry(QRect(16, 184, 443, 20));
    // The range is per mille while the format shows a percentage: a value of 450 reads as 45%.
    progress->setRange(0, 1000);
    progress->setFormat(QStringLiteral("%p%"));
    progress->setAccessibleName(Tx(texts::kNameAutoSyncProgress));
    found = new QPlainTextEdit(this);
    // Covers the same area as the frame and its controls, which works because showFound hides
    // those and the other two modes hide this.
    found->setGeometry(QRect(16, 36, 443, 150));
    found->setFont(ArialFont(13));
    found->setReadOnly(true);
    found->setFrameShape(QFrame::NoFrame);
    found->setBackgroundRole(QPalette::Button);
    found->viewport()->setAutoFillBackground(false);
    // The Tab key moves on to the next control instead of being kept by the text field.
    found->setTabChangesFocus(true);
    found->setAccessibleName(Tx(texts::kNameAutoSyncFound));
    applyHint = MakeLabel(this, texts::kFoundApply, 16, 192, 12);
    makeConfirm(QRect(362, 214, 97, 32));
    makeCancel(QRect(17, 214, 96, 32));
    setMeasuredFilm(QString());
    showChoosing();
}

void AutoSyncPanel::showChoosing() {
    mode_ = Mode::Choosing;
    for (QWidget* w : std::initializer_list<QWidget*>{frame, sourceCaption, source, browse, measuredFilm, splits, hint})
        w->show();
    // Undoes the disabling by showWorking. The button for the measured film is left out, as it
    // also needs a film to be known.
    for (QWidget* w : std::initializer_list<QWidget*>{source, browse, splits}) w->setEnabled(true);
    measuredFilm->setEnabled(!measuredFilm_.isEmpty());
    status->hide();
    progress->hide();
    found->hide();
    applyHint->hide();
    confirm->setEnabled(true);
}

void AutoSyncPanel::showWorking(const char* what) {
    mode_ = Mode::Working;
    // The choices stay in sight, but cannot change under the work.
    for (QWidget* w : std::initializer_list<QWidget*>{source, browse, measuredFilm, splits}) w->setEnabled(false);
    status->setText(Tx(what));
    // The messages differ in length, so the label is fitted to each new one.
    status->adjustSize();
    status->show();
    progress->setValue(0);
    progress->show();
    found->hide();
    applyHint->hide();
    confirm->setEnabled(false);
    // The control that had the focus may just have been disabled; Cancel is the one to use while
    // the work runs.
    cancel->setFocus(Qt::OtherFocusReason);
}

void AutoSyncPanel::showProgress(int perMille) {
    if (progress->value() != perMille) progress->setValue(perMille);
}

void AutoSyncPanel::showFound(const QString& words) {
    mode_ = Mode::Found;
    for (QWidget* w : std::initializer_list<QWidget*>{frame, sourceCaption, source, browse, measuredFilm, splits, hint})
        w->hide();
    status->hide();
    progress->hide();
    found->setPlainText(words);
    // Repeats the words as the accessible description, so that a screen reader can give them when
    // the field takes the focus below.
    found->setAccessibleDescription(words);
    found->show();
    applyHint->show();
    confirm->setEnabled(true);
    found->setFocus(Qt::OtherFocusReason);
}

void AutoSyncPanel::setMeasuredFilm(const QString& film) {
    measuredFilm_ = film;
    // A film may arrive in any mode. Outside choosing it is only remembered, and showChoosing
    // enables the button for it later.
    measuredFilm->setEnabled(!film.isEmpty() && mode_ == Mode::Choosing);
    measuredFilm->setToolTip(film);
    measuredFilm->setAccessibleDescription(film);
}

bool AutoSyncPanel::takeDroppedFiles(const QStringList& files) {
    // False means the drop was not taken. Of several files only the first is used.
    if (files.isEmpty() || mode_ != Mode::Choosing) return false;
    source->setText(files.front());
    return true;
}

std::vector<QWidget*> AutoSyncPanel::tabOrder() const {
    // One order serves all modes, since Qt passes over hidden and disabled controls when Tab is
    // pressed.
    return {confirm, cancel, source, browse, measuredFilm, splits, found};
}

}  // namespace vorin
