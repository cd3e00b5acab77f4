// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the environment asks for, and the translation file that
// both programs take their English from.

#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "translations/EnglishTexts.h"
#include "translations/Language.h"

namespace {

using vorin::Language;
namespace fs = std::filesystem;
using vorin::LanguageOf;

TEST(Language, ComesFromTheLocaleAsGettextReadsIt) {
    struct Case {
        const char* language;  // LANGUAGE
        const char* all;       // LC_ALL
        const char* messages;  // LC_MESSAGES
        const char* lang;      // LANG
        Language expected;
    };
    const Language pl = Language::Polish, en = Language::English;
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, pl},             // nothing set
        {nullptr, nullptr, nullptr, "C.UTF-8", pl},           // no language at all
        {nullptr, nullptr, nullptr, "POSIX", pl},             //
        {nullptr, nullptr, nullptr, "pl_PL.UTF-8", pl},       //
        {nullptr, nullptr, nullptr, "en_US.UTF-8", en},       //
        {nullptr, nullptr, nullptr, "en", en},                //
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", pl},       // one we have no translation for
        {nullptr, nullptr, "en_GB.UTF-8", "pl_PL", en},       // LC_MESSAGES before LANG
        {nullptr, "pl_PL.UTF-8", "en_GB", "en_GB", pl},       // LC_ALL before both
        {nullptr, "", "", "en_US.UTF-8", en},                 // empty is not set
        {"de:en:pl", nullptr, nullptr, "pl_PL.UTF-8", en},    // LANGUAGE's first we know
        {"pl", nullptr, nullptr, "en_US.UTF-8", pl},          //
        {"de:fr", nullptr, nullptr, "en_US.UTF-8", en},       // none known: the locale
        {"en", "C", nullptr, nullptr, pl},                    // LANGUAGE does not apply to C
        {nullptr, nullptr, nullptr, "en_IN@devanagari", en},  //
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageOf(c.language, c.all, c.messages, c.lang), c.expected)
            << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-")
            << " " << (c.lang ? c.lang : "-");
}

// Every text gathered for translation has its English, and the table made
// from the file holds them all, sorted for the lookup.
TEST(Language, EveryTextHasItsEnglishInTheTable) {
    const std::string ts = vorin::testing::ReadBytes(std::string(VORIN_SOURCE_DIR) + "/translations/vorin_en.ts");
    EXPECT_EQ(ts.find("type=\"unfinished\""), std::string::npos)
        << "translations/vorin_en.ts has texts without English: translate them";
    EXPECT_EQ(ts.find("type=\"vanished\""), std::string::npos);
    std::size_t messages = 0;
    for (std::size_t at = 0; (at = ts.find("<message>", at)) != std::string::npos; ++at) ++messages;
    EXPECT_GE(vorin::kEnglishTextCount + 5, messages);  // the same Polish may stand in several places
    EXPECT_GT(vorin::kEnglishTextCount, 100u);
    for (std::size_t i = 1; i < vorin::kEnglishTextCount; ++i)
        EXPECT_LT(std::string(vorin::kEnglishTexts[i - 1].polish), std::string(vorin::kEnglishTexts[i].polish));
}

// The C string literals of every QT_TRANSLATE_NOOP("vorin", ...) in `code`,
// adjacent literals joined as the compiler joins them.
std::vector<std::string> MarkedTexts(const std::string& code) {
    std::vector<std::string> texts;
    const std::string mark = "QT_TRANSLATE_NOOP(\"vorin\",";
    for (std::size_t at = 0; (at = code.find(mark, at)) != std::string::npos;) {
        at += mark.size();
        std::string text;
        for (;;) {
            while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at]))) ++at;
            if (at >= code.size() || code[at] != '"') break;
            for (++at; at < code.size() && code[at] != '"'; ++at) {
                if (code[at] != '\\') {
                    text += code[at];
                    continue;
                }
                const char escaped = code[++at];
                text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
            }
            ++at;
        }
        texts.push_back(text);
    }
    return texts;
}

// Every text marked for translation has its English: lupdate gathered it
// (tools/update-translations.sh) and a translator gave it one.
TEST(Language, EveryMarkedTextIsTranslated) {
    const fs::path top = VORIN_SOURCE_DIR;
    std::size_t marked = 0;
    std::vector<fs::path> sources;
    for (const char* folder : {"ui", "cli", "core"})
        for (const auto& entry : fs::recursive_directory_iterator(top / folder)) sources.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(top)) sources.push_back(entry.path());  // main.cpp
    for (const fs::path& path : sources) {
        const std::string extension = path.extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        for (const std::string& text : MarkedTexts(vorin::testing::ReadBytes(path))) {
            ++marked;
            bool found = false;
            for (std::size_t i = 0; i < vorin::kEnglishTextCount && !found; ++i)
                found = text == vorin::kEnglishTexts[i].polish;
            EXPECT_TRUE(found) << path.filename().string() << ": \"" << text
                               << "\" has no English: run tools/update-translations.sh and translate it";
        }
    }
    EXPECT_GT(marked, 150u);
}

// A text the window shows is marked for translation, so that lupdate finds
// it; only what reads the same in every language (numbers, signs, format
// names, the version) stays unmarked.
TEST(Language, EveryWindowTextWithWordsIsMarkedForTranslation) {
    const std::string texts = vorin::testing::ReadBytes(std::string(VORIN_SOURCE_DIR) + "/ui/Texts.h");
    // A value may run over several lines and hold ";" inside its strings.
    const std::regex constant(R"(inline constexpr char (k\w+)\[\] =\s*((?:[^;"]|"(?:[^"\\]|\\.)*")*);)");
    const std::regex marking(R"(^QT_TRANSLATE_NOOP\(\s*"vorin",\s)");
    const std::regex word("[A-Za-ząćęłńóśźżĄĆĘŁŃÓŚŹŻ]{3,}");
    const std::regex formatNames(R"re("\((SUB|TM|MDVD|,)+\)"|"Test\d"|"v [0-9. -]+")re");
    int marked = 0;
    for (auto it = std::sregex_iterator(texts.begin(), texts.end(), constant); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1], value = (*it)[2];
        if (std::regex_search(value, marking)) {
            ++marked;
            continue;
        }
        if (name == "kWindowCaption" || std::regex_search(value, formatNames)) continue;
        EXPECT_FALSE(std::regex_search(value, word))
            << name << " = " << value << ": mark it QT_TRANSLATE_NOOP(\"vorin\", ...)";
    }
    EXPECT_GT(marked, 100);
}

}  // namespace
