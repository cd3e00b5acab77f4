// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/Fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>

#include <kissfft/kiss_fftr.h>

#include "correct/TimeMap.h"

namespace vorin {

namespace {

constexpr std::int64_t kMaxOffsetSteps = kMaxOffsetMs / kStepMs;
// The fit must stand this many standard deviations above the scores of the
// other offsets; the subtitles of another film reach some 4 to 5, a true fit
// 9 (with cuts that leave no stretch most of the film) to 20.
constexpr double kMinClarity = 7.0;
constexpr double kMinClarityReference = 9.0;
// A subtitle's territory takes at most this much of the gap on either side.
constexpr std::int64_t kGapReach = 300;  // steps, 3 s
// The offsets the correlation is computed for: beyond the limit as well, to
// tell a file that fits only further off (refused as such) from one that fits
// nowhere.
constexpr std::int64_t kSearchSteps = 15 * 60 * 100;
// The transform size of the correlation's blocks: room for a block of the
// cues and the film a search's reach on either side of it.
constexpr std::size_t kBlockFft = std::size_t{1} << 18;
static_assert(static_cast<std::int64_t>(kBlockFft) > 2 * kSearchSteps + 10000);
// How far around a peak its plateau is looked for.
constexpr std::int64_t kPlateau = 60;  // steps
// Offsets up to this are left out when there is no speed change.
constexpr std::int64_t kNoCorrection = 10;  // steps, 0.1 s
// How far a stretch's offset is refined around the peak that proposed it:
// a part's peak lies off when the part holds subtitles of two stretches.
constexpr std::int64_t kStretchReach = 60;  // steps
// Half the width of the moving average the ripples are measured against.
constexpr std::size_t kBaselineHalfWidth = 3000;  // steps, 30 s
// Offsets closer than this to the best belong to its peak, not to the rest.
constexpr std::int64_t kPeakHalfWidth = 500;  // steps, 5 s
// What a change of offset costs, in steps of agreement (speech under a
// subtitle, silence under none): a stretch must gain more than this over
// the offset of its neighbours to have its own.
constexpr std::int64_t kChangePenalty = 1500;
constexpr std::int64_t kChangePenaltyReference = 1000;
// A stretch's own offset must raise a peak this clear in the correlation of
// the whole file, one of the kMostPeaks clearest.
constexpr double kMinPeakClarity = 3.0;
constexpr std::size_t kMostPeaks = 8;
// Parts of this many subtitles are fitted on their own, and where one fits
// this clearly, its offset is one a stretch may take; no more than
// kMostCandidates offsets in all.
constexpr std::size_t kPartCues = 40;
constexpr double kMinPartClarity = 6.0;
constexpr std::size_t kMostCandidates = 24;
// The fewest subtitles a stretch of its own offset holds.
constexpr std::size_t kMinStretch = 8;
// How much more clearly than a ratio nearer 1 another must fit to be taken.
constexpr double kRatioMargin = 0.03;
// With cuts, no single offset may fit most of the file; then the fit stands
// when most of these parts of the file (by their subtitles) fit clearly on
// their own.
constexpr std::size_t kParts = 3;

struct FreeFft {
    void operator()(kiss_fftr_cfg cfg) const { kiss_fftr_free(cfg); }
};
using Fft = std::unique_ptr<std::remove_pointer_t<kiss_fftr_cfg>, FreeFft>;

// The cues after a ratio, in steps, sorted by start, with the bounds of each
// one's territory: from halfway after the one before to halfway before the
// one after, where its agreement with the film is counted.
struct Scaled {
    std::vector<std::int64_t> start, end;              // steps
    std::vector<std::int64_t> from, to;                // territory, steps
    std::vector<std::int64_t> sourceStart, sourceEnd;  // ms, as in the file
};

Scaled ScaleCues(const std::vector<Cue>& sorted, const SpeedRatio& ratio) {
    Scaled s;
    const std::size_t n = sorted.size();
    for (const Cue& cue : sorted) {
        const WideInt a = WideInt{cue.startMs} * ratio.numerator, b = WideInt{cue.endMs} * ratio.numerator;
        const std::int64_t den = ratio.denominator * kStepMs;
        // Down to the step, before 0 as well as after it.
        auto step = [den](WideInt ms) {
            WideInt q = ms / den;
            if (ms % den != 0 && ms < 0) --q;
            return static_cast<std::int64_t>(q);
        };
        s.start.push_back(step(a));
        s.end.push_back(std::max(s.start.back(), step(b)));
        s.sourceStart.push_back(cue.startMs);
        s.sourceEnd.push_back(cue.endMs);
    }
    s.from.resize(n);
    s.to.resize(n);
    std::int64_t reach = std::numeric_limits<std::int64_t>::min();
    for (std::size_t j = 0; j < n; ++j) {
        if (j == 0)
            s.from[j] = s.start[j];
        else
            s.from[j] = s.start[j] > reach ? reach + (s.start[j] - reach) / 2 : s.start[j];
        if (j > 0) s.to[j - 1] = s.from[j];
        reach = std::max(reach, s.end[j]);
    }
    if (n > 0) s.to[n - 1] = std::max(reach, s.from[n - 1]);
    // A long gap says little (a cut, a song without subtitles) and would
    // let its subtitle win a place by the silence around it alone.
    for (std::size_t j = 0; j < n; ++j) {
        s.from[j] = std::max(s.from[j], s.start[j] - kGapReach);
        s.to[j] = std::min(s.to[j], std::max(s.end[j], s.from[j]) + kGapReach);
    }
    return s;
}

// Prefix sums of the speech track: agreement of any span at any offset in
// constant time.
class Prefix {
public:
    // 32 bits are enough for a day of steps.
    explicit Prefix(const SpeechTrack& track) : sum_(track.size() + 1, 0) {
        for (std::size_t i = 0; i < track.size(); ++i) sum_[i + 1] = sum_[i] + (track[i] ? 1 : 0);
    }
    // Speech steps in [a, b).
    std::int64_t speech(std::int64_t a, std::int64_t b) const {
        const auto n = static_cast<std::int64_t>(sum_.size()) - 1;
        a = std::clamp<std::int64_t>(a, 0, n);
        b = std::clamp<std::int64_t>(b, a, n);
        return sum_[static_cast<std::size_t>(b)] - sum_[static_cast<std::size_t>(a)];
    }
    // +1 for speech, -1 for none over [a, b); outside the film nothing
    // counts, as in the correlation, so that a subtitle of a part the copy
    // lacks weighs the same wherever it falls.
    std::int64_t signedSpeech(std::int64_t a, std::int64_t b) const {
        const auto n = static_cast<std::int64_t>(sum_.size()) - 1;
        a = std::clamp<std::int64_t>(a, 0, n);
        b = std::clamp<std::int64_t>(b, a, n);
        return 2 * speech(a, b) - (b - a);
    }

private:
    std::vector<std::int32_t> sum_;
};

// The agreement of cue j's territory moved by `offset` steps: speech under
// the cue for, silence under it against, and the other way round in the
// gaps of its territory.
std::int64_t TerritoryScore(const Prefix& p, const Scaled& s, std::size_t j, std::int64_t offset) {
    const std::int64_t a = s.from[j] + offset, b = s.to[j] + offset;
    const std::int64_t cs = std::clamp(s.start[j] + offset, a, b), ce = std::clamp(s.end[j] + offset, cs, b);
    return p.signedSpeech(cs, ce) - p.signedSpeech(a, cs) - p.signedSpeech(ce, b);
}

// The correlation of the film with one ratio's cues at every offset.
// The correlation of the film with one ratio's cues at every offset the fit
// looks at, -kSearchSteps to kSearchSteps.
struct Correlation {
    std::vector<float> values;  // offset o at index o + kSearchSteps

