// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "EncodingSamples.h"
#include "TestFiles.h"
#include "TestLines.h"
#include "convert/Convert.h"
#include "core/Encoding.h"
#include "core/EncodingInternal.h"
#include "core/LineFile.h"
#include "core/LineList.h"
#include "core/Utf8.h"
#include "core/format/Detect.h"
#include "core/format/Format.h"

namespace vorin {
namespace {

namespace fs = std::filesystem;
using testing::Iconv;
using testing::Misread;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Checks how the bytes of a file become a LineList with an encoding and how they turn into bytes
// again, mostly with iconv as the independent reference. fromBytes and LoadLineList find the
// encoding and the mark and split the lines, Recode and RepairDoubleEncoding fill another list
// from the first, and toBytes and SaveLineList write a list with CR LF breaks. Several refusal
// checks fill the output list with "untouched" beforehand, since a refused call must say why and
// leave that list alone. These Polish lines and the helpers after them make both the input and the
// expected bytes.
const std::vector<std::string> kPolishLines = {"{1}{25}Zażółć gęślą jaźń", "{30}{60}ĄĆĘŁŃÓŚŹŻ|ąćęłńóśźż", "",
                                               "{70}{90}Koniec."};

// The lines with mixed breaks, as a file written by hand might have them.
std::string MixedBreaks(const std::vector<std::string>& lines) {
    // The breaks are used in turn. The empty line of kPolishLines comes third, after a CR LF, and
    // ends in a lone CR, so the bytes run CR LF CR there and must still give exactly one empty
    // line.
    const char* breaks[] = {"\n", "\r\n", "\r", "\n"};
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += lines[i] + breaks[i % 4];
    return text;
}

// Ends every line with CR LF, the last one too. toBytes writes this form whatever breaks were
// read, so expected files are built with it.
std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The saved form of the Polish lines in an encoding, made by iconv.
std::string Saved(Encoding encoding, bool mark) {
    const std::string text = CrLf(kPolishLines);
    // The mark parameter counts for UTF-8 only: UTF-16 is expected with its mark in any case, and
    // a code page has none to write.
    switch (encoding) {
        case Encoding::Utf8:
            return (mark ? "\xEF\xBB\xBF" : "") + text;
        case Encoding::Utf16LE:
            return "\xFF\xFE" + Iconv(text, "UTF-16LE");
        case Encoding::Utf16BE:
            return "\xFE\xFF" + Iconv(text, "UTF-16BE");
        default:
            // The name goes straight to iconv, so EncodingName has to give a spelling that iconv
            // knows for the encodings used here.
            return Iconv(text, EncodingName(encoding));
    }
}

// Gives the lines as UTF-8 whatever encoding the list has, so lists in different encodings can be
// compared with the same expected text.
std::vector<std::string> Shown(const LineList& lines) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.size(); ++i) out.push_back(ToUtf8(lines[i], lines.encoding()));
    return out;
}

// The bytes of one file, with the encoding and the mark that fromBytes must find in them.
struct Source {
    const char* what;
    std::string bytes;
    Encoding encoding;
    bool mark;
};

// Gives the same lines in six forms. For the names UTF-16LE and UTF-16BE iconv writes no byte
// order mark, so it is put in front by hand; without it the bytes would not announce themselves as
// UTF-16.
std::vector<Source> PolishSources() {
    const std::string text = MixedBreaks(kPolishLines);
    return {
        {"UTF-8", text, Encoding::Utf8, false},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + text, Encoding::Utf8, true},
        {"windows-1250", Iconv(text, "WINDOWS-1250"), Encoding::Windows1250, false},
        {"ISO-8859-2", Iconv(text, "ISO-8859-2"), Encoding::Iso88592, false},
        {"UTF-16LE", "\xFF\xFE" + Iconv(text, "UTF-16LE"), Encoding::Utf16LE, true},
        {"UTF-16BE", "\xFE\xFF" + Iconv(text, "UTF-16BE"), Encoding::Utf16BE, true},
    };
}

