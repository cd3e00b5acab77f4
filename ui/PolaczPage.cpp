// The Join/split page: the subtitle files of a film's consecutive parts joined
// on one time line, then saved as one file or cut into target parts that each
// start at zero. The joining and the cutting are the pure operations of
// joinsplit/; this page collects the files and the lengths in its two grids
// and drives the save dialogs.

#include <cstdint>
#include <vector>

#include "joinsplit/JoinSplit.h"
#include "media/VideoInfo.h"
#include "ui/BusyCursor.h"
#include "ui/OknoGlowne.h"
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
    grid.SetRowCount(2);
    for (int c = 0; c < kColumns; ++c) grid.SetCell(c, 1, QString());
}

// A source row for a part just opened: its number, the file as chosen, and
// no length yet.
void WriteSourceRow(StringGrid& grid, int row, const QString& file) {
    grid.SetCell(kColNumber, row, QString::number(row));
    grid.SetCell(kColFile, row, file);
    for (int c = kColDuration; c < kColumns; ++c) grid.SetCell(c, row, Tx(texts::kGridNone));
}

// The length a row gives to joining and cutting: the frame count for MDVD,
// the running time for TM and SR.
int LengthColumn(SubtitleFormat format) { return format == sfMDVD ? kColFrames : kColDuration; }

bool ReadLengthCell(const StringGrid& grid, int column, int row, std::int32_t& length) {
    return ReadInteger(grid.Cell(column, row).toStdString(), length);
}

}  // namespace

void TFOG::WritePartGridHeadings() {
    const char* const source[kColumns] = {texts::kGridLp, texts::kGridSourceName, texts::kGridDuration,
                                          texts::kGridFrames, texts::kGridRate};
    const char* const target[kColumns] = {texts::kGridLp, texts::kGridTargetName, texts::kGridDuration,
                                          texts::kGridFrames, texts::kGridRate};
    for (int c = 0; c < kColumns; ++c) {
        SGrid_Wej->SetCell(c, 0, Tx(source[c]));
        SGrid_Wyj->SetCell(c, 0, Tx(target[c]));
    }
}

void TFOG::OpenFirstPart() {
    const auto file = dialogs_.OpenFile(this, Tx(texts::kOpenSubtitlesTitle), Tx(texts::kSubtitlesFilter));
    if (!file) return;
    BusyCursor busy;
    LineList lines;
    if (!ReadSubtitleFile(*file, lines)) return;
    PartLines = std::move(lines);
    PartFormat = DetectFormat(PartLines);
    if (PartFormat == sfNone) {
        // JoinedLines is replaced only once the new part 1 is recognised, so
        // after a refusal the page still holds every part its grid lists.
        dialogs_.Message(this, MessageKind::Error, Tx(texts::kUnknownFormat));
        return;
    }
    JoinedLines = PartLines;
    FirstPartFormat = PartFormat;
    SourceDataMode = 0;
    SGrid_Wej->SetRowCount(2);
    WriteSourceRow(*SGrid_Wej, 1, *file);
    ResetTargetGrid(*SGrid_Wyj);
    Polacz->Tag = 1;
    UpdateActionButton();
}

