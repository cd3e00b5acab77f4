#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Text encodings of subtitle files: deciding which one a file is in, showing
// its bytes as text, and writing it in another.
//
// The operations never decode: a line is the file's bytes. A UTF-16 file is the
// one exception, held as UTF-8 from loading to saving. Everything that maps
// bytes to characters goes through ICU, which knows the code pages better than
// any table of ours would; uchardet and ICU's detector are asked about code
// pages other than the two Polish ones.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorin {

class LineList;
class LineSink;

enum class Encoding : std::uint8_t {
    Ascii,  // no byte of 0x80 or more: UTF-8 and every code page read it alike
    Utf8,
    Utf16LE,  // held as UTF-8 in memory
    Utf16BE,
    Windows1250,
    Iso88592,
    // Code pages of other languages, taken when a detector is sure of them.
    Windows1251,
    Windows1252,
    Windows1253,
    Windows1254,
    Windows1255,
    Windows1256,
    Windows1257,
    Iso88595,
    Iso88597,
    Koi8R,
    // Pages of Chinese and Korean: one byte for ASCII, two for the others.
    Big5,     // as windows-950, the superset of Big5
    Gb18030,  // the superset of GB2312 and GBK
    Cp949,    // windows-949, the superset of EUC-KR
};

inline constexpr std::size_t kEncodingCount = static_cast<std::size_t>(Encoding::Cp949) + 1;

// The usual name: "UTF-8", "windows-1250", "ISO-8859-2", ...
const char* EncodingName(Encoding encoding);

// The encoding named, by our names or any alias ICU knows ("cp1250",
// "latin2", "utf8"). False when the name means none of ours.
bool EncodingFromName(std::string_view name, Encoding& encoding);

// An encoding to save in, by name: any of the above, and "UTF-8-BOM" (or
// Python's "UTF-8-SIG") for UTF-8 with a byte order mark; UTF-16 always gets
// one, and "UTF-16" alone is little-endian.
bool SaveEncodingFromName(std::string_view name, Encoding& encoding, bool& mark);

// The lines of a list in this encoding are held as UTF-8.
inline bool HeldAsUtf8(Encoding encoding) {
    return encoding == Encoding::Utf8 || encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE;
}
inline bool IsUtf16(Encoding encoding) { return encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE; }
// A page whose characters beyond ASCII take more than one byte. Its ASCII
// bytes are ASCII characters, but the second byte of a character may be one.
inline bool IsMultiByte(Encoding encoding) {
    return encoding == Encoding::Big5 || encoding == Encoding::Gb18030 || encoding == Encoding::Cp949;
}

// The encoding of a file's bytes that carry no byte order mark: ASCII without a
// byte of 0x80 or more; UTF-8 when they are valid UTF-8 or nearly all their
// high bytes are (MostlyUtf8); else the code page their Polish letters point
// to (windows-1250 or ISO-8859-2; bytes 0x80 to 0x9F are letters in
// windows-1250 only), unless those letters do not stand as Polish letters do
// and a detector is sure of another page; windows-1250 when nothing tells.
Encoding DetectEncoding(std::string_view bytes);

// The same for bytes with at least one of 0x80 or more, also after a UTF-8
// byte order mark: bytes that contradict the mark are read in the code page
// they are in, not as the UTF-8 they are not.
Encoding DetectTextEncoding(std::string_view bytes);

// Bytes that are not valid UTF-8 but whose high bytes nearly all are (four in
// five): a few bytes of damage or junk in a UTF-8 file. Judged by their first 4 MB.
bool MostlyUtf8(std::string_view bytes);

// What is said of a file that begins with a UTF-8 byte order mark but whose
// bytes are not UTF-8, read in `encoding` instead; empty for any other file.
std::string ContradictedMarkNote(bool mark, Encoding encoding);

// The code page of 8-bit bytes that are not UTF-8 (the last step above),
// judged by their first 4 MB.
Encoding DetectCodePage(std::string_view bytes);

// Bytes after a UTF-16 byte order mark as UTF-8. False, with `utf8` untouched,
// when they are not well-formed UTF-16 (an odd length, a lone surrogate).
bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& utf8);

// UTF-8 as UTF-16 bytes appended to `out`; false, with `out` as it was, when
// it is not valid UTF-8.
bool AppendUtf16(std::string_view utf8, bool bigEndian, std::string& out);

// The length of the longest start of `text` of at most `most` bytes (at least
// one) that cuts no UTF-8 character.
std::size_t Utf8Prefix(std::string_view text, std::size_t most);

// Bytes held in `encoding` as UTF-8, for the screen: what the encoding does not
// define shows as U+FFFD (one for each such byte sequence of a multi-byte
// page). The bytes themselves never change.
std::string ToUtf8(std::string_view bytes, Encoding encoding);
void AppendUtf8(std::string_view bytes, Encoding encoding, std::string& out);

// The first ASCII `c` in `text` at or after `from` (a character boundary)
// that is a character of its own: in a multi-byte page the second byte of a
// character may be the same byte ("四" in Big5 ends in the byte of "|").
std::size_t FindAscii(std::string_view text, char c, std::size_t from, Encoding encoding);

// The length of a text in characters: code points of held UTF-8 (a byte that
// is no UTF-8 counting one), characters of a multi-byte page, else bytes.
std::size_t CharacterCount(std::string_view text, Encoding encoding);

// Where a text cannot be written in an encoding: the line (from 1) and the
// character, as UTF-8.
struct Unencodable {
    std::size_t line = 0;
    std::string character;
};

// A message naming the line and the character, for a refused save.
std::string UnencodableMessage(const Unencodable& where, Encoding target);

// The list in another encoding, with the byte order mark given (UTF-16 always
// has one). Refuses, with `where` said, a character the target cannot hold;
// nothing stands in for it.
bool Recode(const LineList& source, Encoding target, bool mark, LineList& out, Unencodable& where);

// The same, the lines one after another into `sink`, so that a result can be
// written while it is made: a sink of a UTF-16 target gets the lines held as
// UTF-8. On a refusal the lines before the one refused have reached the sink.
bool RecodeLines(const LineList& source, Encoding target, LineSink& sink, Unencodable& where);

// Whether the recoding above would go through, and if not `where`, without
// making its result: for a code page into UTF-8 or UTF-16, where only a byte
// the page leaves undefined can stand in the way, just the bytes are looked at.
bool CanRecode(const LineList& source, Encoding target, Unencodable& where);

// Makes `part` hold its text as `joined` does, before it is joined: parts of
// one film in different encodings would otherwise give a file in none. A
// joined list of ASCII takes the part's encoding instead. Refuses, with
// `where` said, a character the joined list's encoding cannot hold.
bool MatchEncoding(LineList& joined, LineList& part, Unencodable& where);

// UTF-8 that was once read as windows-1250 or windows-1252 and encoded again
// ("Å¼" for "ż"). `out` gets the text as it was meant, when the undoing gives
// valid UTF-8 whose letters are Polish; otherwise `why` says what stands in
// the way and `out` is untouched.
bool RepairDoubleEncoding(const LineList& source, LineList& out, std::string& why);

// The list looks double-encoded: the repair above succeeds on its first
// thousand lines (so that asking costs little however large the file).
bool LooksDoubleEncoded(const LineList& source);

}  // namespace vorin
