#include "core/LineList.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorin {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The reason of a failed system call in words a user of the program reads.
std::string Reason(int err) {
    switch (err) {
    case ENOENT: return "plik lub folder nie istnieje";
    case EISDIR: return "to jest folder, nie plik";
    case ENOTDIR: return "część ścieżki nie jest folderem";
    case EACCES:
    case EPERM: return "brak uprawnień";
    case ENOSPC: return "brak miejsca na dysku";
    case EDQUOT: return "przekroczony przydział miejsca na dysku";
    case EROFS: return "system plików jest tylko do odczytu";
    case ENAMETOOLONG: return "za długa nazwa pliku";
    case EIO: return "błąd wejścia/wyjścia";
    case ENOMEM: return "brak pamięci";
    default: return std::strerror(err);
    }
}

FileError ReadError(const std::string& path, int err) {
    return {"Nie można odczytać pliku \"" + path + "\": " + Reason(err) + "."};
}

FileError WriteError(const std::string& path, int err) {
    return {"Nie można zapisać pliku \"" + path + "\": " + Reason(err) + "."};
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// Streams the saved form of the list through `sink` in large blocks, so that
// saving never holds a second copy of a big file in memory.
template <typename Sink>
bool EmitBytes(const LineList& lines, Sink&& sink) {
    constexpr std::size_t kBlock = 1 << 20;
    std::string block;
    block.reserve(kBlock + 4096);
    if (lines.hasBom()) block.append(kBom);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        block.append(line);
        block.append("\r\n");
        if (block.size() >= kBlock) {
            if (!sink(block)) return false;
            block.clear();
        }
    }
    return block.empty() || sink(block);
}

}  // namespace

LineList LineList::DerivedFrom(const LineList& source) {
    LineList list;
    list.bom_ = source.bom_;
    list.utf8_ = source.utf8_;
    return list;
}

LineList LineList::FromBytes(std::string bytes) {
    LineList list;
    std::size_t from = 0;
    if (bytes.compare(0, kBom.size(), kBom) == 0) {
        list.bom_ = true;
        from = kBom.size();
    }
    // Lines are moved down over their line breaks in place, so loading needs
    // no second buffer.
    char* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t write = 0;
    std::size_t read = from;
    bool high = false;
    // The next CR and LF are remembered, so each byte is searched only once even
    // in a file that uses one kind of break throughout.
    const char* nextLf = nullptr;
    const char* nextCr = nullptr;
    auto find = [&](const char*& cached, char c) {
        if (cached == nullptr || cached < data + read) {
            const void* hit = std::memchr(data + read, c, size - read);
            cached = hit ? static_cast<const char*>(hit) : data + size;
        }
        return cached;
    };
    while (read < size) {
        const char* lf = find(nextLf, '\n');
        const char* cr = find(nextCr, '\r');
        std::size_t lineEnd = static_cast<std::size_t>((cr < lf ? cr : lf) - data);
        std::size_t length = lineEnd - read;
        if (write != read) std::memmove(data + write, data + read, length);
        write += length;
        list.ends_.push_back(write);
        read = lineEnd;
        if (read < size) {
            if (data[read] == '\r' && read + 1 < size && data[read + 1] == '\n') read += 2;
            else read += 1;
        }
    }
    bytes.resize(write);
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            high = true;
            break;
        }
    }
    list.utf8_ = list.bom_ || (high && IsValidUtf8(bytes));
    list.bytes_ = std::move(bytes);
    list.ends_.shrink_to_fit();
    return list;
}

void LineList::push_back(std::string_view line) {
    bytes_.append(line);
    ends_.push_back(bytes_.size());
}

void LineList::pop_back() {
    ends_.pop_back();
    bytes_.resize(ends_.back());
}

void LineList::replace_back(std::string_view line) {
    // `line` may be the last line itself or a piece of it, so copy it first
    // when it points into our buffer.
    if (line.data() >= bytes_.data() && line.data() <= bytes_.data() + bytes_.size()) {
        std::string copy(line);
        pop_back();
        push_back(copy);
    } else {
        pop_back();
        push_back(line);
    }
}

void LineList::clear() {
    bytes_.clear();
    ends_.assign(1, 0);
}

void LineList::reserve(std::size_t lines, std::size_t bytes) {
    ends_.reserve(lines + 1);
    bytes_.reserve(bytes);
}

std::string LineList::toBytes() const {
    std::string out;
    out.reserve(bytes_.size() + 2 * size() + kBom.size());
    EmitBytes(*this, [&out](const std::string& block) {
        out.append(block);
        return true;
    });
    return out;
}

bool LineList::operator==(const LineList& other) const {
    return bom_ == other.bom_ && ends_ == other.ends_ && bytes_ == other.bytes_;
}

bool LoadLineList(const std::string& path, LineList& lines, FileError& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = ReadError(path, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        error = ReadError(path, err);
        return false;
    }
    std::string bytes;
    try {
        if (S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
        char chunk[1 << 16];
        for (;;) {
            ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0) {
                if (errno == EINTR) continue;
                int err = errno;
                ::close(fd);
                error = ReadError(path, err);
                return false;
            }
            if (got == 0) break;
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        ::close(fd);
        lines = LineList::FromBytes(std::move(bytes));
    } catch (const std::bad_alloc&) {
        ::close(fd);
        error = ReadError(path, ENOMEM);
        return false;
    }
    return true;
}

bool SaveLineList(const LineList& lines, const std::string& path, FileError& error) {
    // The temporary file sits in the target's folder so the rename is atomic.
    std::string temp = path + ".vorin-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = WriteError(path, errno);
        return false;
    }
    // mkstemp makes the file private; give it the target's mode, or the mode a
    // newly created file would get.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            ::close(fd);
            ::unlink(temp.c_str());
            error = WriteError(path, EISDIR);
            return false;
        }
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    bool ok = true;
    try {
        ok = EmitBytes(lines, [fd](const std::string& block) { return WriteAll(fd, block.data(), block.size()); });
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        ok = false;
    }
    if (ok) ok = ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        error = WriteError(path, err);
    }
    return ok;
}

bool WriteLineList(const LineList& lines, std::FILE* out, FileError& error) {
    bool ok = EmitBytes(lines, [out](const std::string& block) {
        return std::fwrite(block.data(), 1, block.size(), out) == block.size();
    });
    if (ok) ok = std::fflush(out) == 0;
    if (!ok) error = WriteError("-", errno);
    return ok;
}

bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Runs of ASCII are the common case; skip them eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL) break;
            p += 8;
        }
        if (p >= end) break;
        unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        std::size_t extra;
        unsigned min;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            min = 0x10000;
        } else {
            return false;
        }
        if (static_cast<std::size_t>(end - p) <= extra) return false;
        unsigned cp = c & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            unsigned b = p[k];
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        p += extra + 1;
    }
    return true;
}

std::size_t CharacterCount(std::string_view text, bool utf8) {
    if (!utf8) return text.size();
    std::size_t count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace vorin
