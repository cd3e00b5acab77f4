// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Encoding.h"
#include "core/EncodingInternal.h"
#include "core/LineList.h"
#include "core/Utf8.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <unicode/ucnv.h>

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
