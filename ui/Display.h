#pragma once
// Turning a file's bytes into text for the screen. Only the views decode: the
// operations work on the bytes, and saving writes the bytes back untouched.

#include <QString>
#include <string_view>

namespace vorin {

class LineList;

// Bytes of the Windows-1250 code page as text.
QString DecodeCp1250(std::string_view bytes);

// The lines joined by line breaks, as UTF-8 when the file is valid UTF-8 and
// as Windows-1250 otherwise.
QString DisplayText(const LineList& lines);

}  // namespace vorin