TEST(Encoding, EveryPolishFileLoadsShowsAndSavesAsIconvWritesIt) {
    struct Target {
        Encoding encoding;
        bool mark;
    };
    // Code pages are asked for without a mark and UTF-16LE with one, which matches what Saved
    // builds for them.
    const Target targets[] = {{Encoding::Utf8, false},
                              {Encoding::Utf8, true},
                              {Encoding::Windows1250, false},
                              {Encoding::Iso88592, false},
                              {Encoding::Utf16LE, true}};
    for (const Source& source : PolishSources()) {
        SCOPED_TRACE(source.what);
        const LineList lines = LineList::fromBytes(source.bytes);
        EXPECT_EQ(lines.encoding(), source.encoding) << EncodingName(lines.encoding());
        EXPECT_EQ(lines.hasBom(), source.mark);
        EXPECT_EQ(Shown(lines), kPolishLines);
        // Kept as read: the same encoding and mark, every break CR LF.
        EXPECT_EQ(lines.toBytes(), Saved(source.encoding, source.mark));
        // Six sources and five targets give 30 recodings. Saved makes the expected bytes from the
        // UTF-8 text alone, so the result must not depend on the encoding the lines came from.
        for (const Target& target : targets) {
            SCOPED_TRACE(std::string("as ") + EncodingName(target.encoding) + (target.mark ? " with a mark" : ""));
            LineList recoded;
            Unencodable where;
            ASSERT_TRUE(Recode(lines, target.encoding, target.mark, recoded, where)) << where.line;
            EXPECT_EQ(recoded.toBytes(), Saved(target.encoding, target.mark));
            EXPECT_EQ(recoded.encoding(), target.encoding);
            EXPECT_EQ(Shown(recoded), kPolishLines);
            // What is saved reads back as what was meant.
            const LineList again = LineList::fromBytes(recoded.toBytes());
            EXPECT_EQ(Shown(again), kPolishLines);
        }
    }
}

TEST(Encoding, SavingToAFileWritesUtf16AsItCame) {
    TempDir dir;
    // The input already has CR LF breaks and a mark. With other breaks the saved file would differ
    // from it, since saving writes CR LF.
    const std::string bytes = "\xFF\xFE" + Iconv(CrLf(kPolishLines), "UTF-16LE");
    WriteBytes(dir.path() / "in.txt", bytes);
    LineList lines;
    FileError error;
    ASSERT_TRUE(LoadLineList((dir.path() / "in.txt").string(), lines, error)) << error.message;
    EXPECT_EQ(LinesOf(lines), kPolishLines);
    ASSERT_TRUE(SaveLineList(lines, (dir.path() / "out.txt").string(), error)) << error.message;
    EXPECT_EQ(ReadBytes(dir.path() / "out.txt"), bytes);
}

TEST(Encoding, AUtf16FileConvertsExactlyAsItsUtf8Twin) {
    // Lines of 21 and 22 characters, but more bytes: the end frame follows
    // the characters, whatever the file holds them in.
    const std::vector<std::string> tm = {"00:00:05:Zażółć gęślą jaźń ąę", "00:01:00:ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż ab",
                                         "00:02:00:Krótko"};
    const std::string text = CrLf(tm);
    const LineList utf8 = LineList::fromBytes(text);
    const LineList utf16 = LineList::fromBytes("\xFF\xFE" + Iconv(text, "UTF-16LE"));
    // The format tests look for ASCII digits and colons, so finding TM here shows that the UTF-16
    // text was decoded before detection.
    ASSERT_EQ(DetectFormat(utf16), SubtitleFormat::Tm);
    const ConvertResult a = ConvertToMDVD(utf8, SubtitleFormat::Tm, 25, {});
    const ConvertResult b = ConvertToMDVD(utf16, SubtitleFormat::Tm, 25, {});
    EXPECT_EQ(LinesOf(b.lines), LinesOf(a.lines));
    // Five seconds at 25 frames per second start at frame 125. The end at 149 is 24 frames later
    // and must be the same for both twins, although the letters take different numbers of bytes in
    // the two files.
    EXPECT_EQ(LinesOf(a.lines)[0], "{125}{149}Zażółć gęślą jaźń ąę");
    // The result saves as UTF-16, like the file it came from.
    EXPECT_EQ(b.lines.toBytes(), "\xFF\xFE" + Iconv(CrLf(LinesOf(a.lines)), "UTF-16LE"));
}

