#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// MPL2, the line format Polish subtitle services hand out: one subtitle per
// line, "[start][end]text", both times in tenths of a second, "|" between the
// display lines and a "/" in front of a display line for italics (kept as
// text: nothing here treats it specially). The end may be left empty.

#include <cstdint>
#include <string_view>

#include "core/LineList.h"
#include "core/format/Subtitle.h"

namespace vorin {

// One MPL2 line as every page reads it.
struct Mpl2Line {
    std::int32_t start = 0;
    bool hasEnd = false;    // "[start][]text": the end follows from the text
    std::int32_t end = 0;   // meaningful when hasEnd
    std::string_view text;  // everything after the second "]", as it is
};

// The line with its outer blanks removed is "[", integer text, "][", integer
// text or nothing, "]" and the text. False when it is not.
bool ReadMpl2Line(std::string_view line, Mpl2Line& out);

// The end in tenths: the end given, or for an empty end the start plus the
// display duration the MDVD conversion gives a text of that length (1, 2 or 3
// seconds by its characters, "|" and "/" counted). 64-bit: it may pass the
// 32-bit range.
// The characters are those of the file's encoding.
std::int64_t Mpl2EndOf(const Mpl2Line& line, Encoding encoding);
inline std::int64_t Mpl2EndOf(const Mpl2Line& line, bool utf8) {
    return Mpl2EndOf(line, utf8 ? Encoding::Utf8 : Encoding::Windows1250);
}

// True when some line of the list reads as MPL2 (the recognition's last test,
// run only when the other formats found nothing).
bool HasMpl2Line(const LineList& lines);

// Times are clamped to what an MPL2 reader takes back: 0 to 2147483647 tenths.
std::int64_t ClampedMpl2Time(std::int64_t tenths);

// Appends "[start][end]text", both times held as above; without an end,
// "[start][]text", so that a line moved keeps its end to be worked out.
void AppendMpl2Line(LineSink& sink, std::int64_t start, std::int64_t end, std::string_view text);
void AppendMpl2Line(LineSink& sink, std::int64_t start, std::string_view text);

// The MPL2 walk (see WalkSubtitles): every line that ReadMpl2Line reads is a
// subtitle; the rest is unread.
template <typename Visit>
void WalkMpl2(const LineList& lines, Visit&& visit) {
    const std::size_t n = lines.size();
    // Counted in the file's own characters, as the conversions count them:
    // a Chinese page's character is one, not two bytes.
    const Encoding encoding = lines.encoding();
    Mpl2Line line;
    SubtitleEntry entry;
    for (std::size_t i = 0; i < n; ++i) {
        entry.kind = EntryKind::Unread;
        entry.firstLine = entry.timeLine = i;
        entry.lineEnd = i + 1;
        if (ReadMpl2Line(lines[i], line)) {
            entry.kind = EntryKind::Subtitle;
            entry.start = line.start;
            entry.hasEnd = line.hasEnd;
            entry.end = Mpl2EndOf(line, encoding);
            entry.text = line.text;
        }
        if (!visit(static_cast<const SubtitleEntry&>(entry))) return;
    }
}

}  // namespace vorin
