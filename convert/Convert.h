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
// progress bar is driven with.
ConvertResult ConvertToTM(const LineList& source, SubtitleFormat format, double frameRate,
                          const ProgressFn& progress);
ConvertResult ConvertToMDVD(const LineList& source, SubtitleFormat format, double frameRate,
                            const ProgressFn& progress);

}  // namespace vorin
