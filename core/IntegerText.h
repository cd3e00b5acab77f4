#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Integer text, the one way every number of a subtitle line is read.

#include <cstdint>
#include <string_view>

namespace vorin {

namespace detail {
// The whole rule of integer text, for what the quick case of ReadInteger leaves.
bool ReadIntegerText(std::string_view text, std::int32_t& value);
}  // namespace detail

// Integer text: leading blanks, then either an optional sign and decimal digits
// fitting a signed 32-bit integer, or (without a sign) one of the prefixes "$",
// "x", "X", "0x", "0X" and up to 32 bits of hexadecimal digits, the top bit
// making it negative. Nothing may follow, not even a blank.
//
// Reads integer text; false (and `value` untouched) when it is not. The case
// of nearly every number in a subtitle file, one to nine decimal digits and
// nothing else (which cannot overflow), is read without a call.
inline bool ReadInteger(std::string_view text, std::int32_t& value) {
    const std::size_t n = text.size();
    if (n == 0) return false;
    const char first = text[0];
    if (first < '0' || first > '9') {
        // Otherwise integer text starts with a blank, a sign or a hexadecimal
        // prefix; text lines, tested by the million, mostly start with neither.
        if (first != ' ' && first != '+' && first != '-' && first != '$' && first != 'x' && first != 'X') return false;
        return detail::ReadIntegerText(text, value);
    }
    if (n <= 9) {
        std::int32_t v = 0;
        std::size_t i = 0;
        for (; i < n; ++i) {
            const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
            if (digit > 9) break;
            v = v * 10 + static_cast<std::int32_t>(digit);
        }
        if (i == n) {
            value = v;
            return true;
        }
    }
    return detail::ReadIntegerText(text, value);
}

inline bool IsInteger(std::string_view text) {
    std::int32_t ignored;
    return ReadInteger(text, ignored);
}

// A number typed into a field: outer blanks removed, then integer text.
bool ReadFieldInteger(std::string_view text, std::int32_t& value);

}  // namespace vorin
