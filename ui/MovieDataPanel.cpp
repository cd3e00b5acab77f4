// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MovieDataPanel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/DecimalText.h"
#include "core/FrameRate.h"
#include "core/LineList.h"
#include "core/TimeCodes.h"
#include "core/format/Format.h"
#include "core/format/Mdvd.h"
#include "core/format/Subtitles.h"
#include "media/VideoInfo.h"
#include "ui/Controls.h"
#include "ui/Pictures.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);  // values measured from a video file

// Where the heading starts: the conversion's longer heading stands a little
// further right than the others.
constexpr int kHeadingLeft = 117;
constexpr int kConvertHeadingLeft = 130;

}  // namespace

MovieDataPanel::MovieDataPanel(QWidget* parent)
    : InputPanel(Bevel::Raised, Bevel::Lowered, texts::kNameMovieDataPanel, parent) {
    heading = MakeLabel(this, "", kHeadingLeft, 12, 15);
    SetTextColour(heading, kNavy);
    frame = new BevelFrame(QRect(86, 39, 369, 147), this);

    durationCaption = MakeLabel(this, texts::kDurationCaption, 96, 47, 13);
    SetTextColour(durationCaption, kBlack);
    framesCaption = MakeLabel(this, texts::kFramesCaption, 288, 47, 13);
    duration = MakeField(this, QRect(121, 71, 121, 23), texts::kNameDuration);
    frames = MakeField(this, QRect(303, 71, 121, 23), texts::kNameFrames);
    rateCaption = MakeLabel(this, texts::kRateCaption, 168, 113, 13);
    rate = MakeField(this, QRect(241, 111, 63, 24), texts::kNameRate);
    rate->setCursor(Qt::PointingHandCursor);
    rate->setLayoutDirection(Qt::LeftToRight);
    rate->setFont(ArialFont(13));
    rate->setText(Tx(texts::kFrameRateDefault));
    for (QLineEdit* field : {duration, frames, rate}) {
        field->setEnabled(false);
        SetFieldBackground(field, FieldGround::ThreeDLight);
    }
    // The captions with an accelerator lead to their field.
    LeadTo(durationCaption, texts::kDurationCaption, duration);
    LeadTo(framesCaption, texts::kFramesCaption, frames);
    LeadTo(rateCaption, texts::kRateCaption, rate);

    makeConfirm(QRect(460, 87, 75, 49));
    makeCancel(QRect(9, 87, 73, 49));
    readVideo = MakeButton(this, texts::kReadVideoData, QRect(136, 143, 273, 33), Picture("film", QSize(17, 15)));
    readVideo->setFont(ArialFont(13));
    evidence = new ReadableLabel(this, texts::kNameRateEvidence, 312, 106, 11);
    evidence->hide();
    connect(rate, &QLineEdit::textChanged, this, [this] { updateEvidence(); });
}

