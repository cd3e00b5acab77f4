// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations/Language.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "translations/EnglishTexts.h"

namespace vorin {

namespace {

// "pl_PL.UTF-8", "en", "pl@euro": the language is the part before any of "_.@".
std::optional<Language> Known(std::string_view name) {
    // A name with no mark gives npos, so the whole name is the code. The comparison is exact and
    // in lower case: "pl_PL.UTF-8" gives "pl", while "english" or "EN" is not known.
    const std::string_view code = name.substr(0, name.find_first_of("_.@"));
    if (code == "pl") return Language::Polish;
    if (code == "en") return Language::English;
    return std::nullopt;
}

// An empty variable counts as not set, so an empty LC_ALL lets LC_MESSAGES or LANG decide.
bool Set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

Language LanguageOf(const char* languageList, const char* all, const char* messages, const char* lang) {
    const char* locale = Set(all) ? all : Set(messages) ? messages : Set(lang) ? lang : nullptr;
    if (locale == nullptr) return Language::Polish;
    const std::string_view name = locale;
    if (name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) return Language::Polish;
    // With the list "de:en" and the locale pl_PL.UTF-8, "de" is passed over and "en" returns
    // English before the locale is looked at.
    if (Set(languageList)) {
        std::string_view list = languageList;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (const auto known = Known(list.substr(0, colon))) return *known;
            // The last entry has no colon. npos + 1 would wrap to 0 and give the same list again
            // without end, so the list is emptied instead.
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    return Known(name).value_or(Language::Polish);
}

Language UserLanguage() {
    // Later changes to the environment have no effect on the running process.
    static const Language language =
        LanguageOf(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    return language;
}

const char* Translated(const char* text) {
    if (UserLanguage() != Language::English) return text;
    // The table is sorted by its Polish texts, byte for byte.
    const EnglishText* first = kEnglishTexts;
    const EnglishText* last = kEnglishTexts + kEnglishTextCount;
    // The range excludes `last`, so an empty table goes straight to the fallback.
    while (first < last) {
        const EnglishText* middle = first + (last - first) / 2;
        const int order = std::strcmp(middle->polish, text);
        if (order == 0) return middle->english;
        if (order < 0)
            first = middle + 1;
        else
            last = middle;
    }
    return text;
}

// The braces choose the initializer_list overload; a bare `value` would call this function again
// without end.
std::string Translated(const char* text, const std::string& value) { return Translated(text, {value}); }

std::string Translated(const char* text, std::initializer_list<std::string> values) {
    const std::string translated = Translated(text);
    // One pass, so that a value holding "%2" stays as it is.
    std::string result;
    for (std::size_t i = 0; i < translated.size(); ++i) {
        const char next = i + 1 < translated.size() ? translated[i + 1] : '\0';
        const std::size_t index = static_cast<std::size_t>(next - '1');
        // "%1" is index 0. A number beyond the values, such as "%3" with two of them, is copied as
        // it stands, and so is a lone "%" at the end.
        if (translated[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            result += *(values.begin() + index);
            ++i;
        } else {
            result += translated[i];
        }
    }
    return result;
}

}  // namespace vorin
