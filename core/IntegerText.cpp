// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/IntegerText.h"

#include <algorithm>

#include "core/Text.h"

namespace vorin {

namespace {

// Reads integer text in full: the entry point skips leading spaces, picks decimal or hexadecimal
// from the first characters, and hands the remaining digits to one reader, which sets the value
// only once every character has passed.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadHex(std::string_view digits, std::int32_t& value) {
    if (digits.empty()) return false;
    std::uint64_t v = 0;
    for (char c : digits) {
        int d = HexDigit(c);
        if (d < 0) return false;
        v = v * 16 + static_cast<unsigned>(d);
        // Tested after each digit, so v stays far below 64-bit overflow however long the text;
        // leading zeros cost nothing, and "$FFFFFFFF" passes and gives -1.
        if (v > 0xFFFFFFFFULL) return false;
    }
    // The top bit makes it negative: the 32 bits are read as a signed number.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return true;
}

bool ReadDecimal(std::string_view digits, bool negative, std::int32_t& value) {
    if (digits.empty()) return false;
    // The negative side reaches one further, so "-2147483648" is read while "2147483648" is
    // refused.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        if (v > limit) return false;
    }
    // Negated while still 64 bits wide, since 2147483648 does not fit the result type before the
    // minus.
    value = static_cast<std::int32_t>(negative ? -v : v);
    return true;
}

}  // namespace

bool detail::ReadIntegerText(std::string_view text, std::int32_t& value) {
    // Spaces alone: a tab inside a line is no blank of integer text.
    std::string_view s = text.substr(std::min(text.find_first_not_of(' '), text.size()));
    if (s.empty()) return false;
    char c = s[0];
    // A sign leads only to decimal digits, so "-$10" fails at the "$".
    if (c == '+' || c == '-') return ReadDecimal(s.substr(1), c == '-', value);
    if (c == '$' || c == 'x' || c == 'X') return ReadHex(s.substr(1), value);
    // Must come before the decimal case, which would stop at the "x"; a bare "0x" leaves no digits
    // and fails.
    if (c == '0' && s.size() >= 2 && (s[1] == 'x' || s[1] == 'X')) return ReadHex(s.substr(2), value);
    return ReadDecimal(s, false, value);
}

bool ReadFieldInteger(std::string_view text, std::int32_t& value) { return ReadInteger(Trim(text), value); }

}  // namespace vorin
