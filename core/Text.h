#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Text helpers the line formats read with: blanks and substrings by position.

#include <cstddef>
#include <string_view>

namespace vorin {

// A line's outer blanks are spaces and tabs (some programs indent every line
// with a tab): taken off, they leave what a line of any format is read from.
// Inline, like the number reading in IntegerText.h: they run for nearly every line.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline std::string_view TrimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return s.substr(i);
}
inline std::string_view TrimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    return s.substr(0, n);
}
inline std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

// Within a line (integer text, the text of a subtitle) the space alone is a
// blank: a tab there is part of the text.
inline std::string_view TrimSpacesRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}
inline std::string_view TrimSpaces(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return TrimSpacesRight(s.substr(i));
}

// Substring by 1-based position and count, clipped to the text: positions
// beyond the end give an empty or shorter text, as the file formats are read.
inline std::string_view Mid(std::string_view s, std::size_t position, std::size_t count) {
    if (position == 0 || position > s.size()) return {};
    return s.substr(position - 1, count);
}

}  // namespace vorin
