// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CorrectionPage.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "core/FrameRate.h"
#include "core/IntegerText.h"
#include "core/LineList.h"
#include "core/Progress.h"
#include "core/TimeCodes.h"
#include "core/format/Detect.h"
#include "core/format/Format.h"
#include "core/format/Mdvd.h"
#include "correct/Correct.h"
#include "correct/Retime.h"
#include "correct/Sync.h"
#include "sync/AutoSync.h"
#include "sync/FilmSpeech.h"
#include "ui/Anchors.h"
#include "ui/BusyCursor.h"
#include "ui/Dialogs.h"
#include "ui/FitWords.h"
#include "ui/FrameOverlay.h"
#include "ui/MovieDataPanel.h"
#include "ui/PageHost.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

// The offset as the panel's four fields and its direction list give it.
OffsetReading ReadShiftPanel(const ShiftPanel& panel, SubtitleFormat format) {
    const OffsetFields fields{panel.hours->text().toStdString(), panel.minutes->text().toStdString(),
                              panel.seconds->text().toStdString(), panel.milliseconds->text().toStdString()};
    return ReadOffset(fields, DirectionOfIndex(panel.direction->currentIndex()), format);
}

// A file with a subtitle format's suffix is a reference; anything else a film.
bool IsSubtitleFile(const QString& file) {
    const QString suffix = QFileInfo(file).suffix().toLower();
    for (const FormatRow& row : kFormats)
        for (const QString& s : QString::fromLatin1(row.suffixes).split(QLatin1Char(';')))
            if (s == suffix) return true;
    return false;
}

// The rate an MDVD text says in its rate line; none when it has none.
ExactRate RateLineOf(const LineList& lines) {
    ExactRate rate;
    const FrameRateLine line = FindFrameRateLine(lines);
    if (line.found) ReadExactRate(line.text, rate);
    return rate;
}

const char* RefusalOf(FitOutcome outcome, bool reference) {
    switch (outcome) {
        case FitOutcome::NoCues:
            return texts::kAutoSyncNoCues;
        case FitOutcome::NoSpeech:
            return reference ? texts::kAutoSyncNoReferenceCues : texts::kAutoSyncNoSpeech;
        case FitOutcome::Unclear:
            return reference ? texts::kAutoSyncUnclearReference : texts::kAutoSyncUnclear;
        case FitOutcome::TooFar:
            return texts::kAutoSyncTooFar;
        case FitOutcome::Fitted:
        case FitOutcome::Cancelled:
            break;
    }
    return texts::kAutoSyncRefused;
}

}  // namespace

