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
    char text[12];
    WriteSrClock(text, milliseconds);
    out.append(text, sizeof text);
}

void WriteSrClock(char* text, std::int64_t milliseconds) {
    // SrClockOf's fields, in 32 bits (the clamped time fits) and each from
    // what is left of the one before.
    const auto t = static_cast<std::uint32_t>(std::clamp<std::int64_t>(milliseconds, 0, kLatestSrMilliseconds));
    const std::uint32_t h = t / 3600000, inHour = t - h * 3600000;
    const std::uint32_t m = inHour / 60000, inMinute = inHour - m * 60000;
    const std::uint32_t s = inMinute / 1000, ms = inMinute - s * 1000;
    std::memcpy(text, kDigitPairs + 2 * h, 2);
    text[2] = ':';
    std::memcpy(text + 3, kDigitPairs + 2 * m, 2);
    text[5] = ':';
    std::memcpy(text + 6, kDigitPairs + 2 * s, 2);
    text[8] = ',';
    text[9] = static_cast<char>('0' + ms / 100);
    std::memcpy(text + 10, kDigitPairs + 2 * (ms % 100), 2);
}

bool detail::ReadSrClockFields(std::string_view timeLine, std::size_t at, ClockTime& time) {
    // A clock cut short by the end of the line does not read at the columns:
    // ",5" there is half a second, which only the shape reads so.
    if (at == 0 || timeLine.size() < at + 11) return false;
    std::int32_t h, m, s, ms;
    if (!ReadInteger(Mid(timeLine, at, 2), h) || !ReadInteger(Mid(timeLine, at + 3, 2), m) ||
        !ReadInteger(Mid(timeLine, at + 6, 2), s) || !ReadInteger(Mid(timeLine, at + 9, 3), ms))
        return false;
    // A "-" in front of the hours is the whole time's sign: "-0:00:07,000" is
    // seven seconds before the start, not after it. (The hours read negative
    // already; two or three characters cannot hold the most negative value.)
    if (TrimLeft(Mid(timeLine, at, 2)).substr(0, 1) == "-") {
        m = -m;
        s = -s;
        ms = -ms;
    }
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
// it took, 0 when it does not read there. `shortFraction` is set when the
// fraction has one or two digits, which `fractions` says how to read.
std::size_t ReadShapeClock(std::string_view s, ClockTime& time, ShortFractions fractions, bool& shortFraction) {
    // A "-" right before the hours makes the whole time negative, as files
    // timed from a later start have it for their first subtitles.
    const std::size_t sign = !s.empty() && s[0] == '-' ? 1 : 0;
    std::size_t h = sign;
    while (h < s.size() && h <= sign + 3 && IsDigit(s[h])) ++h;
    if (h == sign || h > sign + 3) return 0;
    std::int64_t hours = 0, minutes = 0, seconds = 0;
    ReadDigits(s, sign, h - sign, hours);
    // Minutes and seconds of one or two digits: credits put into a file by
    // hand have "00:00:0,500".
    auto field = [&s](std::size_t at, std::int64_t& value) -> std::size_t {
        std::size_t n = 0;
        while (at + n < s.size() && n < 3 && IsDigit(s[at + n])) ++n;
        if (n == 0 || n > 2) return 0;
        ReadDigits(s, at, n, value);
        return n;
    };
    if (h >= s.size() || s[h] != ':') return 0;
    const std::size_t m = field(h + 1, minutes);
    if (m == 0) return 0;
    std::size_t at = h + 1 + m;
    if (at >= s.size() || s[at] != ':') return 0;
    const std::size_t c = field(at + 1, seconds);
    if (c == 0) return 0;
    at += 1 + c;
    // Short fields are taken only in a clear shape: after one digit of
    // seconds comes a fraction, a space, the arrow or the end; the line's
    // outer blanks (a tab too) are its end, whether a caller took them off or not.
    if (c == 1 && at < s.size() && s[at] != ',' && s[at] != '.' && s[at] != ':' && s[at] != ' ' && s[at] != '-' &&
        !TrimLeft(s.substr(at)).empty())
        return 0;
    std::int64_t milliseconds = 0;
    const bool separator = at < s.size() && (s[at] == ',' || s[at] == '.' || s[at] == ':');
    if (separator && at + 1 < s.size() && IsDigit(s[at + 1])) {
        std::size_t digits = 0;
        while (at + 1 + digits < s.size() && IsDigit(s[at + 1 + digits])) ++digits;
        if (digits > 3) return 0;
        std::int64_t fraction = 0;
        ReadDigits(s, at + 1, digits, fraction);
        if (digits < 3) {
            shortFraction = true;
            // A decimal fraction of the second (",5" is 500 ms, ",77" is 770
            // ms), unless the file writes milliseconds without leading zeros.
            if (fractions == ShortFractions::Decimal)
                for (std::size_t k = digits; k < 3; ++k) fraction *= 10;
        }
        milliseconds = fraction;
        at += 1 + digits;
    }
    if (at < s.size() && IsDigit(s[at])) return 0;
    time = sign != 0 ? ClockTime{-hours, -minutes, -seconds, -milliseconds, true}
                     : ClockTime{hours, minutes, seconds, milliseconds, true};
    return at;
}

std::string_view SkipBlanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

// The length of the arrow at the start of `s`: "-->", or the "- >" of some
// hand-made credits; 0 when neither is there.
std::size_t ArrowLength(std::string_view s) {
    const std::string_view three = s.substr(0, 3);
    return three == "-->" || three == "- >" ? 3 : 0;
}

}  // namespace

