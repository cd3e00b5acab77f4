#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert page: open a subtitle file and recognise its format, convert it
// to any format of the format table, save the result. TM and MDVD have buttons
// of their own; the other targets are chosen on the target panel. The conversions themselves are the pure
// operations of convert/; the page only feeds them and shows what they made.
// A conversion between frames and clock times asks the movie data panel for
// the frame rate and goes on into the same target once it is given.

#include <QAction>
#include <QLabel>

#include <vector>

#include "convert/Convert.h"
#include "core/format/Format.h"
#include "ui/BatchConversion.h"
#include "ui/Page.h"
#include "ui/TargetPanel.h"
#include "ui/TextView.h"

namespace vorin {

class ConvertPage : public Page {
    Q_OBJECT
public:
    enum class State {
        Empty = 0,        // nothing open
        MdvdOpened = 1,   // an MDVD file, to convert to TM
        Converted = 2,    // a result to save
        Saved = 3,        // the result saved
        TimedOpened = 4,  // a TM, SR or MPL2 file, to convert to MDVD
    };

    ConvertPage(PageHost& host, QWidget* parent);
    int stateRow() const override { return static_cast<int>(state); }
    void start(Operation operation) override;
    void openDroppedFiles(const QStringList& files) override;
    void confirmMovieData() override;
    void cancelMovieData() override;
    std::vector<QWidget*> tabOrder() const override;
    std::vector<QWidget*> hidingAlternatives() override;

    TextView* sourceView;
    QLabel* arrow;
    TextView* resultView;
    // What the last conversion made that its source did not have: timing
    // findings, codes the target cannot show. Empty and hidden otherwise.
    QLabel* note;
    // The switches of both views' context menus: formatting carried (or
    // every text copied as it is), codes without a counterpart dropped.
    QAction* carryFormatting;
    QAction* dropUnmatched;
    // Many files to one format, in a panel over the page.
    BatchConversion* batch;
    TargetPanel* targetPanel;

    State state = State::Empty;
    SubtitleFormat format = SubtitleFormat::None;        // of the file in sourceView
    QString sourcePath;                                  // the file in sourceView; its folder is where a save starts
    SubtitleFormat resultFormat = SubtitleFormat::None;  // of the lines in resultView, once converted
    // The target of the conversion that waits for the frame rate.
    SubtitleFormat waitingTarget = SubtitleFormat::None;

    void openFile();
    // What the open dialog goes on with: also the way in for a file given on
    // the command line or dropped on the page.
    void openChosenFile(const QString& file);
    void saveResult();
    void convertToTM();
    void convertToMDVD();
    void convertTo(SubtitleFormat target);
    void showTargetPanel();
    void confirmTarget();
    void cancelTarget();

protected:
    void applyResizeFormulas(QSize windowOuter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fills the note from the result just made.
    void describeResult(SubtitleFormat target, double frameRate, const std::vector<UnmatchedCode>& unmatched);
    void placeNote();
    void textRemade(TextView* view);
    bool hasResult() const { return state == State::Converted || state == State::Saved; }
    // The state of a file that is open and not converted.
    State openedState() const { return format == SubtitleFormat::Mdvd ? State::MdvdOpened : State::TimedOpened; }
};

}  // namespace vorin
