// SPDX-License-Identifier: GPL-3.0-or-later
// Encodings real files were guessed wrong in: Latin text whose letters sit
// where Polish ones would, Chinese and Korean pages, junk after UTF-8, and a
// UTF-8 mark on bytes of another page. A table per rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EncodingSamples.h"
#include "RunCommand.h"
#include "TestLines.h"
#include "convert/Convert.h"
#include "core/Utf8.h"
#include "core/format/Subtitles.h"
#include "correct/Check.h"
#include "sync/Cues.h"

namespace vorin {
namespace {

using testing::Iconv;

// SR blocks of one line each, numbered from 1, one second apart.
std::string SrFile(const std::vector<std::string>& texts) {
    std::string file;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string s = std::to_string(10 + 3 * i);
        file += std::to_string(i + 1) + "\n00:00:" + s + ",000 --> 00:00:" + s + ",900\n" + texts[i] + "\n\n";
    }
    return file;
}

const std::string kSpanish =
    SrFile({"¡Hola! ¿Cómo estás, señor?", "¿Dónde está el niño? ¡No lo sé!", "Mañana vamos a la montaña.",
            "¡Qué año tan extraño!", "¿Por qué no vienes conmigo?", "La señora pequeña sueña con España.",
            "¡Cuidado! ¡Está detrás de ti!", "¿Quién te lo dijo? ¿Tu compañero?", "No tengo ni idea, mi corazón.",
            "¡Vámonos ya, muchachos!"});
const std::string kEnglish = SrFile(
    {"It cost me £18, can you believe it?", "That's daylight robbery.", "Give me a fiver and we'll call it even."});
const std::string kPolish = SrFile({"Zażółć gęślą jaźń.", "Świat się kręci, a my stoimy.", "Źle się dzieje, Łukasz.",
                                    "Żaden koń nie ucieknie.", "Ósmy dzień tygodnia."});
const std::string kChinese =
    SrFile({"你好，我們今天去哪裡？", "我不知道，也許去電影院看電影。", "這個主意很好，我們走吧。",
            "等一下，我還沒有準備好。", "快點，電影馬上就要開始了。"});
const std::string kSimplified =
    SrFile({"你好，我们今天去哪里？", "我不知道，也许去电影院看电影。", "这个主意很好，我们走吧。",
            "等一下，我还没有准备好。", "快点，电影马上就要开始了。"});
const std::string kKorean =
    SrFile({"안녕하세요, 오늘 어디에 갈까요?", "잘 모르겠어요. 영화관에 갈까요?", "좋은 생각이에요. 같이 가요.",
            "잠깐만요, 아직 준비가 안 됐어요.", "빨리요, 영화가 곧 시작해요."});
const std::string kRussian =
    SrFile({"Привет, куда мы сегодня пойдём?", "Не знаю, может быть, в кино.", "Хорошая идея, пойдём вместе."});

// The text of a list as the screen shows it, lines joined by "\n".
std::string Shown(const LineList& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += ToUtf8(lines[i], lines.encoding()) + "\n";
    return text;
}

// The list recoded to UTF-8, lines joined by "\n"; empty when refused.
std::string AsUtf8(const LineList& lines) {
    LineList out;
    Unencodable where;
    if (!Recode(lines, Encoding::Utf8, false, out, where)) return {};
    std::string text;
    for (std::size_t i = 0; i < out.size(); ++i) text += std::string(out[i]) + "\n";
    return text;
}

TEST(Encoding, PolishLettersThatDoNotStandAsPolishLettersGiveWayToSureDetectors) {
    struct Case {
        const char* what;
        std::string utf8;
        const char* page;
        Encoding expected;
    };
    const Case cases[] = {
        {"Spanish: ¡ is Ą, ¿ is ż and ñ is ń in the Polish pages", kSpanish, "WINDOWS-1252", Encoding::Windows1252},
        {"English: £ is Ł in the Polish pages", kEnglish, "WINDOWS-1252", Encoding::Windows1252},
        {"Polish stays Polish", kPolish, "WINDOWS-1250", Encoding::Windows1250},
        {"Polish in ISO-8859-2 too", kPolish, "ISO-8859-2", Encoding::Iso88592},
    };
    for (const Case& c : cases) {
        const LineList lines = LineList::fromBytes(Iconv(c.utf8, c.page));
        EXPECT_EQ(lines.encoding(), c.expected) << c.what;
        EXPECT_EQ(AsUtf8(lines), c.utf8) << c.what;
    }
}

TEST(Encoding, ChineseAndKoreanPagesAreShownRecodedAndCountedByCharacters) {
    struct Case {
        const char* what;
        std::string utf8;
        const char* page;
        Encoding expected;
        std::string twelve;  // twelve characters, 24 bytes in the page
        const char* lacks;   // a character the page lacks, if any
    };
    const Case cases[] = {
        {"Big5", kChinese, "BIG5", Encoding::Big5, "你好你好你好你好你好你好", "ż"},
        {"GB2312", kSimplified, "GB2312", Encoding::Gb18030, "你好你好你好你好你好你好", nullptr},
        {"CP949", kKorean, "CP949", Encoding::Cp949, "안녕안녕안녕안녕안녕안녕", "ż"},
    };
    for (const Case& c : cases) {
        const std::string bytes = Iconv(c.utf8, c.page);
        const LineList lines = LineList::fromBytes(bytes);
        ASSERT_EQ(lines.encoding(), c.expected) << c.what;
        EXPECT_EQ(Shown(lines), c.utf8) << c.what;
        EXPECT_EQ(AsUtf8(lines), c.utf8) << c.what;
        // And back into the page, byte for byte.
        const LineList utf8 = LineList::fromBytes(c.utf8);
        LineList back;
        Unencodable where;
        ASSERT_TRUE(Recode(utf8, c.expected, false, back, where)) << c.what;
        for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], lines[i]) << c.what;
        // A character the page lacks is refused with its line.
        LineList refused = LineList::fromBytes(c.utf8 + "7\n00:01:00,000 --> 00:01:01,000\nZażółć\n");
        if (c.lacks != nullptr) {
            EXPECT_FALSE(Recode(refused, c.expected, false, back, where)) << c.what;
            EXPECT_EQ(where.line, lines.size() + 3) << c.what;
            EXPECT_EQ(where.character, c.lacks) << c.what;
        }
        // Twelve characters are 24 bytes: one second on screen, not two.
        const std::string twelve = Iconv(c.twelve, c.page);
        ASSERT_EQ(twelve.size(), 24u) << c.what;
        EXPECT_EQ(CharacterCount(twelve, c.expected), 12u) << c.what;
        LineList page;
        page.push_back("00:00:01:" + twelve);
        page.setEncoding(c.expected);
        EXPECT_EQ(LinesOf(ConvertTo(SubtitleFormat::Mdvd, page, SubtitleFormat::Tm, 25, {}).lines),
                  Lines{"{25}{49}" + twelve})
            << c.what;
        // The timing check and automatic sync take the same second.
        const CheckedFile checked = ReadCheckedFile(page, SubtitleFormat::Tm, 0);
        ASSERT_EQ(checked.subtitles.size(), 1u) << c.what;
        EXPECT_EQ(checked.subtitles[0].timed.end, 2000) << c.what;
        const std::vector<Cue> cues = ReadCues(page, SubtitleFormat::Tm, ExactRate{});
        ASSERT_EQ(cues.size(), 1u) << c.what;
        EXPECT_EQ(cues[0].endMs, 2000) << c.what;
        // An MPL2 line without an end is as long on screen in the walk as in the conversions.
        LineList mpl2;
        mpl2.push_back("[10][]" + twelve);
        mpl2.setEncoding(c.expected);
        std::int64_t end = 0;
        WalkSubtitles(mpl2, SubtitleFormat::Mpl2, [&](const SubtitleEntry& e) {
            end = e.end;
            return true;
        });
        EXPECT_EQ(end, 20) << c.what;
        const LineList sr = ConvertTo(SubtitleFormat::Sr, mpl2, SubtitleFormat::Mpl2, 0, {}).lines;
        ASSERT_GE(sr.size(), 2u) << c.what;
        EXPECT_EQ(std::string(sr[1]), "00:00:01,000 --> 00:00:02,000") << c.what;
    }
}

