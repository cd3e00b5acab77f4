#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// What every fuzz target checks on the lists it gets back, and the small
// readers the targets use to check results without trusting the code under
// test. A broken rule stops the run at once (a trap), so that libFuzzer keeps
// the input that broke it.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/LineFile.h"
#include "core/LineList.h"
#include "core/Utf8.h"
#include "core/format/Detect.h"
#include "core/format/Format.h"

namespace vorin::fuzz {

[[noreturn]] inline void Broken(const char* rule) {
    std::fprintf(stderr, "\nbroken invariant: %s\n", rule);
    std::fflush(stderr);
    __builtin_trap();
}

inline void Require(bool holds, const char* rule) {
    if (!holds) Broken(rule);
}

using Lines = std::vector<std::string>;

inline Lines LinesOf(const LineList& list) {
    Lines out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) out.emplace_back(list[i]);
    return out;
}

// The same lines, compared in place: copying both lists into strings first
// was a large part of what the checks cost.
inline bool SameLines(const LineList& a, const LineList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

inline LineList ListOf(const Lines& lines) {
    LineList list;
    for (const std::string& line : lines) list.push_back(line);
    return list;
}

// What WriteLineList writes to a stream, caught in memory. False when there is
// no such stream to be had; `written` says whether the write succeeded.
inline bool WriteToMemory(const LineList& lines, std::string& bytes, bool& written, FileError& error) {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* out = ::open_memstream(&data, &size);
    if (out == nullptr) return false;
    written = WriteLineList(lines, out, error);
    std::fclose(out);
    bytes.assign(data, size);
    std::free(data);
    return true;
}

// The bytes a LineWriter of the smallest blocks gives for the lines `make`
// hands it, as held (UTF-8 for a UTF-16 list): what a command that writes
// while it works puts out.
template <typename Make>
std::string Streamed(bool bom, Make&& make) {
    std::string bytes;
    LineWriter writer(
        [&bytes](std::string_view block) {
            bytes.append(block);
            return true;
        },
        bom, 64);
    make(static_cast<LineSink&>(writer));
    writer.finish();
    return bytes;
}

// The same bytes for a list that holds its lines.
inline std::string HeldBytes(const LineList& lines) {
    std::string bytes = lines.hasBom() ? std::string(kBom) : std::string();
    for (std::size_t i = 0; i < lines.size(); ++i) bytes.append(lines[i]).append("\r\n");
    return bytes;
}

// What must hold for every list an operation gives: no line holds a line
// break, and saving it and loading the saved bytes gives the same lines back.
//
// One thing cannot come back: a list without a byte order mark whose first
// line starts with the bytes of one (a U+FEFF that ended up first after
// leading blanks were removed) saves as a file that every reader, this one
// included, takes to begin with a byte order mark. The bytes then stay the
// same from one save to the next, which is what is checked in that case.
inline void RequireSaveable(const LineList& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        Require(line.find('\r') == std::string_view::npos, "no line holds a CR");
        Require(line.find('\n') == std::string_view::npos, "no line holds an LF");
    }
    // A UTF-16 list given lines that are not UTF-8 cannot be written, and
    // says so instead of writing part of it.
    if (IsUtf16(lines.encoding())) {
        bool valid = true;
        for (std::size_t i = 0; i < lines.size() && valid; ++i) valid = IsValidUtf8(lines[i]);
        if (!valid) {
            std::string bytes;
            bool written = false;
            FileError error;
            if (WriteToMemory(lines, bytes, written, error))
                Require(!written && !error.message.empty(), "a UTF-16 list that cannot be written says why");
            return;
        }
    }
    // Read back in the encoding it was saved in: detecting it again, in
    // every check of every result, was most of what a run cost.
    const std::string saved = lines.toBytes();
    const LineList again = LineList::FromBytesAs(saved, lines.encoding());
    // In the same way a first line that starts with the bytes of a UTF-16
    // mark may save as a file that reads as UTF-16, whose breaks are those its
    // units make; from the next save on the bytes stay the same.
    if (!IsUtf16(lines.encoding()) && IsUtf16(again.encoding())) {
        Require(!lines.empty() && (lines[0].substr(0, 2) == "\xFF\xFE" || lines[0].substr(0, 2) == "\xFE\xFF"),
                "only the bytes of a UTF-16 mark make a file UTF-16");
        const std::string resaved = again.toBytes();
        Require(LineList::FromBytesAs(resaved, again.encoding()).toBytes() == resaved,
                "saving what was loaded gives the same bytes");
        return;
    }
    if (!lines.hasBom() && !lines.empty() && lines[0].substr(0, 3) == kBom) {
        Require(again.hasBom() && again.size() == lines.size() && again[0] == lines[0].substr(3),
                "a leading U+FEFF comes back as the byte order mark");
        for (std::size_t i = 1; i < lines.size(); ++i) Require(again[i] == lines[i], "saved lines load back the same");
        Require(again.toBytes() == saved, "saving what was loaded gives the same bytes");
        return;
    }
    Require(again == lines, "saved lines load back the same");
    Require(again.toBytes() == saved, "saving what was loaded gives the same bytes");
}

