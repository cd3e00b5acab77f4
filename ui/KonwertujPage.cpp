// The Convert page: open a subtitle file and recognise its format, convert it
// to TM or MDVD, save the result. The conversions themselves are the pure
// operations of convert/; this only feeds them and shows what they made.

#include "convert/Convert.h"
#include "ui/BusyCursor.h"
#include "ui/OknoGlowne.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

void TFOG::OpenConvertFile() {
    const auto file = dialogs_.OpenFile(this, Tx(texts::kOpenSubtitlesTitle), Tx(texts::kSubtitlesFilter));
    if (!file) return;
    BusyCursor busy;
    LineList lines;
    if (!ReadSubtitleFile(*file, lines)) return;  // nothing read: the page stays as it was
    Edit1->SetLines(std::move(lines));
    Edit2->Clear();
    ConvertFormat = DetectFormat(Edit1->Lines());
    Konwertuj->Tag = ConvertFormat == sfMDVD ? 1 : 4;
    if (ConvertFormat == sfNone) {
        dialogs_.Message(this, MessageKind::Error, Tx(texts::kUnknownFormat));
        Konwertuj->Tag = 0;
    }
    UpdateActionButton();
    FrameRate = 0;
}

void TFOG::SaveConvertResult() {
    ZapiszPlikFilter = texts::kSaveFilter;
    const auto file = dialogs_.SaveFile(this, Tx(texts::kSaveSubtitlesTitle), Tx(ZapiszPlikFilter));
    if (!file) return;
    BusyCursor busy;
    if (!WriteSubtitleFile(Edit2->Lines(), *file)) return;
    Konwertuj->Tag = 3;
    UpdateActionButton();
}

void TFOG::ConvertToTM() { RunConversion(true); }
void TFOG::ConvertToMDVD() { RunConversion(false); }

void TFOG::RunConversion(bool toTM) {
    BusyCursor busy;
    Edit2->Clear();
    repaint();  // the emptied result shows at once
    const ProgressFn progress = [this](std::int64_t position, std::int64_t total) {
        ShowProgress(position, total);
    };
    ConvertResult result = toTM ? vorin::ConvertToTM(Edit1->Lines(), ConvertFormat, FrameRate, progress)
                                : vorin::ConvertToMDVD(Edit1->Lines(), ConvertFormat, FrameRate, progress);
    if (result.needsFrameRate) {
        // The conversion stops; confirming the panel starts it again.
        AskFrameRate();
        EndProgress();
        return;
    }
    Edit2->SetLines(std::move(result.lines));
    EndProgress();
    Konwertuj->Tag = 2;
    UpdateActionButton();
    FrameRate = 0;
}

}  // namespace vorin
