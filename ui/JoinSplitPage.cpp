// SPDX-License-Identifier: GPL-3.0-or-later
// The Join/split page: its two grids, the part-count panel, and the work of
// joining source parts and cutting the joined list into target parts.

#include "ui/JoinSplitPage.h"

#include <QMenu>
#include <cstdint>
#include <new>
#include <vector>

#include "core/IntegerText.h"
#include "core/format/Detect.h"
#include "joinsplit/JoinSplit.h"
#include "media/VideoInfo.h"
#include "ui/Anchors.h"
#include "ui/BusyCursor.h"
#include "ui/Dialogs.h"
#include "ui/EncodingMenu.h"
#include "ui/FrameOverlay.h"
#include "ui/MovieDataPanel.h"
#include "ui/PageHost.h"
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

// The length a part gives to joining and cutting: the frame count for MDVD,
// the running time for TM, SR and MPL2.
std::int32_t LengthOf(const JoinSplitPage::PartData& data, SubtitleFormat format) {
    return CountsFrames(format) ? data.frames : data.duration;
}

// A row's data cells as the panel's numbers show them.
void WritePartData(StringGrid& grid, int row, const JoinSplitPage::PartData& data) {
    grid.setCell(kColDuration, row, QString::number(data.duration));
    grid.setCell(kColFrames, row, QString::number(data.frames));
    grid.setCell(kColRate, row,
                 QString::fromStdString(FrameRateText(static_cast<double>(data.frames) / data.duration * 1000)));
}

}  // namespace

JoinSplitPage::JoinSplitPage(PageHost& host, QWidget* parent) : Page(host, parent) {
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

    place(sourceGrid, QRect(8, 16, 537, 97), akLeft | akTop | akRight);
    place(arrow, QRect(72, 122, 401, 41), 0);
    place(targetGrid, QRect(8, 168, 537, 97), akLeft | akRight | akBottom);
    place(partCountPanel, QRect(114, 68, 326, 165), kLeftTop);

    // The page shows no text, but saves: its grids offer the choice of encoding.
    for (StringGrid* g : {sourceGrid, targetGrid}) {
        new FrameOverlay(g);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& at) {
            auto* menu = new QMenu(g);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            AddSaveEncodingEntries(*menu, host_.saveEncoding(), FormatOf(firstPartFormat).utf8Only);
            menu->popup(g->viewport()->mapToGlobal(at));
        });
    }
    connect(partCountPanel, &InputPanel::confirmed, this, [this] { host_.guarded([this] { confirmPartCount(); }); });
    connect(partCountPanel, &InputPanel::cancelled, this, [this] { host_.guarded([this] { cancelPartCount(); }); });
}

void JoinSplitPage::start(Operation operation) {
    switch (operation) {
        case Operation::OpenFirstPart:
            openFirstPart();
            break;
        case Operation::AddPart:
            addPart();
            break;
        case Operation::ShowPartCountPanel:
            showPartCountPanel();
            break;
        case Operation::SaveParts:
            saveParts();
            break;
        default:
            break;
    }
}

std::vector<QWidget*> JoinSplitPage::tabOrder() const {
    std::vector<QWidget*> order{sourceGrid, targetGrid};
    for (QWidget* w : partCountPanel->tabOrder()) order.push_back(w);
    return order;
}

std::vector<QWidget*> JoinSplitPage::hidingAlternatives() {
    return {this, arrow, sourceGrid->viewport(), targetGrid->viewport()};
}

// The grids share the window's height in halves.
void JoinSplitPage::applyResizeFormulas(QSize windowOuter) {
    const int halfH = windowOuter.height() / 2;
    sourceGrid->resize(sourceGrid->width(), halfH - 105);
    targetGrid->move(targetGrid->x(), halfH - 34);
    targetGrid->resize(targetGrid->width(), halfH - 105);
    arrow->move(arrow->x(), halfH - 80);
}

void JoinSplitPage::showEvent(QShowEvent* event) {
    writeGridHeadings();
    Page::showEvent(event);
}

void JoinSplitPage::resetTargets() {
    ResetTargetGrid(*targetGrid);
    targetParts.clear();
}

std::optional<std::vector<std::int32_t>> JoinSplitPage::lengthsOf(const std::vector<std::optional<PartData>>& parts,
                                                                  std::size_t count) const {
    std::vector<std::int32_t> lengths;
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= parts.size() || !parts[i]) return std::nullopt;
        lengths.push_back(LengthOf(*parts[i], firstPartFormat));
    }
    return lengths;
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
    const auto file =
        dialogs_.openFile(host_.dialogParent(), Tx(texts::kOpenSubtitlesTitle), Tx(texts::kSubtitlesFilter));
    if (file) openFirstPartFile(*file);
}