TEST(Encoding, Utf8IsWrittenAsUtf16AsIconvWritesIt) {
    const std::string ascii = "0123456789abcdefghijklmnopqrstuvwxyz";  // past one block of sixteen
    // The ASCII run stands alone and with wider characters before, after and around it. The last
    // four texts are not valid UTF-8: a lead byte C3 with nothing after it, the surrogate ED A0
    // 80, the overlong form C0 80, and F4 90 80 80, which would be U+110000, one past the last
    // code point.
    const std::string texts[] = {"",
                                 "a",
                                 ascii,
                                 "Zażółć " + ascii + " gęślą",
                                 "😀" + ascii + "😀",
                                 ascii + "ż",
                                 ascii + "\xC3",
                                 ascii + "\xED\xA0\x80" + ascii,
                                 "\xC0\x80",
                                 ascii + "\xF4\x90\x80\x80"};
    for (const std::string& text : texts) {
        for (bool big : {false, true}) {
            // Starting with one byte already in the string shows that AppendUtf16 adds to what is
            // there, and that a refusal takes back anything it had written.
            std::string wide = "x";
            const bool written = AppendUtf16(text, big, wide);
            ASSERT_EQ(written, IsValidUtf8(text)) << text;
            if (!written) {
                EXPECT_EQ(wide, "x") << text;
                continue;
            }
            // Skips the one byte put in beforehand, which is no part of the UTF-16.
            EXPECT_EQ(wide.substr(1), Iconv(text, big ? "UTF-16BE" : "UTF-16LE")) << text;
        }
    }
}

TEST(Encoding, BytesThatAreNoUtf16AfterTheMarkStayBytes) {
    // The lengths are given because the bytes contain zeros, at which a plain literal would end;
    // they include the mark, so FF FE 61 00 62 is 5. The literals are split because a hex escape
    // takes in all hex digits after it, and a following "a" would become part of it.
    const std::string cases[] = {
        std::string("\xFF\xFE"
                    "a\0b",
                    5),  // odd length
        std::string("\xFF\xFE\x00\xD8"
                    "a\0",
                    6),  // lone high surrogate
        std::string("\xFE\xFF\xDC\x00\x00"
                    "a",
                    6),  // lone low surrogate
    };
    for (const std::string& bytes : cases) {
        const LineList lines = LineList::fromBytes(bytes);
        EXPECT_FALSE(IsUtf16(lines.encoding()));
        // The two bytes of the mark stay in the text, as they announce nothing when the rest is no
        // UTF-16. The input has no break, so it is a single line, and saving adds the CR LF.
        EXPECT_EQ(lines.toBytes(), bytes + "\r\n");
    }
}

