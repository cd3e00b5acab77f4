#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file the user named as a film, and only as one: libavformat can
// read playlists (HLS), concatenation scripts (ffconcat) and image sequences
// that name other files, which a small text file could use to make the
// program read any file, or a pipe that never ends. So only the containers
// films come in are read, only through the file protocol, and the file is
// opened once here, without blocking, and must be a regular file.

extern "C" {
#include <libavformat/avformat.h>
}

#include <string>

namespace vorin {

// The demuxers of the containers films come in, by libavformat's names.
inline constexpr const char* kFilmContainers = "avi,matroska,webm,mov,mp4,mpeg,mpegts,asf,flv,ogg";

// Opens `path` into `*context` (allocated beforehand, freed on failure, as by
// avformat_open_input). An empty string, or the reason in Polish.
std::string OpenLocalFilm(const std::string& path, AVFormatContext** context);

}  // namespace vorin