TEST(Encoding, AMultiByteCharacterIsNeverCutAtTheDisplayLineMark) {
    // "四" and "會" end in the byte of "|" in Big5: only the "|" of its own ends a display line.
    LineList mdvd;
    mdvd.push_back("{25}{50}" + Iconv("四個人|會來", "BIG5"));
    mdvd.setEncoding(Encoding::Big5);
    const LineList sr = ConvertTo(SubtitleFormat::Sr, mdvd, SubtitleFormat::Mdvd, 25, {}).lines;
    ASSERT_EQ(sr.size(), 5u);
    EXPECT_EQ(std::string(sr[2]), Iconv("四個人", "BIG5"));
    EXPECT_EQ(std::string(sr[3]), Iconv("會來", "BIG5"));
}

TEST(Encoding, AFewBadBytesInUtf8LeaveItUtf8) {
    std::string junk;
    for (int b = 0x80; b < 0xB0; ++b) junk += static_cast<char>(b);  // 48 bytes, none a character
    struct Case {
        const char* what;
        std::string bytes;
        Encoding expected;
    };
    const Case cases[] = {
        {"48 bytes of junk after UTF-8", kPolish + kPolish + kPolish + kPolish + kPolish + kPolish + junk + "\n",
         Encoding::Utf8},
        {"a byte of damage in a line", "1\n00:00:01,000 --> 00:00:02,000\nZażółć g\xEAślą jaźń\n", Encoding::Utf8},
        {"windows-1250 with a pair that is UTF-8 by chance", Iconv(kPolish, "WINDOWS-1250") + "\xC5\xBC\n",
         Encoding::Windows1250},
        {"as much junk as UTF-8", "1\n00:00:01,000 --> 00:00:02,000\n\xC5\xBC\xC5\xBC\xC5\xBC\x80\x81\x82\x83\n",
         Encoding::Windows1250},
    };
    for (const Case& c : cases) {
        const LineList lines = LineList::fromBytes(c.bytes);
        EXPECT_EQ(lines.encoding(), c.expected) << c.what;
        if (c.expected != Encoding::Utf8) continue;
        // The bad bytes show as U+FFFD and are saved as they are.
        const std::string shown = Shown(lines);
        EXPECT_TRUE(IsValidUtf8(shown)) << c.what;
        EXPECT_NE(shown.find("\xEF\xBF\xBD"), std::string::npos) << c.what;
        EXPECT_NE(shown.find("Zażółć"), std::string::npos) << c.what;
        std::string lf = lines.toBytes();
        for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
        EXPECT_EQ(lf, c.bytes) << c.what;
    }
}

