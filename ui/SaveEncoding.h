#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The encoding the window saves subtitle files in: each as it was read (the
// same bytes and mark), or one the user chose in a text view's context menu.

#include "core/Encoding.h"

namespace vorin {

struct SaveEncoding {
    bool asRead = true;
    Encoding encoding = Encoding::Utf8;
    bool mark = false;  // a byte order mark (UTF-16 always has one)
};

// The choice a text is saved with. A text whose format is UTF-8 alone
// (WebVTT) keeps its own UTF-8 bytes when another encoding was chosen, for
// another file, before: the choice stands for the files it can apply to.
inline SaveEncoding EffectiveSaveEncoding(const SaveEncoding& chosen, bool utf8Only) {
    if (utf8Only && !chosen.asRead && chosen.encoding != Encoding::Utf8) return SaveEncoding{};
    return chosen;
}

}  // namespace vorin
