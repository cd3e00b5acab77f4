#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The workflow of the pages as data: for each page and each row of its state,
// what the main action button and its six alternatives say and what a press
// on each of them starts. The window reads these tables in three small
// routines; nothing else decides what a button does.

#include <array>

namespace vorin {

// The operations an action button can start.
enum class Operation {
    None,
    OpenConvertFile,
    SaveConvertResult,
    ConvertToTM,
    ConvertToMDVD,
    ShowTargetPanel,
    ConvertBatch,
    OpenFirstPart,
    AddPart,
    ShowPartCountPanel,
    SaveParts,
    OpenCorrectionFile,
    ShowShiftPanel,
    ShowRetimePanel,
    ShowSyncPanel,
    ShowCheckPanel,
    ShowAutoSyncPanel,
    SaveCorrectionResult,
};

// The glyphs of the action buttons.
enum class Glyph { Open, Save, Convert, Split, Add, Retime, Sync };

// The action buttons: the main one and its alternatives, in table order.
enum class ActionButton {
    None,
    Main,
    Alternative1,
    Alternative2,
    Alternative3,
    Alternative4,
    Alternative5,
    Alternative6
};
inline constexpr int kAlternativeCount = 6;

// The main button's look in one state. A null caption: the state has no row.
struct MainActionRow {
    const char* caption;
    Glyph glyph;
    int margin;
};

// An alternative's look. A null caption leaves the button as it is.
struct AlternativeCell {
    const char* caption;
    Glyph glyph;
};

// `page` is the page control's index, `state` the page's state row. Outside
// the tables there is no row, no alternative and nothing to start.
const MainActionRow* MainActionOf(int page, int state);
std::array<AlternativeCell, kAlternativeCount> AlternativesOf(int page, int state);
Operation StepOf(int page, int state, ActionButton button);

}  // namespace vorin
