#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The subtitle formats Vorin reads and writes.

namespace vorin {

enum SubtitleFormat { sfNone, sfMDVD, sfTM, sfSR, sfMPL2 };

const char* FormatName(SubtitleFormat format);  // "MDVD", "TM", "SR", "MPL2", "none"

}  // namespace vorin
