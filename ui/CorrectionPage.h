#pragma once
// The Correction page: a subtitle file's times moved forward or back by one
// offset typed into the time offset panel. The shifts themselves are the pure
// operations of correct/; the page collects the offset, feeds them and shows
// what they made. An MDVD text counts in frames, so it first asks the movie
// data panel for the frame rate and is shifted when that is confirmed.

#include "core/Formats.h"
#include "core/LineList.h"
#include "ui/Page.h"
#include "ui/ShiftPanel.h"
#include "ui/TextView.h"

namespace vorin {

class Dialogs;
class MainWindow;

class CorrectionPage : public Page {
    Q_OBJECT
public:
    enum class State {
        Empty = 0,    // nothing open, or a file not recognised
        Opened = 1,   // a file to shift
        Shifted = 2,  // a result to save
        Saved = 3,    // the result saved
    };

    // `parent` is the page control: the page's controls take its font from the start.
    CorrectionPage(MainWindow& window, Dialogs& dialogs, QWidget* parent);
    int stateRow() const override { return static_cast<int>(state); }

    TextView* textView;
    ShiftPanel* shiftPanel;

    State state = State::Empty;
    SubtitleFormat format = sfNone;  // of the text in textView
    QString sourcePath;              // the file in textView; its folder is where a save starts
    LineList shiftedLines;  // the result while it is being made

    void openFile();
    // What the open dialog goes on with; also the way in for a dropped file.
    void openChosenFile(const QString& file);
    void showShiftPanel();
    void confirmShift();
    void cancelShift();
    void saveResult();
    // The movie data panel gave the frame rate of an MDVD text, or was cancelled.
    void confirmFrameRate();
    void cancelFrameRate();

private:
    void shiftMDVD();

    MainWindow& window_;
    Dialogs& dialogs_;
};

}  // namespace vorin
