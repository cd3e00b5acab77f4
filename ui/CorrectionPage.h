#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The Correction page: a subtitle file's times moved forward or back by one
// offset typed into the time offset panel. The shifts themselves are the pure
// operations of correct/; the page collects the offset, feeds them and shows
// what they made. An MDVD text counts in frames, so it first asks the movie
// data panel for the frame rate and is shifted when that is confirmed. Beside
// the shift the page changes a text's frame rate and synchronises it at two
// subtitles, each in a panel of its own.

#include "core/FrameRate.h"
#include "core/LineList.h"
#include "core/format/Format.h"
#include "correct/Check.h"
#include "correct/Sync.h"
#include "ui/CheckPanel.h"
#include "ui/Page.h"
#include "ui/RetimePanel.h"
#include "ui/ShiftPanel.h"
#include "ui/SyncPanel.h"
#include "ui/TextView.h"

namespace vorin {

class CorrectionPage : public Page {
    Q_OBJECT
public:
    enum class State {
        Empty = 0,    // nothing open, or a file not recognised
        Opened = 1,   // a file to shift
        Shifted = 2,  // a result to save
        Saved = 3,    // the result saved
    };

    CorrectionPage(PageHost& host, QWidget* parent);
    int stateRow() const override { return static_cast<int>(state); }
    void start(Operation operation) override;
    void openDroppedFiles(const QStringList& files) override { openChosenFile(files.front()); }
    // The movie data panel gave the frame rate of an MDVD text, or was cancelled.
    void confirmMovieData() override;
    void cancelMovieData() override;
    std::vector<QWidget*> tabOrder() const override;

    TextView* textView;
    ShiftPanel* shiftPanel;
    RetimePanel* retimePanel;
    SyncPanel* syncPanel;
    CheckPanel* checkPanel;

    State state = State::Empty;
    SubtitleFormat format = SubtitleFormat::None;  // of the text in textView
    QString sourcePath;                            // the file in textView; its folder is where a save starts
    LineList shiftedLines;                         // the result while it is being made

    void openFile();
    // What the open dialog goes on with; also the way in for a dropped file.
    void openChosenFile(const QString& file);
    void showShiftPanel();
    void confirmShift();
    void cancelShift();
    void saveResult();

    // The frame-rate change: both rates in its panel.
    void showRetimePanel();
    void confirmRetime();
    void cancelRetime();
    // The two-point synchronisation: an MDVD text then asks the movie data
    // panel for the frame rate, as the shift does.
    void showSyncPanel();
    void confirmSync();
    void cancelSync();
    // The timing check: its findings in its panel, "Napraw" repairs them. An
    // MDVD text without a rate line asks the movie data panel for the rate.
    void showCheckPanel();
    void confirmCheck();
    void cancelCheck();

private:
    void shiftMDVD();
    // The frame rate of an MDVD text asked from the movie data panel.
    void askFrameRate();
    // The text replaced by what an action made: the page has a result to save.
    void showResult(LineList lines);
    // Reads the synchronisation panel; shows the reason and gives false when
    // the points do not do.
    bool readSyncPoints(SyncPoint& first, SyncPoint& second);
    void synchronise(const ExactRate& rate);
    void check(double frameRate);
    CheckedFile checked_;  // the text as the check read it

    // What the movie data panel's frame rate is for.
    enum class RateFor { Shift, Sync, Check };
    RateFor rateFor_ = RateFor::Shift;
};

}  // namespace vorin
