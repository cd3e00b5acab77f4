// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RunCommand.h"

namespace vorin::testing {
namespace {

// Runs the convert command as a user would and checks its exit status, standard output, standard
// error and the files it leaves. The fixture writes small subtitle files into a temporary
// directory before each test, and RunCommand is given that directory, so the arguments are plain
// file names. Tables of CommandCase cover conversions and refusals, and further tests cover the
// output file, large texts in several encodings and a file converted onto itself. The last two
// tests pass results through ffmpeg and are skipped where it cannot be run.
const std::string kNeedsRate = "Potrzebna jest liczba klatek na sekundę filmu: podaj ją opcją --fps.\n";

// One run and what it must give. In these tables status 0 is a finished conversion, 1 a refusal
// over the file or the rate, and 2 a wrong command line.
struct CommandCase {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string out;  // exact stdout
    std::string err;  // exact stderr, or its beginning when errPrefix
    // Set for messages whose remaining text is not fixed here. The table of formatting codes
    // further down compares the whole text and does not read this flag.
    bool errPrefix = false;
};

// GoogleTest makes a new fixture object for each test, so files written by one test are not seen
// by the next, and dir.names() lists what the running test left.
class ConvertCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so nothing is written or
        // converted without a directory.
        ASSERT_FALSE(dir.path().empty());
        // At 25 frames a second frame 1513 is 60.52 s. That becomes 00:01:01 in TM, 00:01:00,520
        // in SR and [605] in MPL2, so one line shows the rounding of three targets.
        WriteBytes(dir / "a.txt", "{0}{50}Hi\n{1513}{1600}A|B\n");
        // Recognised as MDVD although no frame can be read from it, which is how a conversion to
        // TM can finish without a rate.
        WriteBytes(dir / "empty-mdvd.txt", "{}{}\n");
        // The leading blanks and the closing line at time 0 are deliberate input: the first must
        // be skipped, and the second gives no subtitle in MDVD, SR or MPL2.
        WriteBytes(dir / "b.txt", "  00:00:05:Hello\r\n00:00:06:Hi\r\n00:00:00:\r\n");
        // The only fixture file with a byte order mark; results made from it must start with the
        // mark again, ahead of the first line.
        WriteBytes(dir / "c.srt", kBom + "1\r\n00:00:01,000 --> 00:00:03,500\r\nHello\r\nworld\r\n\r\n");
        WriteBytes(dir / "none.txt", "just words\n");
        // The second line has an empty end, so the end follows from the text where the target
        // needs one: "Hi" starts at 4 s and gets one second, up to 00:00:05,000. MPL2 to MPL2
        // leaves it empty.
        WriteBytes(dir / "d.txt", "[10][35]/Ala|ma kota\n  [40][]Hi  \n");
    }
    TempDir dir;
};

