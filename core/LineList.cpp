// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LineList.h"

#include "core/Utf8.h"

#include <sys/mman.h>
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
    // The four 16-byte pieces written out: this runs once per 64 bytes.
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 48));
    auto bits = [&](__m128i of) {
        auto mask = [of](__m128i piece) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(piece, of))));
        };
        return mask(a) | (mask(b) << 16) | (mask(c) << 32) | (mask(d) << 48);
    };
    Block block{bits(cr), bits(lf), false};
    block.high = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) != 0;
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

LineList LineList::derivedFrom(const LineList& source) {
    LineList list;
    list.bom_ = source.bom_;
    list.encoding_ = source.encoding_;
    return list;
}

LineList LineList::fromBytes(const std::string& bytes) {
    LineList list;
    list.bytes_.reserve(bytes.size() + 2);
    list.bytes_.append(bytes);
    list.split();
    return list;
}

LineList LineList::FromBytesAs(const std::string& bytes, Encoding encoding) {
    LineList list;
    list.bytes_.reserve(bytes.size() + 2);
    list.bytes_.append(bytes);
    list.split(&encoding);
    return list;
}

void LineList::split(const Encoding* given) {
    ends_.clear();
    singleBreaks_.clear();
    bom_ = false;
    first_ = 0;
    // A UTF-16 file is held as the UTF-8 file it would be, mark and all, so
    // that every operation sees ASCII syntax as in any other file. Bytes that
    // are not well-formed UTF-16 after the mark stay bytes.
    Encoding utf16 = Encoding::Ascii;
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
            utf16 = little ? Encoding::Utf16LE : Encoding::Utf16BE;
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
    // Inlined into the loop: it runs once per 64 bytes.
    auto take = [&](const Block& block, std::size_t at) __attribute__((always_inline)) {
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
    // Before any line is looked at: a list of CR LF breaks alone is spared
    // the look at the single breaks' bits.
    crlf_ = crlf;
    const std::size_t lineStart = ends_.empty() ? first_ : startOf(ends_.size());
    const std::string_view text(data + first_, size - first_);
    if (utf16 != Encoding::Ascii)
        encoding_ = utf16;
    else if (given != nullptr && !IsUtf16(*given))
        encoding_ = *given;
    else if (high)
        // A byte order mark the bytes contradict does not make them UTF-8.
        encoding_ = DetectTextEncoding(text);
    else
        encoding_ = bom_ ? Encoding::Utf8 : Encoding::Ascii;
    // Every line in the buffer is followed by a break: a last line without one
    // gets CR LF.
    addedBreak_ = SIZE_MAX;
    if (lineStart < size) {
        addedBreak_ = ends_.size();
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

LineList::Breaks LineList::breaks() const {
    Breaks kinds;
    const std::size_t n = size();
    const std::size_t added = addedBreak_ < n ? 1 : 0;
    if (crlf_) {
        kinds.crlf = n > added;
        return kinds;
    }
    // 64 lines at a time: a clear bit is a CR LF, a set one a lone break,
    // told apart by its byte.
    for (std::size_t word = 0; word * 64 < n && !(kinds.crlf && kinds.lf && kinds.cr); ++word) {
        const std::size_t first = word * 64;
        const std::size_t count = std::min<std::size_t>(64, n - first);
        std::uint64_t lines = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        if (addedBreak_ >= first && addedBreak_ < first + count) lines &= ~(std::uint64_t{1} << (addedBreak_ - first));
        const std::uint64_t single = (word < singleBreaks_.size() ? singleBreaks_[word] : 0) & lines;
        if ((lines & ~single) != 0) kinds.crlf = true;
        for (std::uint64_t bits = single; bits != 0; bits &= bits - 1) {
            const std::size_t end = ends_[first + static_cast<unsigned>(__builtin_ctzll(bits))];
            (bytes_[end] == '\r' ? kinds.cr : kinds.lf) = true;
            if (kinds.cr && kinds.lf) break;
        }
    }
    return kinds;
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
    if (addedBreak_ == size() - 1) addedBreak_ = SIZE_MAX;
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
    addedBreak_ = SIZE_MAX;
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
    const bool big = encoding == Encoding::Utf16BE;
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

bool LineList::emit(const std::function<bool(std::string_view block)>& sink) const {
    if (!IsUtf16(encoding_)) return emitHeld(sink);
    std::string wide;
    return emitHeld([&](std::string_view block) { return PutSaved(encoding_, block, wide, sink); });
}

LineWriter::Output SavedForm(const LineList& like, LineWriter::Output output) {
    if (!IsUtf16(like.encoding())) return output;
    return [encoding = like.encoding(), output = std::move(output),
            wide = std::string()](std::string_view block) mutable { return PutSaved(encoding, block, wide, output); };
}

bool LineList::emitLines(const std::function<bool(std::string_view block)>& sink) const { return emitHeldLines(sink); }

template <typename Sink>
bool LineList::emitHeld(Sink&& sink) const {
    if (bom_ && !sink(kBom)) return false;
    return emitHeldLines(sink);
}

template <typename Sink>
bool LineList::emitHeldLines(Sink&& sink) const {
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

}  // namespace vorin
