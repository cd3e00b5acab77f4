// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "AviWriter.h"
#include "TestFiles.h"
#include "media/VideoInfo.h"

namespace vorin {
namespace {

using testing::AviBytes;
using testing::TempDir;
using testing::WriteBytes;

// Whatever a damaged file holds, a measurement ends and either gives figures
// the panel's fields can hold or a one-line reason with the measure untouched.
void ExpectSoundOutcome(const std::string& path, const std::string& what) {
    VideoMeasure measure{-5, -6};
    std::string error;
    if (MeasureVideo(path, measure, error)) {
        EXPECT_GE(measure.frames, 1) << what;
        EXPECT_LE(measure.frames, 2147483647) << what;
        EXPECT_GE(measure.milliseconds, 1) << what;
        EXPECT_LE(measure.milliseconds, 2147483647) << what;
        EXPECT_FALSE(PanelFrameRateText(measure).empty()) << what;
    } else {
        EXPECT_EQ(measure.frames, -5) << what;
        EXPECT_EQ(measure.milliseconds, -6) << what;
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_EQ(error.find('\n'), std::string::npos) << what;
    }
}

// Four frames keep the file small enough to spoil every byte of it: the
// headers, the movie list and the index the library reads too.
const testing::AviLayout kSmall{4, 1001, 24000};

TEST(MeasureVideo, SurvivesAviCutOffAtAnyByte) {
    TempDir dir("vorin-damaged");
    ASSERT_TRUE(dir.ok());
    const std::string good = AviBytes(kSmall);
    const std::string path = dir.file("cut.avi");
    for (std::size_t keep = 0; keep < good.size(); ++keep) {
        ASSERT_TRUE(WriteBytes(path, good.substr(0, keep)));
        ExpectSoundOutcome(path, "cut at " + std::to_string(keep));
    }
}

TEST(MeasureVideo, SurvivesAviWithAnyByteDamaged) {
    TempDir dir("vorin-damaged");
    ASSERT_TRUE(dir.ok());
    const std::string good = AviBytes(kSmall);
    const std::string path = dir.file("damaged.avi");
    // Values that turn sizes and counts into zero, huge, negative or off-by-one.
    const std::uint8_t values[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (std::uint8_t value : values) {
            std::string bytes = good;
            if (static_cast<std::uint8_t>(bytes[at]) == value) continue;
            bytes[at] = static_cast<char>(value);
            ASSERT_TRUE(WriteBytes(path, bytes));
            ExpectSoundOutcome(path, "byte " + std::to_string(at) + " = " + std::to_string(value));
        }
        // Also each byte flipped with its neighbours in a run of four, which
        // spoils a whole 32-bit field at a time.
        std::string bytes = good;
        for (std::size_t i = at; i < at + 4 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
        ASSERT_TRUE(WriteBytes(path, bytes));
        ExpectSoundOutcome(path, "run flipped at " + std::to_string(at));
    }
}

}  // namespace
}  // namespace vorin
