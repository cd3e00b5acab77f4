// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/Cues.h"

#include <algorithm>

#include "core/Text.h"
#include "core/TimeCodes.h"
#include "core/Utf8.h"
#include "core/format/Mdvd.h"
#include "core/format/Mpl2.h"
#include "core/format/Sr.h"
#include "core/format/Tm.h"
#include "correct/TimeMap.h"

namespace vorin {

namespace {

// A TM line's text for its display duration: everything after the third ":".
std::int64_t DisplayMs(std::string_view text, bool utf8) {
    return std::int64_t{DisplaySeconds(CharacterCount(text, utf8))} * 1000;
}

// Held far from the 64-bit limits, so that the fit's sums and products of a
// time and a ratio never overflow: some 30 years.
std::int64_t Held(std::int64_t ms) {
    constexpr std::int64_t kLimit = std::int64_t{1} << 40;
    return std::clamp(ms, -kLimit, kLimit);
}

}  // namespace

std::vector<Cue> ReadCues(const LineList& lines, SubtitleFormat format, const ExactRate& rate) {
    std::vector<Cue> cues;
    const bool utf8 = lines.isUtf8();
    const std::size_t n = lines.size();
    switch (format) {
        case SubtitleFormat::Mdvd: {
            if (!rate.valid()) return cues;
            const FrameRateLine rateLine = FindFrameRateLine(lines);
            MdvdLine line;
            auto ms = [&](std::int64_t frame) {
                return RoundQuotient(WideInt{frame} * 1000 * rate.denominator, rate.numerator);
            };
            for (std::size_t i = 0; i < n; ++i) {
                if (rateLine.found && i == rateLine.index) continue;
                if (!ReadMdvdLine(Trim(lines[i]), line)) continue;
                cues.push_back({ms(line.start), std::max(ms(line.start), ms(line.end))});
            }
            break;
        }
        case SubtitleFormat::Tm: {
            std::vector<std::int64_t> durations;
            for (std::size_t i = 0; i < n; ++i) {
                const TmLine tm = ReadTmLine(Trim(lines[i]));
                if (!tm.read) continue;
                const std::int64_t start = TmSeconds(tm) * 1000;
                // A line without text ends the subtitle before it, as the
                // conversion to clock times takes it.
                if (Trim(tm.text).empty()) {
                    if (!cues.empty() && start > cues.back().startMs)
                        cues.back().endMs = std::min(cues.back().endMs, start);
                    continue;
                }
                if (!cues.empty() && start > cues.back().startMs)
                    cues.back().endMs = std::min(cues.back().endMs, start - 1);
                cues.push_back({start, start + DisplayMs(tm.text, utf8)});
            }
            break;
        }
        case SubtitleFormat::Sr:
            for (std::size_t i = 0; i < n; ++i) {
                const SrBlockStart start = SrBlockAt(lines, i);
                if (start == SrBlockStart::None) continue;
                const std::size_t timeLine = SrTimeLineIndex(start, i);
                SrTimes times;
                if (!ReadSrTimes(Trim(lines[timeLine]), times)) continue;
                const std::int64_t a = MillisecondsOf(times.start), b = MillisecondsOf(times.end);
                cues.push_back({a, std::max(a, b)});
                i = timeLine;
            }
            break;
        case SubtitleFormat::Mpl2: {
            Mpl2Line line;
            for (std::size_t i = 0; i < n; ++i) {
                if (!ReadMpl2Line(lines[i], line)) continue;
                const std::int64_t a = std::int64_t{line.start} * 100;
                cues.push_back({a, std::max(a, Mpl2EndOf(line, utf8) * 100)});
            }
            break;
        }
        case SubtitleFormat::None:
            break;
    }
    for (Cue& cue : cues) {
        cue.startMs = Held(cue.startMs);
        cue.endMs = Held(cue.endMs);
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
