// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SafeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace vorin {

namespace {

// Links are followed at most this many times, as the kernel follows them.
constexpr int kMaxLinks = 40;

// The reasons of refusals that no errno names.
constexpr const char* kForeignLink =
    "dowiązanie symboliczne w folderze wspólnym należy do innego użytkownika niż zapisujący i właściciel folderu";
constexpr const char* kBusy = "plik zapisuje w tej chwili inny program";
constexpr const char* kNoMode = "nie można nadać nowemu plikowi uprawnień do odczytu dla innych";

// How long a save waits for another one of the same file to finish.
constexpr auto kLockWait = std::chrono::seconds(10);

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Opens an existing target to write it, without blocking, should a pipe have
// taken its name. A file under a read lease (as the window holds on the files
// it shows, this program's own included) answers such an open with
// EWOULDBLOCK while the lease's holder is told to give it up, which takes it
// moments: the open is tried again meanwhile, as long as a save waits for
// another one.
int OpenTarget(int folder, const std::string& name, int access) {
    const auto until = std::chrono::steady_clock::now() + kLockWait;
    for (;;) {
        const int fd = ::openat(folder, name.c_str(), access | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 || errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Follows the symbolic links `path` names to the folder and the name the
// bytes belong under; the folder is held open, so that everything after
// happens where the links led, whatever is renamed meanwhile. A name that
// does not exist (the end of a dangling link) is the answer. A link in a
// sticky folder anyone may write to (/tmp) is followed only when it is the
// saver's or the folder owner's, the rule the kernel applies to every link
// it follows there.
bool FollowLinks(const std::string& path, int& folderFd, std::string& name, std::string& shown, int& err,
                 bool& foreign) {
    Descriptor folder;
    std::string current = path;
    std::string currentFolder;  // as text, for messages: where `current` is read from
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        const std::string sub = FolderOf(current);
        std::string base = current.substr(sub.size());
        const bool absolute = !current.empty() && current[0] == '/';
        const int at = folder.ok() && !absolute ? folder.get() : AT_FDCWD;
        // Only a path: a folder one may pass through but not list serves as well.
        const int next = ::openat(at, sub.empty() ? "." : sub.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (next < 0) {
            err = errno;
            return false;
        }
        folder.reset(next);
        if (absolute)
            currentFolder = sub;
        else
            currentFolder += sub;
        if (base.empty() || base == "." || base == "..") {
            err = EISDIR;
            return false;
        }
        struct stat st {};
        const bool missing = ::fstatat(folder.get(), base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0;
        if (missing && errno != ENOENT) {
            err = errno;
            return false;
        }
        if (missing || !S_ISLNK(st.st_mode)) {
            folderFd = folder.release();
            name = std::move(base);
            shown = currentFolder + name;
            return true;
        }
        struct stat holder {};
        if (::fstat(folder.get(), &holder) != 0) {
            err = errno;
            return false;
        }
        if ((holder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && st.st_uid != ::geteuid() &&
            st.st_uid != holder.st_uid) {
            err = EACCES;
            foreign = true;
            return false;
        }
        char to[PATH_MAX];
        const ssize_t n = ::readlinkat(folder.get(), base.c_str(), to, sizeof to);
        if (n < 0) {
            err = errno;
            return false;
        }
        if (n == 0 || static_cast<std::size_t>(n) == sizeof to) {
            err = n == 0 ? ENOENT : ENAMETOOLONG;
            return false;
        }
        // A relative link is read from the folder the link is in.
        current.assign(to, static_cast<std::size_t>(n));
    }
    err = ELOOP;
    return false;
}

// A name for a file beside `base` that stays within the length a file name
// may have: the base and the tag, or a hidden name of the tag alone.
std::string NameBeside(const std::string& base, const std::string& tag) {
    if (base.size() + tag.size() <= NAME_MAX) return base + tag;
    char hash[24];
    std::snprintf(hash, sizeof hash, ".%016zx", std::hash<std::string>()(base));
    return hash + tag;
}

// Creates a new private file `base` + `tag` + six random letters in `folder`.
int MakeBeside(int folder, const std::string& base, const char* tag, std::string& name) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
            const auto clock = static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count());
            for (std::size_t k = 0; k < sizeof random; ++k)
                random[k] = static_cast<unsigned char>((clock >> (k * 5)) + static_cast<unsigned>(attempt * 7 + k));
        }
        std::string letters(6, 'x');
        for (std::size_t k = 0; k < letters.size(); ++k) letters[k] = kLetters[random[k] % (sizeof kLetters - 1)];
        name = NameBeside(base, tag + letters);
        const int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0) name.clear();
            return fd;
        }
    }
    name.clear();
    errno = EEXIST;
    return -1;
}

