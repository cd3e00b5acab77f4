#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// SR: numbered blocks, each a number, a time line
// "hh:mm:ss,mmm --> hh:mm:ss,mmm", its text lines and a blank line. What
// reads as a time line and where a block starts are decided here, for every
// page that reads SR.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/IntegerText.h"
#include "core/LineList.h"
#include "core/LineSink.h"
#include "core/Text.h"
#include "core/TimeCodes.h"
#include "core/format/Subtitle.h"

namespace vorin {

// One clock of an SR time line at fixed columns (1-based; the line's leading
// blanks already removed): hours at `at` and minutes at at + 3, seconds at
// at + 6, two characters each, milliseconds at at + 9, three; each read as
// integer text, the characters between not looked at. The start time is at 1,
// the end time at 18. False when a field does not read, also when the line
// ends before the last column of the milliseconds. A "-" in front of the
// hours makes the whole time negative: every field then holds a negative part.
namespace detail {
// ReadSrClock field by field, for every time the quick case leaves.
bool ReadSrClockFields(std::string_view timeLine, std::size_t at, ClockTime& time);

// The quick case: the twelve characters at `d` as two words, each digit less
// '0' in its byte and the separators made 0, when all nine are digits. The
// words are handed on as they are (SrStartClock). Only on little-endian
// machines; elsewhere the quick case tests digit by digit.
inline bool SrClockWords(const char* d, std::uint64_t& h, std::uint32_t& t) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The separators made "0": all are digits when no byte less '0' goes
    // below 0 and no byte plus 0x46 ('9' + 0x46 = 0x7F) reaches 0x80. (A
    // borrow or a carry between bytes only comes from a byte that fails
    // already.)
    std::uint64_t head;
    std::uint32_t tail;
    std::memcpy(&head, d, sizeof head);
    std::memcpy(&tail, d + 8, sizeof tail);
    head = (head & 0xFFFF00FFFF00FFFFu) | 0x0000300000300000u;
    tail = (tail & 0xFFFFFF00u) | 0x30u;
    h = head - 0x3030303030303030u;
    t = tail - 0x30303030u;
    return ((((head + 0x4646464646464646u) | h) & 0x8080808080808080u) == 0 &&
            (((tail + 0x46464646u) | t) & 0x80808080u) == 0);
#else
    (void)d;
    (void)h;
    (void)t;
    return false;
#endif
}

// The clock of two words SrClockWords accepted.
inline ClockTime SrClockOfWords(std::uint64_t h, std::uint32_t t) {
    // Ten times each byte plus the byte after it: the two-digit value of the
    // pair that starts there, in one multiplication (at most 99, so no byte
    // carries into the next).
    const std::uint64_t pairs = h * 10 + (h >> 8);
    const std::uint32_t tailPairs = t * 10 + (t >> 8);
    auto byte = [](std::uint64_t word, int k) { return static_cast<std::int64_t>((word >> (8 * k)) & 0xFF); };
    return ClockTime{byte(pairs, 0), byte(pairs, 3), byte(pairs, 6), byte(tailPairs, 1) * 10 + byte(t, 3), true};
}
}  // namespace detail

// Inline: every SR operation reads two per block.
inline bool ReadSrClock(std::string_view timeLine, std::size_t at, ClockTime& time) {
    // The usual time, all nine digits in place, is read without cutting it up;
    // anything else goes field by field through integer text.
    if (at >= 1 && timeLine.size() >= at + 11) {
        const char* d = timeLine.data() + at - 1;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        std::uint64_t h;
        std::uint32_t t;
        if (detail::SrClockWords(d, h, t)) {
            time = detail::SrClockOfWords(h, t);
            return true;
        }
#else
        const auto* u = reinterpret_cast<const unsigned char*>(d);
        const unsigned h1 = u[0] - 48u, h2 = u[1] - 48u, m1 = u[3] - 48u, m2 = u[4] - 48u;
        const unsigned s1 = u[6] - 48u, s2 = u[7] - 48u, f1 = u[9] - 48u, f2 = u[10] - 48u, f3 = u[11] - 48u;
        // Each test is a flag, not a branch: a digit minus '0' is at most 9.
        if (((h1 > 9) | (h2 > 9) | (m1 > 9) | (m2 > 9) | (s1 > 9) | (s2 > 9) | (f1 > 9) | (f2 > 9) | (f3 > 9)) == 0) {
            time = ClockTime{h1 * 10 + h2, m1 * 10 + m2, s1 * 10 + s2, f1 * 100 + f2 * 10 + f3, true};
            return true;
        }
#endif
    }
    return detail::ReadSrClockFields(timeLine, at, time);
}

// Both clocks of an SR time line.
struct SrTimes {
    ClockTime start;
    ClockTime end;
};

// How a time's fraction of one or two digits reads: as a decimal fraction of
// the second (",97" is 970 ms), or as milliseconds written without their
// leading zeros (",97" is 97 ms), as some programs write them. Decided per
// file (SrTimeReader below); three digits are always milliseconds.
enum class ShortFractions { Decimal, Milliseconds };

