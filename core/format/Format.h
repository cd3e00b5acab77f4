#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The subtitle formats Vorin reads and writes, and the table of what differs
// between them only by a name, a unit or a suffix. Whoever needs one of those
// reads it here instead of asking which format it is.
//
// To add a format:
//  1. Give it a value in SubtitleFormat and a row in kFormats (the rows'
//     order is the order names are listed in, as in the usage of convert).
//  2. Write its module, core/format/NAME.h and .cpp: its line readers and
//     writers, its time-line rules, and its case of the subtitle walk
//     (core/format/Subtitles.h), which shift, retime, sync, info and the movie
//     data panel then read it by.
//  3. Recognise it in Detect.cpp, after the formats before it, so that no
//     file they recognise changes format.
//  4. Convert from it and to it (convert/Convert.cpp), write a moved subtitle
//     (correct/TimeMap.cpp), and join and cut it (joinsplit/JoinSplit.cpp).
//  5. Tests beside the others' and a fuzz target over its reader (fuzz/).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The save filter is a text of the window, marked for its translation.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

namespace vorin {

enum class SubtitleFormat : std::uint8_t { None, Mdvd, Tm, Sr, Mpl2, Vtt, Ass };

struct FormatRow {
    SubtitleFormat id;
    const char* name;         // what detect and info print: "SR"
    const char* commandName;  // convert --to takes it: "sr"
    // The format's time unit: this many to a second; 0 for frames, which
    // are as many to a second as the film's frame rate.
    std::int64_t unitsPerSecond;
    const char* suffixes;  // the file name suffixes, ";" between them
    // The save dialog's filter for a result in this format ("description|
    // patterns" pairs); empty: the window's plain text filter.
    const char* saveFilter;
    // Written in UTF-8 whatever the source was in (WebVTT knows no other).
    bool utf8Only = false;
};

// The formats in the order they are listed in; no row for SubtitleFormat::None.
inline constexpr std::array<FormatRow, 6> kFormats = {{
    {SubtitleFormat::Tm, "TM", "tm", 1, "txt", ""},
    {SubtitleFormat::Mdvd, "MDVD", "mdvd", 0, "txt;sub", ""},
    {SubtitleFormat::Sr, "SR", "sr", 1000, "srt",
     QT_TRANSLATE_NOOP("vorin", "Podpisy SR (*.srt)|*.srt|Podpisy (*.txt)|*.txt")},
    {SubtitleFormat::Mpl2, "MPL2", "mpl2", 10, "txt", ""},
    {SubtitleFormat::Vtt, "VTT", "vtt", 1000, "vtt", QT_TRANSLATE_NOOP("vorin", "Podpisy WebVTT (*.vtt)|*.vtt"), true},
    {SubtitleFormat::Ass, "ASS", "ass", 100, "ass;ssa",
     QT_TRANSLATE_NOOP("vorin", "Podpisy ASS/SSA (*.ass *.ssa)|*.ass;*.ssa")},
}};

// The row of a format; SubtitleFormat::None has one of its own, named "none",
// with no command name and no unit.
const FormatRow& FormatOf(SubtitleFormat format);

// "MDVD", "TM", "SR", "MPL2", "none".
inline const char* FormatName(SubtitleFormat format) { return FormatOf(format).name; }

// Its times are frames: a clock time needs the frame rate.
inline bool CountsFrames(SubtitleFormat format) {
    return format != SubtitleFormat::None && FormatOf(format).unitsPerSecond == 0;
}

// The format a command line names ("sr"); false when it names none.
bool FormatFromCommandName(std::string_view name, SubtitleFormat& format);

// The command names in the table's order, `separator` between them and
// `last` before the last one: "tm, mdvd, sr albo mpl2".
std::string CommandNames(std::string_view separator, std::string_view last);

}  // namespace vorin
