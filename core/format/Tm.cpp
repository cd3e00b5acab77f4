// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/Tm.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/DecimalText.h"
#include "core/IntegerText.h"
#include "core/Text.h"
#include "core/TimeCodes.h"

namespace vorin {

using detail::WriteDecimal;

TmLine detail::ReadTmLineFields(std::string_view line) {
    TmLine tm;
    std::int32_t fields[3];
    const std::string_view hoursText = line.substr(0, line.find(':'));
    for (std::int32_t& field : fields) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !ReadInteger(line.substr(0, colon), field)) return tm;
        line.remove_prefix(colon + 1);
    }
    tm.read = true;
    tm.hours = fields[0];
    tm.minutes = fields[1];
    tm.seconds = fields[2];
    // A "-" in front of the hours is the sign of the whole time: "-0:00:07:"
    // is seven seconds before the start. (The hours read negative already;
    // the most negative field has no opposite and stays as it is.)
    if (TrimLeft(hoursText).substr(0, 1) == "-") {
        auto negated = [](std::int32_t v) { return v == std::numeric_limits<std::int32_t>::min() ? v : -v; };
        tm.minutes = negated(tm.minutes);
        tm.seconds = negated(tm.seconds);
    }
    tm.text = line;
    return tm;
}

namespace {

// A clock field of FrameToClock, appended: a "0" in front below 10, then at
// most two characters (so 100 hours read "10").
void AppendClockField(char*& out, std::int64_t value) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = WriteDecimal(end, value);
    if (value < 10) *--p = '0';
    const std::size_t n = std::min<std::size_t>(2, static_cast<std::size_t>(end - p));
    std::memcpy(out, p, n);
    out += n;
}

}  // namespace

std::string FrameToClock(std::int64_t frame, double frameRate) {
    // A time before the start (a negative frame, as some files have for a
    // title, or a negative rate) shows as the start: cut to two characters,
    // its negative fields would read "0-", which no TM reader takes.
    const std::int64_t s = std::max<std::int64_t>(0, RoundHalfEven(static_cast<double>(frame) / frameRate));
    const std::int64_t h = s / 3600;
    const std::int64_t r = s - 3600 * h;
    const std::int64_t m = r / 60;
    const std::int64_t c = r - 60 * m;
    char text[12];
    char* out = text;
    AppendClockField(out, h);
    *out++ = ':';
    AppendClockField(out, m);
    *out++ = ':';
    AppendClockField(out, c);
    *out++ = ':';
    return std::string(text, static_cast<std::size_t>(out - text));
}

}  // namespace vorin
