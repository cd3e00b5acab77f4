// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Encoding.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include "core/EncodingInternal.h"
#include "core/Utf8.h"

namespace vorin {

using namespace detail;

namespace {

CodePage MakeCodePage(Encoding encoding) {
    CodePage page;
    page.high.fill(kNoCharacter);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(EncodingName(encoding), &status);
    if (U_FAILURE(status)) return page;
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
        const char byte = static_cast<char>(b);
        UChar text[4];
        status = U_ZERO_ERROR;
        ucnv_reset(converter);
        const int32_t n = ucnv_toUChars(converter, text, 4, &byte, 1, &status);
        if (U_FAILURE(status) || n != 1) continue;
        // ICU maps some bytes a page leaves undefined to the C1 control of the
        // same number; they are no characters of the page.
        if (text[0] >= 0x80 && text[0] < 0xA0) continue;
        page.high[b - 0x80] = text[0];
        page.back.emplace(text[0], static_cast<unsigned char>(b));
        std::string utf8;
        PutUtf8(text[0], utf8);
        std::copy(utf8.begin(), utf8.end(), page.utf8[b - 0x80].begin());
        page.utf8Length[b - 0x80] = static_cast<unsigned char>(utf8.size());
    }
    // The same as `back`, for the characters most text is made of.
    for (const auto& [code, byte] : page.back)
        if (code < page.narrow.size()) page.narrow[code] = byte;
    ucnv_close(converter);
    return page;
}

}  // namespace

const CodePage& detail::PageOf(Encoding encoding) {
    static std::array<std::unique_ptr<CodePage>, kEncodingCount> pages;
    static std::array<std::once_flag, kEncodingCount> made;
    const std::size_t i = static_cast<std::size_t>(HeldPage(encoding));
    std::call_once(made[i], [&] { pages[i] = std::make_unique<CodePage>(MakeCodePage(HeldPage(encoding))); });
    return *pages[i];
}

namespace {

// A converter of a multi-byte page, one per thread and page, kept open: a
// screenful of lines or a recoded file asks for it line by line.
UConverter* MultiByteConverter(Encoding encoding) {
    struct Close {
        void operator()(UConverter* converter) const { ucnv_close(converter); }
    };
    thread_local std::array<std::unique_ptr<UConverter, Close>, kEncodingCount> converters;
    auto& converter = converters[static_cast<std::size_t>(encoding)];
    if (!converter) {
        UErrorCode status = U_ZERO_ERROR;
        converter.reset(ucnv_open(EncodingName(encoding), &status));
        if (U_FAILURE(status)) converter.reset();
    }
    if (converter) ucnv_reset(converter.get());
    return converter.get();
}

}  // namespace

std::u32string detail::DecodeMultiByte(std::string_view bytes, Encoding encoding) {
    std::u32string codes;
    codes.reserve(bytes.size());
    UConverter* converter = MultiByteConverter(encoding);
    UErrorCode status = U_ZERO_ERROR;
    if (converter != nullptr)
        ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            codes.push_back(static_cast<unsigned char>(*p++));
            continue;
        }
        const char* const before = p;
        status = U_ZERO_ERROR;
        const UChar32 code = converter != nullptr ? ucnv_getNextUChar(converter, &p, end, &status) : 0;
        if (converter == nullptr || U_FAILURE(status) || p == before) {
            // The sequence is passed over, its first byte at least.
            if (p == before) ++p;
            if (converter != nullptr) ucnv_reset(converter);
            codes.push_back(kBadSequence);
            continue;
        }
        codes.push_back(static_cast<char32_t>(code));
    }
    return codes;
}

bool detail::PutMultiByte(char32_t code, Encoding encoding, std::string& out) {
    UConverter* converter = MultiByteConverter(encoding);
    if (converter == nullptr || code > 0x10FFFF) return false;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    UChar units[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(units, length, static_cast<UChar32>(code));
    char bytes[8];
    status = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(converter, bytes, sizeof bytes, units, length, &status);
    if (U_FAILURE(status) || n <= 0) return false;
    out.append(bytes, static_cast<std::size_t>(n));
    return true;
}

bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& utf8) {
    if (bytes.size() % 2 != 0) return false;
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto a = static_cast<unsigned char>(bytes[2 * i]);
        const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    }
    // ICU refuses a lone surrogate instead of writing something that would
    // not come back as the same bytes.
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    const auto* source = reinterpret_cast<const UChar*>(units.data());
    if (units.size() > static_cast<std::size_t>(INT32_MAX / 3)) return false;
    const auto count = static_cast<int32_t>(units.size());
    u_strToUTF8(nullptr, 0, &length, source, count, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
    std::string out(static_cast<std::size_t>(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), length, &length, source, count, &status);
    if (U_FAILURE(status)) return false;
    utf8 = std::move(out);
    return true;
}

