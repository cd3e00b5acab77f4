// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EncodingSamples.h"
#include "RunCommand.h"
#include "TestFiles.h"

namespace vorin {
namespace {

using testing::Iconv;
using testing::Misread;
using testing::ReadBytes;
using testing::RunCommand;
using testing::TempDir;
using testing::WriteBytes;

// Runs the program's commands on files in a temporary directory and compares the bytes they give,
// on standard output or in the -o file, with what iconv makes of the same text. The two Polish
// samples, one MDVD and one TM, serve as input in UTF-8 or recoded by Iconv, and as the expected
// result. Status 1 stands for a text that cannot be written or repaired and 2 for a wrong command
// line. The refusal tests also look at the -o file, which must be missing or keep its old content.
const std::string kMdvd = "{100}{150}Zażółć gęślą jaźń\r\n{200}{250}ĄĆĘŁŃÓŚŹŻ|koniec\r\n";
const std::string kTm = "00:00:04:Zażółć gęślą jaźń\r\n00:00:08:ĄĆĘŁŃÓŚŹŻ|koniec\r\n00:00:00:\r\n";

TEST(EncodingCommand, RecodeWritesEachTargetAsIconvDoes) {
    TempDir dir;
    WriteBytes(dir / "in.txt", Iconv(kMdvd, "WINDOWS-1250"));
    // Plain utf-8 gets no mark and utf-8-bom gets EF BB BF, while utf-16le brings its FF FE
    // without a name of its own for it.
    const std::pair<const char*, std::string> cases[] = {
        {"utf-8", kMdvd},
        {"utf-8-bom", "\xEF\xBB\xBF" + kMdvd},
        {"windows-1250", Iconv(kMdvd, "WINDOWS-1250")},
        {"iso-8859-2", Iconv(kMdvd, "ISO-8859-2")},
        {"utf-16le", "\xFF\xFE" + Iconv(kMdvd, "UTF-16LE")},
    };
    for (const auto& [name, expected] : cases) {
        const auto run = RunCommand({"recode", "--to", name, "in.txt", "-o", "out.txt"}, dir.path());
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(ReadBytes(dir / "out.txt"), expected) << name;
        // The same on standard output.
        EXPECT_EQ(RunCommand({"recode", "--to", name, "in.txt"}, dir.path()).out, expected) << name;
    }
}

// recode writes while it recodes: a character the target lacks, far into the
// file, still leaves standard output empty and an existing -o as it was.
TEST(EncodingCommand, ARefusedRecodingWritesNothing) {
    TempDir dir;
    // Past the writer's first block; "#" marks where the odd character goes.
    std::string text;
    for (int i = 1; i <= 12000; ++i)
        text += "{" + std::to_string(i * 10) + "}{" + std::to_string(i * 10 + 5) + "}Zażółć gęślą jaźń" +
                (i == 11999 ? "#" : "") + "\r\n";
    std::string utf8 = text, page = Iconv(text, "WINDOWS-1250");
    utf8.replace(utf8.find('#'), 1, " 10 €");
    // The byte goes in after the conversion, because windows-1250 has no character at 98 and iconv
    // could not have produced it from text.
    page.replace(page.find('#'), 1, "\x98");
    WriteBytes(dir / "euro.txt", utf8);
    WriteBytes(dir / "undefined.txt", page);
    struct Case {
        const char* file;
        const char* target;
        std::string message;
    };
    // The euro message names the target, since another target could hold the character. The
    // undefined byte gives the same message for both targets, as it is the file's own encoding
    // that has no character for it.
    const Case cases[] = {
        {"euro.txt", "iso-8859-2", "Wiersz 11999 zawiera znak „€”, którego nie ma w kodowaniu ISO-8859-2.\n"},
        {"undefined.txt", "utf-8", "Wiersz 11999 zawiera bajty, które nie są znakami w kodowaniu pliku.\n"},
        {"undefined.txt", "utf-16le", "Wiersz 11999 zawiera bajty, które nie są znakami w kodowaniu pliku.\n"},
    };
    for (const Case& c : cases) {
        auto run = RunCommand({"recode", "--to", c.target, c.file}, dir.path());
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_EQ(run.out, "") << c.file;
        EXPECT_EQ(run.err, c.message) << c.file;
        // Old content is put there again for each case, so that a file left alone can be told from
        // one that was emptied, removed or partly written.
        WriteBytes(dir / "out.txt", "old");
        run = RunCommand({"recode", "--to", c.target, c.file, "-o", "out.txt"}, dir.path());
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_EQ(run.err, c.message) << c.file;
        EXPECT_EQ(ReadBytes(dir / "out.txt"), "old") << c.file;
    }
}

TEST(EncodingCommand, EveryCommandThatWritesTakesAnEncoding) {
    TempDir dir;
    WriteBytes(dir / "a.txt", kMdvd);
    WriteBytes(dir / "tm.txt", kTm);
    const std::vector<std::vector<std::string>> commands = {
        {"convert", "--to", "tm", "--fps", "25", "a.txt"},
        {"convert", "--to", "mdvd", "--fps", "25", "tm.txt"},
        {"shift", "--by", "0:00:01", "tm.txt"},
        {"join", "--length", "1000", "a.txt", "a.txt"},
    };
    for (std::vector<std::string> args : commands) {
        // Without --encoding the output stays in the UTF-8 of the input files, so it can serve as
        // the reference that iconv recodes for each target.
        const std::string utf8 = RunCommand(args, dir.path()).out;
        ASSERT_FALSE(utf8.empty()) << args[0];
        for (const char* target : {"ISO-8859-2", "WINDOWS-1250"}) {
            std::vector<std::string> with = args;
            // The option goes in at index 1, right behind the command's name and before the
            // command's own options and files.
            with.insert(with.begin() + 1, {"--encoding", target});
            const auto run = RunCommand(with, dir.path());
            EXPECT_EQ(run.status, 0) << args[0] << " " << target << ": " << run.err;
            EXPECT_EQ(run.out, Iconv(utf8, target)) << args[0] << " " << target;
        }
        // A character the target lacks refuses the command, naming it.
        WriteBytes(dir / "euro.txt", "{1}{2}ok\r\n{3}{4}10 €\r\n");
        std::vector<std::string> refused = args;
        // Every a.txt is replaced, so join gets the euro sign in both of its parts and must name
        // the line of the first.
        for (std::string& arg : refused)
            if (arg == "a.txt") arg = "euro.txt";
        // The commands that read tm.txt are unchanged by the replacement. They would succeed, so
        // the refusal is not asked of them.
        if (refused == args) continue;
        refused.insert(refused.begin() + 1, {"--encoding", "iso-8859-2"});
        refused.insert(refused.end(), {"-o", "out.txt"});
        const auto run = RunCommand(refused, dir.path());
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_NE(run.err.find("Wiersz 2"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("€"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.txt")) << args[0];
    }
    // split writes its parts in the encoding too.
    const auto run = RunCommand({"split", "--encoding", "utf-16le", "a.txt", "-o", "part%d.txt"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    // Nothing in the sample makes split cut it, so part 1 holds the whole text, behind the mark.
    EXPECT_EQ(ReadBytes(dir / "part1.txt"), "\xFF\xFE" + Iconv(kMdvd, "UTF-16LE"));
    // An unknown encoding name is a wrong command line, status 2, unlike a known encoding that
    // cannot hold the text, status 1.
    EXPECT_EQ(RunCommand({"convert", "--encoding", "klingon", "--to", "tm", "a.txt"}, dir.path()).status, 2);
}

TEST(EncodingCommand, AUtf16FileGivesUtf16WhereverItGoes) {
    TempDir dir;
    const std::string utf16 = "\xFF\xFE" + Iconv(kTm, "UTF-16LE");
    WriteBytes(dir / "tm.txt", utf16);
    WriteBytes(dir / "twin.txt", kTm);
    // The UTF-8 twin goes through the same conversion, and iconv then recodes its output. That
    // gives the expected bytes without relying on the program's own UTF-16 writing.
    const std::vector<std::string> twin = {"convert", "--to", "mdvd", "--fps", "25", "twin.txt"};
    const std::string expected = "\xFF\xFE" + Iconv(RunCommand(twin, dir.path()).out, "UTF-16LE");
    // No --encoding is given here, so the UTF-16 and its mark can only come from the input file.
    EXPECT_EQ(RunCommand({"convert", "--to", "mdvd", "--fps", "25", "tm.txt"}, dir.path()).out, expected);
    EXPECT_EQ(RunCommand({"convert", "--to", "mdvd", "--fps", "25", "tm.txt", "-o", "out.txt"}, dir.path()).status, 0);
    EXPECT_EQ(ReadBytes(dir / "out.txt"), expected);
}

TEST(EncodingCommand, PartsInOtherEncodingsJoinInTheFirstOnes) {
    TempDir dir;
    WriteBytes(dir / "one.txt", Iconv("{1}{2}Łódź\r\n", "WINDOWS-1250"));
    WriteBytes(dir / "two.txt", "\xEF\xBB\xBF{1}{2}Gdańsk\r\n");
    WriteBytes(dir / "three.txt", "{1}{2}Señor\r\n");
    const auto run = RunCommand({"join", "--length", "10", "one.txt", "two.txt"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    // The second part's frames move by the length of the first, 1 + 10 = 11 and 2 + 10 = 12. Its
    // text is recoded from UTF-8 to the first file's windows-1250, and its byte order mark must
    // not turn up in the middle of the output.
    EXPECT_EQ(run.out, Iconv("{1}{2}Łódź\r\n{11}{12}Gdańsk\r\n", "WINDOWS-1250"));
    // The first file sets windows-1250, which has no ñ, so the UTF-8 part cannot be joined to it
    // even though it is readable by itself.
    const auto refused = RunCommand({"join", "--length", "10", "one.txt", "three.txt"}, dir.path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("„ñ”"), std::string::npos) << refused.err;
}

TEST(EncodingCommand, RecodeRepairsDoubleEncodingOrSaysWhyNot) {
    TempDir dir;
    WriteBytes(dir / "damaged.txt", Misread(kMdvd, "WINDOWS-1252"));
    WriteBytes(dir / "fine.txt", kMdvd);
    auto run = RunCommand({"recode", "--repair", "damaged.txt", "-o", "out.txt"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(dir / "out.txt"), kMdvd);
    // With both options the text is repaired first and recoded after that, so the output is the
    // mended text in windows-1250 and not the damaged one.
    run = RunCommand({"recode", "--repair", "--to", "windows-1250", "damaged.txt"}, dir.path());
    EXPECT_EQ(run.out, Iconv(kMdvd, "WINDOWS-1250"));
    run = RunCommand({"recode", "--repair", "fine.txt", "-o", "fine-out.txt"}, dir.path());
    EXPECT_EQ(run.status, 1);
    // The first line of fine.txt already has Polish letters as they should be, so the refusal
    // points there.
    EXPECT_NE(run.err.find("wiersz 1"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "fine-out.txt"));
    // With neither --to nor --repair there is nothing for recode to do, which counts as a wrong
    // command line.
    EXPECT_EQ(RunCommand({"recode", "fine.txt"}, dir.path()).status, 2);
}

TEST(EncodingCommand, InfoSaysWhatTheProgramMakesOfAFile) {
    TempDir dir;
    // The first four breaks are CR LF and the last three LF, hence line_ends=mixed, and the blank
    // line between the blocks is counted in lines=7.
    WriteBytes(dir / "sr.srt", "\xFF\xFE" + Iconv("1\r\n00:00:01,500 --> 00:00:03,000\r\nZażółć\r\n\r\n2\n"
                                                  "00:01:00,000 --> 00:01:02,250\nJaźń\n",
                                                  "UTF-16LE"));
    // The last line has no break after it and still counts, giving lines=2.
    WriteBytes(dir / "mdvd.txt", Iconv("{10}{20}Ćma\n{30}{45}Łoś", "ISO-8859-2"));
    // The closing line has a time but no text, so it is among the 3 lines but not among the 2
    // subtitles.
    WriteBytes(dir / "tm.txt", "00:00:04:a\r00:01:08:b\r00:00:00:\r");
    WriteBytes(dir / "mpl2.txt", "[10][25]Raz\r\n[40][]Dwa\r\n");
    WriteBytes(dir / "rate.txt", "{1}{1}23.976\n{10}{20}a\n");
    WriteBytes(dir / "shape.srt",
               "1\n00:00:01,000 --> 00:00:02,000\na\n\n2\n0:00:05.5 --> 0:00:06\nb\n\n"
               "3\n00:00:07,000 --> 00:00:08,000\nc\n");
    WriteBytes(dir / "odd.txt", "{10}{20}a\n[30}{40}b\n");
    // "first" is the start of the first subtitle and "last" the end of the last one, {45} for
    // {30}{45}. TM lines carry no end, so there "last" is the last start, 00:01:08. For MPL2 the
    // line [40][] gives [50], ten tenths of a second later.
    const std::pair<const char*, std::string> cases[] = {
        {"sr.srt",
         "format=SR\nencoding=UTF-16LE\nbom=yes\nline_ends=mixed\nlines=7\nsubtitles=2\n"
         "first=00:00:01,500\nlast=00:01:02,250\n"},
        {"mdvd.txt",
         "format=MDVD\nencoding=ISO-8859-2\nbom=no\nline_ends=LF\nlines=2\nsubtitles=2\nfirst={10}\nlast={45}\n"},
        {"tm.txt",
         "format=TM\nencoding=ASCII\nbom=no\nline_ends=CR\nlines=3\nsubtitles=2\nfirst=00:00:04\nlast=00:01:08\n"},
        // An MPL2 line without an end lasts by its length: one second here.
        {"mpl2.txt",
         "format=MPL2\nencoding=ASCII\nbom=no\nline_ends=CRLF\nlines=2\nsubtitles=2\nfirst=[10]\nlast=[50]\n"},
        // The rate line says the rate and is no subtitle.
        {"rate.txt",
         "format=MDVD\nencoding=ASCII\nbom=no\nline_ends=LF\nlines=2\nfps=23.976\nsubtitles=1\nfirst={10}\nlast={20}"
         "\n"},
        // info counts the subtitles sync numbers and the shift moves: a time
        // line read by its shape, an MDVD line whose first brace is another.
        {"shape.srt",
         "format=SR\nencoding=ASCII\nbom=no\nline_ends=LF\nlines=11\nsubtitles=3\nfirst=00:00:01,000\n"
         "last=00:00:08,000\n"},
        {"odd.txt", "format=MDVD\nencoding=ASCII\nbom=no\nline_ends=LF\nlines=2\nsubtitles=2\nfirst={10}\nlast={40}\n"},
    };
    for (const auto& [name, expected] : cases) {
        const auto run = RunCommand({"info", name}, dir.path());
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(run.out, expected) << name;
    }
}

}  // namespace
}  // namespace vorin
