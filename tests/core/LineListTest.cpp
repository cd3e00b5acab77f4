// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <vector>

#include "TestFiles.h"
#include "TestLines.h"
#include "core/LineFile.h"
#include "core/LineList.h"
#include "core/Utf8.h"

namespace vorin {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::WriteBytes;

class LineListFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vorin-linelist-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST(LineEnds, TurnsWideForGoodWhenAnOffsetNoLongerFits) {
    LineEnds ends(100);
    for (std::size_t end : {0u, 50u, 100u}) ends.push_back(end);
    EXPECT_FALSE(ends.isWide());
    ends.push_back(101);
    ends.push_back(std::size_t{1} << 40);
    EXPECT_TRUE(ends.isWide());
    ends.pop_back();
    ends.push_back(7);
    EXPECT_TRUE(ends.isWide());
    const std::vector<std::size_t> expected{0, 50, 100, 101, 7};
    ASSERT_EQ(ends.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(ends[i], expected[i]);
    ends.clear();
    ends.push_back(3);
    EXPECT_FALSE(ends.isWide());
}

TEST(LineList, SplitsAtEveryKindOfLineBreak) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"\n", {""}},
        {"\n\n", {"", ""}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\n\n", {"a", ""}},
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) EXPECT_EQ(LinesOf(LineList::fromBytes(c.bytes)), c.lines) << c.bytes;
}

// The reading rule written the plain way, one byte at a time.
std::vector<std::string> SplitSlowly(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
            open = true;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

TEST(LineList, KnowsTheKindsOfBreakItWasReadWith) {
    struct Case {
        std::string bytes;
        bool crlf, lf, cr;
    };
    const std::string many(200, 'a');
    auto lines = [](const char* line, const char* end, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += std::string(line) + end;
        return text;
    };
    const Case cases[] = {
        {"", false, false, false},
        {"a", false, false, false},  // the CR LF the last line was given is none of the file's
        {"a\r\n", true, false, false},
        {"a\n", false, true, false},
        {"a\r", false, false, true},
        {"a\r\nb", true, false, false},
        {"a\nb\r\n", true, true, false},
        {"a\rb\n", false, true, true},
        {std::string("\xFF\xFE"
                     "a\0\n\0b\0\r\0\n\0",
                     12),
         true, true, false},                                 // UTF-16: the breaks of its text
        {lines("x", "\n", 300) + "y\r", false, true, true},  // a lone CR after many LFs
        {lines("x", "\r\n", 300) + "y\n" + many, true, true, false},
        {lines("x", "\n", 130), false, true, false},
    };
    for (const Case& c : cases) {
        const LineList list = LineList::fromBytes(c.bytes);
        const LineList::Breaks breaks = list.breaks();
        EXPECT_EQ(breaks.crlf, c.crlf) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(breaks.lf, c.lf) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(breaks.cr, c.cr) << ::testing::PrintToString(c.bytes);
    }
    // The added break goes with its line; a line put in its place ends in CR LF.
    LineList list = LineList::fromBytes("a\nb");
    list.pop_back();
    EXPECT_FALSE(list.breaks().crlf);
    list.push_back("c");
    EXPECT_TRUE(list.breaks().crlf);
}

TEST(LineList, SplitsLongAndRandomTextLikeASimpleByteByByteReader) {
    // Lines of every length around the 16-byte steps of the fast scanner, with
    // breaks of every kind in every combination.
    std::mt19937 random(7);
    const char alphabet[] = {'a', 'b', '\r', '\n', '\xB9', ' '};
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 100, 'a');
        const unsigned spread = 1 + random() % 40;  // how rare breaks are
        for (char& c : bytes) c = random() % spread == 0 ? alphabet[2 + random() % 2] : alphabet[random() % 6];
        EXPECT_EQ(LinesOf(LineList::fromBytes(bytes)), SplitSlowly(bytes)) << bytes;
    }
}

