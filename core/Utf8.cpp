// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorin {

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
