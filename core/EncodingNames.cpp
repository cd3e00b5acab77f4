// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Encoding.h"

#include <array>
#include <string>

#include <unicode/ucnv.h>

#include "core/EncodingInternal.h"

namespace vorin {

using namespace detail;

namespace {

std::size_t Index(Encoding encoding) { return static_cast<std::size_t>(encoding); }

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
        encoding = Encoding::Utf8;
        mark = true;
        return true;
    }
    // ICU takes plain "UTF-16" for the big-endian form; Windows programs and
    // players mean little-endian with a mark.
    Encoding found;
    if (ucnv_compareNames(text.c_str(), "UTF-16") == 0) {
        found = Encoding::Utf16LE;
    } else if (!EncodingFromName(name, found)) {
        return false;
    }
    encoding = found;
    mark = IsUtf16(found);
    return true;
}

}  // namespace vorin
