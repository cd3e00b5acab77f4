#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes small RIFF AVI files for the video measuring tests and fuzz seeds: the
// main header, one stream (video by default), a movie list of tiny raw frames
// and an index. Everything is little-endian, as AVI requires.

#include <cstdint>
#include <fstream>
#include <string>

namespace vorin::testing {

struct AviLayout {
    std::uint32_t frames = 25;  // the stream header's length (dwLength)
    std::uint32_t scale = 1;    // frame rate = rate / scale
    std::uint32_t rate = 25;
    std::int64_t storedFrames = -1;  // frame chunks really written; -1: as many as `frames`
    bool video = true;               // false: one PCM audio stream instead
    bool index = true;               // write an idx1 chunk after the movie list
};

namespace avi_detail {

inline void Put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
inline void Put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}
inline void PutTag(std::string& out, const char (&tag)[5]) { out.append(tag, 4); }

inline std::string Chunk(const char (&tag)[5], const std::string& body) {
    std::string out;
    PutTag(out, tag);
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    if (body.size() % 2) out.push_back('\0');  // chunks are padded to even sizes
    return out;
}
inline std::string List(const char (&kind)[5], const std::string& body) {
    std::string inner;
    PutTag(inner, kind);
    inner += body;
    return Chunk("LIST", inner);
}

}  // namespace avi_detail

// The bytes of a whole AVI file. Video frames are 2 x 2 pixels of 24-bit RGB
// (16 bytes with row padding); audio is 8 kHz mono 8-bit PCM, 320 bytes a chunk.
inline std::string AviBytes(const AviLayout& layout) {
    using namespace avi_detail;
    const std::uint32_t width = 2, height = 2;
    const std::uint32_t frameSize = layout.video ? 16 : 320;
    const std::uint32_t stored =
        layout.storedFrames < 0 ? layout.frames : static_cast<std::uint32_t>(layout.storedFrames);
    const std::uint32_t microSecPerFrame =
        layout.rate == 0 ? 0 : static_cast<std::uint32_t>((1000000ull * layout.scale + layout.rate / 2) / layout.rate);

    std::string avih;
    Put32(avih, microSecPerFrame);
    Put32(avih, 0);                          // max bytes per second
    Put32(avih, 0);                          // padding granularity
    Put32(avih, layout.index ? 0x10u : 0u);  // AVIF_HASINDEX
    Put32(avih, layout.frames);              // total frames
    Put32(avih, 0);                          // initial frames
    Put32(avih, 1);                          // streams
    Put32(avih, frameSize);                  // suggested buffer size
    Put32(avih, layout.video ? width : 0);
    Put32(avih, layout.video ? height : 0);
    for (int i = 0; i < 4; ++i) Put32(avih, 0);

    std::string strh;
    if (layout.video) {
        PutTag(strh, "vids");
        PutTag(strh, "DIB ");
    } else {
        PutTag(strh, "auds");
        Put32(strh, 0);
    }
    Put32(strh, 0);  // flags
    Put16(strh, 0);  // priority
    Put16(strh, 0);  // language
    Put32(strh, 0);  // initial frames
    Put32(strh, layout.scale);
    Put32(strh, layout.rate);
    Put32(strh, 0);                     // start
    Put32(strh, layout.frames);         // length
    Put32(strh, frameSize);             // suggested buffer size
    Put32(strh, 0xFFFFFFFFu);           // quality: default
    Put32(strh, layout.video ? 0 : 1);  // sample size
    Put16(strh, 0);
    Put16(strh, 0);
    Put16(strh, static_cast<std::uint16_t>(layout.video ? width : 0));
    Put16(strh, static_cast<std::uint16_t>(layout.video ? height : 0));

    std::string strf;
    if (layout.video) {  // BITMAPINFOHEADER
        Put32(strf, 40);
        Put32(strf, width);
        Put32(strf, height);
        Put16(strf, 1);   // planes
        Put16(strf, 24);  // bits per pixel
        Put32(strf, 0);   // BI_RGB
        Put32(strf, frameSize);
        for (int i = 0; i < 4; ++i) Put32(strf, 0);
    } else {                // WAVEFORMATEX
        Put16(strf, 1);     // PCM
        Put16(strf, 1);     // channels
        Put32(strf, 8000);  // samples per second
        Put32(strf, 8000);  // bytes per second
        Put16(strf, 1);     // block align
        Put16(strf, 8);     // bits per sample
        Put16(strf, 0);     // extra size
    }

    const std::string header =
        List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf)));

    const char(&frameTag)[5] = layout.video ? "00db" : "00wb";
    const std::string frameChunk = Chunk(frameTag, std::string(frameSize, '\x40'));
    std::string movi;
    std::string idx1;
    for (std::uint32_t i = 0; i < stored; ++i) {
        // Index offsets count from the "movi" tag of the list.
        const std::uint32_t offset = static_cast<std::uint32_t>(4 + movi.size());
        movi += frameChunk;
        PutTag(idx1, frameTag);
        Put32(idx1, 0x10);  // key frame
        Put32(idx1, offset);
        Put32(idx1, frameSize);
    }

    std::string body;
    PutTag(body, "AVI ");
    body += header;
    body += List("movi", movi);
    if (layout.index) body += Chunk("idx1", idx1);
    return Chunk("RIFF", body);
}

// Writes `bytes` to `path`, replacing the file; false when it cannot be written.
inline bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

inline bool WriteAvi(const std::string& path, const AviLayout& layout) { return WriteBytes(path, AviBytes(layout)); }

}  // namespace vorin::testing
