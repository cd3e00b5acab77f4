// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that meet each other or an end: two vorin-cli commands writing one
// hard-linked file at once, a command told to end (Ctrl-C, SIGTERM, SIGHUP)
// or killed in the middle of writing. The file always holds one whole result
// or its old bytes, and nothing is left beside it. Every test is bounded in
// rounds and in time.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FailureSupport.h"
#include "RunCommand.h"
#include "TestFiles.h"

namespace vorin::testing {
namespace {

// `count` SR subtitles whose text carries `tag`.
std::string Subtitles(int count, const std::string& tag) {
    std::string text;
    char block[200];
    for (int k = 0; k < count; ++k) {
        const long start = 1000 + k * 900L, end = start + 700;
        std::snprintf(block, sizeof block, "%d\r\n%02ld:%02ld:%02ld,%03ld --> %02ld:%02ld:%02ld,%03ld\r\n%s %d\r\n\r\n",
                      k + 1, start / 3600000, start / 60000 % 60, start / 1000 % 60, start % 1000, end / 3600000,
                      end / 60000 % 60, end / 1000 % 60, end % 1000, tag.c_str(), k);
        text += block;
    }
    return text;
}

// A vorin-cli started in the background, its output thrown away.
pid_t Start(const std::vector<std::string>& args) {
    std::vector<std::string> strings{std::string(VORIN_BINARY_DIR) + "/vorin-cli"};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// The names in `folder` that a save left behind.
std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".vorin-") != std::string::npos) left.push_back(name);
    }
    return left;
}

class SaveRace : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(work.ok());
        WriteBytes(work / "a.srt", Subtitles(kCount, "pierwszy"));
        WriteBytes(work / "b.srt", Subtitles(kCount, "drugi"));
        // What each input becomes, made once without any race.
        for (const char* name : {"a", "b"}) {
            const CommandRun run = RunCommand(
                {"convert", "--to", "mdvd", "--fps", "25", work.file(name + std::string(".srt"))}, work.path());
            ASSERT_EQ(run.status, 0) << run.err;
            results.push_back(run.out);
        }
        fs::create_directory(work / "out");
    }

    // A target with a second name elsewhere, so that it is written in place.
    fs::path HardLinkedTarget() {
        const fs::path target = work / "out" / "film.txt";
        WriteBytes(target, kOld);
        fs::create_directory(work / "elsewhere");
        fs::create_hard_link(target, work / "elsewhere" / "film.txt");
        return target;
    }

    std::vector<std::string> Convert(const char* input, const fs::path& target) {
        return {"convert", "--to", "mdvd", "--fps", "25", work.file(input), "-o", target.string()};
    }

    static constexpr int kCount = 60000;
    const std::string kOld = "the target as it was before\r\n";
    TempDir work{"vorin-saverace"};
    std::vector<std::string> results;
};

TEST_F(SaveRace, TwoSavesOfAHardLinkedFileAtOnceLeaveOneWholeResult) {
    const fs::path target = HardLinkedTarget();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int round = 0; round < 40 && std::chrono::steady_clock::now() < deadline; ++round) {
        const pid_t first = Start(Convert("a.srt", target));
        const pid_t second = Start(Convert("b.srt", target));
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        const int firstStatus = Wait(first), secondStatus = Wait(second);
        EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << round;
        EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0) << round;
        const std::string saved = ReadBytes(target);
        EXPECT_TRUE(saved == results[0] || saved == results[1]) << "round " << round << ": neither result";
        EXPECT_EQ(ReadBytes(work / "elsewhere" / "film.txt"), saved);
        EXPECT_EQ(Leftovers(work / "out"), std::vector<std::string>{}) << round;
    }
}

// Ended by a signal at any moment of the save, a command leaves the target
// with its old bytes or the new ones, and removes its temporary file; one
// written in place gets its old bytes back.
TEST_F(SaveRace, ASaveEndedByASignalLeavesTheOldBytesOrTheNewAndNothingBeside) {
    std::mt19937 random(23);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int rounds = 0;
    for (const bool inPlace : {false, true}) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            for (int round = 0; round < 6 && std::chrono::steady_clock::now() < deadline; ++round, ++rounds) {
                std::error_code ignored;
                fs::remove_all(work / "out", ignored);
                fs::remove_all(work / "elsewhere", ignored);
                fs::create_directory(work / "out");
                fs::path target = work / "out" / "film.txt";
                if (inPlace)
                    target = HardLinkedTarget();
                else
                    WriteBytes(target, kOld);
                const pid_t pid = Start(Convert("a.srt", target));
                ASSERT_GT(pid, 0);
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
                ::kill(pid, signal);
                const int status = Wait(pid);
                const std::string saved = ReadBytes(target);
                SCOPED_TRACE("signal " + std::to_string(signal) + (inPlace ? ", in place" : "") + ", round " +
                             std::to_string(round));
                EXPECT_TRUE(saved == kOld || saved == results[0]) << saved.size() << " bytes";
                // Either the command was done before the signal came, or the signal ended it.
                EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                            (WIFSIGNALED(status) && WTERMSIG(status) == signal))
                    << status;
                EXPECT_EQ(Leftovers(work / "out"), std::vector<std::string>{});
            }
        }
    }
    EXPECT_GT(rounds, 0);
}

