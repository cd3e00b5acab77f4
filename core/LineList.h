#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// A subtitle file in memory: its lines, without their line breaks.
//
// Subtitle files can hold millions of lines, so the lines live in one byte
// buffer with a table of line ends instead of one allocation each. Each line in
// the buffer keeps the break that followed it in the file (lines added later
// get CR LF), so loading copies nothing and a list whose breaks are all CR LF
// saves as one block. A line is read as a std::string_view into the buffer; the
// view stays valid until the list is next changed, so never pass a line of a
// list to an append on the same list.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Encoding.h"
#include "core/FileError.h"
#include "core/LineEnds.h"
#include "core/LineSink.h"
#include "core/MappedFile.h"

namespace vorin {

class LineList final : public LineSink {
public:
    LineList() = default;

    // An empty list that carries the byte order mark and the encoding of
    // `source`, so that everything made from a file saves like that file.
    static LineList derivedFrom(const LineList& source);

    // Splits bytes into lines: a line ends at CR LF, a lone CR or a lone LF, and
    // a break at the very end adds no empty line. A leading byte order mark is
    // taken off and remembered; after a UTF-16 one the text is held as UTF-8.
    static LineList fromBytes(const std::string& bytes);
    // The same with the encoding named rather than detected, as when it is
    // known already (a text this program saved); a UTF-16 mark still decides,
    // a UTF-8 one is kept as it is.
    static LineList FromBytesAs(const std::string& bytes, Encoding encoding);

    std::size_t size() const override { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t end = ends_[i];
        // A start past the end only comes from bytes of a mapped file that
        // changed after they were split; the line is then empty.
        const std::size_t start = std::min(startOf(i), end);
        return std::string_view(bytes_.data() + start, end - start);
    }
    std::string_view back() const override { return (*this)[size() - 1]; }

    void push_back(std::string_view line) {
        bytes_.room(line.size() + 2);
        bytes_.put(line);
        finishLine();
    }
    // Appends the concatenation of the pieces as one line, without a temporary.
    // A piece is anything a std::string_view is made from; a character array
    // is taken as a string literal, whole, its length known when compiling.
    template <typename... Pieces>
    void append(const Pieces&... pieces) {
        bytes_.room((Piece(pieces).size() + ... + 2));
        (bytes_.put(Piece(pieces)), ...);
        finishLine();
    }
    void pop_back();
    void replace_back(std::string_view line) override;
    void clear();
    void reserve(std::size_t lines, std::size_t bytes) override;

    // The file began with a byte order mark; saving writes it back.
    bool hasBom() const { return bom_; }
    void setBom(bool bom) { bom_ = bom; }
    // The text is held as UTF-8 (a UTF-16 byte order mark, or text that is
    // UTF-8 or nearly, after a UTF-8 mark or not); otherwise a byte is a
    // character of an 8-bit code page, or a character is one or two bytes of
    // a multi-byte page.
    bool isUtf8() const { return HeldAsUtf8(encoding_); }
    // The encoding the file was read in, decided once when it is loaded; a
    // UTF-16 file is written back as UTF-16. Setting it changes no byte.
    Encoding encoding() const { return encoding_; }
    void setEncoding(Encoding encoding) { encoding_ = encoding; }

    // The file's bytes as they are saved: the BOM if any, then every line
    // followed by CR LF, in UTF-16 when the file was.
    std::string toBytes() const;

    // The bytes the lines take in memory, breaks included.
    std::size_t byteSize() const { return bytes_.size(); }

    // Which kinds of break end the lines: CR LF, a lone LF, a lone CR. The
    // CR LF a last line without a break was given when it was read is none.
    struct Breaks {
        bool crlf = false;
        bool lf = false;
        bool cr = false;
    };
    Breaks breaks() const;

    // The list was mapped from a file (MapLineList) that has been truncated or
    // written since: its lines may not be the file's. False for any other list.
    bool sourceChanged() const { return bytes_.mapped() && bytes_.mapped()->changed(); }

    bool operator==(const LineList& other) const;
    bool operator!=(const LineList& other) const { return !(*this == other); }

    // Calls `sink(std::string_view)` with the saved form in large blocks. Fails
    // with errno EILSEQ when a UTF-16 file holds bytes that are not UTF-8 (a
    // part of another encoding joined to it).
    bool emit(const std::function<bool(std::string_view block)>& sink) const;
    // The lines alone as they are held (UTF-8 for a UTF-16 file, no byte
    // order mark), each followed by CR LF, in large blocks of whole lines.
    bool emitLines(const std::function<bool(std::string_view block)>& sink) const;

private:
    friend bool ReadLineList(const std::string& path, LineList& lines, FileError& error, bool map, bool keep);

    // The bytes of the lines: a growable buffer like std::string, but one that
    // is not zero-filled when it grows (a loaded file is read straight into
    // it) and whose appends are a plain copy, not a call into the library:
    // big files append millions of lines. One byte past the end is always
    // there and NUL, as in a string. It may be a mapped file instead, until
    // it has to grow past the room after the file's bytes: it is copied then.
    class Buffer {
    public:
        Buffer() = default;
        Buffer(const Buffer& other) { *this = other; }
        Buffer(Buffer&& other) noexcept { swap(other); }
        Buffer& operator=(const Buffer& other);
        Buffer& operator=(Buffer&& other) noexcept {
            swap(other);
            return *this;
        }
        ~Buffer();

