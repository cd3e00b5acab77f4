// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LineList.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorin {

namespace {

// Big buffers are filled once from front to back. Asking Linux for huge pages
// for them turns 512 page faults per 2 MB into one, and on machines where a
// fault is dear (virtual machines) those faults were most of the time a large
// file took to load. Only the 2 MB pages wholly inside the buffer are advised.
void AdviseBigBuffer(const void* data, std::size_t size) {
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    if (size < 4 * kHuge) return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t end = (start + size) & ~(kHuge - 1);
    // Advice only: when the kernel cannot or will not, nothing changes.
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

// Loading looks at every byte of a file, so the scan works on 64 bytes at a
// time: one bit per byte that is CR, one per byte that is LF, and whether any
// byte is 0x80 or more. SSE2 is part of every x86-64.
struct Block {
    std::uint64_t cr;
    std::uint64_t lf;
    bool high;
};

#if defined(__SSE2__)

inline Block ScanBlock(const char* data) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    Block block{0, 0, false};
    __m128i any = _mm_setzero_si128();
    for (int k = 0; k < 4; ++k) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * k));
        any = _mm_or_si128(any, chunk);
        const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, cr)));
        const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lf)));
        block.cr |= static_cast<std::uint64_t>(crs) << (16 * k);
        block.lf |= static_cast<std::uint64_t>(lfs) << (16 * k);
    }
    block.high = _mm_movemask_epi8(any) != 0;
    return block;
}

#else

inline Block ScanBlock(const char* data) {
    Block block{0, 0, false};
    for (int k = 0; k < 64; ++k) {
        const char c = data[k];
        if (c == '\r') block.cr |= std::uint64_t{1} << k;
        if (c == '\n') block.lf |= std::uint64_t{1} << k;
        block.high |= static_cast<unsigned char>(c) >= 0x80;
    }
    return block;
}

#endif

}  // namespace

LineList LineList::DerivedFrom(const LineList& source) {
    LineList list;
    list.bom_ = source.bom_;
    list.encoding_ = source.encoding_;
    return list;
}

LineList LineList::FromBytes(std::string bytes) {
    LineList list;
    list.bytes_.reserve(bytes.size() + 2);
    list.bytes_.append(bytes);
    list.split();
    return list;
}

void LineList::split() {
    ends_.clear();
    singleBreaks_.clear();
    bom_ = false;
    first_ = 0;
    // A UTF-16 file is held as the UTF-8 file it would be, mark and all, so
    // that every operation sees ASCII syntax as in any other file. Bytes that
    // are not well-formed UTF-16 after the mark stay bytes.
    Encoding utf16 = Encoding::kAscii;
    if (bytes_.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(bytes_[0]);
        const auto b1 = static_cast<unsigned char>(bytes_[1]);
        const bool little = b0 == 0xFF && b1 == 0xFE;
        const bool big = b0 == 0xFE && b1 == 0xFF;
        std::string utf8;
        if ((little || big) && DecodeUtf16(std::string_view(bytes_.data() + 2, bytes_.size() - 2), big, utf8)) {
            Buffer held;
            held.reserve(kBom.size() + utf8.size() + 2);
            held.append(kBom);
            held.append(utf8);
            bytes_ = std::move(held);
            utf16 = little ? Encoding::kUtf16LE : Encoding::kUtf16BE;
        }
    }
    const char* data = bytes_.data();
    const std::size_t size = bytes_.size();
    if (std::string_view(data, size).substr(0, kBom.size()) == kBom) {
        bom_ = true;
        first_ = kBom.size();
    }
    // Subtitle lines are rarely shorter than 16 bytes on average; reserving by
    // that estimate costs only address space (pages are touched as the table
    // fills) and spares a counting pass. Files of shorter lines regrow.
    ends_.reserve((size - first_) / 16 + 16);
    AdviseBigBuffer(ends_.data(), ends_.bytesReserved());
    // One pass over the bytes, 64 at a time: each CR and each LF ends a line,
    // except the LF of a CR LF pair, which belongs to the CR before it. A CR in
    // a block's last byte is paired with the next block's first.
    bool crlf = true;
    bool high = false;
    std::uint64_t crBefore = 0;  // the byte before the block is a CR
    auto take = [&](const Block& block, std::size_t at) {
        high |= block.high;
        const std::uint64_t paired = ((block.cr << 1) | crBefore) & block.lf;
        const std::uint64_t loneLf = block.lf & ~paired;
        // A CR not followed by LF; the last byte's CR is settled by the next block.
        const std::uint64_t loneCr = block.cr & ~(block.lf >> 1) & ~(std::uint64_t{1} << 63);
        const bool crBeforeAlone = (crBefore & ~block.lf & 1) != 0;
        if (loneLf | loneCr | crBeforeAlone) crlf = false;
        if (crBeforeAlone) markSingleBreak(ends_.size() - 1);
        crBefore = block.cr >> 63;
        const std::uint64_t single = loneLf | loneCr;
        std::uint64_t marks = block.cr | loneLf;
        if (single == 0) {
            for (; marks != 0; marks &= marks - 1) ends_.push_back(at + static_cast<unsigned>(__builtin_ctzll(marks)));
            return;
        }
        for (; marks != 0; marks &= marks - 1) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctzll(marks));
            ends_.push_back(at + bit);
            if ((single >> bit) & 1) markSingleBreak(ends_.size() - 1);
        }
    };
    std::size_t p = first_;
    for (; p + 64 <= size; p += 64) take(ScanBlock(data + p), p);
    if (p < size) {
        // The last bytes, padded with NULs, which are neither breaks nor high.
        char tail[64] = {};
        std::memcpy(tail, data + p, size - p);
        take(ScanBlock(tail), p);
    }
    // A CR as the very last byte stands alone.
    if (crBefore) {
        crlf = false;
        markSingleBreak(ends_.size() - 1);
    }
    const std::size_t lineStart = ends_.empty() ? first_ : startOf(ends_.size());
    crlf_ = crlf;
    const std::string_view text(data + first_, size - first_);
    if (utf16 != Encoding::kAscii)
        encoding_ = utf16;
    else if (bom_ || (high && IsValidUtf8(text)))
        encoding_ = Encoding::kUtf8;
    else
        encoding_ = high ? DetectCodePage(text) : Encoding::kAscii;
    // Every line in the buffer is followed by a break: a last line without one
    // gets CR LF.
    if (lineStart < size) {
        ends_.push_back(size);
        bytes_.append(std::string_view("\r\n", 2));
    }
}

