// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Encoding.h"
#include "core/EncodingInternal.h"
#include "core/LineList.h"
#include "core/Utf8.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorin {

using namespace detail;

std::string UnencodableMessage(const Unencodable& where, Encoding target) {
    if (where.character.empty())
        return "Wiersz " + std::to_string(where.line) + " zawiera bajty, które nie są znakami w kodowaniu pliku.";
    return "Wiersz " + std::to_string(where.line) + " zawiera znak „" + where.character +
           "”, którego nie ma w kodowaniu " + EncodingName(target) + ".";
}

namespace {

// One line from the held bytes of `from` into those of `to`. False with
// `character` set to what `to` lacks, or empty when `from` has bytes that are
// no characters.
bool RecodeLine(std::string_view line, Encoding from, Encoding to, std::string& out, std::string& character) {
    out.clear();
    const CodePage* target = HeldAsUtf8(to) || IsMultiByte(to) ? nullptr : &PageOf(to);
    // One character into `out`; false, with `character` said, when `to` lacks it.
    auto put = [&](char32_t code) {
        if (HeldAsUtf8(to)) {
            PutUtf8(code, out);
            return true;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
            return true;
        }
        if (to != Encoding::Ascii) {
            if (IsMultiByte(to)) {
                if (PutMultiByte(code, to, out)) return true;
            } else if (auto it = target->back.find(code); it != target->back.end()) {
                out.push_back(static_cast<char>(it->second));
                return true;
            }
        }
        character = Utf8Of(code);
        return false;
    };
    if (IsMultiByte(from)) {
        for (const char32_t code : DecodeMultiByte(line, from)) {
            if (code == kBadSequence) {
                character.clear();
                return false;
            }
            if (!put(code)) return false;
        }
        return true;
    }
    const CodePage* source = HeldAsUtf8(from) ? nullptr : &PageOf(from);
    for (std::size_t p = 0; p < line.size();) {
        char32_t code;
        const auto b = static_cast<unsigned char>(line[p]);
        if (b < 0x80) {
            code = b;
            ++p;
        } else if (source == nullptr) {
            const Decoded d = DecodeUtf8At(line, p);
            if (d.length == 0) {
                character.clear();
                return false;
            }
            code = d.code;
            p += d.length;
        } else {
            code = source->high[b - 0x80];
            ++p;
            if (code == kNoCharacter) {
                character.clear();
                return false;
            }
        }
        if (!put(code)) return false;
    }
    return true;
}

}  // namespace

namespace {

// The lines from `begin` to `end` one by one, as the rules of a character
// are written: the measure the fast roads below are held to.
bool RecodeEach(const LineList& source, Encoding target, std::size_t begin, std::size_t end, LineSink* sink,
                Unencodable& where) {
    const Encoding from = source.encoding();
    // Held as UTF-8 on both sides (UTF-8 and UTF-16): the lines stay as they
    // are, but a UTF-16 file can only be written from valid UTF-8.
    const bool same = HeldAsUtf8(from) == HeldAsUtf8(target) && (HeldAsUtf8(from) || from == target);
    std::string line, character;
    for (std::size_t i = begin; i < end; ++i) {
        const std::string_view text = source[i];
        if (same && (!IsUtf16(target) || IsValidUtf8(text))) {
            if (sink != nullptr) sink->push_back(text);
            continue;
        }
        if (!RecodeLine(text, from, target, line, character)) {
            where = Unencodable{i + 1, character};
            return false;
        }
        if (sink != nullptr) sink->push_back(line);
    }
    return true;
}

// How a list goes into another encoding: as it is held (a UTF-16 target
// checks the UTF-8 first), by the pages ICU gave a run of lines at a time,
// or line by line (the multi-byte pages, whose characters the pages' own
// routines read).
enum class Road : std::uint8_t { AsHeld, AsHeldIfUtf8, Converted, ByLine };

Road RoadOf(Encoding from, Encoding to) {
    if (HeldAsUtf8(from) == HeldAsUtf8(to) && (HeldAsUtf8(from) || from == to))
        return IsUtf16(to) ? Road::AsHeldIfUtf8 : Road::AsHeld;
    if (IsMultiByte(from) || IsMultiByte(to)) return Road::ByLine;
    return Road::Converted;
}

// LF bytes in `text`, sixteen at a time where SSE2 is, eight elsewhere.
std::size_t CountLineFeeds(std::string_view text) {
    std::size_t count = 0, i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    while (text.size() - i >= 16) {
        // Each byte of `sums` counts the LFs at its place, 255 blocks at most.
        __m128i sums = _mm_setzero_si128();
        for (int k = 0; k < 255 && text.size() - i >= 16; ++k, i += 16)
            sums = _mm_sub_epi8(sums,
                                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i)), lf));
        const __m128i total = _mm_sad_epu8(sums, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(total)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(total, 8)));
    }