    double at(std::int64_t offset) const { return values[static_cast<std::size_t>(offset + kSearchSteps)]; }
    std::int64_t lowest() const { return -kSearchSteps; }
    std::int64_t highest() const { return values.empty() ? -kSearchSteps - 1 : kSearchSteps; }
};

struct Peak {
    std::int64_t offset = 0;
    double score = -std::numeric_limits<double>::infinity();
    double clarity = 0;
};

// The best offset within [lo, hi] and how far it stands above the rest. The
// scores drift slowly with the offset (how much of the film the subtitles
// cover, how talkative that part is), so the rest is measured after taking
// away a moving average of 60 s: what is left is the sharp peak of a true
// fit against the ripples any subtitles raise on any film.
Peak FindPeak(const Correlation& c, std::int64_t lo, std::int64_t hi) {
    Peak peak;
    lo = std::max(lo, c.lowest());
    hi = std::min(hi, c.highest());
    if (hi < lo) return peak;
    const auto count = static_cast<std::size_t>(hi - lo + 1);
    std::vector<double> sums(count + 1, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double v = c.at(lo + static_cast<std::int64_t>(i));
        sums[i + 1] = sums[i] + v;
        if (v > peak.score) {
            peak.score = v;
            peak.offset = lo + static_cast<std::int64_t>(i);
        }
    }
    auto ripple = [&](std::size_t i) {
        const std::size_t a = i >= kBaselineHalfWidth ? i - kBaselineHalfWidth : 0;
        const std::size_t b = std::min(count, i + kBaselineHalfWidth + 1);
        return c.at(lo + static_cast<std::int64_t>(i)) - (sums[b] - sums[a]) / static_cast<double>(b - a);
    };
    double sum = 0, squares = 0;
    std::int64_t others = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (std::llabs(lo + static_cast<std::int64_t>(i) - peak.offset) <= kPeakHalfWidth) continue;
        const double v = ripple(i);
        sum += v;
        squares += v * v;
        ++others;
    }
    if (others > 1) {
        const double mean = sum / static_cast<double>(others);
        const double deviation = std::sqrt(std::max(0.0, squares / static_cast<double>(others) - mean * mean));
        peak.clarity = deviation > 0 ? (ripple(static_cast<std::size_t>(peak.offset - lo)) - mean) / deviation : 0;
    }
    return peak;
}

// The exact agreement of all cues at one offset (the FFT's is in floats).
std::int64_t ExactScore(const Prefix& p, const Scaled& s, std::int64_t offset) {
    std::int64_t total = 0;
    for (std::size_t j = 0; j < s.start.size(); ++j) total += TerritoryScore(p, s, j, offset);
    return total;
}

// The offsets within the limit where the correlation peaks clearly above its
// ripples (kMinPeakClarity), at most kMostPeaks of them, at least a peak's
// width apart; `best` first.
std::vector<std::int64_t> StandingOut(const Correlation& c, std::int64_t best) {
    const std::int64_t lo = -kMaxOffsetSteps, hi = kMaxOffsetSteps;
    const auto count = static_cast<std::size_t>(hi - lo + 1);
    std::vector<double> sums(count + 1, 0.0);
    for (std::size_t i = 0; i < count; ++i) sums[i + 1] = sums[i] + c.at(lo + static_cast<std::int64_t>(i));
    std::vector<double> ripple(count);
    double sum = 0, squares = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t a = i >= kBaselineHalfWidth ? i - kBaselineHalfWidth : 0;
        const std::size_t b = std::min(count, i + kBaselineHalfWidth + 1);
        ripple[i] = c.at(lo + static_cast<std::int64_t>(i)) - (sums[b] - sums[a]) / static_cast<double>(b - a);
        sum += ripple[i];
        squares += ripple[i] * ripple[i];
    }
    const double mean = sum / static_cast<double>(count);
    const double deviation = std::sqrt(std::max(0.0, squares / static_cast<double>(count) - mean * mean));
    std::vector<std::pair<double, std::int64_t>> peaks;
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const double z = deviation > 0 ? (ripple[i] - mean) / deviation : 0;
        if (z >= kMinPeakClarity && ripple[i] >= ripple[i - 1] && ripple[i] > ripple[i + 1])
            peaks.push_back({z, lo + static_cast<std::int64_t>(i)});
    }
    std::sort(peaks.begin(), peaks.end(), std::greater<>());
    std::vector<std::int64_t> chosen = {best};
    for (const auto& [z, offset] : peaks) {
        if (chosen.size() >= kMostPeaks) break;
        bool apart = true;
        for (std::int64_t o : chosen) apart = apart && std::llabs(o - offset) > kPeakHalfWidth;
        if (apart) chosen.push_back(offset);
    }
    return chosen;
}

