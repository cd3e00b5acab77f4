// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Encoding.h"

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

#include <uchardet.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include "core/EncodingInternal.h"
#include "core/Utf8.h"

namespace vorin {

using namespace detail;

namespace {

// --- Detection -------------------------------------------------------------

// How many of each byte of 0x80 or more. Text is mostly ASCII, so 16 bytes are
// looked at at once and only their high bytes counted, one by one.
std::array<std::size_t, 256> CountHighBytes(std::string_view bytes) {
    std::array<std::size_t, 256> count{};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        auto high = static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
        for (; high != 0; high &= high - 1) ++count[p[__builtin_ctz(high)]];
    }
#endif
    for (; p < end; ++p) ++count[*p];
    return count;
}

// The bytes at which a page holds the Polish letters.
std::vector<unsigned char> PolishBytes(Encoding encoding) {
    std::vector<unsigned char> bytes;
    const CodePage& page = PageOf(encoding);
    for (char32_t letter : kPolishLetters) {
        auto it = page.back.find(letter);
        if (it != page.back.end()) bytes.push_back(it->second);
    }
    return bytes;
}

// Names detectors give, read as ours. Where the ISO page and the Windows page
// of a script agree on every letter, the Windows page is the one subtitle
// files are written in (and the superset: it has letters where ISO has
// control codes).
bool DetectedEncoding(const char* name, Encoding& encoding) {
    if (name == nullptr || *name == '\0') return false;
    struct Alias {
        const char* name;
        Encoding encoding;
    };
    static const Alias kAliases[] = {
        {"ISO-8859-1", Encoding::Windows1252},
        {"ISO-8859-15", Encoding::Windows1252},
        {"ISO-8859-9", Encoding::Windows1254},
        {"ISO-8859-8", Encoding::Windows1255},
        {"ISO-8859-8-I", Encoding::Windows1255},
        {"ISO-8859-6", Encoding::Windows1256},
        // uchardet names the Korean superset, ICU the standard it extends.
        {"UHC", Encoding::Cp949},
        {"EUC-KR", Encoding::Cp949},
        {"GB2312", Encoding::Gb18030},
    };
    for (const Alias& alias : kAliases)
        if (ucnv_compareNames(name, alias.name) == 0) {
            encoding = alias.encoding;
            return true;
        }
    for (const EncodingEntry& entry : kEncodings)
        if (ucnv_compareNames(name, entry.name) == 0) {
            encoding = entry.encoding;
            return IsCodePage(entry.encoding);
        }
    return false;
}

// What uchardet and ICU's detector make of the bytes, when both say the same
// code page: either alone is wrong now and then on short texts.
bool DetectorsAgree(std::string_view bytes, Encoding& encoding) {
    constexpr std::size_t kSample = 64 * 1024;
    const std::string_view sample = bytes.substr(0, kSample);

    Encoding byUchardet;
    {
        uchardet_t detector = uchardet_new();
        if (detector == nullptr) return false;
        const bool fed = uchardet_handle_data(detector, sample.data(), sample.size()) == 0;
        uchardet_data_end(detector);
        const bool named = fed && DetectedEncoding(uchardet_get_charset(detector), byUchardet);
        uchardet_delete(detector);
        if (!named) return false;
    }

    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector* detector = ucsdet_open(&status);
    if (U_FAILURE(status)) return false;
    ucsdet_setText(detector, sample.data(), static_cast<int32_t>(sample.size()), &status);
    const UCharsetMatch* match = U_SUCCESS(status) ? ucsdet_detect(detector, &status) : nullptr;
    Encoding byIcu{};
    const bool named = U_SUCCESS(status) && match != nullptr &&
                       DetectedEncoding(ucsdet_getName(match, &status), byIcu) && U_SUCCESS(status);
    ucsdet_close(detector);
    if (!named || byIcu != byUchardet) return false;
    encoding = byIcu;
    return true;
}

// A file is judged by its first 4 MB: the letters of a language show in its
// first megabytes as well as in the whole, and a huge file is spared a
// second pass over all of it (a third of the time of a 60 MB file).
constexpr std::size_t kJudged = std::size_t{4} << 20;

// How many of a page's Polish letters in `bytes` stand as Polish letters do:
// beside another letter, but not at the start of a word before a capital or a
// figure ("¡Hola", "¿Qué" and "£18" hold the bytes of Ą, ż and Ł in a Polish
// page), and a ń never before a vowel (Polish writes "ni" there, while the
// Spanish "ñ" mostly stands so).
std::size_t PolishLetterEvidence(std::string_view bytes, Encoding page) {
    const CodePage& map = PageOf(page);
    std::array<bool, 256> polish{};
    for (unsigned char b : PolishBytes(page)) polish[b] = true;
    // What the tests ask of the character each byte stands for, worked out
    // once per page rather than at every letter of a big file.
    enum : unsigned char { kLetter = 1, kLowerLetter = 2, kVowel = 4 };
    std::array<unsigned char, 256> traits{};
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t c = b < 0x80 ? char32_t{b} : map.high[b - 0x80];
        const bool letter = c != kNoCharacter && u_isalpha(static_cast<UChar32>(c));
        const auto lower = static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
        const bool vowel = std::u32string_view(U"aeiouyáéíóúý").find(lower) != std::u32string_view::npos;
        traits[b] = static_cast<unsigned char>((letter ? kLetter : 0) |
                                               (letter && u_islower(static_cast<UChar32>(c)) ? kLowerLetter : 0) |
                                               (vowel ? kVowel : 0));
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Before the first byte and after the last stands a line break: no letter.
    auto traitsAt = [&](std::size_t i) -> unsigned { return i < bytes.size() ? traits[data[i]] : 0u; };
    std::size_t evidence = 0;
    auto look = [&](std::size_t i) {
        if (!polish[data[i]]) return;
        const char32_t letter = map.high[data[i] - 0x80];
        const unsigned before = i == 0 ? 0u : traits[data[i - 1]];
        const unsigned after = traitsAt(i + 1);
        if ((letter == U'ń' || letter == U'Ń') && (after & kVowel) != 0) return;
        if ((before & kLetter) != 0 || (after & kLowerLetter) != 0) ++evidence;
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    // Every Polish letter is a high byte: 16 bytes at a time, only the high
    // ones looked at.
    for (; bytes.size() - i >= 16; i += 16) {
        auto high =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i))));
        for (; high != 0; high &= high - 1) look(i + static_cast<std::size_t>(__builtin_ctz(high)));
    }
