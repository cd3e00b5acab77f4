// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/Ass.h"

#include <vector>

#include "core/TimeCodes.h"

namespace vorin {

namespace {

// A plain range test rather than std::isdigit, so neither the locale nor a negative char value
// plays a part.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Folds only the letters A to Z; every other byte has to match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The fields after "Key:", split at commas; the last takes the rest of the
// line when `fields` are wanted at most.
std::vector<std::string_view> Fields(std::string_view rest, std::size_t most) {
    std::vector<std::string_view> fields;
    // Stops one field short of `most`: with 10, at most nine commas split and the tenth field
    // keeps its own. Passing static_cast<std::size_t>(-1) amounts to no limit.
    while (fields.size() + 1 < most) {
        const std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) break;
        fields.push_back(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    // Pushed even when empty, so the result has at least one field and callers may use back()
    // without a check.
    fields.push_back(rest);
    return fields;
}

const char kStyleFormat[] =
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
    "MarginR, MarginV, Encoding";

}  // namespace

// Needs outer blanks removed already, since the brackets must be the first and last characters.
// "[]" gives an empty name, which callers treat like an ordinary line.
std::string_view AssSectionName(std::string_view trimmed) {
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') return {};
    return trimmed.substr(1, trimmed.size() - 2);
}

bool ReadAssFormat(std::string_view line, AssEventLayout& layout) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    const std::vector<std::string_view> names = Fields(line.substr(colon + 1), static_cast<std::size_t>(-1));
    // Filled apart from `layout` and copied over only once Start, End and Text are confirmed, so a
    // rejected line cannot leave a half-changed layout.
    AssEventLayout read;
    read.fields = names.size();
    bool start = false, end = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = Trim(names[i]);
        if (EqualsIgnoringCase(name, "Start")) {
            // A name listed twice takes its last position.
            read.start = i;
            start = true;
        } else if (EqualsIgnoringCase(name, "End")) {
            read.end = i;
            end = true;
        } else if (EqualsIgnoringCase(name, "Style")) {
            read.style = i;
        }
    }
    // The text is always the last field; a format without it is no format.
    if (!start || !end || !EqualsIgnoringCase(Trim(names.back()), "Text")) return false;
    layout = read;
    return true;
}

bool ReadAssTime(std::string_view text, std::int64_t& hundredths) {
    text = Trim(text);
    std::size_t at = 0;
    std::int64_t hours = 0;
    while (at < text.size() && IsDigit(text[at])) {
        // Checked before each further digit, so hours stay at or below 10000009 and the sum in
        // hundredths is far from overflowing 64 bits.
        if (hours > 1000000) return false;
        hours = hours * 10 + (text[at++] - '0');
    }
    if (at == 0) return false;
    // Reads one ":dd" group at `at` and steps past it; a single digit or a value above 59 fails
    // the whole time.
    auto two = [&](std::int64_t& value) {
        if (at >= text.size() || text[at] != ':') return false;
        ++at;
        if (at + 2 > text.size() || !IsDigit(text[at]) || !IsDigit(text[at + 1])) return false;
        value = (text[at] - '0') * 10 + (text[at + 1] - '0');
        at += 2;
        return value <= 59;
    };
    std::int64_t minutes = 0, seconds = 0;
    if (!two(minutes) || !two(seconds)) return false;
    std::int64_t fraction = 0;
    if (at < text.size()) {
        if (text[at] != '.') return false;
        ++at;
        const std::size_t first = at;
        while (at < text.size() && IsDigit(text[at]) && at - first < 3) fraction = fraction * 10 + (text[at++] - '0');
        const std::size_t digits = at - first;
        // Rejects a bare "." and anything after the third digit, since the loop above takes three
        // at most.
        if (digits == 0 || at != text.size()) return false;
        // Scales to hundredths: "5" becomes 50, "34" stays, "345" becomes 350 / 10 = 35. "999"
        // becomes 100, which the sum below carries into the next second.
        if (digits == 1) fraction *= 10;
        if (digits == 3) fraction = (fraction + 5) / 10;
    }
    hundredths = ((hours * 60 + minutes) * 60 + seconds) * 100 + fraction;
    return true;
}

