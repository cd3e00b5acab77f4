#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the program writes a file the user named: the window's saves and
// every vorin-cli output go through it.
//
//     SafeFile file;
//     if (!file.open(path)) ... file.error()
//     file.write(bytes) ...            as often as there are bytes
//     if (!file.commit()) ... file.error()
//
// Until commit() the file that was there is untouched: the bytes go to a
// temporary file beside it, and a SafeFile destroyed or abandoned before
// commit() leaves nothing behind. commit() makes the new bytes the file's in
// one step:
// - usually by renaming the temporary file over the target, with the target's
//   mode, owner, group and extended attributes (access control lists);
// - for a target a rename would change (it has more than one hard link, or the
//   saver cannot give its owner or group to a new file) by copying the new
//   bytes into the target itself, after its old bytes have been kept on disk
//   beside it; if that copy fails, or the save is given up before commit(),
//   the old bytes are put back.
// A symbolic link, or a chain of them, is followed: the file it points to is
// written and the link stays (a dangling link creates the file it names). A
// link in a sticky folder anyone may write to (/tmp) is followed only when it
// is the saver's or the folder owner's, as the kernel follows links there. A
// device or a pipe (/dev/null) is written straight into. A file the saver may
// not write is refused at open(), as is a folder.
//
// One save of a file at a time: open() locks an existing target (flock) until
// commit() or abort(), and a second save waits for the first a while, then
// gives up. A save written in place keeps the old bytes in "NAME.vorin-old";
// finding one, the next save of NAME puts those bytes back first, since the
// save that kept them never finished. When Ctrl-C, SIGTERM or SIGHUP ends the
// program during a save, the temporary file goes and a target written in
// place gets its old bytes back.

#include <sys/types.h>
#include <string>
#include <string_view>

#include "core/FileError.h"

namespace vorin {

class SafeFile {
public:
    SafeFile() = default;
    // Rolls back whatever commit() has not made final.
    ~SafeFile() { abort(); }
    SafeFile(SafeFile&& other) noexcept { swap(other); }
    SafeFile& operator=(SafeFile&& other) noexcept {
        abort();
        swap(other);
        return *this;
    }
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Makes ready to write `path`; messages name the file as given here.
    bool open(const std::string& path);
    // As open(), for a file that must be new: a name in use (a link too) is
    // never replaced, not even one another program takes while the bytes are
    // written. open() or commit() then fails with nameTaken(), and the file
    // that has the name stays as it was.
    bool openNew(const std::string& path);
    // Appends bytes. On failure errno says why, as it does for ::write, and
    // every later call fails too.
    bool write(std::string_view bytes);
    // Everything written is flushed to disk, so that commit() has only its last
    // step left (split readies all its parts before it commits the first). A
    // target written in place holds the new bytes from here on, and gets its
    // old ones back if commit() is never called.
    bool prepare();
    // The new bytes become the file's.
    bool commit();
    // Gives up with `err` as the reason: what was written is thrown away.
    // Returns false, for a caller to pass on.
    bool abandon(int err);
    // Gives up without a reason (nothing to report).
    void abort() noexcept;

    bool failed() const { return failed_; }
    // The last call of a save begun by openNew() failed because the name is in use.
    bool nameTaken() const { return taken_; }
    // Why the last call failed, naming the file as given to open().
    const FileError& error() const { return error_; }

private:
    enum class Mode { None, Replace, InPlace, Straight };
    // The disk is told to start writing each time this much more was written.
    static constexpr std::size_t kWritebackStep = std::size_t{8} << 20;

    bool start(const std::string& path, bool fresh);
    bool fail(int err);
    bool failWith(int err, const std::string& reason);
    bool restoreKept();
    bool writeInPlace();
    void swap(SafeFile& other) noexcept;

    std::string path_;         // as given
    std::string target_;       // where the bytes belong, links followed, for messages
    std::string name_;         // the target's name in folder_
    std::string temp_;         // the new bytes beside the target, until commit (a name in folder_)
    std::string kept_;         // the old bytes of a target written in place, until commit (a name in folder_)
    int folder_ = -1;          // the target's folder, where every name above is looked up
    int target_fd_ = -1;       // the existing target, locked until commit
    int fd_ = -1;              // the temporary file, or the device
    int pending_ = -1;         // its place in the list cleaned up when a signal ends the program
    std::size_t written_ = 0;  // bytes written to fd_
    off_t handed_ = 0;         // of them, those the disk was told to start on; -1: it cannot be told
    Mode mode_ = Mode::None;
    bool fresh_ = false;  // begun by openNew()
    bool taken_ = false;
    bool prepared_ = false;
    bool failed_ = false;
    int errno_ = 0;  // of the failure
    FileError error_;
};

}  // namespace vorin
