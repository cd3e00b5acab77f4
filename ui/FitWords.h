#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// What an automatic synchronisation found, in words a user follows: the
// speed change as the two frame rates, the offset as a length and a
// direction, each cut with the place in the film and what it moves, and how
// much of the subtitles' time fell on speech. One line each, for the panel to
// show before the result is applied.

#include <QString>
#include <cstdint>

#include "sync/Fit.h"

namespace vorin {

QString FitWords(const FitResult& fit, bool reference);

// A length of time as "1 godz. 2 min 3,25 s", "52,37 s", "4 s" (the sign left out).
QString LengthWords(std::int64_t ms);

}  // namespace vorin
