// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Workflow.h"

#include "ui/Texts.h"

namespace vorin {

namespace {

constexpr int kPages = 3;
constexpr int kStates = 5;
constexpr int kButtons = 1 + kAlternativeCount;

constexpr MainActionRow kNoRow{nullptr, Glyph::Open, 0};

constexpr MainActionRow kMainAction[kPages][kStates] = {
    // Convert
    {{texts::kOpen, Glyph::Open, 34},
     {texts::kConversionTM, Glyph::Convert, 12},
     {texts::kSaveA, Glyph::Save, 42},
     {texts::kOpen, Glyph::Open, 34},
     {texts::kConvertMDVD, Glyph::Convert, 8}},
    // Join/split
    {{texts::kOpen, Glyph::Open, 34},
     {texts::kSplitJoin, Glyph::Split, 24},
     {texts::kSaveA, Glyph::Save, 42},
     {texts::kOpen, Glyph::Open, 34},
     kNoRow},
    // Correction
    {{texts::kOpen, Glyph::Open, 34},
     {texts::kAddSubtract, Glyph::Add, 18},
     {texts::kSaveA, Glyph::Save, 42},
     {texts::kOpen, Glyph::Open, 34},
     kNoRow},
};

constexpr AlternativeCell kDash{nullptr, Glyph::Open};

// The Convert page offers the conversions to SR and MPL2 wherever a file is
// open, after the state's own alternatives.
constexpr AlternativeCell kToSR{texts::kConversionSR, Glyph::Convert};
constexpr AlternativeCell kToMPL2{texts::kConversionMPL2, Glyph::Convert};
// Many files at once, in every state, last.
constexpr AlternativeCell kBatch{texts::kBatchAction, Glyph::Convert};

// The Correction page offers the frame-rate change, the synchronisation, the
// timing check and the automatic synchronisation wherever a file is open,
// after the state's own alternatives; with a result in hand it has six.
constexpr AlternativeCell kRetime{texts::kRetimeAction, Glyph::Retime};
constexpr AlternativeCell kSync{texts::kSyncAction, Glyph::Sync};
constexpr AlternativeCell kCheck{texts::kCheckAction, Glyph::Add};
constexpr AlternativeCell kAutoSync{texts::kAutoSyncAction, Glyph::Add};

constexpr AlternativeCell kAlternatives[kPages][kStates][kAlternativeCount] = {
    // Convert
    {{kBatch, kDash, kDash, kDash, kDash},
     {{texts::kConversionMDVD, Glyph::Convert}, {texts::kOpen, Glyph::Open}, kToSR, kToMPL2, kBatch},
     {{texts::kConversionMDVD, Glyph::Convert},
      {texts::kConversionTM, Glyph::Convert},
      {texts::kOpen, Glyph::Open},
      kToSR,
      kToMPL2,
      kBatch},
     {{texts::kConversionMDVD, Glyph::Convert},
      {texts::kConversionTM, Glyph::Convert},
      {texts::kSaveA, Glyph::Save},
      kToSR,
      kToMPL2,
      kBatch},
     {{texts::kConversionTM, Glyph::Convert}, {texts::kOpen, Glyph::Open}, kToSR, kToMPL2, kBatch}},
    // Join/split
    {{kDash, kDash, kDash, kDash, kDash},
     {{texts::kAddPart, Glyph::Open}, {texts::kOpenPart1, Glyph::Open}, kDash, kDash, kDash},
     {{texts::kSplitJoin, Glyph::Split},
      {texts::kAddPart, Glyph::Open},
      {texts::kOpenPart1, Glyph::Open},
      kDash,
      kDash},
     {{texts::kSaveZ, Glyph::Save}, {texts::kSplitJoin, Glyph::Split}, {texts::kAddPart, Glyph::Open}, kDash, kDash},
     {kDash, kDash, kDash, kDash, kDash}},
    // Correction
    {{kDash, kDash, kDash, kDash, kDash},
     {{texts::kOpen, Glyph::Open}, kRetime, kSync, kCheck, kAutoSync, kDash},
     {{texts::kAddSubtract, Glyph::Add}, {texts::kOpen, Glyph::Open}, kRetime, kSync, kCheck, kAutoSync},
     {{texts::kSaveA, Glyph::Save}, {texts::kAddSubtract, Glyph::Add}, kRetime, kSync, kCheck, kAutoSync},
     {kDash, kDash, kDash, kDash, kDash}},
};

constexpr ActionStep kNothing{Operation::None, ActionButton::None};
constexpr ActionStep Op(Operation operation) { return {operation, ActionButton::None}; }
constexpr ActionStep Resume(ActionButton button, Operation operation) { return {operation, button}; }

using O = Operation;
using B = ActionButton;
constexpr ActionStep kSteps[kPages][kStates][kButtons] = {
    // Convert
    {{Op(O::OpenConvertFile), Op(O::ConvertBatch), kNothing, kNothing, kNothing, kNothing},
     {Resume(B::Main, O::ConvertToTM), Resume(B::Alternative1, O::ConvertToMDVD), Op(O::OpenConvertFile),
      Resume(B::Alternative3, O::ConvertToSR), Resume(B::Alternative4, O::ConvertToMPL2), Op(O::ConvertBatch)},
     {Op(O::SaveConvertResult), Resume(B::Alternative1, O::ConvertToMDVD), Resume(B::Alternative2, O::ConvertToTM),
      Op(O::OpenConvertFile), Resume(B::Alternative4, O::ConvertToSR), Resume(B::Alternative5, O::ConvertToMPL2),
      Op(O::ConvertBatch)},
     {Op(O::OpenConvertFile), Resume(B::Alternative1, O::ConvertToMDVD), Resume(B::Alternative2, O::ConvertToTM),
      Op(O::SaveConvertResult), Resume(B::Alternative4, O::ConvertToSR), Resume(B::Alternative5, O::ConvertToMPL2),
      Op(O::ConvertBatch)},
     {Resume(B::Main, O::ConvertToMDVD), Resume(B::Alternative1, O::ConvertToTM), Op(O::OpenConvertFile),
      Resume(B::Alternative3, O::ConvertToSR), Resume(B::Alternative4, O::ConvertToMPL2), Op(O::ConvertBatch)}},
    // Join/split
    {{Op(O::OpenFirstPart), kNothing, kNothing, kNothing, kNothing, kNothing},
     {Op(O::ShowPartCountPanel), Op(O::AddPart), Op(O::OpenFirstPart), kNothing, kNothing, kNothing},
     {Op(O::SaveParts), Op(O::ShowPartCountPanel), Op(O::AddPart), Op(O::OpenFirstPart), kNothing, kNothing},
     {Op(O::OpenFirstPart), Op(O::SaveParts), Op(O::ShowPartCountPanel), Op(O::AddPart), kNothing, kNothing},
     {kNothing, kNothing, kNothing, kNothing, kNothing, kNothing}},
    // Correction. An alternative never labelled for this page starts nothing,
    // should it still show another page's caption.
    {{Op(O::OpenCorrectionFile), kNothing, kNothing, kNothing, kNothing, kNothing},
     {Op(O::ShowShiftPanel), Op(O::OpenCorrectionFile), Op(O::ShowRetimePanel), Op(O::ShowSyncPanel),
      Op(O::ShowCheckPanel), Op(O::ShowAutoSyncPanel), kNothing},
     {Op(O::SaveCorrectionResult), Op(O::ShowShiftPanel), Op(O::OpenCorrectionFile), Op(O::ShowRetimePanel),
      Op(O::ShowSyncPanel), Op(O::ShowCheckPanel), Op(O::ShowAutoSyncPanel)},
     {Op(O::OpenCorrectionFile), Op(O::SaveCorrectionResult), Op(O::ShowShiftPanel), Op(O::ShowRetimePanel),
      Op(O::ShowSyncPanel), Op(O::ShowCheckPanel), Op(O::ShowAutoSyncPanel)},
     {kNothing, kNothing, kNothing, kNothing, kNothing, kNothing}},
};

bool InTables(int page, int state) { return page >= 0 && page < kPages && state >= 0 && state < kStates; }

}  // namespace

const MainActionRow* MainActionOf(int page, int state) {
    if (!InTables(page, state) || kMainAction[page][state].caption == nullptr) return nullptr;
    return &kMainAction[page][state];
}

std::array<AlternativeCell, kAlternativeCount> AlternativesOf(int page, int state) {
    std::array<AlternativeCell, kAlternativeCount> cells;
    for (int i = 0; i < kAlternativeCount; ++i)
        cells[i] = InTables(page, state) ? kAlternatives[page][state][i] : kDash;
    return cells;
}

ActionStep StepOf(int page, int state, ActionButton button) {
    const int column = static_cast<int>(button) - static_cast<int>(ActionButton::Main);
    if (!InTables(page, state) || column < 0 || column >= kButtons) return kNothing;
    return kSteps[page][state][column];
}

}  // namespace vorin