TEST(Encoding, TheCodePageFollowsThePolishLetters) {
    struct Case {
        const char* what;
        std::string bytes;
        Encoding expected;
    };
    // The pages differ in a few Polish letters: ą, ś and ź are B9, 9C and 9F in windows-1250 but
    // B1, B6 and BC in ISO-8859-2. The letters ł, ó, ż, ę and ć have the same bytes in both, and
    // with those alone windows-1250 is chosen.
    const Case cases[] = {
        {"nothing high", "{1}{2}abc", Encoding::Ascii},
        {"windows-1250 letters", "{1}{2}\xB9\x9C\x9F i \xA5\x8C\x8F", Encoding::Windows1250},
        {"ISO-8859-2 letters", "{1}{2}\xB1\xB6\xBC i \xA1\xA6\xAC", Encoding::Iso88592},
        {"letters both pages share", "{1}{2}\xB3\xF3\xBF\xEA\xE6", Encoding::Windows1250},
        // A control code of ISO-8859-2 is a letter of windows-1250 (Slovak ž).
        {"more ISO letters, but a byte 0x9E", "{1}{2}\xB1\xB6\xBC \x9E", Encoding::Windows1250},
        {"valid UTF-8", "{1}{2}\xC5\xBC", Encoding::Utf8},
    };
    for (const Case& c : cases) EXPECT_EQ(LineList::fromBytes(c.bytes).encoding(), c.expected) << c.what;
}

TEST(Encoding, OtherCodePagesWhereTheDetectorsAgree) {
    // Enough text of a language for both detectors to be sure of it.
    const std::string russian =
        "{1}{50}Здравствуйте, меня зовут Иван, и я живу в Москве.\n"
        "{60}{120}Сегодня очень холодно, поэтому я остаюсь дома и читаю книгу.\n"
        "{130}{200}Мы встретимся завтра утром возле большого театра.\n"
        "{210}{260}Он сказал, что не знает, где находится его собака.\n";
    const std::string french =
        "{1}{50}Le château était désert, mais la fenêtre était ouverte.\n"
        "{60}{120}«Où êtes-vous?» demanda-t-elle, très inquiète. C’est étrange.\n"
        "{130}{200}Il faut que je m’en aille avant la tombée de la nuit, répondit-il.\n"
        "{210}{260}Ça ne fait rien, nous déjeunerons ensemble à midi.\n";
    EXPECT_EQ(DetectEncoding(Iconv(russian, "WINDOWS-1251")), Encoding::Windows1251);
    // The French text has ’ as well as accented letters. In windows-1252 it is the byte 92, which
    // ISO-8859-1 keeps for a control code.
    EXPECT_EQ(DetectEncoding(Iconv(french, "WINDOWS-1252")), Encoding::Windows1252);
}

TEST(Encoding, ACharacterTheTargetLacksRefusesTheSave) {
    struct Case {
        std::vector<std::string> lines;
        Encoding target;
        std::size_t line;
        const char* character;
    };
    // Each character is one its target lacks: ISO-8859-2 has no euro sign, windows-1250 no ñ and
    // windows-1252 no Cyrillic. Lines are counted from 1, and the third case has two good lines
    // before the one that must be named.
    const Case cases[] = {
        {{"{1}{2}Cena", "{3}{4}10 €"}, Encoding::Iso88592, 2, "€"},
        {{"{1}{2}Mañana"}, Encoding::Windows1250, 1, "ñ"},
        {{"{1}{2}ok", "{3}{4}ok", "{5}{6}Я"}, Encoding::Windows1252, 3, "Я"},
    };
    for (const Case& c : cases) {
        const LineList source = LineList::fromBytes(CrLf(c.lines));
        LineList out = LineList::fromBytes("untouched");
        Unencodable where;
        EXPECT_FALSE(Recode(source, c.target, false, out, where));
        EXPECT_EQ(where.line, c.line);
        EXPECT_EQ(where.character, c.character);
        // The second line is refused after the first was accepted in the euro case, so this also
        // shows that no part of the work reaches the output list.
        EXPECT_EQ(LinesOf(out), std::vector<std::string>{"untouched"});
        const std::string message = UnencodableMessage(where, c.target);
        EXPECT_NE(message.find(std::to_string(c.line)), std::string::npos) << message;
        EXPECT_NE(message.find(c.character), std::string::npos) << message;
    }
    // A byte the source code page leaves undefined is no character to write
    // (the page is windows-1250, which "są" points to).
    const LineList undefined = LineList::fromBytes("{1}{2}s\xB9\x98");
    LineList out;
    Unencodable where;
    EXPECT_FALSE(Recode(undefined, Encoding::Utf8, false, out, where));
    EXPECT_EQ(where.line, 1u);
    // UTF-8 could hold any character, but the byte 98 stands for none in windows-1250. There is
    // nothing to name, so the line is reported with an empty character.
    EXPECT_EQ(where.character, "");
}

