// SPDX-License-Identifier: GPL-3.0-or-later
#include <unicode/uchar.h>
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

namespace vorin {

using namespace detail;

namespace {

// Why one page could not be undone. `line` counts from 1; 0 means that no single line is at fault,
// because there was nothing to undo.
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
                // The code equals the byte here: where the page leaves 0x81 undefined, U+0081 goes
                // back as the byte 0x81. This alone does not count as a change.
                bytes.push_back(static_cast<char>(d.code));
                continue;
            }
            auto it = map.back.find(d.code);
            if (it == map.back.end()) {
                failure = {i + 1,
                           "znak „" + Utf8Of(d.code) + "” nie powstaje z UTF-8 odczytanego jako " + EncodingName(page)};
                return false;
            }
            // With Windows-1252, „ą” (bytes C4 85) was misread as „Ä…”; U+00C4 gives back C4 and
            // U+2026 gives back 85, which together are „ą” again.
            bytes.push_back(static_cast<char>(it->second));
            changed = true;
        }
        if (!IsValidUtf8(bytes)) {
            failure = {i + 1, "po cofnięciu drugiego kodowania tekst nie jest poprawnym UTF-8"};
            return false;
        }
        // Bytes can form valid UTF-8 by chance, so a letter beyond ASCII that is not Polish
        // refuses the whole page. Signs that are not letters, such as dashes and quotes, pass. The
        // validity check has to come first: at a bad sequence the length is 0 and `p` would never
        // move.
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
    // `out` is touched only on success, so a refusal leaves the caller's list as it was.
    out = std::move(result);
    return true;
}

}  // namespace

bool RepairDoubleEncoding(const LineList& source, LineList& out, std::string& why) {
    if (source.encoding() == Encoding::Ascii) {
        why = "Nie ma czego naprawiać: tekst nie ma znaków spoza ASCII.";
        return false;
    }
    if (!HeldAsUtf8(source.encoding())) {
        why = "Tekst nie jest w UTF-8, więc nie jest zakodowany podwójnie.";
        return false;
    }
    RepairFailure best;
    for (Encoding page : {Encoding::Windows1252, Encoding::Windows1250}) {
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

// Tries the repair on the first 1000 lines and throws the result away. Damage that starts later is
// not noticed, and a true answer does not promise that the whole text can be repaired, since a
// later line may still refuse.
bool LooksDoubleEncoded(const LineList& source) {
    if (!HeldAsUtf8(source.encoding())) return false;
    constexpr std::size_t kLooked = 1000;
    LineList start = LineList::derivedFrom(source);
    for (std::size_t i = 0; i < source.size() && i < kLooked; ++i) start.push_back(source[i]);
    LineList repaired;
    std::string why;
    return RepairDoubleEncoding(start, repaired, why);
}

}  // namespace vorin
