// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DecimalText.h"

namespace vorin {

using detail::WriteDecimal;

void AppendDecimal(std::string& out, std::int64_t value) {
    // Room for the longest text, a minus sign and nineteen digits. WriteDecimal fills it from the
    // back, so the text starts at `p`.
    char digits[24];
    char* end = digits + sizeof digits;
    const char* p = WriteDecimal(end, value);
    out.append(p, static_cast<std::size_t>(end - p));
}

std::string Decimal(std::int64_t value) {
    std::string s;
    AppendDecimal(s, value);
    return s;
}

}  // namespace vorin
