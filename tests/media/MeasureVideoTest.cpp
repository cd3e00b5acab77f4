// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>

#include <sys/stat.h>

#include "AviWriter.h"
#include "TestFiles.h"
#include "media/VideoInfo.h"

namespace vorin {
namespace {

using testing::AviBytes;
using testing::AviLayout;
using testing::TempDir;
using testing::WriteAvi;
using testing::WriteBytes;

TEST(MeasureVideo, AviGivesTheStreamHeaderLengthAndRate) {
    TempDir dir("vorin-measure");
    ASSERT_TRUE(dir.ok());
    struct Case {
        const char* name;
        AviLayout layout;
        std::int64_t frames;
        std::int64_t milliseconds;
        const char* panel;
        std::size_t keep = 0;  // bytes of the file kept; 0: all
    };
    // Milliseconds follow from frames * scale / rate: 1000 * 1001 / 24000 is 41.7083 s, hence
    // 41708. In the last row 2147483647 frames at 1000 per second last just as many milliseconds,
    // so both figures sit at the 32-bit signed limit, and storing no frames keeps that file tiny.
    const Case cases[] = {
        {"25 fps", {1500, 1, 25}, 1500, 60000, "  25.000"},
        {"23.976 fps", {1000, 1001, 24000}, 1000, 41708, "  23.976"},
        {"rate not in lowest terms", {1500, 1000, 25000}, 1500, 60000, "  25.000"},
        // The panel derives the rate from the rounded milliseconds, as the
        // measurement always has: 25 / 0.834 s.
        {"29.97 fps, short", {25, 1001, 30000}, 25, 834, "  29.976"},
        {"one frame", {1, 1, 25}, 1, 40, "  25.000"},
        // Halves go to the even millisecond: 62.5 ms -> 62, 187.5 ms -> 188.
        {"half down to even", {1, 1, 16}, 1, 62, "  16.129"},
        {"half up to even", {3, 1, 16}, 3, 188, "  15.957"},
        {"fastest rate", {12, 1, 1000}, 12, 12, "  1000.000"},
        // The headers decide: a file whose movie data was cut short, or that
        // has no index, still measures as its stream header says.
        {"few frames stored", {1000, 1001, 24000, 3}, 1000, 41708, "  23.976"},
        {"cut off in the movie data", {1500, 1, 25}, 1500, 60000, "  25.000", 30000},
        {"no index", {1500, 1, 25, -1, true, false}, 1500, 60000, "  25.000"},
        {"largest length", {2147483647u, 1, 1000, 0}, 2147483647, 2147483647, "  1000.000"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file("video.avi");
        std::string bytes = AviBytes(c.layout);
        // The cut has to spare the headers, which end at byte 212. The 1500 frame chunks of 24
        // bytes start at byte 224 and run to 36224, so 30000 bytes end among the frames and the
        // index is lost too.
        if (c.keep != 0) bytes.resize(c.keep);
        ASSERT_TRUE(WriteBytes(path, bytes));
        VideoMeasure measure;
        std::string error;
        ASSERT_TRUE(MeasureVideo(path, measure, error)) << c.name << ": " << error;
        EXPECT_EQ(measure.frames, c.frames) << c.name;
        EXPECT_EQ(measure.milliseconds, c.milliseconds) << c.name;
        EXPECT_EQ(PanelFrameRateText(measure), c.panel) << c.name;
        EXPECT_TRUE(error.empty()) << c.name;
    }
}

TEST(MeasureVideo, FailsWithAReasonAndLeavesTheMeasureAsItWas) {
    TempDir dir("vorin-measure");
    ASSERT_TRUE(dir.ok());
    const std::string good = AviBytes({1500, 1, 25});
    AviLayout audioOnly;
    audioOnly.video = false;

    struct Case {
        const char* name;
        std::string bytes;   // the file's content
        bool make = true;    // false: the file is not created
        const char* reason;  // a part of the message
    };
    const Case cases[] = {
        {"missing file", "", false, "plik nie istnieje"},
        {"empty file", "", true, "to nie jest plik filmowy"},
        {"text renamed .avi", "{1}{25}To nie jest film.\r\n{26}{50}Naprawdę.\r\n", true, "to nie jest plik filmowy"},
        {"truncated in the main header", good.substr(0, 40), true, "to nie jest plik filmowy"},
        {"truncated in the stream header", good.substr(0, 120), true, "to nie jest plik filmowy"},
        {"audio only", AviBytes(audioOnly), true, "nie ma w nim obrazu"},
        {"zero length", AviBytes({0, 1, 25}), true, "ani jednej klatki"},
        {"length beyond 32 bits signed", AviBytes({2147483648u, 1, 25, 0}), true, "nieprawdopodobnie duża"},
        {"duration beyond 32 bits signed", AviBytes({2147483647u, 1, 999, 0}), true, "nieprawdopodobnie duża"},
        {"rate above 1000 per second", AviBytes({12, 1, 1001}), true, "na sekundę jest nieprawdopodobnie duża"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(std::string("film ") + c.name + ".avi");
        if (c.make) {
            ASSERT_TRUE(WriteBytes(path, c.bytes)) << c.name;
        }
        VideoMeasure measure{7, 8};
        std::string error;
        EXPECT_FALSE(MeasureVideo(path, measure, error)) << c.name;
        EXPECT_EQ(measure.frames, 7) << c.name;
        EXPECT_EQ(measure.milliseconds, 8) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
}

TEST(MeasureVideo, RefusesWhatIsNotARegularFileWithoutWaiting) {
    TempDir dir("vorin-measure");
    ASSERT_TRUE(dir.ok());
    // Reading a pipe nobody writes to would block the window for good.
    const std::string pipe = dir.file("pipe.avi");
    // Without the pipe its case would meet a missing file instead, so the test stops here if it
    // cannot be made.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {pipe, "to nie jest zwykły plik"},
        {dir.path().string(), "to jest folder"},
        {"", "nie podano pliku"},
    };
    for (const Case& c : cases) {
        VideoMeasure measure;
        std::string error;
        EXPECT_FALSE(MeasureVideo(c.path, measure, error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
}

// A few bytes of text that libavformat reads as a playlist or a script of
// other files must not make the measuring open them: a film it measured
// would be another file's, and a pipe among them would never end.
TEST(MeasureVideo, ReadsOnlyFilmContainersSoThatNoTextLeadsItToOtherFiles) {
    TempDir dir("vorin-measure");
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(WriteAvi(dir.file("film.avi"), {1500, 1, 25}));
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    const std::string film = dir.file("film.avi"), pipe = dir.file("pipe");
    const std::pair<const char*, std::string> cases[] = {
        {"hls.avi", "#EXTM3U\n#EXT-X-TARGETDURATION:60\n#EXTINF:60.0,\n" + film + "\n#EXT-X-ENDLIST\n"},
        {"hls-pipe.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:60\n#EXTINF:60.0,\n" + pipe + "\n#EXT-X-ENDLIST\n"},
        {"concat.avi", "ffconcat version 1.0\nfile '" + film + "'\n"},
        {"concat-pipe.mkv", "ffconcat version 1.0\nfile '" + pipe + "'\nduration 60\n"},
    };
    for (const auto& [name, text] : cases) {
        WriteBytes(dir.path() / name, text);
        VideoMeasure measure;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(MeasureVideo(dir.file(name), measure, error)) << name << ": measured " << measure.frames;
        EXPECT_NE(error.find("to nie jest plik filmowy"), std::string::npos) << name << ": " << error;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << name;
    }
    // The film itself is still measured.
    VideoMeasure measure;
    std::string error;
    EXPECT_TRUE(MeasureVideo(film, measure, error)) << error;
    EXPECT_EQ(measure.frames, 1500);
}

// The window measures on a thread of its own and may give up: a cancelled
// measuring says so and leaves the figures as they were.
TEST(MeasureVideo, GivesUpWhenCancelled) {
    TempDir dir("vorin-measure");
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(WriteAvi(dir.file("film.avi"), {1500, 1, 25}));
    for (const bool cancelled : {false, true}) {
        const std::atomic<bool> cancel{cancelled};
        VideoMeasure measure;
        std::string error;
        EXPECT_EQ(MeasureVideo(dir.file("film.avi"), measure, error, &cancel), !cancelled) << error;
        EXPECT_EQ(measure.frames, cancelled ? 0 : 1500);
        if (cancelled) {
            EXPECT_NE(error.find("pomiar został przerwany"), std::string::npos) << error;
        }
    }
}

TEST(MeasureVideo, TakesAnyFileNameAsALocalFile) {
    TempDir dir("vorin-measure");
    ASSERT_TRUE(dir.ok());
    // Names, relative to the current folder, that the library would otherwise
    // read as a protocol or a pattern.
    const char* names[] = {"http:film.avi", "concat:a.avi", "subfile:x.avi", "film %d.avi", "żółw.avi"};
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // The writer opens each name literally through a file stream, so the file exists under exactly
    // that name. Getting 1500 frames and 60000 ms back shows that the measurement reached the same
    // file.
    for (const char* name : names) {
        ASSERT_TRUE(WriteAvi(name, {1500, 1, 25}));
        VideoMeasure measure;
        std::string error;
        EXPECT_TRUE(MeasureVideo(name, measure, error)) << name << ": " << error;
        EXPECT_EQ(measure.frames, 1500) << name;
        EXPECT_EQ(measure.milliseconds, 60000) << name;
    }
    // Later tests in this process would otherwise resolve relative paths in the temporary folder.
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace vorin