void TFOG::AddPart() {
    if (SourceDataMode != 111) {
        // First the running time and frame count of the part opened last; the
        // panel's OK comes back here to open the next part.
        SourceDataMode = 333;
        ShowMovieDataPanel(MovieDataUse::SourcePartData, SGrid_Wej->RowCount() - 1);
        return;
    }
    // The data of the last source part are in its row; SourceDataMode stays
    // 111 on every refusal so that the next try goes straight to the dialog.
    const auto file = dialogs_.OpenFile(this, Tx(texts::kOpenNextPartTitle), Tx(texts::kSubtitlesFilter));
    if (!file) {
        Navi->setEnabled(true);
        return;
    }
    BusyCursor busy;
    LineList lines;
    if (!ReadSubtitleFile(*file, lines)) {
        Navi->setEnabled(true);
        return;
    }
    PartLines = std::move(lines);
    PartFormat = DetectFormat(PartLines);
    if (PartFormat == sfNone || PartFormat != FirstPartFormat) {
        dialogs_.Message(this, MessageKind::Error,
                         Tx(PartFormat == sfNone ? texts::kUnknownFormat : texts::kOtherFormat));
        Navi->setEnabled(true);
        return;
    }

    // The part is moved by the total length of the parts before it. The panel
    // writes every one of those cells before a part can be added; should one
    // not read all the same, the part is not joined on a wrong time line: the
    // warning comes, and the next try asks for the last part's data again.
    const int column = LengthColumn(PartFormat);
    const int lastRow = SGrid_Wej->RowCount() - 1;
    std::int64_t offset = 0;
    for (int row = 1; row <= lastRow; ++row) {
        std::int32_t length = 0;
        if (!ReadLengthCell(*SGrid_Wej, column, row, length)) {
            dialogs_.Message(this, MessageKind::Warning, Tx(texts::kBadValue));
            SourceDataMode = 0;
            Navi->setEnabled(true);
            return;
        }
        offset += length;
    }

    SGrid_Wej->SetRowCount(lastRow + 2);
    WriteSourceRow(*SGrid_Wej, lastRow + 1, *file);
    // A further source part changes the film: earlier target parts are void.
    ResetTargetGrid(*SGrid_Wyj);
    SourceDataMode = 0;
    repaint();  // the new row shows before the work starts
    JoinPart(JoinedLines, PartLines, PartFormat, offset,
             [this](std::int64_t position, std::int64_t total) { ShowProgress(position, total); });
    EndProgress();
    Navi->setEnabled(true);
    Polacz->Tag = 1;
    UpdateActionButton();
}

void TFOG::ShowPartCountPanel() {
    Panel2->show();
    Panel2->raise();
    Panel2->ComboBox2->setCurrentIndex(1);  // "    2", whatever was chosen before
    Panel2->ComboBox2->setFocus(Qt::OtherFocusReason);
}

void TFOG::BitBtn6Click() { Panel2->hide(); }

void TFOG::BitBtn7Click() {
    Panel2->hide();
    const int parts = qBound(1, Panel2->ComboBox2->currentIndex() + 1, 9);
    SGrid_Wyj->SetRowCount(parts + 1);
    for (int row = 1; row <= parts; ++row) {
        SGrid_Wyj->SetCell(kColNumber, row, QString::number(row));
        for (int c = kColFile; c < kColumns; ++c) SGrid_Wyj->SetCell(c, row, Tx(texts::kGridNone));
    }
    if (parts == 1) {
        // Nothing to ask: the joined subtitles are saved as one file.
        Polacz->Tag = 2;
        UpdateActionButton();
        return;
    }
    // The panel collects parts 1 to N - 1; the last one takes what remains.
    TargetPartNo = 1;
    ShowMovieDataPanel(MovieDataUse::TargetPartData, TargetPartNo);
}

// The movie data panel confirmed on this page: the data of the last source
// part (SourceDataMode 333) or of target part TargetPartNo.
void TFOG::OkKlatPartData() {
    TDanePan& p = *DanePan;
    std::int32_t duration = 0;
    std::int32_t frames = 0;
    // A running time of 0 gives no frame rate, and no part of a film lasts no
    // time: it is refused like any text that is no number.
    if (!ReadFieldInteger(p.Edit5->text().toStdString(), duration) || duration == 0 ||
        !ReadFieldInteger(p.Edit6->text().toStdString(), frames)) {
        dialogs_.Message(this, MessageKind::Warning, Tx(texts::kBadValue));
        return;  // the panel stays open with the user's text
    }
    const QString durationText = QString::number(duration);
    const QString framesText = QString::number(frames);
    const QString rateText = QString::fromStdString(FrameRateText(static_cast<double>(frames) / duration * 1000));

    if (SourceDataMode == 333) {
        SourceDataMode = 111;
        Stronnik->setEnabled(true);
        p.hide();
        const int row = SGrid_Wej->RowCount() - 1;
        SGrid_Wej->SetCell(kColDuration, row, durationText);
        SGrid_Wej->SetCell(kColFrames, row, framesText);
        SGrid_Wej->SetCell(kColRate, row, rateText);
        AddPart();  // straight on to the next part's file
        return;
    }

    const int part = TargetPartNo;
    SGrid_Wyj->SetCell(kColNumber, part, QString::number(part));
    SGrid_Wyj->SetCell(kColFile, part, Tx(texts::kGridNone));
    SGrid_Wyj->SetCell(kColDuration, part, durationText);
    SGrid_Wyj->SetCell(kColFrames, part, framesText);
    SGrid_Wyj->SetCell(kColRate, part, rateText);
    if (part >= SGrid_Wyj->RowCount() - 2) {
        // Every target part but the last is known; the last takes what remains.
        p.hide();
        Navi->setEnabled(true);
        Stronnik->setEnabled(true);
        Polacz->Tag = 2;
        UpdateActionButton();
        return;
    }
    p.Label17->setText(Tx(texts::kHeadingTargetPartBefore) + QString::number(part + 1) + Tx(texts::kHeadingPartAfter));
    p.Label17->adjustSize();
    p.Edit5->setText(Tx(texts::kPartDataUnknown));
    p.Edit6->setText(Tx(texts::kPartDataUnknown));
    ++TargetPartNo;
    p.Edit5->setFocus(Qt::OtherFocusReason);
    p.Edit5->selectAll();
}

