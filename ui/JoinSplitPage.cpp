// SPDX-License-Identifier: GPL-3.0-or-later
// The Join/split page: its two grids, the part-count panel, and the work of
// joining source parts and cutting the joined list into target parts.

#include "ui/JoinSplitPage.h"

#include <cstdint>
#include <new>
#include <vector>

#include "core/IntegerText.h"
#include "core/format/Detect.h"
#include "joinsplit/JoinSplit.h"
#include "media/VideoInfo.h"
#include "ui/BusyCursor.h"
#include "ui/MainWindow.h"
#include "ui/Pictures.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

constexpr int kColumns = 5;
// Columns of both grids.
constexpr int kColNumber = 0;
constexpr int kColFile = 1;
constexpr int kColDuration = 2;  // running time in milliseconds
constexpr int kColFrames = 3;    // frame count
constexpr int kColRate = 4;      // frames per second, as the movie data panel writes it

// No target parts defined: one data row with five empty cells.
void ResetTargetGrid(StringGrid& grid) {
    grid.setRows(2);
    for (int c = 0; c < kColumns; ++c) grid.setCell(c, 1, QString());
}

// A source row for a part just opened: its number, the file as chosen, and
// no length yet.
void WriteSourceRow(StringGrid& grid, int row, const QString& file) {
    grid.setCell(kColNumber, row, QString::number(row));
    grid.setFileCell(kColFile, row, file);
    for (int c = kColDuration; c < kColumns; ++c) grid.setCell(c, row, Tx(texts::kGridNone));
}

// The length a row gives to joining and cutting: the frame count for MDVD,
// the running time for TM and SR.
int LengthColumn(SubtitleFormat format) { return CountsFrames(format) ? kColFrames : kColDuration; }

bool ReadLengthCell(const StringGrid& grid, int column, int row, std::int32_t& length) {
    return ReadInteger(grid.cell(column, row).toStdString(), length);
}

}  // namespace

JoinSplitPage::JoinSplitPage(MainWindow& window, Dialogs& dialogs, QWidget* parent)
    : Page(parent), window_(window), dialogs_(dialogs) {
    auto grid = [this](const char* name) {
        auto* g = new StringGrid(kColumns, this);
        g->setAccessibleName(Tx(name));
        // The rate column is wide enough for a rate of "40000.000"; the file
        // column takes what the others leave.
        const int rateWidth = qMax(72, g->fontMetrics().horizontalAdvance(QStringLiteral(" 40000.000 ")) + 8);
        g->setColumnWidths({33, 230, 103, 91, rateWidth});
        g->setStretchColumn(kColFile);
        g->setRowHeight(20);
        return g;
    };
    sourceGrid = grid(texts::kNameSourceGrid);
    arrow = new QLabel(this);
    arrow->setPixmap(Picture("image2", QSize(396, 36)));
    arrow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    targetGrid = grid(texts::kNameTargetGrid);
    partCountPanel = new PartCountPanel(this);
    partCountPanel->hide();
}

void JoinSplitPage::writeGridHeadings() {
    const char* const source[kColumns] = {texts::kGridLp, texts::kGridSourceName, texts::kGridDuration,
                                          texts::kGridFrames, texts::kGridRate};
    const char* const target[kColumns] = {texts::kGridLp, texts::kGridTargetName, texts::kGridDuration,
                                          texts::kGridFrames, texts::kGridRate};
    for (int c = 0; c < kColumns; ++c) {
        sourceGrid->setCell(c, 0, Tx(source[c]));
        targetGrid->setCell(c, 0, Tx(target[c]));
    }
}

void JoinSplitPage::openFirstPart() {
    const auto file = dialogs_.openFile(&window_, Tx(texts::kOpenSubtitlesTitle), Tx(texts::kSubtitlesFilter));
    if (file) openFirstPartFile(*file);
}