TEST(Encoding, AUtf8MarkTheBytesContradictIsNotBelieved) {
    testing::TempDir dir("vorin-mark");
    const std::string bytes = testing::kBom + Iconv(kRussian, "WINDOWS-1251");
    const LineList lines = LineList::fromBytes(bytes);
    EXPECT_EQ(lines.encoding(), Encoding::Windows1251);
    EXPECT_TRUE(lines.hasBom());
    // Saved as read, mark and all; recoded from the page the bytes are in.
    std::string lf = lines.toBytes();
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    EXPECT_EQ(lf, bytes);
    EXPECT_EQ(AsUtf8(lines), kRussian);
    // vorin-cli says so.
    testing::WriteBytes(dir.path() / "ru.srt", bytes);
    const testing::CommandRun run = testing::RunCommand({"recode", "--to", "utf-8", "ru.srt"}, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(IsValidUtf8(run.out));
    EXPECT_NE(run.out.find("Привет"), std::string::npos);
    EXPECT_EQ(run.err,
              "Plik zaczyna się znacznikiem UTF-8, ale jego tekst nie jest w UTF-8: odczytano go jako "
              "windows-1251.\n");
    // A marked file that is UTF-8 but for a few bad bytes stays UTF-8, quietly.
    testing::WriteBytes(dir.path() / "pl.srt", testing::kBom + kPolish + "\xFF\n");
    const testing::CommandRun quiet = testing::RunCommand({"recode", "--to", "utf-8", "pl.srt"}, dir.path());
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
}

}  // namespace
}  // namespace vorin
