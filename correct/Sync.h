#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The two-point synchronisation of the Correction page, free of any window:
// two subtitles are given the times at which they must start, and every time
// of the text is stretched linearly between them.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/FrameRate.h"
#include "core/LineList.h"
#include "core/Progress.h"
#include "core/format/Format.h"

namespace vorin {

// A subtitle, counted from 1 in the order of the text, and the time in
// milliseconds at which it must start.
struct SyncPoint {
    std::int64_t subtitle = 0;
    std::int64_t milliseconds = 0;
};

enum class SyncOutcome {
    Synchronised,
    SameSubtitle,  // both points name one subtitle
    EqualTimes,    // the two subtitles start at the same time
    PastLast,      // a number is below 1 or past the last subtitle
};

struct SyncResult {
    SyncOutcome outcome = SyncOutcome::Synchronised;
    std::size_t subtitles = 0;  // how many the text has, for the refusal's message
};

// With t1 and t2 the starts of the two subtitles and a and b their new times,
// every time t becomes a + (t - t1) × (b - a) / (t2 - t1), rounded once to the
// format's unit, halves to the even integer, so that both points land exactly;
// a time that would fall below 0 becomes 0. MDVD frames are turned into times
// with `rate` (valid for MDVD, not read for the other formats), inside the
// same single rounding. What counts as a subtitle and which lines are kept is
// WalkSubtitles' (core/format/Subtitles.h) and MapTimes's; an MDVD rate line stays as it is.
// Refused with nothing given to `result` when the points are not two
// different subtitles of the text at different times.
// Only the checks of Synchronise, without a result: for a caller that must know
// before it writes anything.
SyncResult CheckSyncPoints(const LineList& lines, SubtitleFormat format, const SyncPoint& first,
                           const SyncPoint& second);

SyncResult Synchronise(const LineList& lines, SubtitleFormat format, const SyncPoint& first, const SyncPoint& second,
                       const ExactRate& rate, LineSink& result, const ProgressFn& progress);

// The number (from 1) of the subtitle that the line at `lineIndex` belongs to,
// as a click in the text view picks one: the line's own, the SR block it is
// part of, or for a line between subtitles the one before it. None before the
// first subtitle.
std::optional<std::size_t> SubtitleAtLine(const LineList& lines, SubtitleFormat format, std::size_t lineIndex);

}  // namespace vorin
