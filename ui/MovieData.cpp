// The movie data panel DanePan: the one place where the user gives the frame
// rate, or a film part's running time and frame count. It does not block the
// window: an opener configures and shows it and returns; OK and Cancel finish
// the work for the page that opened it.

#include <QFile>

#include "core/TimeCodes.h"
#include "media/VideoInfo.h"
#include "ui/BusyCursor.h"
#include "ui/OknoGlowne.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

const QColor kGrey(128, 128, 128);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);  // values measured from a video file

}  // namespace

void TFOG::ShowMovieDataPanel(MovieDataUse use, int partNumber) {
    TDanePan& p = *DanePan;
    const QString part = QString::number(partNumber);
    switch (use) {
    case MovieDataUse::ConvertFrameRate:
        Navi->hide();
        Post->hide();
        Stronnik->setEnabled(false);
        p.Label17->move(130, p.Label17->y());
        p.Label17->setText(Tx(texts::kHeadingConvertRate));
        SetTextColour(p.Label2, kGrey);
        SetTextColour(p.Label3, kGrey);
        SetTextColour(p.Label4, kBlack);
        break;
    case MovieDataUse::SourcePartData:
        Navi->setEnabled(false);
        Stronnik->setEnabled(false);
        p.Label17->setText(Tx(texts::kHeadingSourcePartBefore) + part + Tx(texts::kHeadingPartAfter));
        break;
    case MovieDataUse::TargetPartData:
        Navi->setEnabled(false);
        Stronnik->setEnabled(false);
        p.Label17->setText(Tx(texts::kHeadingTargetPartBefore) + part + Tx(texts::kHeadingPartAfter));
        break;
    case MovieDataUse::CorrectionFrameRate:
        Panel1->hide();
        Panel1->lower();
        Stronnik->setEnabled(false);
        p.Label17->setText(Tx(texts::kHeadingCorrectionRate));
        // Only the frame rate counts here: the part fields look and act unused,
        // as for a conversion, whatever the panel's previous use left in them.
        p.Edit5->setEnabled(false);
        p.Edit6->setEnabled(false);
        SetTextColour(p.Label2, kGrey);
        SetTextColour(p.Label3, kGrey);
        SetTextColour(p.Label4, kBlack);
        break;
    }
    p.Label17->adjustSize();

    const bool frameRate = use == MovieDataUse::ConvertFrameRate || use == MovieDataUse::CorrectionFrameRate;
    if (frameRate) {
        SetFieldActive(p.Edit4);
        p.Edit4->setText(Tx(texts::kFrameRateDefault));
        if (use == MovieDataUse::ConvertFrameRate) {
            p.Edit5->setEnabled(false);
            p.Edit6->setEnabled(false);
        }
        SetFieldBackground(p.Edit5, FieldGround::ButtonFace);
        SetFieldBackground(p.Edit6, FieldGround::ButtonFace);
    } else {
        p.Edit4->setEnabled(false);
        SetFieldBackground(p.Edit4, FieldGround::ButtonFace);
        p.Edit4->clear();
        for (QLineEdit* field : {p.Edit5, p.Edit6}) {
            SetFieldActive(field);
            field->setText(Tx(texts::kPartDataUnknown));
        }
        // A frame-rate use greys the part captions; fields the user is to fill
        // in must not sit under grey captions, so they are black again here.
        SetTextColour(p.Label2, kBlack);
        SetTextColour(p.Label3, kBlack);
        SetTextColour(p.Label4, kGrey);
    }

    p.show();
    p.raise();
    // The cursor waits in the first field to fill in, so the keyboard can go
    // straight on.
    QLineEdit* first = frameRate ? p.Edit4 : p.Edit5;
    first->setFocus(Qt::OtherFocusReason);
    first->selectAll();
}

void TFOG::AskFrameRate() { ShowMovieDataPanel(MovieDataUse::ConvertFrameRate); }

bool TFOG::ReadPanelFrameRate(double& rate) {
    if (ReadFrameRate(DanePan->Edit4->text().toStdString(), rate)) return true;
    dialogs_.Message(this, MessageKind::Warning, Tx(texts::kBadValue));
    return false;
}

void TFOG::OkKlatClick() {
    switch (Stronnik->currentIndex()) {
    case kKonwertuj: {
        double rate = 0;
        if (!ReadPanelFrameRate(rate)) return;  // the panel stays open with the text
        FrameRate = rate;
        Navi->show();
        Stronnik->setEnabled(true);
        DanePan->hide();
        ResumeConversion();
        break;
    }
    case kPolacz: OkKlatPartData(); break;
    case kKorekcja: OkKlatCorrection(); break;
    default: break;
    }
}

void TFOG::AnulKlatClick() {
    switch (Stronnik->currentIndex()) {
    case kKonwertuj:
        DanePan->hide();
        Navi->show();
        Stronnik->setEnabled(true);
        EndProgress();
        // A file is open and not converted.
        Konwertuj->Tag = ConvertFormat == sfMDVD ? 1 : 4;
        UpdateActionButton();
        break;
    case kPolacz: AnulKlatPartData(); break;
    case kKorekcja: AnulKlatCorrection(); break;
    default: break;
    }
}

// The numbers read from a video file, for the user to confirm with OK.
void TFOG::WezDaneClick() {
    const auto file = dialogs_.OpenFile(this, Tx(texts::kOpenVideoTitle), Tx(texts::kVideoFilter));
    if (!file) return;
    repaint();  // where the dialog was shows at once, before the wait
    BusyCursor busy;
    VideoMeasure measure;
    std::string reason;
    if (!MeasureVideo(QFile::encodeName(*file).toStdString(), measure, reason)) {
        // Nothing is written; the user learns why rather than finding the
        // fields silently unchanged.
        dialogs_.Message(this, MessageKind::Error, Tx(texts::kVideoFailed), QString::fromStdString(reason));
        return;
    }
    TDanePan& p = *DanePan;
    if (Stronnik->currentIndex() == kPolacz) {
        p.Edit6->setText(QString::fromStdString(Decimal(measure.frames)));
        p.Edit5->setText(QString::fromStdString(Decimal(measure.milliseconds)));
        SetTextColour(p.Edit5, kRed);
        SetTextColour(p.Edit6, kRed);
        return;
    }
    // A duration of 0 gives no frame rate; the field then keeps its text.
    const std::string rate = PanelFrameRateText(measure);
    if (rate.empty()) return;
    p.Edit4->setText(QString::fromStdString(rate));
    SetTextColour(p.Edit4, kRed);
}

}  // namespace vorin