// The text a target works on, the rest of the input. Its encoding is the
// detected one a quarter of the time, otherwise a code page named outright:
// detection has targets of its own (load, encoding) and, run on every input,
// cost more than the operation under test; the operations only ask what the
// encoding is, never how it was found.
inline LineList SourceText(FuzzedDataProvider& data) {
    static constexpr Encoding kNamed[] = {Encoding::Windows1250, Encoding::Iso88592, Encoding::Windows1252};
    const int pick = data.ConsumeIntegralInRange(0, 3);
    std::string bytes = data.ConsumeRemainingBytesAsString();
    if (pick == 0) return LineList::fromBytes(bytes);
    return LineList::FromBytesAs(bytes, kNamed[pick - 1]);
}

// A frame rate as the movie data panel can give one: any finite number it
// reads, the common rates and zero (not set) most often.
inline double PickFrameRate(FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange(0, 9)) {
        case 0:
            return 0;
        case 1:
            return 25;
        case 2:
            return 24000.0 / 1001.0;
        case 3:
            return 29.97;
        case 4:
            return 23.5;
        case 5:
            return -25;
        case 6:
            return static_cast<double>(data.ConsumeIntegral<std::int32_t>()) / 1000.0;
        case 7:
            return 1e-300;
        case 8:
            return 1e300;
        default: {
            const double rate = data.ConsumeFloatingPoint<double>();
            return rate == rate && rate - rate == 0 ? rate : 25;  // finite only
        }
    }
}

// The format a target hands to an operation: one of the five chosen by the
// input, or the one recognised in the text itself.
inline SubtitleFormat PickFormat(FuzzedDataProvider& data, const LineList& lines) {
    const int choice = data.ConsumeIntegralInRange(0, 5);
    return choice == 5 ? DetectFormat(lines) : static_cast<SubtitleFormat>(choice);
}

// Integer text, read here without the code under test: leading blanks, then a
// signed decimal that fits 32 bits, or "$", "x", "X", "0x", "0X" and up to 32
// bits of hexadecimal digits read as a signed 32-bit pattern.
inline bool ReferenceInteger(std::string_view text, std::int32_t& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string_view s = text.substr(i);
    if (s.empty()) return false;
    auto digitValue = [](char c, int base) -> int {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        return d;
    };
    int base = 10;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        s.remove_prefix(1);
    } else if (s[0] == '$' || s[0] == 'x' || s[0] == 'X') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return false;
    unsigned long long magnitude = 0;
    for (char c : s) {
        const int d = digitValue(c, base);
        if (d < 0) return false;
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        if (magnitude > 0xFFFFFFFFULL) return false;
    }
    if (base == 16) {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        return true;
    }
    if (negative ? magnitude > 2147483648ULL : magnitude > 2147483647ULL) return false;
    value =
        static_cast<std::int32_t>(negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude));
    return true;
}