TEST(LineList, SplitsBreaksThatStraddleTheScannersBlocks) {
    // The scanner reads 64 bytes at a time: a CR LF pair cut by a block's end,
    // a lone CR or LF in a block's last or first byte, and a last line without
    // a break must read as anywhere else, with or without a byte order mark
    // moving every position by three. Saving must give CR LF after every line.
    const std::string breaks[] = {"\r\n", "\r", "\n", "\n\r", "\r\r\n", "\r\n\r\n"};
    for (const bool bom : {false, true}) {
        for (const std::string& brk : breaks) {
            for (std::size_t at = 55; at <= 70; ++at) {
                for (const std::string& end : {std::string(), std::string("x"), std::string("\r")}) {
                    const std::string text = std::string(at, 'a') + brk + std::string(130 - at, 'b') + brk + "c" + end;
                    LineList list = LineList::fromBytes(bom ? "\xEF\xBB\xBF" + text : text);
                    const std::vector<std::string> expected = SplitSlowly(text);
                    EXPECT_EQ(LinesOf(list), expected) << at;
                    std::string saved = bom ? "\xEF\xBB\xBF" : "";
                    for (const std::string& line : expected) saved += line + "\r\n";
                    EXPECT_EQ(list.toBytes(), saved) << at;
                }
            }
        }
    }
}

TEST(LineList, TakesTheByteOrderMarkOffAndPutsItBack) {
    LineList list = LineList::fromBytes(
        "\xEF\xBB\xBF"
        "1\r\n00:00:01,000 --> 00:00:02,000\n");
    EXPECT_TRUE(list.hasBom());
    EXPECT_TRUE(list.isUtf8());
    EXPECT_EQ(list[0], "1");
    LineList derived = LineList::derivedFrom(list);
    derived.push_back("x");
    EXPECT_EQ(derived.toBytes(),
              "\xEF\xBB\xBF"
              "x\r\n");
    // A mark in the middle of a file is text.
    EXPECT_FALSE(LineList::fromBytes("a\n\xEF\xBB\xBF"
                                     "b")
                     .hasBom());
}

TEST(LineList, KnowsWhetherItsTextIsUtf8) {
    const std::pair<std::string, bool> cases[] = {
        {"plain ascii", false},
        {"za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", true},  // valid UTF-8 Polish letters
        {"\xB9\xE6\xEA\xB3", false},                   // windows-1250 bytes
        {"\xC0\xAF", false},                           // overlong form
        {"\xED\xA0\x80", false},                       // a surrogate
        {"ends in the middle \xC5", false},
    };
    for (const auto& [bytes, utf8] : cases) EXPECT_EQ(LineList::fromBytes(bytes).isUtf8(), utf8) << bytes;
}

TEST(LineList, JudgesUtf8AlikeWhereverASequenceFallsInTheText) {
    // Text is checked 16 bytes at a time: each sequence is put at every offset
    // across two such blocks, in ASCII and among two-byte letters.
    const std::pair<std::string, bool> cases[] = {
        {"\xC5\xBC", true},  // a two-byte letter
        {"\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\xC5\xBC", true},
        {"\xE2\x82\xAC", true},      // three bytes
        {"\xF0\x9F\x98\x80", true},  // four bytes
        {"\xC5", false},             // a lead without its continuation
        {"\xC5\xC5\xBC", false},
        {"\xBC", false},  // a continuation without its lead
        {"\xC5\xBC\xBC", false},
        {"\xC0\xAF", false},  // overlong forms
        {"\xC1\xBF", false},
        {"\xE0\x80\xAF", false},
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xE2\x82", false},  // cut short
        {"\xFF", false},
    };
    for (const auto& [sequence, valid] : cases) {
        for (const std::string& around : {std::string("a"), std::string("\xC4\x99")}) {
            for (std::size_t before = 0; before <= 34; ++before) {
                std::string text;
                while (text.size() < before) text += around;
                text += sequence;
                for (int k = 0; k < 10; ++k) text += around;
                // (The list itself takes a few bad bytes among many letters of
                // UTF-8 for damage in a UTF-8 file: the check is asked alone.)
                EXPECT_EQ(IsValidUtf8(text), valid) << before << " " << text;
                // At the very end, where no block follows.
                EXPECT_EQ(IsValidUtf8(text.substr(0, text.size() - 10 * around.size())), valid) << before;
            }
        }
    }
}

