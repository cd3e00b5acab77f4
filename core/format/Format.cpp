// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/Format.h"

namespace vorin {

namespace {

// Kept out of kFormats so that name lookups and listings never meet it; it has static storage, so
// FormatOf can return a reference to it.
constexpr FormatRow kNoFormat = {SubtitleFormat::None, "none", "", 0, "", ""};

}  // namespace

const FormatRow& FormatOf(SubtitleFormat format) {
    for (const FormatRow& row : kFormats)
        if (row.id == format) return row;
    return kNoFormat;
}

// The match is exact, case included; `format` is left alone when nothing matches.
bool FormatFromCommandName(std::string_view name, SubtitleFormat& format) {
    for (const FormatRow& row : kFormats)
        if (name == row.commandName) {
            format = row.id;
            return true;
        }
    return false;
}

std::string CommandNames(std::string_view separator, std::string_view last) {
    std::string names;
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
        // With ", " and " albo " the six rows end in "vtt albo ass".
        if (i > 0) names += i + 1 == kFormats.size() ? last : separator;
        names += kFormats[i].commandName;
    }
    return names;
}

}  // namespace vorin
