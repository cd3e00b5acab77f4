#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// MDVD: one subtitle per line, "{start}{end}text", both times in frames,
// "|" between the display lines. Many files begin with a line that says
// their rate, {1}{1}23.976 or {0}{0}25, which players take as the file's
// rate and not as a subtitle.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/DecimalText.h"
#include "core/IntegerText.h"
#include "core/LineList.h"
#include "core/LineSink.h"
#include "core/Text.h"
#include "core/TimeCodes.h"
#include "core/format/Subtitle.h"

namespace vorin {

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

namespace detail {
// The text between the first "{" and the first "}" of `s` (empty when the "}"
// comes first); false when either brace is missing.
inline bool BracedText(std::string_view s, std::string_view& inside, std::size_t& close) {
    const std::size_t open = s.find('{');
    close = s.find('}');
    if (open == std::string_view::npos || close == std::string_view::npos) return false;
    inside = close > open ? s.substr(open + 1, close - open - 1) : std::string_view();
    return true;
}

}  // namespace detail

// One MDVD line as the conversions read it: the start frame, the end frame
// and the text after the end frame's "}".
namespace detail {
// Up to nine digits at `at` followed by "}": their value, and `at` moved past
// the "}". False when the line has something else there.
inline bool ReadBracedDigits(std::string_view line, std::size_t& at, std::int32_t& value) {
    // Nine digits at most, which always fit: a tenth is no "}", and integer
    // text's whole rule reads such a number.
    const std::size_t last = std::min(line.size(), at + 9);
    std::uint32_t v = 0;
    std::size_t p = at;
    for (unsigned digit; p < last && (digit = static_cast<unsigned char>(line[p]) - unsigned{'0'}) <= 9; ++p)
        v = v * 10 + digit;
    if (p == at || p >= line.size() || line[p] != '}') return false;
    value = static_cast<std::int32_t>(v);
    at = p + 1;
    return true;
}
}  // namespace detail

inline bool ReadMdvdForConversion(std::string_view line, std::int32_t& start, std::int32_t& end,
                                  std::string_view& text) {
    // The usual line, "{digits}{digits}" at its start, read in one pass: the
    // first "{" and "}" of each pair are those, with nothing but digits between.
    if (line.size() >= 6 && line[0] == '{') {
        std::size_t at = 1;
        std::int32_t a, b;
        if (detail::ReadBracedDigits(line, at, a) && at < line.size() && line[at] == '{' &&
            detail::ReadBracedDigits(line, ++at, b)) {
            start = a;
            end = b;
            text = line.substr(at);
            return true;
        }
    }
    std::string_view inside;
    std::size_t close;
    if (!detail::BracedText(line, inside, close) || !ReadInteger(inside, start)) return false;
    std::string_view rest = line.substr(close + 1);
    if (!detail::BracedText(rest, inside, close) || !ReadInteger(inside, end)) return false;
    text = rest.substr(close + 1);
    return true;
}

// The MDVD line of a subtitle starting at h:m:s: start = Round(t * rate) and an
// end one, two or three seconds later by the text's length in characters (up to
// 21, up to 41, more), end = Round((start + k * rate) - 1). The end frame is
// given back in `endFrame` for the overlap correction of the caller; a frame
// before the start (of a TM time before it) is written as frame 0. The
// characters are those of the file's encoding.
std::string MakeMdvdLine(std::int64_t hours, std::int64_t minutes, std::int64_t seconds, std::string_view text,
                         double frameRate, Encoding encoding, std::int64_t& endFrame);
inline std::string MakeMdvdLine(std::int64_t hours, std::int64_t minutes, std::int64_t seconds, std::string_view text,
                                double frameRate, bool utf8, std::int64_t& endFrame) {
    return MakeMdvdLine(hours, minutes, seconds, text, frameRate, utf8 ? Encoding::Utf8 : Encoding::Windows1250,
                        endFrame);
}

// The same line appended to `out`, so that a caller making many lines can
// reuse one buffer instead of allocating a string per line.
void AppendMdvdLine(std::string& out, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                    std::string_view text, double frameRate, Encoding encoding, std::int64_t& endFrame);

// The start and end frames of that line, before a frame below 0 is made 0.
struct MdvdFrames {
    std::int64_t start;
    std::int64_t end;
};
// Inline: TM to MDVD asks it once per line.
inline MdvdFrames MdvdLineFrames(std::int64_t hours, std::int64_t minutes, std::int64_t seconds, std::string_view text,
                                 double frameRate, Encoding encoding) {
    const std::int64_t t = 3600 * hours + 60 * minutes + seconds;
    const std::int64_t start = RoundHalfEven(static_cast<double>(t) * frameRate);
    const int k = DisplaySeconds(CharacterCount(text, encoding));
    // The sum is rounded as a whole, after the start frame is added.
    return MdvdFrames{start, RoundHalfEven((static_cast<double>(start) + k * frameRate) - 1)};
}

// The room "{start}{end}" may take: two 64-bit numbers and four braces.
inline constexpr std::size_t kMdvdHeadRoom = 44;
// Writes "{start}{end}" at `at`, a frame below 0 as 0, and gives its end: a
// conversion writes its lines straight into the room a sink gives.
inline char* PutMdvdHead(char* at, std::int64_t start, std::int64_t end) {
    *at++ = '{';
    at = detail::PutDecimal(at, start < 0 ? 0 : start);
    *at++ = '}';
    *at++ = '{';
    at = detail::PutDecimal(at, end < 0 ? 0 : end);
    *at++ = '}';
    return at;
}

// The rate line of an MDVD text: the first line that reads as an MDVD line
// (outer blanks off) when its start and end frames are equal, 0 or 1, and its
// text reads as a frame rate the way the panel reads one, from kMinRate to
// kMaxRate (1 to 200).
struct FrameRateLine {
    bool found = false;
    std::size_t index = 0;  // the line's index in the text
    double rate = 0;        // the rate as the panel would take it
    std::string_view text;  // the rate's text in the line, outer blanks off
};
FrameRateLine FindFrameRateLine(const LineList& lines);
// Whether an MDVD line of these times and text says a rate when it is the
// first one that reads; `rate` gets the rate it says.
bool SaysFrameRate(std::int64_t start, std::int64_t end, std::string_view text, double& rate);

// The last frame every MDVD reader takes back: its frames are 32-bit.
inline constexpr std::int64_t kLastMdvdFrame = std::numeric_limits<std::int32_t>::max();

// Appends the MDVD line "{start}{end}text". Frames past the last one a
// reader takes back are held there: the line would not read at all, and the
// subtitle would be lost.
inline void AppendMdvdSubtitle(LineSink& sink, std::int64_t start, std::int64_t end, std::string_view text) {
    sink.append("{", DecimalText(std::min(start, kLastMdvdFrame)), "}{", DecimalText(std::min(end, kLastMdvdFrame)),
                "}", text);
}

// The MDVD walk (see WalkSubtitles): the rate line, then every other line
// that ReadMdvdLine reads (outer blanks off) is a subtitle, its text
// everything after the second "}"; the rest is unread.
template <typename Visit>
void WalkMdvd(const LineList& lines, Visit&& visit) {
    const FrameRateLine rateLine = FindFrameRateLine(lines);
    const std::size_t n = lines.size();
    MdvdLine line;
    SubtitleEntry entry;
    for (std::size_t i = 0; i < n; ++i) {
        entry.kind = EntryKind::Unread;
        entry.firstLine = entry.timeLine = i;
        entry.lineEnd = i + 1;
        if (ReadMdvdLine(Trim(lines[i]), line)) {
            entry.kind = rateLine.found && i == rateLine.index ? EntryKind::RateLine : EntryKind::Subtitle;
            entry.start = line.start;
            entry.end = line.end;
            entry.hasEnd = true;
            entry.text = line.text;
        }
        if (!visit(static_cast<const SubtitleEntry&>(entry))) return;
    }
}

}  // namespace vorin
