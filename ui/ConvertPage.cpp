// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ConvertPage.h"

#include <new>

#include "convert/Convert.h"
#include "core/format/Detect.h"
#include "ui/BusyCursor.h"
#include "ui/Dialogs.h"
#include "ui/MainWindow.h"
#include "ui/Pictures.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

ConvertPage::ConvertPage(MainWindow& window, Dialogs& dialogs, QWidget* parent)
    : Page(parent), window_(window), dialogs_(dialogs) {
    sourceView = new TextView(this);
    sourceView->setAccessibleName(Tx(texts::kNameSourceView));
    arrow = new QLabel(this);
    arrow->setPixmap(Picture("image1", QSize(48, 254)));
    arrow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    resultView = new TextView(this);
    resultView->setAccessibleName(Tx(texts::kNameResultView));
}

void ConvertPage::openFile() {
    const auto file = dialogs_.openFile(&window_, Tx(texts::kOpenSubtitlesTitle), Tx(texts::kSubtitlesFilter));
    if (file) openChosenFile(*file);
}

void ConvertPage::openChosenFile(const QString& file) {
    BusyCursor busy;
    LineList lines;
    if (!window_.readSubtitleFile(file, lines)) return;  // nothing read: the page stays as it was
    const SubtitleFormat detected = DetectFormat(lines);
    sourceView->setLines(std::move(lines));
    sourcePath = file;
    resultView->clearLines();
    format = detected;
    state = openedState();
    if (format == SubtitleFormat::None) {
        dialogs_.message(&window_, MessageKind::Error, Tx(texts::kUnknownFormat));
        state = State::Empty;
    }
    window_.updateActionButton();
    window_.frameRate = 0;
}

void ConvertPage::saveResult() {
    window_.saveFilter = texts::kSaveFilter;
    const auto file = dialogs_.saveFile(&window_, Tx(texts::kSaveSubtitlesTitle), window_.saveFilterFor(resultFormat),
                                        FolderOf(sourcePath));
    if (!file) return;
    BusyCursor busy;
    if (!window_.writeSubtitleFile(resultView->lines(), *file)) return;
    state = State::Saved;
    window_.updateActionButton();
}

void ConvertPage::convertToTM() { convertTo(SubtitleFormat::Tm); }
void ConvertPage::convertToMDVD() { convertTo(SubtitleFormat::Mdvd); }

void ConvertPage::convertTo(SubtitleFormat target) {
    BusyCursor busy;
    // The result shown so far comes back if the conversion runs out of memory.
    LineList previous = resultView->releaseLines();
    window_.repaint();  // the emptied result shows at once
    const ProgressFn progress = [this](std::int64_t position, std::int64_t total) {
        window_.showProgress(position, total);
    };
    ConvertResult result;
    try {
        result = ConvertTo(target, sourceView->lines(), format, window_.frameRate, progress);
    } catch (const std::bad_alloc&) {
        resultView->setLines(std::move(previous));
        throw;
    }
    if (result.needsFrameRate) {
        // The conversion stops; confirming the panel starts it again.
        window_.askFrameRate();
        window_.endProgress();
        return;
    }
    resultView->setLines(std::move(result.lines));
    resultFormat = target;
    window_.endProgress();
    state = State::Converted;
    window_.updateActionButton();
    window_.frameRate = 0;
}

void ConvertPage::cancelFrameRate() {
    window_.endProgress();
    state = openedState();
    window_.updateActionButton();
}

}  // namespace vorin
