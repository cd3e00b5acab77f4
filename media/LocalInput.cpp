// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/LocalInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

extern "C" {
#include <libavutil/dict.h>
}

namespace vorin {

std::string OpenLocalFilm(const std::string& path, AVFormatContext** context) {
    auto give = [&](const char* reason) {
        avformat_free_context(*context);
        *context = nullptr;
        return std::string(reason);
    };
    // Without blocking: opening a pipe nobody writes to would wait for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM) return give("brak uprawnień");
        if (errno == ENOENT) return give("plik nie istnieje");
        if (errno == ENOTDIR) return give("część ścieżki nie jest folderem");
        return give("nie da się otworzyć pliku");
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool folder = S_ISDIR(st.st_mode);
    if (!regular) {
        ::close(fd);
        return give(folder ? "to jest folder, nie plik" : "to nie jest zwykły plik");
    }
    // The file just opened and looked at, through its descriptor, whatever
    // takes its name meanwhile.
    const std::string url = "file:/proc/self/fd/" + std::to_string(fd);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kFilmContainers, 0);
    const int opened = avformat_open_input(context, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    ::close(fd);
    if (opened >= 0) return {};
    // avformat_open_input frees the context on failure.
    *context = nullptr;
    if (opened == AVERROR(EACCES) || opened == AVERROR(EPERM)) return "brak uprawnień";
    if (opened == AVERROR_EXIT) return "odczyt trwał zbyt długo";
    return "to nie jest plik filmowy albo jest uszkodzony";
}

}  // namespace vorin
