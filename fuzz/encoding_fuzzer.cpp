// SPDX-License-Identifier: GPL-3.0-or-later
// Encodings: detection, UTF-16 reading and writing, showing bytes as text,
// recoding and the repair of double encoding, on any bytes. Text must never be
// lost or changed on the way: what is written reads back as what was read.

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/Encoding.h"
#include "core/EncodingInternal.h"
#include "core/LineList.h"
#include "core/Utf8.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

constexpr Encoding kTargets[] = {Encoding::Utf8,        Encoding::Windows1250, Encoding::Iso88592, Encoding::Utf16LE,
                                 Encoding::Windows1252, Encoding::Windows1251, Encoding::Koi8R,    Encoding::Ascii,
                                 Encoding::Big5,        Encoding::Gb18030,     Encoding::Cp949};

bool HasHighByte(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// The characters of held bytes, one string a line, as the screen shows them.
Lines Shown(const LineList& lines) {
    Lines out;
    for (std::size_t i = 0; i < lines.size(); ++i) out.push_back(ToUtf8(lines[i], lines.encoding()));
    return out;
}

void CheckDetection(std::string_view bytes) {
    const Encoding found = DetectEncoding(bytes);
    Require(static_cast<std::size_t>(found) < kEncodingCount, "detection gives one of the encodings");
    Require(!IsUtf16(found), "bytes without a mark are never UTF-16");
    if (!HasHighByte(bytes))
        Require(found == Encoding::Ascii, "text without a high byte is ASCII");
    else if (IsValidUtf8(bytes))
        Require(found == Encoding::Utf8, "valid UTF-8 with a high byte is UTF-8");
    else if (MostlyUtf8(bytes))
        Require(found == Encoding::Utf8, "UTF-8 with a few bad bytes is UTF-8");
    else
        Require(!HeldAsUtf8(found) && found != Encoding::Ascii, "anything else is a code page");
    // A UTF-8 mark makes UTF-8 only of bytes that are (nearly) UTF-8; a mark
    // the bytes contradict is kept, and said.
    const LineList marked = LineList::fromBytes(std::string(kBom) + std::string(bytes));
    Require(marked.hasBom() || IsUtf16(marked.encoding()), "a UTF-8 mark is kept");
    if (!IsUtf16(marked.encoding()) && HasHighByte(bytes)) {
        const bool utf8 = IsValidUtf8(bytes) || MostlyUtf8(bytes);
        Require(marked.isUtf8() == utf8, "a UTF-8 mark is believed only where the bytes agree");
        Require(ContradictedMarkNote(true, marked.encoding()).empty() == utf8, "a mark not believed is said");
    }
    // Only the bytes count: the same bytes give the same answer.
    Require(DetectEncoding(std::string(bytes)) == found, "detection depends on the bytes alone");
}

void CheckUtf16(std::string_view bytes, bool big) {
    // Any bytes as UTF-8: written as UTF-16 exactly when they are valid, and
    // then read back as they were.
    std::string wide = "x";
    const bool written = AppendUtf16(bytes, big, wide);
    Require(written == IsValidUtf8(bytes), "UTF-8 is written as UTF-16 exactly when it is valid");
    if (!written) Require(wide == "x", "a refused text adds nothing");
    std::string back;
    if (written)
        Require(DecodeUtf16(std::string_view(wide).substr(1), big, back) && back == bytes,
                "UTF-16 written from UTF-8 reads back as it");
    std::string utf8;
    if (!DecodeUtf16(bytes, big, utf8)) return;
    Require(IsValidUtf8(utf8), "UTF-16 reads as valid UTF-8");
    std::string again;
    Require(AppendUtf16(utf8, big, again), "what UTF-16 gave is written as UTF-16");
    Require(again == bytes, "UTF-16 written back is the bytes it came from");
}

void CheckShowing(std::string_view bytes) {
    for (std::size_t e = 0; e < kEncodingCount; ++e) {
        const std::string text = ToUtf8(bytes, static_cast<Encoding>(e));
        Require(IsValidUtf8(text), "what is shown is valid UTF-8");
        std::size_t characters = 0;
        for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (!HeldAsUtf8(static_cast<Encoding>(e)) || IsValidUtf8(bytes))
            Require(CharacterCount(bytes, static_cast<Encoding>(e)) == characters,
                    "the characters counted are the characters shown");
        if (IsMultiByte(static_cast<Encoding>(e))) {
            Require(characters <= bytes.size(), "a multi-byte page shows at most a character a byte");
            // A "|" found is a "|", never before the first byte of that value.
            const std::size_t bar = FindAscii(bytes, '|', 0, static_cast<Encoding>(e));
            Require(bar == std::string_view::npos || (bytes[bar] == '|' && bar >= bytes.find('|')),
                    "a display line mark of a multi-byte page is a byte of its own");
        } else if (!HeldAsUtf8(static_cast<Encoding>(e)))
            Require(characters == bytes.size(), "a code page shows a character a byte");
    }
    for (std::size_t most : {std::size_t{1}, std::size_t{3}, std::size_t{7}, bytes.size() / 2 + 1}) {
        const std::size_t n = Utf8Prefix(bytes, most);
        Require(bytes.empty() ? n == 0 : n >= 1 && n <= std::max<std::size_t>(most, 1), "a prefix is in bounds");
        if (IsValidUtf8(bytes) && most >= 4) Require(IsValidUtf8(bytes.substr(0, n)), "a prefix cuts no character");
    }
}

void CheckRecoding(const LineList& source) {
    const Lines text = Shown(source);
    for (Encoding target : kTargets) {
        for (bool mark : {false, true}) {
            LineList out = LineList::fromBytes("untouched");
            Unencodable where;
            // A file is recoded a run of lines at a time: exactly as a
            // character at a time, refusals and all, and only looking agrees.
            LineList each = LineList::derivedFrom(source);
            Unencodable eachWhere, checkWhere;
            const bool eachDone = detail::RecodeLineByLine(source, target, each, eachWhere);
            const bool done = Recode(source, target, mark, out, where);
            Require(done == eachDone && CanRecode(source, target, checkWhere) == done,
                    "runs and single characters agree on whether a text recodes");
            if (!done)
                Require(where.line == eachWhere.line && where.character == eachWhere.character &&
                            checkWhere.line == where.line && checkWhere.character == where.character,
                        "runs and single characters refuse at the same character");
            if (!done) {
                Require(out.size() == 1 && out[0] == "untouched", "a refused recoding changes nothing");
                Require(where.line >= 1 && where.line <= source.size(), "a refusal names a line of the text");
                if (!where.character.empty())
                    Require(text[where.line - 1].find(where.character) != std::string::npos,
                            "the character refused is one of its line");
                continue;
            }
            Require(out.encoding() == target && out.size() == source.size(), "a recoded text keeps its lines");
            for (std::size_t i = 0; i < out.size(); ++i)
                Require(out[i] == each[i], "runs and single characters write the same bytes");
            Require(out.hasBom() == (IsUtf16(target) || (target == Encoding::Utf8 && mark)),
                    "the mark is there where asked for");
            // The same characters, whatever bytes hold them (bytes a code page
            // leaves undefined are refused above, so none are lost here).
            Require(Shown(out) == text, "recoding keeps the text");
            // Read back as the encoding it was written in, not detected again.
            const LineList reread = LineList::FromBytesAs(out.toBytes(), target);
            if (IsUtf16(target))
                Require(reread == out && reread.encoding() == target, "UTF-16 reads back as written");
            else if (!IsUtf16(reread.encoding()))  // (bytes of a UTF-16 mark first read as UTF-16)
                Require(reread.size() == out.size(), "a recoded file reads back as its lines");
        }
    }
}

// The damage the repair undoes: UTF-8 bytes read as a code page, a byte it
// leaves undefined kept as the control code of that number.
std::string Misread(std::string_view bytes, Encoding page) {
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        std::string character = b < 0x80 ? std::string(1, c) : ToUtf8(std::string_view(&c, 1), page);
        if (character == "\xEF\xBF\xBD") character = std::string("\xC2") + c;
        out += character;
    }
    return out;
}