namespace {

// h:mm:ss of a count of milliseconds, the seconds rounded half to even.
QString ClockOf(std::int64_t milliseconds) {
    const std::int64_t seconds = std::max<std::int64_t>(0, RoundHalfEven(static_cast<double>(milliseconds) / 1000.0));
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The rate line's text, right-aligned as the field's "     25" is.
QString OfferedRate(std::string_view text) {
    QString offered = QString::fromStdString(std::string(text));
    const int width = static_cast<int>(std::strlen(texts::kFrameRateDefault));
    if (offered.size() < width) offered.prepend(QString(width - offered.size(), QLatin1Char(' ')));
    return offered;
}

}  // namespace

void MovieDataPanel::showRateEvidence(const LineList& lines, SubtitleFormat format) {
    lastFormat_ = format;
    lastStart_.reset();
    ForEachSubtitle(lines, format, [this](const SubtitleEntry& subtitle) {
        lastStart_ = subtitle.start;
        return true;
    });
    if (format == SubtitleFormat::Mdvd) {
        const FrameRateLine line = FindFrameRateLine(lines);
        if (line.found) rate->setText(OfferedRate(line.text));
    }
    updateEvidence();
}

void MovieDataPanel::updateEvidence() {
    if (!rateUse_ || (!lastStart_ && !videoLength_)) {
        evidence->hide();
        rate->setAccessibleDescription(QString());
        return;
    }
    QStringList rows;
    if (lastStart_) {
        QString time = Tx(texts::kEvidenceNoRate);
        const std::int64_t start = *lastStart_;
        double typed = 0;
        const std::int64_t unitsPerSecond = FormatOf(lastFormat_).unitsPerSecond;
        if (CountsFrames(lastFormat_)) {
            // Frames become a time only at a rate; a rate that does not read
            // gives none.
            if (ReadFrameRate(rate->text().toStdString(), typed) && typed > 0)
                time = ClockOf(RoundHalfEven(static_cast<double>(start) * 1000.0 / typed));
        } else if (unitsPerSecond > 0) {
            // Every unit of a clocked format is a whole number of milliseconds.
            time = ClockOf(start * (1000 / unitsPerSecond));
        }
        rows << Tx(texts::kEvidenceLastSubtitle) + time;
    }
    if (videoLength_) rows << Tx(texts::kEvidenceVideo) + ClockOf(*videoLength_);
    evidence->showText(rows.join(QLatin1Char('\n')));
    evidence->show();
    // Read with the field it answers, as the user types.
    rate->setAccessibleDescription(evidence->text());
}

std::vector<QWidget*> MovieDataPanel::tabOrder() const { return {duration, frames, rate, readVideo, cancel, confirm}; }

void MovieDataPanel::prepare(MovieDataUse use, int partNumber) {
    const QString part = QString::number(partNumber);
    // What a rate gives is shown for the text the opener names, and for a
    // video measured while the panel is up.
    rateUse_ = firstField(use) == rate;
    lastStart_.reset();
    videoLength_.reset();
    // Each use places its own heading, whatever the previous use left.
    heading->move(use == MovieDataUse::ConvertFrameRate ? kConvertHeadingLeft : kHeadingLeft, heading->y());
    switch (use) {
        case MovieDataUse::ConvertFrameRate:
            heading->setText(Tx(texts::kHeadingConvertRate));
            SetTextColour(durationCaption, kGrey);
            SetTextColour(framesCaption, kGrey);
            SetTextColour(rateCaption, kBlack);
            break;
        case MovieDataUse::SourcePartData:
            heading->setText(Tx(texts::kHeadingSourcePartBefore) + part + Tx(texts::kHeadingPartAfter));
            break;
        case MovieDataUse::TargetPartData:
            heading->setText(Tx(texts::kHeadingTargetPartBefore) + part + Tx(texts::kHeadingPartAfter));
            break;
        case MovieDataUse::CorrectionFrameRate:
            heading->setText(Tx(texts::kHeadingCorrectionRate));
            // Only the frame rate counts here: the part fields look and act unused,
            // as for a conversion, whatever the panel's previous use left in them.
            duration->setEnabled(false);
            frames->setEnabled(false);
            SetTextColour(durationCaption, kGrey);
            SetTextColour(framesCaption, kGrey);
            SetTextColour(rateCaption, kBlack);
            break;
    }
    heading->adjustSize();
    evidence->hide();
    rate->setAccessibleDescription(QString());

    if (firstField(use) == rate) {
        SetFieldActive(rate);
        rate->setText(Tx(texts::kFrameRateDefault));
        if (use == MovieDataUse::ConvertFrameRate) {
            duration->setEnabled(false);
            frames->setEnabled(false);
        }
        // The panel shows what its use needs, not a part's data typed for
        // another page.
        duration->clear();
        frames->clear();
        SetFieldBackground(duration, FieldGround::ButtonFace);
        SetFieldBackground(frames, FieldGround::ButtonFace);
    } else {
        rate->setEnabled(false);
        SetFieldBackground(rate, FieldGround::ButtonFace);
        rate->clear();
        for (QLineEdit* field : {duration, frames}) {
            SetFieldActive(field);
            field->setText(Tx(texts::kPartDataUnknown));
        }
        // A frame-rate use greys the part captions; fields the user is to fill
        // in must not sit under grey captions, so they are black again here.
        SetTextColour(durationCaption, kBlack);
        SetTextColour(framesCaption, kBlack);
        SetTextColour(rateCaption, kGrey);
    }
}

QLineEdit* MovieDataPanel::firstField(MovieDataUse use) const {
    const bool frameRate = use == MovieDataUse::ConvertFrameRate || use == MovieDataUse::CorrectionFrameRate;
    return frameRate ? rate : duration;
}

void MovieDataPanel::showMeasured(const VideoMeasure& measure) {
    if (rateUse_)
        showMeasuredRate(measure);
    else
        showMeasuredPartData(measure);
}

void MovieDataPanel::showMeasuredPartData(const VideoMeasure& measure) {
    frames->setText(QString::fromStdString(Decimal(measure.frames)));
    duration->setText(QString::fromStdString(Decimal(measure.milliseconds)));
    SetTextColour(duration, kRed);
    SetTextColour(frames, kRed);
    videoLength_ = measure.milliseconds;
    updateEvidence();
}

bool MovieDataPanel::showMeasuredRate(const VideoMeasure& measure) {
    const std::string text = PanelFrameRateText(measure);
    if (text.empty()) return false;
    videoLength_ = measure.milliseconds;
    rate->setText(QString::fromStdString(text));
    SetTextColour(rate, kRed);
    return true;
}

}  // namespace vorin
