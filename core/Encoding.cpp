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

#include <uchardet.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>
#include <unicode/ustring.h>

#include "core/LineList.h"

namespace vorin {

namespace {

struct EncodingEntry {
    Encoding encoding;
    const char* name;  // ours, which ICU knows as well
};

constexpr std::array<EncodingEntry, kEncodingCount> kEncodings = {{
    {Encoding::kAscii, "ASCII"},
    {Encoding::kUtf8, "UTF-8"},
    {Encoding::kUtf16LE, "UTF-16LE"},
    {Encoding::kUtf16BE, "UTF-16BE"},
    {Encoding::kWindows1250, "windows-1250"},
    {Encoding::kIso88592, "ISO-8859-2"},
    {Encoding::kWindows1251, "windows-1251"},
    {Encoding::kWindows1252, "windows-1252"},
    {Encoding::kWindows1253, "windows-1253"},
    {Encoding::kWindows1254, "windows-1254"},
    {Encoding::kWindows1255, "windows-1255"},
    {Encoding::kWindows1256, "windows-1256"},
    {Encoding::kWindows1257, "windows-1257"},
    {Encoding::kIso88595, "ISO-8859-5"},
    {Encoding::kIso88597, "ISO-8859-7"},
    {Encoding::kKoi8R, "KOI8-R"},
}};

std::size_t Index(Encoding encoding) { return static_cast<std::size_t>(encoding); }

bool IsCodePage(Encoding encoding) { return !HeldAsUtf8(encoding) && encoding != Encoding::kAscii; }

// Bytes held as ASCII that are not (a later part joined to a first part that
// was) read as the program's usual code page.
Encoding HeldPage(Encoding encoding) { return encoding == Encoding::kAscii ? Encoding::kWindows1250 : encoding; }

constexpr char32_t kNoCharacter = 0xFFFD;

// A code page as ICU maps it, asked once per byte and kept: characters of the
// bytes 0x80 to 0xFF (U+FFFD where the page defines none) and the way back.
struct CodePage {
    std::array<char32_t, 128> high{};
    std::unordered_map<char32_t, unsigned char> back;
};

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
    }
    ucnv_close(converter);
    return page;
}

const CodePage& PageOf(Encoding encoding) {
    static std::array<std::unique_ptr<CodePage>, kEncodingCount> pages;
    static std::array<std::once_flag, kEncodingCount> made;
    const std::size_t i = Index(HeldPage(encoding));
    std::call_once(made[i], [&] { pages[i] = std::make_unique<CodePage>(MakeCodePage(HeldPage(encoding))); });
    return *pages[i];
}

// One character of UTF-8 at `p`: its code point and length, or length 0 when
// the bytes there are not well-formed.
struct Decoded {
    char32_t code;
    std::size_t length;
};

