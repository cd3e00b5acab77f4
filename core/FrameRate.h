#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Frame rates as the user or a file writes them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorin {

// A frame rate typed into the movie data panel: outer blanks removed, the first
// comma taken as the decimal point, then an optional sign, digits with an
// optional fraction ("5." and ".5" too) and an optional exponent. Nothing else.
bool ReadFrameRate(std::string_view text, double& rate);

// A rate as the decimal the user or the file wrote, kept as the fraction
// numerator / denominator (a power of ten), so that a frame × 25 / 23.976
// is computed without the error of a binary 23.976 and a true half goes
// to the even neighbour. 0 / 1 is no rate.
struct ExactRate {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    bool valid() const { return numerator > 0; }
    double value() const { return static_cast<double>(numerator) / static_cast<double>(denominator); }
};

// The rates ReadExactRate takes: those a rate line may say, with at most nine
// decimals, so that every product of a frame or a time with two rates fits
// 128 bits.
inline constexpr int kRateDecimals = 9;
inline constexpr std::int64_t kMinRate = 1;
inline constexpr std::int64_t kMaxRate = 200;

// The movie data panel's reading of a rate (outer blanks off, the first comma
// a point, "23.976", "25", "2.5e1"), taken exactly; false for anything it does
// not read, below kMinRate, above kMaxRate or with more than kRateDecimals
// decimals.
bool ReadExactRate(std::string_view text, ExactRate& rate);

// The shortest decimal text of the rate: "25", "23.976", "29.97".
std::string RateText(const ExactRate& rate);

}  // namespace vorin
