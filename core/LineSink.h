#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Where an operation puts the lines it makes, one after another: a LineList the
// window shows, or a LineWriter that writes them out while the operation runs,
// so that a command never holds its whole result in memory.
//
// Operations only ever add lines at the end (one by one, or many at once as a
// recoding does), look at the last one and replace it (a subtitle shortened
// when the next one starts early), so that is all a sink offers.

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace vorin {

// The UTF-8 byte order mark: taken off a file's first line when read, written
// before it when a list that had one is saved.
inline constexpr std::string_view kBom = "\xEF\xBB\xBF";

class LineSink {
public:
    virtual ~LineSink() = default;

    // Lines taken so far.
    virtual std::size_t size() const = 0;
    bool empty() const { return size() == 0; }

    void push_back(std::string_view line) { append(line); }
    // Adds the concatenation of the pieces as one line, without a temporary.
    template <typename... Pieces>
    void append(const Pieces&... pieces) {
        char* at = room((Piece(pieces).size() + ... + 0));
        ((at = put(at, Piece(pieces))), ...);
        endLine(at);
    }

    // Adds one line written in place: `fill` gets room for `maxBytes` bytes
    // and gives back the end of what it wrote, which may be less.
    template <typename Fill>
    void build(std::size_t maxBytes, Fill&& fill) {
        char* at = room(maxBytes);
        endLine(fill(at));
    }

    // Adds `count` lines at once: `text` holds them, each followed by CR LF
    // (no line holds a CR or an LF of its own).
    virtual void appendLines(std::string_view text, std::size_t count);

    // The last line; the view stays valid until the sink is next changed.
    virtual std::string_view back() const = 0;
    virtual void replace_back(std::string_view line) = 0;
    // A hint of how much is coming; sinks that stream ignore it.
    virtual void reserve(std::size_t lines, std::size_t bytes) {
        (void)lines;
        (void)bytes;
    }

protected:
    // Room for a new last line of `bytes` bytes; endLine gets the end of what
    // was written into it.
    virtual char* room(std::size_t bytes) = 0;
    virtual void endLine(char* end) = 0;

    template <std::size_t N>
    static std::string_view Piece(const char (&literal)[N]) {
        return std::string_view(literal, N - 1);
    }
    static std::string_view Piece(std::string_view text) { return text; }
    static char* put(char* at, std::string_view piece) {
        if (!piece.empty()) std::memcpy(at, piece.data(), piece.size());
        return at + piece.size();
    }
};

// Writes lines, each followed by CR LF, through `output` in blocks of about
// `blockSize` bytes. The last line stays in the block until the next one comes,
// so that it can still be replaced. After a failed write nothing more is
// written and finish() says so.
class LineWriter final : public LineSink {
public:
    // Takes a block of bytes; false when it could not be written (errno says why).
    using Output = std::function<bool(std::string_view bytes)>;

    static constexpr std::size_t kBlockSize = 256 * 1024;

    // `bom`: the output starts with a UTF-8 byte order mark, as the source did.
    explicit LineWriter(Output output, bool bom = false, std::size_t blockSize = kBlockSize);
    ~LineWriter() override;
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Writes what is still kept back. False when this or any earlier write failed.
    bool finish();
    bool failed() const { return failed_; }
    // The errno of the failed write.
    int error() const { return error_; }

    std::size_t size() const override { return lines_; }
    void appendLines(std::string_view text, std::size_t count) override;
    std::string_view back() const override;
    void replace_back(std::string_view line) override;

private:
    char* room(std::size_t bytes) override;
    void endLine(char* end) override;
    void writeBefore(std::size_t end);

    Output output_;
    std::size_t blockSize_;
    std::string block_;          // what is not yet written; size() is its capacity
    std::size_t used_ = 0;       // bytes of block_ in use
    std::size_t lastStart_ = 0;  // where the last line starts in block_
    std::size_t lines_ = 0;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace vorin