CorrectionPage::CorrectionPage(PageHost& host, QWidget* parent) : Page(host, parent) {
    textView = new TextView(this);
    textView->setAccessibleName(Tx(texts::kNameCorrectionView));
    shiftPanel = new ShiftPanel(this);
    shiftPanel->hide();
    shiftPanel->direction->setCurrentIndex(0);
    retimePanel = new RetimePanel(this);
    retimePanel->hide();
    syncPanel = new SyncPanel(this);
    syncPanel->hide();
    checkPanel = new CheckPanel(this);
    checkPanel->hide();
    autoSyncPanel = new AutoSyncPanel(this);
    autoSyncPanel->hide();
    autoSyncWorker_ = new Worker(this);

    place(textView, QRect(5, 5, 545, 280), akLeft | akTop | akRight | akBottom);
    // The panels stand over the middle of the text, one at a time.
    for (InputPanel* panel : std::initializer_list<InputPanel*>{shiftPanel, retimePanel, syncPanel})
        place(panel, QRect(93, 44, 369, 181), 0);
    // Beside the text, whose chosen line shows on the left.
    place(checkPanel, QRect(290, 5, 260, 280), akTop | akRight);
    // The automatic synchronisation has more to say: a larger panel.
    place(autoSyncPanel, QRect(40, 16, 475, 258), 0);
    new FrameOverlay(textView);
    textView->setSaveEncoding(&host_.saveEncoding());
    connect(textView, &TextView::repairRefused, this, [this](const QString& why) {
        dialogs_.message(host_.dialogParent(), MessageKind::Warning, Tx(texts::kRepairRefused), why);
    });

    auto wire = [this](InputPanel* panel, void (CorrectionPage::*confirmed)(), void (CorrectionPage::*cancelled)()) {
        connect(panel, &InputPanel::confirmed, this,
                [this, confirmed] { host_.guarded([&] { (this->*confirmed)(); }); });
        connect(panel, &InputPanel::cancelled, this,
                [this, cancelled] { host_.guarded([&] { (this->*cancelled)(); }); });
    };
    wire(shiftPanel, &CorrectionPage::confirmShift, &CorrectionPage::cancelShift);
    wire(retimePanel, &CorrectionPage::confirmRetime, &CorrectionPage::cancelRetime);
    wire(syncPanel, &CorrectionPage::confirmSync, &CorrectionPage::cancelSync);
    wire(checkPanel, &CorrectionPage::confirmCheck, &CorrectionPage::cancelCheck);
    // Other limits: the same text checked again.
    connect(checkPanel, &CheckPanel::limitsChanged, this, [this] {
        if (checkPanel->isVisible()) host_.guarded([this] { fillCheck(); });
    });
    connect(checkPanel, &CheckPanel::linesChosen, this, [this](std::size_t first, std::size_t last) {
        if (last >= textView->lines().size()) return;
        textView->setCursorPosition(TextView::Position{first, 0});
        textView->setCursorPosition(TextView::Position{last, static_cast<int>(textView->lineText(last).size())}, true);
        textView->ensureVisible(TextView::Position{first, 0});
    });
    wire(autoSyncPanel, &CorrectionPage::confirmAutoSync, &CorrectionPage::cancelAutoSync);
    connect(autoSyncPanel->browse, &QAbstractButton::clicked, this,
            [this] { host_.guarded([this] { chooseAutoSyncSource(); }); });
    connect(autoSyncPanel->measuredFilm, &QAbstractButton::clicked, this, [this] {
        autoSyncPanel->source->setText(host_.measuredVideo());
        autoSyncPanel->source->setFocus(Qt::OtherFocusReason);
    });

    // A click on a line, or Enter on it, while the synchronisation panel
    // waits names its subtitle; the arrow keys only move through the text.
    // A text remade in the view (repaired, read in another encoding) is a
    // result to save, as a shifted one is.
    connect(textView, &TextView::textRemade, this, [this] {
        if (format == SubtitleFormat::None) return;
        state = State::Shifted;
        host_.stateChanged();
    });
    textView->chooseLinesFor(syncPanel);
    syncPanel->chooseIn(textView);
    connect(textView, &TextView::lineChosen, this, [this](std::size_t line) {
        const auto number = SubtitleAtLine(textView->lines(), format, line);
        if (number) syncPanel->fillNumber(*number);
    });
}

void CorrectionPage::start(Operation operation) {
    switch (operation) {
        case Operation::OpenCorrectionFile:
            openFile();
            break;
        case Operation::ShowShiftPanel:
            showShiftPanel();
            break;
        case Operation::ShowRetimePanel:
            showRetimePanel();
            break;
        case Operation::ShowSyncPanel:
            showSyncPanel();
            break;
        case Operation::ShowCheckPanel:
            showCheckPanel();
            break;
        case Operation::ShowAutoSyncPanel:
            showAutoSyncPanel();
            break;
        case Operation::SaveCorrectionResult:
            saveResult();
            break;
        default:
            break;
    }
}

std::vector<QWidget*> CorrectionPage::tabOrder() const {
    std::vector<QWidget*> order{textView};
    for (const InputPanel* panel :
         std::initializer_list<const InputPanel*>{shiftPanel, retimePanel, syncPanel, checkPanel, autoSyncPanel})
        for (QWidget* w : panel->tabOrder()) order.push_back(w);
    return order;
}

