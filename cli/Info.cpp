// SPDX-License-Identifier: GPL-3.0-or-later
#include <cinttypes>
#include <cstdio>

#include "cli/Cli.h"
#include "core/DecimalText.h"
#include "core/LineFile.h"
#include "core/LineList.h"
#include "core/Text.h"
#include "core/TimeCodes.h"
#include "core/format/Ass.h"
#include "core/format/Detect.h"
#include "core/format/Format.h"
#include "core/format/Mdvd.h"
#include "core/format/Mpl2.h"
#include "core/format/Sr.h"
#include "core/format/Subtitles.h"
#include "core/format/Tm.h"
#include "core/format/Vtt.h"
#include "translations/Language.h"

namespace vorin::cli {

namespace {

// The breaks of the file: "CRLF", "LF" or "CR" when all are of one kind,
// "mixed" otherwise, "none" in a file of one line without a break.
const char* LineEndsName(const LineList& lines) {
    const LineList::Breaks breaks = lines.breaks();
    const int kinds = int{breaks.crlf} + int{breaks.lf} + int{breaks.cr};
    if (kinds == 0) return "none";
    if (kinds > 1) return "mixed";
    return breaks.crlf ? "CRLF" : breaks.lf ? "LF" : "CR";
}

std::string Clock(std::int64_t h, std::int64_t m, std::int64_t s, std::int64_t ms = -1) {
    char text[96];
    if (ms < 0)
        std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64 ":%02" PRId64, h, m, s);
    else
        std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64 ":%02" PRId64 ",%03" PRId64, h, m, s, ms);
    return text;
}

// The subtitles as every page reads them (WalkSubtitles), and the start of
// the first and the end of the last (a TM subtitle has no end: its start), as
// the format writes times: frames in braces for MDVD, tenths of a second in
// brackets for MPL2, clocks for TM and SR.
struct Timing {
    std::size_t subtitles = 0;
    std::string first;
    std::string last;
};

std::string TimeText(SubtitleFormat format, std::int64_t count, const ClockTime& clock) {
    switch (format) {
        case SubtitleFormat::Mdvd:
            return "{" + Decimal(count) + "}";
        case SubtitleFormat::Mpl2:
            return "[" + Decimal(count) + "]";
        // A time before the start shows with its sign in front.
        case SubtitleFormat::Tm:
            if (count < 0) return "-" + Clock(-count / 3600, -count / 60 % 60, -count % 60);
            return Clock(clock.hours, clock.minutes, clock.seconds);
        case SubtitleFormat::Sr:
            if (count < 0) return "-" + Clock(-count / 3600000, -count / 60000 % 60, -count / 1000 % 60, -count % 1000);
            return Clock(clock.hours, clock.minutes, clock.seconds, clock.milliseconds);
        case SubtitleFormat::Vtt:
        case SubtitleFormat::Ass: {
            std::string text;
            if (format == SubtitleFormat::Vtt)
                AppendVttClock(text, count);
            else
                AppendAssTime(text, count);
            return text;
        }
        case SubtitleFormat::None:
            break;
    }
    return {};
}

Timing TimingOf(const LineList& lines, SubtitleFormat format) {
    Timing timing;
    std::int64_t lastEnd = 0;
    ClockTime lastEndClock;
    ForEachSubtitle(lines, format, [&](const SubtitleEntry& subtitle) {
        if (timing.subtitles++ == 0) timing.first = TimeText(format, subtitle.start, subtitle.startClock);
        lastEnd = subtitle.end;
        lastEndClock = subtitle.endClock;
        return true;
    });
    if (timing.subtitles != 0) timing.last = TimeText(format, lastEnd, lastEndClock);
    return timing;
}

}  // namespace

// info FILE: what the program makes of a file, one key=value a line.
int RunInfo(const std::vector<std::string>& args) {
    Arguments parsed;
    if (!ParseArguments(args, {}, {}, parsed)) return kUsage;
    if (parsed.files.size() != 1 || parsed.output)
        return Usage(QT_TRANSLATE_NOOP("vorin", "info przyjmuje dokładnie jeden plik"));
    const std::string& path = parsed.files[0];
    // One read of the file, mapped: the lines know the breaks they had (in
    // the text of a UTF-16 file), and one walk counts the subtitles.
    LineList lines;
    FileError error;
    if (!MapLineList(path, lines, error)) return Refuse(error.message);
    const SubtitleFormat format = DetectFormat(lines);
    const FrameRateLine rateLine = format == SubtitleFormat::Mdvd ? FindFrameRateLine(lines) : FrameRateLine{};
    const Timing timing = TimingOf(lines, format);
    const char* const lineEnds = LineEndsName(lines);
    if (!StillAsRead(lines, path)) return kRefused;
    std::printf("format=%s\n", FormatName(format));
    std::printf("encoding=%s\n", EncodingName(lines.encoding()));
    std::printf("bom=%s\n", lines.hasBom() ? "yes" : "no");
    std::printf("line_ends=%s\n", lineEnds);
    std::printf("lines=%zu\n", lines.size());
    // The rate an MDVD file says in its first line ({1}{1}23.976), as it says it.
    if (rateLine.found) std::printf("fps=%.*s\n", static_cast<int>(rateLine.text.size()), rateLine.text.data());
    std::printf("subtitles=%zu\n", timing.subtitles);
    if (timing.subtitles != 0) {
        std::printf("first=%s\n", timing.first.c_str());
        std::printf("last=%s\n", timing.last.c_str());
    }
    if (!FlushStdout()) return Refuse(kStdoutFailed);
    return kDone;
}

}  // namespace vorin::cli
