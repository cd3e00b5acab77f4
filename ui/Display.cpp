#include "ui/Display.h"

#include <array>

#include "core/LineList.h"

namespace vorin {

namespace {

// Windows-1250, the Central European code page, from 0x80 up; the five bytes
// the code page leaves undefined show as the replacement character.
constexpr std::array<char16_t, 128> kCp1250 = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

}  // namespace

QString DecodeCp1250(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b < 0x80 ? char16_t(b) : kCp1250[b - 0x80]);
    }
    return text;
}

LineDecoder::LineDecoder(const LineList& lines) : utf8_(lines.isUtf8()) {
    // A file that claims UTF-8 by its byte order mark but is not valid UTF-8
    // still reads best as the code page. Without the mark a list is UTF-8
    // only when its bytes were found valid. The lines lie one after another
    // in one buffer, split by line breaks, which are ASCII, so the bytes
    // from the first line to the last are checked at once.
    if (!utf8_ || !lines.hasBom() || lines.empty()) return;
    const char* begin = lines[0].data();
    const std::string_view last = lines.back();
    utf8_ = IsValidUtf8(std::string_view(begin, static_cast<std::size_t>(last.data() + last.size() - begin)));
}

QString LineDecoder::operator()(std::string_view line) const {
    if (utf8_) return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    return DecodeCp1250(line);
}

std::size_t LineDecoder::Length(std::string_view line) const {
    if (!utf8_) return line.size();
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