TEST_F(ConvertCommand, WritesWhatThePageWouldSaveOrRefusesWithTheProgramsMessage) {
    // Ends made from a TM text stop one frame short: "Hello" starts at 5 s x 25 = 125, lasts 25
    // frames and ends at 149. Ends that the source gives are converted as they stand: 3,500 ms is
    // 75 frames plus 12.5, with the half rounded to the even 12, so 87.
    const CommandCase cases[] = {
        {"MDVD to TM with the closing line, CR LF after each",
         {"convert", "--to", "tm", "--fps", "25", "a.txt"},
         0,
         "00:00:00:Hi\r\n00:01:01:A|B\r\n00:00:00:\r\n",
         ""},
        {"the rate may come last and use a comma",
         {"convert", "a.txt", "--fps", " 25,0 ", "--to", "tm"},
         0,
         "00:00:00:Hi\r\n00:01:01:A|B\r\n00:00:00:\r\n",
         ""},
        {"TM to MDVD drops frame 0",
         {"convert", "--to", "mdvd", "--fps", "25", "b.txt"},
         0,
         "{125}{149}Hello\r\n{150}{174}Hi\r\n",
         ""},
        {"SR to TM needs no rate; the byte order mark comes back",
         {"convert", "--to", "tm", "c.srt"},
         0,
         kBom + "00:00:01:Hello|world\r\n",
         ""},
        {"SR to MDVD", {"convert", "--to", "mdvd", "--fps", "25", "c.srt"}, 0, kBom + "{25}{87}Hello|world\r\n", ""},
        {"no readable MDVD line needs no rate", {"convert", "--to", "tm", "empty-mdvd.txt"}, 0, "00:00:00:\r\n", ""},
        {"MDVD to MDVD needs no rate", {"convert", "--to", "mdvd", "a.txt"}, 0, "{0}{50}Hi\r\n{1513}{1600}A|B\r\n", ""},
        {"MPL2 to TM", {"convert", "--to", "tm", "d.txt"}, 0, "00:00:01:/Ala|ma kota\r\n00:00:04:Hi\r\n", ""},
        {"MPL2 to MDVD, the italics carried",
         {"convert", "--to", "mdvd", "--fps", "25", "d.txt"},
         0,
         "{25}{87}{y:i}Ala|ma kota\r\n{100}{125}Hi\r\n",
         ""},
        {"MPL2 to MDVD, the slash copied as text",
         {"convert", "--to", "mdvd", "--keep-codes", "--fps", "25", "d.txt"},
         0,
         "{25}{87}/Ala|ma kota\r\n{100}{125}Hi\r\n",
         ""},
        {"MPL2 to SR",
         {"convert", "--to", "sr", "d.txt"},
         0,
         "1\r\n00:00:01,000 --> 00:00:03,500\r\n<i>Ala</i>\r\nma kota\r\n\r\n"
         "2\r\n00:00:04,000 --> 00:00:05,000\r\nHi\r\n\r\n",
         ""},
        {"MPL2 to MPL2", {"convert", "--to", "mpl2", "d.txt"}, 0, "[10][35]/Ala|ma kota\r\n[40][]Hi\r\n", ""},
        {"SR to SR renumbers; the byte order mark comes back",
         {"convert", "--to", "sr", "c.srt"},
         0,
         kBom + "1\r\n00:00:01,000 --> 00:00:03,500\r\nHello\r\nworld\r\n\r\n",
         ""},
        {"SR to MPL2", {"convert", "--to", "mpl2", "c.srt"}, 0, kBom + "[10][35]Hello|world\r\n", ""},
        {"TM to SR: an end on the next start is no overlap",
         {"convert", "--to", "sr", "b.txt"},
         0,
         "1\r\n00:00:05,000 --> 00:00:06,000\r\nHello\r\n\r\n2\r\n00:00:06,000 --> 00:00:07,000\r\nHi\r\n\r\n",
         ""},
        {"TM to MPL2", {"convert", "--to", "mpl2", "b.txt"}, 0, "[50][60]Hello\r\n[60][70]Hi\r\n", ""},
        {"MDVD to SR",
         {"convert", "--to", "sr", "--fps", "25", "a.txt"},
         0,
         "1\r\n00:00:00,000 --> 00:00:02,000\r\nHi\r\n\r\n2\r\n00:01:00,520 --> 00:01:04,000\r\nA\r\nB\r\n\r\n",
         ""},
        {"MDVD to MPL2", {"convert", "--to", "mpl2", "--fps", "25", "a.txt"}, 0, "[0][20]Hi\r\n[605][640]A|B\r\n", ""},
        {"MDVD to SR needs the rate", {"convert", "--to", "sr", "a.txt"}, 1, "", kNeedsRate},
        {"MDVD to MPL2 needs the rate", {"convert", "--to", "mpl2", "a.txt"}, 1, "", kNeedsRate},
        {"the rate needed and not given", {"convert", "--to", "tm", "a.txt"}, 1, "", kNeedsRate},
        {"a rate of 0 is no rate", {"convert", "--to", "mdvd", "--fps", "0", "b.txt"}, 1, "", kNeedsRate},
        {"a given rate is checked where none is needed",
         {"convert", "--to", "tm", "--fps", "25fps", "c.srt"},
         1,
         "",
         "Została wprowadzona niepoprawna wartość!!!\n"},
        {"an unrecognised file, before the rate is read",
         {"convert", "--to", "tm", "--fps", "x", "none.txt"},
         1,
         "",
         "Nie znany format pliku!!!\n"},
        {"a missing file", {"convert", "--to", "tm", "missing.txt"}, 1, "", "Nie można odczytać pliku", true},
        {"an unwritable output",
         {"convert", "--to", "tm", "--fps", "25", "a.txt", "-o", "no/such/out.txt"},
         1,
         "",
         "Nie można zapisać pliku",
         true},
        {"no --to", {"convert", "a.txt"}, 2, "", "vorin-cli: ", true},
        {"upper case target", {"convert", "--to", "TM", "a.txt"}, 2, "", "vorin-cli: ", true},
        {"--opt=value is not an option", {"convert", "--to=tm", "a.txt"}, 2, "", "vorin-cli: ", true},
        {"a repeated option", {"convert", "--to", "tm", "--to", "tm", "a.txt"}, 2, "", "vorin-cli: ", true},
        {"a missing value", {"convert", "a.txt", "--to"}, 2, "", "vorin-cli: ", true},
        {"no file", {"convert", "--to", "tm"}, 2, "", "vorin-cli: ", true},
        {"two files", {"convert", "--to", "tm", "a.txt", "b.txt"}, 2, "", "vorin-cli: ", true},
        {"usage is checked before the file", {"convert", "--to", "srt", "missing.txt"}, 2, "", "vorin-cli: ", true},
    };
    // The cases share one directory, which works because none of them may write a file; the check
    // after the loop depends on that too.
    for (const CommandCase& c : cases) {
        const CommandRun run = RunCommand(c.args, dir.path());
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_EQ(run.out, c.out) << c.what;
        if (c.errPrefix) {
            // rfind with position 0 can match at the very start only, so this is a test for a
            // prefix.
            EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.what << ": " << run.err;
        } else {
            EXPECT_EQ(run.err, c.err) << c.what;
        }
        // Every message is one line.
        if (!run.err.empty()) {
            // The first newline must be the last character. A message without any newline fails as
            // well, since npos is not size() - 1.
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.what;
        }
    }
    // No case above left a file behind.
    EXPECT_EQ(dir.names(),
              (std::vector<std::string>{"a.txt", "b.txt", "c.srt", "d.txt", "empty-mdvd.txt", "none.txt"}));
}

