// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Display.h"

#include "core/LineList.h"
#include "core/Utf8.h"

namespace vorin {

LineDecoder::LineDecoder(const LineList& lines, bool) : encoding_(lines.encoding()) {}

// UTF-8 may hold bytes that are not: a few in a file that is UTF-8 all the
// same (a mark that the bytes contradict made the file a code page when it was
// read), many in one shown as UTF-8 by choice. Such a line shows each of them
// as U+FFFD. A line is checked when it is shown, not the whole file when it is
// opened: the breaks between lines are ASCII, so a file is well-formed exactly
// when each of its lines is.
bool LineDecoder::lenient(std::string_view line) const { return encoding_ == Encoding::Utf8 && !IsValidUtf8(line); }

QString LineDecoder::operator()(std::string_view line) const {
    if (HeldAsUtf8(encoding_) && !lenient(line))
        return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    // The code pages through ICU's tables, which core keeps; a byte that is
    // no UTF-8 is one U+FFFD, so that the length below holds.
    const std::string text = ToUtf8(line, encoding_);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::size_t LineDecoder::length(std::string_view line) const {
    // Every byte of an 8-bit code page is one character of the first plane.
    if (!HeldAsUtf8(encoding_) && !IsMultiByte(encoding_)) return line.size();
    if (IsMultiByte(encoding_) || lenient(line)) return static_cast<std::size_t>((*this)(line).size());
    // One unit a character, two for one beyond U+FFFF (its lead byte is F0 to F4).
    std::size_t length = 0;
    for (char c : line) {
        const auto b = static_cast<unsigned char>(c);
        length += ((b & 0xC0) != 0x80) + (b >= 0xF0);
    }
    return length;
}

QString DisplayText(const LineList& lines) {
    std::string joined;
    joined.reserve(lines.byteSize() + lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 0) joined.push_back('\n');
        joined.append(lines[i]);
    }
    return LineDecoder(lines)(joined);
}

}  // namespace vorin
