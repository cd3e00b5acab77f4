// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/Markup.h"

namespace vorin {
namespace {

// Checks how inline styling moves between the subtitle formats SR, MDVD, MPL2 and TM. Two tables
// of cases pass through one helper, first with unmatched codes kept and then with them dropped,
// and both the translated text and the list of codes without a counterpart are compared. A last
// table sends texts to another format and back and expects the same bytes again. No state is
// shared between cases: the lists and output strings are created anew for each one.
struct Case {
    const char* what;
    SubtitleFormat from;
    SubtitleFormat to;
    // One subtitle, with a bar between its lines; the scope of a code, one line or the whole
    // subtitle, is judged by these bars.
    const char* text;
    const char* result;               // nullptr: the text is kept as it is
    std::vector<std::string> listed;  // the codes the target has no counterpart for
};

// Folds the two outcomes of TranslateMarkup into one string: on false the output string is ignored
// and the source text stands for the result, on true the output is returned. The codes without a
// counterpart reach the caller through the last parameter.
std::string Translated(const Case& c, UnmatchedCodes choice, std::vector<std::string>& listed) {
    std::string out;
    if (!TranslateMarkup(c.from, c.to, c.text, choice, out, &listed)) return c.text;
    return out;
}

// In MDVD a small letter styles the line it opens and a capital one the whole subtitle, so
// {Y:i}a|b makes a and b italic, while a|{y:i}b leaves a plain. Going to MDVD, a style found on
// both lines folds into a single capital code. Colours swap their first and last byte pairs:
// FF8000 in SR is $0080FF in MDVD.
TEST(Markup, EachCodeOfTheTableIsCarried) {
    // Where carried and kept codes meet, the carried one goes to the outside: {y:i} is written
    // ahead of a kept {\an8}, and the SR italic tags enclose a kept {f:Arial}{s:12}. A combined
    // code can also be split, as {y:i,b}a gives TM its slash and leaves {y:b} behind as text,
    // listed in that reduced form.
    const Case cases[] = {
        {"MPL2 slash to SR", SubtitleFormat::Mpl2, SubtitleFormat::Sr, "/Kursywa|zwykła", "<i>Kursywa</i>|zwykła", {}},
        {"MPL2 slash on every line", SubtitleFormat::Mpl2, SubtitleFormat::Sr, "/a|/b", "<i>a</i>|<i>b</i>", {}},
        {"MDVD one line to SR", SubtitleFormat::Mdvd, SubtitleFormat::Sr, "{y:i}Kursywa", "<i>Kursywa</i>", {}},
        {"MDVD every line to SR", SubtitleFormat::Mdvd, SubtitleFormat::Sr, "{Y:i}a|b", "<i>a</i>|<i>b</i>", {}},
        {"MDVD second line only", SubtitleFormat::Mdvd, SubtitleFormat::Sr, "a|{y:i}b", "a|<i>b</i>", {}},
        {"SR italic to MDVD", SubtitleFormat::Sr, SubtitleFormat::Mdvd, "<i>Kursywa</i>", "{y:i}Kursywa", {}},
        {"SR italic on both lines to MDVD",
         SubtitleFormat::Sr,
         SubtitleFormat::Mdvd,
         "<i>a</i>|<i>b</i>",
         "{Y:i}a|b",
         {}},
        {"SR italic across lines to MDVD", SubtitleFormat::Sr, SubtitleFormat::Mdvd, "<i>a|b</i>", "{Y:i}a|b", {}},
        {"SR italic to MPL2", SubtitleFormat::Sr, SubtitleFormat::Mpl2, "<i>a</i>|<i>b</i>", "/a|/b", {}},
        {"SR italic to TM", SubtitleFormat::Sr, SubtitleFormat::Tm, "<i>a</i>|b", "/a|b", {}},
        {"TM slash to MDVD", SubtitleFormat::Tm, SubtitleFormat::Mdvd, "/a|b", "{y:i}a|b", {}},
        {"SR bold and underline to MDVD",
         SubtitleFormat::Sr,
         SubtitleFormat::Mdvd,
         "<b>a</b>|<u>b</u>",
         "{y:b}a|{y:u}b",
         {}},
        {"SR bold on every line", SubtitleFormat::Sr, SubtitleFormat::Mdvd, "<b>a</b>|<b>b</b>", "{Y:b}a|b", {}},
        {"MDVD combined styles", SubtitleFormat::Mdvd, SubtitleFormat::Sr, "{y:b,u}a", "<b><u>a</u></b>", {}},
        {"SR colour to MDVD",
         SubtitleFormat::Sr,
         SubtitleFormat::Mdvd,
         "<font color=\"#FF8000\">a</font>",
         "{c:$0080FF}a",
         {}},
        {"small hex digits stay small",
         SubtitleFormat::Sr,
         SubtitleFormat::Mdvd,
         "<font color=\"#ff8000\">a</font>",
         "{c:$0080ff}a",
         {}},
        {"MDVD colour on every line",
         SubtitleFormat::Mdvd,
         SubtitleFormat::Sr,
         "{C:$0000FF}a|b",
         "<font color=\"#FF0000\">a</font>|<font color=\"#FF0000\">b</font>",
         {}},
        {"MPL2 bold as the MDVD code", SubtitleFormat::Sr, SubtitleFormat::Mpl2, "<b><i>a</i></b>", "/{y:b}a", {}},
        {"MPL2 codes read back", SubtitleFormat::Mpl2, SubtitleFormat::Sr, "/{y:b}a", "<b><i>a</i></b>", {}},
        {"MDVD codes pass to MPL2 as they are",
         SubtitleFormat::Mdvd,
         SubtitleFormat::Mpl2,
         "{y:i}{f:Arial}a",
         "/{f:Arial}a",
         {}},
        {"a slash inside a line is text", SubtitleFormat::Mpl2, SubtitleFormat::Sr, "1/2 and 3/4", nullptr, {}},
        {"a lone slash is text", SubtitleFormat::Mpl2, SubtitleFormat::Sr, "/", nullptr, {}},
        {"no markup: kept", SubtitleFormat::Sr, SubtitleFormat::Mdvd, "Tekst <3 {x}", nullptr, {}},
        {"MDVD code in the middle of a line is text",
         SubtitleFormat::Mdvd,
         SubtitleFormat::Sr,
         "a {y:i}b",
         nullptr,
         {}},
        {"an unknown MDVD code to SR", SubtitleFormat::Mdvd, SubtitleFormat::Sr, "{q:1}a", "{q:1}a", {"{q:1}"}},
        {"font and size to SR",
         SubtitleFormat::Mdvd,
         SubtitleFormat::Sr,
         "{f:Arial}{s:12}{y:i}a",
         "<i>{f:Arial}{s:12}a</i>",
         {"{f:Arial}", "{s:12}"}},
        {"SR position to MDVD",
         SubtitleFormat::Sr,
         SubtitleFormat::Mdvd,
         "{\\an8}<i>a</i>",
         "{y:i}{\\an8}a",
         {"{\\an8}"}},
        {"SR font face to MDVD",
         SubtitleFormat::Sr,
         SubtitleFormat::Mdvd,
         "<font face=\"Arial\">a</font>",
         "<font face=\"Arial\">a</font>",
         {"<font face=\"Arial\">", "</font>"}},
        {"SR italic over part of a line",
         SubtitleFormat::Sr,
         SubtitleFormat::Mdvd,
         "Mówi: <i>tak</i>",
         "Mówi: <i>tak</i>",
         {"<i>", "</i>"}},
        {"bold has no TM counterpart", SubtitleFormat::Sr, SubtitleFormat::Tm, "<b>a</b>", "<b>a</b>", {"<b>"}},
        {"MDVD bold to TM", SubtitleFormat::Mdvd, SubtitleFormat::Tm, "{y:i,b}a", "/{y:b}a", {"{y:b}"}},
    };
    for (const Case& c : cases) {
        // Has to start empty for each case, or codes listed by an earlier row would count against
        // this one.
        std::vector<std::string> listed;
        EXPECT_EQ(Translated(c, UnmatchedCodes::Keep, listed), c.result ? c.result : c.text) << c.what;
        // Compares whole vectors, so order and number matter: a font face tag is listed with its
        // closing tag, but bold going to TM only by its opening one.
        EXPECT_EQ(listed, c.listed) << c.what;
    }
}

// Dropping removes the codes from the text but still lists them, so a caller can report what was
// lost. Only the codes go, never the words they enclosed.
TEST(Markup, UnmatchedCodesDroppedWhenAsked) {
    const Case cases[] = {
        {"unknown MDVD code", SubtitleFormat::Mdvd, SubtitleFormat::Sr, "{q:1}a", "a", {"{q:1}"}},
        {"SR position", SubtitleFormat::Sr, SubtitleFormat::Mdvd, "{\\an8}<i>a</i>", "{y:i}a", {"{\\an8}"}},
        {"SR font face",
         SubtitleFormat::Sr,
         SubtitleFormat::Mpl2,
         "<font face=\"x\">a</font>",
         "a",
         {"<font face=\"x\">", "</font>"}},
        {"bold in TM", SubtitleFormat::Sr, SubtitleFormat::Tm, "<b><i>a</i></b>", "/a", {"<b>"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> listed;
        // Compared without the fallback to the source text used in the table above, so each row
        // here must give a result; a null pointer cannot be compared with a string.
        EXPECT_EQ(Translated(c, UnmatchedCodes::Drop, listed), c.result) << c.what;
        EXPECT_EQ(listed, c.listed) << c.what;
    }
}

TEST(Markup, RoundTripsAreExact) {
    // The text starts in format a, goes to b and returns to a.
    struct Trip {
        SubtitleFormat a, b;
        const char* text;
    };
    // A text must already have the form the writer produces. One pair of SR italic tags around a|b
    // would fail here: it becomes {Y:i}a|b, which is read back with a pair on each line. Nesting
    // counts too, since italic is written inside bold whichever code came first.
    const Trip trips[] = {
        {SubtitleFormat::Sr, SubtitleFormat::Mdvd, "<i>Kursywa</i>|zwykła"},
        {SubtitleFormat::Sr, SubtitleFormat::Mdvd, "<i>a</i>|<i>b</i>"},
        {SubtitleFormat::Sr, SubtitleFormat::Mdvd, "<font color=\"#12ab34\"><b><i><u>a</u></i></b></font>|<u>b</u>"},
        {SubtitleFormat::Sr, SubtitleFormat::Mpl2, "<i>a</i>|<b>b</b>"},
        {SubtitleFormat::Sr, SubtitleFormat::Mpl2, "<font color=\"#FFFFFF\">a</font>|<font color=\"#FFFFFF\">b</font>"},
        {SubtitleFormat::Mdvd, SubtitleFormat::Mpl2, "{y:i}a|b"},
        {SubtitleFormat::Mdvd, SubtitleFormat::Mpl2, "{Y:i}a|b"},
        {SubtitleFormat::Mdvd, SubtitleFormat::Mpl2, "{C:$0000ff}{Y:b}a|{y:i}b"},
        {SubtitleFormat::Mdvd, SubtitleFormat::Mpl2, "{c:$0000ff}{y:b,u}{f:DeJaVuSans}{s:12}Very good"},
        {SubtitleFormat::Mdvd, SubtitleFormat::Sr, "{y:i}a|{y:u}b"},
        {SubtitleFormat::Mpl2, SubtitleFormat::Sr, "/a|b"},
        {SubtitleFormat::Tm, SubtitleFormat::Sr, "/a|/b"},
    };
    for (const Trip& t : trips) {
        std::string there, back;
        // Both calls must return true, so a text that either direction leaves untranslated does
        // not belong in this table. The assertion ends the test at once, because the second call
        // needs the output of the first. The null pointer shows that the list of codes is
        // optional.
        ASSERT_TRUE(TranslateMarkup(t.a, t.b, t.text, UnmatchedCodes::Keep, there, nullptr)) << t.text;
        ASSERT_TRUE(TranslateMarkup(t.b, t.a, there, UnmatchedCodes::Keep, back, nullptr)) << there;
        EXPECT_EQ(back, t.text) << "through " << there;
    }
}

}  // namespace
}  // namespace vorin
