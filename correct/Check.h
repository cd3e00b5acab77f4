#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The timing check and its repair: what frame-rate changes, stretches, joins
// and invented TM ends leave behind (overlaps, flashes, subtitles too fast to
// read, lines too long), found per subtitle, and the times put right where
// that can be done without touching anything else.
//
// Times are in the file's own unit (`perSecond` of them a second: SR 1000,
// MPL2 10, MDVD the frame rate; TM, whose ends are made up, in milliseconds),
// so that a repair moves an end by exactly one unit and never rounds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/LineList.h"
#include "core/LineSink.h"
#include "core/format/Format.h"

namespace vorin {

struct TimedSubtitle {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::vector<std::string> lines;  // display lines, formatting taken off
    // The sort moves a subtitle only among those of its stretch, counted from
    // 0 in the file's order: an ASS event read by another [Events] section or
    // "Format:" line would read otherwise there. Every other format is one
    // stretch.
    std::size_t stretch = 0;
};

struct CheckLimits {
    std::int64_t minDurationMs = 1000;
    double maxCps = 20;              // characters a second
    std::size_t maxLineLength = 42;  // characters of one display line
    std::size_t maxLines = 2;
};

enum class FindingKind {
    Overlap,      // ends after the next one starts
    Inside,       // the next one starts and ends while this one shows
    NotPositive,  // ends at or before its start
    Short,        // shows for less than the minimum
    Fast,         // more characters a second than the limit
    LongLine,     // a display line longer than the limit
    ManyLines,    // more display lines than the limit
    OutOfOrder,   // starts before the one before it
    Empty,        // no text
};
inline constexpr std::size_t kFindingKinds = 9;

struct Finding {
    std::size_t subtitle = 0;  // from 0, in the file's order
    FindingKind kind = FindingKind::Overlap;
    bool operator==(const Finding& other) const { return subtitle == other.subtitle && kind == other.kind; }
};

// The check one subtitle at a time, for files too large to hold their
// subtitles twice: `found` hears of every finding, by subtitle and then in
// the order of the kinds above; a subtitle is checked once the next one is
// added (or at finish()). `utf8` says how to count characters.
class TimingCheck {
public:
    TimingCheck(double perSecond, const CheckLimits& limits, bool utf8, std::function<void(const Finding&)> found);
    void add(TimedSubtitle subtitle);
    void finish();

private:
    double perSecond_;
    CheckLimits limits_;
    bool utf8_;
    std::function<void(const Finding&)> found_;
    TimedSubtitle before_, current_;
    std::size_t count_ = 0;
};

// Every finding of a list of subtitles, as TimingCheck finds them.
std::vector<Finding> CheckTiming(const std::vector<TimedSubtitle>& subtitles, double perSecond,
                                 const CheckLimits& limits, bool utf8);

// Puts right what the check finds and can be put right, and nothing else:
// - an end after the next start moves to one unit before it, never below its
//   own start (a subtitle inside another is the same case);
// - a subtitle shorter than the minimum, or too fast to read, grows towards
//   the duration it needs, into the gap after it and never into the next;
// - with `sort`, subtitles out of order are first put in order by their start
//   within each stretch (those that start together keep theirs).
// Starts never change, so a second repair changes nothing. Gives the order the
// subtitles end up in (indexes into the input).
std::vector<std::size_t> RepairTiming(std::vector<TimedSubtitle>& subtitles, double perSecond,
                                      const CheckLimits& limits, bool utf8, bool sort);

// ---- The same over a file's lines ----

// One subtitle of a file: its lines from `firstLine` up to the next one's, and
// where its times stand.
struct CheckedSubtitle {
    TimedSubtitle timed;
    std::size_t firstLine = 0;
    std::size_t endLine = 0;   // one past its last line
    std::size_t timeLine = 0;  // the line holding its times
};

struct CheckedFile {
    SubtitleFormat format = SubtitleFormat::None;
    double perSecond = 0;  // 0: an MDVD file without a rate
    std::vector<CheckedSubtitle> subtitles;
};

// The subtitles of a file as the time correction reads them: MDVD lines (not
// the rate line), TM lines (not the closing line; the end is the start plus
// the duration the conversions give its text, cut back before the next start),
// SR blocks whose two times read, MPL2 lines (an empty end as the conversions
// work it out), WebVTT cues, ASS events (a new stretch after each section
// line and each "Format:" line). `frameRate` 0 takes the MDVD file's rate
// line, when it has one.
CheckedFile ReadCheckedFile(const LineList& lines, SubtitleFormat format, double frameRate);
// The same subtitles handed to `visit` one at a time, in order; gives the
// unit their times are in, as CheckUnits does.
double WalkCheckedFile(const LineList& lines, SubtitleFormat format, double frameRate,
                       const std::function<void(CheckedSubtitle&&)>& visit);
// The units a second of the file's times: 0 for an MDVD file without a rate
// (`frameRate` 0 and no rate line).
double CheckUnits(const LineList& lines, SubtitleFormat format, double frameRate);

// How many findings of each kind the file's subtitles have, read one at a
// time. Without a frame rate an MDVD file's durations are not checked.
using FindingCounts = std::array<std::size_t, kFindingKinds>;
FindingCounts CountFindings(const LineList& lines, SubtitleFormat format, double frameRate, const CheckLimits& limits);

// The file's lines with the repaired times: the lines of a subtitle whose times
// changed get their times rewritten, every other line stays as it is; with
// `sort` the subtitles' lines move in order. The lines that end an ASS
// stretch (a section or "Format:" line, what follows it up to the next event,
// and the blank lines before it) stay after the stretch. TM has no ends to
// repair: only the order changes.
void RepairFile(const LineList& lines, const CheckedFile& file, const CheckLimits& limits, bool sort, LineSink& result);

}  // namespace vorin