// The best of score(lo..hi), and where: the latest of the offsets around it
// that score as well. Subtitles shown longer than the speech under them fit
// equally well anywhere in their slack; a subtitler starts a subtitle with
// the voice, or a moment before it, and lets it stay a while after, so the
// latest offset that still covers the speech is where it was put.
template <typename Score>
std::int64_t TopLatest(const Score& score, std::int64_t lo, std::int64_t hi, std::int64_t& best) {
    std::vector<std::int64_t> values;
    for (std::int64_t o = lo; o <= hi; ++o) values.push_back(score(o));
    std::size_t arg = 0;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] > values[arg]) arg = i;
    best = values[arg];
    // Near ties count as ties: one step of speech more or less.
    const std::int64_t floor = best - std::max<std::int64_t>(2, std::llabs(best) / 2000);
    std::size_t last = arg;
    while (last + 1 < values.size() && values[last + 1] >= floor) ++last;
    return lo + static_cast<std::int64_t>(last);
}

}  // namespace

const std::vector<SpeedRatio>& CandidateRatios() {
    static const std::vector<SpeedRatio> ratios = {
        {1, 1}, {24000, 23976}, {23976, 24000}, {25, 24}, {24, 25}, {25000, 23976}, {23976, 25000},
    };
    return ratios;
}

