#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal text of integers, written without a temporary string: the writing
// side of integer text.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vorin {

namespace detail {

// "00" to "99", so that numbers are written two digits at a time.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal text of `value` so that it ends at `end` (at least 20
// bytes of room before it); gives its first character.
inline char* WriteDecimal(char* end, std::int64_t value) {
    char* p = end;
    // Work on the magnitude as unsigned so that the most negative value is safe.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Frame numbers and clock fields fit 32 bits, where dividing is cheaper.
    while (magnitude > 0xFFFFFFFFu) {
        const auto pair = static_cast<unsigned>(magnitude % 100);
        magnitude /= 100;
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * pair, 2);
    }
    auto small = static_cast<std::uint32_t>(magnitude);
    while (small >= 100) {
        const std::uint32_t pair = small % 100;
        small /= 100;
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * pair, 2);
    }
    if (small >= 10) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * small, 2);
    } else {
        *--p = static_cast<char>('0' + small);
    }
    if (value < 0) *--p = '-';
    return p;
}

// Writes the decimal text of `value` at `at` (at least 20 bytes of room);
// gives the end of it. The digits are counted first, so that they go
// straight into place: the lines of a conversion are written in room of the
// sink, with no buffer between.
inline char* PutDecimal(char* at, std::int64_t value) {
    if (value < 0 || value > 0xFFFFFFFF) {
        char digits[24];
        char* const end = digits + sizeof digits;
        const char* p = WriteDecimal(end, value);
        const auto n = static_cast<std::size_t>(end - p);
        std::memcpy(at, p, n);
        return at + n;
    }
    // The count of digits from the count of bits (1233 / 4096 is about
    // log10(2)): the estimate is the count or one less, which the power of ten
    // at it tells.
    static constexpr std::uint32_t kPowers[] = {0,      10,      100,      1000,      10000,
                                                100000, 1000000, 10000000, 100000000, 1000000000};
    const auto v = static_cast<std::uint32_t>(value);
    const auto bits = static_cast<std::uint32_t>(32 - __builtin_clz(v | 1));
    const std::uint32_t estimate = (bits * 1233) >> 12;
    const std::size_t n = estimate + (v >= kPowers[estimate] ? 1 : 0);
    // From the end, four digits to a step: the two pairs of a step do not
    // wait for each other.
    char* p = at + n;
    std::uint32_t rest = v;
    while (rest >= 10000) {
        const std::uint32_t high = rest / 10000;
        const std::uint32_t four = rest - 10000 * high;
        const std::uint32_t left = four / 100;
        p -= 4;
        std::memcpy(p, kDigitPairs + 2 * left, 2);
        std::memcpy(p + 2, kDigitPairs + 2 * (four - 100 * left), 2);
        rest = high;
    }
    if (rest >= 100) {
        const std::uint32_t high = rest / 100;
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (rest - 100 * high), 2);
        rest = high;
    }
    if (rest >= 10)
        std::memcpy(p - 2, kDigitPairs + 2 * rest, 2);
    else
        p[-1] = static_cast<char>('0' + rest);
    return at + n;
}

}  // namespace detail

// Decimal text of a 64-bit value, appended without a temporary string.
void AppendDecimal(std::string& out, std::int64_t value);
std::string Decimal(std::int64_t value);

// The same text held in a small buffer of its own, to be passed as a piece of
// LineList::append: lines are then built in place, without a string between.
class DecimalText {
public:
    explicit DecimalText(std::int64_t value)
        : start_(static_cast<std::size_t>(detail::WriteDecimal(digits_ + sizeof digits_, value) - digits_)) {}
    operator std::string_view() const { return {digits_ + start_, sizeof digits_ - start_}; }

private:
    char digits_[24];
    std::size_t start_;
};

}  // namespace vorin
