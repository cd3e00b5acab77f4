// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MappedFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

namespace vorin {

namespace {

// A kept mapping (under a lease) goes from held to copying to own when its
// lease is broken, or to closing when it goes first.
enum Hold : int { kNotKept, kHeld, kCopying, kOwn, kClosing };

// The mappings the SIGBUS and SIGIO handlers look after. A handler may only
// read memory that is always there, so this is a fixed table; with every
// place taken, a file is read instead of mapped.
struct Guarded {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> lost{false};  // pages of it vanished
    std::atomic<int> hold{kNotKept};
    std::atomic<int> leased{-1};  // the descriptor holding the lease
};
constexpr int kGuarded = 32;
Guarded gGuarded[kGuarded];
std::mutex gGuardLock;  // taking and giving back places; never in the handler
struct sigaction gPrevious {};
std::uintptr_t gPageSize = 4096;

void OnBusError(int signal, siginfo_t* info, void* context) {
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Guarded& guarded : gGuarded) {
        const std::uintptr_t begin = guarded.begin.load(std::memory_order_acquire);
        const std::uintptr_t end = guarded.end.load(std::memory_order_acquire);
        if (begin == 0 || at < begin || at >= end) continue;
        // The file ends before this page now, so everything from here on is
        // gone too: zeros in place of all of it, in one call.
        const std::uintptr_t page = at & ~(gPageSize - 1);
        const int saved = errno;
        void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        errno = saved;
        guarded.lost.store(true, std::memory_order_relaxed);
        if (zeros != MAP_FAILED) return;
        break;
    }
    // Not ours (or no memory for the zeros): what would have happened without us.
    if (gPrevious.sa_flags & SA_SIGINFO) {
        if (gPrevious.sa_sigaction != nullptr) {
            gPrevious.sa_sigaction(signal, info, context);
            return;
        }
    } else if (gPrevious.sa_handler != SIG_DFL && gPrevious.sa_handler != SIG_IGN) {
        gPrevious.sa_handler(signal);
        return;
    }
    ::signal(signal, SIG_DFL);  // returning faults again, now fatally
}

// Copies a held mapping whose lease is being broken into memory of our own,
// put where the mapping was, and gives the lease up, which lets the program
// that broke it go on. Only one caller wins a mapping. The handler runs on
// the thread that keeps the list (the lease's signal is sent to it), so no
// write of ours into the bytes can come between the copy and the move: one
// the handler interrupted goes on into the copy. Merely writing to every
// page would not do: a truncated file takes even the pages copied on
// writing away.
void TakeOver(Guarded& guarded) {
    int expected = kHeld;
    if (!guarded.hold.compare_exchange_strong(expected, kCopying, std::memory_order_acq_rel)) return;
    const int saved = errno;
    const std::uintptr_t begin = guarded.begin.load(std::memory_order_relaxed);
    const std::size_t length = guarded.end.load(std::memory_order_relaxed) - begin;
    void* at = reinterpret_cast<void*>(begin);
    void* copy = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    bool moved = false;
    if (copy != MAP_FAILED) {
        std::memcpy(copy, at, length);
        moved = ::mremap(copy, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, at) != MAP_FAILED;
        if (!moved) ::munmap(copy, length);
    }
    // Without the memory for a copy, the file's bytes are let go: a page
    // the file loses reads as zeros (the SIGBUS guard), and the mapping
    // says that it changed.
    if (!moved) guarded.lost.store(true, std::memory_order_relaxed);
    ::fcntl(guarded.leased.load(std::memory_order_relaxed), F_SETLEASE, F_UNLCK);
    errno = saved;
    guarded.hold.store(kOwn, std::memory_order_release);
}

struct sigaction gPreviousIo {};

void OnLeaseBreak(int signal, siginfo_t* info, void* context) {
    // Signals of one kind may come as one: every held mapping whose lease is
    // being broken is taken over (a lease being broken reads as what it is
    // broken to, no longer a read lease).
    for (Guarded& guarded : gGuarded) {
        if (guarded.hold.load(std::memory_order_acquire) != kHeld) continue;
        const int saved = errno;
        const bool broken = ::fcntl(guarded.leased.load(std::memory_order_relaxed), F_GETLEASE) != F_RDLCK;
        errno = saved;
        if (broken) TakeOver(guarded);
    }
    // SIGIO may be someone else's too; left to its default it would end the
    // program, so only a handler of theirs hears of it.
    if (gPreviousIo.sa_flags & SA_SIGINFO) {
        if (gPreviousIo.sa_sigaction != nullptr) gPreviousIo.sa_sigaction(signal, info, context);
    } else if (gPreviousIo.sa_handler != SIG_DFL && gPreviousIo.sa_handler != SIG_IGN) {
        gPreviousIo.sa_handler(signal);
    }
}

bool InstallLeaseHandler() {
    static bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = OnLeaseBreak;
        // The program that broke the lease may be this one (a save over the
        // file), waiting in open(): it goes on once the handler is done.
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGIO, &action, &gPreviousIo) == 0;
    }();
    return installed;
}

