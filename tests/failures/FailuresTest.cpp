// SPDX-License-Identifier: GPL-3.0-or-later
// Every way reading or writing a file can fail, through every vorin-cli command
// that reads or writes: the command gives one clear line and exit 1, leaves an
// existing target byte for byte as it was and leaves no temporary file behind.
// A command whose output is its own input succeeds and writes the right bytes.
//
// Permissions do not stop root, so when the tests run as root a read-only
// folder and a full disk are file systems mounted here (a tmpfs remounted
// read-only, a tmpfs of 64 KiB filled up), and a file without read permission
// is read by the command with root's exemption from permissions switched off.
// Otherwise chmod makes them, and /dev/full stands for the full disk. A row is
// skipped only when the machine allows none of these.

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "FailureSupport.h"
#include "RunCommand.h"
#include "TestFiles.h"
#include "media/AviWriter.h"

namespace vorin::testing {
namespace {

namespace fs = std::filesystem;

enum class Fault {
    Missing,  // the file (or, for a target, its folder) does not exist
    Folder,   // a folder stands where the file should be
    NoReadPermission,
    ReadOnlyFolder,  // the target's folder cannot be written
    FullDisk,        // the target's file system has no room left
    FullDevice,      // the target is a device that takes no bytes (/dev/full)
    FullStdout,      // the output goes to a standard output that takes no bytes
    OutputIsInput,   // the target is the input itself: this one succeeds
};

enum class Where { Input, SecondInput, Output };

struct Row {
    const char* command;
    Fault fault;
    Where where;
};

// The commands, the files they read, and where their output goes. {in} and
// {in2} are subtitle files, {video} an AVI file, {out} a target file and
// {parts} split's pattern of target files.
struct Command {
    const char* name;
    const char* args;
    bool writesFile;
};

const Command kCommands[] = {
    {"detect", "detect {in}", false},
    {"convert", "convert --to mdvd --fps 25 {in} -o {out}", true},
    {"shift", "shift --by 0:0:5 {in} -o {out}", true},
    {"join", "join --length 90000 {in} {in2} -o {out}", true},
    {"split", "split --length 60000 {in} -o {parts}", true},
    {"probe", "probe {video}", false},
};

const Command& CommandOf(const Row& row) {
    for (const Command& command : kCommands)
        if (std::string(command.name) == row.command) return command;
    throw std::logic_error("no such command");
}

// Two SR parts with a block on each side of one minute, so that split makes two
// part files and join moves the second part.
const std::string kPart1 =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nPierwszy\r\n\r\n2\r\n00:01:05,000 --> 00:01:06,000\r\nDrugi\r\n\r\n";
const std::string kPart2 = "1\r\n00:00:03,000 --> 00:00:04,000\r\nTrzeci\r\n\r\n";
const std::string kOld = "the target as it was before\r\n";

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
}

class Failures : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        ASSERT_TRUE(work.ok() && capture.ok());
        dir = work.path();
    }

    void TearDown() override {
        // Mounts go in the reverse order, before the folders are removed.
        for (auto it = mounts.rbegin(); it != mounts.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
        for (const fs::path& path : locked) {
            std::error_code ignored;
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }

    // A tmpfs at `where`; false when this process may not mount one.
    bool Mount(const fs::path& where, const char* options) {
        fs::create_directory(where);
        if (::mount("tmpfs", where.c_str(), "tmpfs", 0, options) != 0) return false;
        mounts.push_back(where);
        return true;
    }

    bool RemountReadOnly(const fs::path& where) {
        return ::mount(nullptr, where.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    void Lock(const fs::path& path, fs::perms perms) {
        fs::permissions(path, perms);
        locked.push_back(path);
    }

    TempDir work{"vorin-failures"};
    TempDir capture{"vorin-failures-capture"};
    fs::path dir;
    std::vector<fs::path> mounts;
    std::vector<fs::path> locked;
};

void PrintTo(const Row& row, std::ostream* out);

std::string Describe(const ::testing::TestParamInfo<Row>& info) {
    static const char* const faults[] = {"Missing",  "Folder",     "NoReadPermission", "ReadOnlyFolder",
                                         "FullDisk", "FullDevice", "FullStdout",       "OutputIsInput"};
    static const char* const places[] = {"Input", "SecondInput", "Output"};
    return std::string(info.param.command) + "_" + places[static_cast<int>(info.param.where)] + "_" +
           faults[static_cast<int>(info.param.fault)];
}

TEST_P(Failures, GiveOneLineAndExit1AndLoseNothing) {
    const Row row = GetParam();
    const Command& command = CommandOf(row);
    const bool split = std::string(row.command) == "split";
    const bool probe = std::string(row.command) == "probe";

    // The files every command starts from.
    fs::path in = dir / "part1.srt";
    fs::path in2 = dir / "part2.srt";
    fs::path video = dir / "film.avi";
    Write(in, kPart1);
    Write(in2, kPart2);
    ASSERT_TRUE(WriteAvi(video.string(), AviLayout{}));
    fs::path targetFolder = dir / "out";
    fs::create_directory(targetFolder);
    fs::path out = targetFolder / "result.txt";
    std::string parts = (targetFolder / "part%d.srt").string();

    // The input the row spoils.
    const fs::path& input = row.where == Where::SecondInput ? in2 : probe ? video : in;
    std::string redirect;
    std::string reason;
    bool readOnlyByMount = false;
    bool needsNoRoot = false;

    switch (row.fault) {
        case Fault::Missing:
            if (row.where == Where::Output) {
                targetFolder = dir / "nowhere";
                out = targetFolder / "result.txt";
                parts = (targetFolder / "part%d.srt").string();
            } else {
                fs::remove(input);
            }
            reason = probe ? "plik nie istnieje" : "plik lub folder nie istnieje";
            break;
        case Fault::Folder:
            if (row.where == Where::Output) {
                fs::create_directory(split ? targetFolder / "part1.srt" : out);
            } else {
                fs::remove(input);
                fs::create_directory(input);
            }
            reason = "to jest folder, nie plik";
            break;
        case Fault::NoReadPermission:
            Lock(input, fs::perms::none);
            if (IsRoot()) {
                if (!WithoutRootPowers::Possible())
                    GTEST_SKIP() << "root may not give up its exemption from permissions here";
                needsNoRoot = true;
            }
            reason = "brak uprawnień";
            break;
        case Fault::ReadOnlyFolder:
            targetFolder = dir / "locked";
            out = targetFolder / "result.txt";
            parts = (targetFolder / "part%d.srt").string();
            if (IsRoot() && Mount(targetFolder, "size=1m,mode=0755")) {
                Write(split ? targetFolder / "part1.srt" : out, kOld);
                ASSERT_TRUE(RemountReadOnly(targetFolder));
                readOnlyByMount = true;
            } else {
                if (IsRoot() && !WithoutRootPowers::Possible())
                    GTEST_SKIP() << "neither a mount nor chmod stops root here";
                needsNoRoot = IsRoot();
                fs::create_directory(targetFolder);
                Write(split ? targetFolder / "part1.srt" : out, kOld);
                Lock(targetFolder, fs::perms::owner_read | fs::perms::owner_exec);
            }
            reason = readOnlyByMount ? "system plików jest tylko do odczytu" : "brak uprawnień";
            break;
        case Fault::FullDisk:
            targetFolder = dir / "full";
            out = targetFolder / "result.txt";
            parts = (targetFolder / "part%d.srt").string();
            if (IsRoot() && Mount(targetFolder, "size=64k")) {
                Write(split ? targetFolder / "part1.srt" : out, kOld);
                Fill(targetFolder);
            } else {
                // Only root mounts a file system of its own; anyone can write to
                // the device that is always full.
                fs::create_directory(targetFolder);
                fs::create_symlink("/dev/full", split ? targetFolder / "part1.srt" : out);
            }
            reason = "brak miejsca na dysku";
            break;
        case Fault::FullDevice:
            // Through a link of our own, so that no mistake can touch /dev itself.
            fs::create_symlink("/dev/full", split ? targetFolder / "part1.srt" : out);
            reason = "brak miejsca na dysku";
            break;
        case Fault::FullStdout:
            redirect = " >/dev/full";
            reason = "brak miejsca na dysku";
            break;
        case Fault::OutputIsInput:
            break;
    }

    std::string args = command.args;
    if (row.fault == Fault::FullStdout && command.writesFile && !split) Replace(args, " -o {out}", "");
    Replace(args, "{in}", Quoted(in));
    Replace(args, "{in2}", Quoted(in2));
    Replace(args, "{video}", Quoted(video));
    Replace(args, "{parts}", Quoted(parts));
    Replace(args, "{out}", Quoted(out));

    if (row.fault == Fault::OutputIsInput) {
        // What the command writes elsewhere is what it must write over its input.
        std::string reference = args;
        fs::path expectedFolder = dir / "expected";
        fs::create_directory(expectedFolder);
        Replace(reference, Quoted(out), Quoted(expectedFolder / "result.txt"));
        Replace(reference, Quoted(parts), Quoted(expectedFolder / "part%d.srt"));
        const CliResult first = RunCli(reference, capture.path());
        ASSERT_EQ(first.status, 0) << first.err;

        const fs::path& target = row.where == Where::SecondInput ? in2 : in;
        std::string own = command.args;
        Replace(own, "{in}", Quoted(in));
        Replace(own, "{in2}", Quoted(in2));
        Replace(own, "{out}", Quoted(target));
        Replace(own, "{parts}", Quoted(dir / "part%d.srt"));  // part 1 is the input itself
        const std::vector<std::string> before = Names(dir);
        const CliResult run = RunCli(own, capture.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        if (split) {
            EXPECT_EQ(Read(dir / "part1.srt"), Read(expectedFolder / "part1.srt"));
            EXPECT_EQ(Read(dir / "part2.srt"), Read(expectedFolder / "part2.srt"));
            EXPECT_EQ(run.out, (dir / "part1.srt").string() + "\n" + (dir / "part2.srt").string() + "\n");
        } else {
            EXPECT_EQ(Read(target), Read(expectedFolder / "result.txt"));
        }
        EXPECT_EQ(Names(dir), before) << "no temporary file is left behind";
        return;
    }

    // Everything as it was before the command, to compare with afterwards.
    const fs::path existing = split ? targetFolder / "part1.srt" : out;
    if (command.writesFile && row.where != Where::Output) Write(existing, kOld);
    // A link to a device is not read: /dev/full never ends.
    const bool hadTarget = fs::is_regular_file(fs::symlink_status(existing));
    const std::string targetBefore = hadTarget ? Read(existing) : std::string();
    const std::vector<std::string> dirBefore = Names(dir);
    const std::vector<std::string> targetFolderBefore = Names(targetFolder);

    CliResult run;
    if (needsNoRoot) {
        WithoutRootPowers noRoot;
        ASSERT_TRUE(noRoot.active());
        run = RunCli(args + redirect, capture.path());
    } else {
        run = RunCli(args + redirect, capture.path());
    }

    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "") << "nothing goes to standard output on a failure";

    // The message: one line, the file's name and the reason.
    std::string expected;
    if (row.fault == Fault::FullStdout) {
        expected = command.writesFile && !split
                       ? "Nie można zapisać wyniku na standardowe wyjście: brak miejsca na dysku.\n"
                       : "Nie można zapisać wyniku na standardowe wyjście.\n";
    } else if (row.where == Where::Output) {
        const fs::path named = split ? targetFolder / "part1.srt" : out;
        expected = "Nie można zapisać pliku \"" + named.string() + "\": " + reason + ".\n";
    } else if (probe) {
        expected = "Nie można zmierzyć pliku filmowego \"" + input.string() + "\": " + reason + ".\n";
    } else {
        expected = "Nie można odczytać pliku \"" + input.string() + "\": " + reason + ".\n";
    }
    EXPECT_EQ(run.err, expected);
    ExpectPolish(run.err);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "the message is one line";

    // Nothing lost, nothing left over.
    if (hadTarget) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(existing)));
        EXPECT_EQ(Read(existing), targetBefore) << "the existing target is byte for byte as it was";
    }
    if (row.fault == Fault::Folder && row.where == Where::Output) {
        EXPECT_TRUE(fs::is_directory(existing));
        EXPECT_TRUE(fs::is_empty(existing));
    }
    if (row.fault == Fault::FullDevice) {
        EXPECT_TRUE(fs::is_symlink(existing)) << "the link to the device stays a link";
    }
    EXPECT_EQ(Names(dir), dirBefore) << "no temporary file is left behind";
    EXPECT_EQ(Names(targetFolder), targetFolderBefore) << "no temporary file is left beside the target";
}

