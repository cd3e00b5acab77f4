#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/LineList.h"
#include "core/format/Format.h"

namespace vorin {

// Recognises the format from the lines at indexes 0, 2, 4, ...; when none of
// those passes a test, from the lines 1, 3, 5, ... (a file whose SR blocks all
// hold one text line has its time lines at odd indexes only); when still none
// does, a line that reads as an SR time line by its shape (ReadSrTimesByShape)
// makes it SR; only then is the list MPL2 if any of its lines reads as MPL2.
// So no file the first tests recognise changes format.
SubtitleFormat DetectFormat(const LineList& lines);
}  // namespace vorin