// Where a save written in place keeps the old bytes of `base`: one name per
// target, so that the next save finds what an interrupted one left.
std::string KeptName(const std::string& base) { return NameBeside(base, ".vorin-old"); }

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
// systems a file that does not grow needs no free space. Only calls that are
// safe in a signal handler, which uses it too.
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
void TakeAttributes(int old, int fd) {
    char names[16 * 1024];
    const ssize_t size = ::flistxattr(old, names, sizeof names);
    if (size <= 0) return;
    std::vector<char> value;
    for (const char* name = names; name < names + size; name += std::strlen(name) + 1) {
        const ssize_t length = ::fgetxattr(old, name, nullptr, 0);
        if (length < 0) continue;
        value.resize(static_cast<std::size_t>(length) + 1);
        const ssize_t got = ::fgetxattr(old, name, value.data(), value.size());
        if (got >= 0) ::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(got), 0);
    }
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives the new file `mode`. A file system without modes of its own (FAT)
// refuses, and its files show the mode it was mounted with: that is fine. A
// file still as private as it was made is not: others would lose their access.
bool SetMode(int fd, mode_t mode) {
    if (::fchmod(fd, mode) == 0) return true;
    struct stat st {};
    return ::fstat(fd, &st) == 0 && ((st.st_mode & 07777) != 0600 || mode == 0600);
}

// The rename is on disk only once the folder is.
void SyncFolder(int folder) {
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Gives the temporary file `from` the name `to` only where nothing has that
// name. A file system that cannot rename so (EINVAL), or a kernel or a
// sandbox without the call (ENOSYS), gets a hard link made, which fails on a
// name in use as well, and the temporary name goes.
bool RenameNew(int folder, const std::string& from, const std::string& to) {
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if ((errno != EINVAL && errno != ENOSYS) || ::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0)
        return false;
    ::unlinkat(folder, from.c_str(), 0);
    return true;
}

// Waits, a while, for any other save of the same file to finish.
bool LockTarget(int fd) {
    const auto until = std::chrono::steady_clock::now() + kLockWait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return errno == ENOLCK || errno == EOPNOTSUPP;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// What is left to clean up when the program is told to end (Ctrl-C, SIGTERM,
// SIGHUP) in the middle of a save: a handler may only read memory that is
// always there, so this is a fixed table of names relative to open folders.
struct Pending {
    std::atomic<int> state{0};  // 0 free, 1 being filled, 2 in use
    int folder = -1;
    char temp[NAME_MAX + 1] = {};
    char partial[NAME_MAX + 1] = {};  // the old bytes on their way into `kept`
    char kept[NAME_MAX + 1] = {};
    std::atomic<int> target{-1};  // written in place: the target, from the first byte copied into it
    std::atomic<bool> hasKept{false};
};
constexpr int kPending = 64;
Pending gPending[kPending];
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction gPreviousEnd[3];

void OnEndSignal(int signal) {
    const int saved = errno;
    for (Pending& pending : gPending) {
        if (pending.state.load(std::memory_order_acquire) != 2) continue;
        const bool hasKept = pending.hasKept.load(std::memory_order_acquire);
        const int target = pending.target.load(std::memory_order_acquire);
        bool keep = false;
        if (hasKept && target >= 0) {
            // The old bytes go back where they were; if they cannot, they stay.
            const int old = ::openat(pending.folder, pending.kept, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            keep = old < 0 || !CopyOver(old, target);
            if (old >= 0) ::close(old);
        }
        if (hasKept && !keep) ::unlinkat(pending.folder, pending.kept, 0);
        if (pending.partial[0] != '\0') ::unlinkat(pending.folder, pending.partial, 0);
        if (pending.temp[0] != '\0') ::unlinkat(pending.folder, pending.temp, 0);
        pending.state.store(0, std::memory_order_release);
    }
    errno = saved;
    for (std::size_t k = 0; k < 3; ++k) {
        if (kEndSignals[k] != signal) continue;
        const struct sigaction& previous = gPreviousEnd[k];
        if (previous.sa_flags & SA_SIGINFO) {
            if (previous.sa_sigaction != nullptr) {
                previous.sa_sigaction(signal, nullptr, nullptr);
                return;
            }
        } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
            previous.sa_handler(signal);
            return;
        }
    }
    // Ended as the signal would have ended it: the handler was reset on entry,
    // and the signal comes again once this returns.
    ::raise(signal);
}

void InstallEndHandlers() {
    static const bool installed = [] {
        for (std::size_t k = 0; k < 3; ++k) {
            struct sigaction current {};
            if (::sigaction(kEndSignals[k], nullptr, &current) != 0) continue;
            // A signal the program ignores (nohup) stays ignored.
            if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) continue;
            struct sigaction action {};
            action.sa_handler = OnEndSignal;
            action.sa_flags = SA_RESETHAND;
            sigemptyset(&action.sa_mask);
            for (int other : kEndSignals) sigaddset(&action.sa_mask, other);
            ::sigaction(kEndSignals[k], &action, &gPreviousEnd[k]);
        }
        return true;
    }();
    (void)installed;
}

// Holds the signals that end the program back while a file is made and its
// name goes into the list, so that none comes between.
class EndSignalsBlocked {
public:
    EndSignalsBlocked() {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int signal : kEndSignals) sigaddset(&blocked, signal);
        ::pthread_sigmask(SIG_BLOCK, &blocked, &before_);
    }
    ~EndSignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    EndSignalsBlocked(const EndSignalsBlocked&) = delete;
    EndSignalsBlocked& operator=(const EndSignalsBlocked&) = delete;

private:
    sigset_t before_;
};