Decoded DecodeUtf8At(std::string_view text, std::size_t p) {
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

void PutUtf8(char32_t code, std::string& out) {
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

std::string Utf8Of(char32_t code) {
    std::string out;
    PutUtf8(code, out);
    return out;
}

constexpr std::u32string_view kPolishLetters = U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";

bool IsPolishLetter(char32_t code) { return kPolishLetters.find(code) != std::u32string_view::npos; }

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
        {"ISO-8859-1", Encoding::kWindows1252},   {"ISO-8859-15", Encoding::kWindows1252},
        {"ISO-8859-9", Encoding::kWindows1254},   {"ISO-8859-8", Encoding::kWindows1255},
        {"ISO-8859-8-I", Encoding::kWindows1255}, {"ISO-8859-6", Encoding::kWindows1256},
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

}  // namespace

const char* EncodingName(Encoding encoding) { return kEncodings[Index(encoding)].name; }

bool EncodingFromName(std::string_view name, Encoding& encoding) {
    const std::string text(name);
    for (const EncodingEntry& entry : kEncodings)
        if (ucnv_compareNames(text.c_str(), entry.name) == 0) {
            encoding = entry.encoding;
            return true;
        }
    // Any alias of a page of ours, as ICU knows them ("cp1250", "latin2"):
    // the first alias ICU lists for a name is its converter's own.
    auto converterOf = [](const char* alias) -> std::string {
        UErrorCode status = U_ZERO_ERROR;
        const char* name = ucnv_getAlias(alias, 0, &status);
        return U_SUCCESS(status) && name != nullptr ? name : "";
    };
    const std::string converter = converterOf(text.c_str());
    if (converter.empty()) return false;
    for (const EncodingEntry& entry : kEncodings)
        if (converterOf(entry.name) == converter) {
            encoding = entry.encoding;
            return true;
        }
    return false;
}

bool SaveEncodingFromName(std::string_view name, Encoding& encoding, bool& mark) {
    const std::string text(name);
    if (ucnv_compareNames(text.c_str(), "UTF-8-BOM") == 0 || ucnv_compareNames(text.c_str(), "UTF-8-SIG") == 0) {
        encoding = Encoding::kUtf8;
        mark = true;
        return true;
    }
    // ICU takes plain "UTF-16" for the big-endian form; Windows programs and
    // players mean little-endian with a mark.
    Encoding found;
    if (ucnv_compareNames(text.c_str(), "UTF-16") == 0) {
        found = Encoding::kUtf16LE;
    } else if (!EncodingFromName(name, found)) {
        return false;
    }
    encoding = found;
    mark = IsUtf16(found);
    return true;
}

Encoding DetectEncoding(std::string_view bytes) {
    bool high = false;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            high = true;
            break;
        }
    if (!high) return Encoding::kAscii;
    if (IsValidUtf8(bytes)) return Encoding::kUtf8;
    return DetectCodePage(bytes);
}

Encoding DetectCodePage(std::string_view bytes) {
    // The letters of a language show in its first megabytes as well as in the
    // whole: a huge file is judged by its first 4 MB, which spares loading a
    // second pass over all of it (a third of the time of a 60 MB file).
    constexpr std::size_t kJudged = std::size_t{4} << 20;
    bytes = bytes.substr(0, kJudged);
    const std::array<std::size_t, 256> count = CountHighBytes(bytes);
    std::size_t high = 0;
    std::size_t c1 = 0;
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
        high += count[b];
        if (b < 0xA0) c1 += count[b];
    }
    if (high == 0) return Encoding::kAscii;

    // Which page do the Polish letters point to? ą, ś, ź, Ą, Ś and Ź sit at
    // different bytes in the two; the other nine letters agree. Bytes 0x80 to
    // 0x9F are control codes in ISO-8859-2, letters and quotes in windows-1250.
    const std::vector<unsigned char> windows = PolishBytes(Encoding::kWindows1250);
    const std::vector<unsigned char> iso = PolishBytes(Encoding::kIso88592);
    std::size_t onlyWindows = 0, onlyIso = 0, letters = 0;
    for (unsigned char b : windows)
        if (std::find(iso.begin(), iso.end(), b) == iso.end()) onlyWindows += count[b];
    for (unsigned char b : iso)
        if (std::find(windows.begin(), windows.end(), b) == windows.end()) onlyIso += count[b];
    const Encoding polish = (c1 == 0 && onlyIso > onlyWindows) ? Encoding::kIso88592 : Encoding::kWindows1250;
    for (unsigned char b : polish == Encoding::kIso88592 ? iso : windows) letters += count[b];

    // Polish text: its letters are most of its high bytes.
    if (2 * letters >= high) return polish;

    // Otherwise a detector may know the language better.
    Encoding detected;
    if (DetectorsAgree(bytes, detected)) {
        // Between the two Polish pages the bytes decide, as above: a control
        // code makes ISO-8859-2 impossible, and where no byte reads differently
        // the more common page is taken.
        if (detected == Encoding::kIso88592 || detected == Encoding::kWindows1250) {
            if (c1 != 0) return Encoding::kWindows1250;
            const CodePage& a = PageOf(Encoding::kWindows1250);
            const CodePage& b = PageOf(Encoding::kIso88592);
            for (unsigned k = 0xA0; k <= 0xFF; ++k)
                if (count[k] != 0 && a.high[k - 0x80] != b.high[k - 0x80]) return detected;
            return Encoding::kWindows1250;
        }
        return detected;
    }
    return polish;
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
    // In pieces, so that the units between need little room.
    constexpr std::size_t kPiece = 64 * 1024;
    std::u16string units;
    while (!utf8.empty()) {
        const std::size_t n = Utf8Prefix(utf8, kPiece);
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = 0;
        units.resize(n);
        u_strFromUTF8(reinterpret_cast<UChar*>(units.data()), static_cast<int32_t>(units.size()), &length, utf8.data(),
                      static_cast<int32_t>(n), &status);
        if (U_FAILURE(status)) return false;
        const std::size_t at = out.size();
        out.resize(at + 2 * static_cast<std::size_t>(length));
        for (int32_t i = 0; i < length; ++i) {
            const char16_t u = units[static_cast<std::size_t>(i)];
            const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            out[at + 2 * i] = bigEndian ? hi : lo;
            out[at + 2 * i + 1] = bigEndian ? lo : hi;
        }
        utf8.remove_prefix(n);
    }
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

