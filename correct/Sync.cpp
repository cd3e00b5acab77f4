// SPDX-License-Identifier: GPL-3.0-or-later
#include "correct/Sync.h"

#include <algorithm>

#include "core/format/Subtitles.h"
#include "correct/TimeMap.h"

namespace vorin {

namespace {

// The subtitles' unit per second as a fraction: frames at the rate, the
// format's own unit otherwise.
void UnitsPerSecond(SubtitleFormat format, const ExactRate& rate, WideInt& numerator, WideInt& denominator) {
    numerator = std::max<std::int64_t>(1, FormatOf(format).unitsPerSecond);
    denominator = 1;
    if (CountsFrames(format)) {
        numerator = rate.numerator;
        denominator = rate.denominator;
    }
}

// New times are clamped to +-2^40 ms (some 35 years), which keeps every
// product below 2^127.
std::int64_t Clamped(std::int64_t milliseconds) {
    constexpr std::int64_t kLimit = std::int64_t{1} << 40;
    return milliseconds > kLimit ? kLimit : milliseconds < -kLimit ? -kLimit : milliseconds;
}

// The checks, and the starts t1 and t2 of the two subtitles.
SyncResult FindPoints(const LineList& lines, SubtitleFormat format, const SyncPoint& first, const SyncPoint& second,
                      std::int64_t& t1, std::int64_t& t2) {
    SyncResult sync;
    t1 = 0;
    t2 = 0;
    ForEachSubtitle(lines, format, [&](const SubtitleEntry& subtitle) {
        const auto number = static_cast<std::int64_t>(++sync.subtitles);
        if (number == first.subtitle) t1 = subtitle.start;
        if (number == second.subtitle) t2 = subtitle.start;
        return true;
    });
    const auto count = static_cast<std::int64_t>(sync.subtitles);
    if (first.subtitle < 1 || second.subtitle < 1 || first.subtitle > count || second.subtitle > count) {
        sync.outcome = SyncOutcome::PastLast;
        return sync;
    }
    if (first.subtitle == second.subtitle) {
        sync.outcome = SyncOutcome::SameSubtitle;
        return sync;
    }
    if (t1 == t2) sync.outcome = SyncOutcome::EqualTimes;
    return sync;
}

}  // namespace

SyncResult CheckSyncPoints(const LineList& lines, SubtitleFormat format, const SyncPoint& first,
                           const SyncPoint& second) {
    std::int64_t t1, t2;
    return FindPoints(lines, format, first, second, t1, t2);
}

SyncResult Synchronise(const LineList& lines, SubtitleFormat format, const SyncPoint& first, const SyncPoint& second,
                       const ExactRate& rate, LineSink& result, const ProgressFn& progress) {
    std::int64_t t1, t2;
    const SyncResult sync = FindPoints(lines, format, first, second, t1, t2);
    if (sync.outcome != SyncOutcome::Synchronised) return sync;
    // In the file's units: U × (a + (t - t1)(b - a) / (t2 - t1)) / 1000, with U
    // = un / ud units per second, as one fraction rounded once.
    WideInt un, ud;
    UnitsPerSecond(format, rate, un, ud);
    const WideInt a = Clamped(first.milliseconds), b = Clamped(second.milliseconds);
    const WideInt span = WideInt{t2} - t1;
    const WideInt divisor = 1000 * ud * span;
    const TimeMapping map = [=](std::int64_t t) {
        return RoundQuotient(un * (a * span + (WideInt{t} - t1) * (b - a)), divisor);
    };
    MapTimes(lines, format, map, {}, result, progress);
    return sync;
}

std::optional<std::size_t> SubtitleAtLine(const LineList& lines, SubtitleFormat format, std::size_t lineIndex) {
    std::size_t number = 0;
    ForEachSubtitle(lines, format, [&](const SubtitleEntry& subtitle) {
        if (subtitle.firstLine > lineIndex) return false;
        ++number;
        return true;
    });
    if (number == 0) return std::nullopt;
    return number;
}

}  // namespace vorin