void LineList::Buffer::adopt(std::unique_ptr<MappedFile> mapped, std::size_t size) {
    release();
    data_ = mapped->data();
    capacity_ = mapped->length() - 1;
    mapped_ = std::move(mapped);
    setSize(size);
}

void LineList::Buffer::release() {
    if (mapped_)
        mapped_.reset();
    else if (capacity_ != 0)
        std::free(data_);
    data_ = const_cast<char*>(kNothing);
    size_ = 0;
    capacity_ = 0;
}

LineList::Buffer& LineList::Buffer::operator=(const Buffer& other) {
    if (this != &other) {
        // A copy is always memory of its own.
        if (mapped_) release();
        size_ = 0;
        reserve(other.size_);
        if (other.size_ != 0) std::memcpy(data_, other.data_, other.size_);
        setSize(other.size_);
    }
    return *this;
}

LineList::Buffer::~Buffer() { release(); }

void LineList::Buffer::reserve(std::size_t capacity) {
    // Nothing is allocated while the capacity is 0, so reserving 0 keeps it so.
    if (capacity <= capacity_) return;
    // One byte more for the NUL after the end.
    char* bigger;
    if (mapped_) {
        bigger = static_cast<char*>(std::malloc(capacity + 1));
        if (bigger == nullptr) throw std::bad_alloc();
        std::memcpy(bigger, data_, size_);
        mapped_.reset();
    } else {
        bigger = static_cast<char*>(std::realloc(capacity_ != 0 ? data_ : nullptr, capacity + 1));
        if (bigger == nullptr) throw std::bad_alloc();
    }
    data_ = bigger;
    capacity_ = capacity;
    AdviseBigBuffer(data_, capacity_);
    terminate();
}

void LineList::Buffer::grow(std::size_t more) {
    // Half again as much each time, as strings grow; realloc moves big blocks
    // by remapping their pages rather than copying them.
    reserve(std::max(size_ + more, capacity_ + capacity_ / 2 + 64));
}

