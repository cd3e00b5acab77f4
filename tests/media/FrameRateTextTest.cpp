// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "media/VideoInfo.h"

namespace vorin {
namespace {

TEST(FrameRateFormatting, ShowsThreeDecimalsAndAPointRightAlignedInFive) {
    // Rounding can carry into the whole part, as 29.99951 gives 30.000, while 0.0004 falls to
    // 0.000. The exact 24000/1001 and the rate from 41.708 s differ only past the third decimal.
    const std::pair<double, const char*> cases[] = {
        {25, "25.000"},       {9.5, "9.500"},         {24000.0 / 1001, "23.976"}, {1000 / 41.708, "23.976"},
        {29.99951, "30.000"}, {0, "0.000"},           {0.0004, "0.000"},          {1234.5678, "1234.568"},
        {-1, "-1.000"},       {100000, "100000.000"},
    };
    for (auto [rate, text] : cases) EXPECT_EQ(FrameRateText(rate), text) << rate;
}

TEST(PanelFrameRateText, IsTwoSpacesAndTheRateOfTheMeasureOrNothing) {
    struct Case {
        VideoMeasure measure;
        const char* text;
    };
    // The two leading spaces are a fixed prefix, not padding to a width: 1.000 gets two as well.
    // 25 frames in 834 ms give 25 / 0.834 = 29.976.
    const Case cases[] = {
        {{1500, 60000}, "  25.000"},
        {{1000, 41708}, "  23.976"},
        {{25, 834}, "  29.976"},
        {{1, 1000}, "  1.000"},
        // A duration of 0 gives no rate: the panel's field stays as it was.
        {{1000, 0}, ""},
        {{0, 0}, ""},
        {{5, -1}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelFrameRateText(c.measure), c.text) << c.measure.frames << " / " << c.measure.milliseconds;
}

TEST(MeasuredFrameRate, IsFramesOverSecondsAndNoneWithoutDuration) {
    double rate = -7;
    EXPECT_TRUE(MeasuredFrameRate({1500, 60000}, rate));
    EXPECT_DOUBLE_EQ(rate, 25.0);
    EXPECT_TRUE(MeasuredFrameRate({1000, 41708}, rate));
    EXPECT_DOUBLE_EQ(rate, 1000 / 41.708);
    // Set again because the calls above overwrote it; a failed call must leave the caller's value
    // alone.
    rate = -7;
    EXPECT_FALSE(MeasuredFrameRate({1000, 0}, rate));
    EXPECT_EQ(rate, -7);
}

// The window toolkit takes the C locale from the environment; a Polish one
// writes decimals with a comma, which the panel would then refuse.
TEST(FrameRateFormatting, KeepsThePointInACommaLocale) {
    const char* locales[] = {"pl_PL.UTF-8", "pl_PL.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"};
    const char* found = nullptr;
    // A successful setlocale already switches the process, so the loop stops there and the checks
    // run under that locale.
    for (const char* name : locales)
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            found = name;
            break;
        }
    if (found == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(FrameRateText(23.976), "23.976");
    EXPECT_EQ(PanelFrameRateText({1000, 41708}), "  23.976");
    // The locale is process-wide, so later tests would inherit the comma. EXPECT, unlike ASSERT,
    // lets a failed check still reach this line.
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace vorin
