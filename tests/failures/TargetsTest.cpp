// SPDX-License-Identifier: GPL-3.0-or-later
// Targets that are not a plain file of the saver's own, through every vorin-cli
// command that writes: a link is followed and stays a link, a hard-linked
// file or one of another user is written in place or given back its owner, a
// read-only file is refused, and a failure in the middle of writing in place
// puts the old bytes back. Then running out of memory, at every limit a
// command meets it: one Polish line, exit 1, nothing written.

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FailureSupport.h"
#include "RunCommand.h"
#include "TestFiles.h"

namespace vorin::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

enum class Target {
    RelativeLink,    // a link to a file beside it
    AbsoluteLink,    // a link by absolute path to a file in another folder
    LinkChain,       // a link to a link to a link to the file
    DanglingLink,    // a link to a file that is not there yet
    HardLink,        // a file with a second name in another folder
    OtherOwner,      // a file of another user (root saves it)
    ReadOnly,        // a file of mode 444
    InPlaceFailure,  // a hard-linked file whose disk fills up while it is written
};

const char* const kTargetNames[] = {"RelativeLink", "AbsoluteLink", "LinkChain", "DanglingLink",
                                    "HardLink",     "OtherOwner",   "ReadOnly",  "InPlaceFailure"};

struct Row {
    const char* command;
    Target target;
};

struct Command {
    const char* name;
    std::vector<std::string> args;  // {in}, {in2}, {out}, {parts} stand for the files
};

const Command kCommands[] = {
    {"convert", {"convert", "--to", "mdvd", "--fps", "25", "{in}", "-o", "{out}"}},
    {"shift", {"shift", "--by", "0:0:5", "{in}", "-o", "{out}"}},
    {"join", {"join", "--length", "90000", "{in}", "{in2}", "-o", "{out}"}},
    {"split", {"split", "--length", "60000", "{in}", "-o", "{parts}"}},
};

const Command& CommandNamed(const std::string& name) {
    for (const Command& command : kCommands)
        if (name == command.name) return command;
    throw std::logic_error("no such command");
}

// Part 1 holds enough blocks before one minute that every output takes
// several pages of a disk, and one block after it, so that split makes two
// parts.
std::string Part1() {
    std::string text;
    for (int k = 0; k < 600; ++k) {
        const int start = 1000 + k * 80, end = start + 50;
        char block[160];
        std::snprintf(block, sizeof block, "%d\r\n00:00:%02d,%03d --> 00:00:%02d,%03d\r\nNapis numer %d\r\n\r\n", k + 1,
                      start / 1000, start % 1000, end / 1000, end % 1000, k + 1);
        text += block;
    }
    return text + "601\r\n00:01:05,000 --> 00:01:06,000\r\nPo minucie\r\n\r\n";
}
const std::string kPart2 = "1\r\n00:00:03,000 --> 00:00:04,000\r\nTrzeci\r\n\r\n";
const std::string kOld = "the target as it was before\r\n";