FitResult FitCues(const SpeechTrack& track, const std::vector<Cue>& cues, const FitOptions& options,
                  const ProgressFn& progress) {
    FitResult fit;
    auto cancelled = [&] { return options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed); };
    if (cues.empty()) {
        fit.outcome = FitOutcome::NoCues;
        return fit;
    }
    const auto filmSteps = static_cast<std::int64_t>(track.size());
    if (std::find(track.begin(), track.end(), 1) == track.end()) {
        fit.outcome = FitOutcome::NoSpeech;
        return fit;
    }
    std::vector<Cue> sorted = cues;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Cue& a, const Cue& b) { return a.startMs < b.startMs; });
    const Prefix prefix(track);
    const std::vector<SpeedRatio>& ratios = CandidateRatios();
    const std::int64_t totalSteps = static_cast<std::int64_t>(ratios.size()) + 2;
    auto report = [&](std::int64_t step) {
        if (progress) progress(step, totalSteps);
    };

    // Every ratio's cue signal is correlated with the film's, all offsets at
    // once: +1 for speech, -1 for none, against +1 under a subtitle, -1 in
    // the gaps between them.
    std::int64_t longest = 0;
    std::vector<Scaled> scaled;
    for (const SpeedRatio& ratio : ratios) {
        scaled.push_back(ScaleCues(sorted, ratio));
        const Scaled& s = scaled.back();
        const auto [low, high] = std::minmax_element(s.from.begin(), s.from.end());
        const auto [lowStart, highStart] = std::minmax_element(s.start.begin(), s.start.end());
        const std::int64_t top =
            std::max(*std::max_element(s.to.begin(), s.to.end()), *std::max_element(s.end.begin(), s.end.end()));
        (void)high;
        (void)highStart;
        longest = std::max(longest, top - std::min(*low, *lowStart) + 1);
    }
    // Subtitles spread over more than a day are no film's.
    constexpr std::int64_t kDay = 24 * 3600 * 100;
    if (longest > kDay || filmSteps > kDay) {
        fit.outcome = FitOutcome::Unclear;
        return fit;
    }
    // The offsets are found in blocks of the cue signal, each against the
    // stretch of film it can reach, their spectra summed: the buffers stay
    // the same however long the film is.
    constexpr std::size_t size = kBlockFft;
    constexpr std::int64_t block = static_cast<std::int64_t>(size) - 2 * kSearchSteps;
    const Fft forward(kiss_fftr_alloc(static_cast<int>(size), 0, nullptr, nullptr));
    const Fft inverse(kiss_fftr_alloc(static_cast<int>(size), 1, nullptr, nullptr));
    if (!forward || !inverse) throw std::bad_alloc();
    std::vector<float> buffer(size), cueBlock(size);
    std::vector<kiss_fft_cpx> film(size / 2 + 1), cue(size / 2 + 1), sum(size / 2 + 1);
    report(1);

    // The correlation of cues [a, b) of one ratio with the film: +1 for
    // speech, -1 for none, against +1 under a subtitle, -1 in its territory.
    auto correlate = [&](const Scaled& s, std::size_t a, std::size_t b) {
        std::int64_t low = std::numeric_limits<std::int64_t>::max(), high = std::numeric_limits<std::int64_t>::min();
        for (std::size_t j = a; j < b; ++j) {
            low = std::min({low, s.from[j], s.start[j]});
            high = std::max({high, s.to[j], s.end[j]});
        }
        std::fill(sum.begin(), sum.end(), kiss_fft_cpx{0, 0});
        std::size_t j0 = a;  // the first cue that may reach into the block
        for (std::int64_t b0 = low; b0 < high; b0 += block) {
            // The cue signal over [b0, b0 + block).
            std::fill(cueBlock.begin(), cueBlock.end(), 0.0F);
            bool any = false;
            while (j0 < b && std::max(s.to[j0], s.end[j0]) <= b0) ++j0;
            for (std::size_t j = j0; j < b && std::min(s.from[j], s.start[j]) < b0 + block; ++j) {
                for (std::int64_t i = std::max(s.from[j], b0); i < std::min(s.to[j], b0 + block); ++i)
                    cueBlock[static_cast<std::size_t>(i - b0)] = -1.0F;
                for (std::int64_t i = std::max(s.start[j], b0); i < std::min(s.end[j], b0 + block); ++i)
                    cueBlock[static_cast<std::size_t>(i - b0)] = 1.0F;
                any = true;
            }
            if (!any) continue;
            // The film over [b0 - kSearchSteps, b0 + block + kSearchSteps).
            bool filmThere = false;
            for (std::size_t k = 0; k < size; ++k) {
                const std::int64_t i = b0 - kSearchSteps + static_cast<std::int64_t>(k);
                const bool inside = i >= 0 && i < filmSteps;
                filmThere = filmThere || inside;
                buffer[k] = inside ? (track[static_cast<std::size_t>(i)] ? 1.0F : -1.0F) : 0.0F;
            }
            if (!filmThere) continue;
            kiss_fftr(forward.get(), cueBlock.data(), cue.data());
            kiss_fftr(forward.get(), buffer.data(), film.data());
            // film × conj(cue): the correlation sum_j film[j + k] cue[j].
            for (std::size_t k = 0; k < cue.size(); ++k) {
                sum[k].r += film[k].r * cue[k].r + film[k].i * cue[k].i;
                sum[k].i += film[k].i * cue[k].r - film[k].r * cue[k].i;
            }
        }
        for (kiss_fft_cpx& c : sum) {
            c.r /= static_cast<float>(size);
            c.i /= static_cast<float>(size);
        }
        kiss_fftri(inverse.get(), sum.data(), buffer.data());
        // Lag k of a block is the offset k - kSearchSteps.
        Correlation c;
        c.values.assign(buffer.begin(), buffer.begin() + 2 * kSearchSteps + 1);
        return c;
    };

    Peak best;
    std::size_t bestRatio = 0;
    Correlation bestCorrelation;
    std::vector<Peak> peaks;
    for (std::size_t r = 0; r < ratios.size(); ++r) {
        if (cancelled()) {
            fit.outcome = FitOutcome::Cancelled;
            return fit;
        }
        const Scaled& s = scaled[r];
        Correlation c = correlate(s, 0, s.start.size());
        Peak peak = FindPeak(c, -kMaxOffsetSteps, kMaxOffsetSteps);
        // The float sums are refined to the exact agreement around the peak.
        std::int64_t exactBest = 0;
        peak.offset = TopLatest([&](std::int64_t o) { return ExactScore(prefix, s, o); }, peak.offset - kPlateau,
                                peak.offset + kPlateau, exactBest);
        peak.score = static_cast<double>(exactBest);
        peaks.push_back(peak);
        // The ratio whose best offset stands out most wins: the raw scores of
        // a file with cuts can favour a wrong ratio that lays more of it on
        // speech but in no clear place. One further from 1 must stand out
        // clearly more than one nearer (the list goes outwards from 1): on a
        // short film the 0.1 % of 24 against 23.976 moves the last subtitle
        // by less than a subtitle's length.
        const bool further =
            std::fabs(std::log(ratios[r].value())) > std::fabs(std::log(ratios[bestRatio].value())) + 1e-9;
        const double margin = r > 0 && further ? kRatioMargin * std::fabs(best.clarity) : 0;
        if (r == 0 || peak.clarity > best.clarity + margin) {
            best = peak;
            bestRatio = r;
            bestCorrelation = std::move(c);
        }
        report(static_cast<std::int64_t>(r) + 2);
    }
    // Beyond the limit only to see whether the film wants such an offset.
    const Peak wide = FindPeak(bestCorrelation, -kSearchSteps, kSearchSteps);

    fit.ratio = ratios[bestRatio];
    fit.clarity = best.clarity;
    for (std::size_t r = 0; r < peaks.size(); ++r)
        if (r != bestRatio) fit.runnerUpRatioClarity = std::max(fit.runnerUpRatioClarity, peaks[r].clarity);
    const double threshold = options.reference ? kMinClarityReference : kMinClarity;
    if (std::llabs(wide.offset) > kMaxOffsetSteps && wide.score > best.score + 1 && wide.clarity >= threshold) {
        fit.outcome = FitOutcome::TooFar;
        return fit;
    }
    if (best.clarity < threshold) {
        std::size_t clear = 0;
        const Scaled& s = scaled[bestRatio];
        const std::size_t n = s.start.size();
        if (options.splits && n >= kParts * 8) {
            for (std::size_t part = 0; part < kParts; ++part) {
                if (cancelled()) {
                    fit.outcome = FitOutcome::Cancelled;
                    return fit;
                }
                const Peak local = FindPeak(correlate(s, n * part / kParts, n * (part + 1) / kParts), -kMaxOffsetSteps,
                                            kMaxOffsetSteps);
                if (local.clarity >= threshold) ++clear;
            }
        }
        if (2 * clear <= kParts) {
            fit.outcome = FitOutcome::Unclear;
            return fit;
        }
    }

    const Scaled& s = scaled[bestRatio];
    const std::size_t n = s.start.size();
    std::vector<std::int64_t> offsetOf(n, best.offset);
    if (options.splits && n > 1) {
        // Every subtitle may take one of the offsets that stand out in the
        // correlation of the whole file (a stretch after a cut raises a peak
        // of its own there), keeping the one before's unless a change pays
        // for itself: a dynamic programme over subtitles × those offsets,
        // one bit per cell for the way back (kept the offset, or came from
        // the best of the row before). Offsets no peak points to are never
        // tried: there a few subtitles over no speech (titles, songs) would
        // find some speech to sit on anywhere.
        std::vector<std::int64_t> candidates = StandingOut(bestCorrelation, best.offset);
        // And the offsets where parts of the file fit clearly on their own,
        // which finds a stretch too short to stand out in the whole.
        for (std::size_t a = 0; a + kPartCues / 2 < n && candidates.size() < kMostCandidates; a += kPartCues) {
            if (cancelled()) {
                fit.outcome = FitOutcome::Cancelled;
                return fit;
            }
            const Peak local = FindPeak(correlate(s, a, std::min(n, a + kPartCues)), -kMaxOffsetSteps, kMaxOffsetSteps);
            bool apart = local.clarity >= kMinPartClarity;
            for (std::int64_t o : candidates) apart = apart && std::llabs(o - local.offset) > kPeakHalfWidth;
            if (apart) candidates.push_back(local.offset);
        }
        const std::size_t width = candidates.size();
        const std::int64_t penalty = options.reference ? kChangePenaltyReference : kChangePenalty;
        std::vector<std::int64_t> row(width, 0), next(width);
        std::vector<std::uint64_t> came((n * width + 63) / 64, 0);
        std::vector<std::size_t> rowBest(n, 0);
        auto offsetAt = [&](std::size_t d) { return candidates[d]; };
        for (std::size_t j = 0; j < n; ++j) {
            if (j % 64 == 0 && cancelled()) {
                fit.outcome = FitOutcome::Cancelled;
                return fit;
            }
            std::size_t arg = 0;
            for (std::size_t d = 1; d < width; ++d)
                if (row[d] > row[arg]) arg = d;
            if (j > 0) rowBest[j - 1] = arg;
            const std::int64_t jump = row[arg] - penalty;
            for (std::size_t d = 0; d < width; ++d) {
                const bool fromBest = j > 0 && jump > row[d];
                if (fromBest) came[(j * width + d) / 64] |= std::uint64_t{1} << ((j * width + d) % 64);
                next[d] = TerritoryScore(prefix, s, j, offsetAt(d)) + (j == 0 ? 0 : fromBest ? jump : row[d]);
            }
            row.swap(next);
        }
        std::size_t d = 0;
        for (std::size_t k = 1; k < width; ++k)
            if (row[k] > row[d]) d = k;
        for (std::size_t j = n; j-- > 0;) {
            offsetOf[j] = offsetAt(d);
            const std::size_t bit = j * width + d;
            if (j > 0 && ((came[bit / 64] >> (bit % 64)) & 1) != 0) d = rowBest[j - 1];
        }
        // A stretch of a few subtitles is no cut but a few subtitles over no
        // speech (a song, the credits) that found speech elsewhere: they
        // take the offset of the neighbour that suits them better. So does a
        // stretch that gains too little over a bigger neighbour's offset.
        for (bool merged = true; merged;) {
            merged = false;
            std::size_t a = 0;
            while (a < n) {
                std::size_t b = a;
                while (b < n && offsetOf[b] == offsetOf[a]) ++b;
                auto score = [&](std::int64_t o) {
                    std::int64_t v = 0;
                    for (std::size_t j = a; j < b; ++j) v += TerritoryScore(prefix, s, j, o);
                    return v;
                };
                if (a > 0 || b < n) {
                    // The neighbour's offset that suits these subtitles better,
                    // and how many subtitles that neighbour holds.
                    std::int64_t offset;
                    std::size_t from;
                    if (a == 0)
                        from = b;
                    else if (b == n)
                        from = a - 1;
                    else
                        from = score(offsetOf[a - 1]) >= score(offsetOf[b]) ? a - 1 : b;
                    offset = offsetOf[from];
                    std::size_t c = from, d = from + 1;
                    while (c > 0 && offsetOf[c - 1] == offset) --c;
                    while (d < n && offsetOf[d] == offset) ++d;
                    // A stretch smaller than that neighbour that already fits
                    // well at its offset has found a passage like its own
                    // elsewhere, not a cut: it must fit twice as well at its
                    // own to keep it.
                    const std::int64_t there = score(offset);
                    const bool weak = d - c > b - a && score(offsetOf[a]) - there < std::max(penalty, there);
                    if (b - a < kMinStretch || weak) {
                        std::fill(offsetOf.begin() + static_cast<std::ptrdiff_t>(a),
                                  offsetOf.begin() + static_cast<std::ptrdiff_t>(b), offset);
                        merged = true;
                        break;
                    }
                }
                a = b;
            }
        }
        // Each stretch refined to the step around its offset.
        std::size_t a = 0;
        while (a < n) {
            std::size_t b = a;
            while (b < n && offsetOf[b] == offsetOf[a]) ++b;
            const std::int64_t centre = offsetOf[a];
            std::int64_t bestScore = 0;
            const std::int64_t bestOffset = TopLatest(
                [&](std::int64_t o) {
                    std::int64_t v = 0;
                    for (std::size_t j = a; j < b; ++j) v += TerritoryScore(prefix, s, j, o);
                    return v;
                },
                std::max(-kMaxOffsetSteps, centre - kStretchReach), std::min(kMaxOffsetSteps, centre + kStretchReach),
                bestScore);
            std::fill(offsetOf.begin() + static_cast<std::ptrdiff_t>(a),
                      offsetOf.begin() + static_cast<std::ptrdiff_t>(b), bestOffset);
            a = b;
        }
    }
    report(totalSteps);

    // Without a speed change, an offset this small is no correction: the
    // speech decisions are not that sure, and a file that is in sync stays
    // as it is.
    if (ratios[bestRatio].isOne())
        for (std::int64_t& offset : offsetOf)
            if (std::llabs(offset) <= kNoCorrection) offset = 0;

    // Stretches of equal offsets, each from halfway after the stretch before.
    std::int64_t shown = 0, spoken = 0;
    for (std::size_t j = 0; j < n; ++j) {
        if (j == 0 || offsetOf[j] != offsetOf[j - 1]) {
            FitStretch stretch;
            stretch.offsetMs = offsetOf[j] * kStepMs;
            stretch.filmMs = (s.start[j] + offsetOf[j]) * kStepMs;
            if (j == 0) {
                stretch.fromMs = std::numeric_limits<std::int64_t>::min();
            } else {
                std::int64_t reach = std::numeric_limits<std::int64_t>::min();
                for (std::size_t k = 0; k < j; ++k) reach = std::max(reach, s.sourceEnd[k]);
                const std::int64_t start = s.sourceStart[j];
                stretch.fromMs = start > reach ? reach + (start - reach + 1) / 2 : start;
            }
            fit.stretches.push_back(stretch);
        }
        ++fit.stretches.back().subtitles;
        shown += s.end[j] - s.start[j];
        spoken += prefix.speech(s.start[j] + offsetOf[j], s.end[j] + offsetOf[j]);
    }
    fit.overlap = shown > 0 ? static_cast<double>(spoken) / static_cast<double>(shown) : 0;
    fit.outcome = FitOutcome::Fitted;
    return fit;
}

