// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MappedFile.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>

namespace vorin {

namespace {

// The mappings the SIGBUS handler looks after. A handler may only read memory
// that is always there, so this is a fixed table; with every place taken, a
// file is read instead of mapped.
struct Guarded {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> lost{false};  // pages of it vanished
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

std::unique_ptr<MappedFile> MappedFile::map(int fd, std::size_t size, std::size_t spare) {
    struct stat st {};
    if (size == 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != size ||
        !InstallHandler()) {
        errno = EINVAL;
        return nullptr;
    }
    // Room for the file and the spare bytes, in whole pages; the file is
    // mapped over the start, so what lies past its last page is plain
    // writable memory.
    const std::size_t page = gPageSize;
    const std::size_t length = (size + spare + page - 1) / page * page;
    void* room = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) return nullptr;
    // The guard stands before the file's pages come, so that no fault is missed.
    const auto begin = reinterpret_cast<std::uintptr_t>(room);
    const int slot = TakePlace(begin, begin + length);
    if (slot < 0) {
        ::munmap(room, length);
        errno = ENOMEM;
        return nullptr;
    }
    void* file = ::mmap(room, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, fd, 0);
    if (file == MAP_FAILED) {
        const int err = errno;
        GiveBack(slot);
        ::munmap(room, length);
        errno = err;
        return nullptr;
    }
    // Read from front to back once: ask for the pages ahead of time.
    ::madvise(room, size, MADV_SEQUENTIAL);
    ::madvise(room, size, MADV_WILLNEED);
    std::unique_ptr<MappedFile> mapped(new MappedFile());
    mapped->data_ = static_cast<char*>(room);
    mapped->length_ = length;
    mapped->slot_ = slot;
    mapped->fd_ = fd;
    mapped->size_ = st.st_size;
    mapped->modified_ = st.st_mtim;
    mapped->statusChanged_ = st.st_ctim;
    return mapped;
}

MappedFile::~MappedFile() {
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