bool JoinSplitPage::openFirstPartFile(const QString& file) {
    BusyCursor busy;
    LineList lines;
    if (!window_.readSubtitleFile(file, lines)) return false;
    openedPart = std::move(lines);
    partFormat = DetectFormat(openedPart);
    if (partFormat == SubtitleFormat::None) {
        // joinedLines is replaced only once the new part 1 is recognised, so
        // after a refusal the page still holds every part its grid lists.
        dialogs_.message(&window_, MessageKind::Error, Tx(texts::kUnknownFormat));
        return false;
    }
    joinedLines = openedPart;
    firstPartFormat = partFormat;
    firstPartPath = file;
    sourceData = SourceData::NotAsked;
    sourceGrid->setRows(2);
    WriteSourceRow(*sourceGrid, 1, file);
    ResetTargetGrid(*targetGrid);
    state = State::PartsOpened;
    window_.updateActionButton();
    return true;
}

void JoinSplitPage::openPartFiles(const QStringList& files) {
    QStringList rest = files;
    if (state == State::Empty) {
        if (rest.isEmpty() || !openFirstPartFile(rest.takeFirst())) return;
    }
    if (rest.isEmpty()) return;
    queuedParts = rest;
    addPart();
}

void JoinSplitPage::addPart() {
    if (sourceData != SourceData::Given) {
        // First the running time and frame count of the part opened last; the
        // panel's OK comes back here to open the next part.
        sourceData = SourceData::Asking;
        window_.showMovieDataPanel(MovieDataUse::SourcePartData, sourceGrid->rows() - 1);
        return;
    }
    // The data of the last source part are in its row; sourceData stays
    // Given on every refusal so that the next try goes straight to the dialog.
    // A file waiting in the queue is taken as the dialog's answer; a refused
    // one ends the queue, so that the user sees the page where it stopped.
    std::optional<QString> file;
    if (!queuedParts.isEmpty()) {
        file = queuedParts.takeFirst();
    } else {
        file = dialogs_.openFile(&window_, Tx(texts::kOpenNextPartTitle), Tx(texts::kSubtitlesFilter));
    }
    if (!file) {
        window_.mainAction->setEnabled(true);
        return;
    }
    BusyCursor busy;
    LineList lines;
    if (!window_.readSubtitleFile(*file, lines)) {
        queuedParts.clear();
        window_.mainAction->setEnabled(true);
        return;
    }
    openedPart = std::move(lines);
    partFormat = DetectFormat(openedPart);
    if (partFormat == SubtitleFormat::None || partFormat != firstPartFormat) {
        dialogs_.message(&window_, MessageKind::Error,
                         Tx(partFormat == SubtitleFormat::None ? texts::kUnknownFormat : texts::kOtherFormat));
        queuedParts.clear();
        window_.mainAction->setEnabled(true);
        return;
    }
    // A part in another encoding than part 1 is joined in part 1's, so that
    // the saved file is in one; a character that encoding lacks refuses it.
    Unencodable where;
    if (!MatchEncoding(joinedLines, openedPart, where)) {
        dialogs_.message(&window_, MessageKind::Error, Tx(texts::kReadFailed),
                         QString::fromStdString(UnencodableMessage(where, joinedLines.encoding())));
        window_.mainAction->setEnabled(true);
        return;
    }

    // The part is moved by the total length of the parts before it. The panel
    // writes every one of those cells before a part can be added; should one
    // not read all the same, the part is not joined on a wrong time line: the
    // warning comes, and the next try asks for the last part's data again.
    const int column = LengthColumn(partFormat);
    const int lastRow = sourceGrid->rows() - 1;
    std::int64_t offset = 0;
    for (int row = 1; row <= lastRow; ++row) {
        std::int32_t length = 0;
        if (!ReadLengthCell(*sourceGrid, column, row, length)) {
            dialogs_.message(&window_, MessageKind::Warning, Tx(texts::kBadValue));
            sourceData = SourceData::NotAsked;
            queuedParts.clear();
            window_.mainAction->setEnabled(true);
            return;
        }
        offset += length;
    }

    sourceGrid->setRows(lastRow + 2);
    WriteSourceRow(*sourceGrid, lastRow + 1, *file);
    window_.repaint();  // the new row shows before the work starts
    try {
        // Out of memory, the joined list is as it was, and so is the grid.
        JoinPart(joinedLines, openedPart, partFormat, offset,
                 [this](std::int64_t position, std::int64_t total) { window_.showProgress(position, total); });
    } catch (const std::bad_alloc&) {
        sourceGrid->setRows(lastRow + 1);
        queuedParts.clear();
        window_.mainAction->setEnabled(true);
        throw;
    }
    // A further source part changes the film: earlier target parts are void.
    ResetTargetGrid(*targetGrid);
    sourceData = SourceData::NotAsked;
    window_.endProgress();
    window_.mainAction->setEnabled(true);
    state = State::PartsOpened;
    window_.updateActionButton();
    // The next file waiting: first the data of the part just joined.
    if (!queuedParts.isEmpty()) addPart();
}

