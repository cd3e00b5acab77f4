// SPDX-License-Identifier: GPL-3.0-or-later
// The shell completion made from the command table offers every command and
// every option that vorin-cli's own --help shows, and the values an option
// takes from a fixed set.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "TestFiles.h"

namespace {

using namespace vorin::testing;

// Runs the built vorin-cli and checks its bash and zsh completion scripts against what it prints.
// CommandsAndOptions reads the expected commands and options from the --help texts, and both tests
// loop over that result. The bash test calls the completion function through Offered and compares
// whole sets of words. The zsh test checks the script's syntax and searches its text, and is
// skipped where zsh is not installed.
const std::string kCli = std::string(VORIN_BINARY_DIR) + "/vorin-cli";
const std::string kBash = std::string(VORIN_BINARY_DIR) + "/completion/vorin-cli";
const std::string kZsh = std::string(VORIN_BINARY_DIR) + "/completion/_vorin-cli";

// Splits at any whitespace, so a text of blank lines gives no words. Offered relies on this:
// printf with an empty COMPREPLY still prints one newline.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The commands `vorin-cli --help` lists, each with the options its own
// --help shows in its usage line.
std::vector<std::pair<std::string, std::set<std::string>>> CommandsAndOptions(const fs::path& dir) {
    std::vector<std::pair<std::string, std::set<std::string>>> commands;
    std::istringstream lines(RunProgram(kCli, {"--help"}, dir).out);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> words = Words(line);
        // The size test comes first because words[1] is read after it. Lines such as "vorin-cli
        // --version" and the placeholder line name no command.
        if (words.size() < 2 || words[0] != "vorin-cli" || words[1][0] == '-' || words[1] == "POLECENIE") continue;
        const std::string usage = RunProgram(kCli, {words[1], "--help"}, dir).out;
        // Put in beforehand, so the set holds --help even if the usage line does not name it.
        std::set<std::string> options = {"--help"};
        // Looks at the first line alone, or at the whole text if it has no newline. Brackets and
        // dots come off the ends, so "[--fps" gives "--fps".
        for (std::string word : Words(usage.substr(0, usage.find('\n')))) {
            while (!word.empty() && word[0] == '[') word.erase(0, 1);
            while (!word.empty() && (word.back() == ']' || word.back() == '.')) word.pop_back();
            if (word.size() > 1 && word[0] == '-') options.insert(word);
        }
        commands.emplace_back(words[1], options);
    }
    return commands;
}

// What the bash completion offers for the words typed so far, the last one
// being completed.
std::set<std::string> Offered(const fs::path& dir, const std::vector<std::string>& typed) {
    std::string words;
    // The quotes keep an empty word as an array element of its own. A word with a single quote in
    // it would end the quoting early.
    for (const std::string& word : typed) words += " '" + word + "'";
    // COMP_CWORD is the index of the last word, so typed must not be empty: {"vorin-cli", ""}
    // gives 1.
    const std::string script = "source '" + kBash + "'; COMP_WORDS=(" + words +
                               "); COMP_CWORD=" + std::to_string(typed.size() - 1) +
                               "; _vorin_cli; printf '%s\\n' \"${COMPREPLY[@]}\"";
    const CommandRun run = RunProgram("bash", {"--norc", "-c", script}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> offered = Words(run.out);
    return {offered.begin(), offered.end()};
}

TEST(Completion, BashOffersEveryCommandOptionAndFixedValue) {
    TempDir dir("vorin-completion");
    ASSERT_TRUE(dir.ok());
    const auto commands = CommandsAndOptions(dir.path());
    // Stops here if the help text yields too few commands; with an empty list the loop below would
    // pass without checking anything.
    ASSERT_GE(commands.size(), 10u);
    const std::set<std::string> first = Offered(dir.path(), {"vorin-cli", ""});
    for (const auto& [name, options] : commands) {
        EXPECT_TRUE(first.count(name)) << name;
        const std::set<std::string> offered = Offered(dir.path(), {"vorin-cli", name, "-"});
        // Equality also fails on an offered option that the usage line does not show.
        EXPECT_EQ(offered, options) << name;
    }
    EXPECT_TRUE(first.count("--help") && first.count("--version"));
    EXPECT_EQ(Offered(dir.path(), {"vorin-cli", "convert", "--to", ""}),
              (std::set<std::string>{"tm", "mdvd", "sr", "mpl2", "vtt", "ass"}));
    EXPECT_EQ(Offered(dir.path(), {"vorin-cli", "recode", "a.txt", "--to", "utf-8"}),
              (std::set<std::string>{"utf-8", "utf-8-bom"}));
    // A value that is a number is not completed; a file is.
    EXPECT_TRUE(Offered(dir.path(), {"vorin-cli", "shift", "--by", ""}).empty());
    WriteBytes(dir / "napisy.srt", "");
    EXPECT_EQ(Offered(dir.path(), {"vorin-cli", "detect", "nap"}), (std::set<std::string>{"napisy.srt"}));
}

TEST(Completion, ZshNamesEveryCommandAndOption) {
    TempDir dir("vorin-completion");
    ASSERT_TRUE(dir.ok());
    if (RunProgram("sh", {"-c", "command -v zsh"}, dir.path()).status != 0) GTEST_SKIP() << "zsh is not installed";
    const CommandRun syntax = RunProgram("zsh", {"-n", kZsh}, dir.path());
    EXPECT_EQ(syntax.status, 0) << syntax.err;
    const std::string script = ReadBytes(kZsh);
    // zsh's completion system reads the #compdef tag from the first line, so it has to stand at
    // position 0.
    EXPECT_EQ(script.rfind("#compdef vorin-cli\n", 0), 0u);
    for (const auto& [name, options] : CommandsAndOptions(dir.path())) {
        const std::size_t begin = script.find("\n        " + name + ")\n");
        ASSERT_NE(begin, std::string::npos) << name;
        // The entry runs from the command's case label to the next ";;", so an option of another
        // command does not count.
        const std::string entry = script.substr(begin, script.find(";;", begin) - begin);
        for (const std::string& option : options)
            EXPECT_TRUE(entry.find("'" + option) != std::string::npos || entry.find("'*" + option) != std::string::npos)
                << name << " " << option;
    }
}

}  // namespace