std::vector<std::string> Arguments(const Command& command, const fs::path& in, const fs::path& in2,
                                   const fs::path& folder) {
    std::vector<std::string> args;
    for (const std::string& arg : command.args) {
        if (arg == "{in}")
            args.push_back(in.string());
        else if (arg == "{in2}")
            args.push_back(in2.string());
        else if (arg == "{out}")
            args.push_back((folder / "result.txt").string());
        else if (arg == "{parts}")
            args.push_back((folder / "part%d.srt").string());
        else
            args.push_back(arg);
    }
    return args;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

struct stat StatOf(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

class Targets : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override { ASSERT_TRUE(work.ok()); }
    void TearDown() override {
        if (!mounted.empty()) ::umount2(mounted.c_str(), MNT_DETACH);
    }
    TempDir work{"vorin-targets"};
    fs::path mounted;
};

TEST_P(Targets, AreWrittenWhereTheyPointAndKeepWhatTheyAre) {
    const Row row = GetParam();
    const Command& command = CommandNamed(row.command);
    const bool split = std::string(row.command) == "split";
    const fs::path in = work / "part1.srt";
    const fs::path in2 = work / "part2.srt";
    WriteBytes(in, Part1());
    WriteBytes(in2, kPart2);

    // What the command writes to a plain new file.
    const fs::path expected = work / "expected";
    fs::create_directory(expected);
    const CommandRun reference = RunCommand(Arguments(command, in, in2, expected), work.path());
    ASSERT_EQ(reference.status, 0) << reference.err;
    const std::string fileName = split ? "part1.srt" : "result.txt";
    const std::string bytes = ReadBytes(expected / fileName);
    ASSERT_GT(bytes.size(), 3 * 4096u);

    const fs::path out = work / "out";
    const fs::path elsewhere = work / "elsewhere";
    fs::create_directory(out);
    fs::create_directory(elsewhere);
    const fs::path name = out / fileName;
    fs::path written = name;  // where the new bytes must end up
    bool fails = false;
    std::string reason;
    bool withoutRoot = false;

    switch (row.target) {
        case Target::RelativeLink:
            written = out / "real.txt";
            WriteBytes(written, kOld);
            fs::create_symlink("real.txt", name);
            break;
        case Target::AbsoluteLink:
            written = elsewhere / "real.txt";
            WriteBytes(written, kOld);
            fs::create_symlink(written, name);
            break;
        case Target::LinkChain:
            written = elsewhere / "real.txt";
            WriteBytes(written, kOld);
            fs::create_symlink("first", name);
            fs::create_symlink(elsewhere / "second", out / "first");
            fs::create_symlink("real.txt", elsewhere / "second");
            break;
        case Target::DanglingLink:
            written = elsewhere / "new.txt";
            fs::create_symlink("../elsewhere/new.txt", name);
            break;
        case Target::HardLink:
            WriteBytes(name, kOld);
            fs::create_hard_link(name, elsewhere / "other.txt");
            break;
        case Target::OtherOwner:
            if (!IsRoot()) GTEST_SKIP() << "only root can make a file of another user";
            WriteBytes(name, kOld);
            ASSERT_EQ(::chown(name.c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
            break;
        case Target::ReadOnly:
            if (IsRoot() && !WithoutRootPowers::Possible()) GTEST_SKIP() << "root may not give up its powers here";
            WriteBytes(name, kOld);
            fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            withoutRoot = IsRoot();
            fails = true;
            reason = "plik jest tylko do odczytu";
            break;
        case Target::InPlaceFailure: {
            if (!IsRoot()) GTEST_SKIP() << "only root mounts a file system to fill";
            if (::mount("tmpfs", out.c_str(), "tmpfs", 0, "size=256k") != 0)
                GTEST_SKIP() << "no tmpfs can be mounted here";
            mounted = out;
            WriteBytes(name, kOld);
            fs::create_hard_link(name, out / "other.txt");
            // Room for the new bytes beside the target and for the kept old ones,
            // but not for the target to grow to the new size.
            Fill(out);
            const std::uintmax_t pages = (bytes.size() + 4095) / 4096;
            const std::uintmax_t room = (pages + 1) + (pages - 1) / 2;
            fs::resize_file(out / "filler", fs::file_size(out / "filler") - room * 4096);
            fails = true;
            reason = "brak miejsca na dysku";
            break;
        }
    }

    const std::vector<std::string> outBefore = Names(out);
    const std::vector<std::string> elsewhereBefore = Names(elsewhere);
    const struct stat before = StatOf(name);
    std::optional<WithoutRootPowers> noRoot;
    if (withoutRoot) {
        noRoot.emplace();
        ASSERT_TRUE(noRoot->active());
    }
    const CommandRun run = RunCommand(Arguments(command, in, in2, out), work.path());
    noRoot.reset();

    if (fails) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "Nie można zapisać pliku \"" + name.string() + "\": " + reason + ".\n");
        ExpectPolish(run.err);
        EXPECT_EQ(ReadBytes(name), kOld);
        if (row.target == Target::InPlaceFailure) {
            EXPECT_EQ(ReadBytes(out / "other.txt"), kOld);
        }
        EXPECT_EQ(Names(out), outBefore) << "nothing is left beside the target";
        return;
    }
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(written), bytes);
    if (split) {
        EXPECT_EQ(ReadBytes(out / "part2.srt"), ReadBytes(expected / "part2.srt"));
    }
    // The links are as they were, and nothing else appeared but what the
    // command makes.
    std::vector<std::string> outAfter = outBefore, elsewhereAfter = elsewhereBefore;
    if (split) outAfter.push_back("part2.srt");
    if (row.target == Target::DanglingLink) elsewhereAfter.push_back("new.txt");
    std::sort(outAfter.begin(), outAfter.end());
    EXPECT_EQ(Names(out), outAfter);
    EXPECT_EQ(Names(elsewhere), elsewhereAfter);
    switch (row.target) {
        case Target::RelativeLink:
        case Target::AbsoluteLink:
        case Target::LinkChain:
        case Target::DanglingLink:
            EXPECT_TRUE(fs::is_symlink(name)) << "the link stays a link";
            break;
        case Target::HardLink:
            EXPECT_EQ(ReadBytes(elsewhere / "other.txt"), bytes) << "both names show the new bytes";
            EXPECT_EQ(StatOf(name).st_ino, before.st_ino);
            break;
        case Target::OtherOwner:
            EXPECT_EQ(StatOf(name).st_uid, kNobody) << "the owner is kept";
            EXPECT_EQ(StatOf(name).st_gid, kNobody) << "the group is kept";
            EXPECT_EQ(StatOf(name).st_mode & 07777, 0640u);
            break;
        default:
            break;
    }
}