#endif
    for (; i < bytes.size(); ++i) look(i);
    return evidence;
}

}  // namespace

Encoding DetectEncoding(std::string_view bytes) {
    bool high = false;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            high = true;
            break;
        }
    if (!high) return Encoding::Ascii;
    return DetectTextEncoding(bytes);
}

Encoding DetectTextEncoding(std::string_view bytes) {
    if (IsValidUtf8(bytes) || MostlyUtf8(bytes)) return Encoding::Utf8;
    return DetectCodePage(bytes);
}

bool MostlyUtf8(std::string_view bytes) {
    bytes = bytes.substr(0, kJudged);
    // Bytes of well-formed characters beyond ASCII against high bytes that
    // belong to none: in 8-bit text the first are rare, since a letter
    // followed by a symbol or a second letter seldom makes a character.
    std::size_t good = 0, bad = 0;
    auto take = [&](std::size_t at) {
        // A high byte that no continuation byte follows starts no character,
        // whatever it is: most high bytes of 8-bit text.
        if (at + 1 >= bytes.size() || (static_cast<unsigned char>(bytes[at + 1]) & 0xC0) != 0x80) {
            ++bad;
            return at + 1;
        }
        const Decoded d = DecodeUtf8At(bytes, at);
        if (d.length == 0) {
            ++bad;
            return at + 1;
        }
        good += d.length;
        return at + d.length;
    };
    std::size_t p = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, most of a Latin-script text ASCII, and only
    // their high bytes looked at: each starts a character, or none, unless a
    // character before it took it already.
    while (bytes.size() - p >= 16) {
        auto high = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + p))));
        std::size_t next = p;
        for (; high != 0; high &= high - 1) {
            const std::size_t at = p + static_cast<std::size_t>(__builtin_ctz(high));
            if (at >= next) next = take(at);
        }
        p = std::max(p + 16, next);
    }
