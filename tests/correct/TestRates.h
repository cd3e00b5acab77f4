#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Rates written as the user types them, for test tables.

#include <gtest/gtest.h>

#include "core/FrameRate.h"

namespace vorin {

inline ExactRate Rate(const char* text) {
    ExactRate rate;
    EXPECT_TRUE(ReadExactRate(text, rate)) << text;
    return rate;
}

}  // namespace vorin