TEST(LineList, EditsAtTheEndAndSavesWithCrLf) {
    LineList list;
    list.push_back("one");
    list.append("t", std::string("w"), std::string_view("o"));
    list.push_back("three");
    list.pop_back();
    list.replace_back("TWO");
    list.replace_back(list.back().substr(1));  // a piece of itself
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"one", "WO"}));
    EXPECT_EQ(list.toBytes(), "one\r\nWO\r\n");
    EXPECT_EQ(LineList::fromBytes(list.toBytes()), list);

    // Edits on a loaded file keep its other lines and save every break as CR LF.
    LineList loaded = LineList::fromBytes(
        "\xEF\xBB\xBF"
        "a\nb\rc");
    loaded.push_back("d");
    loaded.pop_back();
    loaded.replace_back("C");
    EXPECT_EQ(LinesOf(loaded), (std::vector<std::string>{"a", "b", "C"}));
    EXPECT_EQ(loaded.toBytes(),
              "\xEF\xBB\xBF"
              "a\r\nb\r\nC\r\n");
    while (!loaded.empty()) loaded.pop_back();
    loaded.push_back("z");
    EXPECT_EQ(loaded.toBytes(),
              "\xEF\xBB\xBF"
              "z\r\n");
}

TEST(LineList, GrowsByAppendingLikeAListOfStrings) {
    // Many edits at the end, past the steps the buffer grows in and past its
    // reservation, on an empty list, a reserved one and a loaded one.
    std::mt19937 random(11);
    for (int start = 0; start < 3; ++start) {
        LineList list;
        std::vector<std::string> model;
        if (start == 1) list.reserve(100, 5000);
        if (start == 2) {
            list = LineList::fromBytes("a\nb\r\nlast without a break");
            model = {"a", "b", "last without a break"};
        }
        for (int step = 0; step < 20000; ++step) {
            const unsigned what = random() % 10;
            std::string line(random() % 3 == 0 ? random() % 3000 : random() % 40, 'a' + static_cast<char>(step % 26));
            if (what == 0 && !model.empty()) {
                list.pop_back();
                model.pop_back();
            } else if (what == 1 && !model.empty()) {
                list.replace_back(line);
                model.back() = line;
            } else if (what == 2) {
                list.append(line, "|", line.substr(0, 5));
                model.push_back(line + "|" + line.substr(0, 5));
            } else {
                list.push_back(line);
                model.push_back(line);
            }
        }
        ASSERT_EQ(LinesOf(list), model) << start;
        std::string saved;
        for (const std::string& line : model) saved += line + "\r\n";
        EXPECT_EQ(list.toBytes(), saved) << start;
        // Lines made here take what they save as (the loaded ones keep their own breaks).
        if (start != 2) {
            EXPECT_EQ(list.byteSize(), saved.size()) << start;
        }
    }
}

TEST_F(LineListFiles, LoadsAndSavesWholeFiles) {
    WriteBytes(dir / "in.txt", "a\nb\r\nc");
    LineList list;
    FileError error;
    ASSERT_TRUE(LoadLineList((dir / "in.txt").string(), list, error)) << error.message;
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_TRUE(SaveLineList(list, (dir / "out.txt").string(), error)) << error.message;
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "a\r\nb\r\nc\r\n");
    // Saving over the file that was read is safe: it was read whole first.
    ASSERT_TRUE(SaveLineList(list, (dir / "in.txt").string(), error)) << error.message;
    EXPECT_EQ(ReadBytes(dir / "in.txt"), "a\r\nb\r\nc\r\n");
    // No temporary file is left beside the targets.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

// A mapped file gives the lines a read one gives, the bytes after its end
// included: a file of whole pages whose last line has no break gets its CR LF
// in the room after the mapping.
TEST_F(LineListFiles, MappedFilesReadAsLoadedOnes) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::string cases[] = {
        "a\nb\r\nc",
        std::string(page, 'x'),
        std::string(page - 1, 'x') + "\r",
        std::string(2 * page - 2, 'y') + "\r\n",
        "\xEF\xBB\xBFz\rq\n",
        "",
    };
    for (const std::string& bytes : cases) {
        WriteBytes(dir / "in.txt", bytes);
        LineList loaded, mapped;
        FileError error;
        ASSERT_TRUE(LoadLineList((dir / "in.txt").string(), loaded, error)) << error.message;
        ASSERT_TRUE(MapLineList((dir / "in.txt").string(), mapped, error)) << error.message;
        EXPECT_EQ(LinesOf(mapped), LinesOf(loaded)) << bytes.size();
        EXPECT_EQ(mapped.toBytes(), loaded.toBytes()) << bytes.size();
        EXPECT_FALSE(mapped.sourceChanged());
        // Growing it copies it out of the mapping first.
        mapped.push_back("more");
        loaded.push_back("more");
        EXPECT_EQ(mapped.toBytes(), loaded.toBytes()) << bytes.size();
    }
}