void CorrectionPage::askFrameRate() {
    // The panel that asked stands aside while the rate is given.
    shiftPanel->hide();
    shiftPanel->lower();
    host_.askFrameRate(MovieDataUse::CorrectionFrameRate, textView->lines(), format);
}

void CorrectionPage::openFile() {
    const auto file =
        dialogs_.openFile(host_.dialogParent(), Tx(texts::kOpenSubtitlesTitle), Tx(texts::kSubtitlesFilter));
    if (file) openChosenFile(*file);
}

void CorrectionPage::openChosenFile(const QString& file) {
    BusyCursor busy;
    LineList lines;
    if (!host_.readSubtitleFile(file, lines)) return;  // the text, its format and the state stay
    textView->setLines(std::move(lines));
    sourcePath = file;
    format = DetectFormat(textView->lines());
    if (format == SubtitleFormat::None) {
        // The text stays in view, so the user sees what was not recognised.
        dialogs_.message(host_.dialogParent(), MessageKind::Error, Tx(texts::kUnknownFormat));
        state = State::Empty;
    } else {
        state = State::Opened;
    }
    host_.stateChanged();
}

void CorrectionPage::showShiftPanel() {
    // TM times are whole seconds: there are no milliseconds to give.
    if (format == SubtitleFormat::Tm) shiftPanel->milliseconds->setEnabled(false);
    // The keyboard goes straight on with the hours.
    shiftPanel->open(shiftPanel->hours);
}

void CorrectionPage::cancelShift() {
    shiftPanel->milliseconds->setEnabled(true);
    shiftPanel->hide();
}

void CorrectionPage::confirmShift() {
    const OffsetReading reading = ReadShiftPanel(*shiftPanel, format);
    // The fields show what was read, accepted or not.
    shiftPanel->hours->setText(QString::fromStdString(reading.cleaned.hours));
    shiftPanel->minutes->setText(QString::fromStdString(reading.cleaned.minutes));
    shiftPanel->seconds->setText(QString::fromStdString(reading.cleaned.seconds));
    shiftPanel->milliseconds->setText(QString::fromStdString(reading.cleaned.milliseconds));
    if (!reading.valid) {
        dialogs_.message(host_.dialogParent(), MessageKind::Error, Tx(texts::kBadOffset));
        return;  // the panel stays open with the cleaned texts
    }

    BusyCursor busy;
    const ProgressFn progress = [this](std::int64_t position, std::int64_t total) {
        host_.showProgress(position, total);
    };
    if (format == SubtitleFormat::None) return;
    if (CountsFrames(format)) {
        // Frames need the film's frame rate; confirming the movie data panel
        // runs shiftMDVD. The action buttons stay disabled until then.
        rateFor_ = RateFor::Shift;
        askFrameRate();
        return;
    }
    shiftedLines = LineList::derivedFrom(textView->lines());
    Shift(textView->lines(), format, reading.shift, 0, shiftedLines, progress);
    textView->setLines(std::exchange(shiftedLines, LineList()));
    host_.endProgress();
    shiftPanel->milliseconds->setEnabled(true);
    shiftPanel->hide();
    state = State::Shifted;
    host_.stateChanged();
}

void CorrectionPage::shiftMDVD() {
    BusyCursor busy;
    host_.redraw();  // the closed panel disappears before the run
    // The fields passed their check when the shift panel was confirmed, and
    // nothing could change them while the movie data panel was up.
    const OffsetReading reading = ReadShiftPanel(*shiftPanel, format);
    const ProgressFn progress = [this](std::int64_t position, std::int64_t total) {
        host_.showProgress(position, total);
    };
    // Out of memory, the text stays unshifted, as after a cancel.
    if (reading.valid) {
        shiftedLines = ShiftMDVD(textView->lines(), reading.shift, host_.frameRate(), progress);
        textView->setLines(std::exchange(shiftedLines, LineList()));
        host_.endProgress();
    }
    if (!reading.valid) return;  // nothing was shifted, so the state stays
    state = State::Shifted;
    host_.stateChanged();
}