#endif
    while (p < bytes.size()) {
        // Eight ASCII bytes at a time.
        std::uint64_t word;
        if (bytes.size() - p >= sizeof word) {
            std::memcpy(&word, bytes.data() + p, sizeof word);
            const std::uint64_t high = word & 0x8080808080808080u;
            if (high == 0) {
                p += sizeof word;
                continue;
            }
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            // Straight to the first high byte, the lowest set bit's.
            p += static_cast<std::size_t>(__builtin_ctzll(high)) / 8;
#endif
        }
        if (static_cast<unsigned char>(bytes[p]) < 0x80)
            ++p;
        else
            p = take(p);
    }
    // Four in five high bytes are UTF-8: in 8-bit text a few in a hundred.
    return good > 0 && bad * 4 <= good;
}

Encoding DetectCodePage(std::string_view bytes) {
    bytes = bytes.substr(0, kJudged);
    const std::array<std::size_t, 256> count = CountHighBytes(bytes);
    std::size_t high = 0;
    std::size_t c1 = 0;
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
        high += count[b];
        if (b < 0xA0) c1 += count[b];
    }
    if (high == 0) return Encoding::Ascii;

    // Which page do the Polish letters point to? ą, ś, ź, Ą, Ś and Ź sit at
    // different bytes in the two; the other nine letters agree. Bytes 0x80 to
    // 0x9F are control codes in ISO-8859-2, letters and quotes in windows-1250.
    const std::vector<unsigned char> windows = PolishBytes(Encoding::Windows1250);
    const std::vector<unsigned char> iso = PolishBytes(Encoding::Iso88592);
    std::size_t onlyWindows = 0, onlyIso = 0, letters = 0;
    for (unsigned char b : windows)
        if (std::find(iso.begin(), iso.end(), b) == iso.end()) onlyWindows += count[b];
    for (unsigned char b : iso)
        if (std::find(windows.begin(), windows.end(), b) == windows.end()) onlyIso += count[b];
    const Encoding polish = (c1 == 0 && onlyIso > onlyWindows) ? Encoding::Iso88592 : Encoding::Windows1250;
    for (unsigned char b : polish == Encoding::Iso88592 ? iso : windows) letters += count[b];

    // Polish text: its letters are most of its high bytes, and they stand
    // where Polish letters stand.
    const std::size_t evidence = letters == 0 ? 0 : PolishLetterEvidence(bytes, polish);
    if (2 * evidence >= high) return polish;

    // Otherwise a detector may know the language better.
    // Both detectors sure of another page win over Polish letters that do
    // not stand as Polish letters do.
    Encoding detected;
    if (DetectorsAgree(bytes, detected)) {
        // Between the two Polish pages the bytes decide, as above: a control
        // code makes ISO-8859-2 impossible, and where no byte reads differently
        // the more common page is taken.
        if (detected == Encoding::Iso88592 || detected == Encoding::Windows1250) {
            if (c1 != 0) return Encoding::Windows1250;
            const CodePage& a = PageOf(Encoding::Windows1250);
            const CodePage& b = PageOf(Encoding::Iso88592);
            for (unsigned k = 0xA0; k <= 0xFF; ++k)
                if (count[k] != 0 && a.high[k - 0x80] != b.high[k - 0x80]) return detected;
            return Encoding::Windows1250;
        }
        return detected;
    }
    return polish;
}

std::string ContradictedMarkNote(bool mark, Encoding encoding) {
    if (!mark || HeldAsUtf8(encoding)) return {};
    return std::string("Plik zaczyna się znacznikiem UTF-8, ale jego tekst nie jest w UTF-8: odczytano go jako ") +
           EncodingName(encoding) + ".";
}

}  // namespace vorin