// Spaces off both ends: the blanks inside a line, and around a line of an SR text.
inline std::string_view SpacesOff(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A line's outer blanks: spaces and tabs.
inline std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// hh:mm:ss: and the text, each field integer text before the next ":".
struct TmReading {
    bool read = false;
    std::int32_t fields[3] = {0, 0, 0};
    std::string_view text;
};

inline TmReading ReferenceTm(std::string_view line) {
    TmReading tm;
    const std::string_view first = line;
    for (std::int32_t& field : tm.fields) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !ReferenceInteger(line.substr(0, colon), field)) return tm;
        line.remove_prefix(colon + 1);
    }
    tm.read = true;
    tm.text = line;
    // A "-" before the hours is the sign of the whole time.
    const std::string_view hours = TrimBlanks(first.substr(0, first.find(':')));
    if (!hours.empty() && hours[0] == '-')
        for (int k = 1; k < 3; ++k)
            if (tm.fields[k] != INT32_MIN) tm.fields[k] = -tm.fields[k];
    return tm;
}

// A TM line as the program writes one: three decimal fields, each ended by a
// ":", then the text. A field may have grown past what integer text holds
// (hours moved by an absurd offset), so it is not read, only looked at.
inline bool MadeTmLine(std::string_view line, std::string_view& text) {
    for (int k = 0; k < 3; ++k) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return false;
        std::string_view field = line.substr(0, colon);
        if (!field.empty() && field[0] == '-') field.remove_prefix(1);
        if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos) return false;
        line.remove_prefix(colon + 1);
    }
    text = line;
    return true;
}

// An MDVD line as the Correction and Join/split pages read it, outer blanks
// already removed: the first character and the one after the first "}" are
// passed over whatever they are.
struct MdvdReading {
    bool read = false;
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::string_view text;
};

inline MdvdReading ReferenceMdvd(std::string_view line) {
    MdvdReading mdvd;
    const std::size_t p = line.find('}');
    if (p == std::string_view::npos) return mdvd;
    const std::string_view startText = p == 0 ? std::string_view() : line.substr(1, p - 1);
    const std::string_view rest = line.substr(std::min(line.size(), p + 2));
    const std::size_t q = rest.find('}');
    if (q == std::string_view::npos) return mdvd;
    if (!ReferenceInteger(startText, mdvd.start) || !ReferenceInteger(rest.substr(0, q), mdvd.end)) return mdvd;
    mdvd.read = true;
    mdvd.text = rest.substr(q + 1);
    return mdvd;
}

// An MPL2 line, outer blanks off: "[", integer text, "][", integer text or
// nothing, "]" and the text.
struct Mpl2Reading {
    bool read = false;
    std::int32_t start = 0;
    bool hasEnd = false;
    std::int32_t end = 0;
    std::string_view text;
};

inline Mpl2Reading ReferenceMpl2(std::string_view line) {
    Mpl2Reading mpl2;
    line = TrimBlanks(line);
    if (line.empty() || line[0] != '[') return mpl2;
    const std::size_t a = line.find(']');
    if (a == std::string_view::npos || a + 1 >= line.size() || line[a + 1] != '[') return mpl2;
    const std::size_t b = line.find(']', a + 2);
    if (b == std::string_view::npos || !ReferenceInteger(line.substr(1, a - 1), mpl2.start)) return mpl2;
    const std::string_view end = line.substr(a + 2, b - a - 2);
    mpl2.hasEnd = !end.empty();
    if (mpl2.hasEnd && !ReferenceInteger(end, mpl2.end)) return mpl2;
    mpl2.text = line.substr(b + 1);
    mpl2.read = true;
    return mpl2;
}

// a / b to the nearest integer, halves to the even one (b > 0), by floor
// division, unlike the code under test.
inline std::int64_t EvenQuotient(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b, r = a % b;
    if (r < 0) --q, r += b;
    if (2 * r > b || (2 * r == b && (q & 1) != 0)) ++q;
    return q;
}