bool CorrectionPage::readExactPanelRate(ExactRate& rate) {
    if (ReadExactRate(host_.movieDataPanel().rate->text().toStdString(), rate)) return true;
    dialogs_.message(host_.dialogParent(), MessageKind::Warning, Tx(texts::kBadValue));
    return false;
}

void CorrectionPage::confirmMovieData() {
    if (rateFor_ == RateFor::AutoSync) {
        ExactRate rate;
        if (!readExactPanelRate(rate)) return;
        host_.setFrameRate(rate.value());
        host_.closeMovieData();
        autoSync_.rate = rate;
        autoSyncPanel->show();
        autoSyncPanel->raise();
        startAutoSync();
        return;
    }
    if (rateFor_ == RateFor::Sync) {
        // The synchronisation computes exactly from the decimal rate.
        ExactRate rate;
        if (!readExactPanelRate(rate)) return;
        host_.setFrameRate(rate.value());
        host_.closeMovieData();
        synchronise(rate);
        return;
    }
    double rate = 0;
    if (!host_.readPanelFrameRate(rate)) return;  // the panel stays open with the text
    host_.setFrameRate(rate);
    host_.closeMovieData();
    if (rateFor_ == RateFor::Check) {
        check(rate);
        return;
    }
    shiftMDVD();
}

// The text stays unshifted and the page keeps its state; the automatic
// synchronisation asks for its file again.
void CorrectionPage::cancelMovieData() {
    host_.closeMovieData();
    if (rateFor_ == RateFor::AutoSync) autoSyncPanel->open(autoSyncPanel->source);
}

void CorrectionPage::showResult(LineList lines) {
    textView->setLines(std::move(lines));
    host_.endProgress();
    state = State::Shifted;
    host_.stateChanged();
}

void CorrectionPage::showRetimePanel() {
    // An MDVD text that says its rate was made for that rate.
    if (format == SubtitleFormat::Mdvd) {
        const FrameRateLine line = FindFrameRateLine(textView->lines());
        if (line.found) retimePanel->from->setCurrentText(QString::fromStdString(std::string(line.text)));
    }
    retimePanel->open(retimePanel->from);
}

void CorrectionPage::cancelRetime() { retimePanel->hide(); }

void CorrectionPage::confirmRetime() {
    ExactRate from, to;
    if (!ReadExactRate(retimePanel->from->currentText().toStdString(), from) ||
        !ReadExactRate(retimePanel->to->currentText().toStdString(), to)) {
        dialogs_.message(host_.dialogParent(), MessageKind::Warning, Tx(texts::kBadValue));
        return;  // the panel stays open with what was typed
    }
    BusyCursor busy;
    const ProgressFn progress = [this](std::int64_t position, std::int64_t total) {
        host_.showProgress(position, total);
    };
    LineList lines = Retime(textView->lines(), format, from, to, progress);
    retimePanel->hide();
    showResult(std::move(lines));
}

void CorrectionPage::showSyncPanel() { syncPanel->open(syncPanel->points[0].number); }

void CorrectionPage::cancelSync() { syncPanel->hide(); }

