#pragma once
// The encoding entries of a text view's context menu: the encoding the text is
// shown in (and another to show the same bytes with), the encoding the window
// saves in, and the repair of double-encoded text.

class QMenu;

namespace vorin {

class TextView;

void AddEncodingEntries(QMenu& menu, TextView& view);

}  // namespace vorin
