// SPDX-License-Identifier: GPL-3.0-or-later
// What both programs say about themselves: --help and --version on standard
// output with exit 0, without a display, and one usage line per command of
// vorin-cli that its own --help and the manual page agree with.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "TestFiles.h"
#include "Version.h"

namespace {

using namespace vorin::testing;

// Runs the two built programs as child processes and compares exit status, standard output and
// standard error with expected text. Each test makes its own temporary folder and hands it to
// RunProgram as the working folder, together with the environment variables that matter to the
// case. Two tests walk tables of cases, two check refusals, which exit with 2, and the last takes
// the command list out of the program's own help through ListedCommands, then holds each command's
// help and both manual page sources against it.
const std::string kWindow = std::string(VORIN_BINARY_DIR) + "/vorin";
const std::string kCli = std::string(VORIN_BINARY_DIR) + "/vorin-cli";

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
    TempDir dir("vorin-cmdline");
    // When the folder could not be made its path is empty, and RunProgram would have no working
    // folder to start the program in, so the test stops here.
    ASSERT_TRUE(dir.ok());
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string start;  // what standard output begins with
    };
    // The expected texts are Polish and these runs set no language variable, so they rest on the
    // locale the tests inherit. The named inputs are never created: help has to be answered before
    // any file is opened, even when it comes last, as in "shift in.txt --by 1:0:0 -h".
    const Case cases[] = {
        {kCli, {"--version"}, std::string("vorin-cli ") + VORIN_VERSION + "\nLicencja GPL-3.0-or-later: "},
        {kCli, {"--help"}, "Użycie:\n  vorin-cli detect PLIK\n"},
        {kCli, {"-h"}, "Użycie:\n  vorin-cli detect PLIK\n"},
        {kCli, {"convert", "--help"}, "Użycie: vorin-cli convert --to "},
        {kCli, {"shift", "in.txt", "--by", "1:0:0", "-h"}, "Użycie: vorin-cli shift --by "},
        {kWindow, {"--version"}, std::string("vorin ") + VORIN_VERSION + "\nLicencja GPL-3.0-or-later: "},
        {kWindow, {"--help"}, "Użycie: vorin [PLIK...]\n"},
        {kWindow, {"some.srt", "-h"}, "Użycie: vorin [PLIK...]\n"},
    };
    // RunProgram lets these entries replace inherited ones of the same name, so a display in the
    // tester's session does not reach the program.
    for (const Case& c : cases) {
        // No display: the window answers these before the toolkit starts.
        const CommandRun run =
            RunProgram(c.program, c.args, dir.path(), {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="});
        const std::string what = c.program + " " + c.args.back();
        EXPECT_EQ(run.status, 0) << what << ": " << run.err;
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // for a matching beginning and npos otherwise.
        EXPECT_EQ(run.out.rfind(c.start, 0), 0u) << what << ":\n" << run.out;
        EXPECT_EQ(run.err, "") << what;
    }
}

// Both programs speak the user's language before any window opens: English
// where the locale asks for it, Polish where it is Polish or a language
// without a translation.
TEST(CommandLine, HelpAndMessagesInTheLanguageOfTheLocale) {
    TempDir dir("vorin-cmdline");
    ASSERT_TRUE(dir.ok());
    // LC_ALL and LC_MESSAGES would outrank LANG, so both are emptied to let LANG decide whatever
    // the tester's session holds. LANGUAGE is a list of preferences: with "de:en" there is no
    // German translation, so the next entry gives English, while German in LANG alone ends in
    // Polish.
    auto locale = [](const std::string& lang, const std::string& language = "") {
        return std::vector<std::string>{"LANGUAGE=" + language, "LC_ALL=",  "LC_MESSAGES=",    "LANG=" + lang,
                                        "QT_QPA_PLATFORM=",     "DISPLAY=", "WAYLAND_DISPLAY="};
    };
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::vector<std::string> env;
        int status;
        std::string out;  // what standard output begins with
        // Compared whole, unlike the beginning in `out`, so a changed wording or an extra warning
        // fails the row.
        std::string err;
    };
    const Case cases[] = {
        {kCli, {"--help"}, locale("en_US.UTF-8"), 0, "Usage:\n  vorin-cli detect FILE\n", ""},
        {kCli, {"--help"}, locale("pl_PL.UTF-8"), 0, "Użycie:\n  vorin-cli detect PLIK\n", ""},
        {kCli, {"--help"}, locale("de_DE.UTF-8"), 0, "Użycie:\n  vorin-cli detect PLIK\n", ""},
        {kCli, {"--help"}, locale("de_DE.UTF-8", "de:en"), 0, "Usage:\n  vorin-cli detect FILE\n", ""},
        {kCli, {"shift", "--help"}, locale("en_GB.UTF-8"), 0, "Usage: vorin-cli shift --by OFFSET [--fps RATE]", ""},
        {kCli,
         {"shift", "--help"},
         locale("pl_PL.UTF-8"),
         0,
         "Użycie: vorin-cli shift --by PRZESUNIĘCIE [--fps KLATKI]",
         ""},
        {kCli, {"--version"}, locale("en_US.UTF-8"), 0, std::string("vorin-cli ") + VORIN_VERSION + "\nLicence ", ""},
        {kCli,
         {"frobnicate"},
         locale("en_US.UTF-8"),
         2,
         "",
         "vorin-cli: unknown command: frobnicate (vorin-cli --help)\n"},
        {kCli,
         {"frobnicate"},
         locale("pl_PL.UTF-8"),
         2,
         "",
         "vorin-cli: nieznane polecenie: frobnicate (vorin-cli --help)\n"},
        {kCli, {"detect", "--fps", "25", "a.txt"}, locale("en_US.UTF-8"), 2, "", "vorin-cli: unknown option: --fps\n"},
        {kWindow, {"--help"}, locale("en_US.UTF-8"), 0, "Usage: vorin [FILE...]\n", ""},
        {kWindow, {"--help"}, locale("pl_PL.UTF-8"), 0, "Użycie: vorin [PLIK...]\n", ""},
        {kWindow, {"--bogus"}, locale("en_US.UTF-8"), 2, "", "vorin: unknown option: --bogus (vorin --help)\n"},
    };
    for (const Case& c : cases) {
        const CommandRun run = RunProgram(c.program, c.args, dir.path(), c.env);
        // Index 3 is the LANG entry of the list that `locale` builds; reordering that list would
        // change this label.
        const std::string what = c.program + " " + c.args[0] + " " + c.env[3];
        EXPECT_EQ(run.status, c.status) << what << ": " << run.err;
        EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << what << ":\n" << run.out;
        EXPECT_EQ(run.err, c.err) << what;
    }
}