bool CorrectionPage::readSyncPoints(SyncPoint& first, SyncPoint& second) {
    SyncPoint read[2];
    for (int k = 0; k < 2; ++k) {
        const SyncPanel::Point& p = syncPanel->points[k];
        std::int32_t number;
        // The time in the offset panel's form and through its checks; the
        // fields show what was read.
        const OffsetFields fields{p.hours->text().toStdString(), p.minutes->text().toStdString(),
                                  p.seconds->text().toStdString(), p.milliseconds->text().toStdString()};
        const OffsetReading reading = ReadOffset(fields, ShiftDirection::Add, SubtitleFormat::Sr);
        p.milliseconds->setText(QString::fromStdString(reading.cleaned.milliseconds));
        if (!ReadFieldInteger(p.number->text().toStdString(), number) || !reading.valid ||
            reading.shift.offset.hours < 0) {
            dialogs_.message(host_.dialogParent(), MessageKind::Error, Tx(texts::kBadOffset));
            return false;
        }
        const ClockOffset& t = reading.shift.offset;
        read[k] = SyncPoint{number, t.hours * 3600000 + t.minutes * 60000 + t.seconds * 1000 + t.milliseconds};
    }
    const texts::SharedMessage* refusal = nullptr;
    switch (CheckSyncPoints(textView->lines(), format, read[0], read[1]).outcome) {
        case SyncOutcome::Synchronised:
            break;
        case SyncOutcome::SameSubtitle:
            refusal = &texts::kSameSubtitle;
            break;
        case SyncOutcome::EqualTimes:
            refusal = &texts::kEqualTimes;
            break;
        case SyncOutcome::PastLast:
            refusal = &texts::kNoSuchSubtitle;
            break;
    }
    if (refusal != nullptr) {
        dialogs_.message(host_.dialogParent(), MessageKind::Error, Tx(*refusal));
        return false;
    }
    first = read[0];
    second = read[1];
    return true;
}

void CorrectionPage::confirmSync() {
    SyncPoint first, second;
    if (!readSyncPoints(first, second)) return;  // the panel stays open
    if (CountsFrames(format)) {
        // Frames need the film's frame rate; confirming the movie data panel
        // runs the synchronisation. The action buttons stay disabled until then.
        syncPanel->hide();
        rateFor_ = RateFor::Sync;
        askFrameRate();
        return;
    }
    synchronise(ExactRate{});
}

void CorrectionPage::synchronise(const ExactRate& rate) {
    SyncPoint first, second;
    // The points were checked when the panel was confirmed, and nothing could
    // change them while the movie data panel was up.
    if (!readSyncPoints(first, second)) {
        syncPanel->hide();
        return;
    }
    BusyCursor busy;
    host_.redraw();
    const ProgressFn progress = [this](std::int64_t position, std::int64_t total) {
        host_.showProgress(position, total);
    };
    LineList lines = LineList::derivedFrom(textView->lines());
    Synchronise(textView->lines(), format, first, second, rate, lines, progress);
    syncPanel->hide();
    showResult(std::move(lines));
}

void CorrectionPage::showCheckPanel() {
    checked_ = ReadCheckedFile(textView->lines(), format, 0);
    if (checked_.perSecond <= 0) {
        rateFor_ = RateFor::Check;
        askFrameRate();
        return;
    }
    check(0);
}

void CorrectionPage::check(double frameRate) {
    BusyCursor busy;
    checked_ = ReadCheckedFile(textView->lines(), format, frameRate);
    fillCheck();
    checkPanel->open(checkPanel->findings);
}

void CorrectionPage::fillCheck() {
    std::vector<TimedSubtitle> timed;
    timed.reserve(checked_.subtitles.size());
    for (const CheckedSubtitle& s : checked_.subtitles) timed.push_back(s.timed);
    checkPanel->fill(checked_, textView->lines(),
                     CheckTiming(timed, checked_.perSecond, checkPanel->limits(), textView->lines().isUtf8()));
}

void CorrectionPage::cancelCheck() { checkPanel->hide(); }

void CorrectionPage::confirmCheck() {
    BusyCursor busy;
    LineList lines = LineList::derivedFrom(textView->lines());
    RepairFile(textView->lines(), checked_, checkPanel->limits(), checkPanel->sort->isChecked(), lines);
    checkPanel->hide();
    showResult(std::move(lines));
}

// ---- The automatic synchronisation ----

void CorrectionPage::showAutoSyncPanel() {
    autoSyncPanel->setMeasuredFilm(host_.measuredVideo());
    autoSyncPanel->showChoosing();
    autoSyncPanel->open(autoSyncPanel->source);
}