std::size_t Utf8Prefix(std::string_view text, std::size_t most) {
    most = std::max<std::size_t>(most, 1);
    if (text.size() <= most) return text.size();
    // Back off to the start of the character cut: three continuation bytes at
    // most. Bytes that are not UTF-8 are cut where they are.
    auto continues = [&](std::size_t i) { return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
    std::size_t n = most;
    for (int k = 0; k < 3 && n > 0 && continues(n); ++k) --n;
    return n == 0 || continues(n) ? most : n;
}

bool AppendUtf16(std::string_view utf8, bool bigEndian, std::string& out) {
    // UTF-8 is read as everywhere else here (DecodeUtf8At: no overlong forms,
    // no surrogates, nothing past U+10FFFF, which is what ICU refuses too);
    // ASCII, most of a subtitle, goes sixteen bytes at a time.
    const std::size_t at = out.size();
    // Two bytes for each byte at most, and room to store 32 at a time.
    out.resize(at + 2 * utf8.size() + 32);
    char* o = out.data() + at;
    const bool turn = bigEndian != (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__);
    auto put = [&](char16_t unit) {
        if (turn) unit = static_cast<char16_t>(__builtin_bswap16(unit));
        std::memcpy(o, &unit, 2);
        o += 2;
    };
    auto character = [&](std::size_t& i) {
        const Decoded d = DecodeUtf8At(utf8, i);
        if (d.length == 0) return false;
        if (d.code >= 0x10000) {
            put(static_cast<char16_t>(0xD800 + ((d.code - 0x10000) >> 10)));
            put(static_cast<char16_t>(0xDC00 + ((d.code - 0x10000) & 0x3FF)));
        } else {
            put(static_cast<char16_t>(d.code));
        }
        i += d.length;
        return true;
    };
    std::size_t i = 0;
#if defined(__SSE2__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const __m128i zero = _mm_setzero_si128();
    while (utf8.size() - i >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(utf8.data() + i));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        // Each byte widened to a unit, in the order asked for; those before
        // the first high byte are kept.
        const __m128i low = bigEndian ? _mm_unpacklo_epi8(zero, bytes) : _mm_unpacklo_epi8(bytes, zero);
        const __m128i upper = bigEndian ? _mm_unpackhi_epi8(zero, bytes) : _mm_unpackhi_epi8(bytes, zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16), upper);
        const std::size_t ascii = high == 0 ? 16 : static_cast<std::size_t>(__builtin_ctz(high));
        o += 2 * ascii;
        i += ascii;
        if (high != 0 && !character(i)) {
            out.resize(at);
            return false;
        }
    }
#endif
    while (i < utf8.size()) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            put(static_cast<char16_t>(utf8[i++]));
        } else if (!character(i)) {
            out.resize(at);
            return false;
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return true;
}

void AppendUtf8(std::string_view bytes, Encoding encoding, std::string& out) {
    if (HeldAsUtf8(encoding)) {
        for (std::size_t p = 0; p < bytes.size();) {
            const Decoded d = DecodeUtf8At(bytes, p);
            if (d.length == 0) {
                PutUtf8(kNoCharacter, out);
                ++p;
            } else {
                out.append(bytes.substr(p, d.length));
                p += d.length;
            }
        }
        return;
    }
    if (IsMultiByte(encoding)) {
        for (const char32_t code : DecodeMultiByte(bytes, encoding))
            PutUtf8(code == kBadSequence ? kNoCharacter : code, out);
        return;
    }
    const CodePage* page = nullptr;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(c);
            continue;
        }
        if (page == nullptr) page = &PageOf(encoding);
        PutUtf8(page->high[b - 0x80], out);
    }
}

std::size_t FindAscii(std::string_view text, char c, std::size_t from, Encoding encoding) {
    if (!IsMultiByte(encoding)) return text.find(c, from);
    // Each of these pages starts a character of two bytes with 0x81 to 0xFE;
    // GB18030 makes four of it when the second byte is a digit.
    for (std::size_t i = from; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (text[i] == c) return i;
            ++i;
        } else if (encoding == Encoding::Gb18030 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
            i += 4;
        } else {
            i += 2;
        }
    }
    return std::string_view::npos;
}

std::size_t CharacterCount(std::string_view text, Encoding encoding) {
    if (IsMultiByte(encoding)) return DecodeMultiByte(text, encoding).size();
    return CharacterCount(text, HeldAsUtf8(encoding));
}

std::string ToUtf8(std::string_view bytes, Encoding encoding) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    AppendUtf8(bytes, encoding, out);
    return out;
}

}  // namespace vorin
