// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "core/MappedFile.h"

namespace vorin {

bool LoadLineList(const std::string& path, LineList& lines, FileError& error) {
    return ReadLineList(path, lines, error, false, false);
}

bool MapLineList(const std::string& path, LineList& lines, FileError& error) {
    return ReadLineList(path, lines, error, true, false);
}

bool KeepLineList(const std::string& path, LineList& lines, FileError& error) {
    return ReadLineList(path, lines, error, true, true);
}

bool ReadLineList(const std::string& path, LineList& lines, FileError& error, bool map, bool keep) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = ReadFailure(path, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        error = ReadFailure(path, err);
        return false;
    }
    LineList loaded;
    LineList::Buffer& bytes = loaded.bytes_;
    if (map && S_ISREG(st.st_mode) && st.st_size > 0) {
        // Room after the bytes for the CR LF a last line without a break gets.
        const auto size = static_cast<std::size_t>(st.st_size);
        if (auto mapped = MappedFile::map(fd, size, 3, keep)) {
            try {
                bytes.adopt(std::move(mapped), size);
                loaded.split();
            } catch (const std::bad_alloc&) {
                error = ReadFailure(path, ENOMEM);
                return false;
            }
            lines = std::move(loaded);
            return true;
        }
        // A file that cannot be mapped is read.
    }
    try {
        // Read straight into the buffer the list will keep; a file that grows
        // meanwhile (or a pipe, which has no size) is read on in steps. Room
        // is left for the CR LF that a last line without a break gets, so
        // that adding it never moves the whole file.
        std::size_t expected = S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
        bytes.reserve(expected + 3);
        for (;;) {
            if (bytes.capacity() - bytes.size() < 3) bytes.reserve(bytes.capacity() * 2 + 65536);
            ssize_t got = ::read(fd, bytes.data() + bytes.size(), bytes.capacity() - bytes.size() - 2);
            if (got < 0) {
                if (errno == EINTR) continue;
                int err = errno;
                ::close(fd);
                error = ReadFailure(path, err);
                return false;
            }
            if (got == 0) break;
            bytes.setSize(bytes.size() + static_cast<std::size_t>(got));
        }
        ::close(fd);
        loaded.split();
    } catch (const std::bad_alloc&) {
        ::close(fd);
        error = ReadFailure(path, ENOMEM);
        return false;
    }
    lines = std::move(loaded);
    return true;
}

bool WriteLineList(const LineList& lines, SafeFile& file) {
    bool ok = false;
    try {
        ok = lines.emit([&file](std::string_view block) { return file.write(block); });
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
    }
    // A failed write has given up already; a text the encoding cannot hold
    // stops before it reaches the file.
    if (!ok) file.abandon(errno);
    return ok;
}

bool SaveLineList(const LineList& lines, const std::string& path, FileError& error) {
    SafeFile file;
    if (file.open(path) && WriteLineList(lines, file) && file.commit()) return true;
    error = file.error();
    return false;
}

FileError ChangedWhileRead(const std::string& path) {
    return {"Nie można odczytać pliku \"" + path + "\": plik zmienił się w trakcie odczytu.", path,
            "plik zmienił się w trakcie odczytu"};
}

bool WriteLineList(const LineList& lines, std::FILE* out, FileError& error) {
    bool ok = lines.emit(
        [out](std::string_view block) { return std::fwrite(block.data(), 1, block.size(), out) == block.size(); });
    if (ok) ok = std::fflush(out) == 0;
    if (!ok) error = StdoutFailure(errno);
    return ok;
}

}  // namespace vorin