bool InstallHandler() {
    static bool installed = [] {
        gPageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, &gPrevious) == 0;
    }();
    return installed;
}

int TakePlace(std::uintptr_t begin, std::uintptr_t end) {
    std::lock_guard<std::mutex> lock(gGuardLock);
    for (int k = 0; k < kGuarded; ++k) {
        if (gGuarded[k].begin.load(std::memory_order_relaxed) != 0) continue;
        gGuarded[k].lost.store(false, std::memory_order_relaxed);
        gGuarded[k].hold.store(kNotKept, std::memory_order_relaxed);
        gGuarded[k].end.store(end, std::memory_order_release);
        gGuarded[k].begin.store(begin, std::memory_order_release);
        return k;
    }
    return -1;
}

void GiveBack(int slot) {
    std::lock_guard<std::mutex> lock(gGuardLock);
    gGuarded[slot].begin.store(0, std::memory_order_release);
    gGuarded[slot].end.store(0, std::memory_order_release);
}

bool Same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

std::unique_ptr<MappedFile> MappedFile::map(int fd, std::size_t size, std::size_t spare, bool keep) {
    if (keep) {
        // The lease first: from then on no one writes the file unseen, so
        // the size read below is the one mapped.
        if (size == 0 || !InstallLeaseHandler()) {
            errno = EINVAL;
            return nullptr;
        }
        if (::fcntl(fd, F_SETLEASE, F_RDLCK) != 0) return nullptr;
    }
    // Gives up the lease of a mapping that is not made after all.
    const auto refuse = [fd, keep](int err) {
        if (keep) ::fcntl(fd, F_SETLEASE, F_UNLCK);
        errno = err;
        return nullptr;
    };
    struct stat st {};
    if (size == 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != size ||
        !InstallHandler())
        return refuse(EINVAL);
    // Room for the file and the spare bytes, in whole pages; the file is
    // mapped over the start, so what lies past its last page is plain
    // writable memory.
    const std::size_t page = gPageSize;
    const std::size_t length = (size + spare + page - 1) / page * page;
    void* room = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) return refuse(errno);
    // The guard stands before the file's pages come, so that no fault is missed.
    const auto begin = reinterpret_cast<std::uintptr_t>(room);
    const int slot = TakePlace(begin, begin + length);
    if (slot < 0) {
        ::munmap(room, length);
        return refuse(ENOMEM);
    }
    void* file = ::mmap(room, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, fd, 0);
    if (file == MAP_FAILED) {
        const int err = errno;
        GiveBack(slot);
        ::munmap(room, length);
        return refuse(err);
    }
    if (keep) {
        // The lease's signal goes to this thread, the one that keeps the
        // list; a thread that cannot be named gets no kept mapping.
        const f_owner_ex owner{F_OWNER_TID, static_cast<pid_t>(::gettid())};
        if (::fcntl(fd, F_SETOWN_EX, &owner) != 0) {
            const int err = errno;
            GiveBack(slot);
            ::munmap(room, length);
            return refuse(err);
        }
        Guarded& guarded = gGuarded[slot];
        guarded.leased.store(fd, std::memory_order_relaxed);
        guarded.hold.store(kHeld, std::memory_order_release);
        // A break that came before the mapping was held found nothing to
        // copy, and waits for us.
        if (::fcntl(fd, F_GETLEASE) != F_RDLCK) TakeOver(guarded);
    }
    // Read from front to back once: ask for the pages ahead of time.
    ::madvise(room, size, MADV_SEQUENTIAL);
    ::madvise(room, size, MADV_WILLNEED);
    std::unique_ptr<MappedFile> mapped(new MappedFile());
    mapped->data_ = static_cast<char*>(room);
    mapped->length_ = length;
    mapped->slot_ = slot;
    mapped->fd_ = fd;
    mapped->kept_ = keep;
    mapped->size_ = st.st_size;
    mapped->modified_ = st.st_mtim;
    mapped->statusChanged_ = st.st_ctim;
    return mapped;
}

MappedFile::~MappedFile() {
    if (kept_) {
        // The handler keeps off a mapping that is closing, and one it is
        // copying (on another thread) is let finish.
        std::atomic<int>& hold = gGuarded[slot_].hold;
        for (;;) {
            int state = hold.load(std::memory_order_acquire);
            if (state == kCopying) {
                std::this_thread::yield();
                continue;
            }
            if (state == kHeld && !hold.compare_exchange_weak(state, kClosing, std::memory_order_acq_rel)) continue;
            break;
        }
        hold.store(kClosing, std::memory_order_release);
    }
    GiveBack(slot_);
    ::munmap(data_, length_);
    ::close(fd_);
}

bool MappedFile::changed() const {
    if (gGuarded[slot_].lost.load(std::memory_order_relaxed)) return true;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return true;
    return st.st_size != size_ || !Same(st.st_mtim, modified_) || !Same(st.st_ctim, statusChanged_);
}

}  // namespace vorin