// An MPL2 line as the program writes one: times clamped to 0 and 2^31 - 1,
// an empty end left empty.
inline std::string MadeMpl2(std::int64_t start, bool hasEnd, std::int64_t end, std::string_view text) {
    auto clamp = [](std::int64_t t) {
        return std::to_string(std::max<std::int64_t>(0, std::min<std::int64_t>(t, 2147483647)));
    };
    return "[" + clamp(start) + "][" + (hasEnd ? clamp(end) : std::string()) + "]" + std::string(text);
}

// One clock of an SR time line as read here.
struct RefClock {
    std::int64_t h = 0, m = 0, s = 0, ms = 0;
    std::int64_t Total() const { return h * 3600000 + m * 60000 + s * 1000 + ms; }
    // In the ranges of a real clock, where moving it is plain arithmetic.
    bool Plain() const { return h >= 0 && h <= 99 && m >= 0 && m <= 59 && s >= 0 && s <= 59 && ms >= 0 && ms <= 999; }
};

inline bool ReferenceSrFields(std::string_view line, std::size_t at, RefClock& clock) {
    if (line.size() < at + 11) return false;  // cut short by the end of the line
    auto field = [&](std::size_t position, std::size_t count, std::int64_t& out) {
        const std::string_view piece =
            position - 1 < line.size() ? line.substr(position - 1, count) : std::string_view();
        std::int32_t v;
        if (!ReferenceInteger(piece, v)) return false;
        out = v;
        return true;
    };
    if (!(field(at, 2, clock.h) && field(at + 3, 2, clock.m) && field(at + 6, 2, clock.s) &&
          field(at + 9, 3, clock.ms)))
        return false;
    // A "-" before the hours is the sign of the whole time.
    const std::string_view hours = line.substr(at - 1, 2);
    if (hours.find_first_not_of(' ') != std::string_view::npos && hours[hours.find_first_not_of(' ')] == '-') {
        clock.m = -clock.m;
        clock.s = -clock.s;
        clock.ms = -clock.ms;
    }
    return true;
}

// The shape of a time line the fixed columns cannot read: an optional "-",
// h{1,3}:m{1,2}:s{1,2}, then optionally [,.:] and 1 to 3 digits of a fraction,
// no digit right after; one digit of seconds only before [,.:], a space, a
// "-" or the end. `shortFraction` is set by a fraction of 1 or 2 digits, which
// `asMilliseconds` reads as milliseconds instead of a decimal fraction.
inline std::size_t ReferenceShapeClock(std::string_view s, RefClock& clock, bool asMilliseconds, bool& shortFraction) {
    auto digit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    const std::size_t sign = !s.empty() && s[0] == '-' ? 1 : 0;
    auto number = [&](std::size_t at, std::size_t count) {
        std::int64_t v = 0;
        for (std::size_t k = at; k < at + count; ++k) v = v * 10 + (s[k] - '0');
        return v;
    };
    std::size_t h = sign;
    while (digit(h)) ++h;
    if (h - sign < 1 || h - sign > 3 || h >= s.size() || s[h] != ':') return 0;
    std::size_t m = h + 1;
    while (digit(m)) ++m;
    if (m - h - 1 < 1 || m - h - 1 > 2 || m >= s.size() || s[m] != ':') return 0;
    std::size_t c = m + 1;
    while (digit(c)) ++c;
    if (c - m - 1 < 1 || c - m - 1 > 2) return 0;
    if (c - m - 1 == 1 && c < s.size() && std::string_view(",.: -").find(s[c]) == std::string_view::npos) return 0;
    clock = RefClock{number(sign, h - sign), number(h + 1, m - h - 1), number(m + 1, c - m - 1), 0};
    std::size_t at = c;
    if (at < s.size() && (s[at] == ',' || s[at] == '.' || s[at] == ':') && digit(at + 1)) {
        std::size_t f = 0;
        while (digit(at + 1 + f)) ++f;
        if (f > 3) return 0;
        if (f < 3) shortFraction = true;
        clock.ms = number(at + 1, f) * (asMilliseconds || f == 3 ? 1 : f == 1 ? 100 : 10);
        at += 1 + f;
    }
    if (digit(at)) return 0;
    if (sign != 0) clock = RefClock{-clock.h, -clock.m, -clock.s, -clock.ms};
    return at;
}