// A time line read by its shape, for the time lines written by hand or by other
// programs that the fixed columns cannot read: an optional "-" (a time before
// the start), hours of 1 to 3 digits, ":", one or two digits of minutes, ":",
// one or two of seconds, then optionally ",", "." or ":" and 1 to 3 digits of
// a fraction (",5" is 500 ms, ",77" is 770 ms, none is 0); blanks, "-->" (or
// the "- >" of some hand-made credits), blanks, and the end time in the same
// shape, which no further digit may follow; anything after that is not looked
// at. Leading blanks are passed over; the blanks around the arrow may be
// missing. `shortFraction`, when given, says whether a fraction of one or two
// digits was read.
bool ReadSrTimesByShape(std::string_view line, SrTimes& times, ShortFractions fractions = ShortFractions::Decimal,
                        bool* shortFraction = nullptr);

// A time line read by its shape with every fraction of one or two digits
// written out as the three digits of milliseconds it reads as (`fractions`),
// the arrow as " --> ", the rest of the line as it is; a line that does not
// read stays as it is.
std::string WholeSrFractions(std::string_view line, ShortFractions fractions);

// The line holds the arrow of a time line ("-->" or "- >").
bool HasSrArrow(std::string_view line);

// Both times of a time line: at the fixed columns when all eight fields read
// there, and by the shape otherwise.
inline bool ReadSrTimes(std::string_view timeLine, SrTimes& times) {
    if (ReadSrClock(timeLine, 1, times.start) && ReadSrClock(timeLine, 18, times.end)) return true;
    return ReadSrTimesByShape(timeLine, times);
}

// The start time alone: at the fixed columns, or by the shape of the whole line.
inline bool ReadSrStart(std::string_view timeLine, ClockTime& start) {
    if (ReadSrClock(timeLine, 1, start)) return true;
    SrTimes times;
    if (!ReadSrTimesByShape(timeLine, times)) return false;
    start = times.start;
    return true;
}

// The latest time an SR time line holds in its two-digit hours: 99:59:59,999.
inline constexpr std::int64_t kLatestSrMilliseconds = 359999999;

// A time in milliseconds as the clock an SR time line shows, clamped to 0
// and 99:59:59,999 so that every SR reader (ours reads fixed columns) takes
// it back.
ClockTime SrClockOf(std::int64_t milliseconds);
// Appends its text "hh:mm:ss,mmm".
void AppendSrClock(std::string& out, std::int64_t milliseconds);
// The same 12 bytes written at `text`.
void WriteSrClock(char* text, std::int64_t milliseconds);

namespace detail {
// What a number or a time line can start with (blanks off): a digit, a sign,
// or the "$", "x", "X" of a hexadecimal number.
inline bool MayStartSrNumberOrTime(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '$' || c == 'x' || c == 'X';
}
bool IsSrTimeLineText(std::string_view trimmed);
}  // namespace detail

// A line that reads as an SR time line, outer blanks off: its start time reads
// at the fixed columns (the separators not looked at), or the whole line reads
// by its shape; and it is not a number (twelve zeros would read at the
// columns), so that a block's time line never opens a block of its own.
inline bool IsSrTimeLine(std::string_view line) {
    line = Trim(line);
    return !line.empty() && detail::MayStartSrNumberOrTime(line[0]) && detail::IsSrTimeLineText(line);
}

// Where SR blocks start, the one rule of every page that reads SR blocks:
// - Numbered: the line reads as a number (outer blanks off) and the next line
//   reads as a time line, which is the block's time line. A number anywhere
//   else (a year under a title) is text.
// - Unnumbered: the line itself reads as a time line and holds its arrow (so
//   that a text line of figures never opens a block), and it is not the time line
//   of a numbered block: a walk passes over that with its block, and where a
//   block fails to read and the walk goes on at its time line, that line
//   fails again the same way.
enum class SrBlockStart { None, Numbered, Unnumbered };

// The start clock of a block's time line as the block's recognition tested
// it at the fixed columns (the quick case's two words), handed on so that the
// walk does not read it again; `read` is false when the recognition did not
// find it there so. The columns look at the first twelve characters of the
// line (leading blanks off) and at nothing after them, so the clock holds for
// the line with or without its trailing blanks, whenever those twelve are
// left (SrTimeReader::read).
// The recognition sets it for every line it finds a block at; a line that
// starts none may leave it as it was.
struct SrStartClock {
    std::uint64_t head = 0;
    std::uint32_t tail = 0;
    bool read = false;

    // Tests the start of `line` (leading blanks off) as the quick case does.
    bool take(std::string_view line) {
        read = line.size() >= 12 && detail::SrClockWords(line.data(), head, tail);
        return read;
    }
    ClockTime time() const { return detail::SrClockOfWords(head, tail); }
};

namespace detail {
SrBlockStart SrBlockAtText(const LineList& lines, std::size_t i, std::string_view trimmed, SrStartClock& start);
}  // namespace detail

