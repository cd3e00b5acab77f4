// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/Mdvd.h"

#include <algorithm>

#include "core/DecimalText.h"
#include "core/FrameRate.h"
#include "core/IntegerText.h"
#include "core/LineList.h"
#include "core/Text.h"
#include "core/TimeCodes.h"
#include "core/Utf8.h"

namespace vorin {

// Turns MDVD lines into frames and text and back, and finds the line that gives a file's rate.
// Reading cuts views out of the given line and copies nothing, so the text is valid only while
// that line's storage is. Writing works out both frames first, then appends head and text to one
// string.
bool ReadMdvdLine(std::string_view line, MdvdLine& out) {
    const std::size_t p = line.find('}');
    if (p == std::string_view::npos) return false;
    // With "}" as the first character, p - 1 would wrap and take the rest of the line as the
    // start.
    const std::string_view startText = p >= 1 ? line.substr(1, p - 1) : std::string_view();
    // substr throws past the end, which p + 2 is when "}" comes last.
    const std::string_view rest = p + 2 <= line.size() ? line.substr(p + 2) : std::string_view();
    const std::size_t q = rest.find('}');
    if (q == std::string_view::npos) return false;
    // A bad end frame can leave out.start already changed, so `out` counts only after true.
    if (!ReadInteger(startText, out.start) || !ReadInteger(rest.substr(0, q), out.end)) return false;
    out.text = rest.substr(q + 1);
    return true;
}

void AppendMdvdLine(std::string& out, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                    std::string_view text, double frameRate, Encoding encoding, std::int64_t& endFrame) {
    const MdvdFrames frames = MdvdLineFrames(hours, minutes, seconds, text, frameRate, encoding);
    // Handed back before the head holds it at 0: five characters at -2 s and 25 frames give -50
    // and -26, written "{0}{0}".
    endFrame = frames.end;
    char head[kMdvdHeadRoom];
    out.append(head, static_cast<std::size_t>(PutMdvdHead(head, frames.start, frames.end) - head));
    out.append(text);
}

std::string MakeMdvdLine(std::int64_t hours, std::int64_t minutes, std::int64_t seconds, std::string_view text,
                         double frameRate, Encoding encoding, std::int64_t& endFrame) {
    std::string line;
    line.reserve(text.size() + 24);
    AppendMdvdLine(line, hours, minutes, seconds, text, frameRate, encoding, endFrame);
    return line;
}

bool SaysFrameRate(std::int64_t start, std::int64_t end, std::string_view text, double& rate) {
    return start == end && (start == 0 || start == 1) && ReadFrameRate(text, rate) && rate >= kMinRate &&
           rate <= kMaxRate;
}

FrameRateLine FindFrameRateLine(const LineList& lines) {
    FrameRateLine found;
    MdvdLine line;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines that do not read are passed over, so the rate line may follow them.
        if (!ReadMdvdLine(Trim(lines[i]), line)) continue;
        // Only the first line that reads can say the rate: a later one is a
        // subtitle like any other.
        double rate;
        if (SaysFrameRate(line.start, line.end, line.text, rate)) {
            found.found = true;
            found.index = i;
            found.rate = rate;
            found.text = Trim(line.text);
        }
        break;
    }
    return found;
}

}  // namespace vorin
