// The workflow of the pages: what the main and the alternative action buttons
// say and start, for each page and its state. All of it is the three constant
// tables below, read by UpdateActionButton, ShowAlternatives and Dispatch.

#include "ui/OknoGlowne.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

constexpr int kPages = 3;
constexpr int kStates = 5;
constexpr int kButtons = 4;  // Navi, Navi1, Navi2, Navi3

// Table 1: the main button. A row without a caption does not exist.
struct ActionRow {
    const char* caption;
    Glyph glyph;
    int margin;
};
constexpr ActionRow kNoRow{nullptr, Glyph::Otworz, 0};

constexpr ActionRow kActionButton[kPages][kStates] = {
    // Convert
    {{texts::kOtworz, Glyph::Otworz, 34},
     {texts::kKonwersjaTM, Glyph::Konwersja, 12},
     {texts::kZapiszA, Glyph::Zapisz, 42},
     {texts::kOtworz, Glyph::Otworz, 34},
     {texts::kKonwertujMDVD, Glyph::Konwersja, 8}},
    // Join/split
    {{texts::kOtworz, Glyph::Otworz, 34},
     {texts::kPodzielScal, Glyph::Podziel, 24},
     {texts::kZapiszA, Glyph::Zapisz, 42},
     {texts::kOtworz, Glyph::Otworz, 34},
     kNoRow},
    // Correction
    {{texts::kOtworz, Glyph::Otworz, 34},
     {texts::kDodajOdejmij, Glyph::Dodaj, 18},
     {texts::kZapiszA, Glyph::Zapisz, 42},
     {texts::kOtworz, Glyph::Otworz, 34},
     kNoRow},
};

// Table 2: the alternative buttons Navi1, Navi2, Navi3. A cell without a
// caption leaves its button as it is.
struct AlternativeCell {
    const char* caption;
    Glyph glyph;
};
constexpr AlternativeCell kDash{nullptr, Glyph::Otworz};
constexpr AlternativeCell kNoAlternatives[3] = {kDash, kDash, kDash};

constexpr AlternativeCell kAlternatives[kPages][kStates][3] = {
    // Convert
    {{kDash, kDash, kDash},
     {{texts::kKonwersjaMDVD, Glyph::Konwersja}, {texts::kOtworz, Glyph::Otworz}, kDash},
     {{texts::kKonwersjaMDVD, Glyph::Konwersja},
      {texts::kKonwersjaTM, Glyph::Konwersja},
      {texts::kOtworz, Glyph::Otworz}},
     {{texts::kKonwersjaMDVD, Glyph::Konwersja},
      {texts::kKonwersjaTM, Glyph::Konwersja},
      {texts::kZapiszA, Glyph::Zapisz}},
     {{texts::kKonwersjaTM, Glyph::Konwersja}, {texts::kOtworz, Glyph::Otworz}, kDash}},
    // Join/split
    {{kDash, kDash, kDash},
     {{texts::kDodajCzesc, Glyph::Otworz}, {texts::kOtworzCzesc1, Glyph::Otworz}, kDash},
     {{texts::kPodzielScal, Glyph::Podziel},
      {texts::kDodajCzesc, Glyph::Otworz},
      {texts::kOtworzCzesc1, Glyph::Otworz}},
     {{texts::kZapiszZ, Glyph::Zapisz},
      {texts::kPodzielScal, Glyph::Podziel},
      {texts::kDodajCzesc, Glyph::Otworz}},
     {kDash, kDash, kDash}},
    // Correction
    {{kDash, kDash, kDash},
     {{texts::kOtworz, Glyph::Otworz}, kDash, kDash},
     {{texts::kDodajOdejmij, Glyph::Dodaj}, {texts::kOtworz, Glyph::Otworz}, kDash},
     {{texts::kZapiszA, Glyph::Zapisz}, {texts::kDodajOdejmij, Glyph::Dodaj}, kDash},
     {kDash, kDash, kDash}},
};

// Table 3: what a click starts. `resume` > 0 is written to ResumeButton just
// before the operation starts.
struct Step {
    Operation operation;
    int resume;
};
constexpr Step kNothing{Operation::None, 0};
constexpr Step Op(Operation operation) { return {operation, 0}; }
constexpr Step Resume(int button, Operation operation) { return {operation, button}; }

using O = Operation;
constexpr Step kDispatch[kPages][kStates][kButtons] = {
    // Convert
    {{Op(O::OpenConvertFile), kNothing, kNothing, kNothing},
     {Resume(1, O::ConvertToTM), Resume(2, O::ConvertToMDVD), Op(O::OpenConvertFile), kNothing},
     {Op(O::SaveConvertResult), Resume(2, O::ConvertToMDVD), Resume(3, O::ConvertToTM),
      Op(O::OpenConvertFile)},
     {Op(O::OpenConvertFile), Resume(2, O::ConvertToMDVD), Resume(3, O::ConvertToTM),
      Op(O::SaveConvertResult)},
     {Resume(1, O::ConvertToMDVD), Resume(2, O::ConvertToTM), Op(O::OpenConvertFile), kNothing}},
    // Join/split
    {{Op(O::OpenFirstPart), kNothing, kNothing, kNothing},
     {Op(O::ShowPartCountPanel), Op(O::AddPart), Op(O::OpenFirstPart), kNothing},
     {Op(O::SaveParts), Op(O::ShowPartCountPanel), Op(O::AddPart), Op(O::OpenFirstPart)},
     {Op(O::OpenFirstPart), Op(O::SaveParts), Op(O::ShowPartCountPanel), Op(O::AddPart)},
     {kNothing, kNothing, kNothing, kNothing}},
    // Correction. Navi3 is never labelled for this page; should it still show
    // another page's caption, a click on it starts nothing.
    {{Op(O::OpenCorrectionFile), kNothing, kNothing, kNothing},
     {Op(O::ShowShiftPanel), Op(O::OpenCorrectionFile), kNothing, kNothing},
     {Op(O::SaveCorrectionResult), Op(O::ShowShiftPanel), Op(O::OpenCorrectionFile), kNothing},
     {Op(O::OpenCorrectionFile), Op(O::SaveCorrectionResult), Op(O::ShowShiftPanel), kNothing},
     {kNothing, kNothing, kNothing, kNothing}},
};

