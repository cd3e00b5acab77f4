#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The fit of a subtitle file to a film: the speed ratio and the offsets that
// lay the subtitles' shown time over the film's speech (or over a reference
// file's subtitles) best.
//
// A time t of the subtitle file, in milliseconds, becomes
//     t × ratio.numerator / ratio.denominator + offsetMs
// with the offset of the stretch its subtitle belongs to. The score of a
// candidate counts, over 10 ms steps, speech under a subtitle and silence
// under none for it, speech under no subtitle and silence under a subtitle
// against it.
//
// The fit runs on the caller's thread and takes a fraction of a second for a
// two-hour film (see SyncToFilm in sync/FilmSpeech.h for the sound, which
// takes longer): a worker thread of the window calls it after the speech.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Progress.h"
#include "core/format/Format.h"
#include "sync/Cues.h"
#include "sync/Speech.h"

namespace vorin {

// A speed ratio as an exact fraction.
struct SpeedRatio {
    std::int64_t numerator = 1;
    std::int64_t denominator = 1;
    double value() const { return static_cast<double>(numerator) / static_cast<double>(denominator); }
    bool isOne() const { return numerator == denominator; }
};

// The ratios tried, from 1 outwards: 1, 24/23.976, 25/24, 25/23.976 and their
// inverses; one further from 1 is taken only when it scores clearly better.
// 23.976 is the decimal retime takes, so 25/23.976 is 25000/23976.
const std::vector<SpeedRatio>& CandidateRatios();

// Offsets beyond this are never taken: a fit that needs one is refused.
inline constexpr std::int64_t kMaxOffsetMs = 10 * 60 * 1000;

struct FitOptions {
    bool splits = true;                         // let stretches of the film have their own offsets
    bool reference = false;                     // the track is a reference file's cues (sharper fits)
    const std::atomic<bool>* cancel = nullptr;  // set from any thread to stop; the fit then says Cancelled
};

// The times of the subtitle file from `fromMs` on (up to the next stretch's
// fromMs) move by `offsetMs` after the ratio. The first stretch's fromMs is
// the lowest 64-bit value, so every time has a stretch; a later one begins
// halfway between the last subtitle of the stretch before and its own first
// (or at its first subtitle's start when the two overlap).
struct FitStretch {
    std::int64_t fromMs = 0;
    std::int64_t offsetMs = 0;
    std::int64_t filmMs = 0;    // where its first subtitle starts in the film after the fit
    std::size_t subtitles = 0;  // how many subtitles it moves
};

enum class FitOutcome {
    Fitted,
    NoCues,    // the file has no subtitle to fit
    NoSpeech,  // the film has no speech (or the reference no subtitle)
    Unclear,   // the best fit does not stand clearly above the rest: another film's subtitles
    TooFar,    // the best fit needs an offset beyond kMaxOffsetMs
    Cancelled,
};

struct FitResult {
    FitOutcome outcome = FitOutcome::NoCues;
    SpeedRatio ratio;                   // the ratio found
    std::vector<FitStretch> stretches;  // at least one when Fitted; more where cuts were found
    // The share of the subtitles' shown time that falls on speech after the
    // fit, 0 to 1 (what the summary calls the score).
    double overlap = 0;
    // How far the best fit stands above the fits at other offsets, in their
    // standard deviations; the fit is refused below a threshold.
    double clarity = 0;
    // The same for the best fit of another ratio, as a measure of how sure the
    // ratio is (0 when only one ratio was scored).
    double runnerUpRatioClarity = 0;
};

// Finds the ratio and offsets that lay `cues` over `track`. Pure: the same
// inputs give the same result on any thread. `progress` gets (step, steps).
FitResult FitCues(const SpeechTrack& track, const std::vector<Cue>& cues, const FitOptions& options,
                  const ProgressFn& progress);

// The new time of a time `ms` of the subtitle file, exactly, as a fraction
// for the caller to round once in the file's unit: numerator / denominator
// milliseconds (ms × ratio + the offset of the stretch `ms` falls in).
struct MappedTime {
    __extension__ __int128 numerator;  // the same type as WideInt (correct/TimeMap.h)
    std::int64_t denominator;
};
MappedTime MapTime(const FitResult& fit, std::int64_t ms);

// The summary vorin-cli prints with -o and the window shows, in Polish, one
// line each: the ratio ("bez zmiany prędkości" or the rate pair), the offset,
// every cut with its time in the film and its change, the score.
std::string FitSummary(const FitResult& fit);

}  // namespace vorin
