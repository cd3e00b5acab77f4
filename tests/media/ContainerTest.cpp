// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "TestFiles.h"
#include "media/VideoInfo.h"

namespace vorin {
namespace {

using testing::TempDir;

// Writes `frames` packets of a dummy Motion JPEG stream through the library's
// own muxer; nothing is ever decoded, so the payload need not be a picture.
// With `declareRate` the stream's average rate is given to the muxer (MKV then
// stores it as the track's default duration).
bool WriteContainer(const std::string& path, const char* format, int frames, AVRational rate, bool declareRate) {
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, format, path.c_str()) < 0) return false;
    bool ok = false;
    AVStream* stream = avformat_new_stream(out, nullptr);
    AVPacket* packet = av_packet_alloc();
    const AVRational frameTime = av_inv_q(rate);
    if (stream != nullptr && packet != nullptr && avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0) {
        stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
        stream->codecpar->codec_id = AV_CODEC_ID_MJPEG;
        stream->codecpar->width = 16;
        stream->codecpar->height = 16;
        stream->time_base = frameTime;
        if (declareRate) stream->avg_frame_rate = rate;
        ok = avformat_write_header(out, nullptr) >= 0;
        static const std::uint8_t payload[] = {0xFF, 0xD8, 0xFF, 0xD9, 0, 0, 0, 0};
        for (int i = 0; ok && i < frames; ++i) {
            ok = av_new_packet(packet, sizeof payload) >= 0;
            if (!ok) break;
            std::copy(payload, payload + sizeof payload, packet->data);
            packet->pts = packet->dts = i;
            packet->duration = 1;
            packet->flags = AV_PKT_FLAG_KEY;
            packet->stream_index = 0;
            av_packet_rescale_ts(packet, frameTime, stream->time_base);
            ok = av_interleaved_write_frame(out, packet) >= 0;
        }
        ok = ok && av_write_trailer(out) >= 0;
        avio_closep(&out->pb);
    }
    av_packet_free(&packet);
    avformat_free_context(out);
    return ok;
}

TEST(MeasureVideo, OtherContainersGiveTheirStoredOrDerivedFrameCount) {
    TempDir dir("vorin-container");
    ASSERT_TRUE(dir.ok());
    struct Case {
        const char* name;
        const char* format;
        const char* file;
        int frames;
        AVRational rate;
        bool declareRate;
        std::int64_t measuredFrames;
        std::int64_t milliseconds;
    };
    const Case cases[] = {
        // MP4 stores the sample count and a duration in the track's own units.
        {"MP4 at 25 fps", "mp4", "a.mp4", 1500, {25, 1}, true, 1500, 60000},
        {"MP4 at 23.976 fps", "mp4", "b.mp4", 1000, {24000, 1001}, true, 1000, 41708},
        // MKV stores no frame count: the whole-millisecond duration of the
        // segment times the track's rate, rounded (41.709 s * 23.976 = 1000.02).
        {"MKV at 25 fps", "matroska", "c.mkv", 1500, {25, 1}, true, 1500, 60000},
        {"MKV at 23.976 fps", "matroska", "d.mkv", 1000, {24000, 1001}, true, 1000, 41709},
        {"MKV without a declared rate", "matroska", "e.mkv", 1500, {25, 1}, false, 1500, 60000},
        {"MKV of one frame", "matroska", "f.mkv", 1, {25, 1}, true, 1, 40},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.file);
        ASSERT_TRUE(WriteContainer(path, c.format, c.frames, c.rate, c.declareRate)) << c.name;
        VideoMeasure measure;
        std::string error;
        ASSERT_TRUE(MeasureVideo(path, measure, error)) << c.name << ": " << error;
        EXPECT_EQ(measure.frames, c.measuredFrames) << c.name;
        EXPECT_EQ(measure.milliseconds, c.milliseconds) << c.name;
    }
}

}  // namespace
}  // namespace vorin
