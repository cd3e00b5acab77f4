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

}  // namespace vorin
