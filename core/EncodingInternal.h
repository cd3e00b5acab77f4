#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// What the encoding files share among themselves: code pages as ICU maps
// them, UTF-8 one character at a time, the Polish letters.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Encoding.h"

namespace vorin::detail {

struct EncodingEntry {
    Encoding encoding;
    const char* name;  // ours, which ICU knows as well
};

inline constexpr std::array<EncodingEntry, kEncodingCount> kEncodings = {{
    {Encoding::Ascii, "ASCII"},
    {Encoding::Utf8, "UTF-8"},
    {Encoding::Utf16LE, "UTF-16LE"},
    {Encoding::Utf16BE, "UTF-16BE"},
    {Encoding::Windows1250, "windows-1250"},
    {Encoding::Iso88592, "ISO-8859-2"},
    {Encoding::Windows1251, "windows-1251"},
    {Encoding::Windows1252, "windows-1252"},
    {Encoding::Windows1253, "windows-1253"},
    {Encoding::Windows1254, "windows-1254"},
    {Encoding::Windows1255, "windows-1255"},
    {Encoding::Windows1256, "windows-1256"},
    {Encoding::Windows1257, "windows-1257"},
    {Encoding::Iso88595, "ISO-8859-5"},
    {Encoding::Iso88597, "ISO-8859-7"},
    {Encoding::Koi8R, "KOI8-R"},
    {Encoding::Big5, "Big5"},
    {Encoding::Gb18030, "GB18030"},
    {Encoding::Cp949, "windows-949"},
}};

inline bool IsCodePage(Encoding encoding) { return !HeldAsUtf8(encoding) && encoding != Encoding::Ascii; }

// Bytes held as ASCII that are not (a later part joined to a first part that
// was) read as the program's usual code page.
inline Encoding HeldPage(Encoding encoding) { return encoding == Encoding::Ascii ? Encoding::Windows1250 : encoding; }

inline constexpr char32_t kNoCharacter = 0xFFFD;

// A code page as ICU maps it, asked once per byte and kept: characters of the
// bytes 0x80 to 0xFF (U+FFFD where the page defines none) and the way back;
// for recoding whole files, the same as UTF-8 (empty where the page defines
// none) and the way back from the characters below U+0800 (0: none).
struct CodePage {
    std::array<char32_t, 128> high{};
    std::unordered_map<char32_t, unsigned char> back;
    std::array<std::array<char, 4>, 128> utf8{};
    std::array<unsigned char, 128> utf8Length{};
    std::array<unsigned char, 0x800> narrow{};

    // The byte of a character beyond ASCII, 0 when the page has none.
    unsigned char byteOf(char32_t code) const {
        if (code < narrow.size()) return narrow[code];
        const auto it = back.find(code);
        return it != back.end() ? it->second : 0;
    }
};

// The page of an 8-bit code page encoding (windows-1250 for ASCII), made once.
const CodePage& PageOf(Encoding encoding);

// Stands in a decoded multi-byte text for a byte sequence the page does not
// define.
inline constexpr char32_t kBadSequence = 0xFFFFFFFF;

// The characters of text in a multi-byte page, through ICU: one code point
// each, kBadSequence for each undefined byte sequence (passed over).
std::u32string DecodeMultiByte(std::string_view bytes, Encoding encoding);

// A character appended to `out` in a multi-byte page; false when the page
// has no such character.
bool PutMultiByte(char32_t code, Encoding encoding, std::string& out);

// The recoding of Recode (Encoding.h) a character at a time, line by line:
// what its faster roads must give, byte for byte.
bool RecodeLineByLine(const LineList& source, Encoding target, LineSink& sink, Unencodable& where);

// One character of UTF-8 at `p`: its code point and length, or length 0 when
// the bytes there are not well-formed.
struct Decoded {
    char32_t code;
    std::size_t length;
};

inline Decoded DecodeUtf8At(std::string_view text, std::size_t p) {
    const auto c = static_cast<unsigned char>(text[p]);
    if (c < 0x80) return {c, 1};
    std::size_t extra;
    char32_t code;
    char32_t min;
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        code = c & 0x1F;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        code = c & 0x0F;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        code = c & 0x07;
        min = 0x10000;
    } else {
        return {kNoCharacter, 0};
    }
    if (text.size() - p <= extra) return {kNoCharacter, 0};
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[p + k]);
        if ((b & 0xC0) != 0x80) return {kNoCharacter, 0};
        code = (code << 6) | (b & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {kNoCharacter, 0};
    return {code, extra + 1};
}

inline void PutUtf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

inline std::string Utf8Of(char32_t code) {
    std::string out;
    PutUtf8(code, out);
    return out;
}

inline constexpr std::u32string_view kPolishLetters = U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";

inline bool IsPolishLetter(char32_t code) { return kPolishLetters.find(code) != std::u32string_view::npos; }

}  // namespace vorin::detail