std::string ToUtf8(std::string_view bytes, Encoding encoding) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    AppendUtf8(bytes, encoding, out);
    return out;
}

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
    const CodePage* source = HeldAsUtf8(from) ? nullptr : &PageOf(from);
    const CodePage* target = HeldAsUtf8(to) ? nullptr : &PageOf(to);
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
        if (target == nullptr) {
            PutUtf8(code, out);
        } else if (code < 0x80 && to != Encoding::kAscii) {
            out.push_back(static_cast<char>(code));
        } else if (to == Encoding::kAscii) {
            if (code >= 0x80) {
                character = Utf8Of(code);
                return false;
            }
            out.push_back(static_cast<char>(code));
        } else {
            auto it = target->back.find(code);
            if (it == target->back.end()) {
                character = Utf8Of(code);
                return false;
            }
            out.push_back(static_cast<char>(it->second));
        }
    }
    return true;
}

}  // namespace

bool Recode(const LineList& source, Encoding target, bool mark, LineList& out, Unencodable& where) {
    const Encoding from = source.encoding();
    LineList result;
    result.reserve(source.size(), source.byteSize() + source.byteSize() / 4);
    // Held as UTF-8 on both sides (UTF-8 and UTF-16): the lines stay as they
    // are, but a UTF-16 file can only be written from valid UTF-8.
    const bool same = HeldAsUtf8(from) == HeldAsUtf8(target) && (HeldAsUtf8(from) || from == target);
    std::string line, character;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const std::string_view text = source[i];
        if (same && (!IsUtf16(target) || IsValidUtf8(text))) {
            result.push_back(text);
            continue;
        }
        if (!RecodeLine(text, from, target, line, character)) {
            where = Unencodable{i + 1, character};
            return false;
        }
        result.push_back(line);
    }
    result.setEncoding(target);
    result.setBom(IsUtf16(target) || (target == Encoding::kUtf8 && mark));
    out = std::move(result);
    return true;
}

bool MatchEncoding(LineList& joined, LineList& part, Unencodable& where) {
    const Encoding have = joined.encoding(), come = part.encoding();
    if (come == Encoding::kAscii || come == have || (HeldAsUtf8(come) && HeldAsUtf8(have))) return true;
    if (have == Encoding::kAscii) {
        // Nothing in the list so far reads differently in the part's encoding;
        // a list without a mark cannot become UTF-16, so it becomes UTF-8.
        joined.setEncoding(IsUtf16(come) && !joined.hasBom() ? Encoding::kUtf8 : come);
        return true;
    }
    LineList recoded;
    if (!Recode(part, have, false, recoded, where)) return false;
    part = std::move(recoded);
    return true;
}