bool InTables(int page, int state) {
    return page >= 0 && page < kPages && state >= 0 && state < kStates;
}

}  // namespace

TabSheet* TFOG::ActivePage() const {
    return static_cast<TabSheet*>(Stronnik->currentWidget());
}

QPixmap TFOG::GlyphPicture(Glyph glyph) const {
    switch (glyph) {
    case Glyph::Otworz: return ImageOtworz->pixmap();
    case Glyph::Zapisz: return ImageZapisz->pixmap();
    case Glyph::Konwersja: return ImageKonwersja->pixmap();
    case Glyph::Podziel: return ImagePodziel->pixmap();
    case Glyph::Dodaj: return ImageDodaj->pixmap();
    }
    return QPixmap();
}

void TFOG::UpdateActionButton() {
    const int page = Stronnik->currentIndex();
    const int state = ActivePage()->Tag;
    if (!InTables(page, state)) return;
    const ActionRow& row = kActionButton[page][state];
    if (row.caption == nullptr) return;
    Navi->SetMargin(row.margin);
    Navi->SetGlyph(GlyphPicture(row.glyph));
    Navi->setText(Tx(row.caption));
}

void TFOG::ShowAlternatives() {
    const int page = Stronnik->currentIndex();
    const int state = ActivePage()->Tag;
    const AlternativeCell* cells = InTables(page, state) ? kAlternatives[page][state] : kNoAlternatives;
    BitmapButton* buttons[3] = {Navi1, Navi2, Navi3};
    for (int i = 0; i < 3; ++i) {
        if (cells[i].caption == nullptr) continue;
        buttons[i]->setText(Tx(cells[i].caption));
        buttons[i]->SetGlyph(GlyphPicture(cells[i].glyph));
        buttons[i]->show();
    }
}

void TFOG::HideAlternatives() {
    Navi1->hide();
    Navi2->hide();
    Navi3->hide();
}

void TFOG::Dispatch(int button) {
    const int page = Stronnik->currentIndex();
    const int state = ActivePage()->Tag;
    if (!InTables(page, state)) return;
    const Step& step = kDispatch[page][state][button];
    if (step.operation == Operation::None) return;
    if (step.resume != 0) ResumeButton = step.resume;
    Start(step.operation);
}

void TFOG::Start(Operation operation) {
    Q_EMIT OperationStarted(operation);
    switch (operation) {
    case Operation::None: break;
    case Operation::OpenConvertFile: OpenConvertFile(); break;
    case Operation::SaveConvertResult: SaveConvertResult(); break;
    case Operation::ConvertToTM: ConvertToTM(); break;
    case Operation::ConvertToMDVD: ConvertToMDVD(); break;
    case Operation::OpenFirstPart: OpenFirstPart(); break;
    case Operation::AddPart: AddPart(); break;
    case Operation::ShowPartCountPanel: ShowPartCountPanel(); break;
    case Operation::SaveParts: SaveParts(); break;
    case Operation::OpenCorrectionFile: OpenCorrectionFile(); break;
    case Operation::ShowShiftPanel: ShowShiftPanel(); break;
    case Operation::SaveCorrectionResult: SaveCorrectionResult(); break;
    }
}

// The same handler as a real click, so the same conversion starts again.
void TFOG::ResumeConversion() {
    switch (ResumeButton) {
    case 1: NaviClick(); break;
    case 2: Navi1Click(); break;
    case 3: Navi2Click(); break;
    default: break;
    }
}

void TFOG::NaviClick() {
    HideAlternatives();
    Dispatch(0);
}

void TFOG::Navi1Click() {
    HideAlternatives();
    Dispatch(1);
}

void TFOG::Navi2Click() {
    HideAlternatives();
    Dispatch(2);
}

void TFOG::Navi3Click() {
    HideAlternatives();
    Dispatch(3);
}

void TFOG::SpeedButton1Click() { ShowAlternatives(); }

void TFOG::StronnikChange() { UpdateActionButton(); }
void TFOG::KonwertujShow() { UpdateActionButton(); }
void TFOG::KorekcjaShow() { UpdateActionButton(); }

void TFOG::PolaczShow() {
    WritePartGridHeadings();
    UpdateActionButton();
}

void TFOG::NaviMouseMove() { HideAlternatives(); }
void TFOG::KonwertujMouseMove() { HideAlternatives(); }
void TFOG::Image1MouseMove() { HideAlternatives(); }
void TFOG::Edit1MouseMove() { HideAlternatives(); }
void TFOG::Edit2MouseMove() { HideAlternatives(); }
void TFOG::PolaczMouseMove() { HideAlternatives(); }
void TFOG::Image2MouseMove() { HideAlternatives(); }
void TFOG::SGrid_WejMouseMove() { HideAlternatives(); }
void TFOG::SGrid_WyjMouseMove() { HideAlternatives(); }

}  // namespace vorin
