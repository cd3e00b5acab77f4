#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// A file's bytes mapped into memory instead of copied: reading a large file so
// costs no fresh memory to be cleared and no copy, which were most of the time
// a command spent on it.
//
// A mapped file can shrink under the program (another program truncates or
// rewrites it), and touching a page past its new end raises SIGBUS, which would
// end the program. So while any file is mapped, a SIGBUS handler stands by: a
// fault inside one of our mappings puts zero pages in place of the vanished
// ones and marks the mapping changed, and the read goes on, finding NULs. The
// command asks changed() before it keeps anything it made from the bytes. A
// fault anywhere else goes on to the handler that was there before.
//
// The pages are private: writing into them (the terminating NUL, a CR LF put
// after a last line without one) copies the page and never reaches the file.
//
// Pages not written are the file's, though, and show what another program
// writes into it. A mapping that must keep the bytes it was made with, for as
// long as it lives (the window's lines, shown and edited while the file may
// be written elsewhere), is made under a read lease (fcntl F_SETLEASE): when
// another program opens the file to write it, or truncates it, the kernel
// tells the thread that mapped it with SIGIO and holds that program back
// until the lease is given up. The handler first copies the whole mapping
// into memory of our own, put in its place, so the bytes stay as they were
// read. A file the kernel grants no lease for (open for writing somewhere,
// another user's, on a file system without leases) is not mapped so, and is
// read instead. A kept mapping is made by the thread that keeps it (the
// window's), for the signal comes to that thread.

#include <sys/types.h>
#include <cstddef>
#include <ctime>
#include <memory>

namespace vorin {

class MappedFile {
public:
    // Maps the `size` bytes of the open regular file `fd`, with at least
    // `spare` writable bytes after them. Takes `fd` on success (it is closed
    // with the mapping) and leaves it open on failure (errno says why).
    // `keep`: under a read lease, the bytes kept whatever the file becomes;
    // `fd` must then be open for reading only.
    static std::unique_ptr<MappedFile> map(int fd, std::size_t size, std::size_t spare, bool keep = false);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    char* data() const { return data_; }
    // The file's bytes and the spare room after them.
    std::size_t length() const { return length_; }

    // The file was truncated or written since it was mapped, so the bytes
    // read may not be the file's.
    bool changed() const;

private:
    MappedFile() = default;

    char* data_ = nullptr;
    std::size_t length_ = 0;
    int slot_ = -1;
    int fd_ = -1;
    bool kept_ = false;  // under a lease
    off_t size_ = 0;
    timespec modified_{};
    timespec statusChanged_{};
};

}  // namespace vorin
