#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic synchronisation panel of the Correction page. It takes a film
// or a reference subtitle file (typed, chosen, dropped on the panel, or the
// film measured on the movie data panel), shows the progress while the film's
// sound is read, and then what was found, which OK applies to the text.
//
// Three modes: choosing the file; working (only "Anuluj", which stops the
// work); found (the words, OK to apply, "Anuluj" to leave the text as it was).

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStringList>
#include <vector>

#include "ui/BevelFrame.h"
#include "ui/InputPanel.h"

namespace vorin {

class AutoSyncPanel : public InputPanel {
    Q_OBJECT
public:
    explicit AutoSyncPanel(QWidget* parent);

    enum class Mode { Choosing, Working, Found };

    QLabel* heading;
    BevelFrame* frame;
    QLabel* sourceCaption;
    QLineEdit* source;  // the film or the reference file
    BitmapButton* browse;
    BitmapButton* measuredFilm;  // takes the film the movie data panel measured
    QCheckBox* splits;
    QLabel* hint;
    QLabel* status;  // what the work is doing
    QProgressBar* progress;
    QPlainTextEdit* found;  // what was found, read only; it scrolls when there are many cuts
    QLabel* applyHint;      // what OK does then

    Mode mode() const { return mode_; }
    void showChoosing();
    void showWorking(const char* what);
    // Per mille of the sound read.
    void showProgress(int perMille);
    void showFound(const QString& words);
    // The film the movie data panel measured last; none disables its button.
    void setMeasuredFilm(const QString& film);

    // A file dropped on the panel while it asks for one becomes its source.
    bool takeDroppedFiles(const QStringList& files) override;

    std::vector<QWidget*> tabOrder() const override;

private:
    Mode mode_ = Mode::Choosing;
    QString measuredFilm_;
};

}  // namespace vorin