bool JoinSplitPage::openFirstPartFile(const QString& file) {
    BusyCursor busy;
    LineList lines;
    if (!host_.readSubtitleFile(file, lines)) return false;
    openedPart = std::move(lines);
    partFormat = DetectFormat(openedPart);
    if (partFormat == SubtitleFormat::None) {
        // joinedLines is replaced only once the new part 1 is recognised, so
        // after a refusal the page still holds every part its grid lists.
        dialogs_.message(host_.dialogParent(), MessageKind::Error, Tx(texts::kUnknownFormat));
        return false;
    }
    joinedLines = openedPart;
    firstPartFormat = partFormat;
    firstPartPath = file;
    sourceData = SourceData::NotAsked;
    sourceGrid->setRows(2);
    WriteSourceRow(*sourceGrid, 1, file);
    sourceParts.assign(1, std::nullopt);
    resetTargets();
    state = State::PartsOpened;
    host_.stateChanged();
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
        host_.askPartData(MovieDataUse::SourcePartData, sourceGrid->rows() - 1);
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
        file = dialogs_.openFile(host_.dialogParent(), Tx(texts::kOpenNextPartTitle), Tx(texts::kSubtitlesFilter));
    }
    if (!file) return;
    BusyCursor busy;
    LineList lines;
    if (!host_.readSubtitleFile(*file, lines)) {
        queuedParts.clear();
        return;
    }
    openedPart = std::move(lines);
    partFormat = DetectFormat(openedPart);
    if (partFormat == SubtitleFormat::None || partFormat != firstPartFormat) {
        dialogs_.message(host_.dialogParent(), MessageKind::Error,
                         Tx(partFormat == SubtitleFormat::None ? texts::kUnknownFormat : texts::kOtherFormat));
        queuedParts.clear();
        return;
    }
    // A part in another encoding than part 1 is joined in part 1's, so that
    // the saved file is in one; a character that encoding lacks refuses it.
    Unencodable where;
    if (!MatchEncoding(joinedLines, openedPart, where)) {
        dialogs_.message(host_.dialogParent(), MessageKind::Error, Tx(texts::kReadFailed),
                         QString::fromStdString(UnencodableMessage(where, joinedLines.encoding())));
        return;
    }

    // The part is moved by the total length of the parts before it. The panel
    // gives every one of those before a part can be added; should one be
    // missing all the same, the part is not joined on a wrong time line: the
    // warning comes, and the next try asks for the last part's data again.
    const int lastRow = sourceGrid->rows() - 1;
    const auto before = lengthsOf(sourceParts, static_cast<std::size_t>(lastRow));
    if (!before) {
        dialogs_.message(host_.dialogParent(), MessageKind::Warning, Tx(texts::kBadValue));
        sourceData = SourceData::NotAsked;
        queuedParts.clear();
        return;
    }
    std::int64_t offset = 0;
    for (const std::int32_t length : *before) offset += length;

    sourceGrid->setRows(lastRow + 2);
    WriteSourceRow(*sourceGrid, lastRow + 1, *file);
    sourceParts.resize(static_cast<std::size_t>(lastRow) + 1);
    host_.redraw();  // the new row shows before the work starts
    try {
        // Out of memory, the joined list is as it was, and so is the grid.
        JoinPart(joinedLines, openedPart, partFormat, offset,
                 [this](std::int64_t position, std::int64_t total) { host_.showProgress(position, total); });
    } catch (const std::bad_alloc&) {
        sourceGrid->setRows(lastRow + 1);
        sourceParts.resize(static_cast<std::size_t>(lastRow));
        queuedParts.clear();
        throw;
    }
    // A further source part changes the film: earlier target parts are void.
    resetTargets();
    sourceData = SourceData::NotAsked;
    host_.endProgress();
    state = State::PartsOpened;
    host_.stateChanged();
    // The next file waiting: first the data of the part just joined.
    if (!queuedParts.isEmpty()) addPart();
}

void JoinSplitPage::showPartCountPanel() {
    partCountPanel->count->setCurrentIndex(1);  // "    2", whatever was chosen before
    partCountPanel->open(partCountPanel->count);
}

void JoinSplitPage::cancelPartCount() { partCountPanel->hide(); }

