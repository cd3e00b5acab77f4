#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// What a subtitle walk hands out: one entry for each subtitle of a file, and
// one for each line between them, in the file's order, so that a walk that
// rewrites a file sees all of it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/TimeCodes.h"

namespace vorin {

enum class EntryKind : std::uint8_t {
    Subtitle,     // a subtitle whose times read
    RateLine,     // MDVD: the line that says the file's rate ({1}{1}23.976), no subtitle
    ClosingLine,  // TM: a line at 00:00:00 with no text, which ends a file, no subtitle
    Unread,       // one line that is none of these: what the format does not read
};

// The kind and the lines are set for every entry; the times and the text
// for subtitles, rate lines and closing lines alone (an unread entry may
// carry those of an entry before it).
struct SubtitleEntry {
    EntryKind kind = EntryKind::Unread;
    // Its lines are firstLine to lineEnd - 1. An SR block starts at its
    // number (when it has one), has its times on timeLine and its text on
    // the lines after that, up to the next block; every other entry is one
    // line, its times on it.
    std::size_t firstLine = 0;
    std::size_t timeLine = 0;
    std::size_t lineEnd = 0;
    // In the format's unit (FormatRow::unitsPerSecond): MDVD frames, TM
    // seconds, SR milliseconds, MPL2 tenths. A TM subtitle has no end of its
    // own: `end` is its start. An MPL2 subtitle with an empty end ends after
    // the display duration of its text (Mpl2EndOf).
    std::int64_t start = 0;
    std::int64_t end = 0;
    bool hasEnd = false;  // the file gives the end: MDVD, SR, MPL2 unless it is empty
    // MDVD, TM, MPL2: everything after the times, as the line has it (for the
    // rate line, the rate). SR: empty; the text is the block's lines after
    // timeLine.
    std::string_view text;
    // TM and SR: the times as their fields read, before they are counted
    // (a TM clock has no milliseconds and no end).
    ClockTime startClock;
    ClockTime endClock;
    // WebVTT and ASS: the start and end times as the line spells them, so a
    // rewrite replaces them and keeps the rest of the line (cue settings, the
    // other fields of an ASS event).
    std::string_view startText;
    std::string_view endText;
};

}  // namespace vorin
