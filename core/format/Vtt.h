#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// WebVTT (.vtt): a "WEBVTT" header, then blocks apart by blank lines. A cue
// is an optional identifier line, the time line
// "[hh:]mm:ss.mmm --> [hh:]mm:ss.mmm [settings]" and its text lines; NOTE,
// STYLE and REGION blocks are no cues. Times are milliseconds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/LineList.h"
#include "core/LineSink.h"
#include "core/Text.h"
#include "core/format/Subtitle.h"

namespace vorin {

// The first line of a WebVTT file, outer blanks and a byte order mark off:
// "WEBVTT" alone or followed by a blank and any text.
bool IsVttHeader(std::string_view line);

struct VttTimeLine {
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    // The pieces of the line as it reads, for a rewrite that keeps the rest.
    std::string_view startText;
    std::string_view endText;
    std::string_view settings;  // after the end time, blanks off; may be empty
};

// "00:01:02.345 --> 00:01:04.000 line:90%", hours optional (one digit or
// more), minutes and seconds two digits, milliseconds three.
bool ReadVttTimeLine(std::string_view line, VttTimeLine& times);

// Appends "hh:mm:ss.mmm" (at least two digits of hours); below 0 as 0.
void AppendVttClock(std::string& out, std::int64_t milliseconds);

// A block that is no cue starts with one of these words.
bool StartsVttNonCueBlock(std::string_view line);

// The cues of a WebVTT file in order: each a subtitle entry whose lines run
// from its identifier (or time line) to the last text line before the blank
// line that ends it; its text lines follow timeLine. The header block, NOTE,
// STYLE and REGION blocks, blank lines and what does not read are unread
// entries of one line each.
template <typename Visit>
void WalkVtt(const LineList& lines, Visit&& visit) {
    const std::size_t n = lines.size();
    SubtitleEntry entry;
    auto unread = [&](std::size_t i) {
        entry = SubtitleEntry{};
        entry.firstLine = entry.timeLine = i;
        entry.lineEnd = i + 1;
        return visit(static_cast<const SubtitleEntry&>(entry));
    };
    auto blank = [&](std::size_t i) { return Trim(lines[i]).empty(); };
    std::size_t i = 0;
    // The header runs to the first blank line.
    if (n > 0 && IsVttHeader(Trim(lines[0]))) {
        while (i < n && !blank(i))
            if (!unread(i++)) return;
    }
    while (i < n) {
        if (blank(i)) {
            if (!unread(i++)) return;
            continue;
        }
        // A block: find its time line (its first line, or its second after
        // an identifier) unless it is a NOTE, STYLE or REGION block.
        std::size_t end = i;
        while (end < n && !blank(end)) ++end;
        VttTimeLine times;
        std::size_t t = n;
        if (!StartsVttNonCueBlock(Trim(lines[i]))) {
            if (ReadVttTimeLine(Trim(lines[i]), times))
                t = i;
            else if (i + 1 < end && lines[i].find("-->") == std::string_view::npos &&
                     ReadVttTimeLine(Trim(lines[i + 1]), times))
                t = i + 1;
        }
        if (t == n) {
            while (i < end)
                if (!unread(i++)) return;
            continue;
        }
        entry = SubtitleEntry{};
        entry.kind = EntryKind::Subtitle;
        entry.firstLine = i;
        entry.timeLine = t;
        entry.lineEnd = end;
        entry.start = times.startMs;
        entry.end = times.endMs;
        entry.hasEnd = true;
        entry.startText = times.startText;
        entry.endText = times.endText;
        if (!visit(static_cast<const SubtitleEntry&>(entry))) return;
        i = end;
    }
}

// Appends one cue's time line, the settings after it when there are any.
void AppendVttTimeLine(LineSink& sink, std::int64_t startMs, std::int64_t endMs, std::string_view settings);

}  // namespace vorin
