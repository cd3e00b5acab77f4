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

const std::string kWindow = std::string(VORIN_BINARY_DIR) + "/vorin";
const std::string kCli = std::string(VORIN_BINARY_DIR) + "/vorin-cli";

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
    TempDir dir("vorin-cmdline");
    ASSERT_TRUE(dir.ok());
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string start;  // what standard output begins with
    };
    const Case cases[] = {
        {kCli, {"--version"}, std::string("vorin-cli ") + VORIN_VERSION + "\nLicencja GPL-3.0-or-later: "},
        {kCli, {"--help"}, "Użycie:\n  vorin-cli detect FILE\n"},
        {kCli, {"-h"}, "Użycie:\n  vorin-cli detect FILE\n"},
        {kCli, {"convert", "--help"}, "Użycie: vorin-cli convert --to "},
        {kCli, {"shift", "in.txt", "--by", "1:0:0", "-h"}, "Użycie: vorin-cli shift --by "},
        {kWindow, {"--version"}, std::string("vorin ") + VORIN_VERSION + "\nLicencja GPL-3.0-or-later: "},
        {kWindow, {"--help"}, "Użycie: vorin [PLIK...]\n"},
        {kWindow, {"some.srt", "-h"}, "Użycie: vorin [PLIK...]\n"},
    };
    for (const Case& c : cases) {
        // No display: the window answers these before the toolkit starts.
        const CommandRun run =
            RunProgram(c.program, c.args, dir.path(), {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="});
        const std::string what = c.program + " " + c.args.back();
        EXPECT_EQ(run.status, 0) << what << ": " << run.err;
        EXPECT_EQ(run.out.rfind(c.start, 0), 0u) << what << ":\n" << run.out;
        EXPECT_EQ(run.err, "") << what;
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
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

// The toolkit's own options (-style) are left to it; what else looks like an
// option is refused before the window opens, so with a display or without.
TEST(CommandLine, WindowRefusesAnOptionItDoesNotKnow) {
    TempDir dir("vorin-cmdline");
    ASSERT_TRUE(dir.ok());
    for (const std::string platform : {"offscreen", ""}) {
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
        const std::string name = rest.substr(0, rest.find(' '));
        if (name == "POLECENIE" || name.rfind("--", 0) == 0) continue;
        commands.emplace_back(name, rest.substr(name.size()));
    }
    return commands;
}

TEST(CommandLine, EveryListedCommandHasItsOwnHelpAndAManualEntry) {
    TempDir dir("vorin-cmdline");
    ASSERT_TRUE(dir.ok());
    const std::string manual = ReadBytes(std::string(VORIN_SOURCE_DIR) + "/packaging/vorin-cli.1.in");
    const auto commands = ListedCommands(RunProgram(kCli, {"--help"}, dir.path()).out);
    ASSERT_GE(commands.size(), 6u);
    for (const auto& [name, arguments] : commands) {
        const CommandRun run = RunProgram(kCli, {name, "--help"}, dir.path());
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(run.out.rfind("Użycie: vorin-cli " + name + arguments + "\n\n", 0), 0u) << run.out;
        EXPECT_GT(run.out.size(), ("Użycie: vorin-cli " + name + arguments + "\n\n").size()) << name;
        EXPECT_NE(manual.find("\n.BI \"" + name + " "), std::string::npos)
            << "packaging/vorin-cli.1.in has no entry for the command " << name
            << ": add a .TP paragraph beginning .BI \"" << name << " ...\" under COMMANDS";
    }
}

}  // namespace