// Killed outright while it writes in place, a save can leave the file torn,
// with its old bytes kept beside it; the next save puts them back first and
// then writes its own result whole.
TEST_F(SaveRace, TheSaveAfterOneKilledInPlaceStartsFromTheOldBytes) {
    std::mt19937 random(5);
    const fs::path target = HardLinkedTarget();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int round = 0; round < 16 && std::chrono::steady_clock::now() < deadline; ++round) {
        WriteBytes(target, kOld);
        const pid_t pid = Start(Convert("a.srt", target));
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        ::kill(pid, SIGKILL);
        Wait(pid);
        const std::string saved = ReadBytes(target);
        const fs::path kept = work / "out" / "film.txt.vorin-old";
        if (fs::exists(kept)) {
            EXPECT_EQ(ReadBytes(kept), kOld) << round;
        } else {
            EXPECT_TRUE(saved == kOld || saved == results[0]) << round << ": torn, and nothing kept";
        }
        // The next save, of another result, finds what was left.
        const CommandRun run = RunCommand(Convert("b.srt", target), work.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadBytes(target), results[1]) << round;
        for (const std::string& name : Leftovers(work / "out")) {
            // A temporary of the killed one is only ever a private file of its own name.
            EXPECT_EQ(name.rfind("film.txt.vorin-", 0), 0u) << name;
            EXPECT_NE(name, "film.txt.vorin-old");
            fs::remove(work / "out" / name);
        }
    }
}

// split makes every part ready before any takes its name, but the renames
// themselves cannot be undone: when a later one fails, the message says which
// parts are saved already. The second part's folder is a file system made
// read-only between the two, while split waits for its list of names to be
// read (its standard output is a full pipe).
TEST_F(SaveRace, SplitSaysWhichPartsAreSavedWhenALaterRenameFails) {
    if (!IsRoot()) GTEST_SKIP() << "only root mounts a file system to make read-only";
#if !defined(__x86_64__)
    GTEST_SKIP() << "the wait below knows the number of write() on x86-64 only";
#endif
    const fs::path parts = work / "parts";
    fs::create_directories(parts / "1");
    fs::create_directories(parts / "2");
    if (::mount("tmpfs", (parts / "2").c_str(), "tmpfs", 0, "size=16m") != 0) GTEST_SKIP() << "no tmpfs here";
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const int room = ::fcntl(out[1], F_SETPIPE_SZ, 4096);
    ASSERT_GT(room, 0);
    const std::string filler(static_cast<std::size_t>(room), 'x');
    ASSERT_EQ(::write(out[1], filler.data(), filler.size()), room);
    const std::string program = std::string(VORIN_BINARY_DIR) + "/vorin-cli";
    const std::string errPath = (work / "stderr").string();
    std::vector<std::string> strings{
        program, "split", "--length", "600000", work.file("a.srt"), "-o", (parts / "%d" / "p.txt").string()};
    std::vector<char*> argv;
    for (std::string& arg : strings) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // Both parts are ready when split prints their names, into the full
    // pipe, where it waits: in the system call write(1, ...).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const fs::path call = "/proc/" + std::to_string(pid) + "/syscall";
    while (std::chrono::steady_clock::now() < deadline && ReadBytes(call).rfind("1 0x1 ", 0) != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool readOnly = ::mount(nullptr, (parts / "2").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    char buffer[4096];
    while (::read(out[0], buffer, sizeof buffer) > 0) {
    }
    ::close(out[0]);
    const int status = Wait(pid);
    ::umount2((parts / "2").c_str(), MNT_DETACH);
    ASSERT_TRUE(readOnly) << "the second part's folder could not be made read-only";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    const std::string err = ReadBytes(errPath);
    EXPECT_EQ(err, "Nie można zapisać pliku \"" + (parts / "2" / "p.txt").string() +
                       "\": system plików jest tylko do odczytu. Zapisane są już wcześniejsze części: \"" +
                       (parts / "1" / "p.txt").string() + "\".\n");
    EXPECT_TRUE(fs::exists(parts / "1" / "p.txt"));
    EXPECT_EQ(Leftovers(parts / "1"), std::vector<std::string>{});
}

}  // namespace
}  // namespace vorin::testing
