// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/Format.h"

namespace vorin {

const char* FormatName(SubtitleFormat format) {
    switch (format) {
        case sfMDVD:
            return "MDVD";
        case sfTM:
            return "TM";
        case sfSR:
            return "SR";
        case sfMPL2:
            return "MPL2";
        case sfNone:
            break;
    }
    return "none";
}

}  // namespace vorin