int TakePending(int folder, const std::string& temp) {
    InstallEndHandlers();
    for (int k = 0; k < kPending; ++k) {
        int expected = 0;
        if (!gPending[k].state.compare_exchange_strong(expected, 1)) continue;
        Pending& pending = gPending[k];
        pending.folder = folder;
        std::snprintf(pending.temp, sizeof pending.temp, "%s", temp.c_str());
        pending.kept[0] = '\0';
        pending.partial[0] = '\0';
        pending.hasKept.store(false);
        pending.target.store(-1);
        pending.state.store(2, std::memory_order_release);
        return k;
    }
    // More saves at once than places: this one is only not cleaned on a signal.
    return -1;
}

void GiveBackPending(int slot) {
    if (slot >= 0) gPending[slot].state.store(0, std::memory_order_release);
}

}  // namespace

bool SafeFile::open(const std::string& path) { return start(path, false); }

bool SafeFile::openNew(const std::string& path) { return start(path, true); }

bool SafeFile::start(const std::string& path, bool fresh) {
    abort();
    fresh_ = fresh;
    taken_ = false;
    failed_ = false;
    prepared_ = false;
    written_ = 0;
    handed_ = 0;
    error_ = {};
    path_ = path;
    int err = 0;
    bool foreign = false;
    struct stat st {};
    if (fresh && ::lstat(path.c_str(), &st) == 0) {
        taken_ = true;
        return fail(EEXIST);
    }
    if (!FollowLinks(path, folder_, name_, target_, err, foreign)) {
        if (foreign) return failWith(EACCES, kForeignLink);
        return fail(err);
    }

    const bool exists = ::fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) return fail(errno);
    if (exists && fresh) {
        taken_ = true;
        return fail(EEXIST);
    }
    if (exists && S_ISDIR(st.st_mode)) return fail(EISDIR);
    if (exists && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        // A device or a pipe takes the bytes as they come and holds nothing to
        // lose; a file renamed over it would replace the device itself, for
        // every program on the machine.
        fd_ = ::openat(folder_, name_.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) return fail(errno);
        mode_ = Mode::Straight;
        return true;
    }
    if (exists) {
        // Opened once: everything done to the file rests on this one, whatever
        // takes its name meanwhile; without blocking, should a pipe have
        // taken it. A file the saver may not write is not replaced either,
        // even where its folder would allow a new file in its place.
        target_fd_ = OpenTarget(folder_, name_, O_RDWR);
        if (target_fd_ < 0 && errno == EACCES) target_fd_ = OpenTarget(folder_, name_, O_WRONLY);
        if (target_fd_ < 0) {
            if (errno == EACCES) return failWith(EACCES, "plik jest tylko do odczytu");
            return fail(errno);
        }
        if (::fstat(target_fd_, &st) != 0) return fail(errno);
        if (!S_ISREG(st.st_mode)) return fail(EBUSY);
    }
    if (exists) {
        // One save of a file at a time; the lock is held until the new bytes
        // are the file's.
        if (!LockTarget(target_fd_)) return failWith(EWOULDBLOCK, kBusy);
        if (!restoreKept()) return false;
    }

    // The temporary file sits in the target's folder, so that the rename
    // stays within one file system and is atomic.
    {
        InstallEndHandlers();
        EndSignalsBlocked blocked;
        fd_ = MakeBeside(folder_, name_, ".vorin-", temp_);
        if (fd_ < 0) return fail(errno);
        pending_ = TakePending(folder_, temp_);
    }
    mode_ = Mode::Replace;
    if (!exists) {
        // A private file was made; a new file gets the usual mode.
        if (!SetMode(fd_, NewFileMode())) return failWith(errno, kNoMode);
        return true;
    }
    // A rename gives the name a new file: that would split off the other hard
    // links and give the file to the saver. Such a file is written in place,
    // and the temporary file stays private meanwhile.
    if (st.st_nlink > 1 || !TakeOwner(fd_, st)) {
        mode_ = Mode::InPlace;
        return true;
    }
    // After the owner: a change of owner clears the set-user-ID bits. The
    // mode goes last, as it also sets the mask of an access control list.
    TakeAttributes(target_fd_, fd_);
    if (!SetMode(fd_, st.st_mode & 07777)) return failWith(errno, kNoMode);
    return true;
}