void CheckRepair(const LineList& source) {
    LineList repaired = LineList::fromBytes("untouched");
    std::string why;
    if (!RepairDoubleEncoding(source, repaired, why)) {
        Require(!why.empty(), "a refused repair says why");
        Require(repaired.size() == 1 && repaired[0] == "untouched", "a refused repair changes nothing");
        return;
    }
    Require(repaired.size() == source.size() && repaired.encoding() == source.encoding() &&
                repaired.hasBom() == source.hasBom(),
            "a repaired text keeps its lines, encoding and mark");
    bool undone = true;
    for (Encoding page : {Encoding::Windows1252, Encoding::Windows1250}) {
        undone = true;
        for (std::size_t i = 0; i < source.size() && undone; ++i) {
            Require(IsValidUtf8(repaired[i]), "a repaired line is valid UTF-8");
            undone = Misread(repaired[i], page) == source[i];
        }
        if (undone) break;
    }
    Require(undone, "the repair is the damage undone");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckDetection(bytes);
    CheckUtf16(bytes, false);
    CheckUtf16(bytes, true);
    CheckShowing(std::string_view(bytes).substr(0, 4096));

    const LineList source = LineList::fromBytes(bytes);
    if (source.size() > 64) return 0;  // the line tests need no more
    CheckRecoding(source);
    CheckRepair(source);
    // Names: whatever is typed, a known one or a refusal.
    Encoding encoding;
    bool mark;
    if (SaveEncodingFromName(std::string_view(bytes).substr(0, 32), encoding, mark))
        Require(static_cast<std::size_t>(encoding) < kEncodingCount, "a name gives one of the encodings");
    return 0;
}