void CorrectionPage::chooseAutoSyncSource() {
    const auto file =
        dialogs_.openFile(host_.dialogParent(), Tx(texts::kAutoSyncOpenTitle), Tx(texts::kAutoSyncFilter));
    if (file) autoSyncPanel->source->setText(*file);
    autoSyncPanel->source->setFocus(Qt::OtherFocusReason);
}

void CorrectionPage::confirmAutoSync() {
    switch (autoSyncPanel->mode()) {
        case AutoSyncPanel::Mode::Choosing:
            autoSync_ = AutoSyncRun();
            autoSync_.source = autoSyncPanel->source->text().trimmed();
            if (format == SubtitleFormat::Mdvd) autoSync_.rate = RateLineOf(textView->lines());
            startAutoSync();
            break;
        case AutoSyncPanel::Mode::Working:
            break;  // OK waits for what the work finds
        case AutoSyncPanel::Mode::Found:
            applyAutoSync();
            break;
    }
}

// Whatever runs is stopped and dropped: the text and the page's state are as
// they were before the panel opened.
void CorrectionPage::cancelAutoSync() {
    autoSyncWorker_->stop();
    autoSync_ = AutoSyncRun();
    autoSyncPanel->showChoosing();
    autoSyncPanel->hide();
}

void CorrectionPage::refuseAutoSync(const QString& text, const QString& detail) {
    autoSyncPanel->showChoosing();
    dialogs_.message(host_.dialogParent(), MessageKind::Error, text, detail);
    autoSyncPanel->source->setFocus(Qt::OtherFocusReason);
}

void CorrectionPage::startAutoSync() {
    if (autoSync_.source.isEmpty()) {
        refuseAutoSync(Tx(texts::kAutoSyncNoFile));
        return;
    }
    autoSync_.reference = IsSubtitleFile(autoSync_.source);
    if (autoSync_.reference) {
        // The reference is read here, as every page reads a subtitle file; its
        // cues stand in for the film's speech.
        LineList lines;
        if (!host_.readSubtitleFile(autoSync_.source, lines)) return;  // the panel stays as it was
        const SubtitleFormat referenceFormat = DetectFormat(lines);
        if (referenceFormat == SubtitleFormat::None) {
            refuseAutoSync(Tx(texts::kUnknownFormat));
            return;
        }
        // MDVD frames need a rate: a file's own rate line, else the one given
        // on the movie data panel, which is asked for once.
        ExactRate referenceRate = autoSync_.rate;
        if (referenceFormat == SubtitleFormat::Mdvd) {
            const ExactRate own = RateLineOf(lines);
            if (own.valid()) referenceRate = own;
        }
        if ((format == SubtitleFormat::Mdvd && !autoSync_.rate.valid()) ||
            (referenceFormat == SubtitleFormat::Mdvd && !referenceRate.valid())) {
            autoSyncPanel->hide();
            rateFor_ = RateFor::AutoSync;
            host_.askFrameRate(MovieDataUse::CorrectionFrameRate, textView->lines(), format);
            return;
        }
        autoSync_.referenceTrack = TrackOfCues(ReadCues(lines, referenceFormat, referenceRate));
        autoSync_.cues = ReadCues(textView->lines(), format, autoSync_.rate);
        fitAutoSync(std::move(autoSync_.referenceTrack));
        return;
    }
    autoSyncPanel->showWorking(texts::kAutoSyncReading);
    const std::string path = QFile::encodeName(autoSync_.source).toStdString();
    autoSyncWorker_->run([this, path](const std::atomic<bool>& cancel, const Worker::Post& post) {
        auto speech = std::make_shared<FilmSpeech>();
        try {
            // The bar hears only of steps it can show, from the reading threads
            // one call at a time.
            int shown = -1;
            *speech = SpeechOfFilm(path, &cancel, [&](std::int64_t at, std::int64_t of) {
                if (of <= 0) return;
                const int perMille = static_cast<int>(std::clamp<std::int64_t>(at * 1000 / of, 0, 1000));
                if (perMille == shown) return;
                shown = perMille;
                post([this, perMille] { autoSyncPanel->showProgress(perMille); });
            });
        } catch (const std::bad_alloc&) {
            *speech = FilmSpeech();
            speech->error = Tx(texts::kOutOfMemoryDetail).toStdString();
        }
        post([this, speech] { host_.guarded([&] { filmSpeechRead(*speech); }); });
    });
}

