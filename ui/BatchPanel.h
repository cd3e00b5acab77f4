#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The batch panel of the Convert page: many subtitle files converted to one
// format. It lists the files (added with the open dialog, a folder, or dropped
// on it), takes the target format, the frame rate for conversions that need
// one and where the results go, then shows each file's progress while the
// work runs, and what became of every file at the end.
//
// Three modes: choosing (the list and the choices, OK starts); working (the
// file at work, its progress and the results so far; only "Anuluj", which
// stops after the current file); done (the results, with OK alone: nothing is
// left to cancel, and Enter and Esc both close). The panel covers the page
// and grows with it; the lists take the room it grows by.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QStringList>
#include <vector>

#include "core/format/Format.h"
#include "ui/InputPanel.h"

namespace vorin {

class BatchPanel : public InputPanel {
    Q_OBJECT
public:
    explicit BatchPanel(QWidget* parent);

    enum class Mode { Choosing, Working, Done };

    QLabel* heading;
    QListWidget* files;  // the sources, a row each, its whole path its tooltip
    BitmapButton* addFiles;
    BitmapButton* addFolder;
    BitmapButton* remove;
    QLabel* targetCaption;
    QComboBox* target;  // the formats of the format table, in its order
    QLabel* rateCaption;
    QLineEdit* rate;  // frames per second; empty: none given
    QRadioButton* beside;
    QRadioButton* intoFolder;
    QLineEdit* folder;
    BitmapButton* browse;
    QLabel* status;  // the file at work, or the summary at the end
    QProgressBar* progress;
    QListWidget* results;  // one row a file, in the list's order

    Mode mode() const { return mode_; }
    void showChoosing();
    void showWorking();
    void showDone(const QString& summary);
    void showFile(const QString& text);
    // Per mille of the current file.
    void showProgress(int perMille);

    // Files that are not listed yet go to the end of the list.
    void addSources(const QStringList& paths);
    QStringList sources() const;
    SubtitleFormat chosenTarget() const;

    // Files (or folders) dropped on the panel while it takes files:
    // BatchConversion expands folders and adds them.
    bool takeDroppedFiles(const QStringList& paths) override;

    std::vector<QWidget*> tabOrder() const override;

Q_SIGNALS:
    void filesDropped(const QStringList& paths);

protected:
    // Delete in the list removes the chosen files.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // With the results shown, Esc closes as OK does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layOut();
    void removeChosen();
    void nameRows();
    void followOutputChoice();

    Mode mode_ = Mode::Choosing;
    QWidget* sourcesBox_ = nullptr;  // the file list and the choices beside it
    QWidget* outputsBox_ = nullptr;  // where the results go
};

}  // namespace vorin
