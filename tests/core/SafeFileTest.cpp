// SPDX-License-Identifier: GPL-3.0-or-later
// The safe writer: what it writes where, what it keeps of the file it
// replaces, what it refuses, and that nothing is left of a save that did not
// finish.

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TestFiles.h"
#include "core/FileError.h"
#include "core/SafeFile.h"

namespace vorin {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Serves as both user id and group id wherever a test needs an owner other than root.
constexpr uid_t kNobody = 65534;

// Runs a whole save in its required order: open, write, commit. The first step that fails skips
// the rest, and its error is copied out before the SafeFile is destroyed. On success `error` is
// left untouched.
bool Save(const std::string& path, const std::string& bytes, FileError* error = nullptr) {
    SafeFile file;
    const bool ok = file.open(path) && file.write(bytes) && file.commit();
    if (!ok && error) *error = file.error();
    return ok;
}

// stat follows symbolic links, so for a link this describes the file at its end.
struct stat StatOf(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

// Runs `body` in a child process that has become the user nobody; its answer
// is the child's exit status (-1 when it could not become nobody).
int AsNobody(const std::function<int()>& body) {
    // Only the exit status travels back from the child. A gtest expectation failing inside `body`
    // would not reach the parent's results, so bodies answer with a number instead.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The groups have to go before the user id: once setuid has given up root, the process may
        // no longer change them. The child leaves through _exit, which skips exit handlers and
        // does not flush the output buffers copied from the parent.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(255);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 255 is reserved for a failed change of user, so `body` must answer with 0 to 254. A child
    // ended by a signal also gives -1.
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

// A folder anyone may write in, inside a private temporary one.
class Shared {
public:
    // Others get only the right to pass through the outer folder, enough to reach "shared" by its
    // path but not to list what lies beside it. The inner folder's rights are set in a separate
    // step because the umask cuts those given at creation.
    Shared() {
        fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
        fs::create_directory(path);
        fs::permissions(path, fs::perms::all);
    }
    // Must stay declared before `path`, whose initializer uses it; members are initialized in the
    // order of declaration.
    TempDir temp{"vorin-safefile"};
    fs::path path = temp / "shared";
};

TEST(SafeFile, WritesTheFileALinkPointsToAndKeepsTheLink) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;  // link, where it points ("@" = the folder)
        const char* written;                                     // the file that gets the bytes
        bool existed;
    };
    const Case cases[] = {
        {"relative", {{"link.txt", "real.txt"}}, "real.txt", true},
        {"absolute", {{"link.txt", "@/real.txt"}}, "real.txt", true},
        {"into a folder", {{"link.txt", "sub/real.txt"}}, "sub/real.txt", true},
        {"chain",
         {{"link.txt", "sub/middle"}, {"sub/middle", "@/sub/last"}, {"sub/last", "real.txt"}},
         "sub/real.txt",
         true},
        {"dangling", {{"link.txt", "sub/made.txt"}}, "sub/made.txt", false},
        {"dangling chain", {{"link.txt", "sub/middle"}, {"sub/middle", "made.txt"}}, "sub/made.txt", false},
    };
    for (const Case& c : cases) {
        TempDir dir("vorin-safefile");
        fs::create_directory(dir / "sub");
        if (c.existed) WriteBytes(dir.path() / c.written, "old\r\n");
        for (const auto& [link, to] : c.links) {
            std::string target = to;
            if (target[0] == '@') target = dir.path().string() + target.substr(1);
            fs::create_symlink(target, dir.path() / link);
        }
        FileError error;
        ASSERT_TRUE(Save(dir.file("link.txt"), "new\r\n", &error)) << c.name << ": " << error.message;
        EXPECT_EQ(ReadBytes(dir.path() / c.written), "new\r\n") << c.name;
        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir.path() / link)) << c.name << ": " << link << " stays a link";
        }
        // Nothing else appeared: the links, the written file, the folder.
        std::size_t files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path())) files += !entry.is_directory();
        EXPECT_EQ(files, c.links.size() + 1) << c.name;
        if (!c.existed) {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            EXPECT_EQ(StatOf(dir.path() / c.written).st_mode & 07777, 0666 & ~mask) << c.name;
        }
    }
}