// Inline for the text lines, asked by the million, which mostly fail on their
// first character. `lineI`, when given, is lines[i], which the caller has.
// `start` receives the start clock the recognition read (SrStartClock).
inline SrBlockStart SrBlockAt(const LineList& lines, std::size_t i, std::string_view lineI, SrStartClock& start) {
    const std::string_view line = TrimLeft(lineI);
    if (line.empty() || !detail::MayStartSrNumberOrTime(line[0])) return SrBlockStart::None;
    return detail::SrBlockAtText(lines, i, TrimRight(line), start);
}
inline SrBlockStart SrBlockAt(const LineList& lines, std::size_t i, std::string_view lineI) {
    SrStartClock start;
    return SrBlockAt(lines, i, lineI, start);
}
inline SrBlockStart SrBlockAt(const LineList& lines, std::size_t i) { return SrBlockAt(lines, i, lines[i]); }

// The index of the time line of a block that starts at line i.
inline std::size_t SrTimeLineIndex(SrBlockStart start, std::size_t i) {
    return start == SrBlockStart::Numbered ? i + 1 : i;
}

// Reads the time lines of one SR file as every page reads them. Times whose
// fraction has one or two digits ("00:11:01,97") are read as a decimal
// fraction of the second, unless that makes more blocks of the file end
// before they start or after the next one starts than reading them as
// milliseconds does: then the file's program dropped the leading zeros of its
// milliseconds. The file is looked at when the first such time comes, so
// that other files cost nothing more.
class SrTimeReader {
public:
    explicit SrTimeReader(const LineList& lines) : lines_(lines) {}

    // Both times of a time line (leading blanks off), as ReadSrTimes reads them.
    // `start`, when given, is what the block's recognition read of this line:
    // its start clock is then not read again (see SrStartClock).
    bool read(std::string_view timeLine, SrTimes& times, const SrStartClock* start = nullptr) {
        bool startRead;
        if (start != nullptr && start->read && timeLine.size() >= 12) {
            times.start = start->time();
            startRead = true;
        } else {
            startRead = ReadSrClock(timeLine, 1, times.start);
        }
        if (startRead && ReadSrClock(timeLine, 18, times.end)) return true;
        return readByShape(timeLine, times);
    }
    // The start alone, as ReadSrStart reads it.
    bool readStart(std::string_view timeLine, ClockTime& start) {
        if (ReadSrClock(timeLine, 1, start)) return true;
        SrTimes times;
        if (!readByShape(timeLine, times)) return false;
        start = times.start;
        return true;
    }
    // How this file's short fractions read (decided now when not yet).
    ShortFractions fractions();

private:
    bool readByShape(std::string_view timeLine, SrTimes& times);

    const LineList& lines_;
    bool decided_ = false;
    ShortFractions fractions_ = ShortFractions::Decimal;
};

// Appends the time line "hh:mm:ss,mmm --> hh:mm:ss,mmm" from the texts of
// the fields of its two times.
inline void AppendSrTimeLine(LineSink& sink, const ClockTexts& start, const ClockTexts& end) {
    sink.append(start.hours, ":", start.minutes, ":", start.seconds, ",", start.milliseconds, " --> ", end.hours, ":",
                end.minutes, ":", end.seconds, ",", end.milliseconds);
}

// The SR walk (see WalkSubtitles): a block starts where SrBlockAt says and is
// a subtitle when both its times read (SrTimeReader, outer blanks off); its
// text runs up to the next block start, read or not. A block start whose
// times do not read is one unread line, and the walk goes on at the next
// line, as it does at every line outside a block.
template <typename Visit>
void WalkSr(const LineList& lines, Visit&& visit) {
    const std::size_t n = lines.size();
    // The text of a block ends where the next one starts; that answer is kept
    // for the walk, which asks at the same line next.
    // The start clock its recognition read is kept with it.
    std::size_t knownAt = n;
    SrBlockStart known = SrBlockStart::None;
    SrStartClock knownStart;
    auto blockAt = [&](std::size_t j) {
        if (j != knownAt) {
            knownAt = j;
            known = SrBlockAt(lines, j, lines[j], knownStart);
        }
        return known;
    };
    SrTimeReader reader(lines);
    std::size_t i = 0;
    SubtitleEntry entry;
    while (i < n) {
        entry.kind = EntryKind::Unread;
        entry.firstLine = entry.timeLine = i;
        entry.lineEnd = i + 1;
        const SrBlockStart start = blockAt(i);
        if (start != SrBlockStart::None) {
            const std::size_t t = SrTimeLineIndex(start, i);
            SrTimes times;
            if (reader.read(Trim(lines[t]), times, &knownStart)) {
                std::size_t end = t + 1;
                while (end < n && blockAt(end) == SrBlockStart::None) ++end;
                entry.kind = EntryKind::Subtitle;
                entry.timeLine = t;
                entry.lineEnd = end;
                entry.startClock = times.start;
                entry.endClock = times.end;
                entry.start = MillisecondsOf(times.start);
                entry.end = MillisecondsOf(times.end);
                entry.hasEnd = true;
            }
        }
        if (!visit(static_cast<const SubtitleEntry&>(entry))) return;
        i = entry.lineEnd;
    }
}

}  // namespace vorin