namespace {

struct RepairFailure {
    std::size_t line = 0;
    std::string why;
};

// The text read back from `page`: each character the byte the page has it at
// (the C1 control codes standing for the bytes the page leaves undefined, as
// the programs that did the damage kept them).
bool UndoPage(const LineList& source, Encoding page, LineList& out, RepairFailure& failure) {
    const CodePage& map = PageOf(page);
    LineList result;
    result.reserve(source.size(), source.byteSize());
    std::string bytes;
    bool changed = false;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const std::string_view line = source[i];
        bytes.clear();
        for (std::size_t p = 0; p < line.size();) {
            const Decoded d = DecodeUtf8At(line, p);
            if (d.length == 0) {
                failure = {i + 1, "tekst nie jest poprawnym UTF-8"};
                return false;
            }
            p += d.length;
            // A control code stands for a byte only where the page has no
            // character: where it has one, the misreading gave that instead.
            if (d.code < 0x80 || (d.code < 0xA0 && map.high[d.code - 0x80] == kNoCharacter)) {
                bytes.push_back(static_cast<char>(d.code));
                continue;
            }
            auto it = map.back.find(d.code);
            if (it == map.back.end()) {
                failure = {i + 1,
                           "znak „" + Utf8Of(d.code) + "” nie powstaje z UTF-8 odczytanego jako " + EncodingName(page)};
                return false;
            }
            bytes.push_back(static_cast<char>(it->second));
            changed = true;
        }
        if (!IsValidUtf8(bytes)) {
            failure = {i + 1, "po cofnięciu drugiego kodowania tekst nie jest poprawnym UTF-8"};
            return false;
        }
        for (std::size_t p = 0; p < bytes.size();) {
            const Decoded d = DecodeUtf8At(bytes, p);
            p += d.length;
            if (d.code >= 0x80 && u_isalpha(static_cast<UChar32>(d.code)) && !IsPolishLetter(d.code)) {
                failure = {i + 1, "po naprawie litera „" + Utf8Of(d.code) + "” nie jest polska"};
                return false;
            }
        }
        result.push_back(bytes);
    }
    if (!changed) {
        failure = {0, "tekst nie ma znaków zakodowanych podwójnie"};
        return false;
    }
    out = std::move(result);
    return true;
}

}  // namespace

bool RepairDoubleEncoding(const LineList& source, LineList& out, std::string& why) {
    if (source.encoding() == Encoding::kAscii) {
        why = "Nie ma czego naprawiać: tekst nie ma znaków spoza ASCII.";
        return false;
    }
    if (!HeldAsUtf8(source.encoding())) {
        why = "Tekst nie jest w UTF-8, więc nie jest zakodowany podwójnie.";
        return false;
    }
    RepairFailure best;
    for (Encoding page : {Encoding::kWindows1252, Encoding::kWindows1250}) {
        RepairFailure failure;
        LineList repaired;
        if (UndoPage(source, page, repaired, failure)) {
            repaired.setEncoding(source.encoding());
            repaired.setBom(source.hasBom());
            out = std::move(repaired);
            return true;
        }
        if (best.why.empty() || failure.line > best.line) best = failure;
    }
    if (best.line == 0) {
        why = "Nie ma czego naprawiać: " + best.why + ".";
    } else {
        why = "Tekstu nie da się naprawić: wiersz " + std::to_string(best.line) + ": " + best.why + ".";
    }
    return false;
}

bool LooksDoubleEncoded(const LineList& source) {
    if (!HeldAsUtf8(source.encoding())) return false;
    constexpr std::size_t kLooked = 1000;
    LineList start = LineList::DerivedFrom(source);
    for (std::size_t i = 0; i < source.size() && i < kLooked; ++i) start.push_back(source[i]);
    LineList repaired;
    std::string why;
    return RepairDoubleEncoding(start, repaired, why);
}

}  // namespace vorin