void JoinSplitPage::confirmPartCount() {
    partCountPanel->hide();
    const int parts = qBound(1, partCountPanel->count->currentIndex() + 1, 9);
    targetGrid->setRows(parts + 1);
    targetParts.assign(static_cast<std::size_t>(parts), std::nullopt);
    for (int row = 1; row <= parts; ++row) {
        targetGrid->setCell(kColNumber, row, QString::number(row));
        for (int c = kColFile; c < kColumns; ++c) targetGrid->setCell(c, row, Tx(texts::kGridNone));
    }
    if (parts == 1) {
        // Nothing to ask: the joined subtitles are saved as one file.
        state = State::TargetsSet;
        host_.stateChanged();
        return;
    }
    // The panel collects parts 1 to N - 1; the last one takes what remains.
    targetPartAsked = 1;
    host_.askPartData(MovieDataUse::TargetPartData, targetPartAsked);
}

// The movie data panel confirmed on this page: the data of the last source
// part (sourceData Asking) or of target part targetPartAsked.
void JoinSplitPage::confirmPartData() {
    MovieDataPanel& p = host_.movieDataPanel();
    std::int32_t duration = 0;
    std::int32_t frames = 0;
    // A running time of 0 gives no frame rate, and no part of a film lasts no
    // time: it is refused like any text that is no number.
    if (!ReadFieldInteger(p.duration->text().toStdString(), duration) || duration == 0 ||
        !ReadFieldInteger(p.frames->text().toStdString(), frames)) {
        dialogs_.message(host_.dialogParent(), MessageKind::Warning, Tx(texts::kBadValue));
        return;  // the panel stays open with the user's text
    }
    const PartData data{duration, frames};

    if (sourceData == SourceData::Asking) {
        sourceData = SourceData::Given;
        host_.closeMovieData();
        const int row = sourceGrid->rows() - 1;
        sourceParts.resize(static_cast<std::size_t>(row));
        sourceParts[static_cast<std::size_t>(row) - 1] = data;
        WritePartData(*sourceGrid, row, data);
        addPart();  // straight on to the next part's file
        return;
    }

    const int part = targetPartAsked;
    targetGrid->setCell(kColNumber, part, QString::number(part));
    targetGrid->setCell(kColFile, part, Tx(texts::kGridNone));
    WritePartData(*targetGrid, part, data);
    targetParts[static_cast<std::size_t>(part) - 1] = data;
    if (part >= targetGrid->rows() - 2) {
        // Every target part but the last is known; the last takes what remains.
        host_.closeMovieData();
        state = State::TargetsSet;
        host_.stateChanged();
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
    host_.closeMovieData();
    if (sourceData == SourceData::Asking) {
        // The last source row keeps "  ---"; the next addPart asks again.
        // Files still waiting are given up with the part they waited behind.
        sourceData = SourceData::NotAsked;
        queuedParts.clear();
        return;
    }
    // The target parts are given up; the page state stays.
    resetTargets();
}

void JoinSplitPage::saveParts() {
    // The lengths of target parts 1 to N - 1. The panel has given them all
    // by the time the page is ready to save; one missing is refused before
    // any file is asked for, rather than cut at a wrong place.
    auto lengths = lengthsOf(targetParts, static_cast<std::size_t>(targetGrid->rows() - 2));
    if (!lengths) {
        dialogs_.message(host_.dialogParent(), MessageKind::Warning, Tx(texts::kBadValue));
        return;
    }

    const ProgressFn progress = [this](std::int64_t position, std::int64_t total) {
        host_.showProgress(position, total);
    };
    PartCutter cutter(joinedLines, firstPartFormat, std::move(*lengths));
    PartFile part;
    // Whatever way the walk ends, the bar is down and the work list empty.
    struct Finish {
        JoinSplitPage* page;
        ~Finish() {
            page->partToSave.clear();
            page->host_.endProgress();
        }
    } finish{this};
    while (cutter.next(part, progress)) {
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
        const auto file = dialogs_.saveFile(host_.dialogParent(), title, host_.saveFilterFor(firstPartFormat),
                                            FolderOf(firstPartPath));
        if (!file) {
            if (part.kind == PartKind::Whole) return;  // nothing changes
            if (part.kind == PartKind::Part) {
                // The files written so far stay; the page state is unchanged.
                host_.showProgress(1, 2);
                return;
            }
            break;  // the last part: the walk is over all the same
        }
        if (!host_.writeSubtitleFile(partToSave, *file)) {
            // The safe save left that file as it was. The walk stops here as at
            // a cancel: the parts written before stay, the page state is kept,
            // and a new save starts again from part 1.
            return;
        }
        partToSave.clear();
        host_.redraw();  // the dialog's place is drawn again before the walk goes on
    }
    state = State::Saved;
    host_.stateChanged();
}

}  // namespace vorin
