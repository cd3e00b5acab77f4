#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The language the programs speak to the user. Polish is the language the
// texts are written in; English is the one translation. Qt-free, so that
// vorin-cli translates its messages without the toolkit.

// The marks lupdate finds the texts to translate by, for code that does not
// include Qt; with Qt they are its own macros, which do the same.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

#include <initializer_list>
#include <string>

namespace vorin {

enum class Language { Polish, English };

// The language as the environment asks for it, read as gettext reads it: the
// locale is the first of LC_ALL, LC_MESSAGES and LANG that is set; unless it
// is C or POSIX, LANGUAGE may list languages before it. The first of them
// that is Polish or English decides; when none is (C, German, nothing set),
// the texts stay Polish.
Language LanguageOf(const char* languageList, const char* all, const char* messages, const char* lang);
// LanguageOf this process's environment, read once.
Language UserLanguage();

// `text` (a text marked for translation) in the user's language: English
// through the table made from translations/vorin_en.ts at build time, Polish
// as it is. A text the table does not hold stays as it is.
const char* Translated(const char* text);
// Translated(text) with each "%1" replaced by `value`, or "%1", "%2"... by
// the values in turn.
std::string Translated(const char* text, const std::string& value);
std::string Translated(const char* text, std::initializer_list<std::string> values);

}  // namespace vorin
