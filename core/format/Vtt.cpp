// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/Vtt.h"

#include <limits>

#include "core/TimeCodes.h"

namespace vorin {

namespace {

// Reads and writes pieces of WebVTT text: the header, block words, clock times and time lines.
// Reading moves one position, `at`, forward through a line: ReadVttTimeLine skips blanks and calls
// ReadVttClock, which takes its digit groups from ReadDigits, and a failure in any of them fails
// the whole line. A failed read may leave `at` and some of the outputs already changed, so they
// count only after true. Writing turns milliseconds back into text and hands the finished line to
// a LineSink.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads `count` digits at `at` (any number, at least one, when count is 0).
bool ReadDigits(std::string_view s, std::size_t& at, std::size_t count, std::int64_t& value) {
    const std::size_t first = at;
    value = 0;
    while (at < s.size() && IsDigit(s[at]) && (count == 0 || at - first < count)) {
        // More hours than any film has are no time.
        if (value > std::numeric_limits<std::int64_t>::max() / 100) return false;
        value = value * 10 + (s[at] - '0');
        ++at;
    }
    // With a fixed count the loop stops even if more digits follow; in "00:123.000" it is the
    // caller's test for '.' that meets the 3 and fails.
    return at > first && (count == 0 || at - first == count);
}

// "[h...:]mm:ss.mmm" at `at`; `at` ends after it.
bool ReadVttClock(std::string_view s, std::size_t& at, std::int64_t& ms) {
    const std::size_t first = at;
    std::int64_t a = 0, b = 0, c = 0, fraction = 0;
    if (!ReadDigits(s, at, 0, a) || at >= s.size() || s[at] != ':') return false;
    ++at;
    if (!ReadDigits(s, at, 2, b)) return false;
    // The first number is minutes until a second colon shows it to be hours: "01:02.345" gives
    // 62345 ms, "1:02:03.004" gives 3723004.
    std::int64_t hours = 0, minutes = a, seconds = b;
    if (at < s.size() && s[at] == ':') {
        ++at;
        if (!ReadDigits(s, at, 2, c)) return false;
        hours = a;
        minutes = b;
        seconds = c;
    } else if (at - first != 5) {
        // Without hours the minutes have two digits.
        return false;
    }
    if (at >= s.size() || s[at] != '.') return false;
    ++at;
    if (!ReadDigits(s, at, 3, fraction)) return false;
    // Minutes and seconds below 60; no film lasts a million hours.
    if (minutes > 59 || seconds > 59 || hours > 1000000) return false;
    ms = ((hours * 60 + minutes) * 60 + seconds) * 1000 + fraction;
    return true;
}

}  // namespace

bool IsVttHeader(std::string_view line) {
    if (line.substr(0, kBom.size()) == kBom) line.remove_prefix(kBom.size());
    if (line.substr(0, 6) != "WEBVTT") return false;
    // "WEBVTTX" is no header; the size test must come first, as line[6] may not exist.
    return line.size() == 6 || IsBlank(line[6]);
}

bool StartsVttNonCueBlock(std::string_view line) {
    // Only whole words count, so a cue identifier such as "NOTES" does not hide its cue.
    for (std::string_view word : {std::string_view("NOTE"), std::string_view("STYLE"), std::string_view("REGION")})
        if (line.substr(0, word.size()) == word && (line.size() == word.size() || IsBlank(line[word.size()])))
            return true;
    return false;
}

bool ReadVttTimeLine(std::string_view line, VttTimeLine& times) {
    std::size_t at = 0;
    while (at < line.size() && IsBlank(line[at])) ++at;
    std::size_t first = at;
    if (!ReadVttClock(line, at, times.startMs)) return false;
    // A view into `line`, valid only as long as its text; RewriteTimes subtracts line.data() from
    // it to find the column to replace.
    times.startText = line.substr(first, at - first);
    while (at < line.size() && IsBlank(line[at])) ++at;
    // Blanks around the arrow are optional. `at` is at most line.size(), so substr cannot throw.
    if (line.substr(at, 3) != "-->") return false;
    at += 3;
    while (at < line.size() && IsBlank(line[at])) ++at;
    first = at;
    if (!ReadVttClock(line, at, times.endMs)) return false;
    times.endText = line.substr(first, at - first);
    // The settings are apart from the time by a blank.
    if (at < line.size() && !IsBlank(line[at])) return false;
    while (at < line.size() && IsBlank(line[at])) ++at;
    std::size_t last = line.size();
    while (last > at && IsBlank(line[last - 1])) --last;
    times.settings = line.substr(at, last - at);
    return true;
}

void AppendVttClock(std::string& out, std::int64_t milliseconds) { AppendPointClock(out, milliseconds, 1000, 2); }

void AppendVttTimeLine(LineSink& sink, std::int64_t startMs, std::int64_t endMs, std::string_view settings) {
    std::string line;
    AppendVttClock(line, startMs);
    line += " --> ";
    AppendVttClock(line, endMs);
    // Without settings the line ends at the end time, with no trailing space.
    if (!settings.empty()) {
        line += ' ';
        line += settings;
    }
    sink.push_back(line);
}

}  // namespace vorin
