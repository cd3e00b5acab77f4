#pragma once
// The Convert page's two conversions, free of any window.

#include "core/Formats.h"
#include "core/LineList.h"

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
// the closing line "00:00:00:"; TM and SR sources give none.
//
// Where the rate is asked: MDVD to TM and TM to MDVD at the first line that
// reads, SR to MDVD at the first block number (even if that block's times then
// fail to read). MDVD to MDVD, TM to TM and SR to TM never ask.
ConvertResult ConvertToTM(const LineList& source, SubtitleFormat format, double frameRate,
                          const ProgressFn& progress);
ConvertResult ConvertToMDVD(const LineList& source, SubtitleFormat format, double frameRate,
                            const ProgressFn& progress);

// The same conversions into any sink, line by line as they are made. When the
// frame rate is needed the sink has been given nothing.
enum class ConvertOutcome { Converted, NeedsFrameRate };
ConvertOutcome ConvertToTM(const LineList& source, SubtitleFormat format, double frameRate,
                           LineSink& result, const ProgressFn& progress);
ConvertOutcome ConvertToMDVD(const LineList& source, SubtitleFormat format, double frameRate,
                             LineSink& result, const ProgressFn& progress);

}  // namespace vorin