TEST(SafeFile, RefusesLinksThatGoRoundInACircle) {
    TempDir dir("vorin-safefile");
    fs::create_symlink("b", dir / "a");
    fs::create_symlink("a", dir / "b");
    FileError error;
    EXPECT_FALSE(Save(dir.file("a"), "new", &error));
    // The message names the path the caller asked for, not the link at which the circle was
    // noticed.
    EXPECT_EQ(error.message, "Nie można zapisać pliku \"" + dir.file("a") + "\": zapętlone dowiązania symboliczne.");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"a", "b"}));
}

// Renaming a new file over one name would give that name a new inode and leave the other name with
// the old bytes. Unchanged inode numbers and a link count of 2 show that the existing file itself
// was written. The old content is longer than the new, so a save that did not shorten the file
// would leave a tail behind.
TEST(SafeFile, WritesAHardLinkedFileInPlaceSoThatEveryNameShowsTheNewBytes) {
    TempDir dir("vorin-safefile");
    WriteBytes(dir / "one.txt", "old bytes, longer than the new\r\n");
    fs::create_hard_link(dir / "one.txt", dir / "two.txt");
    fs::permissions(dir / "one.txt", fs::perms::owner_read | fs::perms::owner_write);
    const ino_t inode = StatOf(dir / "one.txt").st_ino;
    FileError error;
    ASSERT_TRUE(Save(dir.file("one.txt"), "new\r\n", &error)) << error.message;
    for (const char* name : {"one.txt", "two.txt"}) {
        EXPECT_EQ(ReadBytes(dir / name), "new\r\n") << name;
        EXPECT_EQ(StatOf(dir / name).st_ino, inode) << name;
    }
    EXPECT_EQ(StatOf(dir / "one.txt").st_nlink, 2u);
    EXPECT_EQ(StatOf(dir / "one.txt").st_mode & 07777, 0600u);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"one.txt", "two.txt"})) << "nothing is left beside";
}

TEST(SafeFile, KeepsTheModeOwnerAndGroupOfTheFileItReplaces) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
    TempDir dir("vorin-safefile");
    WriteBytes(dir / "theirs.txt", "old\r\n");
    ASSERT_EQ(::chown(dir.file("theirs.txt").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(dir.file("theirs.txt").c_str(), 0640), 0);
    FileError error;
    ASSERT_TRUE(Save(dir.file("theirs.txt"), "new\r\n", &error)) << error.message;
    // A fresh file made by root would belong to root, and with a umask of 022 its mode would be
    // 0644. The values checked here must therefore have been carried over from the old file.
    const struct stat st = StatOf(dir / "theirs.txt");
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(dir / "theirs.txt"), "new\r\n");
}

