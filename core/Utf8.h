#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 as subtitle lines hold it: checking it and counting its characters.

#include <cstddef>
#include <string_view>

namespace vorin {

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// Length of a text in characters: code points when utf8, else bytes.
std::size_t CharacterCount(std::string_view text, bool utf8);

}  // namespace vorin
