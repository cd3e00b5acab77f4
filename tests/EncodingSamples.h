#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Encoded samples for the encoding tests, made by iconv, the reference every
// encoding here is checked against.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace vorin::testing {

// The bytes iconv makes of UTF-8 text: the reference every encoding here is
// checked against.
inline std::string Iconv(const std::string& utf8, const std::string& to, const std::string& from = "UTF-8") {
    TempDir dir("vorin-iconv");
    const fs::path in = dir.path() / "in";
    WriteBytes(in, utf8);
    const std::string command = "iconv -f " + from + " -t " + to + " '" + in.string() + "'";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return out;
}

// UTF-8 read as a code page and written as UTF-8 again. A byte the page has no
// character for (0x81, the second byte of "Ł") is kept as the control code of
// that number, as the programs that do the damage keep it.
inline std::string Misread(const std::string& text, const std::string& page) {
    std::string high;
    for (int b = 0x80; b <= 0xFF; ++b) high += std::string(1, static_cast<char>(b)) + "\n";
    // iconv -c drops what it cannot read, so such a byte leaves an empty line.
    TempDir dir("vorin-iconv");
    WriteBytes(dir.path() / "in", high);
    FILE* pipe = ::popen(("iconv -c -f " + page + " -t UTF-8 '" + (dir.path() / "in").string() + "'").c_str(), "r");
    std::string table;
    char buffer[4096];
    std::size_t got;
    while (pipe != nullptr && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) table.append(buffer, got);
    if (pipe != nullptr) ::pclose(pipe);
    std::vector<std::string> characters;
    for (std::size_t start = 0, end; (end = table.find('\n', start)) != std::string::npos; start = end + 1)
        characters.push_back(table.substr(start, end - start));
    EXPECT_EQ(characters.size(), 128u);
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += c;
        else if (b - 0x80u < characters.size() && !characters[b - 0x80].empty())
            out += characters[b - 0x80];
        else
            out += std::string("\xC2") + c;
    }
    return out;
}

}  // namespace vorin::testing
