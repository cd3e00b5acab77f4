// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RunCommand.h"

namespace {

namespace fs = std::filesystem;
using vorin::testing::CliResult;
using vorin::testing::kBom;
using vorin::testing::RunCli;

// Runs the join and split commands on small files in a temporary folder and checks the exit
// status, both output streams and the bytes of the files left behind. Each table row goes through
// Run, which turns its arguments into a command line, and then through Check, which compares the
// result with the row. The folder is made anew for each test but shared by all rows of one test,
// so a file written by an earlier row is still there for the later ones. A row that expects a file
// to be absent therefore needs a name no earlier row has written.
const std::string kOtherFormat = "Plik jest w innym formacie!!!\n";
// Expected for a file of plain words. Like the other messages it ends with its line break, because
// standard error is compared byte for byte.
const std::string kUnknownFormat = "Nie znany format pliku!!!\n";
// Expected for lengths such as "x", "1.5" or "10 00". Blanks around a number are accepted, only
// those inside it are not.
const std::string kBadValue = "Została wprowadzona niepoprawna wartość!!!\n";

using vorin::testing::ReadBytes;
using vorin::testing::WriteBytes;

// Ten fields, the last of which takes the rest of the line, so "Raz, dwa" keeps its comma. There
// is no line break at the end; whoever uses it adds one. It is also the line a joined file gets
// when a part in this order follows one with other fields.
const std::string kAssFormat = "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text";

// The lines of a table written with "\n"; vorin-cli ends each with CR LF.
std::string Crlf(const std::string& lines) {
    // The input must use bare "\n": a text that already had CR LF would come out with the CR
    // doubled.
    std::string out;
    // Both branches are spelt as strings so that the conditional has one type; "a\nb\n" becomes
    // "a\r\nb\r\n".
    for (const char c : lines) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// A private folder with the fixtures of both commands, removed afterwards.
class JoinSplitCommand : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so the join and the split test never see each other's
    // output.
    void SetUp() override {
        // The six X are the places mkdtemp fills in to make the name unique.
        std::string pattern = (fs::temp_directory_path() / "vorin-joinsplit-XXXXXX").string();
        // mkdtemp writes the final name back into the string, hence data() on a string that is not
        // const. If it fails, the assertion ends the setup and the test body is not run.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The only MDVD fixture with a byte order mark. As FILE1 of a join it decides that the
        // output begins with one.
        WriteBytes(dir / "m1.txt", kBom + "{10}{50}Hello\n{990}{1010}a\n");
        // The empty line in the middle is left out by a join but kept by a split without a length,
        // and the text "a}b" checks that only the first two braces are read as frames.
        WriteBytes(dir / "m2.txt", "{10}{50}Hi\n\n{1}{2}a}b\n");
        // As the third part after lengths 1000 and 1200 its frames become 2200 and 2205.
        WriteBytes(dir / "m3.txt", "{0}{5}Last\n");
        // Both TM files end with a closing line, so a join has to drop the first one and finish
        // with exactly one.
        WriteBytes(dir / "t1.txt", "00:00:01:a\r\n00:00:00:\r\n");
        WriteBytes(dir / "t2.txt", "00:00:01:b\r\n00:00:00:\r\n");
        WriteBytes(dir / "s1.srt", "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n");
        // Block number 7 must not survive a join: after s1.srt this block becomes number 2.
        WriteBytes(dir / "s2.srt", "7\n00:00:01,500 --> 00:00:03,000\nTwo\n");
        WriteBytes(dir / "none.txt", "just words\n");
        // The second line has an empty end, which stays empty. Split at 6000 ms, or 60 tenths, its
        // start of 70 becomes 10.
        WriteBytes(dir / "p1.txt", "[10][20]a\n[70][]b\n");
        // Joined after 1250 ms, taken as 12 tenths, it gives [17][27].
        WriteBytes(dir / "p2.txt", "[5][15]c\n");
        // Split at 1000 and then 500 the cuts lie at frames 1000 and 1500, so 1200 becomes 200 and
        // 1600 becomes 100.
        WriteBytes(dir / "joined.txt", "{10}{20}a\n{1200}{1300}b\n{1600}{1700}c\n");
        // Nothing starts before frame 1000, which leaves the first part empty, while the second
        // begins at 1500 - 1000 = 500.
        WriteBytes(dir / "late.txt", "{1500}{1600}a\n");
        // The second line does not read as a subtitle, so a split at 1000 collects nothing for the
        // last part.
        WriteBytes(dir / "tail.txt", "{10}{20}a\n{2000}garbage\n");
        // The cue at 1 min 5 s lands at 5 s after a split at 60000 ms, and its block is numbered 1
        // again.
        WriteBytes(dir / "bom.srt",
                   kBom + "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:01:05,000 --> 00:01:06,000\nB\n");
        // Named as the output of commands that must fail; its bytes show whether an existing file
        // was touched.
        WriteBytes(dir / "old.txt", "keep me\n");
        // The cue's identifier, its setting and the markup in its text all have to come through a
        // join unchanged.
        WriteBytes(dir / "v1.vtt", "WEBVTT\n\n1\n00:00:01.000 --> 00:00:02.000 line:90%\n<i>Raz</i>\n");
        // The first cue has times without hours, which are written with hours once they are moved.
        // The header text and the NOTE block are not carried into a join.
        WriteBytes(dir / "v2.vtt",
                   "WEBVTT Part 2\n\nNOTE x\n\n00:01.500 --> 00:03.000\nDwa\n\n00:00:04.000 --> 00:00:05.000\nTrzy\n");
        WriteBytes(dir / "a1.ass", "[Script Info]\nScriptType: v4.00+\n\n[Events]\n" + kAssFormat +
                                       "\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Raz, dwa\n");
        // Its Format line has three fields instead of ten, so its dialogues can only be read under
        // their own Format line, which a join has to bring along.
        WriteBytes(dir / "a2.ass",
                   "[Script Info]\nTitle: 2\n\n[V4+ Styles]\nStyle: Default,Arial\n\n[Events]\nFormat: Start, End, "
                   "Text\nComment: 0:00:00.00,0:00:01.00,nie\nDialogue: 0:00:01.50,0:00:03.00,Trzy\n");
        // One file with a STYLE block, an identifier, a NOTE between cues and a time without
        // hours, so a single split shows which of them go into the later part.
        WriteBytes(dir / "joined.vtt",
                   "WEBVTT\n\nSTYLE\n::cue { color: yellow }\n\n1\n00:00:01.000 --> 00:00:02.000 line:90%\nRaz\n\n"
                   "NOTE \xC5\x9Brodek\n\n00:01:01.500 --> 00:01:03.000\nDwa\n\n01:04.000 --> 01:05.000\nTrzy\n");
        // The Format line changes halfway through. Split at 2000 and 2500 ms, the dialogue at 2.50
        // s starts at 0.50 s in part two, and the one at 5.00 s also starts at 0.50 s in part
        // three, as 4.50 s lie before it.
        WriteBytes(dir / "joined.ass",
                   "[Script Info]\nScriptType: v4.00+\n\n[Events]\n" + kAssFormat +
                       "\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Raz, dwa\n"
                       "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,uwaga\nFormat: Start, End, Text\n"
                       "Dialogue: 0:00:02.50,0:00:04.00,Trzy\nComment: 0:00:03.00,0:00:04.00,nie\n"
                       "Dialogue: 0:00:05.00,0:00:06.00,Cztery\n");
    }
    // Also runs after a failed check, so the folder does not stay behind.
    void TearDown() override {
        // With an error code remove_all reports a problem instead of throwing, and a folder that
        // cannot be removed does not fail the test.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Arguments name files of the folder by a leading "@"; one that starts
    // with ">" redirects standard output.
    CliResult Run(const std::vector<std::string>& args) {
        std::string line;
        for (const std::string& arg : args) {
            // "@sub/p%d.txt" becomes a path in the folder with its %d untouched. Only a leading
            // "@" counts.
            const std::string value = !arg.empty() && arg[0] == '@' ? (dir / arg.substr(1)).string() : arg;
            // Single quotes hand blanks, line breaks and the $ of " $3E8 " to the program as
            // written, so no argument may contain a single quote itself. A redirection stays
            // unquoted, or it would be passed on as an ordinary argument.
            line += !arg.empty() && arg[0] == '>' ? " " + arg : " '" + value + "'";
        }
        return RunCli(line, dir);
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // Set once the folder exists; the fixtures, Run and the checks all build their paths from it.
    fs::path dir;
};

// The last two fields have defaults, so a row may stop after err. A row that lists files must
// spell out errPrefix first, even when it is false.
struct CommandCase {
    const char* what;
    std::vector<std::string> args;
    // 0 when the work is done, 1 when a file, a value or the output is refused, 2 when the command
    // line itself is wrong.
    int status;
    std::string out;  // exact stdout, "@" standing for the folder
    std::string err;  // exact stderr, or its beginning when errPrefix
    // Set where only the start of the message is fixed, as when a reason follows it or the usage
    // text after "vorin-cli: " is left open.
    bool errPrefix = false;
    std::vector<std::pair<std::string, std::string>> files = {};  // name, exact bytes afterwards
};

// None of the checks ends the function, so a failing row shows its status, its streams and its
// files together.
void Check(const fs::path& dir, const CommandCase& c, const CliResult& run) {
    std::string out = c.out;
    // Puts the folder's path where "@" stands: "@w1-1.txt" is compared as the full path of
    // w1-1.txt. Each search starts from the beginning again, so the loop relies on a folder path
    // without "@".
    for (std::size_t at; (at = out.find('@')) != std::string::npos;) out.replace(at, 1, dir.string() + "/");
    // Adds what the command wrote to standard error, which usually explains an unexpected status.
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
    EXPECT_EQ(run.out, out) << c.what;
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    if (c.errPrefix)
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.what << ": " << run.err;
    else
        EXPECT_EQ(run.err, c.err) << c.what;
    if (!run.err.empty()) {
        // The first line break has to be the last byte, so a second line fails and so does a
        // message without a line break.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.what << ": a message is one line";
    }
    // Files are looked at after a failed command too; that is how rows show that nothing was
    // written or overwritten.
    for (const auto& [name, bytes] : c.files) {
        if (bytes == "<none>")
            EXPECT_FALSE(fs::exists(dir / name)) << c.what << ": " << name;
        else
            EXPECT_EQ(ReadBytes(dir / name), bytes) << c.what << ": " << name;
    }
}

TEST_F(JoinSplitCommand, JoinWritesThePartsOnOneTimeLineOrRefusesWithTheProgramsMessage) {
    // The rows also fix the order of the checks: the command line first (status 2 even when a file
    // is missing), then the files in their order, then the lengths. So a length "x" beside a file
    // of another format reports the format. Offsets are sums of the lengths before a part: 60000
    // and 1000 move a third WebVTT part by 61 s, and 1.000 s becomes 1 min 2.000 s. In ASS 1005 ms
    // is 100.5 hundredths, taken as 100, so 1.50 s becomes 2.50 s.
    const CommandCase cases[] = {
        {"MDVD to stdout: CR LF after each line, FILE1's byte order mark first",
         {"join", "--length", "1000", "@m1.txt", "@m2.txt"},
         0,
         kBom + "{10}{50}Hello\r\n{990}{1010}a\r\n{1010}{1050}Hi\r\n{1001}{1002}a}b\r\n",
         ""},
        {"three parts to -o; lengths in file order, options anywhere, $3E8 is 1000",
         {"join", "@m1.txt", "--length", " $3E8 ", "-o", "@out.txt", "@m2.txt", "--length", "1200", "@m3.txt"},
         0,
         "",
         "",
         false,
         {{"out.txt",
           kBom + "{10}{50}Hello\r\n{990}{1010}a\r\n{1010}{1050}Hi\r\n{1001}{1002}a}b\r\n{2200}{2205}Last\r\n"}}},
        {"TM: the offset in whole seconds and one closing line",
         {"join", "--length", "2500", "@t1.txt", "@t2.txt"},
         0,
         "00:00:01:a\r\n00:00:03:b\r\n00:00:00:\r\n",
         ""},
        {"SR: renumbered on from the last block",
         {"join", "--length", "3600000", "@s1.srt", "@s2.srt"},
         0,
         "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n2\r\n01:00:01,500 --> 01:00:03,000\r\nTwo\r\n",
         ""},
        {"MPL2: the length in milliseconds, rounded once to tenths",
         {"join", "--length", "1250", "@p1.txt", "@p2.txt"},
         0,
         "[10][20]a\r\n[70][]b\r\n[17][27]c\r\n",
         ""},
        {"WebVTT: the part's cues moved, a blank line before each, its header and NOTE block left out",
         {"join", "--length", "60000", "@v1.vtt", "@v2.vtt"},
         0,
         Crlf("WEBVTT\n\n1\n00:00:01.000 --> 00:00:02.000 line:90%\n<i>Raz</i>\n\n00:01:01.500 --> 00:01:03.000\nDwa\n"
              "\n00:01:04.000 --> 00:01:05.000\nTrzy\n"),
         ""},
        {"WebVTT: three parts to -o, the third after both lengths",
         {"join", "--length", "60000", "--length", "1000", "@v1.vtt", "@v2.vtt", "@v1.vtt", "-o", "@out.vtt"},
         0,
         "",
         "",
         false,
         {{"out.vtt",
           Crlf(
               "WEBVTT\n\n1\n00:00:01.000 --> 00:00:02.000 line:90%\n<i>Raz</i>\n\n00:01:01.500 --> 00:01:03.000\nDwa\n"
               "\n00:01:04.000 --> 00:01:05.000\nTrzy\n\n1\n00:01:02.000 --> 00:01:03.000 line:90%\n<i>Raz</i>\n")}}},
        {"ASS: the part's dialogues under its own Format line, 1005 ms taken as 1.00 s (halves to even); its "
         "head, styles and comments left out",
         {"join", "--length", "1005", "@a1.ass", "@a2.ass"},
         0,
         Crlf("[Script Info]\nScriptType: v4.00+\n\n[Events]\n" + kAssFormat +
              "\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Raz, dwa\nFormat: Start, End, Text\n"
              "Dialogue: 0:00:02.50,0:00:04.00,Trzy\n"),
         ""},
        {"ASS: a third part in the usual order brings the usual Format line back",
         {"join", "--length", "1000", "--length", "1000", "@a1.ass", "@a2.ass", "@a1.ass"},
         0,
         Crlf("[Script Info]\nScriptType: v4.00+\n\n[Events]\n" + kAssFormat +
              "\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Raz, dwa\nFormat: Start, End, Text\n"
              "Dialogue: 0:00:02.50,0:00:04.00,Trzy\n" +
              kAssFormat + "\nDialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,Raz, dwa\n"),
         ""},
        {"WebVTT and ASS are formats of their own",
         {"join", "--length", "1000", "@a1.ass", "@v1.vtt"},
         1,
         "",
         kOtherFormat},
        {"a part of another format",
         {"join", "--length", "1000", "@m1.txt", "@t1.txt", "-o", "@old.txt"},
         1,
         "",
         kOtherFormat,
         false,
         {{"old.txt", "keep me\n"}}},
        {"an unrecognised part", {"join", "--length", "1000", "@m1.txt", "@none.txt"}, 1, "", kUnknownFormat},
        {"an unreadable part, with the reason",
         {"join", "--length", "1000", "@m1.txt", "@missing.txt"},
         1,
         "",
         "Nie można odczytać pliku",
         true},
        {"files are checked before numbers", {"join", "--length", "x", "@m1.txt", "@t1.txt"}, 1, "", kOtherFormat},
        {"files in order: the first fault decides",
         {"join", "--length", "1", "--length", "2", "@m1.txt", "@none.txt", "@t1.txt"},
         1,
         "",
         kUnknownFormat},
        {"a bad length, with an existing output untouched",
         {"join", "--length", "10 00", "@m1.txt", "@m2.txt", "-o", "@old.txt"},
         1,
         "",
         kBadValue,
         false,
         {{"old.txt", "keep me\n"}}},
        {"the second length is bad",
         {"join", "--length", "5", "--length", "1.5", "@m1.txt", "@m2.txt", "@m3.txt"},
         1,
         "",
         kBadValue},
        {"an unwritable output",
         {"join", "--length", "5", "@m1.txt", "@m2.txt", "-o", "@no/such/out.txt"},
         1,
         "",
         "Nie można zapisać pliku",
         true},
        {"no length", {"join", "@m1.txt", "@m2.txt"}, 2, "", "vorin-cli: ", true},
        {"a length too many",
         {"join", "--length", "1", "--length", "2", "@m1.txt", "@m2.txt"},
         2,
         "",
         "vorin-cli: ",
         true},
        {"one file only", {"join", "@m1.txt"}, 2, "", "vorin-cli: ", true},
        {"--length=1000 is no option", {"join", "--length=1000", "@m1.txt", "@m2.txt"}, 2, "", "vorin-cli: ", true},
        {"a missing value", {"join", "@m1.txt", "@m2.txt", "--length"}, 2, "", "vorin-cli: ", true},
        {"-o twice",
         {"join", "--length", "1", "@m1.txt", "@m2.txt", "-o", "@a", "-o", "@b"},
         2,
         "",
         "vorin-cli: ",
         true},
        {"usage comes before the files",
         {"join", "--fps", "25", "@missing.txt", "@m2.txt"},
         2,
         "",
         "vorin-cli: ",
         true},
    };
    // Rows run one after another in the same folder, so old.txt must come through each of the rows
    // that name it.
    for (const CommandCase& c : cases) Check(dir, c, Run(c.args));
}

// Prepares obstacles in the folder first, so that some parts can be written and others cannot.
TEST_F(JoinSplitCommand, SplitWritesEachPartThePageWouldSaveAndListsThem) {
    // An output pattern may lead into a folder; this one exists before the command runs.
    fs::create_directory(dir / "sub");
    // With the pattern "@%d/p.txt" the folder for part 1 exists and the one for part 2 does not,
    // so only the second part has nowhere to go.
    fs::create_directory(dir / "1");
    // Part 1 could be written over this file. It must keep its old bytes, because part 2 fails and
    // a split writes either all its parts or none.
    WriteBytes(dir / "1" / "p.txt", "old part\n");
    // A folder in the place of the second part's name. Part 1 could be written without trouble,
    // yet q1.txt must not appear.
    fs::create_directory(dir / "q2.txt");
    // Part 1 of the last device row goes through this link. Putting a new file under the name
    // would replace the link, which the check after the loop would notice.
    fs::create_symlink("/dev/null", dir / "dn1.txt");
    // Times in a part count from its cut, so with lengths 1000 and 500 frame 1600 becomes 100.
    // Each written file is listed on standard output, one line per name, which is why a line break
    // in a name is shown as \x0a and a backslash as \x5c. The list is part of the result: with
    // output sent to /dev/full, where writes fail, no part gets its name. A first part with no
    // lines is still written, while a last one that collected nothing is neither written nor
    // listed.
    const CommandCase cases[] = {
        {"three MDVD parts, each moved to zero",
         {"split", "--length", "1000", "--length", "500", "@joined.txt", "-o", "@sub/p%d.txt"},
         0,
         "@sub/p1.txt\n@sub/p2.txt\n@sub/p3.txt\n",
         "",
         false,
         {{"sub/p1.txt", "{10}{20}a\r\n"}, {"sub/p2.txt", "{200}{300}b\r\n"}, {"sub/p3.txt", "{100}{200}c\r\n"}}},
        {"no length: one part, the lines unchanged; every %d replaced",
         {"split", "@m2.txt", "-o", "@w%d-%d.txt"},
         0,
         "@w1-1.txt\n",
         "",
         false,
         {{"w1-1.txt", "{10}{50}Hi\r\n\r\n{1}{2}a}b\r\n"}}},
        {"an empty first part is written empty",
         {"split", "--length", "1000", "@late.txt", "-o", "@e%d.txt"},
         0,
         "@e1.txt\n@e2.txt\n",
         "",
         false,
         {{"e1.txt", ""}, {"e2.txt", "{500}{600}a\r\n"}}},
        {"a line break in a part's name is shown as \\x0a, a backslash as \\x5c, so a name is one line",
         {"split", "--length", "1000", "@late.txt", "-o", "@n\n\\%d.txt"},
         0,
         "@n\\x0a\\x5c1.txt\n@n\\x0a\\x5c2.txt\n",
         "",
         false,
         {{"n\n\\1.txt", ""}, {"n\n\\2.txt", "{500}{600}a\r\n"}}},
        {"a last part with nothing collected is not written",
         {"split", "--length", "1000", "@tail.txt", "-o", "@tl%d.txt"},
         0,
         "@tl1.txt\n",
         "",
         false,
         {{"tl1.txt", "{10}{20}a\r\n"}, {"tl2.txt", "<none>"}}},
        {"MPL2 parts cut at a length in milliseconds",
         {"split", "--length", "6000", "@p1.txt", "-o", "@mp%d.txt"},
         0,
         "@mp1.txt\n@mp2.txt\n",
         "",
         false,
         {{"mp1.txt", "[10][20]a\r\n"}, {"mp2.txt", "[10][]b\r\n"}}},
        {"SR parts carry the byte order mark",
         {"split", "--length", "60000", "@bom.srt", "-o", "@b%d.srt"},
         0,
         "@b1.srt\n@b2.srt\n",
         "",
         false,
         {{"b1.srt", kBom + "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n"},
          {"b2.srt", kBom + "1\r\n00:00:05,000 --> 00:00:06,000\r\nB\r\n"}}},
        {"WebVTT parts: each later one begins with the header and STYLE block, its cues moved to zero; a NOTE "
         "block between cues left out",
         {"split", "--length", "60000", "@joined.vtt", "-o", "@vp%d.vtt"},
         0,
         "@vp1.vtt\n@vp2.vtt\n",
         "",
         false,
         {{"vp1.vtt",
           Crlf("WEBVTT\n\nSTYLE\n::cue { color: yellow }\n\n1\n00:00:01.000 --> 00:00:02.000 line:90%\nRaz\n\n"
                "NOTE \xC5\x9Brodek\n\n")},
          {"vp2.vtt", Crlf("WEBVTT\n\nSTYLE\n::cue { color: yellow }\n\n00:00:01.500 --> 00:00:03.000\nDwa\n\n"
                           "00:00:04.000 --> 00:00:05.000\nTrzy\n")}}},
        {"ASS parts: each later one begins with the script head and the Format line in force; comments left out",
         {"split", "--length", "2000", "--length", "2500", "@joined.ass", "-o", "@ap%d.ass"},
         0,
         "@ap1.ass\n@ap2.ass\n@ap3.ass\n",
         "",
         false,
         {{"ap1.ass", Crlf("[Script Info]\nScriptType: v4.00+\n\n[Events]\n" + kAssFormat +
                           "\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Raz, dwa\n"
                           "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,uwaga\nFormat: Start, End, Text\n")},
          {"ap2.ass", Crlf("[Script Info]\nScriptType: v4.00+\n\n[Events]\n" + kAssFormat +
                           "\nFormat: Start, End, Text\nDialogue: 0:00:00.50,0:00:02.00,Trzy\n")},
          {"ap3.ass", Crlf("[Script Info]\nScriptType: v4.00+\n\n[Events]\n" + kAssFormat +
                           "\nFormat: Start, End, Text\nDialogue: 0:00:00.50,0:00:01.50,Cztery\n")}}},
        {"a part that cannot be written: no part is written, an existing one is untouched",
         {"split", "--length", "1000", "@late.txt", "-o", "@%d/p.txt"},
         1,
         "",
         "Nie można zapisać pliku",
         true,
         {{"1/p.txt", "old part\n"}, {"2/p.txt", "<none>"}}},
        {"a part whose name is a folder: nothing is written",
         {"split", "--length", "1000", "@late.txt", "-o", "@q%d.txt"},
         1,
         "",
         "Nie można zapisać pliku",
         true,
         {{"q1.txt", "<none>"}}},
        {"a list of files that cannot be printed: no part takes its name",
         {"split", "--length", "1000", "@late.txt", "-o", "@lst%d.txt", ">/dev/full"},
         1,
         "",
         "Nie można zapisać wyniku na standardowe wyjście.\n",
         false,
         {{"lst1.txt", "<none>"}, {"lst2.txt", "<none>"}}},
        {"a part whose target is a device is written into it",
         {"split", "--length", "1000", "@late.txt", "-o", "@dn%d.txt"},
         0,
         "@dn1.txt\n@dn2.txt\n",
         "",
         false,
         {{"dn2.txt", "{500}{600}a\r\n"}}},
        {"a bad length: nothing is written",
         {"split", "--length", "1000", "--length", "x", "@joined.txt", "-o", "@x%d.txt"},
         1,
         "",
         kBadValue,
         false,
         {{"x1.txt", "<none>"}}},
        {"an unrecognised file comes before a bad length",
         {"split", "--length", "x", "@none.txt", "-o", "@x%d.txt"},
         1,
         "",
         kUnknownFormat},
        {"an unreadable file", {"split", "@missing.txt", "-o", "@x%d.txt"}, 1, "", "Nie można odczytać pliku", true},
        {"no -o", {"split", "@joined.txt"}, 2, "", "vorin-cli: ", true},
        {"no %d in the pattern",
         {"split", "@joined.txt", "-o", "@old.txt"},
         2,
         "",
         "vorin-cli: ",
         true,
         {{"old.txt", "keep me\n"}}},
        {"two files", {"split", "@joined.txt", "@m1.txt", "-o", "@x%d.txt"}, 2, "", "vorin-cli: ", true},
        {"an unknown option", {"split", "--parts", "2", "@joined.txt", "-o", "@x%d.txt"}, 2, "", "vorin-cli: ", true},
    };
    // The files of the successful rows remain in the folder, so the search after the loop covers
    // them together with whatever the failed rows may have left.
    for (const CommandCase& c : cases) Check(dir, c, Run(c.args));
    // is_symlink looks at the link itself and does not follow it, so a plain file in its place
    // would fail here even with the right contents.
    EXPECT_TRUE(fs::is_symlink(dir / "dn1.txt")) << "the link to the device stays a link";
    // Nothing is left behind beside the targets.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find(".vorin-"), std::string::npos) << entry.path();
}

}  // namespace