std::string Describe(const Row& row) {
    return std::string(row.command) + "_" + kTargetNames[static_cast<int>(row.target)];
}

void PrintTo(const Row& row, std::ostream* out) { *out << Describe(row); }

std::vector<Row> AllRows() {
    std::vector<Row> rows;
    for (const Command& command : kCommands)
        for (int t = 0; t <= static_cast<int>(Target::InPlaceFailure); ++t)
            rows.push_back({command.name, static_cast<Target>(t)});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, Targets, ::testing::ValuesIn(AllRows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return Describe(info.param); });

// A command that runs out of memory, wherever that happens (reading, working,
// writing), stops with one Polish line and exit 1 and leaves the target as it
// was. Each command runs under a rising limit of its address space until it
// has the room to finish, and then writes what it writes without a limit.
TEST(OutOfMemory, EveryCommandStopsWithOneLineAndWritesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#endif
    TempDir work("vorin-memory");
    const fs::path in = work / "part1.srt";
    const fs::path in2 = work / "part2.srt";
    std::string big;
    for (int k = 0; k < 150; ++k) big += Part1();
    WriteBytes(in, big);
    WriteBytes(in2, kPart2);
    const std::string program = std::string(VORIN_BINARY_DIR) + "/vorin-cli";
    const auto limited = [&](std::uint64_t bytes, const std::vector<std::string>& args) {
        std::vector<std::string> all{"--as=" + std::to_string(bytes), program};
        all.insert(all.end(), args.begin(), args.end());
        return RunProgram("prlimit", all, work.path());
    };
    // Below this the program does not even start.
    std::uint64_t start = 16 << 20;
    while (limited(start, {"--version"}).status != 0) {
        start += 4 << 20;
        ASSERT_LT(start, 1u << 30) << "vorin-cli does not start under any limit";
    }

    const std::string noMemory = "Za mało pamięci, by wykonać polecenie.\n";
    // Every command writes while it works and holds little; with a target
    // encoding the whole result is held first, and it is there that memory
    // runs out in the middle of the work.
    struct Run {
        Command command;
        bool holdsResult;
    };
    std::vector<Run> runs;
    for (const Command& command : kCommands) runs.push_back({command, false});
    runs.push_back({{"convert", {"convert", "--to", "tm", "--encoding", "utf-16le", "{in}", "-o", "{out}"}}, true});
    // Join holds part 1 only until it is on its way, so the big file comes
    // second here.
    runs.push_back(
        {{"join", {"join", "--length", "90000", "--encoding", "utf-16le", "{in2}", "{in}", "-o", "{out}"}}, true});
    runs.push_back(
        {{"split", {"split", "--length", "60000", "--encoding", "utf-16le", "{in}", "-o", "{parts}"}}, true});
    runs.push_back({{"detect", {"detect", "{in}"}}, false});
    for (const auto& [command, holdsResult] : runs) {
        const bool split = std::string(command.name) == "split";
        const bool writes = std::string(command.name) != "detect";
        const fs::path expected = work / "expected";
        const fs::path out = work / "out";
        fs::create_directory(expected);
        fs::create_directory(out);
        const CommandRun reference = RunCommand(Arguments(command, in, in2, expected), work.path());
        ASSERT_EQ(reference.status, 0) << reference.err;
        const fs::path target = out / (split ? "part1.srt" : "result.txt");
        const auto reset = [&] {
            fs::remove_all(out);
            fs::create_directory(out);
            WriteBytes(target, kOld);
        };
        reset();

        // Every limit that fails must fail cleanly; true when one ran out
        // after the input was read.
        const auto failsCleanly = [&](std::uint64_t limit, const CommandRun& run) {
            SCOPED_TRACE(std::string(command.name) + " under " + std::to_string(limit >> 10) + " KiB");
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_EQ(run.out, "");
            const std::string readFailure = "Nie można odczytać pliku \"" + in.string() + "\": brak pamięci.\n";
            const std::string writeFailure = "Nie można zapisać pliku \"" + target.string() + "\": brak pamięci.\n";
            EXPECT_TRUE(run.err == noMemory || run.err == readFailure || run.err == writeFailure) << run.err;
            ExpectPolish(run.err);
            EXPECT_TRUE(ReadBytes(target) == kOld) << "the target is as it was";
            EXPECT_EQ(Names(out), std::vector<std::string>{target.filename()}) << "nothing is left beside it";
            return run.err != readFailure;
        };
        // In steps of 4 MiB up to the first limit that is enough, then the
        // last step again in steps of 64 KiB, where the command runs out in
        // the middle of its work.
        constexpr std::uint64_t kStep = 4 << 20, kFine = 64 << 10;
        std::uint64_t enough = start;
        for (;; enough += kStep) {
            ASSERT_LT(enough, 2ull << 30) << command.name << " never had room enough";
            const CommandRun run = limited(enough, Arguments(command, in, in2, out));
            if (run.status == 0) break;
            failsCleanly(enough, run);
        }
        reset();
        bool inTheMiddle = false;
        for (std::uint64_t limit = enough > start ? enough - kStep + kFine : enough; limit < enough; limit += kFine) {
            const CommandRun run = limited(limit, Arguments(command, in, in2, out));
            if (run.status == 0) break;
            inTheMiddle = failsCleanly(limit, run) || inTheMiddle;
        }
        ASSERT_EQ(limited(enough, Arguments(command, in, in2, out)).status, 0);
        if (holdsResult) {
            EXPECT_TRUE(inTheMiddle) << command.name << " only ever ran out while reading";
        }
        if (writes) {
            EXPECT_TRUE(ReadBytes(target) == ReadBytes(expected / target.filename())) << command.name;
        }
        fs::remove_all(expected);
        fs::remove_all(out);
    }
}

}  // namespace
}  // namespace vorin::testing
