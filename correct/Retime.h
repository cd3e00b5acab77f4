#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The frame-rate change of the Correction page, free of any window.

#include "core/FrameRate.h"
#include "core/LineList.h"
#include "core/Progress.h"
#include "core/format/Format.h"

namespace vorin {

// MDVD, a text made for a release at `from` frames per second made for one at
// `to`: every frame × to / from, so that each subtitle keeps its time, and the
// rate line, if the text has one, says `to`.
// TM, SR and MPL2, a text timed for a film running at `from` played at `to` (the
// 25 / 23.976 speed-up of a PAL release): every time × from / to.
// Each value is rounded once, halves to the even integer; lines are kept and
// left out as the format's time shift keeps them (see MapTimes). Both rates
// must be valid.
void Retime(const LineList& lines, SubtitleFormat format, const ExactRate& from, const ExactRate& to, LineSink& result,
            const ProgressFn& progress);
// The same into a list that saves like `lines`.
LineList Retime(const LineList& lines, SubtitleFormat format, const ExactRate& from, const ExactRate& to,
                const ProgressFn& progress);

}  // namespace vorin