TEST(SafeFile, KeepsTheExtendedAttributesOfTheFileItReplaces) {
    TempDir dir("vorin-safefile");
    const std::string target = dir.file("tagged.txt");
    WriteBytes(target, "old\r\n");
    // Whether user attributes work depends on the file system under the temporary folder, so a
    // refusal skips the test. The size 4 stores "kept" without its terminating zero.
    if (::setxattr(target.c_str(), "user.vorin", "kept", 4, 0) != 0) GTEST_SKIP() << "no user attributes here";
    ASSERT_TRUE(Save(target, "new\r\n"));
    // Zero filled because getxattr returns just the four stored bytes; the zero after them ends
    // the string for EXPECT_STREQ.
    char value[16] = {};
    EXPECT_EQ(::getxattr(target.c_str(), "user.vorin", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
    EXPECT_EQ(ReadBytes(target), "new\r\n");
}

// Nobody may write both the file and the folder, but cannot give a new file to root. Replacing the
// file would change its owner, so the save has to go into the existing one, which the unchanged
// inode confirms.
TEST(SafeFile, WritesInPlaceAFileWhoseOwnerTheSaverCannotGiveBack) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user and to become nobody";
    Shared shared;
    const fs::path target = shared.path / "roots.txt";
    WriteBytes(target, "old\r\n");
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    const ino_t inode = StatOf(target).st_ino;
    // Expecting 0 also catches a child that could not become nobody, since that comes back as -1.
    EXPECT_EQ(AsNobody([&] { return Save(target.string(), "new\r\n") ? 0 : 1; }), 0);
    const struct stat st = StatOf(target);
    EXPECT_EQ(st.st_uid, 0u) << "the owner stays";
    EXPECT_EQ(st.st_ino, inode);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    // One entry in the folder means that no temporary file stayed beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(shared.path), fs::directory_iterator()), 1);
}

TEST(SafeFile, RefusesAReadOnlyFileInAFolderThatWouldTakeANewOne) {
    const auto refused = [](const fs::path& target) {
        FileError error;
        if (Save(target.string(), "new\r\n", &error)) return 1;
        return error.message == "Nie można zapisać pliku \"" + target.string() + "\": plik jest tylko do odczytu." ? 0
                                                                                                                   : 2;
    };
    Shared shared;
    const fs::path target = shared.path / "locked.txt";
    WriteBytes(target, "old\r\n");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    if (::geteuid() == 0) {
        // Root writes any file; the user nobody, whose file it is, may not.
        ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
        EXPECT_EQ(AsNobody([&] { return refused(target); }), 0);
    } else {
        EXPECT_EQ(refused(target), 0);
    }
    EXPECT_EQ(ReadBytes(target), "old\r\n");
    EXPECT_EQ(StatOf(target).st_mode & 07777, 0444u);
    EXPECT_EQ(std::distance(fs::directory_iterator(shared.path), fs::directory_iterator()), 1);
}

TEST(SafeFile, WritesInStepsAndLeavesNothingOfASaveThatWasNotCommitted) {
    TempDir dir("vorin-safefile");
    const std::string target = dir.file("f.txt");
    WriteBytes(target, "old\r\n");
    // The first pass lets the SafeFile go out of scope with neither commit nor abandon; the second
    // gives it up with a reason.
    for (const bool abandon : {false, true}) {
        SafeFile file;
        ASSERT_TRUE(file.open(target));
        ASSERT_TRUE(file.write("new "));
        if (abandon) {
            // abandon itself returns false, with the given errno turned into the message. From
            // then on both write and commit fail.
            EXPECT_FALSE(file.abandon(ENOMEM));
            EXPECT_EQ(file.error().message, "Nie można zapisać pliku \"" + target + "\": brak pamięci.");
            EXPECT_FALSE(file.write("more"));
            EXPECT_FALSE(file.commit());
        }
        // Checked while the SafeFile still exists: bytes already written must not show in the
        // target before commit.
        EXPECT_EQ(ReadBytes(target), "old\r\n");
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{"f.txt"});

    // Moved from one owner to the next, a save goes on where it was.
    SafeFile first;
    ASSERT_TRUE(first.open(target));
    ASSERT_TRUE(first.write("one "));
    std::vector<SafeFile> files;
    // "one " is written before the move and "two" after it, so the final "one two" shows that the
    // new owner continues the same unfinished save.
    files.push_back(std::move(first));
    ASSERT_TRUE(files[0].write("two"));
    // For a file that is replaced, prepare leaves the target as it was and commit alone makes the
    // change visible. A file written in place behaves differently, as the next test shows.
    ASSERT_TRUE(files[0].prepare());
    EXPECT_EQ(ReadBytes(target), "old\r\n") << "prepared is not yet committed";
    ASSERT_TRUE(files[0].commit());
    EXPECT_EQ(ReadBytes(target), "one two");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"f.txt"});
}

