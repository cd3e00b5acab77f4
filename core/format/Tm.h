#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// TM: one subtitle per line, "hh:mm:ss:text", timed by its start second
// alone; "|" between the display lines. A file ends with the closing line
// "00:00:00:".

#include <cstdint>
#include <string>
#include <string_view>

#include "core/LineList.h"
#include "core/LineSink.h"
#include "core/Text.h"
#include "core/TimeCodes.h"
#include "core/format/Subtitle.h"

namespace vorin {

// A TM line as every page reads it: hours, minutes and seconds are the integer
// texts before its first three ":", the text is the rest. Reading stops at the
// first missing ":" or unreadable field; a field reading -1 is as good as any.
// A "-" in front of the hours makes the whole time negative ("-0:00:07:" is
// -7 s): the minutes and seconds then hold negative parts too.
struct TmLine {
    bool read = false;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    std::string_view text;
};
namespace detail {
// ReadTmLine by its whole rule, for what the quick case leaves.
TmLine ReadTmLineFields(std::string_view line);
}  // namespace detail
// Inline: the TM conversions read one per line.
inline TmLine ReadTmLine(std::string_view line) {
    // Nearly every line starts "hh:mm:ss:", which reads as the general rule
    // reads it, without its searches.
    if (line.size() >= 9 && line[2] == ':' && line[5] == ':' && line[8] == ':') {
        const auto* p = reinterpret_cast<const unsigned char*>(line.data());
        const unsigned h1 = p[0] - 48u, h2 = p[1] - 48u, m1 = p[3] - 48u, m2 = p[4] - 48u;
        const unsigned s1 = p[6] - 48u, s2 = p[7] - 48u;
        if (((h1 > 9) | (h2 > 9) | (m1 > 9) | (m2 > 9) | (s1 > 9) | (s2 > 9)) == 0) {
            TmLine tm;
            tm.read = true;
            tm.hours = static_cast<std::int32_t>(h1 * 10 + h2);
            tm.minutes = static_cast<std::int32_t>(m1 * 10 + m2);
            tm.seconds = static_cast<std::int32_t>(s1 * 10 + s2);
            tm.text = line.substr(9);
            return tm;
        }
    }
    return detail::ReadTmLineFields(line);
}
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

// The TM clock text of a frame: "hh:mm:ss:". The seconds are the frame divided
// by the rate, rounded half to even; each field keeps its first two characters,
// so 100 hours show as "10"; a time before 0 shows as 00:00:00. `frameRate`
// must not be 0.
std::string FrameToClock(std::int64_t frame, double frameRate);

// Appends the TM line "hh:mm:ss:text" from the texts of its fields.
inline void AppendTmSubtitle(LineSink& sink, const ClockTexts& time, std::string_view text) {
    sink.append(time.hours, ":", time.minutes, ":", time.seconds, ":", text);
}

// The TM walk (see WalkSubtitles): every line that ReadTmLine reads (outer
// blanks off) is a subtitle, or the closing line; the rest is unread.
template <typename Visit>
void WalkTm(const LineList& lines, Visit&& visit) {
    const std::size_t n = lines.size();
    SubtitleEntry entry;
    for (std::size_t i = 0; i < n; ++i) {
        entry.kind = EntryKind::Unread;
        entry.firstLine = entry.timeLine = i;
        entry.lineEnd = i + 1;
        const TmLine tm = ReadTmLine(Trim(lines[i]));
        if (tm.read) {
            entry.kind = IsTmClosingLine(tm) ? EntryKind::ClosingLine : EntryKind::Subtitle;
            entry.start = entry.end = TmSeconds(tm);
            entry.text = tm.text;
            entry.startClock = entry.endClock = ClockTime{tm.hours, tm.minutes, tm.seconds, 0, false};
        }
        if (!visit(static_cast<const SubtitleEntry&>(entry))) return;
    }
}

}  // namespace vorin