constexpr Where In = Where::Input;
constexpr Where In2 = Where::SecondInput;
constexpr Where Out = Where::Output;

const Row kRows[] = {
    // Reading: every command, every input it reads.
    {"detect", Fault::Missing, In},
    {"detect", Fault::Folder, In},
    {"detect", Fault::NoReadPermission, In},
    {"convert", Fault::Missing, In},
    {"convert", Fault::Folder, In},
    {"convert", Fault::NoReadPermission, In},
    {"shift", Fault::Missing, In},
    {"shift", Fault::Folder, In},
    {"shift", Fault::NoReadPermission, In},
    {"join", Fault::Missing, In},
    {"join", Fault::Folder, In},
    {"join", Fault::NoReadPermission, In},
    {"join", Fault::Missing, In2},
    {"join", Fault::Folder, In2},
    {"join", Fault::NoReadPermission, In2},
    {"split", Fault::Missing, In},
    {"split", Fault::Folder, In},
    {"split", Fault::NoReadPermission, In},
    {"probe", Fault::Missing, In},
    {"probe", Fault::Folder, In},
    {"probe", Fault::NoReadPermission, In},

    // Writing: every command that writes, every way the target can refuse.
    {"convert", Fault::Missing, Out},
    {"convert", Fault::Folder, Out},
    {"convert", Fault::ReadOnlyFolder, Out},
    {"convert", Fault::FullDisk, Out},
    {"convert", Fault::FullDevice, Out},
    {"convert", Fault::FullStdout, Out},
    {"shift", Fault::Missing, Out},
    {"shift", Fault::Folder, Out},
    {"shift", Fault::ReadOnlyFolder, Out},
    {"shift", Fault::FullDisk, Out},
    {"shift", Fault::FullDevice, Out},
    {"shift", Fault::FullStdout, Out},
    {"join", Fault::Missing, Out},
    {"join", Fault::Folder, Out},
    {"join", Fault::ReadOnlyFolder, Out},
    {"join", Fault::FullDisk, Out},
    {"join", Fault::FullDevice, Out},
    {"join", Fault::FullStdout, Out},
    {"split", Fault::Missing, Out},
    {"split", Fault::Folder, Out},
    {"split", Fault::ReadOnlyFolder, Out},
    {"split", Fault::FullDisk, Out},
    {"split", Fault::FullDevice, Out},
    {"split", Fault::FullStdout, Out},
    {"detect", Fault::FullStdout, Out},
    {"probe", Fault::FullStdout, Out},

    // The output is the input itself: read whole first, so this one succeeds.
    {"convert", Fault::OutputIsInput, In},
    {"shift", Fault::OutputIsInput, In},
    {"join", Fault::OutputIsInput, In},
    {"join", Fault::OutputIsInput, In2},
    {"split", Fault::OutputIsInput, In},
};

void PrintTo(const Row& row, std::ostream* out) { *out << Describe(::testing::TestParamInfo<Row>(row, 0)); }

INSTANTIATE_TEST_SUITE_P(EveryCommand, Failures, ::testing::ValuesIn(kRows), Describe);

}  // namespace
}  // namespace vorin::testing
