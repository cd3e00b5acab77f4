#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The Correction page: a subtitle file's times moved forward or back by one
// offset typed into the time offset panel. The shifts themselves are the pure
// operations of correct/; the page collects the offset, feeds them and shows
// what they made. An MDVD text counts in frames, so it first asks the movie
// data panel for the frame rate and is shifted when that is confirmed. Beside
// the shift the page changes a text's frame rate, synchronises it at two
// subtitles, and fits it by itself to a film's speech or to a reference file,
// each in a panel of its own.

#include "core/FrameRate.h"
#include "core/LineList.h"
#include "core/format/Format.h"
#include "correct/Check.h"
#include "correct/Sync.h"
#include "sync/Cues.h"
#include "sync/FilmSpeech.h"
#include "sync/Fit.h"
#include "sync/Speech.h"
#include "ui/AutoSyncPanel.h"
#include "ui/CheckPanel.h"
#include "ui/Page.h"
#include "ui/RetimePanel.h"
#include "ui/ShiftPanel.h"
#include "ui/SyncPanel.h"
#include "ui/TextView.h"
#include "ui/Worker.h"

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
    AutoSyncPanel* autoSyncPanel;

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
    // The automatic synchronisation: the film's sound is read and the fit
    // made on a worker thread; "Anuluj" stops it and leaves the page as it
    // was; what was found is shown, and OK applies it.
    void showAutoSyncPanel();
    void chooseAutoSyncSource();
    void confirmAutoSync();
    void cancelAutoSync();

private:
    void shiftMDVD();
    // The frame rate of an MDVD text asked from the movie data panel.
    void askFrameRate();
    // The movie data panel's rate read exactly from its decimal text, a rate
    // a film has; a warning and false when it is not one.
    bool readExactPanelRate(ExactRate& rate);
    // The text replaced by what an action made: the page has a result to save.
    void showResult(LineList lines);
    // Reads the synchronisation panel; shows the reason and gives false when
    // the points do not do.
    bool readSyncPoints(SyncPoint& first, SyncPoint& second);
    void synchronise(const ExactRate& rate);
    void check(double frameRate);
    void fillCheck();
    CheckedFile checked_;  // the text as the check read it

    void startAutoSync();
    void filmSpeechRead(const FilmSpeech& speech);
    void fitAutoSync(SpeechTrack track);
    void autoSyncFound(const FitResult& fit);
    void applyAutoSync();
    // Nothing fitted: the reason, and the panel asks for a file again.
    void refuseAutoSync(const QString& text, const QString& detail = QString());

    // What the movie data panel's frame rate is for.
    enum class RateFor { Shift, Sync, Check, AutoSync };
    RateFor rateFor_ = RateFor::Shift;

    Worker* autoSyncWorker_;
    // The run of the automatic synchronisation in hand.
    struct AutoSyncRun {
        QString source;
        bool reference = false;  // the source is a subtitle file that fits the film
        ExactRate rate;          // an MDVD text's
        std::vector<Cue> cues;   // the text's, at that rate
        SpeechTrack referenceTrack;
        FitResult fit;
    };
    AutoSyncRun autoSync_;
};

}  // namespace vorin
