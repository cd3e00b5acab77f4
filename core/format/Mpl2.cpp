// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/Mpl2.h"

#include <algorithm>
#include <limits>

#include "core/DecimalText.h"
#include "core/IntegerText.h"
#include "core/LineList.h"
#include "core/Text.h"
#include "core/TimeCodes.h"
#include "core/Utf8.h"

namespace vorin {

// Reads MPL2 lines into tenths of a second and text, and writes them back. An empty end stays
// marked as missing from reading to writing, and is worked out from the text only when asked for.
// Reading is strict about the brackets, while writing holds times to the range that reads back.
bool ReadMpl2Line(std::string_view line, Mpl2Line& out) {
    line = Trim(line);
    if (line.empty() || line[0] != '[') return false;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos || close + 1 >= line.size() || line[close + 1] != '[') return false;
    const std::size_t second = line.find(']', close + 2);
    if (second == std::string_view::npos) return false;
    // Read into locals first, so that a line that fails leaves `out` untouched.
    std::int32_t start;
    if (!ReadInteger(line.substr(1, close - 1), start)) return false;
    // In "[10][35]Hi" close is 3 and second is 7, so two characters from 5 give "35".
    const std::string_view endText = line.substr(close + 2, second - close - 2);
    std::int32_t end = 0;
    if (!endText.empty() && !ReadInteger(endText, end)) return false;
    out.start = start;
    out.hasEnd = !endText.empty();
    out.end = end;
    out.text = line.substr(second + 1);
    return true;
}

std::int64_t Mpl2EndOf(const Mpl2Line& line, Encoding encoding) {
    if (line.hasEnd) return line.end;
    // Widened before adding, as a start near the 32-bit limit would overflow. A start of 100 with
    // 30 characters ends at 120.
    return std::int64_t{line.start} + 10 * DisplaySeconds(CharacterCount(line.text, encoding));
}

bool HasMpl2Line(const LineList& lines) {
    Mpl2Line ignored;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (ReadMpl2Line(lines[i], ignored)) return true;
    return false;
}

std::int64_t ClampedMpl2Time(std::int64_t tenths) {
    return std::clamp<std::int64_t>(tenths, 0, std::numeric_limits<std::int32_t>::max());
}

void AppendMpl2Line(LineSink& sink, std::int64_t start, std::int64_t end, std::string_view text) {
    // Each time is held by itself, so an end before its start is written as it is.
    sink.append("[", DecimalText(ClampedMpl2Time(start)), "][", DecimalText(ClampedMpl2Time(end)), "]", text);
}

void AppendMpl2Line(LineSink& sink, std::int64_t start, std::string_view text) {
    sink.append("[", DecimalText(ClampedMpl2Time(start)), "][]", text);
}

}  // namespace vorin
