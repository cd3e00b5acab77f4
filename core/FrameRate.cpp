// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FrameRate.h"

#include <charconv>

#include "core/DecimalText.h"
#include "core/Text.h"

namespace vorin {

bool ReadFrameRate(std::string_view text, double& rate) {
    std::string s(Trim(text));
    std::size_t comma = s.find(',');
    if (comma != std::string::npos) s[comma] = '.';
    // Check the shape ourselves: from_chars alone would take "inf", "nan" and
    // hexadecimal floats, and stop early at trailing garbage.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    if (i != s.size()) return false;
    // from_chars takes no leading "+" and is independent of the C locale.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    double value = 0;
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    rate = value;
    return true;
}

bool ReadExactRate(std::string_view text, ExactRate& rate) {
    // The panel's own reading decides what is a number at all; what follows
    // only takes the digits of a text already known to be well formed.
    double approximate;
    if (!ReadFrameRate(text, approximate) || !(approximate > 0)) return false;
    const std::string_view s = Trim(text);
    std::size_t i = 0;
    if (s[i] == '+') ++i;
    // The digits without the point, leading zeros dropped, and the power of
    // ten they are to be scaled by.
    std::string digits;
    std::int64_t exponent = 0;
    bool inFraction = false;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.' || s[i] == ',') {
            inFraction = true;
            continue;
        }
        if (inFraction) --exponent;
        if (digits.empty() && s[i] == '0') continue;
        digits.push_back(s[i]);
    }
    if (i < s.size()) {
        ++i;
        bool negative = false;
        if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
        std::int64_t e = 0;
        // Far past any exponent that leaves a rate in range; clamped there.
        for (; i < s.size(); ++i) e = e < 100000 ? e * 10 + (s[i] - '0') : e;
        exponent += negative ? -e : e;
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    // No more digits than a rate of at most kMaxRate with kRateDecimals
    // decimals has; then the exponent says whether it is one.
    if (digits.empty() || digits.size() > 3 + kRateDecimals) return false;
    if (exponent < -kRateDecimals || exponent > 2) return false;
    std::int64_t numerator = 0;
    for (char c : digits) numerator = numerator * 10 + (c - '0');
    std::int64_t denominator = 1;
    for (; exponent > 0; --exponent) numerator *= 10;
    for (; exponent < 0; ++exponent) denominator *= 10;
    if (numerator < kMinRate * denominator || numerator > kMaxRate * denominator) return false;
    rate = ExactRate{numerator, denominator};
    return true;
}

std::string RateText(const ExactRate& rate) {
    std::string text = Decimal(rate.numerator / rate.denominator);
    std::int64_t fraction = rate.numerator % rate.denominator;
    if (fraction == 0) return text;
    text.push_back('.');
    for (std::int64_t place = rate.denominator / 10; place > 0 && fraction > 0; place /= 10) {
        text.push_back(static_cast<char>('0' + fraction / place));
        fraction %= place;
    }
    return text;
}

}  // namespace vorin
