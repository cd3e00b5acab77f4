#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// WebVTT and ASS for the join and split targets: a cue as the walk reads it,
// so that a target can say which cues a list holds, where each starts and
// what it says, and compare that before and after an operation.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "core/format/Subtitles.h"

namespace vorin::fuzz {

struct SeenCue {
    std::size_t firstLine = 0;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    Lines body;  // WebVTT: the identifier and the text lines; ASS: the text
};

inline bool IsCueFormat(SubtitleFormat format) {
    return format == SubtitleFormat::Vtt || format == SubtitleFormat::Ass;
}

// Milliseconds in one unit of the format.
inline std::int64_t CueUnitMs(SubtitleFormat format) { return format == SubtitleFormat::Ass ? 10 : 1; }

inline std::vector<SeenCue> CuesOf(const LineList& lines, SubtitleFormat format) {
    std::vector<SeenCue> cues;
    ForEachSubtitle(lines, format, [&](const SubtitleEntry& entry) {
        SeenCue cue;
        cue.firstLine = entry.firstLine;
        cue.startMs = entry.start * CueUnitMs(format);
        cue.endMs = entry.end * CueUnitMs(format);
        if (format == SubtitleFormat::Ass) {
            cue.body.emplace_back(entry.text);
        } else {
            for (std::size_t j = entry.firstLine; j < entry.lineEnd; ++j)
                if (j != entry.timeLine) cue.body.emplace_back(lines[j]);
        }
        cues.push_back(std::move(cue));
        return true;
    });
    return cues;
}

// Times moved this far would pass the million hours a time may spell and no
// longer read; the targets check the cues of films far shorter.
inline bool CuesStayReadable(const std::vector<SeenCue>& cues, std::int64_t shiftMs) {
    constexpr std::int64_t kLimitMs = std::int64_t{3000000} * 1000 * 1000;  // below a million hours
    if (shiftMs > kLimitMs || shiftMs < -kLimitMs) return false;
    return std::all_of(cues.begin(), cues.end(), [&](const SeenCue& cue) {
        return cue.startMs + shiftMs < kLimitMs && cue.endMs + shiftMs < kLimitMs;
    });
}

// A time moved by the code under test: clamped at 0.
inline std::int64_t MovedMs(std::int64_t ms, std::int64_t shiftMs) { return std::max<std::int64_t>(0, ms + shiftMs); }

// The shift of a move by `ms` in the format's unit: ASS rounds to the even
// hundredth. A shift too far for any readable time is given as it is
// (CuesStayReadable turns it away).
inline std::int64_t CueShiftMs(SubtitleFormat format, std::int64_t ms) {
    constexpr std::int64_t kFar = std::int64_t{1} << 60;
    if (ms > kFar || ms < -kFar) return ms;
    return format == SubtitleFormat::Ass ? EvenQuotient(ms, 10) * 10 : ms;
}

}  // namespace vorin::fuzz
