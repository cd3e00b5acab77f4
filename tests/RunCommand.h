#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs programs in end-to-end tests: RunProgram and RunCommand (the built
// vorin-cli) pass the arguments as they are, without a shell, and keep the
// captured output outside the folder whose listing a test checks; RunCli goes
// through the shell, for tests that redirect the program's output themselves.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "TestFiles.h"

extern char** environ;

namespace vorin::testing {

struct CommandRun {
    int status = -1;  // exit status, -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` with `args` in `dir` as its working folder, with the test's
// environment and `env` ("NAME=value" each) on top of it; stdout and stderr
// are collected through files outside that folder's listing.
inline CommandRun RunProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
                             const std::vector<std::string>& env = {}) {
    const fs::path capture = dir.parent_path() / (dir.filename().string() + ".capture");
    fs::create_directories(capture);
    const std::string outPath = (capture / "stdout").string();
    const std::string errPath = (capture / "stderr").string();

    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argvStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    // A variable given in `env` replaces the inherited one of that name.
    std::vector<std::string> envStrings(env);
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string inherited = *e;
        const std::string name = inherited.substr(0, inherited.find('=') + 1);
        bool replaced = false;
        for (const std::string& given : env) replaced = replaced || given.compare(0, name.size(), name) == 0;
        if (!replaced) envStrings.push_back(inherited);
    }
    std::vector<char*> envp;
    for (std::string& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    CommandRun run;
    pid_t pid;
    if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadBytes(outPath);
    run.err = ReadBytes(errPath);
    std::error_code ignored;
    fs::remove_all(capture, ignored);
    return run;
}

// Runs the built vorin-cli with `args` in `dir`.
inline CommandRun RunCommand(const std::vector<std::string>& args, const fs::path& dir) {
    return RunProgram(std::string(VORIN_BINARY_DIR) + "/vorin-cli", args, dir);
}

using CliResult = CommandRun;

// Runs vorin-cli with `args` (already quoted for the shell) and collects its
// exit status, standard output and standard error; stderr goes through a file
// in `dir`.
inline CliResult RunCli(const std::string& args, const std::filesystem::path& dir) {
    const std::filesystem::path errFile = dir / "stderr.txt";
    const std::string command =
        std::string("'") + VORIN_BINARY_DIR + "/vorin-cli' " + args + " 2>'" + errFile.string() + "'";
    CliResult run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, "", "popen failed"};
    std::array<char, 4096> buffer{};
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadBytes(errFile);
    std::filesystem::remove(errFile);
    return run;
}

// One row of a command table: what vorin-cli must give for `args`.
struct CommandRow {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;  // exact, or its beginning for usage faults
};

// Runs the row's command in `dir` and checks its status, its output and its
// message, which is always one line.
inline void CheckCommandRow(const CommandRow& c, const fs::path& dir) {
    const CommandRun run = RunCommand(c.args, dir);
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_EQ(run.out, c.out) << c.what;
    if (c.status == 0 || c.err.back() == '\n') {
        EXPECT_EQ(run.err, c.err) << c.what;
    } else {
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.what << ": " << run.err;
    }
    if (!run.err.empty()) {
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.what;
    }
}

}  // namespace vorin::testing