inline bool ReferenceShapeTimes(std::string_view line, RefClock& start, RefClock& end, bool asMilliseconds = false,
                                bool* shortFraction = nullptr) {
    line = TrimBlanks(line);
    auto spaces = [](std::string_view s) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        return s;
    };
    bool isShort = false;
    const std::size_t a = ReferenceShapeClock(line, start, asMilliseconds, isShort);
    if (a == 0) return false;
    line = spaces(line.substr(a));
    if (line.substr(0, 3) != "-->" && line.substr(0, 3) != "- >") return false;
    line = spaces(line.substr(3));
    if (ReferenceShapeClock(line, end, asMilliseconds, isShort) == 0) return false;
    if (shortFraction != nullptr) *shortFraction = isShort;
    return true;
}

// Both times of a time line (outer blanks off): the fixed columns, else the
// shape, its short fractions read as milliseconds when `asMilliseconds`.
inline bool ReferenceSrTimes(std::string_view line, RefClock& start, RefClock& end, bool asMilliseconds = false) {
    if (ReferenceSrFields(line, 1, start) && ReferenceSrFields(line, 18, end)) return true;
    return ReferenceShapeTimes(line, start, end, asMilliseconds);
}

inline bool ReferenceSrStart(std::string_view line, RefClock& start, bool asMilliseconds = false) {
    RefClock end;
    if (ReferenceSrFields(line, 1, start)) return true;
    return ReferenceShapeTimes(line, start, end, asMilliseconds);
}

// A time line: not a number, and its start reads at the columns or the whole
// line by its shape.
inline bool ReferenceSrTimeLine(std::string_view line) {
    line = TrimBlanks(line);
    std::int32_t number;
    RefClock start;
    return !line.empty() && !ReferenceInteger(line, number) && ReferenceSrStart(line, start);
}

// What each line of an SR text is, walking it from the top: a number above a
// time line opens a block, that time line is the block's; a time line with
// "-->" that is no block's opens one of its own; everything else is text.
enum class SrRole { Text, Number, TimeLine, Unnumbered };

inline std::vector<SrRole> ReferenceSrRoles(const LineList& lines) {
    std::vector<SrRole> roles(lines.size(), SrRole::Text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = TrimBlanks(lines[i]);
        std::int32_t number;
        if (ReferenceInteger(line, number) && i + 1 < lines.size() && ReferenceSrTimeLine(lines[i + 1])) {
            roles[i] = SrRole::Number;
            roles[++i] = SrRole::TimeLine;
        } else if (ReferenceSrTimeLine(line) &&
                   (line.find("-->") != std::string_view::npos || line.find("- >") != std::string_view::npos)) {
            roles[i] = SrRole::Unnumbered;
        }
    }
    return roles;
}

// Whether the short fractions of an SR text read as milliseconds: when that
// gives fewer blocks that end before they start or after the next starts.
inline bool ReferenceMillisecondFractions(const LineList& lines) {
    const std::vector<SrRole> roles = ReferenceSrRoles(lines);
    std::vector<std::pair<std::int64_t, std::int64_t>> asFractions, asMilliseconds;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (roles[i] != SrRole::TimeLine && roles[i] != SrRole::Unnumbered) continue;
        RefClock a, b, c, d;
        const std::string_view line = TrimBlanks(lines[i]);
        if (!ReferenceSrTimes(line, a, b, false) || !ReferenceSrTimes(line, c, d, true)) continue;
        asFractions.emplace_back(a.Total(), b.Total());
        asMilliseconds.emplace_back(c.Total(), d.Total());
    }
    auto faults = [](const std::vector<std::pair<std::int64_t, std::int64_t>>& spans) {
        std::size_t n = 0;
        for (std::size_t k = 0; k < spans.size(); ++k)
            n += spans[k].second < spans[k].first || (k + 1 < spans.size() && spans[k].second > spans[k + 1].first);
        return n;
    };
    return faults(asMilliseconds) < faults(asFractions);
}

}  // namespace vorin::fuzz