// Recoding a whole file goes a run of lines at a time; it must give what a
// character at a time gives, refusals included, wherever in a run (or across
// runs) the line that stops it stands, and whatever the breaks.
TEST(Encoding, RecodingInRunsGivesWhatEachCharacterGives) {
    // Hides the outer Source within this test. It holds one line instead of a whole file, because
    // the line is repeated to build a long one.
    struct Source {
        const char* what;
        std::string line;  // in `encoding`
        Encoding encoding;
    };
    // The first literal is split after \x84 because the "c" of the next word is a hex digit and
    // would be taken into the escape.
    const Source sources[] = {
        {"windows-1250",
         "{1}{2}Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1 \x84"
         "cytat\x94\x85",
         Encoding::Windows1250},
        {"ISO-8859-2", "{1}{2}Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1", Encoding::Iso88592},
        {"UTF-8", "{1}{2}Zażółć gęślą jaźń – „cytat”… Mañana €", Encoding::Utf8},
        {"windows-1251", "{1}{2}\xCF\xF0\xE8\xE2\xE5\xF2", Encoding::Windows1251},
    };
    // What may stand in one line: a byte the page leaves undefined, a C1
    // control, bytes that are no UTF-8, characters few targets hold.
    const std::string oddities[] = {"\x98", "\x81", "\xC2\x85", "\xC3", "\xE2\x82", "€", "Я", "ñ", "\xFF"};
    // The Unicode targets can hold every character of the sources, while Ascii lacks letters of
    // each of them, so both success and refusal are reached even without an odd line.
    const Encoding targets[] = {Encoding::Utf8,     Encoding::Utf16LE, Encoding::Utf16BE,     Encoding::Windows1250,
                                Encoding::Iso88592, Encoding::Ascii,   Encoding::Windows1252, Encoding::Windows1251,
                                Encoding::Koi8R,    Encoding::Big5};
    for (const Source& source : sources) {
        for (const char* breaks : {"\r\n", "\n", "\r"}) {
            // Some 1500 lines, two runs; the odd line in the first or near
            // the end of the second, or none.
            for (std::size_t odd : {std::size_t{0}, std::size_t{1}, std::size_t{1400}}) {
                for (const std::string& oddity : oddities) {
                    // Without an odd line the bytes are the same for every oddity, so only the
                    // first is run. Comparing addresses works because the loop variable refers to
                    // the array's own elements.
                    if (odd == 0 && &oddity != &oddities[0]) continue;
                    std::string bytes;
                    for (std::size_t i = 1; i <= 1500; ++i) {
                        bytes += i % 7 == 0 ? std::string("{9}{9}ascii only") : source.line;
                        if (i == odd) bytes += oddity;
                        bytes += breaks;
                    }
                    // The encoding is given and not detected, since an oddity such as C3 or FF
                    // could make detection choose another one.
                    LineList list = LineList::FromBytesAs(bytes, source.encoding);
                    for (Encoding target : targets) {
                        const std::string what = std::string(source.what) + " to " + EncodingName(target) + ", line " +
                                                 std::to_string(odd) + " " + oddity;
                        LineList fast = LineList::fromBytes("untouched"), slow = LineList::derivedFrom(list);
                        Unencodable fastWhere, slowWhere, checkWhere;
                        // The line by line version is the reference. Recode, CanRecode and
                        // RecodeLines must agree with it on whether the list can be recoded, and
                        // the first two also on the line and the character that stop it.
                        const bool ok = detail::RecodeLineByLine(list, target, slow, slowWhere);
                        ASSERT_EQ(Recode(list, target, false, fast, fastWhere), ok) << what;
                        ASSERT_EQ(CanRecode(list, target, checkWhere), ok) << what;
                        if (!ok) {
                            EXPECT_EQ(fastWhere.line, slowWhere.line) << what;
                            EXPECT_EQ(fastWhere.character, slowWhere.character) << what;
                            EXPECT_EQ(checkWhere.line, slowWhere.line) << what;
                            EXPECT_EQ(checkWhere.character, slowWhere.character) << what;
                            EXPECT_EQ(LinesOf(fast), std::vector<std::string>{"untouched"}) << what;
                            // A refused list has no text to compare, so the checks of the lines
                            // and of the writer are only for recodings that succeed.
                            continue;
                        }
                        ASSERT_EQ(LinesOf(fast), LinesOf(slow)) << what;
                        // The writer of a command takes the same lines.
                        std::string written;
                        // Collects the blocks in memory, so that what the writer gives out can be
                        // compared with the bytes of the reference list.
                        LineWriter writer([&](std::string_view block) {
                            written += block;
                            return true;
                        });
                        Unencodable writerWhere;
                        ASSERT_TRUE(RecodeLines(list, target, writer, writerWhere)) << what;
                        // Must come before the comparison, because the writer passes its text on
                        // in blocks and may still hold the last of it.
                        ASSERT_TRUE(writer.finish());
                        EXPECT_EQ(written, slow.toBytes()) << what;
                        EXPECT_EQ(writer.size(), list.size()) << what;
                    }
                }
            }
        }
    }
}

