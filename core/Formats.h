#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The line formats: reading numbers, recognising a file, walking SR blocks.
// MPL2, the fourth format, has its reader and writer in core/Mpl2.h.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "core/LineList.h"
#include "core/TimeCodes.h"

namespace vorin {

enum SubtitleFormat { sfNone, sfMDVD, sfTM, sfSR, sfMPL2 };

// Called as (position, total) while an operation walks a list; the window
// drives its progress bar with it. May be empty.
using ProgressFn = std::function<void(std::int64_t position, std::int64_t total)>;

// Blanks are the space character alone; tabs and other white space are text.
// Inline, like the number reading below: they run for nearly every line.
inline std::string_view TrimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}
inline std::string_view TrimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}
inline std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

namespace detail {
// The whole rule of integer text, for what the quick case of ReadInteger leaves.
bool ReadIntegerText(std::string_view text, std::int32_t& value);
}  // namespace detail

// Integer text: leading blanks, then either an optional sign and decimal digits
// fitting a signed 32-bit integer, or (without a sign) one of the prefixes "$",
// "x", "X", "0x", "0X" and up to 32 bits of hexadecimal digits, the top bit
// making it negative. Nothing may follow, not even a blank.
//
// Reads integer text; false (and `value` untouched) when it is not. The case
// of nearly every number in a subtitle file, one to nine decimal digits and
// nothing else (which cannot overflow), is read without a call.
inline bool ReadInteger(std::string_view text, std::int32_t& value) {
    const std::size_t n = text.size();
    if (n == 0) return false;
    const char first = text[0];
    if (first < '0' || first > '9') {
        // Otherwise integer text starts with a blank, a sign or a hexadecimal
        // prefix; text lines, tested by the million, mostly start with neither.
        if (first != ' ' && first != '+' && first != '-' && first != '$' && first != 'x' && first != 'X') return false;
        return detail::ReadIntegerText(text, value);
    }
    if (n <= 9) {
        std::int32_t v = 0;
        std::size_t i = 0;
        for (; i < n; ++i) {
            const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
            if (digit > 9) break;
            v = v * 10 + static_cast<std::int32_t>(digit);
        }
        if (i == n) {
            value = v;
            return true;
        }
    }
    return detail::ReadIntegerText(text, value);
}

inline bool IsInteger(std::string_view text) {
    std::int32_t ignored;
    return ReadInteger(text, ignored);
}

// A number typed into a field: outer blanks removed, then integer text.
bool ReadFieldInteger(std::string_view text, std::int32_t& value);

// A frame rate typed into the movie data panel: outer blanks removed, the first
// comma taken as the decimal point, then an optional sign, digits with an
// optional fraction ("5." and ".5" too) and an optional exponent. Nothing else.
bool ReadFrameRate(std::string_view text, double& rate);

// Substring by 1-based position and count, clipped to the text: positions
// beyond the end give an empty or shorter text, as the file formats are read.
inline std::string_view Mid(std::string_view s, std::size_t position, std::size_t count) {
    if (position == 0 || position > s.size()) return {};
    return s.substr(position - 1, count);
}

// A TM line as every page reads it: hours, minutes and seconds are the integer
// texts before its first three ":", the text is the rest. Reading stops at the
// first missing ":" or unreadable field; a field reading -1 is as good as any.
struct TmLine {
    bool read = false;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    std::string_view text;
};
TmLine ReadTmLine(std::string_view line);
// Its time in seconds, 64-bit so that no field's range can overflow.
inline std::int64_t TmSeconds(const TmLine& tm) {
    return std::int64_t{tm.hours} * 3600 + std::int64_t{tm.minutes} * 60 + tm.seconds;
}
// The line that ends a TM file: time zero and nothing after the third ":".
inline bool IsTmClosingLine(const TmLine& tm) {
    return tm.read && tm.hours == 0 && tm.minutes == 0 && tm.seconds == 0 && tm.text.empty();
}
inline constexpr std::string_view kTmClosingLine = "00:00:00:";
// Ends a TM result written from TM lines with the closing line at zero: in
// place of a closing line that was written last (its time moved with the
// rest), after anything else.
inline void EndWithTmClosingLine(LineSink& result, bool lastIsClosing) {
    if (lastIsClosing)
        result.replace_back(kTmClosingLine);
    else
        result.push_back(kTmClosingLine);
}

// An MDVD line as joining, splitting and the time shift read it (blanks
// already removed): the first character is skipped whatever it is, the start
// frame runs to the first "}", the character after that is skipped too, the
// end frame runs to the next "}", and the text is the rest.
struct MdvdLine {
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::string_view text;
};
bool ReadMdvdLine(std::string_view line, MdvdLine& out);

// Recognises the format from the lines at indexes 0, 2, 4, ...; when none of
// those passes a test, from the lines 1, 3, 5, ... (a file whose SR blocks all
// hold one text line has its time lines at odd indexes only); when still none
// does, a line that reads as an SR time line by its shape (ReadSrTimesByShape)
// makes it SR; only then is the list MPL2 if any of its lines reads as MPL2.
// So no file the first tests recognise changes format.
SubtitleFormat DetectFormat(const LineList& lines);
const char* FormatName(SubtitleFormat format);  // "MDVD", "TM", "SR", "MPL2", "none"

namespace detail {
// What a number or a time line can start with (blanks off): a digit, a sign,
// or the "$", "x", "X" of a hexadecimal number.
inline bool MayStartSrNumberOrTime(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '$' || c == 'x' || c == 'X';
}
bool IsSrTimeLineText(std::string_view trimmed);
}  // namespace detail

