// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LineSink.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace vorin {

// Collects finished lines in one growing block and hands its front to the output when space runs
// short. A line goes through room(), which may flush or enlarge the block, then endLine(), which
// closes and counts it; lastStart_ marks where it begins, so that it can be read back or replaced.
// Flushing moves the remaining bytes, so earlier pointers and views into the block go stale.
// finish() must come last: it writes out the last line too, and the destructor writes nothing.
void LineSink::appendLines(std::string_view text, std::size_t count) {
    (void)count;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\r'), text.size());
        push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 2, text.size()));
    }
}

LineWriter::LineWriter(Output output, bool bom, std::size_t blockSize)
    : output_(std::move(output)), blockSize_(std::max<std::size_t>(blockSize, 64)) {
    block_.resize(blockSize_);
    if (bom) {
        std::memcpy(block_.data(), kBom.data(), kBom.size());
        used_ = kBom.size();
    }
}

LineWriter::~LineWriter() = default;

bool LineWriter::finish() {
    writeBefore(used_);
    return !failed_;
}

std::string_view LineWriter::back() const {
    if (lines_ == 0) return {};
    return std::string_view(block_.data() + lastStart_, used_ - 2 - lastStart_);
}

void LineWriter::replace_back(std::string_view line) {
    if (lines_ == 0) {
        push_back(line);
        return;
    }
    // The new line may be a piece of the old one, which is about to go.
    const char* data = block_.data();
    std::string copy;
    if (line.data() >= data && line.data() < data + block_.size()) {
        copy.assign(line);
        line = copy;
    }
    // Going back to lastStart_ drops the old line with its CR LF; endLine() restores the count.
    used_ = lastStart_;
    --lines_;
    push_back(line);
}

void LineWriter::appendLines(std::string_view text, std::size_t count) {
    if (count == 0) return;
    if (block_.size() - used_ < text.size()) {
        writeBefore(lines_ != 0 ? lastStart_ : used_);
        if (block_.size() - used_ < text.size()) block_.resize(std::max(used_ + text.size(), 2 * block_.size()));
    }
    std::memcpy(block_.data() + used_, text.data(), text.size());
    // The last line starts after the LF that ends the one before it.
    const std::size_t lastEnd = text.size() - 2;
    // The search leaves out the final CR LF. For "ab\r\ncd\r\n", lastEnd is 6, the LF is at 3, and
    // the last line starts at used_ + 4.
    const void* before = lastEnd != 0 ? ::memrchr(text.data(), '\n', lastEnd) : nullptr;
    lastStart_ =
        used_ + (before != nullptr ? static_cast<std::size_t>(static_cast<const char*>(before) - text.data()) + 1 : 0);
    used_ += text.size();
    lines_ += count;
}

char* LineWriter::room(std::size_t bytes) {
    // Two bytes more for the CR LF, which endLine() adds without checking for space.
    const std::size_t need = bytes + 2;
    if (block_.size() - used_ < need) {
        // Everything before the last line can go now; a line longer than a
        // block makes the block bigger.
        writeBefore(lines_ != 0 ? lastStart_ : used_);
        if (block_.size() - used_ < need) block_.resize(std::max(used_ + need, 2 * block_.size()));
    }
    return block_.data() + used_;
}

void LineWriter::endLine(char* end) {
    char* start = block_.data() + used_;
    *end++ = '\r';
    *end++ = '\n';
    lastStart_ = used_;
    used_ += static_cast<std::size_t>(end - start);
    ++lines_;
}

// After a failure bytes are still dropped, so the block does not pile up, and error_ keeps the
// first errno.
void LineWriter::writeBefore(std::size_t end) {
    if (end == 0) return;
    if (!failed_ && !output_(std::string_view(block_.data(), end))) {
        failed_ = true;
        error_ = errno;
    }
    std::memmove(block_.data(), block_.data() + end, used_ - end);
    used_ -= end;
    // finish() also removes the last line, hence the 0.
    lastStart_ = lastStart_ >= end ? lastStart_ - end : 0;
}

}  // namespace vorin
