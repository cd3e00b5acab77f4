#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert page's conversions, free of any window: every format to TM,
// MDVD, SR and MPL2.

#include <cstddef>
#include <string>
#include <vector>

#include "convert/Markup.h"
#include "core/LineList.h"
#include "core/Progress.h"
#include "core/format/Format.h"

namespace vorin {

// Either the converted lines, or "the frame rate is needed": then nothing was
// produced and the caller asks for the rate and runs the conversion again.
struct ConvertResult {
    bool needsFrameRate = false;
    LineList lines;
};

// `frameRate` 0 means not set. `progress` receives the same calls the page's
// progress bar is driven with. The result carries the source's byte order mark
// and encoding, so it saves like the file it came from. MDVD to TM ends with
// the closing line "00:00:00:"; TM, SR and MPL2 sources give none. An MDVD
// rate line (FindFrameRateLine) is no subtitle: it gives no line.
//
// An MPL2 line goes the way of the SR block it would make (ConvertToSR
// below): to TM its start second as SR to TM takes it, to MDVD its frames as
// SR to MDVD makes them.
//
// Where the rate is asked: MDVD to TM, TM to MDVD and MPL2 to MDVD at the
// first line that reads, SR to MDVD at the first block number (even if that
// block's times then fail to read). MDVD to MDVD, TM to TM, SR to TM and MPL2
// to TM never ask.
ConvertResult ConvertToTM(const LineList& source, SubtitleFormat format, double frameRate, const ProgressFn& progress);
ConvertResult ConvertToMDVD(const LineList& source, SubtitleFormat format, double frameRate,
                            const ProgressFn& progress);

// The same conversions into any sink, line by line as they are made. When the
// frame rate is needed the sink has been given nothing.
enum class ConvertOutcome { Converted, NeedsFrameRate };
ConvertOutcome ConvertToTM(const LineList& source, SubtitleFormat format, double frameRate, LineSink& result,
                           const ProgressFn& progress);
ConvertOutcome ConvertToMDVD(const LineList& source, SubtitleFormat format, double frameRate, LineSink& result,
                             const ProgressFn& progress);

// To SR and to MPL2, from every format. Every time is rounded once, halves to
// the even number, and clamped to what the target holds (SR 0 to
// 99:59:59,999; MPL2 0 to 2147483647 tenths). In TM, MDVD and MPL2 texts "|"
// ends a display line, which becomes a line of the SR block; blank display
// lines are left out, since a blank line ends an SR block.
//
// To SR, blocks numbered from 1, each followed by a blank line:
//   MPL2  times x 100 ms (an empty end: the start plus the MDVD duration of
//         the text, 1, 2 or 3 s).
//   MDVD  ms = Round(frame x 1000 / rate); the rate is asked at the first line
//         that reads.
//   TM    start = the seconds x 1000; end = start + the MDVD duration of the
//         text, cut back to 1 ms before the next subtitle's start when that
//         comes after this start and before this end. A line with an empty
//         (or blank) text makes no block: it ends the subtitle before it at its
//         own time, when that is after its start.
//   SR    the blocks that read, renumbered; the text lines as the block walk
//         reads them (blank lines out, trailing blanks off).
// To MPL2, "[start][end]text":
//   SR    tenths = Round(ms / 100), the text lines joined by "|".
//   MDVD  tenths = Round(frame x 10 / rate); the rate asked as above.
//   TM    as to SR, in tenths (cut back to 1 tenth before the next start).
//   MPL2  the lines that read, with their outer blanks removed.
ConvertOutcome ConvertToSR(const LineList& source, SubtitleFormat format, double frameRate, LineSink& result,
                           const ProgressFn& progress);
ConvertOutcome ConvertToMPL2(const LineList& source, SubtitleFormat format, double frameRate, LineSink& result,
                             const ProgressFn& progress);

// A code the target has no counterpart for, and the line of the result it
// stands in (from 1; for SR the block's first text line).
struct UnmatchedCode {
    std::size_t line = 0;
    std::string code;
};

// What a conversion does with formatting. Carried (Markup.h), italics, bold,
// underline and colour are written as the target spells them, and a text
// without formatting keeps its bytes; not carried, every text is copied as
// the rules above say, codes and all.
struct ConvertOptions {
    bool carryMarkup = true;
    UnmatchedCodes unmatched = UnmatchedCodes::Keep;
    std::vector<UnmatchedCode>* listed = nullptr;  // filled when given
};

// Any target by its format (SubtitleFormat::None gives nothing), into a sink or a list;
// without options the texts are copied as they are.
ConvertOutcome ConvertTo(SubtitleFormat target, const LineList& source, SubtitleFormat format, double frameRate,
                         LineSink& result, const ProgressFn& progress, const ConvertOptions& options);
ConvertResult ConvertTo(SubtitleFormat target, const LineList& source, SubtitleFormat format, double frameRate,
                        const ProgressFn& progress, const ConvertOptions& options);
ConvertOutcome ConvertTo(SubtitleFormat target, const LineList& source, SubtitleFormat format, double frameRate,
                         LineSink& result, const ProgressFn& progress);
ConvertResult ConvertTo(SubtitleFormat target, const LineList& source, SubtitleFormat format, double frameRate,
                        const ProgressFn& progress);

}  // namespace vorin
