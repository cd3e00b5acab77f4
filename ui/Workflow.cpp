// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Workflow.h"

#include "ui/Texts.h"

namespace vorin {

namespace {

// Answers what the action buttons show and start by looking up constant tables indexed by page and
// state. Captions and glyphs come from two tables, operations from a third, and the three agree
// only by position, so a change to one row usually needs the same change in the others. The
// lookups share one range check and hold no changing state, so they can be called in any order.
constexpr int kPages = 3;
constexpr int kStates = 5;
// One column for the main button and one for each alternative, so the step table is one wider than
// the alternatives table.
constexpr int kButtons = 1 + kAlternativeCount;

// Only the null caption matters here: MainActionOf turns such a row into a null pointer, so the
// glyph and margin are never handed out.
constexpr MainActionRow kNoRow{nullptr, Glyph::Open, 0};

// Rows follow the page index and then the state. The last state has a row on the Convert page
// only.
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

// The Convert page offers the conversion to any other format of the table
// wherever a file is open, after the state's own alternatives; many files at
// once in every state, last.
constexpr AlternativeCell kToOther{texts::kOtherTarget, Glyph::Convert};
constexpr AlternativeCell kBatch{texts::kBatchAction, Glyph::Convert};

// The Correction page offers the frame-rate change, the synchronisation, the
// timing check and the automatic synchronisation wherever a file is open,
// after the state's own alternatives; with a result in hand it has six.
constexpr AlternativeCell kRetime{texts::kRetimeAction, Glyph::Retime};
constexpr AlternativeCell kSync{texts::kSyncAction, Glyph::Sync};
constexpr AlternativeCell kCheck{texts::kCheckAction, Glyph::Add};
constexpr AlternativeCell kAutoSync{texts::kAutoSyncAction, Glyph::Add};

// Cell i here belongs to column i + 1 of kSteps, whose column 0 is the main button. Rows listing
// five cells leave the sixth zero-initialised, which gives a null caption and Glyph::Open, the
// same as kDash.
constexpr AlternativeCell kAlternatives[kPages][kStates][kAlternativeCount] = {
    // Convert
    {{kBatch, kDash, kDash, kDash, kDash},
     {{texts::kConversionMDVD, Glyph::Convert}, {texts::kOpen, Glyph::Open}, kToOther, kBatch, kDash},
     {{texts::kConversionMDVD, Glyph::Convert},
      {texts::kConversionTM, Glyph::Convert},
      {texts::kOpen, Glyph::Open},
      kToOther,
      kBatch},
     {{texts::kConversionMDVD, Glyph::Convert},
      {texts::kConversionTM, Glyph::Convert},
      {texts::kSaveA, Glyph::Save},
      kToOther,
      kBatch},
     {{texts::kConversionTM, Glyph::Convert}, {texts::kOpen, Glyph::Open}, kToOther, kBatch, kDash}},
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

using O = Operation;
// None must stay the enumerator with value zero: the rows below that list six steps leave the
// seventh zero-initialised, and it has to mean that nothing starts.
constexpr O kNothing = O::None;
// Each row starts with the main button's step, then the alternatives in the order of their
// captions. Moving a caption without its step would make a button start something other than it
// says.
constexpr O kSteps[kPages][kStates][kButtons] = {
    // Convert
    {{O::OpenConvertFile, O::ConvertBatch, kNothing, kNothing, kNothing, kNothing},
     {O::ConvertToTM, O::ConvertToMDVD, O::OpenConvertFile, O::ShowTargetPanel, O::ConvertBatch, kNothing},
     {O::SaveConvertResult, O::ConvertToMDVD, O::ConvertToTM, O::OpenConvertFile, O::ShowTargetPanel, O::ConvertBatch},
     {O::OpenConvertFile, O::ConvertToMDVD, O::ConvertToTM, O::SaveConvertResult, O::ShowTargetPanel, O::ConvertBatch},
     {O::ConvertToMDVD, O::ConvertToTM, O::OpenConvertFile, O::ShowTargetPanel, O::ConvertBatch, kNothing}},
    // Join/split
    {{O::OpenFirstPart, kNothing, kNothing, kNothing, kNothing, kNothing},
     {O::ShowPartCountPanel, O::AddPart, O::OpenFirstPart, kNothing, kNothing, kNothing},
     {O::SaveParts, O::ShowPartCountPanel, O::AddPart, O::OpenFirstPart, kNothing, kNothing},
     {O::OpenFirstPart, O::SaveParts, O::ShowPartCountPanel, O::AddPart, kNothing, kNothing},
     {kNothing, kNothing, kNothing, kNothing, kNothing, kNothing}},
    // Correction. An alternative never labelled for this page starts nothing,
    // should it still show another page's caption.
    {{O::OpenCorrectionFile, kNothing, kNothing, kNothing, kNothing, kNothing},
     {O::ShowShiftPanel, O::OpenCorrectionFile, O::ShowRetimePanel, O::ShowSyncPanel, O::ShowCheckPanel,
      O::ShowAutoSyncPanel, kNothing},
     {O::SaveCorrectionResult, O::ShowShiftPanel, O::OpenCorrectionFile, O::ShowRetimePanel, O::ShowSyncPanel,
      O::ShowCheckPanel, O::ShowAutoSyncPanel},
     {O::OpenCorrectionFile, O::SaveCorrectionResult, O::ShowShiftPanel, O::ShowRetimePanel, O::ShowSyncPanel,
      O::ShowCheckPanel, O::ShowAutoSyncPanel},
     {kNothing, kNothing, kNothing, kNothing, kNothing, kNothing}},
};

bool InTables(int page, int state) { return page >= 0 && page < kPages && state >= 0 && state < kStates; }

}  // namespace

const MainActionRow* MainActionOf(int page, int state) {
    // The range check comes first, so that the table is never read with a bad index.
    if (!InTables(page, state) || kMainAction[page][state].caption == nullptr) return nullptr;
    // Points into the constant table, so it stays valid for the whole run and the caller must not
    // free it.
    return &kMainAction[page][state];
}

std::array<AlternativeCell, kAlternativeCount> AlternativesOf(int page, int state) {
    std::array<AlternativeCell, kAlternativeCount> cells;
    // The array starts uninitialised, so every cell is written, with kDash when page or state is
    // out of range.
    for (int i = 0; i < kAlternativeCount; ++i)
        cells[i] = InTables(page, state) ? kAlternatives[page][state][i] : kDash;
    return cells;
}

Operation StepOf(int page, int state, ActionButton button) {
    // Main becomes column 0 and Alternative6 column 6, while None becomes -1 and is refused below.
    // On page 0 in state 2, Alternative3 gives column 3, OpenConvertFile, matching the kOpen
    // caption in cell 2 of kAlternatives. This relies on ActionButton keeping its enumerators in
    // table order.
    const int column = static_cast<int>(button) - static_cast<int>(ActionButton::Main);
    if (!InTables(page, state) || column < 0 || column >= kButtons) return kNothing;
    return kSteps[page][state][column];
}

}  // namespace vorin
