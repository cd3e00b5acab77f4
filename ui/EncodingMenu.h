#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The encoding entries of a text view's context menu: the encoding the text is
// shown in (and another to show the same bytes with), the encoding the window
// saves in, and the repair of double-encoded text.

class QMenu;

namespace vorin {

class TextView;
struct SaveEncoding;

void AddEncodingEntries(QMenu& menu, TextView& view);

// The submenu of the encoding the window saves in alone, for places that show
// no text but save (the Join/split page's grids).
void AddSaveEncodingEntries(QMenu& menu, SaveEncoding& save);

}  // namespace vorin