        // Takes the mapped file's bytes as its own.
        void adopt(std::unique_ptr<MappedFile> mapped, std::size_t size);
        const MappedFile* mapped() const { return mapped_.get(); }

        const char* data() const { return data_; }
        char* data() { return data_; }
        std::size_t size() const { return size_; }
        std::size_t capacity() const { return capacity_; }
        char operator[](std::size_t i) const { return data()[i]; }

        // Makes room for `more` bytes after the end.
        void room(std::size_t more) {
            if (capacity_ - size_ < more) grow(more);
        }
        // Appends into room made before.
        void put(std::string_view piece) {
            if (piece.empty()) return;
            std::memcpy(data_ + size_, piece.data(), piece.size());
            size_ += piece.size();
        }
        void append(std::string_view piece) {
            room(piece.size());
            put(piece);
            terminate();
        }
        // Shortens to `size` bytes.
        void cut(std::size_t size) {
            size_ = size;
            terminate();
        }
        void reserve(std::size_t capacity);
        // Sets the size after bytes were written into reserved room.
        void setSize(std::size_t size) {
            size_ = size;
            terminate();
        }
        void terminate() {
            if (capacity_ != 0) data_[size_] = '\0';
        }

    private:
        static constexpr const char* kNothing = "";
        void grow(std::size_t more);
        void swap(Buffer& other) noexcept {
            std::swap(data_, other.data_);
            std::swap(size_, other.size_);
            std::swap(capacity_, other.capacity_);
            std::swap(mapped_, other.mapped_);
        }
        void release();
        // capacity_ + 1 bytes from malloc, or, before the first byte comes,
        // an empty text that is never written to.
        char* data_ = const_cast<char*>(kNothing);
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;            // not counting the NUL after the end
        std::unique_ptr<MappedFile> mapped_;  // when data_ is a mapped file
    };

    // The sink's way in, for operations that write to any sink.
    char* room(std::size_t bytes) override {
        bytes_.room(bytes + 2);
        return bytes_.data() + bytes_.size();
    }
    void endLine(char* end) override {
        bytes_.setSize(static_cast<std::size_t>(end - bytes_.data()));
        finishLine();
    }

    // Ends the line just put into the buffer: its end, then CR LF.
    void finishLine() {
        ends_.push_back(bytes_.size());
        bytes_.put(std::string_view("\r\n", 2));
        bytes_.terminate();
    }

    // Splits bytes_ into lines (the work of FromBytes).
    void split(const Encoding* given = nullptr);
    // The saved form as it is held, UTF-8 for a UTF-16 file.
    template <typename Sink>
    bool emitHeld(Sink&& sink) const;
    template <typename Sink>
    bool emitHeldLines(Sink&& sink) const;

    // Line i starts after the break that ends line i - 1: one byte, or two for
    // CR LF. The width is the one split() saw, never read again from the
    // bytes: a mapped file may change under the list, and a line must keep
    // the length a caller measured it at when it copies it.
    std::size_t startOf(std::size_t i) const {
        if (i == 0) return first_;
        return ends_[i - 1] + (singleBreak(i - 1) ? 1 : 2);
    }
    // Only a list with a break other than CR LF has any bit set.
    bool singleBreak(std::size_t i) const {
        return !crlf_ && i / 64 < singleBreaks_.size() && ((singleBreaks_[i / 64] >> (i % 64)) & 1) != 0;
    }
    void markSingleBreak(std::size_t i) {
        if (singleBreaks_.size() <= i / 64) singleBreaks_.resize(i / 64 + 1);
        singleBreaks_[i / 64] |= std::uint64_t{1} << (i % 64);
    }
    void unmarkSingleBreak(std::size_t i) {
        if (i / 64 < singleBreaks_.size()) singleBreaks_[i / 64] &= ~(std::uint64_t{1} << (i % 64));
    }

    Buffer bytes_;
    LineEnds ends_;  // offset of the break after each line
    // Bit i: the break after line i is one byte (a lone CR or LF), not CR LF.
    std::vector<std::uint64_t> singleBreaks_;
    std::size_t first_ = 0;  // start of line 0 (after a BOM)
    // The line whose break was added when it was read (one past the end: none).
    std::size_t addedBreak_ = SIZE_MAX;
    bool crlf_ = true;  // every break in bytes_ is CR LF
    bool bom_ = false;
    Encoding encoding_ = Encoding::Ascii;
};

// The output of a LineWriter of lines made from `like`, so that they come out
// as `like` saves: held UTF-8 is encoded back to UTF-16 for a UTF-16 file.
// The writer's blocks end at line ends, so no character is cut.
LineWriter::Output SavedForm(const LineList& like, LineWriter::Output output);

}  // namespace vorin
