#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// ASS and SSA (.ass, .ssa): sections in brackets ("[Script Info]",
// "[V4+ Styles]" or "[V4 Styles]", "[Events]"); in [Events] a "Format:" line
// names the fields of each "Dialogue:" line, Text always last, so that a
// comma in the text is text. Times are "h:mm:ss.cc", counted here in
// hundredths of a second. "Comment:" lines are no subtitles.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "core/LineList.h"
#include "core/LineSink.h"
#include "core/Text.h"
#include "core/format/Subtitle.h"

namespace vorin {

// Where the fields of an event stand, from the section's "Format:" line (or
// the usual ASS order when there is none).
struct AssEventLayout {
    std::size_t fields = 10;
    std::size_t start = 1;
    std::size_t end = 2;
    std::size_t style = 3;
};

// Reads "Format: Layer, Start, End, Style, ..., Text"; false when it names
// no Start, End or Text (the layout is then left as it was).
bool ReadAssFormat(std::string_view line, AssEventLayout& layout);

struct AssEvent {
    std::int64_t start = 0;  // hundredths of a second
    std::int64_t end = 0;
    std::string_view startText;
    std::string_view endText;
    std::string_view style;
    std::string_view text;
};

// One "Dialogue:" line (outer blanks off) by the layout; false for any other
// line and for times that do not read.
bool ReadAssDialogue(std::string_view line, const AssEventLayout& layout, AssEvent& event);

// "0:01:02.34": hours one digit or more, then two digits each; the fraction
// one to three digits (a third is rounded away, as players do).
bool ReadAssTime(std::string_view text, std::int64_t& hundredths);
// Appends "h:mm:ss.cc"; below 0 as 0.
void AppendAssTime(std::string& out, std::int64_t hundredths);

// The section a "[...]" line opens, brackets off, or empty for other lines.
std::string_view AssSectionName(std::string_view trimmed);
inline bool IsAssEventsSection(std::string_view name) { return name == "Events"; }
inline bool IsAssStylesSection(std::string_view name) {
    return name == "V4+ Styles" || name == "V4 Styles" || name == "V4+ styles" || name == "V4 styles";
}

// The names of the styles whose Italic field is set (-1 or 1).
std::set<std::string, std::less<>> ItalicAssStyles(const LineList& lines);

// Calls visit(index, event) for each line of the file, `event` null for a
// line that is no "Dialogue:" line of [Events] whose times read; stops when
// visit returns false.
template <typename Visit>
void ForEachAssLine(const LineList& lines, Visit&& visit) {
    AssEventLayout layout;
    bool inEvents = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = Trim(lines[i]);
        const std::string_view section = AssSectionName(line);
        AssEvent event;
        bool read = false;
        if (!section.empty()) {
            inEvents = IsAssEventsSection(section);
            layout = AssEventLayout{};
        } else if (inEvents) {
            if (line.substr(0, 7) == "Format:")
                ReadAssFormat(line, layout);
            else
                read = ReadAssDialogue(line, layout, event);
        }
        if (!visit(i, read ? &event : static_cast<const AssEvent*>(nullptr))) return;
    }
}

// The events of the file in order: each "Dialogue:" line of [Events] whose
// times read is a subtitle entry of one line, its text the Text field. Every
// other line is an unread entry.
template <typename Visit>
void WalkAss(const LineList& lines, Visit&& visit) {
    SubtitleEntry entry;
    ForEachAssLine(lines, [&](std::size_t i, const AssEvent* event) {
        entry = SubtitleEntry{};
        entry.firstLine = entry.timeLine = i;
        entry.lineEnd = i + 1;
        if (event) {
            entry.kind = EntryKind::Subtitle;
            entry.start = event->start;
            entry.end = event->end;
            entry.hasEnd = true;
            entry.text = event->text;
            entry.startText = event->startText;
            entry.endText = event->endText;
        }
        return visit(static_cast<const SubtitleEntry&>(entry));
    });
}

// The head of a minimal script that libass and the players render: one
// Default style and a play resolution, then the [Events] format line.
void AppendAssHead(LineSink& sink);
// One "Dialogue:" line in the Default style; `text` as ASS spells it.
void AppendAssDialogue(LineSink& sink, std::int64_t start, std::int64_t end, std::string_view text);

}  // namespace vorin
