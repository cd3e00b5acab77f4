#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Text helpers the line formats read with: blanks and substrings by position.

#include <cstddef>
#include <string_view>

namespace vorin {

// Blanks are the space character alone; tabs and other white space are text.
// Inline, like the number reading in IntegerText.h: they run for nearly every line.
inline std::string_view TrimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}
inline std::string_view TrimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}
inline std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

// Substring by 1-based position and count, clipped to the text: positions
// beyond the end give an empty or shorter text, as the file formats are read.
inline std::string_view Mid(std::string_view s, std::size_t position, std::size_t count) {
    if (position == 0 || position > s.size()) return {};
    return s.substr(position - 1, count);
}

}  // namespace vorin