TEST(Encoding, DoubleEncodedTextIsRepaired) {
    const std::vector<std::string> meant = {"{1}{2}Zażółć gęślą jaźń", "{3}{4}ĄĆĘŁŃÓŚŹŻ – „cytat”…"};
    const std::string text = CrLf(meant);
    const std::string viaWindows1250 = Misread(text, "WINDOWS-1250");
    const std::string viaWindows1252 = Misread(text, "WINDOWS-1252");
    // In UTF-8 ż is C5 BC, and read as windows-1252 these bytes are Å and ¼. Finding the pair
    // proves that the sample is damaged before its repair is tested.
    ASSERT_NE(viaWindows1252.find("Å¼"), std::string::npos);
    // One text comes without a mark and the other with one, so the check of hasBom covers both.
    // The two misreadings also need different code pages to be undone.
    for (const std::string& damaged : {viaWindows1250, "\xEF\xBB\xBF" + viaWindows1252}) {
        const LineList source = LineList::fromBytes(damaged);
        EXPECT_TRUE(LooksDoubleEncoded(source));
        LineList repaired;
        std::string why;
        ASSERT_TRUE(RepairDoubleEncoding(source, repaired, why)) << why;
        EXPECT_EQ(LinesOf(repaired), meant);
        EXPECT_EQ(repaired.hasBom(), source.hasBom());
        EXPECT_EQ(repaired.encoding(), Encoding::Utf8);
    }
}