TEST_F(ConvertCommand, WritesTheOutputFileOnlyWhenItSucceeds) {
    // Known contents, so that a run which empties or replaces the target before it fails is
    // noticed.
    WriteBytes(dir / "out.txt", "keep me\n");
    // Failing runs leave the existing target as it was.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"convert", "--to", "tm", "a.txt", "-o", "out.txt"},
          std::vector<std::string>{"convert", "--to", "tm", "none.txt", "-o", "out.txt"},
          std::vector<std::string>{"convert", "--to", "tm", "--fps", "abc", "a.txt", "-o", "out.txt"}}) {
        // The three runs stop for different reasons: the rate is missing, the format is not
        // recognised, the rate cannot be read. All are refusals with status 1, not usage errors.
        const CommandRun run = RunCommand(args, dir.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadBytes(dir / "out.txt"), "keep me\n");
    }
    const CommandRun ok = RunCommand({"convert", "-o", "out.txt", "--to", "mdvd", "--fps", "25", "b.txt"}, dir.path());
    EXPECT_EQ(ok.status, 0);
    // With -o the result goes to the file alone, so both streams stay empty on success.
    EXPECT_EQ(ok.out, "");
    EXPECT_EQ(ok.err, "");
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "{125}{149}Hello\r\n{150}{174}Hi\r\n");
    // A new file is made as well, and no temporary file stays behind.
    EXPECT_EQ(RunCommand({"convert", "--to", "tm", "c.srt", "-o", "new.txt"}, dir.path()).status, 0);
    EXPECT_EQ(ReadBytes(dir / "new.txt"), kBom + "00:00:01:Hello|world\r\n");
    // The list is exact, so a leftover under any other name would make it differ.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.txt", "b.txt", "c.srt", "d.txt", "empty-mdvd.txt", "new.txt",
                                                     "none.txt", "out.txt"}));
}