void JoinSplitPage::showPartCountPanel() {
    partCountPanel->show();
    partCountPanel->raise();
    partCountPanel->count->setCurrentIndex(1);  // "    2", whatever was chosen before
    partCountPanel->count->setFocus(Qt::OtherFocusReason);
}

void JoinSplitPage::cancelPartCount() { partCountPanel->hide(); }

void JoinSplitPage::confirmPartCount() {
    partCountPanel->hide();
    const int parts = qBound(1, partCountPanel->count->currentIndex() + 1, 9);
    targetGrid->setRows(parts + 1);
    for (int row = 1; row <= parts; ++row) {
        targetGrid->setCell(kColNumber, row, QString::number(row));
        for (int c = kColFile; c < kColumns; ++c) targetGrid->setCell(c, row, Tx(texts::kGridNone));
    }
    if (parts == 1) {
        // Nothing to ask: the joined subtitles are saved as one file.
        state = State::TargetsSet;
        window_.updateActionButton();
        return;
    }
    // The panel collects parts 1 to N - 1; the last one takes what remains.
    targetPartAsked = 1;
    window_.showMovieDataPanel(MovieDataUse::TargetPartData, targetPartAsked);
}

// The movie data panel confirmed on this page: the data of the last source
// part (sourceData Asking) or of target part targetPartAsked.
void JoinSplitPage::confirmPartData() {
    MovieDataPanel& p = *window_.movieData;
    std::int32_t duration = 0;
    std::int32_t frames = 0;
    // A running time of 0 gives no frame rate, and no part of a film lasts no
    // time: it is refused like any text that is no number.
    if (!ReadFieldInteger(p.duration->text().toStdString(), duration) || duration == 0 ||
        !ReadFieldInteger(p.frames->text().toStdString(), frames)) {
        dialogs_.message(&window_, MessageKind::Warning, Tx(texts::kBadValue));
        return;  // the panel stays open with the user's text
    }
    const QString durationText = QString::number(duration);
    const QString framesText = QString::number(frames);
    const QString rateText = QString::fromStdString(FrameRateText(static_cast<double>(frames) / duration * 1000));

    if (sourceData == SourceData::Asking) {
        sourceData = SourceData::Given;
        window_.pageControl->setEnabled(true);
        p.hide();
        const int row = sourceGrid->rows() - 1;
        sourceGrid->setCell(kColDuration, row, durationText);
        sourceGrid->setCell(kColFrames, row, framesText);
        sourceGrid->setCell(kColRate, row, rateText);
        addPart();  // straight on to the next part's file
        return;
    }

    const int part = targetPartAsked;
    targetGrid->setCell(kColNumber, part, QString::number(part));
    targetGrid->setCell(kColFile, part, Tx(texts::kGridNone));
    targetGrid->setCell(kColDuration, part, durationText);
    targetGrid->setCell(kColFrames, part, framesText);
    targetGrid->setCell(kColRate, part, rateText);
    if (part >= targetGrid->rows() - 2) {
        // Every target part but the last is known; the last takes what remains.
        p.hide();
        window_.mainAction->setEnabled(true);
        window_.pageControl->setEnabled(true);
        state = State::TargetsSet;
        window_.updateActionButton();
        return;
    }
    p.heading->setText(Tx(texts::kHeadingTargetPartBefore) + QString::number(part + 1) + Tx(texts::kHeadingPartAfter));
    p.heading->adjustSize();
    p.duration->setText(Tx(texts::kPartDataUnknown));
    p.frames->setText(Tx(texts::kPartDataUnknown));
    ++targetPartAsked;
    p.duration->setFocus(Qt::OtherFocusReason);
    p.duration->selectAll();
}

