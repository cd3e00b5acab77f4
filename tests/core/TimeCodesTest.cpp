// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/DecimalText.h"
#include "core/TimeCodes.h"
#include "core/format/Mdvd.h"
#include "core/format/Tm.h"

namespace vorin {
namespace {

// Pins the number and clock arithmetic behind the subtitle formats with tables of worked cases:
// rounding, frames to clock text, clock times to MDVD lines, offsets on clock times, and integers
// written as text. The frame tests rest on the rule of the first test, that an exact half goes to
// the even neighbour. MakeMdvdLine also hands back its end frame and AddClockTime changes its
// argument, so those are checked beside the returned text.
TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbourAndSaturates) {
    // Converting NaN or a double outside the 64-bit range to an integer is undefined in C++, so
    // the last rows hold the conversion to fixed answers: the nearest limit for huge values and
    // infinity, 0 for NaN.
    const std::pair<double, std::int64_t> cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {12.5, 12},
        {37.5, 38},
        {1500.025, 1500},
        {2.4999, 2},
        {2.5001, 3},
        {1e300, std::numeric_limits<std::int64_t>::max()},
        {-1e300, std::numeric_limits<std::int64_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::max()},
    };
    for (auto [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

// The seconds are rounded before they are split into fields: 1512 / 25 = 60.48 gives 60 s and 1513
// / 25 = 60.52 gives 61 s. That lets a carry reach the hours, as frame 899999 is 35999.96 s and
// reads 10:00:00.
TEST(FrameToClock, GivesRoundedSecondsAsTwoCharacterFields) {
    struct Case {
        std::int64_t frame;
        double rate;
        const char* clock;
    };
    const Case cases[] = {
        {0, 25, "00:00:00:"},
        {1512, 25, "00:01:00:"},
        {1513, 25, "00:01:01:"},
        {90000, 25, "01:00:00:"},
        {25, 10, "00:00:02:"},
        {35, 10, "00:00:04:"},
        {9000000, 25, "10:00:00:"},  // 100 hours keep their first two digits
        {36000 * 25 - 1, 25, "10:00:00:"},
        {24 * 3600 * 25, 25, "24:00:00:"},
        // Before the start: the start, not fields reading "0-".
        {-2045, 25, "00:00:00:"},
        {250, -25, "00:00:00:"},
        {-12, 25, "00:00:00:"},  // -0.48 s rounds to 0
    };
    for (const Case& c : cases) EXPECT_EQ(FrameToClock(c.frame, c.rate), c.clock) << c.frame;
}

// The end is the start plus the duration in frames, less one: 1:05 at 25 fps starts at 65 * 25 =
// 1625, and five characters get one second, so it ends at 1649. Empty text still gets a second.
TEST(MakeMdvdLine, EndsOneTwoOrThreeSecondsLaterByTheTextLength) {
    struct Case {
        std::int64_t h, m, s;
        std::string text;
        double rate;
        const char* line;
    };
    const Case cases[] = {
        {0, 1, 5, "Hello", 25, "{1625}{1649}Hello"},
        {0, 0, 5, "Hello", 25, "{125}{149}Hello"},
        {0, 0, 0, "", 25, "{0}{24}"},
    };
    for (const Case& c : cases) {
        std::int64_t end = 0;
        std::string line = MakeMdvdLine(c.h, c.m, c.s, c.text, c.rate, false, end);
        EXPECT_EQ(line, c.line);
    }
    // Duration by length: 21 -> 1 s, 22 and 41 -> 2 s, 42 -> 3 s, "|" and blanks counted.
    const std::pair<std::size_t, std::int64_t> lengths[] = {{21, 149}, {22, 174}, {41, 174}, {42, 199}};
    for (auto [length, expectedEnd] : lengths) {
        std::int64_t end = 0;
        MakeMdvdLine(0, 0, 5, std::string(length, '|'), 25, false, end);
        EXPECT_EQ(end, expectedEnd) << length;
    }
}

// The three lengths get one, two and three seconds. Each span is the seconds times the rate, less
// one, then rounded: two seconds at 23.976 are 47.952 - 1 = 46.952, so 47.
TEST(MakeMdvdLine, DurationsInFramesAtCommonRates) {
    const struct {
        double rate;
        std::int64_t spans[3];
    } cases[] = {{25, {24, 49, 74}}, {23.976, {23, 47, 71}}, {29.97, {29, 59, 89}}};
    const std::size_t lengths[] = {5, 30, 50};
    for (const auto& c : cases) {
        for (int k = 0; k < 3; ++k) {
            std::int64_t end = 0;
            std::string line = MakeMdvdLine(0, 0, 0, std::string(lengths[k], 'x'), c.rate, false, end);
            EXPECT_EQ(end, c.spans[k]) << c.rate << " k=" << k + 1;
        }
    }
}

TEST(MakeMdvdLine, RoundsTheEndAsAWholeSum) {
    // At 23.5 fps one second ends at Round(start + 22.5).
    std::int64_t end = 0;
    // Rounding the span alone would turn 22.5 into 22 and end this line at 69, so this case tells
    // the two orders apart.
    MakeMdvdLine(0, 0, 2, "x", 23.5, false, end);  // start 47, 47 + 22.5 = 69.5 -> 70
    EXPECT_EQ(end, 70);
    MakeMdvdLine(0, 0, 4, "x", 23.5, false, end);  // start 94, 116.5 -> 116
    EXPECT_EQ(end, 116);
}

TEST(MakeMdvdLine, CountsCharactersNotBytesInUtf8Text) {
    // 21 letters "ą" are 42 bytes: one second in a UTF-8 file, three in a
    // one-byte code page file.
    std::string text;
    for (int i = 0; i < 21; ++i) text += "\xC4\x85";
    std::int64_t end = 0;
    MakeMdvdLine(0, 0, 0, text, 25, true, end);
    EXPECT_EQ(end, 24);
    MakeMdvdLine(0, 0, 0, text, 25, false, end);
    EXPECT_EQ(end, 74);
}

struct ClockCase {
    bool add;
    ClockTime time;
    ClockOffset offset;
    ClockTexts result;
};

// A field passes on at most one unit: 600 + 1500 ms is 2100, which adds one second and leaves
// 1100. Hours that reach 60 read 00. A subtraction that would pass zero, like 10 s less 20 s,
// gives zeros in every field.
TEST(ClockTime, AddsAndSubtractsWithOneCarryOrBorrowPerField) {
    const ClockCase cases[] = {
        {true, {0, 59, 59, 500, true}, {0, 0, 0, 600}, {"01", "00", "00", "100"}},
        {true, {59, 30, 0, 0, true}, {1, 0, 0, 0}, {"00", "30", "00", "000"}},
        {true, {0, 0, 59, 0, false}, {0, 0, 2, 0}, {"00", "01", "01", ""}},
        {true, {0, 0, 0, 999, true}, {0, 0, 0, 1}, {"00", "00", "01", "000"}},
        {true, {0, 59, 59, 999, true}, {0, 0, 0, 1}, {"01", "00", "00", "000"}},
        {true, {0, 0, 0, 600, true}, {0, 0, 0, 1500}, {"00", "00", "01", "1100"}},
        // No milliseconds: no carry even with offset milliseconds.
        {true, {0, 0, 59, 0, false}, {0, 0, 0, 999}, {"00", "00", "59", ""}},
        {true, {0, 0, 58, 600, true}, {0, 0, 2, 500}, {"00", "01", "01", "100"}},
        {false, {1, 0, 0, 0, true}, {0, 0, 0, 1}, {"00", "59", "59", "999"}},
        {false, {0, 0, 10, 0, true}, {0, 0, 20, 0}, {"00", "00", "00", "000"}},
        {false, {2, 0, 0, 0, false}, {0, 30, 0, 0}, {"01", "30", "00", ""}},
        {false, {0, 0, 0, 0, false}, {0, 0, 0, 999}, {"00", "00", "00", ""}},
        {false, {0, 0, 3, 0, true}, {0, 0, 5, 0}, {"00", "00", "00", "000"}},
        {false, {0, 0, 6, 0, true}, {0, 0, 5, 0}, {"00", "00", "01", "000"}},
        // A time read as -1 milliseconds is an ordinary value.
        {true, {0, 0, 1, -1, true}, {0, 0, 0, 0}, {"00", "00", "01", "0-1"}},
    };
    for (const ClockCase& c : cases) {
        // The rows are const while the addition writes its carries into the time it is given, so
        // each call gets its own copy.
        ClockTime time = c.time;
        ClockTexts got = c.add ? AddClockTime(time, c.offset) : SubtractClockTime(time, c.offset);
        EXPECT_EQ(got.hours, c.result.hours);
        EXPECT_EQ(got.minutes, c.result.minutes);
        EXPECT_EQ(got.seconds, c.result.seconds);
        EXPECT_EQ(got.milliseconds, c.result.milliseconds);
    }
}

// The returned texts wrap but the fields do not: 1100 ms carries into the seconds, 59 + 1 = 60
// carries into the minutes, and both stay at 60. Using the same ClockTime again starts from these
// values.
TEST(ClockTime, CarriesChangeTheTimeFieldsForTheCaller) {
    ClockTime time{0, 59, 59, 500, true};
    AddClockTime(time, {0, 0, 0, 600});
    EXPECT_EQ(time.hours, 1);
    EXPECT_EQ(time.minutes, 60);
    EXPECT_EQ(time.seconds, 60);
}

TEST(Decimal, WritesEvery64BitValue) {
    EXPECT_EQ(Decimal(0), "0");
    EXPECT_EQ(Decimal(-42), "-42");
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    // Every count of digits, on both sides of the 32-bit range where the
    // writing changes its arithmetic, and in front of text already there.
    std::int64_t power = 1;
    // Each power of ten is tried with its neighbours, where the count of digits changes. The last
    // pass uses 10^17, and the final step to 10^18 still fits in 64 bits.
    for (int digits = 1; digits <= 18; ++digits, power *= 10) {
        for (const std::int64_t value : {power - 1, power, power + 1, 7 * power + 3}) {
            EXPECT_EQ(Decimal(value), std::to_string(value));
            EXPECT_EQ(Decimal(-value), std::to_string(-value));
        }
    }
    for (const std::int64_t value : {4294967295LL, 4294967296LL, 4294967297LL, 4294967396LL}) {
        std::string out = "{";
        AppendDecimal(out, value);
        EXPECT_EQ(out, "{" + std::to_string(value));
    }
}

}  // namespace
}  // namespace vorin