// Standard output is written while the conversion runs, in blocks, and the
// saved file at the end: both hold the same bytes, in the file's encoding,
// also when the text runs over many blocks.
TEST_F(ConvertCommand, StandardOutputGetsTheBytesTheSavedFileGets) {
    std::string sr;
    // A TM line made from one block is about 42 bytes long: 9 for the time, 27 for the words,
    // about 4 for the number and 2 for the line end. 12000 of them come to about 500,000 bytes,
    // well past one output block.
    for (int i = 1; i <= 12000; ++i)
        sr += std::to_string(i) + "\r\n00:00:01,000 --> 00:00:02,500\r\nZażółć gęślą jaźń " + std::to_string(i) +
              "\r\n\r\n";
    // Builds the UTF-16 form of the text with its byte order mark. "ż" is C5 BC in UTF-8: 05
    // shifted left by 6 plus 3C gives 017C, written as 01 7C in big-endian and 7C 01 in
    // little-endian order.
    auto utf16 = [](const std::string& utf8, bool big) {
        // Only two-byte characters and ASCII here.
        std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
        for (std::size_t i = 0; i < utf8.size();) {
            // The cast to unsigned char comes first, because a plain char may be signed and a byte
            // such as C5 would turn into a huge number.
            unsigned c = static_cast<unsigned char>(utf8[i]);
            if (c >= 0xC0) {
                // Reads the next byte without a check, so the text must not end in the middle of a
                // character.
                c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
                i += 2;
            } else {
                ++i;
            }
            const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
            // For ASCII the high byte is 0. Appending a std::string built from both bytes keeps
            // that zero, where a C string would end at it.
            out += big ? std::string{hi, lo} : std::string{lo, hi};
        }
        return out;
    };
    // The same text in four encodings, so a difference between the rounds comes from the encoding
    // or its mark and not from the subtitles.
    WriteBytes(dir / "u8.srt", sr);
    WriteBytes(dir / "bom.srt", kBom + sr);
    WriteBytes(dir / "le.srt", utf16(sr, false));
    WriteBytes(dir / "be.srt", utf16(sr, true));
    for (const char* file : {"u8.srt", "bom.srt", "le.srt", "be.srt"}) {
        for (const char* to : {"tm", "mdvd"}) {
            const CommandRun streamed = RunCommand({"convert", "--to", to, "--fps", "25", file}, dir.path());
            const CommandRun saved =
                RunCommand({"convert", "--to", to, "--fps", "25", file, "-o", "out.txt"}, dir.path());
            // Fatal, because after a failed run out.txt could still hold the result of the round
            // before.
            ASSERT_EQ(streamed.status, 0) << file << " " << streamed.err;
            ASSERT_EQ(saved.status, 0) << file << " " << saved.err;
            // More than one of the writer's 256 KB blocks.
            EXPECT_GT(streamed.out.size(), 300000u);
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing both texts, which are
            // hundreds of kilobytes long.
            EXPECT_TRUE(streamed.out == ReadBytes(dir / "out.txt")) << file << " to " << to;
        }
    }
}