// A save that must make a new file never replaces one: neither a file or a
// link there at open(), nor one another program puts there while the bytes
// are written, before or after prepare().
TEST(SafeFile, ASaveOfANewFileNeverReplacesANameInUseEvenOneTakenMeanwhile) {
    TempDir dir("vorin-safefile");
    const std::string target = dir.file("f.txt");
    {
        SafeFile file;
        ASSERT_TRUE(file.openNew(target));
        ASSERT_TRUE(file.write("new\r\n"));
        ASSERT_TRUE(file.commit()) << file.error().message;
        EXPECT_FALSE(file.nameTaken());
        EXPECT_EQ(ReadBytes(target), "new\r\n");
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(StatOf(target).st_mode & 07777, 0666 & ~mask);
    }
    const std::string taken = "Nie można zapisać pliku \"" + target + "\": plik już istnieje.";
    for (const bool link : {false, true}) {
        fs::remove(target);
        if (link)
            fs::create_symlink("nowhere.txt", target);
        else
            WriteBytes(target, "theirs");
        SafeFile file;
        EXPECT_FALSE(file.openNew(target)) << link;
        EXPECT_TRUE(file.nameTaken());
        EXPECT_EQ(file.error().message, taken);
        EXPECT_EQ(link ? fs::read_symlink(target).string() : ReadBytes(target), link ? "nowhere.txt" : "theirs");
    }
    for (const bool link : {false, true}) {
        for (const bool prepared : {false, true}) {
            fs::remove(target);
            SafeFile file;
            ASSERT_TRUE(file.openNew(target));
            ASSERT_TRUE(file.write("ours"));
            if (prepared) {
                ASSERT_TRUE(file.prepare());
            }
            if (link)
                fs::create_symlink("nowhere.txt", target);
            else
                WriteBytes(target, "theirs");
            EXPECT_FALSE(file.commit()) << link << prepared;
            EXPECT_EQ(errno, EEXIST);
            EXPECT_TRUE(file.nameTaken());
            EXPECT_EQ(file.error().message, taken);
            EXPECT_EQ(link ? fs::read_symlink(target).string() : ReadBytes(target), link ? "nowhere.txt" : "theirs");
            EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));
            EXPECT_EQ(dir.names(), std::vector<std::string>{"f.txt"}) << "the temporary file is gone";
        }
    }
    // The usual save replaces it as before, and a later open() is no longer a new one's.
    SafeFile file;
    ASSERT_TRUE(file.openNew(dir.file("g.txt")));
    ASSERT_TRUE(file.open(target));
    EXPECT_FALSE(file.nameTaken());
    ASSERT_TRUE(file.write("ours"));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(ReadBytes(dir / "nowhere.txt"), "ours") << "the link is followed";
}

TEST(SafeFile, ASaveOfManyMegabytesHoldsEveryByteWhetherRenamedOrWrittenInPlace) {
    // Big enough for the disk to be told to start writing on the way, in
    // blocks that end nowhere near the step; each block differs, so a block
    // out of its place shows.
    std::string bytes;
    for (int block = 0; bytes.size() < (std::size_t{9} << 20) + 12345; ++block)
        bytes.append(std::string(999983, static_cast<char>('a' + block % 26)));
    TempDir dir("vorin-safefile");
    WriteBytes(dir / "renamed.txt", "old\r\n");
    WriteBytes(dir / "linked.txt", "old\r\n");
    fs::create_hard_link(dir / "linked.txt", dir / "link.txt");
    for (const char* name : {"new.txt", "renamed.txt", "linked.txt"}) {
        for (const bool commit : {false, true}) {
            const std::string before = fs::exists(dir / name) ? ReadBytes(dir / name) : std::string();
            SafeFile file;
            ASSERT_TRUE(file.open(dir.file(name))) << name;
            for (std::size_t at = 0; at < bytes.size(); at += 1 << 20)
                ASSERT_TRUE(file.write(std::string_view(bytes).substr(at, 1 << 20))) << name;
            if (!commit) {
                file.abort();
                EXPECT_EQ(fs::exists(dir / name) ? ReadBytes(dir / name) : std::string(), before) << name;
                continue;
            }
            ASSERT_TRUE(file.commit()) << name << ": " << file.error().message;
            EXPECT_TRUE(ReadBytes(dir / name) == bytes) << name;
        }
    }
    EXPECT_TRUE(ReadBytes(dir / "link.txt") == bytes);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"link.txt", "linked.txt", "new.txt", "renamed.txt"}));
}