// At 100 to a second, 6234 is written as "0:01:02.34".
void AppendAssTime(std::string& out, std::int64_t hundredths) { AppendPointClock(out, hundredths, 100, 1); }

// The event is good only when this returns true: a line whose start reads but whose end does not
// has already changed event.start. event.text is a view into `line`, so the characters behind it
// must outlive the event.
bool ReadAssDialogue(std::string_view line, const AssEventLayout& layout, AssEvent& event) {
    if (line.substr(0, 9) != "Dialogue:") return false;
    const std::vector<std::string_view> fields = Fields(line.substr(9), layout.fields);
    // A line with too few commas is refused here, which also keeps the start and end indexes below
    // in range.
    if (fields.size() != layout.fields) return false;
    if (!ReadAssTime(fields[layout.start], event.start) || !ReadAssTime(fields[layout.end], event.end)) return false;
    event.startText = Trim(fields[layout.start]);
    event.endText = Trim(fields[layout.end]);
    // A format without Style leaves the default index 3, which lies past the end when the format
    // is just "Start, End, Text"; the style is then empty.
    event.style = layout.style < fields.size() ? Trim(fields[layout.style]) : std::string_view();
    // Not trimmed, unlike the other fields: blanks after the last comma belong to the text.
    event.text = fields.back();
    return true;
}

std::set<std::string, std::less<>> ItalicAssStyles(const LineList& lines) {
    std::set<std::string, std::less<>> italic;
    bool inStyles = false;
    // The positions of Name and Italic in the usual order, as in kStyleFormat; they hold until a
    // "Format:" line says otherwise, so that line has to come before the styles it describes.
    std::size_t nameField = 0, italicField = 8;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = Trim(lines[i]);
        const std::string_view section = AssSectionName(line);
        if (!section.empty()) {
            inStyles = IsAssStylesSection(section);
            continue;
        }
        if (!inStyles) continue;
        if (line.substr(0, 7) == "Format:") {
            const std::vector<std::string_view> names = Fields(line.substr(7), static_cast<std::size_t>(-1));
            for (std::size_t f = 0; f < names.size(); ++f) {
                if (EqualsIgnoringCase(Trim(names[f]), "Name")) nameField = f;
                if (EqualsIgnoringCase(Trim(names[f]), "Italic")) italicField = f;
            }
        } else if (line.substr(0, 6) == "Style:") {
            const std::vector<std::string_view> fields = Fields(line.substr(6), static_cast<std::size_t>(-1));
            // A style line too short to hold both fields is passed over.
            if (nameField >= fields.size() || italicField >= fields.size()) continue;
            const std::string_view value = Trim(fields[italicField]);
            if (value == "-1" || value == "1") italic.emplace(Trim(fields[nameField]));
        }
    }
    return italic;
}

void AppendAssHead(LineSink& sink) {
    sink.push_back("[Script Info]");
    sink.push_back("ScriptType: v4.00+");
    sink.push_back("PlayResX: 384");
    sink.push_back("PlayResY: 288");
    sink.push_back("WrapStyle: 0");
    sink.push_back("ScaledBorderAndShadow: yes");
    sink.push_back("");
    sink.push_back("[V4+ Styles]");
    sink.push_back(kStyleFormat);
    // The values follow the 23 names of kStyleFormat one for one, so a change to either needs the
    // same change in the other.
    sink.push_back(
        "Style: Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,"
        "10,10,10,1");
    sink.push_back("");
    sink.push_back("[Events]");
    // The same ten fields and positions as a default AssEventLayout; AppendAssDialogue writes its
    // values in this order.
    sink.push_back("Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text");
}

void AppendAssDialogue(LineSink& sink, std::int64_t start, std::int64_t end, std::string_view text) {
    std::string line = "Dialogue: 0,";
    AppendAssTime(line, start);
    line += ',';
    AppendAssTime(line, end);
    // Fills Style to Effect, with Name and Effect empty and the margins 0. The last comma closes
    // Effect, so `text` is the tenth field and may hold commas.
    line += ",Default,,0,0,0,,";
    line += text;
    sink.push_back(line);
}

}  // namespace vorin
