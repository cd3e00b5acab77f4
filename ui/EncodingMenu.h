#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The encoding entries of a text view's context menu: the encoding the text is
// shown in (and another to show the same bytes with), the encoding the window
// saves in, and the repair of double-encoded text.

class QMenu;

namespace vorin {

class LineList;
class TextView;
struct SaveEncoding;

void AddEncodingEntries(QMenu& menu, TextView& view);

// The submenu of the encoding the window saves in alone, for places that show
// no text but save (the Join/split page's grids). For a text saved in UTF-8
// only, the other encodings are there but cannot be chosen, and the entry
// checked is the one the save will use.
void AddSaveEncodingEntries(QMenu& menu, SaveEncoding& save, bool utf8Only = false);

// A text whose format is written in UTF-8 alone: WebVTT, whose first line
// that is not blank is the header. It is saved in UTF-8 whatever other
// encoding was chosen (EffectiveSaveEncoding).
bool SavedInUtf8Only(const LineList& lines);

}  // namespace vorin
