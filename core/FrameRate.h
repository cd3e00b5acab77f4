#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Frame rates read exactly, and the line many MDVD files begin with to say
// their rate: {1}{1}23.976 or {0}{0}25, which players take as the file's rate
// and not as a subtitle.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/LineList.h"

namespace vorin {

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

// The rate line of an MDVD text: the first line that reads as an MDVD line
// (outer blanks off) when its start and end frames are equal, 0 or 1, and its
// text reads as a frame rate the way the panel reads one, from kMinRate to
// kMaxRate (1 to 200).
struct FrameRateLine {
    bool found = false;
    std::size_t index = 0;  // the line's index in the text
    double rate = 0;        // the rate as the panel would take it
    std::string_view text;  // the rate's text in the line, outer blanks off
};
FrameRateLine FindFrameRateLine(const LineList& lines);

}  // namespace vorin