TEST(Encoding, RepairIsRefusedWithAReasonWhereTheTextIsNotDoubleEncoded) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // The last two cases can be undone but are still refused. Ã© goes back to C3 A9, which is
    // valid UTF-8 for é, yet é is no Polish letter; a lone Ã goes back to C3, which lacks its
    // second byte.
    const Case cases[] = {
        {"Polish UTF-8", "{1}{2}Zażółć\n", "„ż”"},
        {"a code page", "{1}{2}\xB9\x9C\n", "nie jest w UTF-8"},
        {"nothing but ASCII", "{1}{2}abc\n", "Nie ma czego naprawiać"},
        {"a letter that is not Polish", "{1}{2}ok\n{3}{4}CafÃ©\n", "litera „é”"},
        {"undone bytes that are no UTF-8", "{1}{2}Ã\n", "nie jest poprawnym UTF-8"},
    };
    for (const Case& c : cases) {
        const LineList source = LineList::fromBytes(c.bytes);
        LineList out = LineList::fromBytes("untouched");
        std::string why;
        EXPECT_FALSE(RepairDoubleEncoding(source, out, why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(LinesOf(out), std::vector<std::string>{"untouched"}) << c.what;
    }
}

TEST(Encoding, NamesAndAliases) {
    // Upper and lower case count as the same, the hyphen in utf-8 may be left out, and short names
    // such as cp1250 and latin2 lead to the same encodings as the full ones.
    const std::pair<const char*, Encoding> cases[] = {
        {"utf-8", Encoding::Utf8},         {"UTF8", Encoding::Utf8},
        {"cp1250", Encoding::Windows1250}, {"Windows-1250", Encoding::Windows1250},
        {"latin2", Encoding::Iso88592},    {"iso-8859-2", Encoding::Iso88592},
        {"utf-16le", Encoding::Utf16LE},   {"KOI8-R", Encoding::Koi8R},
    };
    for (const auto& [name, expected] : cases) {
        // Declared anew for each name, so that a value left from the name before cannot pass the
        // check.
        Encoding found{};
        EXPECT_TRUE(EncodingFromName(name, found)) << name;
        EXPECT_EQ(found, expected) << name;
    }
    Encoding found{};
    EXPECT_FALSE(EncodingFromName("klingon", found));
    EXPECT_FALSE(EncodingFromName("", found));
}

TEST(Encoding, DetectionHoldsOnTheCorpus) {
    const fs::path corpus = VORIN_CORPUS_DIR;
    // The corpus lies outside the sources, so its absence skips the test and does not fail it.
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    // Where a file's bytes read the same in windows-1250 and in what its
    // source says (one "…" or "’", Hungarian ő and ű), windows-1250 is right.
    const std::map<std::string, Encoding> expected = {
        {"srt/juvoplayer_pl_windows-1250.srt", Encoding::Windows1250},
        {"srt/juvoplayer_mixed_utf8.srt", Encoding::Utf8},
        {"srt/subtitleedit_hr_windows-1250.srt", Encoding::Windows1250},
        {"srt/subtitlesparser_hu_wiedzmin.srt", Encoding::Windows1250},
        {"srt/subtitlesparser_dot_millis.srt", Encoding::Windows1252},
        {"srt/pysrt_windows-1252.srt", Encoding::Windows1252},
        {"srt/astisub_utf16le.srt", Encoding::Utf16LE},
        {"srt/pysrt_capability_tester.srt", Encoding::Utf8},
        {"mdvd/subtitlesparser_pl_windows-1250.txt", Encoding::Windows1250},
        {"mdvd/swiftsubtitles_sk_windows-1250.sub", Encoding::Windows1250},
        {"mdvd/subtitlesparser_fps_header_29970.sub", Encoding::Windows1250},
        {"mdvd/subtitlesparser_fr_spaced_pipes.sub", Encoding::Windows1252},
        {"mdvd/subtitlesparser_negative_frames.txt", Encoding::Windows1252},
        {"mdvd/subtitlesparser_http_header.txt", Encoding::Windows1250},
        {"mdvd/subtitlesparser_empty_text.txt", Encoding::Windows1252},
        {"tm/gaupol_tmplayer_1digit_hour.txt", Encoding::Ascii},
    };
    for (const auto& [name, encoding] : expected) {
        // A file that is absent is passed over, so the test also runs with only a part of the
        // corpus.
        if (!fs::exists(corpus / name)) continue;
        LineList lines;
        FileError error;
        ASSERT_TRUE(LoadLineList((corpus / name).string(), lines, error)) << error.message;
        EXPECT_EQ(lines.encoding(), encoding) << name << ": " << EncodingName(lines.encoding());
    }
}

}  // namespace
}  // namespace vorin