TEST(SafeFile, AnInPlaceSaveGivenUpAfterItWasPreparedPutsTheOldBytesBack) {
    TempDir dir("vorin-safefile");
    WriteBytes(dir / "one.txt", "old\r\n");
    // The second name is what makes SafeFile write in place instead of replacing the file.
    fs::create_hard_link(dir / "one.txt", dir / "two.txt");
    {
        SafeFile file;
        ASSERT_TRUE(file.open(dir.file("one.txt")));
        ASSERT_TRUE(file.write("new bytes, longer than the old\r\n"));
        ASSERT_TRUE(file.prepare());
        // After prepare the new bytes are already in the shared file, so the second name shows
        // them before any commit.
        EXPECT_EQ(ReadBytes(dir / "two.txt"), "new bytes, longer than the old\r\n");
    }
    // The block ended without a commit, so destroying the SafeFile had to restore the content. As
    // the new bytes were longer than the old, the file must also be cut back to its former length.
    EXPECT_EQ(ReadBytes(dir / "one.txt"), "old\r\n");
    EXPECT_EQ(ReadBytes(dir / "two.txt"), "old\r\n");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"one.txt", "two.txt"}));
}

// A link planted in a sticky folder anyone may write to (/tmp) by someone who
// is neither the saver nor the folder's owner is not followed, as the kernel
// follows no such link; the saver's own link and the owner's are.
TEST(SafeFile, FollowsALinkInASharedStickyFolderOnlyWhenTheSaverOrTheFolderOwnerMadeIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user";
    struct Case {
        uid_t folderOwner, linkOwner;
        bool followed;
    };
    const Case cases[] = {{0, kNobody, false}, {0, 0, true}, {kNobody, kNobody, true}};
    for (const Case& c : cases) {
        Shared shared;
        ASSERT_EQ(::chmod(shared.path.c_str(), 01777), 0);
        ASSERT_EQ(::chown(shared.path.c_str(), c.folderOwner, c.folderOwner), 0);
        const fs::path real = shared.temp / "real.txt";
        WriteBytes(real, "old\r\n");
        const fs::path link = shared.path / "link.txt";
        fs::create_symlink(real, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        FileError error;
        EXPECT_EQ(Save(link.string(), "new\r\n", &error), c.followed) << c.folderOwner << " " << c.linkOwner;
        EXPECT_EQ(ReadBytes(real), c.followed ? "new\r\n" : "old\r\n");
        if (!c.followed) {
            EXPECT_EQ(error.message, "Nie można zapisać pliku \"" + link.string() +
                                         "\": dowiązanie symboliczne w folderze wspólnym należy do innego "
                                         "użytkownika niż zapisujący i właściciel folderu.");
        }
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

// A save written in place keeps the old bytes beside the target until the new
// ones are safe. Killed meanwhile, it leaves them there; the next save puts
// them back before anything else, so even a save that then fails leaves the
// file as it was before the interrupted one. A kept file that is not the
// saver's is not trusted: the save stops and names it.
TEST(SafeFile, PutsBackTheOldBytesThatAnInterruptedSaveInPlaceKept) {
    TempDir dir("vorin-safefile");
    WriteBytes(dir / "one.txt", "new bytes, cut");
    fs::create_hard_link(dir / "one.txt", dir / "two.txt");
    WriteBytes(dir / "one.txt.vorin-old", "old\r\n");
    {
        SafeFile file;
        ASSERT_TRUE(file.open(dir.file("one.txt"))) << file.error().message;
        EXPECT_EQ(ReadBytes(dir / "two.txt"), "old\r\n");
        file.abandon(ENOSPC);
    }
    EXPECT_EQ(ReadBytes(dir / "two.txt"), "old\r\n");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"one.txt", "two.txt"}));

    if (::geteuid() != 0) return;
    WriteBytes(dir / "one.txt.vorin-old", "someone else's\r\n");
    ASSERT_EQ(::chown(dir.file("one.txt.vorin-old").c_str(), kNobody, kNobody), 0);
    FileError error;
    EXPECT_FALSE(Save(dir.file("one.txt"), "new\r\n", &error));
    EXPECT_EQ(error.message, "Nie można zapisać pliku \"" + dir.file("one.txt") +
                                 "\": poprzedni zapis został przerwany, a dawna treść pliku jest w \"" +
                                 dir.file("one.txt.vorin-old") + "\".");
    EXPECT_EQ(ReadBytes(dir / "two.txt"), "old\r\n");
}

