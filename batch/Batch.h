#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Many subtitle files converted to one format, one after another, free of any
// window: the Convert page's batch panel runs it on a thread of its own. Each
// file goes as `vorin-cli convert --to FORMAT [--fps RATE] FILE -o OUT` takes
// it: the same conversion with formatting carried, the same bytes, in the
// source's own encoding (WebVTT always in UTF-8), written through the safe save.
//
// A result never takes the place of a file that is there: its name is the
// source's with the target's suffix, and when a file of that name exists,
// " (2)", " (3)", … goes before the suffix, the first number that is free.
// The save makes a new file only, so a name another program takes while the
// result is written is left to it and the next number is taken.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/Progress.h"
#include "core/format/Format.h"
#include "correct/Check.h"

namespace vorin {

// True when a file (or a link, even one that leads nowhere) has that name.
using NameTaken = std::function<bool(const std::string& path)>;
bool NameTakenOnDisk(const std::string& path);

// Where the result of `source` in `target` is written: in `folder`, or beside
// the source when `folder` is empty. The source's name loses its last suffix
// (a name that starts with its only dot keeps it: ".napisy") and gets the
// target's first one from the format table; a name taken gets the first free
// number from 2 before the suffix: "film.srt", "film (2).srt", "film (3).srt".
std::string BatchOutputName(const std::string& source, SubtitleFormat target, const std::string& folder,
                            const NameTaken& taken);

// The subtitle files directly in a folder (not in its subfolders), by the
// suffixes of the format table in any case, in the natural order of their
// names: numbers by value ("a2" before "a10") and letters by the Polish
// alphabet ("a", "ą", "b", with no regard to case); empty when the folder
// cannot be read.
std::vector<std::string> SubtitleFilesIn(const std::string& folder);

struct BatchOptions {
    SubtitleFormat target = SubtitleFormat::Sr;
    // Frames per second for conversions between frames and clock times; 0:
    // none given, and then an MDVD file's own rate line gives it, as the
    // movie data panel offers that rate.
    double frameRate = 0;
    std::string folder;  // where the results go; empty: beside each source
};

enum class BatchOutcome {
    Converted,
    ReadFailed,       // `detail` says why
    UnknownFormat,    // no format recognised
    FrameRateNeeded,  // between frames and clock times, with no rate
    WriteFailed,      // `detail` says why; nothing was written
    OutOfMemory,      // the file was given up; nothing was written
    Cancelled,        // stopped before its result was saved: nothing was written
};

struct BatchResult {
    std::string source;
    BatchOutcome outcome = BatchOutcome::Cancelled;
    std::string output;  // the file written, when converted
    std::string detail;  // why a file could not be read or written
    // The timing check of the written result (its findings by kind), when
    // its times can be checked: frames need the rate.
    bool checked = false;
    FindingCounts findings{};
};

// Converts one file; `cancel`, once set, stops it before its result is saved.
// `progress` hears of the conversion as the page's progress bar does.
BatchResult ConvertBatchFile(const std::string& source, const BatchOptions& options, const std::atomic<bool>& cancel,
                             const ProgressFn& progress, const NameTaken& taken = NameTakenOnDisk);

// What a run tells while it works: the file it starts (its index), progress
// within it, and each file's result as it is known.
struct BatchEvents {
    std::function<void(std::size_t index)> started;
    ProgressFn progress;
    std::function<void(std::size_t index, const BatchResult& result)> done;
};

// Every file in turn. Once `cancel` is set, the file at work is given up
// before its result is saved and the files after it are not begun: each of
// them is Cancelled.
std::vector<BatchResult> RunBatch(const std::vector<std::string>& sources, const BatchOptions& options,
                                  const std::atomic<bool>& cancel, const BatchEvents& events,
                                  const NameTaken& taken = NameTakenOnDisk);

}  // namespace vorin
