#include "core/LineList.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Marks the bytes of a word that are LF or CR. The lowest marked byte is always
// a real match (higher ones may be false after a match), which is all the
// scanner needs.
inline std::uint64_t BreakBytes(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    const std::uint64_t lf = word ^ (ones * '\n');
    const std::uint64_t cr = word ^ (ones * '\r');
    return ((lf - ones) & ~lf & highs) | ((cr - ones) & ~cr & highs);
}

// The two scans of loading look at every byte of a file, so they work on 16
// bytes at a time where the processor allows (SSE2 is part of every x86-64).
#if defined(__SSE2__)

// Number of LF bytes.
std::size_t CountLf(const char* data, std::size_t size) {
    const __m128i lf = _mm_set1_epi8('\n');
    std::size_t count = 0;
    std::size_t p = 0;
    while (p + 16 <= size) {
        // Byte counters go down by one per match; add them up before they wrap.
        __m128i counters = _mm_setzero_si128();
        for (int round = 0; round < 255 && p + 16 <= size; ++round, p += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(chunk, lf));
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
    for (; p < size; ++p) count += data[p] == '\n';
    return count;
}

// Position of the first CR or LF at or after `from`, or `size`.
std::size_t FindBreak(const char* data, std::size_t from, std::size_t size) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    std::size_t p = from;
    for (; p + 16 <= size; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p));
        const int marks = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr)));
        if (marks != 0) return p + static_cast<unsigned>(__builtin_ctz(static_cast<unsigned>(marks)));
    }
    while (p < size && data[p] != '\n' && data[p] != '\r') ++p;
    return p;
}

#else

std::size_t CountLf(const char* data, std::size_t size) {
    return static_cast<std::size_t>(std::count(data, data + size, '\n'));
}

std::size_t FindBreak(const char* data, std::size_t from, std::size_t size) {
    std::size_t p = from;
    while (p < size && data[p] != '\n' && data[p] != '\r') ++p;
    return p;
}

#endif

bool HasHighByte(const char* data, std::size_t size) {
    return std::any_of(data, data + size, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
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
    if (bytes.compare(0, kBom.size(), kBom) == 0) {
        list.bom_ = true;
        list.first_ = kBom.size();
    }
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
    // One end per line; counting the LFs first sizes the table exactly for the
    // usual files and saves regrowing it.
    list.ends_.reserve(CountLf(data, size) + 1);
    std::size_t p = list.first_;
    bool lastHasBreak = true;
    while (p < size) {
        const std::size_t end = FindBreak(data, p, size);
        list.ends_.push_back(end);
        if (end == size) {
            lastHasBreak = false;
            break;
        }
        if (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') {
            p = end + 2;
        } else {
            p = end + 1;
            list.crlf_ = false;
        }
    }
    const bool high = HasHighByte(data + list.first_, size - list.first_);
    list.utf8_ = list.bom_ || (high && IsValidUtf8(std::string_view(bytes).substr(list.first_)));
    // Every line in the buffer is followed by a break.
    if (!lastHasBreak) {
        bytes.append("\r\n", 2);
    }
    list.bytes_ = std::move(bytes);
    return list;
}

void LineList::push_back(std::string_view line) {
    bytes_.append(line);
    ends_.push_back(bytes_.size());
    bytes_.append("\r\n", 2);
}

void LineList::pop_back() {
    const std::size_t start = startOf(size() - 1);
    ends_.pop_back();
    bytes_.resize(start);
    if (ends_.empty()) {
        // Nothing is left of what was loaded: the buffer starts afresh.
        bytes_.clear();
        first_ = 0;
        crlf_ = true;
    }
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
    ends_.clear();
    first_ = 0;
    crlf_ = true;
}

void LineList::reserve(std::size_t lines, std::size_t bytes) {
    ends_.reserve(lines);
    bytes_.reserve(bytes + 2 * lines);
}

template <typename Sink>
bool LineList::emit(Sink&& sink) const {
    if (bom_ && !sink(kBom)) return false;
    if (empty()) return true;
    if (crlf_) {
        // The buffer already is the file: every line followed by CR LF.
        return sink(std::string_view(bytes_).substr(first_));
    }
    constexpr std::size_t kBlock = 1 << 20;
    std::string block;
    block.reserve(kBlock + 4096);
    for (std::size_t i = 0; i < size(); ++i) {
        block.append((*this)[i]);
        block.append("\r\n", 2);
        if (block.size() >= kBlock) {
            if (!sink(std::string_view(block))) return false;
            block.clear();
        }
    }
    return block.empty() || sink(std::string_view(block));
}

std::string LineList::toBytes() const {
    std::string out;
    out.reserve(bytes_.size() + 2 * size() + kBom.size());
    emit([&out](std::string_view block) {
        out.append(block);
        return true;
    });
    return out;
}

bool LineList::operator==(const LineList& other) const {
    if (bom_ != other.bom_ || size() != other.size()) return false;
    for (std::size_t i = 0; i < size(); ++i)
        if ((*this)[i] != other[i]) return false;
    return true;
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
        // Read straight into the buffer the list will keep; a file that grows
        // meanwhile (or a pipe, which has no size) is read on in steps.
        std::size_t expected = S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
        bytes.resize(expected + 1);
        std::size_t have = 0;
        for (;;) {
            if (have == bytes.size()) bytes.resize(bytes.size() * 2 + 65536);
            ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
            if (got < 0) {
                if (errno == EINTR) continue;
                int err = errno;
                ::close(fd);
                error = ReadError(path, err);
                return false;
            }
            if (got == 0) break;
            have += static_cast<std::size_t>(got);
        }
        bytes.resize(have);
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
        ok = lines.emit([fd](std::string_view block) { return WriteAll(fd, block.data(), block.size()); });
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
    bool ok = lines.emit([out](std::string_view block) {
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
