// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

namespace vorin {

namespace {

// Links are followed at most this many times, as the kernel follows them.
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows the symbolic links `path` names to the name the bytes belong under.
// A name that does not exist (the end of a dangling link) is the answer.
bool FollowLinks(std::string path, std::string& resolved, int& err) {
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                err = errno;
                return false;
            }
            resolved = std::move(path);
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            resolved = std::move(path);
            return true;
        }
        char to[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), to, sizeof to);
        if (n < 0) {
            err = errno;
            return false;
        }
        if (n == 0 || static_cast<std::size_t>(n) == sizeof to) {
            err = n == 0 ? ENOENT : ENAMETOOLONG;
            return false;
        }
        const std::string next(to, static_cast<std::size_t>(n));
        // A relative link is read from the folder the link is in.
        path = next[0] == '/' ? next : FolderOf(path) + next;
    }
    err = ELOOP;
    return false;
}

// A pattern for mkstemp beside `target`; the name stays within the length a
// file name may have.
std::string NameBeside(const std::string& target, const char* tag) {
    const std::string folder = FolderOf(target);
    const std::string base = target.substr(folder.size());
    const std::string tail = std::string(tag) + "XXXXXX";
    if (base.size() + tail.size() <= NAME_MAX) return target + tail;
    return folder + "." + tail;
}

int MakeBeside(const std::string& target, const char* tag, std::string& name) {
    name = NameBeside(target, tag);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) name.clear();
    return fd;
}

bool WriteAllAt(int fd, const char* data, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t done = ::pwrite(fd, data, size, at);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
        at += done;
    }
    return true;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// Makes the file `to` hold exactly the bytes of the file `from`. It writes
// over the old bytes before it cuts what is left of them, so on most file
// systems a file that does not grow needs no free space.
bool CopyOver(int from, int to) {
    char buffer[64 * 1024];
    off_t at = 0;
    for (;;) {
        const ssize_t got = ::pread(from, buffer, sizeof buffer, at);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        if (!WriteAllAt(to, buffer, static_cast<std::size_t>(got), at)) return false;
        at += got;
    }
    return ::ftruncate(to, at) == 0 && ::fsync(to) == 0;
}

// Gives a new file the owner and group of `old`, where the saver may.
bool TakeOwner(int fd, const struct stat& old) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    if (made.st_uid == old.st_uid && made.st_gid == old.st_gid) return true;
    return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// Gives a new file the extended attributes of `old`, access control lists
// among them, where the saver may set them; one that cannot be set is left.
void TakeAttributes(const std::string& old, int fd) {
    char names[16 * 1024];
    const ssize_t size = ::listxattr(old.c_str(), names, sizeof names);
    if (size <= 0) return;
    std::vector<char> value;
    for (const char* name = names; name < names + size; name += std::strlen(name) + 1) {
        const ssize_t length = ::getxattr(old.c_str(), name, nullptr, 0);
        if (length < 0) continue;
        value.resize(static_cast<std::size_t>(length) + 1);
        const ssize_t got = ::getxattr(old.c_str(), name, value.data(), value.size());
        if (got >= 0) ::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(got), 0);
    }
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The rename is on disk only once the folder is.
void SyncFolderOf(const std::string& target) {
    const std::string folder = FolderOf(target);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

private:
    int fd_;
};

}  // namespace

bool SafeFile::open(const std::string& path) {
    abort();
    failed_ = false;
    prepared_ = false;
    error_ = {};
    path_ = path;
    int err = 0;
    if (!FollowLinks(path, target_, err)) return fail(err);

    struct stat st {};
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return fail(errno);
    if (exists && S_ISDIR(st.st_mode)) return fail(EISDIR);
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe takes the bytes as they come and holds nothing to
        // lose; a file renamed over it would replace the device itself, for
        // every program on the machine.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) return fail(errno);
        mode_ = Mode::kStraight;
        return true;
    }
    if (exists) {
        // A file the saver may not write is not replaced either, even where
        // its folder would allow a new file in its place.
        const int probe = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (probe < 0) {
            if (errno == EACCES) return failWith(EACCES, "plik jest tylko do odczytu");
            return fail(errno);
        }
        ::close(probe);
    }

    // The temporary file sits in the target's folder, so that the rename
    // stays within one file system and is atomic.
    fd_ = MakeBeside(target_, ".vorin-", temp_);
    if (fd_ < 0) return fail(errno);
    mode_ = Mode::kReplace;
    if (!exists) {
        // mkstemp makes the file private; a new file gets the usual mode.
        ::fchmod(fd_, NewFileMode());
        return true;
    }
    // A rename gives the name a new file: that would split off the other hard
    // links and give the file to the saver. Such a file is written in place,
    // and the temporary file stays private meanwhile.
    if (st.st_nlink > 1 || !TakeOwner(fd_, st)) {
        mode_ = Mode::kInPlace;
        return true;
    }
    // After the owner: a change of owner clears the set-user-ID bits. The
    // mode goes last, as it also sets the mask of an access control list.
    TakeAttributes(target_, fd_);
    ::fchmod(fd_, st.st_mode & 07777);
    return true;
}