// Two saves of one file at once: the second waits until the first has made
// its bytes the file's, then writes its own whole.
TEST(SafeFile, ASecondSaveOfTheSameFileWaitsForTheFirst) {
    TempDir dir("vorin-safefile");
    WriteBytes(dir / "one.txt", "old\r\n");
    fs::create_hard_link(dir / "one.txt", dir / "two.txt");
    SafeFile first;
    ASSERT_TRUE(first.open(dir.file("one.txt")));
    ASSERT_TRUE(first.write("first\r\n"));
    std::atomic<bool> secondOpened{false};
    std::thread second([&] {
        SafeFile file;
        const bool ok = file.open(dir.file("two.txt")) && file.write("second\r\n") && file.commit();
        secondOpened = true;
        EXPECT_TRUE(ok) << file.error().message;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(secondOpened) << "the second save went on while the first held the file";
    ASSERT_TRUE(first.commit());
    second.join();
    EXPECT_EQ(ReadBytes(dir / "one.txt"), "second\r\n");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"one.txt", "two.txt"}));
}

// The temporary file's name is made within the target's folder, so a path
// just short of the longest one the system takes is written like any other.
TEST(SafeFile, WritesAPathJustShortOfTheLongestOne) {
    TempDir dir("vorin-safefile");
    fs::path folder = dir.path();
    while (folder.string().size() < PATH_MAX - 300) {
        folder /= std::string(200, 'd');
        fs::create_directory(folder);
    }
    const std::string target = (folder / std::string(PATH_MAX - 2 - folder.string().size(), 'f')).string();
    ASSERT_EQ(target.size(), static_cast<std::size_t>(PATH_MAX - 1));
    for (const char* bytes : {"new\r\n", "newer\r\n"}) {
        FileError error;
        ASSERT_TRUE(Save(target, bytes, &error)) << error.message;
        EXPECT_EQ(ReadBytes(target), bytes);
    }
}

TEST(FailureReason, IsPolishForEveryErrnoAndNamesTheNumberOfAnUnknownOne) {
    // What opening, reading, writing, flushing and renaming a file can meet
    // has words of its own.
    const int named[] = {EACCES, EAGAIN, EBADF,  EBUSY,   EDQUOT,    EEXIST,       EFBIG,      EINTR,     EINVAL,
                         EIO,    EISDIR, ELOOP,  EMFILE,  EMLINK,    ENAMETOOLONG, ENFILE,     ENODEV,    ENOENT,
                         ENOLCK, ENOMEM, ENOSPC, ENOTDIR, ENOTEMPTY, ENXIO,        EOPNOTSUPP, EOVERFLOW, EPERM,
                         EPIPE,  EROFS,  ESPIPE, ESTALE,  ETXTBSY,   EXDEV,        EILSEQ,     ENOTCONN,  ETIMEDOUT};
    for (int err : named) {
        EXPECT_EQ(FailureReason(err).find("numer"), std::string::npos) << err << ": " << FailureReason(err);
    }
    for (int err = 1; err < 4096; ++err) {
        const std::string reason = FailureReason(err);
        EXPECT_NE(reason, std::strerror(err)) << err;
        // Polish words only: no word of the system's English text.
        EXPECT_EQ(reason.find("file"), std::string::npos) << err;
        EXPECT_EQ(reason.find("error"), std::string::npos) << err;
    }
    EXPECT_EQ(FailureReason(4000), "błąd systemu numer 4000");
    EXPECT_EQ(WriteFailure("a.txt", EXDEV).message,
              "Nie można zapisać pliku \"a.txt\": plik tymczasowy i docelowy leżą w różnych systemach plików.");
}

}  // namespace
}  // namespace vorin