void CorrectionPage::filmSpeechRead(const FilmSpeech& speech) {
    if (speech.cancelled) {
        autoSyncPanel->showChoosing();
        return;
    }
    if (!speech.ok) {
        refuseAutoSync(Tx(texts::kAutoSyncFilmFailed), QString::fromStdString(speech.error));
        return;
    }
    // An MDVD text without a rate line is timed for the film's own rate.
    if (format == SubtitleFormat::Mdvd && !autoSync_.rate.valid() && speech.videoFrameRate > 0)
        autoSync_.rate = FilmRate(speech.videoFrameRate);
    if (format == SubtitleFormat::Mdvd && !autoSync_.rate.valid()) {
        refuseAutoSync(Tx(texts::kAutoSyncRefused), Tx(texts::kAutoSyncRateNeeded));
        return;
    }
    autoSync_.cues = ReadCues(textView->lines(), format, autoSync_.rate);
    fitAutoSync(speech.track);
}

void CorrectionPage::fitAutoSync(SpeechTrack track) {
    autoSyncPanel->showWorking(texts::kAutoSyncFitting);
    FitOptions options;
    options.splits = autoSyncPanel->splits->isChecked();
    options.reference = autoSync_.reference;
    auto input = std::make_shared<std::pair<SpeechTrack, std::vector<Cue>>>(std::move(track), autoSync_.cues);
    autoSyncWorker_->run([this, input, options](const std::atomic<bool>& cancel, const Worker::Post& post) {
        FitOptions run = options;
        run.cancel = &cancel;
        auto fit = std::make_shared<FitResult>();
        bool outOfMemory = false;
        try {
            *fit = FitCues(input->first, input->second, run, {});
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
        post([this, fit, outOfMemory] {
            host_.guarded([&] {
                if (outOfMemory) throw std::bad_alloc();
                autoSyncFound(*fit);
            });
        });
    });
}

void CorrectionPage::autoSyncFound(const FitResult& fit) {
    if (fit.outcome == FitOutcome::Cancelled) {
        autoSyncPanel->showChoosing();
        return;
    }
    if (fit.outcome != FitOutcome::Fitted) {
        refuseAutoSync(Tx(texts::kAutoSyncRefused), Tx(RefusalOf(fit.outcome, autoSync_.reference)));
        return;
    }
    autoSync_.fit = fit;
    autoSyncPanel->showFound(FitWords(fit, autoSync_.reference));
}

void CorrectionPage::applyAutoSync() {
    BusyCursor busy;
    const ProgressFn progress = [this](std::int64_t position, std::int64_t total) {
        host_.showProgress(position, total);
    };
    LineList lines = LineList::derivedFrom(textView->lines());
    ApplyFit(textView->lines(), format, autoSync_.rate, autoSync_.fit, lines, progress);
    autoSync_ = AutoSyncRun();
    autoSyncPanel->hide();
    autoSyncPanel->showChoosing();
    showResult(std::move(lines));
}

void CorrectionPage::saveResult() {
    host_.rememberSaveFilter(texts::kSaveFilter);
    const auto file = dialogs_.saveFile(host_.dialogParent(), Tx(texts::kSaveSubtitlesTitle),
                                        host_.saveFilterFor(format), FolderOf(sourcePath));
    if (!file) return;
    BusyCursor busy;
    if (!host_.writeSubtitleFile(textView->lines(), *file)) return;
    state = State::Saved;
    host_.stateChanged();
}

}  // namespace vorin