void JoinSplitPage::cancelPartData() {
    window_.movieData->hide();
    window_.mainAction->setEnabled(true);
    window_.pageControl->setEnabled(true);
    if (sourceData == SourceData::Asking) {
        // The last source row keeps "  ---"; the next addPart asks again.
        // Files still waiting are given up with the part they waited behind.
        sourceData = SourceData::NotAsked;
        queuedParts.clear();
        return;
    }
    // The target parts are given up; the page state stays.
    ResetTargetGrid(*targetGrid);
}

void JoinSplitPage::saveParts() {
    // The lengths of target parts 1 to N - 1. The panel has written them all
    // by the time the page is ready to save; a cell that does not read is
    // refused before any file is asked for, rather than cut at a wrong place.
    const int column = LengthColumn(firstPartFormat);
    std::vector<std::int32_t> lengths;
    for (int row = 1; row < targetGrid->rows() - 1; ++row) {
        std::int32_t length = 0;
        if (!ReadLengthCell(*targetGrid, column, row, length)) {
            dialogs_.message(&window_, MessageKind::Warning, Tx(texts::kBadValue));
            return;
        }
        lengths.push_back(length);
    }

    const ProgressFn progress = [this](std::int64_t position, std::int64_t total) {
        window_.showProgress(position, total);
    };
    PartCutter cutter(joinedLines, firstPartFormat, std::move(lengths));
    PartFile part;
    // Whatever way the walk ends, the bar is down and the work list empty.
    struct Finish {
        JoinSplitPage* page;
        ~Finish() {
            page->partToSave.clear();
            page->window_.endProgress();
        }
    } finish{this};
    while (cutter.Next(part, progress)) {
        QString title;
        switch (part.kind) {
            case PartKind::Whole:
                title = Tx(texts::kSaveJoinedTitle);
                break;
            case PartKind::Part:
                title = Tx(texts::kSavePartBefore) + QString::number(part.number) + Tx(texts::kSavePartAfter);
                break;
            case PartKind::LastPart:
                title = Tx(texts::kSaveLastPartBefore) + QString::number(part.number) + Tx(texts::kSavePartAfter);
                break;
        }
        partToSave = std::move(part.lines);
        // The title is the page's; the filter is the one the dialog last had,
        // unless the parts are SR, which are offered as SR.
        const auto file =
            dialogs_.saveFile(&window_, title, window_.saveFilterFor(firstPartFormat), FolderOf(firstPartPath));
        if (!file) {
            if (part.kind == PartKind::Whole) return;  // nothing changes
            if (part.kind == PartKind::Part) {
                // The files written so far stay; the page state is unchanged.
                window_.showProgress(1, 2);
                return;
            }
            break;  // the last part: the walk is over all the same
        }
        if (!window_.writeSubtitleFile(partToSave, *file)) {
            // The safe save left that file as it was. The walk stops here as at
            // a cancel: the parts written before stay, the page state is kept,
            // and a new save starts again from part 1.
            return;
        }
        partToSave.clear();
        window_.repaint();  // the dialog's place is drawn again before the walk goes on
    }
    state = State::Saved;
    window_.updateActionButton();
}

}  // namespace vorin
