// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/Sr.h"

#include <algorithm>
#include <cstring>

#include "core/DecimalText.h"

namespace vorin {

using detail::kDigitPairs;

ClockTime SrClockOf(std::int64_t milliseconds) {
    const std::int64_t t = std::clamp<std::int64_t>(milliseconds, 0, kLatestSrMilliseconds);
    return ClockTime{t / 3600000, t / 60000 % 60, t / 1000 % 60, t % 1000, true};
}

void AppendSrClock(std::string& out, std::int64_t milliseconds) {
    const ClockTime clock = SrClockOf(milliseconds);
    const auto h = static_cast<unsigned>(clock.hours), m = static_cast<unsigned>(clock.minutes);
    const auto s = static_cast<unsigned>(clock.seconds), ms = static_cast<unsigned>(clock.milliseconds);
    char text[12];
    std::memcpy(text, kDigitPairs + 2 * h, 2);
    text[2] = ':';
    std::memcpy(text + 3, kDigitPairs + 2 * m, 2);
    text[5] = ':';
    std::memcpy(text + 6, kDigitPairs + 2 * s, 2);
    text[8] = ',';
    text[9] = static_cast<char>('0' + ms / 100);
    std::memcpy(text + 10, kDigitPairs + 2 * (ms % 100), 2);
    out.append(text, sizeof text);
}

bool detail::ReadSrClockFields(std::string_view timeLine, std::size_t at, ClockTime& time) {
    // A clock cut short by the end of the line does not read at the columns:
    // ",5" there is half a second, which only the shape reads so.
    if (at == 0 || timeLine.size() < at + 11) return false;
    std::int32_t h, m, s, ms;
    if (!ReadInteger(Mid(timeLine, at, 2), h) || !ReadInteger(Mid(timeLine, at + 3, 2), m) ||
        !ReadInteger(Mid(timeLine, at + 6, 2), s) || !ReadInteger(Mid(timeLine, at + 9, 3), ms))
        return false;
    time = ClockTime{h, m, s, ms, true};
    return true;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads `count` digits at `at` into `value`.
bool ReadDigits(std::string_view s, std::size_t at, std::size_t count, std::int64_t& value) {
    if (at + count > s.size()) return false;
    std::int64_t v = 0;
    for (std::size_t k = at; k < at + count; ++k) {
        if (!IsDigit(s[k])) return false;
        v = v * 10 + (s[k] - '0');
    }
    value = v;
    return true;
}

// One clock of the shape at the start of `s`; gives the number of characters
// it took, 0 when it does not read there.
std::size_t ReadShapeClock(std::string_view s, ClockTime& time) {
    std::size_t h = 0;
    while (h < s.size() && h <= 3 && IsDigit(s[h])) ++h;
    if (h == 0 || h > 3) return 0;
    std::int64_t hours = 0, minutes = 0, seconds = 0;
    ReadDigits(s, 0, h, hours);
    if (h >= s.size() || s[h] != ':' || !ReadDigits(s, h + 1, 2, minutes)) return 0;
    if (h + 3 >= s.size() || s[h + 3] != ':' || !ReadDigits(s, h + 4, 2, seconds)) return 0;
    std::size_t at = h + 6;
    std::int64_t milliseconds = 0;
    const bool separator = at < s.size() && (s[at] == ',' || s[at] == '.' || s[at] == ':');
    if (separator && at + 1 < s.size() && IsDigit(s[at + 1])) {
        std::size_t digits = 0;
        while (at + 1 + digits < s.size() && IsDigit(s[at + 1 + digits])) ++digits;
        if (digits > 3) return 0;
        // A decimal fraction of the second: ",5" is 500 ms, ",77" is 770 ms.
        std::int64_t fraction = 0;
        ReadDigits(s, at + 1, digits, fraction);
        for (std::size_t k = digits; k < 3; ++k) fraction *= 10;
        milliseconds = fraction;
        at += 1 + digits;
    }
    if (at < s.size() && IsDigit(s[at])) return 0;
    time = ClockTime{hours, minutes, seconds, milliseconds, true};
    return at;
}

std::string_view SkipBlanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

}  // namespace

bool ReadSrTimesByShape(std::string_view line, SrTimes& times) {
    line = SkipBlanks(line);
    SrTimes read;
    const std::size_t start = ReadShapeClock(line, read.start);
    if (start == 0) return false;
    line = SkipBlanks(line.substr(start));
    if (line.substr(0, 3) != "-->") return false;
    line = SkipBlanks(line.substr(3));
    if (ReadShapeClock(line, read.end) == 0) return false;
    times = read;
    return true;
}

namespace {

// A time line's start at the columns, or the whole line by its shape.
bool ReadsAsSrTime(std::string_view line) {
    ClockTime start;
    if (ReadSrClock(line, 1, start)) return true;
    SrTimes times;
    return ReadSrTimesByShape(line, times);
}

}  // namespace

bool detail::IsSrTimeLineText(std::string_view line) {
    // The usual time line has ":" as its third character, which no number has.
    if ((line.size() < 3 || line[2] != ':') && IsInteger(line)) return false;
    return ReadsAsSrTime(line);
}

SrBlockStart detail::SrBlockAtText(const LineList& lines, std::size_t i, std::string_view line) {
    if (IsInteger(line))
        return i + 1 < lines.size() && IsSrTimeLine(lines[i + 1]) ? SrBlockStart::Numbered : SrBlockStart::None;
    // Lines of dialogue starting with "-" come here too; they seldom hold "-->".
    if (line.find("-->") != std::string_view::npos && ReadsAsSrTime(line)) return SrBlockStart::Unnumbered;
    return SrBlockStart::None;
}

}  // namespace vorin
