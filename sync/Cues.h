#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The cues of a subtitle file: when each subtitle is shown, in milliseconds,
// as the pages read the file. What the fit matches against the film's speech
// (or against a reference file's cues).

#include <cstdint>
#include <vector>

#include "core/FrameRate.h"
#include "core/LineList.h"
#include "core/Progress.h"
#include "core/format/Format.h"
#include "sync/Speech.h"

namespace vorin {

// One subtitle's shown time, start <= end, in milliseconds.
struct Cue {
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
};

// The subtitles of the text in the file's order, as the subtitle walk gives
// them (core/format/Subtitles.h: the MDVD rate line and the TM closing line
// are no cues), one cue each. MDVD frames become milliseconds at `rate`,
// which must then be valid (no cues otherwise); a TM line, which has only a
// start, ends after the display duration of its text, or where the next
// subtitle starts when that is sooner (a blank one shows nothing).
std::vector<Cue> ReadCues(const LineList& lines, SubtitleFormat format, const ExactRate& rate);

// A track that is 1 wherever some cue is shown, in 10 ms steps from 0 to the
// last end: a reference file in the place of the film's speech.
SpeechTrack TrackOfCues(const std::vector<Cue>& cues);

}  // namespace vorin