#else
    constexpr std::uint64_t kOnes = 0x0101010101010101, kLow = 0x7F7F7F7F7F7F7F7F;
    for (; text.size() - i >= 8; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        const std::uint64_t x = word ^ (kOnes * '\n');
        // The high bit of each byte that was an LF, and of no other; each
        // byte then 1 or 0, summed into the top byte.
        const std::uint64_t zero = ~(((x & kLow) + kLow) | x | kLow);
        count += static_cast<std::size_t>(((zero >> 7) * kOnes) >> 56);
    }
#endif
    for (; i < text.size(); ++i) count += text[i] == '\n';
    return count;
}

// A run of whole lines at the start of `block` (which ends at a line's end),
// about `most` bytes long.
std::size_t RunLength(std::string_view block, std::size_t most) {
    if (block.size() <= most) return block.size();
    if (const void* lf = ::memrchr(block.data(), '\n', most))
        return static_cast<std::size_t>(static_cast<const char*>(lf) - block.data()) + 1;
    const void* lf = std::memchr(block.data() + most, '\n', block.size() - most);
    return lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - block.data()) + 1 : block.size();
}

// Runs of text from one code page or UTF-8 into another, by the pages ICU
// gave (PageOf): the same characters RecodeLine writes, but ASCII goes sixteen
// bytes at a time and nothing is appended byte by byte. (ICU's own converters,
// given whole runs, take four to six times as long as copying the file.) False
// at the first character that does not go: the slow way then says which.
class RunConverter {
public:
    RunConverter(Encoding from, Encoding to) {
        if (!HeldAsUtf8(from)) from_ = &PageOf(from);
        if (!HeldAsUtf8(to) && to != Encoding::Ascii) to_ = &PageOf(to);
        toUtf8_ = HeldAsUtf8(to);
    }

    // Whether every byte of a code page run is a character: all that can
    // stop a code page on its way into UTF-8.
    bool defined(std::string_view run) const {
        std::size_t i = 0;
        for (; run.size() - i >= 16; i += 16)
            for (unsigned high = HighBytes(run.data() + i); high != 0; high &= high - 1)
                if (!definedByte(run[i + static_cast<unsigned>(__builtin_ctz(high))])) return false;
        for (; i < run.size(); ++i)
            if (!definedByte(run[i])) return false;
        return true;
    }

    // The run in the target encoding, in `out` from its start.
    bool convert(std::string_view run, std::string& out) {
        // Three bytes of UTF-8 at most for a byte of a code page, a byte of
        // a code page for one or more of UTF-8; room to copy 16 at a time.
        const std::size_t room = run.size() * 3 + 32;
        if (out.size() < room) out.resize(room);
        char* o = out.data();
        std::size_t i = 0;
        // Sixteen bytes copied at a time: all of them when they are ASCII,
        // else those before the first high byte, which is then written.
        while (run.size() - i >= 16) {
            const unsigned high = HighBytes(run.data() + i);
            std::memcpy(o, run.data() + i, 16);
            if (high == 0) {
                o += 16;
                i += 16;
                continue;
            }
            const auto ascii = static_cast<std::size_t>(__builtin_ctz(high));
            o += ascii;
            i += ascii;
            if (!character(run, i, o)) return false;
        }
        while (i < run.size()) {
            if (static_cast<unsigned char>(run[i]) < 0x80)
                *o++ = run[i++];
            else if (!character(run, i, o))
                return false;
        }
        length_ = static_cast<std::size_t>(o - out.data());
        return true;
    }
    std::size_t length() const { return length_; }

private:
    // Bit k: byte k of the sixteen at `p` is 0x80 or more.
    static unsigned HighBytes(const char* p) {
#if defined(__SSE2__)
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
#else
        unsigned high = 0;
        for (unsigned k = 0; k < 16; ++k) high |= static_cast<unsigned>(static_cast<unsigned char>(p[k]) >> 7) << k;
        return high;
#endif
    }