bool HasSrArrow(std::string_view line) {
    // Both arrows end in a ">" two places after a "-": one search for the
    // ">", which text lines seldom hold, where dialogue lines start with "-".
    for (std::size_t p = line.find('>', 2); p != std::string_view::npos; p = line.find('>', p + 1))
        if (line[p - 2] == '-' && (line[p - 1] == '-' || line[p - 1] == ' ')) return true;
    return false;
}

std::string WholeSrFractions(std::string_view line, ShortFractions fractions) {
    std::string out;
    std::string_view rest = TrimLeft(line);
    out.append(line.substr(0, line.size() - rest.size()));
    for (int clock = 0; clock < 2; ++clock) {
        ClockTime time;
        bool isShort = false;
        const std::size_t length = ReadShapeClock(rest, time, fractions, isShort);
        if (length == 0) return std::string(line);
        std::size_t digits = 0;
        if (isShort)
            while (digits < length && IsDigit(rest[length - 1 - digits])) ++digits;
        out.append(rest.substr(0, length - digits));
        if (isShort) {
            const auto ms = static_cast<unsigned>(time.milliseconds < 0 ? -time.milliseconds : time.milliseconds);
            out.push_back(static_cast<char>('0' + ms / 100 % 10));
            out.push_back(static_cast<char>('0' + ms / 10 % 10));
            out.push_back(static_cast<char>('0' + ms % 10));
        }
        rest = rest.substr(length);
        if (clock == 0) {
            std::string_view after = SkipBlanks(rest);
            const std::size_t arrow = ArrowLength(after);
            if (arrow == 0) return std::string(line);
            // The usual arrow, so that no column reading finds other times.
            out.append(" --> ");
            rest = SkipBlanks(after.substr(arrow));
        }
    }
    out.append(rest);
    return out;
}

bool ReadSrTimesByShape(std::string_view line, SrTimes& times, ShortFractions fractions, bool* shortFraction) {
    line = TrimLeft(line);
    SrTimes read;
    bool isShort = false;
    const std::size_t start = ReadShapeClock(line, read.start, fractions, isShort);
    if (start == 0) return false;
    line = SkipBlanks(line.substr(start));
    const std::size_t arrow = ArrowLength(line);
    if (arrow == 0) return false;
    line = SkipBlanks(line.substr(arrow));
    if (ReadShapeClock(line, read.end, fractions, isShort) == 0) return false;
    times = read;
    if (shortFraction != nullptr) *shortFraction = isShort;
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

SrBlockStart detail::SrBlockAtText(const LineList& lines, std::size_t i, std::string_view line, SrStartClock& clock) {
    if (IsInteger(line)) {
        if (i + 1 >= lines.size()) return SrBlockStart::None;
        // The usual time line: its start reads at the columns and its third
        // character is ":", so it is no number; blanks after it change
        // nothing there.
        const std::string_view next = TrimLeft(lines[i + 1]);
        ClockTime start;
        if (next.size() >= 12 && next[2] == ':' && (clock.take(next) || ReadSrClock(next, 1, start)))
            return SrBlockStart::Numbered;
        clock.read = false;
        return IsSrTimeLine(next) ? SrBlockStart::Numbered : SrBlockStart::None;
    }
    // Lines of dialogue starting with "-" come here too; they seldom hold "-->".
    if (HasSrArrow(line) && (clock.take(line) || ReadsAsSrTime(line))) return SrBlockStart::Unnumbered;
    return SrBlockStart::None;
}

bool SrTimeReader::readByShape(std::string_view timeLine, SrTimes& times) {
    bool isShort = false;
    if (!ReadSrTimesByShape(timeLine, times, decided_ ? fractions_ : ShortFractions::Decimal, &isShort)) return false;
    // The first short fraction of the file decides how they all read.
    if (isShort && !decided_ && fractions() == ShortFractions::Milliseconds)
        ReadSrTimesByShape(timeLine, times, fractions_);
    return true;
}

ShortFractions SrTimeReader::fractions() {
    if (decided_) return fractions_;
    decided_ = true;
    // Every block whose times read, in the file's order, in both readings: a
    // fault is a block that ends before it starts or after the next starts.
    struct Reading {
        std::int64_t start = 0, end = 0;
        bool any = false;
        std::size_t faults = 0;
        void take(const SrTimes& times) {
            const std::int64_t nextStart = MillisecondsOf(times.start);
            if (any) faults += end < start || end > nextStart;
            start = nextStart;
            end = MillisecondsOf(times.end);
            any = true;
        }
        std::size_t total() const { return faults + (any && end < start); }
    };
    Reading decimal, milliseconds;
    const std::size_t n = lines_.size();
    for (std::size_t i = 0; i < n;) {
        const SrBlockStart start = SrBlockAt(lines_, i);
        if (start == SrBlockStart::None) {
            ++i;
            continue;
        }
        const std::size_t t = SrTimeLineIndex(start, i);
        const std::string_view timeLine = TrimLeft(lines_[t]);
        SrTimes a, b;
        if (ReadSrClock(timeLine, 1, a.start) && ReadSrClock(timeLine, 18, a.end)) {
            b = a;
        } else if (!ReadSrTimesByShape(timeLine, a, ShortFractions::Decimal) ||
                   !ReadSrTimesByShape(timeLine, b, ShortFractions::Milliseconds)) {
            // As every walk does, the search goes on at the next line.
            ++i;
            continue;
        }
        decimal.take(a);
        milliseconds.take(b);
        i = t + 1;
    }
    if (milliseconds.total() < decimal.total()) fractions_ = ShortFractions::Milliseconds;
    return fractions_;
}

}  // namespace vorin