// A line that reads as an SR time line, outer blanks off: its start time reads
// at the fixed columns (the separators not looked at, as the program always
// read them), or the whole line reads by its shape; and it is not a number
// (twelve zeros would read at the columns), so that a block's time line never
// opens a block of its own.
inline bool IsSrTimeLine(std::string_view line) {
    line = Trim(line);
    return !line.empty() && detail::MayStartSrNumberOrTime(line[0]) && detail::IsSrTimeLineText(line);
}

// Where SR blocks start, the one rule of every page that reads SR blocks:
// - Numbered: the line reads as a number (outer blanks off) and the next line
//   reads as a time line, which is the block's time line. A number anywhere
//   else (a year under a title) is text.
// - Unnumbered: the line itself reads as a time line and holds "-->" (so that
//   a text line of figures never opens a block), and it is not the time line
//   of a numbered block: a walk passes over that with its block, and where a
//   block fails to read and the walk goes on at its time line, that line
//   fails again the same way.
enum class SrBlockStart { None, Numbered, Unnumbered };

namespace detail {
SrBlockStart SrBlockAtText(const LineList& lines, std::size_t i, std::string_view trimmed);
}  // namespace detail

// Inline for the text lines, asked by the million, which mostly fail on their
// first character.
inline SrBlockStart SrBlockAt(const LineList& lines, std::size_t i) {
    const std::string_view line = TrimLeft(lines[i]);
    if (line.empty() || !detail::MayStartSrNumberOrTime(line[0])) return SrBlockStart::None;
    return detail::SrBlockAtText(lines, i, TrimRight(line));
}

// The index of the time line of a block that starts at line i.
inline std::size_t SrTimeLineIndex(SrBlockStart start, std::size_t i) {
    return start == SrBlockStart::Numbered ? i + 1 : i;
}

// What the head maker of ReadSrBlocks decides for one time line.
enum class HeadResult { Made, Failed, Stop };
// Receives the time line (leading blanks removed) and writes the head of the
// output line into `head` when it returns Made.
using HeadMaker = std::function<HeadResult(std::string_view timeLine, std::string& head)>;

// Walks the SR blocks of `source` and appends one line per block to `result`:
// the head, the connector, then the block's text lines joined with `joiner`
// ("|", the display-line mark of TM, MDVD and MPL2). Blocks start where
// SrBlockAt says; the text runs up to the next block.
// Returns false when the head maker stopped the walk.
bool ReadSrBlocks(const LineList& source, LineSink& result, std::string_view connector, const HeadMaker& makeHead,
                  const ProgressFn& progress);

// The same walk with the head maker as any callable of the HeadMaker shape,
// which the compiler can then inline: the conversions make a head per block.
template <typename MakeHead>
bool ReadSrBlocksWith(const LineList& source, LineSink& result, std::string_view connector, MakeHead&& makeHead,
                      const ProgressFn& progress, char joiner = '|') {
    const std::size_t n = source.size();
    const auto total = static_cast<std::int64_t>(n) - 1;
    auto report = [&](std::int64_t position) {
        if (progress) progress(position, total);
    };
    // The head of the line being made, written into the sink with the text.
    std::string pending;
    // The text of a block ends where the next one starts; that answer is kept
    // for the walk, which asks at the same line next.
    std::size_t knownAt = n;
    SrBlockStart known = SrBlockStart::None;
    auto blockAt = [&](std::size_t j) {
        if (j != knownAt) {
            knownAt = j;
            known = SrBlockAt(source, j);
        }
        return known;
    };
    std::size_t i = 0;
    while (i < n) {
        const SrBlockStart start = blockAt(i);
        if (start == SrBlockStart::None) {
            ++i;
            report(static_cast<std::int64_t>(i));
            continue;
        }
        const std::size_t t = SrTimeLineIndex(start, i);
        pending.clear();
        HeadResult made = makeHead(TrimLeft(source[t]), pending);
        if (made == HeadResult::Stop) return false;
        if (made == HeadResult::Failed) {
            ++i;
            report(static_cast<std::int64_t>(i));
            continue;
        }
        // The block's text runs up to the line where the next block starts, or
        // to the end: found first, so that the line is written straight into
        // the sink, in room for all of it.
        std::size_t end = t + 1;
        std::size_t bound = pending.size() + connector.size();
        while (end < n && blockAt(end) == SrBlockStart::None) {
            bound += source[end].size() + 1;
            ++end;
        }
        result.build(bound, [&](char* const line) {
            char* at = line;
            auto put = [&at](std::string_view piece) {
                if (piece.empty()) return;
                std::memcpy(at, piece.data(), piece.size());
                at += piece.size();
            };
            auto trimRight = [&at, line] {
                while (at != line && at[-1] == ' ') --at;
            };
            put(pending);
            put(connector);
            // The first text line follows the head straight.
            std::size_t j = t + 1;
            if (j < end) put(source[j++]);
            trimRight();
            for (; j < end; ++j) {
                const std::string_view next = source[j];
                // A line of blanks (or none) adds nothing: its "|" would be
                // taken off again with the blanks.
                if (TrimRight(next).empty()) continue;
                *at++ = joiner;
                put(next);
                trimRight();
                if (at[-1] == joiner) --at;
            }
            return at;
        });
        if (end == n) {
            report(static_cast<std::int64_t>(n));
            break;
        }
        i = end;
        report(static_cast<std::int64_t>(i));
    }
    if (progress) progress(1, 2);
    return true;
}

}  // namespace vorin
