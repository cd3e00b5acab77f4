// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: reads a Qt Linguist translation file and writes the C++ table
// of EnglishTexts.h, every finished translation under its source text,
// sorted by the source. Usage: vorin-ts-table IN.ts OUT.cpp
//
// The file is the one lupdate and Linguist write: each <message> has one
// <source> and one <translation>, whose type attribute marks it unfinished,
// vanished or obsolete until a translator has done it.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The XML escapes lupdate writes: the five named ones and numeric ones.
bool Unescape(const std::string& text, std::string& plain) {
    plain.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            plain += text[i];
            continue;
        }
        const std::size_t end = text.find(';', i);
        if (end == std::string::npos) return false;
        const std::string name = text.substr(i + 1, end - i - 1);
        if (name == "amp")
            plain += '&';
        else if (name == "lt")
            plain += '<';
        else if (name == "gt")
            plain += '>';
        else if (name == "quot")
            plain += '"';
        else if (name == "apos")
            plain += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            const unsigned long code =
                name[1] == 'x' ? std::stoul(name.substr(2), nullptr, 16) : std::stoul(name.substr(1), nullptr, 10);
            if (code >= 0x80) return false;  // lupdate writes other characters as UTF-8
            plain += static_cast<char>(code);
        } else
            return false;
        i = end;
    }
    return true;
}

// The text between <tag ...> and </tag> inside `block`, and the opening
// tag's attributes.
bool Element(const std::string& block, const std::string& tag, std::string& text, std::string& attributes) {
    const std::size_t open = block.find("<" + tag);
    if (open == std::string::npos) return false;
    const std::size_t close = block.find('>', open);
    if (close == std::string::npos) return false;
    attributes = block.substr(open + 1 + tag.size(), close - open - 1 - tag.size());
    if (!attributes.empty() && attributes.back() == '/') {
        text.clear();
        return true;
    }
    const std::size_t end = block.find("</" + tag + ">", close);
    if (end == std::string::npos) return false;
    text = block.substr(close + 1, end - close - 1);
    return true;
}

std::string Literal(const std::string& text) {
    std::string literal = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') literal += '\\';
        if (c == '\n')
            literal += "\\n";
        else
            literal += c;
    }
    return literal + "\"";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: vorin-ts-table IN.ts OUT.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    const std::string ts = read.str();
    std::map<std::string, std::string> table;
    for (std::size_t at = 0; (at = ts.find("<message", at)) != std::string::npos;) {
        const std::size_t end = ts.find("</message>", at);
        if (end == std::string::npos) break;
        const std::string message = ts.substr(at, end - at);
        at = end;
        std::string source, translation, attributes, ignored;
        if (!Element(message, "source", source, ignored) || !Element(message, "translation", translation, attributes))
            continue;
        if (attributes.find("type=") != std::string::npos || translation.empty()) continue;
        std::string polish, english;
        if (!Unescape(source, polish) || !Unescape(translation, english)) {
            std::cerr << argv[1] << ": an escape it cannot read in " << source << "\n";
            return 1;
        }
        table.emplace(polish, english);
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << "// Made by vorin-ts-table from vorin_en.ts; edit that file, not this one.\n"
           "#include \"translations/EnglishTexts.h\"\n\nnamespace vorin {\n\nconst EnglishText kEnglishTexts[] = {\n";
    for (const auto& [polish, english] : table) out << "    {" << Literal(polish) << ", " << Literal(english) << "},\n";
    if (table.empty()) out << "    {\"\", \"\"},\n";
    out << "};\nconst std::size_t kEnglishTextCount = " << table.size() << ";\n\n}  // namespace vorin\n";
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
