// SPDX-License-Identifier: GPL-3.0-or-later
// The fit on made-up films: subtitles laid at known times, "speech" where a
// subtitler would have heard it (a little after each start, ending before
// each end, some lines unsubtitled, some subtitles over silence, stray
// noise), and the file to fit made from the true times by a known ratio,
// offset and cuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "TestLines.h"
#include "core/FrameRate.h"
#include "correct/Retime.h"
#include "correct/TimeMap.h"
#include "sync/Fit.h"

namespace vorin {
namespace {

struct Film {
    std::vector<Cue> truth;  // where the subtitles belong, in the film
    SpeechTrack speech;
};

// `minutes` of film with subtitles from 30 s on; seeded, so every run is the same.
Film MakeFilm(unsigned seed, int minutes) {
    std::mt19937 random(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    Film film;
    const auto steps = static_cast<std::size_t>(minutes) * 6000;
    film.speech.assign(steps, 0);
    double t = 30;
    while (t < minutes * 60 - 40) {
        const double length = uniform(1.0, 5.0);
        film.truth.push_back({std::llround(t * 1000), std::llround((t + length) * 1000)});
        // Most subtitles have speech under them, from a little after the
        // start to a little before the end; a few are signs over silence.
        if (uniform(0, 1) > 0.05) {
            const auto from = static_cast<std::size_t>((t + uniform(0.05, 0.3)) * 100);
            const auto to = static_cast<std::size_t>((t + length - uniform(0.2, 0.8)) * 100);
            for (std::size_t i = from; i < to && i < steps; ++i) film.speech[i] = 1;
        }
        t += length + uniform(0.3, 4.0);
        // Some speech nobody subtitled, and loud noise taken for speech.
        if (uniform(0, 1) < 0.08) {
            const auto from = static_cast<std::size_t>(t * 100);
            for (std::size_t i = from; i < from + 150 && i < steps; ++i) film.speech[i] = 1;
            t += 2;
        }
    }
    return film;
}

// The file to fit: true times undone by `ratio`, then moved back by the
// offset of the stretch each subtitle is in; a stretch starts at the
// subtitle numbered in `from` (0 for the first). Where a later stretch moves
// less, the film has a part the file lacks (a recap): the subtitles of the
// film that would come before the file's last are left out of the file.
struct Stretch {
    std::size_t from;
    double offsetSeconds;
};
struct Input {
    std::vector<Cue> cues;
    std::vector<Cue> truth;  // where each belongs
};
Input MakeInput(const std::vector<Cue>& truth, const SpeedRatio& ratio, const std::vector<Stretch>& stretches) {
    Input input;
    for (std::size_t j = 0; j < truth.size(); ++j) {
        double offset = 0;
        for (const Stretch& s : stretches)
            if (j >= s.from) offset = s.offsetSeconds * 1000;
        auto undo = [&](std::int64_t ms) {
            return std::llround((static_cast<double>(ms) - offset) * static_cast<double>(ratio.denominator) /
                                static_cast<double>(ratio.numerator));
        };
        const Cue cue{undo(truth[j].startMs), undo(truth[j].endMs)};
        if (!input.cues.empty() && cue.startMs < input.cues.back().endMs + 300) continue;
        input.cues.push_back(cue);
        input.truth.push_back(truth[j]);
    }
    return input;
}

std::int64_t NewTime(const FitResult& fit, std::int64_t ms) {
    const MappedTime t = MapTime(fit, ms);
    return static_cast<std::int64_t>(t.numerator / t.denominator);
}

TEST(Fit, FindsTheRatioTheOffsetAndTheCutsOfMadeUpFilms) {
    struct Case {
        const char* name;
        SpeedRatio ratio;
        std::vector<Stretch> stretches;
        bool splits;
        std::size_t expectedStretches;
    };
    const Case cases[] = {
        {"in sync", {1, 1}, {{0, 0}}, true, 1},
        {"late by 83.45 s", {1, 1}, {{0, 83.45}}, true, 1},
        {"early by 5 min", {1, 1}, {{0, -300}}, true, 1},
        {"PAL speed-up", {25000, 23976}, {{0, 12.3}}, true, 1},
        {"PAL to film", {23976, 25000}, {{0, -7}}, true, 1},
        {"24 to 25", {25, 24}, {{0, 0}}, true, 1},
        {"24 to 23.976", {23976, 24000}, {{0, 2}}, true, 1},
        {"an ad break the copy lacks", {1, 1}, {{0, 4}, {300, -41}}, true, 2},
        {"a recap the file lacks", {1, 1}, {{0, 0}, {250, 95}}, true, 2},
        {"three cuts and a ratio", {25000, 23976}, {{0, 10}, {150, -20}, {330, 60}, {470, -60}}, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Film film = MakeFilm(7, 50);
        const Input made = MakeInput(film.truth, c.ratio, c.stretches);
        const std::vector<Cue>& input = made.cues;
        FitOptions options;
        options.splits = c.splits;
        const FitResult fit = FitCues(film.speech, input, options, {});
        ASSERT_EQ(fit.outcome, FitOutcome::Fitted);
        EXPECT_EQ(fit.ratio.numerator, c.ratio.numerator);
        EXPECT_EQ(fit.ratio.denominator, c.ratio.denominator);
        EXPECT_EQ(fit.stretches.size(), c.expectedStretches) << FitSummary(fit);
        std::size_t close = 0;
        for (std::size_t j = 0; j < input.size(); ++j)
            if (std::llabs(NewTime(fit, input[j].startMs) - made.truth[j].startMs) <= 250) ++close;
        EXPECT_GE(close * 100, input.size() * 98) << close << " of " << input.size() << "\n" << FitSummary(fit);
        EXPECT_GT(fit.overlap, 0.5);
        EXPECT_GT(fit.clarity, 7);
    }
}

TEST(Fit, WithoutSplitsKeepsOneOffsetForTheWholeFile) {
    const Film film = MakeFilm(11, 50);
    FitOptions options;
    options.splits = false;
    const FitResult fit = FitCues(film.speech, MakeInput(film.truth, {1, 1}, {{0, 3}, {200, -30}}).cues, options, {});
    ASSERT_EQ(fit.outcome, FitOutcome::Fitted);
    ASSERT_EQ(fit.stretches.size(), 1u);
    // The longer stretch wins.
    EXPECT_NEAR(fit.stretches[0].offsetMs, -30000, 100);
}

TEST(Fit, AReferenceFileFitsAsSpeechDoes) {
    const Film film = MakeFilm(5, 40);
    const SpeechTrack reference = TrackOfCues(film.truth);
    const Input made = MakeInput(film.truth, {24, 25}, {{0, -12.5}, {300, 30}});
    FitOptions options;
    options.reference = true;
    const FitResult fit = FitCues(reference, made.cues, options, {});
    ASSERT_EQ(fit.outcome, FitOutcome::Fitted);
    EXPECT_EQ(fit.ratio.numerator, 24);
    EXPECT_EQ(fit.stretches.size(), 2u);
    for (std::size_t j = 0; j < made.cues.size(); ++j)
        EXPECT_LE(std::llabs(NewTime(fit, made.cues[j].startMs) - made.truth[j].startMs), 20) << j;
}

TEST(Fit, RefusesWhatItCannotFitClearly) {
    const Film film = MakeFilm(3, 50);
    FitOptions options;
    // Another film's subtitles.
    const Film other = MakeFilm(4, 50);
    EXPECT_EQ(FitCues(film.speech, other.truth, options, {}).outcome, FitOutcome::Unclear);
    options.splits = false;
    EXPECT_EQ(FitCues(film.speech, other.truth, options, {}).outcome, FitOutcome::Unclear);
    // Subtitles of the first half hour, 12 minutes early.
    std::vector<Cue> early;
    for (const Cue& cue : film.truth)
        if (cue.endMs < 30 * 60000) early.push_back({cue.startMs - 12 * 60000, cue.endMs - 12 * 60000});
    EXPECT_EQ(FitCues(film.speech, early, options, {}).outcome, FitOutcome::TooFar);
    EXPECT_EQ(FitCues(film.speech, {}, options, {}).outcome, FitOutcome::NoCues);
    EXPECT_EQ(FitCues(SpeechTrack(film.speech.size(), 0), film.truth, options, {}).outcome, FitOutcome::NoSpeech);
    const std::atomic<bool> cancel{true};
    options.cancel = &cancel;
    EXPECT_EQ(FitCues(film.speech, film.truth, options, {}).outcome, FitOutcome::Cancelled);
}

TEST(Fit, SummaryNamesTheRatioTheOffsetAndEachCut) {
    FitResult fit;
    fit.outcome = FitOutcome::Fitted;
    fit.ratio = {25000, 23976};
    fit.stretches = {{INT64_MIN, -2500, 1000, 10}, {5000, 60250, 3723000, 7}};
    fit.overlap = 0.754;
    fit.clarity = 15.94;
    EXPECT_EQ(FitSummary(fit),
              "Prędkość: 25 -> 23,976 kl./s (czasy razy 25 / 23,976)\n"
              "Przesunięcie: -0:00:02,500\n"
              "Cięcie w 1:02:03,000 filmu: przesunięcie +0:01:00,250 (zmiana +0:01:02,750, 7 napisów)\n"
              "Zgodność: 75% czasu napisów na mowie (pewność 15.9)\n");
}

// The summary's "A -> B" is the frame-rate change retime --from A --to B
// makes of the file: the same new times as the fit's ratio.
TEST(Fit, SummaryNamesTheSpeedChangeAsRetimeTakesIt) {
    for (const SpeedRatio& ratio : CandidateRatios()) {
        if (ratio.isOne()) continue;
        FitResult fit;
        fit.outcome = FitOutcome::Fitted;
        fit.ratio = ratio;
        fit.stretches = {{INT64_MIN, 0, 0, 1}};
        const std::string summary = FitSummary(fit);
        const std::string head = "Prędkość: ";
        const std::size_t arrow = summary.find(" -> "), unit = summary.find(" kl./s");
        ASSERT_EQ(summary.rfind(head, 0), 0u) << summary;
        ASSERT_NE(arrow, std::string::npos) << summary;
        ASSERT_NE(unit, std::string::npos) << summary;
        std::string from = summary.substr(head.size(), arrow - head.size());
        std::string to = summary.substr(arrow + 4, unit - arrow - 4);
        for (std::string* rate : {&from, &to}) std::replace(rate->begin(), rate->end(), ',', '.');
        ExactRate fromRate, toRate;
        ASSERT_TRUE(ReadExactRate(from, fromRate) && ReadExactRate(to, toRate)) << summary;
        const LineList retimed =
            Retime(ListOf({"1", "01:00:00,000 --> 02:00:00,000", "a"}), SubtitleFormat::Sr, fromRate, toRate, {});
        const auto ms = [&](std::int64_t t) {
            const MappedTime m = MapTime(fit, t);
            return RoundQuotient(m.numerator, m.denominator);
        };
        const auto clock = [](std::int64_t t) {
            char text[32];
            std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%03lld", static_cast<long long>(t / 3600000),
                          static_cast<long long>(t / 60000 % 60), static_cast<long long>(t / 1000 % 60),
                          static_cast<long long>(t % 1000));
            return std::string(text);
        };
        EXPECT_EQ(LinesOf(retimed)[1], clock(ms(3600000)) + " --> " + clock(ms(7200000))) << summary;
    }
}

}  // namespace
}  // namespace vorin
