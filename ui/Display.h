#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a file's bytes into text for the screen. Only the views decode: the
// operations work on the bytes, and saving writes the bytes back untouched.

#include <QString>
#include <string_view>

#include "core/Encoding.h"

namespace vorin {

class LineList;

// How the lines of one list are shown: in the encoding the list was read in
// (or was given to be shown in), decided once for the whole list, since a
// file has one encoding. Every view decodes through this.
class LineDecoder {
public:
    LineDecoder() = default;
    // `chosen`: the user picked the lines' encoding, so the bytes may not be
    // in it. Bytes of a UTF-8 list that are not UTF-8 show as U+FFFD, chosen
    // or not.
    explicit LineDecoder(const LineList& lines, bool chosen = false);
    Encoding encoding() const { return encoding_; }

    QString operator()(std::string_view line) const;
    // The length of the shown line in UTF-16 units, without decoding it.
    std::size_t length(std::string_view line) const;

private:
    // A UTF-8 line that holds bytes that are not UTF-8.
    bool lenient(std::string_view line) const;

    Encoding encoding_ = Encoding::Ascii;
};

// The lines joined by line breaks, decoded as above.
QString DisplayText(const LineList& lines);

}  // namespace vorin