// The result is written while the source is still being read, so the source
// itself as the target must come out whole: replaced by a rename, or written
// in place when it has a second name.
TEST_F(ConvertCommand, ConvertsAFileOntoItself) {
    std::string sr;
    // The source is over 900,000 bytes and its TM result 20000 x 16 = 320,000, more than one 256
    // KB output block. Output therefore has to leave the writer before the conversion is complete.
    for (int i = 1; i <= 20000; ++i) sr += std::to_string(i) + "\r\n00:00:01,000 --> 00:00:02,500\r\nTekst\r\n\r\n";
    WriteBytes(dir / "in.srt", sr);
    // The reference comes from a separate copy of the source and goes to standard output, so it
    // does not depend on how a target file is replaced.
    const CommandRun expected = RunCommand({"convert", "--to", "tm", "in.srt"}, dir.path());
    ASSERT_EQ(expected.status, 0);
    for (bool linked : {false, true}) {
        // The round before has turned self.srt into TM, so the SR source is put back before it is
        // linked and converted.
        WriteBytes(dir / "self.srt", sr);
        if (linked) fs::create_hard_link(dir / "self.srt", dir / "other-name.srt");
        const CommandRun run = RunCommand({"convert", "--to", "tm", "self.srt", "-o", "self.srt"}, dir.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(ReadBytes(dir / "self.srt") == expected.out) << linked;
        if (linked) {
            // A rename would give the new contents to self.srt alone and leave the old ones under
            // the second name. Equal bytes here show that the file was written in place.
            EXPECT_TRUE(ReadBytes(dir / "other-name.srt") == expected.out);
        }
    }
}

TEST_F(ConvertCommand, CarriesFormattingAndListsWhatTheTargetCannotShow) {
    // Holds a code that the targets can express, {y:i}, and two that SR and TM cannot. {q:1}
    // stands on the second display line, so the removal is tested away from the start of the text.
    WriteBytes(dir / "codes.txt", "{25}{50}{y:i}Kursywa|{q:1}kod\n{75}{100}Zwykły\n{100}{125}{f:Arial}Czcionka\n");
    const CommandCase cases[] = {
        {"kept as text, listed by the result's line",
         {"convert", "--to", "sr", "--fps", "25", "codes.txt"},
         0,
         "1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>Kursywa</i>\r\n{q:1}kod\r\n\r\n2\r\n00:00:03,000 --> "
         "00:00:04,000\r\nZwykły\r\n\r\n3\r\n00:00:04,000 --> 00:00:05,000\r\n{f:Arial}Czcionka\r\n\r\n",
         "wiersz 3: kod {q:1} nie ma odpowiednika w formacie SR (zostawiony jako tekst)\n"
         "wiersz 12: kod {f:Arial} nie ma odpowiednika w formacie SR (zostawiony jako tekst)\n"},
        {"dropped when asked",
         {"convert", "--to", "tm", "--drop-codes", "--fps", "25", "codes.txt"},
         0,
         "00:00:01:/Kursywa|kod\r\n00:00:03:Zwykły\r\n00:00:04:Czcionka\r\n00:00:00:\r\n",
         "wiersz 1: kod {q:1} nie ma odpowiednika w formacie TM (usunięty)\n"
         "wiersz 3: kod {f:Arial} nie ma odpowiednika w formacie TM (usunięty)\n"},
        {"MPL2 shares the MDVD codes",
         {"convert", "--to", "mpl2", "--fps", "25", "codes.txt"},
         0,
         "[10][20]/Kursywa|{q:1}kod\r\n[30][40]Zwykły\r\n[40][50]{f:Arial}Czcionka\r\n",
         ""},
    };
    for (const CommandCase& c : cases) {
        const CommandRun run = RunCommand(c.args, dir.path());
        // Codes that cannot be carried over are reported on standard error but do not make the run
        // fail: the status stays 0 and the result is complete.
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_EQ(run.out, c.out) << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
    }
}

// Players built on FFmpeg read SR italics as its own {\i1}: what we write must
// show them so, and no MDVD or MPL2 mark as text.
TEST_F(ConvertCommand, FfmpegReadsTheCarriedItalics) {
    // A nonzero result from the shell means that ffmpeg could not be run, so the test is skipped
    // and does not fail.
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
    // The two sources mark the same words as italic in different ways. MPL2 needs a "/" on each
    // display line, while in MDVD {y:i} covers one display line and {Y:i} all of them.
    WriteBytes(dir / "italic.mpl2.txt", "[10][25]/Kursywa|zwykła\n[30][45]/Dwa|/wiersze\n");
    WriteBytes(dir / "italic.mdvd.txt", "{25}{50}{y:i}Kursywa|zwykła\n{75}{100}{Y:i}Dwa|wiersze\n");
    for (const char* source : {"italic.mpl2.txt", "italic.mdvd.txt"}) {
        const CommandRun run =
            RunCommand({"convert", "--to", "sr", "--fps", "25", source, "-o", "out.srt"}, dir.path());
        ASSERT_EQ(run.status, 0) << source << ": " << run.err;
        // The cd lets ffmpeg work with plain file names, and -y lets the second round overwrite
        // out.ass without a question.
        const std::string command =
            "cd '" + dir.path().string() + "' && ffmpeg -nostdin -loglevel error -y -i out.srt -f ass out.ass";
        ASSERT_EQ(std::system(command.c_str()), 0) << source;
        const std::string ass = ReadBytes(dir / "out.ass");
        EXPECT_NE(ass.find("{\\i1}Kursywa{\\i0}"), std::string::npos) << source << ass;
        // "\N" is the ASS line break. Italics are closed before it and opened again after it,
        // since each display line carries its own pair of tags in the SR file.
        EXPECT_NE(ass.find("{\\i1}Dwa{\\i0}\\N{\\i1}wiersze{\\i0}"), std::string::npos) << source << ass;
        for (const char* literal : {"/", "{y:i}", "{Y:i}"}) {
            const std::size_t events = ass.find("[Events]");
            ASSERT_NE(events, std::string::npos);
            // The search starts at the first event, because the script's header may hold a "/" of
            // its own that has nothing to do with the subtitles.
            const std::string dialogue = ass.substr(ass.find("Dialogue:", events));
            EXPECT_EQ(dialogue.find(literal), std::string::npos) << source << ": " << literal << " in " << dialogue;
        }
    }
}

// The ASS we write is a script FFmpeg's reader and decoder take: the events
// come back with their times and text, italics as italics.
TEST_F(ConvertCommand, FfmpegReadsTheAssWeWrite) {
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
    // ASS keeps hundredths of a second, so times ending in 0 ms come back unchanged. The comma in
    // the second text matters because commas separate the fields of an ASS event, and the text
    // must still arrive whole.
    WriteBytes(dir / "in.srt",
               "1\r\n00:00:01,000 --> 00:00:02,500\r\n<i>Kursywa</i>\r\nzwykła\r\n\r\n"
               "2\r\n01:02:03,450 --> 01:02:04,000\r\nDwa, przecinek\r\n\r\n");
    const CommandRun run = RunCommand({"convert", "--to", "ass", "in.srt", "-o", "out.ass"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string command =
        "cd '" + dir.path().string() + "' && ffmpeg -nostdin -loglevel error -y -i out.ass -f srt back.srt";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadBytes(dir / "out.ass");
    const std::string back = ReadBytes(dir / "back.srt");
    // Looks for separate pieces, so the test does not depend on how ffmpeg lays out the rest of
    // its SR file.
    for (const char* piece : {"00:00:01,000 --> 00:00:02,500", "<i>Kursywa</i>", "zwykła",
                              "01:02:03,450 --> 01:02:04,000", "Dwa, przecinek"})
        EXPECT_NE(back.find(piece), std::string::npos) << piece << " in\n" << back;
}

}  // namespace
}  // namespace vorin::testing
