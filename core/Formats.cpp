// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Formats.h"

#include <charconv>

#include "core/Mpl2.h"

namespace vorin {

namespace {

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
        if (v > 0xFFFFFFFFULL) return false;
    }
    // The top bit makes it negative: the 32 bits are read as a signed number.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return true;
}

bool ReadDecimal(std::string_view digits, bool negative, std::int32_t& value) {
    if (digits.empty()) return false;
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        if (v > limit) return false;
    }
    value = static_cast<std::int32_t>(negative ? -v : v);
    return true;
}

}  // namespace

bool detail::ReadIntegerText(std::string_view text, std::int32_t& value) {
    std::string_view s = TrimLeft(text);
    if (s.empty()) return false;
    char c = s[0];
    if (c == '+' || c == '-') return ReadDecimal(s.substr(1), c == '-', value);
    if (c == '$' || c == 'x' || c == 'X') return ReadHex(s.substr(1), value);
    if (c == '0' && s.size() >= 2 && (s[1] == 'x' || s[1] == 'X')) return ReadHex(s.substr(2), value);
    return ReadDecimal(s, false, value);
}

bool ReadFieldInteger(std::string_view text, std::int32_t& value) { return ReadInteger(Trim(text), value); }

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

bool ReadMdvdLine(std::string_view line, MdvdLine& out) {
    const std::size_t p = line.find('}');
    if (p == std::string_view::npos) return false;
    const std::string_view startText = p >= 1 ? line.substr(1, p - 1) : std::string_view();
    const std::string_view rest = p + 2 <= line.size() ? line.substr(p + 2) : std::string_view();
    const std::size_t q = rest.find('}');
    if (q == std::string_view::npos) return false;
    if (!ReadInteger(startText, out.start) || !ReadInteger(rest.substr(0, q), out.end)) return false;
    out.text = rest.substr(q + 1);
    return true;
}

TmLine ReadTmLine(std::string_view line) {
    TmLine tm;
    std::int32_t fields[3];
    for (std::int32_t& field : fields) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !ReadInteger(line.substr(0, colon), field)) return tm;
        line.remove_prefix(colon + 1);
    }
    tm.read = true;
    tm.hours = fields[0];
    tm.minutes = fields[1];
    tm.seconds = fields[2];
    tm.text = line;
    return tm;
}

namespace {

// Tests of one line, blanks already removed; positions below are 1-based as
// the formats are described, p and q being positions of characters.
bool LooksLikeMdvd(std::string_view line) {
    if (line.empty() || line[0] != '{') return false;
    std::size_t q = line.find('}');
    if (q == std::string_view::npos) return false;
    // The character right after the first "}" opens the second pair, and a
    // "}" follows somewhere after it.
    if (q + 1 >= line.size() || line[q + 1] != '{') return false;
    return line.find('}', q + 1) != std::string_view::npos;
}

bool CharAt(std::string_view line, std::size_t index, char c) { return index < line.size() && line[index] == c; }

bool LooksLikeSr(std::string_view line) {
    if (line.find("-->") == std::string_view::npos) return false;
    std::size_t p = line.find(':');
    if (p == std::string_view::npos) return false;
    return CharAt(line, p + 3, ':') && CharAt(line, p + 6, ',');
}

bool LooksLikeTm(std::string_view line) {
    std::size_t p = line.find(':');
    if (p == std::string_view::npos) return false;
    return CharAt(line, p + 3, ':') && CharAt(line, p + 6, ':');
}

SubtitleFormat DetectFrom(const LineList& lines, std::size_t first) {
    for (std::size_t i = first; i < lines.size(); i += 2) {
        std::string_view line = Trim(lines[i]);
        if (line.empty()) continue;
        if (LooksLikeMdvd(line)) return sfMDVD;
        if (LooksLikeSr(line)) return sfSR;
        if (LooksLikeTm(line)) return sfTM;
    }
    return sfNone;
}

// A time line the fixed columns of the SR test above cannot place: a one-digit
// hour, "." before the milliseconds, no milliseconds at all.
bool HasSrTimeLineByShape(const LineList& lines) {
    SrTimes times;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (ReadSrTimesByShape(lines[i], times)) return true;
    return false;
}

}  // namespace

SubtitleFormat DetectFormat(const LineList& lines) {
    SubtitleFormat format = DetectFrom(lines, 0);
    if (format == sfNone) format = DetectFrom(lines, 1);
    // Only after the tests above have found nothing, so that no file they
    // recognise changes format.
    if (format == sfNone && HasSrTimeLineByShape(lines)) format = sfSR;
    // MPL2 comes last: an SR, MDVD or TM file with MPL2-looking lines in it
    // keeps the format it always had.
    if (format == sfNone && HasMpl2Line(lines)) format = sfMPL2;
    return format;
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

const char* FormatName(SubtitleFormat format) {
    switch (format) {
        case sfMDVD:
            return "MDVD";
        case sfTM:
            return "TM";
        case sfSR:
            return "SR";
        case sfMPL2:
            return "MPL2";
        case sfNone:
            break;
    }
    return "none";
}

bool ReadSrBlocks(const LineList& source, LineSink& result, std::string_view connector, const HeadMaker& makeHead,
                  const ProgressFn& progress) {
    return ReadSrBlocksWith(source, result, connector, makeHead, progress);
}

}  // namespace vorin
