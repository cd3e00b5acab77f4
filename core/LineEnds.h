#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The table of line ends of a LineList: one offset per line into its bytes.
//
// A subtitle file has a line for every 20 bytes or so, so the table is a fifth
// of the file in 4-byte offsets and twice that in 8-byte ones. Offsets are held
// in 4 bytes while they fit, and the table turns to 8 bytes for good the first
// time one does not (a list of more than 4 GB).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace vorin {

class LineEnds {
public:
    // The largest offset held in 4 bytes; smaller only in tests.
    static constexpr std::uint64_t kNarrowLimit = std::numeric_limits<std::uint32_t>::max();
    explicit LineEnds(std::uint64_t narrowLimit = kNarrowLimit) : limit_(narrowLimit) {}

    std::size_t size() const { return wide_ ? wideEnds_.size() : narrowEnds_.size(); }
    bool empty() const { return size() == 0; }
    std::size_t operator[](std::size_t i) const {
        return wide_ ? static_cast<std::size_t>(wideEnds_[i]) : narrowEnds_[i];
    }
    std::size_t back() const { return (*this)[size() - 1]; }
    bool isWide() const { return wide_; }

    [[gnu::always_inline]] void push_back(std::size_t end) {
        if (!wide_) {
            if (end <= limit_) {
                narrowEnds_.push_back(static_cast<std::uint32_t>(end));
                return;
            }
            widen();
        }
        wideEnds_.push_back(end);
    }
    void pop_back() {
        if (wide_)
            wideEnds_.pop_back();
        else
            narrowEnds_.pop_back();
    }
    void clear() {
        narrowEnds_.clear();
        wideEnds_.clear();
        wide_ = false;
    }
    void reserve(std::size_t lines) {
        if (wide_)
            wideEnds_.reserve(lines);
        else
            narrowEnds_.reserve(lines);
    }
    std::size_t capacity() const { return wide_ ? wideEnds_.capacity() : narrowEnds_.capacity(); }
    // Where the table lies in memory, for advice to the kernel.
    const void* data() const { return wide_ ? static_cast<const void*>(wideEnds_.data()) : narrowEnds_.data(); }
    std::size_t bytesReserved() const {
        return wide_ ? wideEnds_.capacity() * sizeof(std::uint64_t) : narrowEnds_.capacity() * sizeof(std::uint32_t);
    }

private:
    [[gnu::cold, gnu::noinline]] void widen() {
        wideEnds_.reserve(narrowEnds_.capacity() + narrowEnds_.capacity() / 2 + 16);
        wideEnds_.assign(narrowEnds_.begin(), narrowEnds_.end());
        narrowEnds_ = std::vector<std::uint32_t>();
        wide_ = true;
    }

    std::uint64_t limit_;
    bool wide_ = false;
    std::vector<std::uint32_t> narrowEnds_;
    std::vector<std::uint64_t> wideEnds_;
};

}  // namespace vorin
