// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/Detect.h"

#include <cstring>

#include "core/Text.h"
#include "core/format/Ass.h"
#include "core/format/Mpl2.h"
#include "core/format/Sr.h"
#include "core/format/Vtt.h"

namespace vorin {

namespace {

// Tests of one line, blanks already removed; positions below are 1-based as
// the formats are described, p and q being positions of characters.
bool LooksLikeMdvd(std::string_view line) {
    if (line.empty() || line[0] != '{') return false;
    std::size_t q = line.find('}');
    if (q == std::string_view::npos) return false;
    // The character right after the first "}" opens the second pair, and a
    // "}" follows somewhere after it.
    if (q + 1 >= line.size() || line[q + 1] != '{') return false;
    return line.find('}', q + 1) != std::string_view::npos;
}

bool CharAt(std::string_view line, std::size_t index, char c) { return index < line.size() && line[index] == c; }

bool LooksLikeSr(std::string_view line) {
    if (line.find("-->") == std::string_view::npos) return false;
    std::size_t p = line.find(':');
    if (p == std::string_view::npos) return false;
    return CharAt(line, p + 3, ':') && CharAt(line, p + 6, ',');
}

bool LooksLikeTm(std::string_view line) {
    std::size_t p = line.find(':');
    if (p == std::string_view::npos) return false;
    return CharAt(line, p + 3, ':') && CharAt(line, p + 6, ':');
}

SubtitleFormat DetectFrom(const LineList& lines, std::size_t first) {
    for (std::size_t i = first; i < lines.size(); i += 2) {
        std::string_view line = Trim(lines[i]);
        if (line.empty()) continue;
        if (LooksLikeMdvd(line)) return SubtitleFormat::Mdvd;
        if (LooksLikeSr(line)) return SubtitleFormat::Sr;
        if (LooksLikeTm(line)) return SubtitleFormat::Tm;
    }
    return SubtitleFormat::None;
}

// A time line the fixed columns of the SR test above cannot place: a one-digit
// hour, "." before the milliseconds, no milliseconds at all.
bool HasSrTimeLineByShape(const LineList& lines) {
    SrTimes times;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (ReadSrTimesByShape(lines[i], times)) return true;
    return false;
}

// The first line that is not blank is the WebVTT header.
bool StartsWithVttHeader(const LineList& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = Trim(lines[i]);
        if (!line.empty()) return IsVttHeader(line);
    }
    return false;
}

// An [Events] section with a Dialogue line in it.
bool HasAssEvents(const LineList& lines) {
    if (lines.empty()) return false;
    // A section's name stands in brackets: a file without a "[" has none,
    // which one pass over its bytes tells (the lines lie one after another
    // in one buffer).
    const std::string_view last = lines[lines.size() - 1];
    const char* begin = lines[0].data();
    const auto span = static_cast<std::size_t>(last.data() + last.size() - begin);
    if (span == 0 || std::memchr(begin, '[', span) == nullptr) return false;
    bool inEvents = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = Trim(lines[i]);
        const std::string_view section = AssSectionName(line);
        if (!section.empty())
            inEvents = IsAssEventsSection(section);
        else if (inEvents && line.substr(0, 9) == "Dialogue:")
            return true;
    }
    return false;
}

}  // namespace

SubtitleFormat DetectFormat(const LineList& lines) {
    // These two come first: their headers say what they are, and the SR
    // shape rule below would take a WebVTT time line. A file without either
    // never reaches the rules after them any differently.
    if (StartsWithVttHeader(lines)) return SubtitleFormat::Vtt;
    if (HasAssEvents(lines)) return SubtitleFormat::Ass;
    SubtitleFormat format = DetectFrom(lines, 0);
    if (format == SubtitleFormat::None) format = DetectFrom(lines, 1);
    // Only after the tests above have found nothing, so that no file they
    // recognise changes format.
    if (format == SubtitleFormat::None && HasSrTimeLineByShape(lines)) format = SubtitleFormat::Sr;
    // MPL2 comes last: an SR, MDVD or TM file with MPL2-looking lines in it
    // keeps the format the earlier tests find.
    if (format == SubtitleFormat::None && HasMpl2Line(lines)) format = SubtitleFormat::Mpl2;
    return format;
}

}  // namespace vorin