    // The character beyond ASCII at `i` written at `o`; both move past it.
    bool character(std::string_view run, std::size_t& i, char*& o) const {
        const auto b = static_cast<unsigned char>(run[i]);
        char32_t code;
        if (from_ != nullptr) {
            if (toUtf8_) {
                const unsigned char length = from_->utf8Length[b - 0x80];
                if (length == 0) return false;
                std::memcpy(o, from_->utf8[b - 0x80].data(), 4);
                o += length;
                ++i;
                return true;
            }
            code = from_->high[b - 0x80];
            if (code == kNoCharacter) return false;
            ++i;
        } else {
            const Decoded d = DecodeUtf8At(run, i);
            if (d.length == 0) return false;
            code = d.code;
            i += d.length;
        }
        const unsigned char byte = to_ != nullptr ? to_->byteOf(code) : 0;
        if (byte == 0) return false;
        *o++ = static_cast<char>(byte);
        return true;
    }

    bool definedByte(char c) const {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x80 || from_->utf8Length[b - 0x80] != 0;
    }

    const CodePage* from_ = nullptr;
    const CodePage* to_ = nullptr;
    bool toUtf8_ = false;
    std::size_t length_ = 0;
};

// Recodes into `sink`, or only looks whether it can when there is none.
bool RecodeRuns(const LineList& source, Encoding target, LineSink* sink, Unencodable& where) {
    const Road road = RoadOf(source.encoding(), target);
    if (road == Road::ByLine) return RecodeEach(source, target, 0, source.size(), sink, where);
    if (road == Road::AsHeld && sink == nullptr) return true;
    // Runs of lines small enough to stay in the cache while they are converted.
    constexpr std::size_t kRun = 64 * 1024;
    std::unique_ptr<RunConverter> converter;
    if (road == Road::Converted) converter = std::make_unique<RunConverter>(source.encoding(), target);
    // A code page into UTF-8 or UTF-16 can only fail at a byte the page leaves undefined.
    const bool onlyBytes = road == Road::Converted && sink == nullptr && HeldAsUtf8(target);
    std::string out;
    std::size_t line = 0;
    bool ok = true;
    source.emitLines([&](std::string_view block) {
        while (!block.empty()) {
            const std::size_t n = RunLength(block, kRun);
            const std::string_view run = block.substr(0, n);
            const std::size_t count = CountLineFeeds(run);
            block.remove_prefix(n);
            bool fast = false;
            if (road == Road::AsHeld) {
                fast = true;
                sink->appendLines(run, count);
            } else if (road == Road::AsHeldIfUtf8) {
                fast = IsValidUtf8(run);
                if (fast && sink != nullptr) sink->appendLines(run, count);
            } else {
                if (onlyBytes) {
                    fast = converter->defined(run);
                } else if (converter->convert(run, out)) {
                    fast = true;
                    if (sink != nullptr) sink->appendLines(std::string_view(out.data(), converter->length()), count);
                }
            }
            // (A mapped file written meanwhile may hold more lines than were read.)
            if (!fast && !RecodeEach(source, target, line, std::min(line + count, source.size()), sink, where)) {
                ok = false;
                return false;
            }
            line += count;
        }
        return true;
    });
    return ok;
}

}  // namespace

bool RecodeLines(const LineList& source, Encoding target, LineSink& sink, Unencodable& where) {
    return RecodeRuns(source, target, &sink, where);
}

bool CanRecode(const LineList& source, Encoding target, Unencodable& where) {
    return RecodeRuns(source, target, nullptr, where);
}

bool detail::RecodeLineByLine(const LineList& source, Encoding target, LineSink& sink, Unencodable& where) {
    return RecodeEach(source, target, 0, source.size(), &sink, where);
}

bool Recode(const LineList& source, Encoding target, bool mark, LineList& out, Unencodable& where) {
    LineList result;
    result.reserve(source.size(), source.byteSize() + source.byteSize() / 4);
    if (!RecodeLines(source, target, result, where)) return false;
    result.setEncoding(target);
    result.setBom(IsUtf16(target) || (target == Encoding::Utf8 && mark));
    out = std::move(result);
    return true;
}

bool MatchEncoding(LineList& joined, LineList& part, Unencodable& where) {
    const Encoding have = joined.encoding(), come = part.encoding();
    if (come == Encoding::Ascii || come == have || (HeldAsUtf8(come) && HeldAsUtf8(have))) return true;
    if (have == Encoding::Ascii) {
        // Nothing in the list so far reads differently in the part's encoding;
        // a list without a mark cannot become UTF-16, so it becomes UTF-8.
        joined.setEncoding(IsUtf16(come) && !joined.hasBom() ? Encoding::Utf8 : come);
        return true;
    }
    LineList recoded;
    if (!Recode(part, have, false, recoded, where)) return false;
    part = std::move(recoded);
    return true;
}

}  // namespace vorin
