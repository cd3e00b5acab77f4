#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Applying a fit to a subtitle file: every time moved as its stretch and the
// ratio say, written through the writers every time correction uses, so the
// file keeps its format, encoding, byte order mark, line ends and MDVD rate
// line. MDVD frames stay whole numbers at the file's rate, TM starts whole
// seconds, SR milliseconds, MPL2 tenths; each time is rounded once, halves to
// the even integer; a time before 0 becomes 0.

#include "core/FrameRate.h"
#include "core/LineList.h"
#include "core/Progress.h"
#include "core/format/Format.h"
#include "sync/Fit.h"

namespace vorin {

// `fit` must have been made from ReadCues(lines, format, rate) with the same
// arguments (its stretches count those cues); `rate` is read for MDVD only.
void ApplyFit(const LineList& lines, SubtitleFormat format, const ExactRate& rate, const FitResult& fit,
              LineSink& result, const ProgressFn& progress);

// A film's measured rate as the movie data panel shows it, three decimals
// (23.976), read back exactly: the rate an MDVD text without a rate line is
// fitted at. Not valid when the measure gives no such rate.
ExactRate FilmRate(double measured);

}  // namespace vorin