void LineList::pop_back() {
    const std::size_t start = startOf(size() - 1);
    unmarkSingleBreak(size() - 1);
    ends_.pop_back();
    bytes_.cut(start);
    if (ends_.empty()) {
        // Nothing is left of what was loaded: the buffer starts afresh.
        bytes_.cut(0);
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
    bytes_.cut(0);
    ends_.clear();
    singleBreaks_.clear();
    first_ = 0;
    crlf_ = true;
}

void LineList::reserve(std::size_t lines, std::size_t bytes) {
    // A list reserved for again and again as it grows (a part joined after
    // another) grows by half at least each time, so that the reservations
    // cost no more than plain appending would.
    if (lines > ends_.capacity()) {
        ends_.reserve(std::max(lines, ends_.capacity() + ends_.capacity() / 2));
        AdviseBigBuffer(ends_.data(), ends_.bytesReserved());
    }
    const std::size_t room = bytes + 2 * lines;
    if (room > bytes_.capacity()) bytes_.reserve(std::max(room, bytes_.capacity() + bytes_.capacity() / 2));
}

namespace {

// Held bytes on their way out in the file's own encoding: a UTF-16 file is
// held as UTF-8 and encoded back, a megabyte at a time (a whole file can come
// as one block); every other file goes out as it is held.
template <typename Sink>
bool PutSaved(Encoding encoding, std::string_view block, std::string& wide, Sink& sink) {
    if (!IsUtf16(encoding)) return sink(block);
    const bool big = encoding == Encoding::kUtf16BE;
    while (!block.empty()) {
        const std::size_t n = Utf8Prefix(block, std::size_t{1} << 20);
        wide.clear();
        if (!AppendUtf16(block.substr(0, n), big, wide)) {
            errno = EILSEQ;
            return false;
        }
        if (!sink(std::string_view(wide))) return false;
        block.remove_prefix(n);
    }
    return true;
}

}  // namespace

template <typename Sink>
bool LineList::emit(Sink&& sink) const {
    if (!IsUtf16(encoding_)) return emitHeld(sink);
    std::string wide;
    return emitHeld([&](std::string_view block) { return PutSaved(encoding_, block, wide, sink); });
}

LineWriter::Output SavedForm(const LineList& like, LineWriter::Output output) {
    if (!IsUtf16(like.encoding())) return output;
    return [encoding = like.encoding(), output = std::move(output),
            wide = std::string()](std::string_view block) mutable { return PutSaved(encoding, block, wide, output); };
}

template <typename Sink>
bool LineList::emitHeld(Sink&& sink) const {
    if (bom_ && !sink(kBom)) return false;
    if (empty()) return true;
    if (crlf_) {
        // The buffer already is the file: every line followed by CR LF.
        return sink(std::string_view(bytes_.data() + first_, bytes_.size() - first_));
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
    return ReadLineList(path, lines, error, false);
}

bool MapLineList(const std::string& path, LineList& lines, FileError& error) {
    return ReadLineList(path, lines, error, true);
}

bool ReadLineList(const std::string& path, LineList& lines, FileError& error, bool map) {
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
        if (auto mapped = MappedFile::Map(fd, size, 3)) {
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
    if (!ok) error = WriteFailure("-", errno);
    return ok;
}

namespace {

// One sequence that starts with a byte of 0x80 or more at `p`: its length, or 0
// when it is not well-formed (a stray continuation byte, an overlong form, a
// surrogate, beyond U+10FFFF, or cut off by the end).
std::size_t SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned c = *p;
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
        return 0;
    }
    if (static_cast<std::size_t>(end - p) <= extra) return 0;
    unsigned cp = c & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        const unsigned b = p[k];
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return extra + 1;
}

// Checks the characters that start before `stop` one at a time; `p` ends
// after the last of them, which may run past `stop`.
bool CheckCharacters(const unsigned char*& p, const unsigned char* stop, const unsigned char* end) {
    while (p < stop) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const std::size_t n = SequenceLength(p, end);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
#if defined(__SSE2__)
    // Text in a Latin-script language is ASCII with a two-byte letter now and
    // then, so 16 bytes are checked at once while they hold nothing else: every
    // byte C2 to DF must be followed by exactly one continuation byte (80 to
    // BF), the one after a lead in a block's last byte being the next block's
    // first. A block with any other byte of 0x80 or more goes to the byte-wise
    // check, from the start of the character it begins in.
    const __m128i continuationBits = _mm_set1_epi8(static_cast<char>(0xC0));
    const __m128i continuation = _mm_set1_epi8(static_cast<char>(0x80));
    // Signed compares: 0xC1 is -63 and 0xE0 is -32.
    const __m128i belowLead = _mm_set1_epi8(-63);
    const __m128i aboveLead = _mm_set1_epi8(-32);
    unsigned leadBefore = 0;  // the byte before the block is a two-byte lead
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(chunk));
        const auto lead = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(chunk, belowLead), _mm_cmpgt_epi8(aboveLead, chunk))));
        const auto follow = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(chunk, continuationBits), continuation)));
        if ((lead | follow) == high && follow == (((lead << 1) | leadBefore) & 0xFFFF)) {
            leadBefore = lead >> 15;
            p += 16;
            continue;
        }
        // Byte by byte through this block and the character that runs out of it.
        if (leadBefore) --p;
        leadBefore = 0;
        if (!CheckCharacters(p, p + 16, end)) return false;
    }
    if (leadBefore) --p;
#endif
    return CheckCharacters(p, end, end);
}

std::size_t CharacterCount(std::string_view text, bool utf8) {
    if (!utf8) return text.size();
    std::size_t count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace vorin