// Truncating a mapped file takes its pages away, and touching one would end
// the program with SIGBUS: the lines read as NULs instead, and the list says
// that its file changed. Writing into the file is noticed as well.
TEST_F(LineListFiles, AMappedFileThatChangesNeverEndsTheProgram) {
    std::string bytes;
    for (int i = 1; bytes.size() < 3 * 1024 * 1024; ++i)
        bytes +=
            std::to_string(i) + "\r\n00:00:01,000 --> 00:00:02,000\r\nNapis numer " + std::to_string(i) + "\r\n\r\n";
    const fs::path path = dir / "big.srt";
    for (int mode = 0; mode < 3; ++mode) {
        WriteBytes(path, bytes);
        // An hour ago, so that a write now shows in the time however fast it comes.
        fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
        LineList list;
        FileError error;
        ASSERT_TRUE(MapLineList(path.string(), list, error)) << error.message;
        ASSERT_GT(list.size(), 100000u);
        std::vector<std::size_t> lengths;
        for (std::size_t i = 0; i < list.size(); ++i) lengths.push_back(list[i].size());
        if (mode == 0) fs::resize_file(path, 1000);
        if (mode == 1) fs::resize_file(path, 0);
        if (mode == 2) {
            // Same size, other bytes, written where the old ones were.
            std::FILE* file = std::fopen(path.c_str(), "r+");
            ASSERT_NE(file, nullptr);
            std::fseek(file, 2 * 1024 * 1024, SEEK_SET);
            std::fputs("\n\n\r\r\r\n\n", file);
            std::fclose(file);
        }
        // Every line keeps the length it had when it was split, whatever the
        // bytes became: a caller that measured a line and then copies it
        // copies no more than it made room for.
        std::size_t nuls = 0, total = 0, longer = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            for (char c : list[i]) nuls += c == '\0';
            total += list[i].size();
            longer += list[i].size() != lengths[i];
        }
        EXPECT_EQ(longer, 0u) << mode;
        EXPECT_LE(total, bytes.size());
        if (mode != 2) {
            EXPECT_GT(nuls, total / 2) << mode;
        }
        EXPECT_TRUE(list.sourceChanged()) << mode;
        // Saving what is left works too.
        EXPECT_TRUE(SaveLineList(list, (dir / "out.srt").string(), error)) << error.message;
    }
}

// The kernel grants read leases on the usual local file systems, where
// leases are on at all.
bool LeasesExpected(const fs::path& dir) {
    std::ifstream enabled("/proc/sys/fs/leases-enable");
    int on = 0;
    struct statfs fs {};
    if (!(enabled >> on) || on != 1 || ::statfs(dir.c_str(), &fs) != 0) return false;
    const auto type = static_cast<unsigned long>(fs.f_type);
    return type == 0xEF53 || type == 0x01021994 || type == 0x58465342 || type == 0x9123683E;  // ext4, tmpfs, xfs, btrfs
}