TEST(CommandLine, CliWithoutACommandSaysSoInOneLine) {
    TempDir dir("vorin-cmdline");
    ASSERT_TRUE(dir.ok());
    // An argument quoted in the message keeps it one line, whatever it holds.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--helpme"}, {"-v"}, {"no\nsuch"}, {"convert", "--to", "tm\r\nx", "a.txt"}}) {
        const CommandRun run = RunProgram(kCli, args, dir.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("vorin-cli: ", 0), 0u) << run.err;
        // The first newline must also be the last character. With empty text both sides would be
        // npos and agree, so it is the check of the beginning above that catches a missing
        // message.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

// The toolkit's own options (-style) are left to it; what else looks like an
// option is refused before the window opens, so with a display or without.
TEST(CommandLine, WindowRefusesAnOptionItDoesNotKnow) {
    TempDir dir("vorin-cmdline");
    ASSERT_TRUE(dir.ok());
    for (const std::string platform : {"offscreen", ""}) {
        // The unknown option stands behind two of the toolkit's own, one with a separate value and
        // one joined by "=". Naming --bogus in the message shows that the others, and the value
        // "fusion", were passed over.
        const CommandRun run = RunProgram(kWindow, {"-style", "fusion", "--platformtheme=x", "--bogus", "a.srt"},
                                          dir.path(), {"QT_QPA_PLATFORM=" + platform, "DISPLAY=", "WAYLAND_DISPLAY="});
        EXPECT_EQ(run.status, 2) << platform;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "vorin: nieznana opcja: --bogus (vorin --help)\n") << platform;
    }
}

// The commands as `vorin-cli --help` lists them: "  vorin-cli NAME ARGUMENTS".
std::vector<std::pair<std::string, std::string>> ListedCommands(const std::string& help) {
    std::vector<std::pair<std::string, std::string>> commands;
    std::istringstream lines(help);
    const std::string lead = "  vorin-cli ";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(lead, 0) != 0) continue;
        const std::string rest = line.substr(lead.size());
        // Without a space find gives npos, so the whole rest is the name and the arguments come
        // out empty.
        const std::string name = rest.substr(0, rest.find(' '));
        // General lines, with the Polish word for "command" in place of a name or with an option
        // there, describe no single command.
        if (name == "POLECENIE" || name.rfind("--", 0) == 0) continue;
        // The arguments keep their leading space: "detect PLIK" gives "detect" and " PLIK", so
        // joining the two restores the listed line exactly.
        commands.emplace_back(name, rest.substr(name.size()));
    }
    return commands;
}

TEST(CommandLine, EveryListedCommandHasItsOwnHelpAndAManualEntry) {
    TempDir dir("vorin-cmdline");
    ASSERT_TRUE(dir.ok());
    const std::string manual = ReadBytes(std::string(VORIN_SOURCE_DIR) + "/packaging/vorin-cli.1.in");
    const std::string polish = ReadBytes(std::string(VORIN_SOURCE_DIR) + "/packaging/pl/vorin-cli.1.in");
    const auto commands = ListedCommands(RunProgram(kCli, {"--help"}, dir.path()).out);
    // An empty list would let the loop below pass without checking anything, for example after a
    // change in the layout of the help.
    ASSERT_GE(commands.size(), 6u);
    for (const auto& [name, arguments] : commands) {
        const CommandRun run = RunProgram(kCli, {name, "--help"}, dir.path());
        EXPECT_EQ(run.status, 0) << name;
        // The command's own usage line must repeat the general help word for word and be followed
        // by a blank line; the next check wants some text after it.
        EXPECT_EQ(run.out.rfind("Użycie: vorin-cli " + name + arguments + "\n\n", 0), 0u) << run.out;
        EXPECT_GT(run.out.size(), ("Użycie: vorin-cli " + name + arguments + "\n\n").size()) << name;
        // The newline ties the match to the start of a line, and the space after the name keeps a
        // longer command with the same beginning from counting as this one.
        EXPECT_NE(manual.find("\n.BI \"" + name + " "), std::string::npos)
            << "packaging/vorin-cli.1.in has no entry for the command " << name
            << ": add a .TP paragraph beginning .BI \"" << name << " ...\" under COMMANDS";
        EXPECT_NE(polish.find("\n.BI \"" + name + " "), std::string::npos)
            << "packaging/pl/vorin-cli.1.in has no entry for the command " << name
            << ": add a .TP paragraph beginning .BI \"" << name << " ...\" under POLECENIA";
    }
}

}  // namespace
