#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The English translation of translations/vorin_en.ts as a table, made from
// it at build time (TsTable.cpp), so that vorin-cli translates without Qt.

#include <cstddef>

namespace vorin {

struct EnglishText {
    const char* polish;
    const char* english;
};
// Sorted by the Polish text (strcmp); only finished translations.
extern const EnglishText kEnglishTexts[];
extern const std::size_t kEnglishTextCount;

}  // namespace vorin
