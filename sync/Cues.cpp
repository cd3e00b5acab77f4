// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/Cues.h"

#include <algorithm>

#include "core/Encoding.h"
#include "core/Text.h"
#include "core/TimeCodes.h"
#include "core/Utf8.h"
#include "core/format/Subtitles.h"
#include "correct/TimeMap.h"

namespace vorin {

namespace {

// A TM line's text for its display duration: everything after the third ":".
// Counted in the file's own characters, as the conversions count them.
std::int64_t DisplayMs(std::string_view text, Encoding encoding) {
    return std::int64_t{DisplaySeconds(CharacterCount(text, encoding))} * 1000;
}

// Clamped far from the 64-bit limits, so that the fit's sums and products of a
// time and a ratio never overflow: some 30 years.
std::int64_t Clamped(std::int64_t ms) {
    constexpr std::int64_t kLimit = std::int64_t{1} << 40;
    return std::clamp(ms, -kLimit, kLimit);
}

}  // namespace

std::vector<Cue> ReadCues(const LineList& lines, SubtitleFormat format, const ExactRate& rate) {
    std::vector<Cue> cues;
    if (CountsFrames(format) && !rate.valid()) return cues;
    const Encoding encoding = lines.encoding();
    // Milliseconds of the format's unit, rounded once.
    WideInt un = FormatOf(format).unitsPerSecond, ud = 1;
    if (CountsFrames(format)) {
        un = rate.numerator;
        ud = rate.denominator;
    }
    if (un <= 0) return cues;
    auto ms = [&](std::int64_t units) { return RoundQuotient(WideInt{units} * 1000 * ud, un); };
    ForEachSubtitle(lines, format, [&](const SubtitleEntry& entry) {
        const std::int64_t start = ms(entry.start);
        if (format == SubtitleFormat::Tm) {
            // A TM line has only its start: the subtitle before it ends
            // here at the latest, and it shows for the display duration of
            // its text (a blank one ends the one before and shows nothing).
            if (!cues.empty() && start > cues.back().startMs)
                cues.back().endMs = std::min(cues.back().endMs, Trim(entry.text).empty() ? start : start - 1);
            const std::int64_t shown = Trim(entry.text).empty() ? 0 : DisplayMs(entry.text, encoding);
            cues.push_back({start, start + shown});
        } else {
            cues.push_back({start, std::max(start, ms(entry.end))});
        }
        return true;
    });
    for (Cue& cue : cues) {
        cue.startMs = Clamped(cue.startMs);
        cue.endMs = Clamped(cue.endMs);
    }
    return cues;
}

SpeechTrack TrackOfCues(const std::vector<Cue>& cues) {
    std::int64_t last = 0;
    for (const Cue& cue : cues) last = std::max(last, cue.endMs);
    // A reference longer than a day is no film.
    last = std::min<std::int64_t>(last, 24 * 3600 * 1000);
    SpeechTrack track(static_cast<std::size_t>(last / kStepMs), 0);
    for (const Cue& cue : cues) {
        const std::int64_t from =
            std::clamp<std::int64_t>(cue.startMs / kStepMs, 0, static_cast<std::int64_t>(track.size()));
        const std::int64_t to =
            std::clamp<std::int64_t>(cue.endMs / kStepMs, from, static_cast<std::int64_t>(track.size()));
        std::fill(track.begin() + from, track.begin() + to, 1);
    }
    return track;
}

}  // namespace vorin