void TFOG::AnulKlatPartData() {
    DanePan->hide();
    Navi->setEnabled(true);
    Stronnik->setEnabled(true);
    if (SourceDataMode == 333) {
        // The last source row keeps "  ---"; the next AddPart asks again.
        SourceDataMode = 0;
        return;
    }
    // The target parts are given up; the page state stays.
    ResetTargetGrid(*SGrid_Wyj);
}

void TFOG::SaveParts() {
    // The lengths of target parts 1 to N - 1. The panel has written them all
    // by the time the page is ready to save; a cell that does not read is
    // refused before any file is asked for, rather than cut at a wrong place.
    const int column = LengthColumn(FirstPartFormat);
    std::vector<std::int32_t> lengths;
    for (int row = 1; row < SGrid_Wyj->RowCount() - 1; ++row) {
        std::int32_t length = 0;
        if (!ReadLengthCell(*SGrid_Wyj, column, row, length)) {
            dialogs_.Message(this, MessageKind::Warning, Tx(texts::kBadValue));
            return;
        }
        lengths.push_back(length);
    }

    const ProgressFn progress = [this](std::int64_t position, std::int64_t total) { ShowProgress(position, total); };
    PartCutter cutter(JoinedLines, FirstPartFormat, std::move(lengths));
    PartFile part;
    // Whatever way the walk ends, the bar is down and the work list empty.
    struct Finish {
        TFOG* w;
        ~Finish() {
            w->SplitLines.clear();
            w->EndProgress();
        }
    } finish{this};
    while (cutter.Next(part, progress)) {
        QString title;
        switch (part.kind) {
        case PartKind::Whole: title = Tx(texts::kSaveJoinedTitle); break;
        case PartKind::Part:
            title = Tx(texts::kSavePartBefore) + QString::number(part.number) + Tx(texts::kSavePartAfter);
            break;
        case PartKind::LastPart:
            title = Tx(texts::kSaveLastPartBefore) + QString::number(part.number) + Tx(texts::kSavePartAfter);
            break;
        }
        SplitLines = std::move(part.lines);
        // Only the title is the page's; the dialog keeps its own filter.
        const auto file = dialogs_.SaveFile(this, title, Tx(ZapiszPlikFilter));
        if (!file) {
            if (part.kind == PartKind::Whole) return;  // nothing changes
            if (part.kind == PartKind::Part) {
                // The files written so far stay; the page state is unchanged.
                ShowProgress(1, 2);
                return;
            }
            break;  // the last part: the walk is over all the same
        }
        if (!WriteSubtitleFile(SplitLines, *file)) {
            // The safe save left that file as it was. The walk stops here as at
            // a cancel: the parts written before stay, the page state is kept,
            // and a new save starts again from part 1.
            return;
        }
        SplitLines.clear();
        repaint();  // the dialog's place is drawn again before the walk goes on
    }
    Polacz->Tag = 3;
    UpdateActionButton();
}

}  // namespace vorin