// Runs `body` in a child process, another program to the lease.
void InAnotherProcess(const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// A kept list (the window's) shows the bytes it was read with, whatever
// another program does to the file afterwards, and so does one of a file
// the kernel grants no lease for, which is read.
TEST_F(LineListFiles, AKeptFileKeepsItsBytesWhateverIsDoneToTheFile) {
    std::string bytes;
    for (int i = 1; bytes.size() < 3 * 1024 * 1024; ++i)
        bytes +=
            std::to_string(i) + "\r\n00:00:01,000 --> 00:00:02,000\r\nNapis numer " + std::to_string(i) + "\r\n\r\n";
    const fs::path path = dir / "big.srt";
    const std::string other(bytes.size(), 'x');
    const std::function<void()> changes[] = {
        [&] { fs::resize_file(path, 1000); },
        [&] { WriteBytes(path, "1\r\n00:00:01,000 --> 00:00:02,000\r\nInny\r\n"); },
        [&] {
            // Same size, other bytes, written where the old ones were.
            std::FILE* file = std::fopen(path.c_str(), "r+");
            std::fputs(other.c_str(), file);
            std::fclose(file);
        },
    };
    for (int open = 0; open < 2; ++open) {
        for (std::size_t change = 0; change <= std::size(changes); ++change) {
            WriteBytes(path, bytes);
            // Open for writing elsewhere, the file gets no lease and is read.
            const int writer = open == 1 ? ::open(path.c_str(), O_WRONLY | O_CLOEXEC) : -1;
            LineList list;
            FileError error;
            ASSERT_TRUE(KeepLineList(path.string(), list, error)) << error.message;
            if (writer >= 0) ::close(writer);
            if (open == 0 && LeasesExpected(dir)) {
                std::ifstream locks("/proc/locks");
                const std::string table((std::istreambuf_iterator<char>(locks)), std::istreambuf_iterator<char>());
                EXPECT_NE(table.find("LEASE"), std::string::npos) << "a lease is held while the list lives";
            }
            if (change < std::size(changes))
                InAnotherProcess(changes[change]);
            else
                // This program saving over the file it shows, which breaks
                // its own lease while it waits to open the file.
                ASSERT_TRUE(SaveLineList(LineList::fromBytes(other), path.string(), error)) << error.message;
            EXPECT_TRUE(list.toBytes() == bytes) << open << " " << change;
            EXPECT_EQ(list.size(), LineList::fromBytes(bytes).size());
        }
    }
}

TEST_F(LineListFiles, ReportsReadFailuresAndLeavesTheListAlone) {
    fs::create_directory(dir / "folder");
    const std::pair<fs::path, const char*> cases[] = {
        {dir / "missing.txt", "nie istnieje"},
        {dir / "folder", "folder"},
    };
    for (const auto& [path, reason] : cases) {
        LineList list;
        list.push_back("kept");
        FileError error;
        EXPECT_FALSE(LoadLineList(path.string(), list, error));
        EXPECT_NE(error.message.find(path.string()), std::string::npos) << error.message;
        EXPECT_NE(error.message.find(reason), std::string::npos) << error.message;
        EXPECT_EQ(LinesOf(list), std::vector<std::string>{"kept"});
    }
}

TEST_F(LineListFiles, FailedSaveLeavesTheOldFileIntact) {
    WriteBytes(dir / "old.txt", "precious\r\n");
    LineList list;
    list.push_back("new");
    FileError error;
    // A target in a folder that cannot be written: the temporary file cannot
    // even be made, and nothing changes.
    fs::create_directory(dir / "locked");
    WriteBytes(dir / "locked" / "old.txt", "precious\r\n");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() != 0) {
        EXPECT_FALSE(SaveLineList(list, (dir / "locked" / "old.txt").string(), error));
        EXPECT_EQ(ReadBytes(dir / "locked" / "old.txt"), "precious\r\n");
    }
    fs::permissions(dir / "locked", fs::perms::owner_all);
    // A folder where the file should be is refused without touching it.
    fs::create_directory(dir / "target");
    EXPECT_FALSE(SaveLineList(list, (dir / "target").string(), error));
    EXPECT_TRUE(fs::is_directory(dir / "target"));
    EXPECT_EQ(ReadBytes(dir / "old.txt"), "precious\r\n");
}

TEST_F(LineListFiles, WritesIntoADeviceRatherThanReplacingIt) {
    LineList list;
    list.push_back("x");
    struct Case {
        const char* device;
        bool saved;
        const char* reason;
    };
    const Case cases[] = {
        {"/dev/null", true, ""},
        {"/dev/full", false, "brak miejsca na dysku"},
    };
    for (const Case& c : cases) {
        // Through a link of the test's own: a save that renames a file over
        // its target replaces the link, never the device.
        const fs::path link = dir / "device";
        fs::create_symlink(c.device, link);
        FileError error;
        EXPECT_EQ(SaveLineList(list, link.string(), error), c.saved) << c.device << ": " << error.message;
        if (!c.saved) {
            EXPECT_NE(error.message.find(c.reason), std::string::npos) << error.message;
        }
        EXPECT_TRUE(fs::is_symlink(link)) << c.device;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
            << "no temporary file is left";
        fs::remove(link);
    }
}

TEST_F(LineListFiles, SavedFileKeepsTheModeOfTheFileItReplaces) {
    WriteBytes(dir / "f.txt", "x");
    fs::permissions(dir / "f.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    LineList list;
    list.push_back("y");
    FileError error;
    ASSERT_TRUE(SaveLineList(list, (dir / "f.txt").string(), error));
    EXPECT_EQ(fs::status(dir / "f.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace vorin