bool SafeFile::write(std::string_view bytes) {
    if (fd_ < 0) {
        errno = failed_ ? errno_ : EBADF;
        return false;
    }
    if (!WriteAll(fd_, bytes.data(), bytes.size())) return fail(errno);
    return true;
}

bool SafeFile::prepare() {
    if (failed_ || mode_ == Mode::kNone) return false;
    if (prepared_ || mode_ == Mode::kStraight) {
        prepared_ = true;
        return true;
    }
    if (::fsync(fd_) != 0) return fail(errno);
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) return fail(errno);
    if (mode_ == Mode::kInPlace && !writeInPlace()) return false;
    prepared_ = true;
    return true;
}

bool SafeFile::commit() {
    if (!prepare()) return false;
    switch (mode_) {
        case Mode::kStraight: {
            const int fd = std::exchange(fd_, -1);
            if (::close(fd) != 0) return fail(errno);
            break;
        }
        case Mode::kReplace:
            if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail(errno);
            temp_.clear();
            SyncFolderOf(target_);
            break;
        case Mode::kInPlace:
            // The new bytes are on disk in the target: the old ones may go.
            ::unlink(kept_.c_str());
            kept_.clear();
            break;
        case Mode::kNone:
            return false;
    }
    abort();
    return true;
}

bool SafeFile::writeInPlace() {
    Descriptor fresh(::open(temp_.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fresh.ok()) return fail(errno);
    Descriptor target(::open(target_.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    if (!target.ok()) return fail(errno);
    // The old bytes are kept on disk beside the target until the new ones are.
    Descriptor old(MakeBeside(target_, ".vorin-old-", kept_));
    if (!old.ok()) return fail(errno);
    // Until the target is touched, a kept file is only thrown away.
    const auto dropKept = [this] {
        ::unlink(kept_.c_str());
        kept_.clear();
    };
    if (!CopyOver(target.get(), old.get())) {
        const int err = errno;
        dropKept();
        return fail(err);
    }
    if (!CopyOver(fresh.get(), target.get())) {
        const int err = errno;
        if (!CopyOver(old.get(), target.get())) {
            // Nothing is lost yet: the old bytes are in the kept file, and the
            // message says where.
            const std::string kept = std::exchange(kept_, std::string());
            return failWith(err, FailureReason(err) + "; poprzednia treść pliku jest w \"" + kept + "\"");
        }
        dropKept();
        return fail(err);
    }
    return true;
}

bool SafeFile::abandon(int err) {
    if (failed_) return false;
    return fail(err);
}

void SafeFile::abort() noexcept {
    if (!kept_.empty()) {
        // Written in place but not committed: the old bytes go back. If even
        // that fails, they stay in the kept file rather than being lost.
        const int old = ::open(kept_.c_str(), O_RDONLY | O_CLOEXEC);
        const int target = ::open(target_.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
        const bool back = old >= 0 && target >= 0 && CopyOver(old, target);
        if (old >= 0) ::close(old);
        if (target >= 0) ::close(target);
        if (back) ::unlink(kept_.c_str());
        kept_.clear();
    }
    prepared_ = false;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    mode_ = Mode::kNone;
}

bool SafeFile::fail(int err) { return failWith(err, FailureReason(err)); }

bool SafeFile::failWith(int err, const std::string& reason) {
    // Everything is put back before the message is made, which may run out of memory.
    abort();
    failed_ = true;
    errno_ = err;
    error_.message = "Nie można zapisać pliku \"" + path_ + "\": " + reason + ".";
    error_.path = path_;
    error_.reason = reason;
    errno = err;
    return false;
}

void SafeFile::swap(SafeFile& other) noexcept {
    std::swap(path_, other.path_);
    std::swap(target_, other.target_);
    std::swap(temp_, other.temp_);
    std::swap(kept_, other.kept_);
    std::swap(fd_, other.fd_);
    std::swap(mode_, other.mode_);
    std::swap(prepared_, other.prepared_);
    std::swap(failed_, other.failed_);
    std::swap(errno_, other.errno_);
    std::swap(error_, other.error_);
}

}  // namespace vorin
