// The Correction page: a subtitle file's times moved forward or back by one
// offset typed into the time offset panel Panel1. The shifts themselves are
// the pure operations of correct/; this collects the offset, feeds them and
// shows what they made. An MDVD text counts in frames, so it first asks the
// movie data panel for the frame rate and is shifted when that is confirmed.

#include <utility>

#include "correct/Correct.h"
#include "ui/BusyCursor.h"
#include "ui/OknoGlowne.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

// The offset as the panel's four fields and its direction list give it.
OffsetReading ReadShiftPanel(const TPanel1& panel, SubtitleFormat format) {
    const OffsetFields fields{panel.Edit7->text().toStdString(), panel.Edit8->text().toStdString(),
                              panel.Edit9->text().toStdString(), panel.Edit10->text().toStdString()};
    return ReadOffset(fields, DirectionOfIndex(panel.ComboBox1->currentIndex()), format);
}

}  // namespace

void TFOG::OpenCorrectionFile() {
    const auto file = dialogs_.OpenFile(this, Tx(texts::kOpenSubtitlesTitle), Tx(texts::kSubtitlesFilter));
    if (!file) return;
    BusyCursor busy;
    LineList lines;
    if (!ReadSubtitleFile(*file, lines)) return;  // the text, its format and the state stay
    Edit3->SetLines(std::move(lines));
    CorrectionFormat = DetectFormat(Edit3->Lines());
    if (CorrectionFormat == sfNone) {
        // The text stays in view, so the user sees what was not recognised.
        dialogs_.Message(this, MessageKind::Error, Tx(texts::kUnknownFormat));
        Korekcja->Tag = 0;
    } else {
        Korekcja->Tag = 1;
    }
    UpdateActionButton();
}

void TFOG::ShowShiftPanel() {
    Panel1->show();
    Panel1->raise();
    // TM times are whole seconds: there are no milliseconds to give.
    if (CorrectionFormat == sfTM) Panel1->Edit10->setEnabled(false);
    SpeedButton1->setEnabled(false);
    Navi->setEnabled(false);
    // The keyboard goes straight on with the hours.
    Panel1->Edit7->setFocus(Qt::OtherFocusReason);
    Panel1->Edit7->selectAll();
}

void TFOG::BitBtn5Click() {
    Panel1->Edit10->setEnabled(true);
    Navi->setEnabled(true);
    SpeedButton1->setEnabled(true);
    Panel1->hide();
}

void TFOG::BitBtn4Click() {
    const OffsetReading reading = ReadShiftPanel(*Panel1, CorrectionFormat);
    // The fields show what was read, accepted or not.
    Panel1->Edit7->setText(QString::fromStdString(reading.cleaned.hours));
    Panel1->Edit8->setText(QString::fromStdString(reading.cleaned.minutes));
    Panel1->Edit9->setText(QString::fromStdString(reading.cleaned.seconds));
    Panel1->Edit10->setText(QString::fromStdString(reading.cleaned.milliseconds));
    if (!reading.valid) {
        dialogs_.Message(this, MessageKind::Error, Tx(texts::kBadOffset));
        return;  // the panel stays open with the cleaned texts
    }

    BusyCursor busy;
    const ProgressFn progress = [this](std::int64_t position, std::int64_t total) {
        ShowProgress(position, total);
    };
    switch (CorrectionFormat) {
    case sfMDVD:
        // Frames need the film's frame rate; confirming the movie data panel
        // runs ShiftMDVD. Navi and SpeedButton1 stay disabled until then.
        ShowMovieDataPanel(MovieDataUse::CorrectionFrameRate);
        return;
    case sfSR:
    case sfTM:
        SpeedButton1->setEnabled(true);
        ShiftLines = CorrectionFormat == sfSR ? vorin::ShiftSR(Edit3->Lines(), reading.shift, progress)
                                              : vorin::ShiftTM(Edit3->Lines(), reading.shift, progress);
        break;
    case sfNone: return;
    }
    Edit3->SetLines(std::exchange(ShiftLines, LineList()));
    EndProgress();
    Panel1->Edit10->setEnabled(true);
    Navi->setEnabled(true);
    Panel1->hide();
    Korekcja->Tag = 2;
    UpdateActionButton();
}

void TFOG::ShiftMDVD() {
    BusyCursor busy;
    SpeedButton1->setEnabled(true);
    repaint();  // the closed panel disappears before the run
    // The fields passed their check when the shift panel was confirmed, and
    // nothing could change them while the movie data panel was up.
    const OffsetReading reading = ReadShiftPanel(*Panel1, CorrectionFormat);
    const ProgressFn progress = [this](std::int64_t position, std::int64_t total) {
        ShowProgress(position, total);
    };
    if (reading.valid) {
        ShiftLines = vorin::ShiftMDVD(Edit3->Lines(), reading.shift, FrameRate, progress);
        Edit3->SetLines(std::exchange(ShiftLines, LineList()));
        EndProgress();
    }
    Navi->setEnabled(true);
    if (!reading.valid) return;  // nothing was shifted, so the state stays
    Korekcja->Tag = 2;
    UpdateActionButton();
}

void TFOG::OkKlatCorrection() {
    double rate = 0;
    if (!ReadPanelFrameRate(rate)) return;  // the panel stays open with the text
    FrameRate = rate;
    DanePan->hide();
    Stronnik->setEnabled(true);
    ShiftMDVD();
}

void TFOG::AnulKlatCorrection() {
    // The text stays unshifted and the page keeps its state.
    DanePan->hide();
    Navi->setEnabled(true);
    SpeedButton1->setEnabled(true);
    Stronnik->setEnabled(true);
}

void TFOG::SaveCorrectionResult() {
    ZapiszPlikFilter = texts::kSaveFilter;
    const auto file = dialogs_.SaveFile(this, Tx(texts::kSaveSubtitlesTitle), Tx(ZapiszPlikFilter));
    if (!file) return;
    BusyCursor busy;
    if (!WriteSubtitleFile(Edit3->Lines(), *file)) return;
    Korekcja->Tag = 3;
    UpdateActionButton();
}

}  // namespace vorin