MappedTime MapTime(const FitResult& fit, std::int64_t ms) {
    std::int64_t offset = 0;
    for (const FitStretch& stretch : fit.stretches)
        if (stretch.fromMs <= ms) offset = stretch.offsetMs;
    return {WideInt{ms} * fit.ratio.numerator + WideInt{offset} * fit.ratio.denominator, fit.ratio.denominator};
}

namespace {

// A signed clock text: "+0:01:02,500", "-0:00:05,250".
std::string SignedClock(std::int64_t ms) {
    const char sign = ms < 0 ? '-' : '+';
    const std::int64_t a = std::llabs(ms);
    char text[64];
    std::snprintf(text, sizeof text, "%c%lld:%02lld:%02lld,%03lld", sign, static_cast<long long>(a / 3600000),
                  static_cast<long long>(a / 60000 % 60), static_cast<long long>(a / 1000 % 60),
                  static_cast<long long>(a % 1000));
    return text;
}

std::string Clock(std::int64_t ms) {
    std::string text = SignedClock(ms);
    return text.substr(text[0] == '+' ? 1 : 0);
}

// A ratio named by the rates it turns into each other, as retime takes them:
// "A -> B" is retime --from A --to B, every time × A / B (the file made for a
// release at A, the film running at B).
std::string RatioText(const SpeedRatio& ratio) {
    struct Named {
        SpeedRatio ratio;
        const char* text;
    };
    static const Named names[] = {
        {{25000, 23976}, "25 -> 23,976 kl./s (czasy razy 25 / 23,976)"},
        {{23976, 25000}, "23,976 -> 25 kl./s (czasy razy 23,976 / 25)"},
        {{24000, 23976}, "24 -> 23,976 kl./s (czasy razy 24 / 23,976)"},
        {{23976, 24000}, "23,976 -> 24 kl./s (czasy razy 23,976 / 24)"},
        {{25, 24}, "25 -> 24 kl./s (czasy razy 25 / 24)"},
        {{24, 25}, "24 -> 25 kl./s (czasy razy 24 / 25)"},
    };
    for (const Named& named : names)
        if (named.ratio.numerator == ratio.numerator && named.ratio.denominator == ratio.denominator) return named.text;
    return "bez zmiany";
}

}  // namespace

std::string FitSummary(const FitResult& fit) {
    std::string text;
    text += "Prędkość: " + RatioText(fit.ratio) + "\n";
    if (fit.stretches.empty()) return text;
    text += "Przesunięcie: " + SignedClock(fit.stretches.front().offsetMs) + "\n";
    for (std::size_t i = 1; i < fit.stretches.size(); ++i) {
        const FitStretch& s = fit.stretches[i];
        text += "Cięcie w " + Clock(s.filmMs) + " filmu: przesunięcie " + SignedClock(s.offsetMs) + " (zmiana " +
                SignedClock(s.offsetMs - fit.stretches[i - 1].offsetMs) + ", " + std::to_string(s.subtitles) +
                " napisów)\n";
    }
    char score[96];
    std::snprintf(score, sizeof score, "Zgodność: %.0f%% czasu napisów na mowie (pewność %.1f)\n", fit.overlap * 100,
                  fit.clarity);
    text += score;
    return text;
}

}  // namespace vorin
