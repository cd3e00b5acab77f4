#pragma once
// Turning a file's bytes into text for the screen. Only the views decode: the
// operations work on the bytes, and saving writes the bytes back untouched.

#include <QString>
#include <string_view>

namespace vorin {

class LineList;

// Bytes of the Windows-1250 code page as text.
QString DecodeCp1250(std::string_view bytes);

// How the lines of one list are shown: as UTF-8 when the file is valid UTF-8
// and as Windows-1250 otherwise, decided once for the whole list, since a file
// has one encoding. Every view decodes through this.
class LineDecoder {
public:
    LineDecoder() = default;
    explicit LineDecoder(const LineList& lines);

    QString operator()(std::string_view line) const;
    // The length of the shown line in UTF-16 units, without decoding it.
    std::size_t Length(std::string_view line) const;

private:
    bool utf8_ = false;
};

// The lines joined by line breaks, decoded as above.
QString DisplayText(const LineList& lines);

}  // namespace vorin
