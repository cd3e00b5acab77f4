// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/FrameRate.h"
#include "core/IntegerText.h"

namespace vorin {
namespace {

// A sign goes with decimal digits only, and hexadecimal needs one of the prefixes $, x or 0x in
// either case. Spaces may lead but not follow, and a tab is refused even in front.
TEST(IntegerText, AcceptsDecimalAndHexadecimalFormsAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool integer;
        std::int32_t value;
    };
    // Hexadecimal gives the 32 bits of the value, so $ffffffff is -1 and $80000000 the lowest
    // integer, while decimal must fit the signed range. Leading zeros don't count towards the
    // limit: $000000001 is 1, but $100000000 needs a 33rd bit. The lowest value is written as
    // -2147483647 - 1 because 2147483648 alone doesn't fit an int.
    const Case cases[] = {
        {"12", true, 12},
        {" 12", true, 12},
        {"   7", true, 7},
        {"+12", true, 12},
        {"-7", true, -7},
        {"007", true, 7},
        {"$1F", true, 31},
        {"0x1f", true, 31},
        {"0X1F", true, 31},
        {"x10", true, 16},
        {"X10", true, 16},
        {"$ffffffff", true, -1},
        {"$80000000", true, -2147483647 - 1},
        {"$7FFFFFFF", true, 2147483647},
        {"$000000001", true, 1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"$100000000", false, 0},
        {"12 ", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"1.5", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"-$10", false, 0},
        {"+0x10", false, 0},
        {"1 2", false, 0},
        {"\t12", false, 0},
        {"12a", false, 0},
        {"$1G", false, 0},
        // Around the nine digits that are read without the whole rule.
        {"0", true, 0},
        {"999999999", true, 999999999},
        {"000000000", true, 0},
        {"0123456789", true, 123456789},
        {"1234567890", true, 1234567890},
        {"0000000002147483647", true, 2147483647},
        {"99999999a", false, 0},
        {"0x", false, 0},
        {"0x0", true, 0},
        {"/", false, 0},
        {":", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects 4242, so finding it afterwards shows that a refused text left the
        // caller's value untouched.
        std::int32_t value = 4242;
        EXPECT_EQ(IsInteger(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(ReadInteger(c.text, value), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(value, c.integer ? c.value : 4242) << '"' << c.text << '"';
    }
}

// Unlike ReadInteger, which refuses "12 ", this takes blanks off both ends. $3E8 is 3*256 + 14*16
// + 8 = 1000; a field of blanks alone has no digits left and is refused.
TEST(IntegerText, FieldsLoseOuterBlanksFirst) {
    std::int32_t value = 0;
    EXPECT_TRUE(ReadFieldInteger("  $3E8  ", value));
    EXPECT_EQ(value, 1000);
    EXPECT_FALSE(ReadFieldInteger("  ", value));
}

// Only the form is judged here, not the range: 0, -25 and 0.5 read, though ReadExactRate refuses
// them. One comma or point is allowed, with a digit on at least one side, and an exponent needs
// digits of its own. Words such as "inf", hexadecimal and values too large for a double are
// refused.
TEST(FrameRateText, ReadsLikeTheMovieDataPanel) {
    struct Case {
        const char* text;
        bool valid;
        double rate;
    };
    const Case cases[] = {
        {"25", true, 25},       {"23,976", true, 23.976}, {"  23.976  ", true, 23.976},
        {"5.", true, 5},        {".5", true, 0.5},        {",5", true, 0.5},
        {"-25", true, -25},     {"+25", true, 25},        {"2.5e1", true, 25},
        {"250E-1", true, 25},   {"0", true, 0},           {"1,5,0", false, 0},
        {"23.976.1", false, 0}, {"", false, 0},           {".", false, 0},
        {"e5", false, 0},       {"5e", false, 0},         {"inf", false, 0},
        {"nan", false, 0},      {"0x19", false, 0},       {"25 fps", false, 0},
        {"2 5", false, 0},      {"1e999", false, 0},      {"--5", false, 0},
    };
    for (const Case& c : cases) {
        // No valid row expects -1, so a success that stored nothing would fail below.
        double rate = -1;
        EXPECT_EQ(ReadFrameRate(c.text, rate), c.valid) << '"' << c.text << '"';
        if (c.valid) {
            EXPECT_DOUBLE_EQ(rate, c.rate) << c.text;
        }
    }
}

}  // namespace
}  // namespace vorin