bool SafeFile::restoreKept() {
    // The old bytes a save written in place kept and never threw away: that
    // save was ended before it could finish (killed, or the machine stopped),
    // so the file may hold part of the new bytes. It never succeeded, so the
    // old bytes go back.
    const std::string kept = KeptName(name_);
    struct stat st {};
    if (::fstatat(folder_, kept.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return true;
    const std::string shown = FolderOf(target_) + kept;
    const std::string named = "poprzedni zapis został przerwany, a dawna treść pliku jest w \"" + shown + "\"";
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) return failWith(EEXIST, named);
    Descriptor old(::openat(folder_, kept.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!old.ok() || !CopyOver(old.get(), target_fd_)) return failWith(errno, named);
    ::unlinkat(folder_, kept.c_str(), 0);
    return true;
}

bool SafeFile::write(std::string_view bytes) {
    if (fd_ < 0) {
        errno = failed_ ? errno_ : EBADF;
        return false;
    }
    if (!WriteAll(fd_, bytes.data(), bytes.size())) return fail(errno);
    written_ += bytes.size();
    // The disk starts on the bytes while the rest are still being made, so
    // that the flush before the rename has only the last of them left to
    // wait for: alone, it waited for the whole file after all the work. Only
    // a start (SYNC_FILE_RANGE_WRITE, which waits for nothing and leaves any
    // error to fsync to report); a file system that cannot is flushed at
    // the end as before.
    if (mode_ != Mode::Straight && handed_ >= 0 && written_ - static_cast<std::size_t>(handed_) >= kWritebackStep) {
        const auto length = static_cast<off_t>(written_) - handed_;
        handed_ = ::sync_file_range(fd_, handed_, length, SYNC_FILE_RANGE_WRITE) == 0 ? handed_ + length : -1;
    }
    return true;
}

bool SafeFile::prepare() {
    if (failed_ || mode_ == Mode::None) return false;
    if (prepared_ || mode_ == Mode::Straight) {
        prepared_ = true;
        return true;
    }
    if (::fsync(fd_) != 0) return fail(errno);
    if (mode_ == Mode::InPlace && !writeInPlace()) return false;
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) return fail(errno);
    prepared_ = true;
    return true;
}

bool SafeFile::commit() {
    if (!prepare()) return false;
    switch (mode_) {
        case Mode::Straight: {
            const int fd = std::exchange(fd_, -1);
            if (::close(fd) != 0) return fail(errno);
            break;
        }
        case Mode::Replace:
            if (fresh_ ? !RenameNew(folder_, temp_, name_)
                       : ::renameat(folder_, temp_.c_str(), folder_, name_.c_str()) != 0) {
                taken_ = fresh_ && errno == EEXIST;
                return fail(errno);
            }
            temp_.clear();
            SyncFolder(folder_);
            break;
        case Mode::InPlace:
            // The new bytes are on disk in the target: the old ones may go.
            ::unlinkat(folder_, kept_.c_str(), 0);
            if (pending_ >= 0) gPending[pending_].hasKept.store(false, std::memory_order_release);
            kept_.clear();
            break;
        case Mode::None:
            return false;
    }
    abort();
    return true;
}

bool SafeFile::writeInPlace() {
    // The old bytes are kept on disk beside the target until the new ones
    // are: copied into a file of their own first, which takes the kept name
    // only once it holds all of them, so that a kept file is always whole.
    Pending* pending = pending_ >= 0 ? &gPending[pending_] : nullptr;
    std::string partial;
    Descriptor old;
    {
        EndSignalsBlocked blocked;
        old.reset(MakeBeside(folder_, name_, ".vorin-", partial));
        if (!old.ok()) return fail(errno);
        if (pending) std::snprintf(pending->partial, sizeof pending->partial, "%s", partial.c_str());
    }
    const auto dropPartial = [&] {
        ::unlinkat(folder_, partial.c_str(), 0);
        if (pending) pending->partial[0] = '\0';
    };
    if (!CopyOver(target_fd_, old.get())) {
        const int err = errno;
        dropPartial();
        return fail(err);
    }
    // Named in the list for signals before it takes its name.
    kept_ = KeptName(name_);
    if (pending) {
        std::snprintf(pending->kept, sizeof pending->kept, "%s", kept_.c_str());
        pending->hasKept.store(true, std::memory_order_release);
    }
    // Until the target is touched, a kept file is only thrown away; gone
    // before the list forgets it.
    const auto dropKept = [this, pending] {
        ::unlinkat(folder_, kept_.c_str(), 0);
        if (pending) pending->hasKept.store(false, std::memory_order_release);
        kept_.clear();
    };
    if (::renameat(folder_, partial.c_str(), folder_, kept_.c_str()) != 0) {
        const int err = errno;
        if (pending) pending->hasKept.store(false, std::memory_order_release);
        kept_.clear();
        dropPartial();
        return fail(err);
    }
    if (pending) pending->partial[0] = '\0';
    SyncFolder(folder_);
    if (pending) pending->target.store(target_fd_, std::memory_order_release);
    if (!CopyOver(fd_, target_fd_)) {
        const int err = errno;
        if (pending) pending->target.store(-1, std::memory_order_release);
        if (!CopyOver(old.get(), target_fd_)) {
            // Nothing is lost yet: the old bytes are in the kept file, and the
            // message says where.
            if (pending) pending->hasKept.store(false, std::memory_order_release);
            const std::string kept = FolderOf(target_) + std::exchange(kept_, std::string());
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
    Pending* pending = pending_ >= 0 ? &gPending[pending_] : nullptr;
    if (!kept_.empty()) {
        // Written in place but not committed: the old bytes go back. If even
        // that fails, they stay in the kept file rather than being lost.
        const int old = ::openat(folder_, kept_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const bool back = old >= 0 && target_fd_ >= 0 && CopyOver(old, target_fd_);
        if (old >= 0) ::close(old);
        if (back) ::unlinkat(folder_, kept_.c_str(), 0);
        if (pending) pending->hasKept.store(false, std::memory_order_release);
        kept_.clear();
    }
    prepared_ = false;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlinkat(folder_, temp_.c_str(), 0);
    temp_.clear();
    GiveBackPending(pending_);
    pending_ = -1;
    // Closing the target gives up the lock on it.
    if (target_fd_ >= 0) ::close(target_fd_);
    target_fd_ = -1;
    if (folder_ >= 0) ::close(folder_);
    folder_ = -1;
    mode_ = Mode::None;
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
    std::swap(name_, other.name_);
    std::swap(temp_, other.temp_);
    std::swap(kept_, other.kept_);
    std::swap(folder_, other.folder_);
    std::swap(target_fd_, other.target_fd_);
    std::swap(fd_, other.fd_);
    std::swap(written_, other.written_);
    std::swap(handed_, other.handed_);
    std::swap(pending_, other.pending_);
    std::swap(mode_, other.mode_);
    std::swap(fresh_, other.fresh_);
    std::swap(taken_, other.taken_);
    std::swap(prepared_, other.prepared_);
    std::swap(failed_, other.failed_);
    std::swap(errno_, other.errno_);
    std::swap(error_, other.error_);
}

}  // namespace vorin
