// SPDX-License-Identifier: GPL-3.0-or-later
// Loading: any bytes become a LineList and get recognised. The lines must be
// the ones a plain byte-by-byte reader finds, must save and load back the same,
// and the edits at the end of a list must behave like the same edits on a
// vector of strings.

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/LineFile.h"
#include "core/LineList.h"
#include "core/Utf8.h"
#include "core/format/Detect.h"
#include "core/format/Format.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

// A line ends at CR LF, a lone CR or a lone LF; a break at the very end adds
// no empty line; a leading UTF-8 byte order mark is not part of the text.
Lines ReferenceSplit(std::string_view bytes, bool& bom) {
    bom = bytes.substr(0, 3) == kBom;
    if (bom) bytes.remove_prefix(3);
    Lines lines;
    std::string line;
    bool open = false;  // a line has started that no break has ended yet
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
            open = true;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

// Well-formed UTF-8 by the table of the Unicode standard: the ranges each
// second byte may take after a given first byte.
bool ReferenceUtf8(std::string_view bytes) {
    std::size_t i = 0;
    auto in = [&](std::size_t k, unsigned lo, unsigned hi) {
        if (k >= bytes.size()) return false;
        const unsigned b = static_cast<unsigned char>(bytes[k]);
        return b >= lo && b <= hi;
    };
    while (i < bytes.size()) {
        const unsigned c = static_cast<unsigned char>(bytes[i]);
        if (c <= 0x7F) {
            i += 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (!in(i + 1, 0x80, 0xBF)) return false;
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            const unsigned lo = c == 0xE0 ? 0xA0 : 0x80;
            const unsigned hi = c == 0xED ? 0x9F : 0xBF;
            if (!in(i + 1, lo, hi) || !in(i + 2, 0x80, 0xBF)) return false;
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            const unsigned lo = c == 0xF0 ? 0x90 : 0x80;
            const unsigned hi = c == 0xF4 ? 0x8F : 0xBF;
            if (!in(i + 1, lo, hi) || !in(i + 2, 0x80, 0xBF) || !in(i + 3, 0x80, 0xBF)) return false;
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

void RequireSameAsModel(const LineList& list, const Lines& model) {
    Require(list.size() == model.size(), "the list has as many lines as the model");
    for (std::size_t i = 0; i < model.size(); ++i) Require(list[i] == model[i], "each line is the model's line");
    if (!model.empty()) Require(list.back() == model.back(), "back() is the last line");
}

// After an edit only the end can have changed; the whole list is compared
// once the edits are done.
void RequireSameEnd(const LineList& list, const Lines& model) {
    Require(list.size() == model.size(), "the list has as many lines as the model");
    for (std::size_t i = model.size() > 3 ? model.size() - 3 : 0; i < model.size(); ++i)
        Require(list[i] == model[i], "each line is the model's line");
    if (!model.empty()) Require(list.back() == model.back(), "back() is the last line");
}

// Edits at the end, driven by the input's last bytes, checked against the
// same edits on a vector after every step.
void EditAtTheEnd(LineList& list, Lines& model, std::string_view ops) {
    for (std::size_t k = 0; k < ops.size(); ++k) {
        const unsigned op = static_cast<unsigned char>(ops[k]);
        const std::size_t pick = model.empty() ? 0 : op % model.size();
        switch (op % 8) {
            case 0: {  // a copy of one of its own lines, or a new text
                const std::string line = model.empty() ? std::string(op % 5, 'a') : model[pick];
                list.push_back(line);
                model.push_back(line);
                break;
            }
            case 1:
                if (!model.empty()) {
                    list.pop_back();
                    model.pop_back();
                }
                break;
            case 2:
                // A piece of the last line itself: the list must copy it first.
                if (!model.empty()) {
                    const std::string_view last = list.back();
                    const std::size_t from = op % (last.size() + 1);
                    list.replace_back(last.substr(from));
                    model.back() = model.back().substr(from);
                }
                break;
            case 3:
                // A piece of another of its lines.
                if (!model.empty()) {
                    const std::string_view other = list[pick];
                    const std::size_t count = op % (other.size() + 1);
                    list.replace_back(other.substr(0, count));
                    model.back() = model[pick].substr(0, count);
                }
                break;
            case 4: {
                const std::string middle = model.empty() ? std::string() : model[pick];
                list.append("<", middle, std::string(op % 3, '|'));
                model.push_back("<" + middle + std::string(op % 3, '|'));
                break;
            }
            case 5: {
                // The edits go on in a copy; the original must not change meanwhile.
                LineList copy = list;
                RequireSameEnd(copy, model);
                copy.push_back("copy");
                Require(list.size() == model.size(), "a copy is a list of its own");
                copy.pop_back();
                list = std::move(copy);
                break;
            }
            case 6:
                list.reserve(list.size() + op % 7, list.byteSize() + op);
                break;
            default:
                if (op == 0xFF) {
                    list.clear();
                    model.clear();
                }
                break;
        }
        RequireSameEnd(list, model);
    }
    RequireSameAsModel(list, model);
}

// Bytes after a UTF-16 byte order mark, well-formed (an even count, every
// surrogate in a pair), as UTF-8; false for anything else.
bool ReferenceUtf16(std::string_view bytes, std::string& utf8) {
    if (bytes.size() < 2) return false;
    const auto m0 = static_cast<unsigned char>(bytes[0]), m1 = static_cast<unsigned char>(bytes[1]);
    const bool big = m0 == 0xFE && m1 == 0xFF;
    if (!big && !(m0 == 0xFF && m1 == 0xFE)) return false;
    bytes.remove_prefix(2);
    if (bytes.size() % 2 != 0) return false;
    auto unit = [&](std::size_t i) {
        const unsigned a = static_cast<unsigned char>(bytes[2 * i]), b = static_cast<unsigned char>(bytes[2 * i + 1]);
        return big ? (a << 8) | b : (b << 8) | a;
    };
    std::string out;
    const std::size_t n = bytes.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned long code = unit(i);
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (i + 1 >= n || unit(i + 1) < 0xDC00 || unit(i + 1) > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    utf8 = std::move(out);
    return true;
}

std::string* path = nullptr;

void RemoveFile() {
    if (path != nullptr) std::remove(path->c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // One file per process, in memory where the system offers it.
    const std::string dir =
        ::access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::filesystem::temp_directory_path().string();
    static std::string made = dir + "/vorin-fuzz-load-" + std::to_string(::getpid()) + ".txt";
    path = &made;
    std::atexit(RemoveFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    LineList list = LineList::fromBytes(input);
    // A UTF-16 file is held as the UTF-8 file it would be, mark and all; the
    // lines are those of that file. Anything else after the mark stays bytes.
    std::string bytes = input;
    std::string decoded;
    if (ReferenceUtf16(input, decoded)) {
        Require(IsUtf16(list.encoding()), "UTF-16 after its mark is read as UTF-16");
        bytes = std::string(kBom) + decoded;
    } else {
        Require(!IsUtf16(list.encoding()), "only well-formed UTF-16 is read as UTF-16");
    }

    bool bom = false;
    Lines model = ReferenceSplit(bytes, bom);
    Require(list.hasBom() == bom, "the byte order mark is recognised");
    RequireSameAsModel(list, model);
    const std::string_view text = std::string_view(bytes).substr(bom ? 3 : 0);
    const bool high =
        std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // With a high byte the bytes decide, mark or not: UTF-8 when they are, or
    // nearly all (a few bad bytes among many characters).
    Require(list.isUtf8() == (high ? ReferenceUtf8(text) || MostlyUtf8(text) : bom),
            "UTF-8 is told from an 8-bit code page");
    Require(IsValidUtf8(text) == ReferenceUtf8(text), "IsValidUtf8 agrees with the Unicode table");

    RequireSaveable(list);
    // The stream writer gives the same bytes as the saved form.
    std::string streamed;
    bool streamedWhole = false;
    FileError streamError;
    if (WriteToMemory(list, streamed, streamedWhole, streamError)) {
        Require(streamedWhole, "writing to a stream succeeds");
        Require(streamed == list.toBytes(), "the stream gets the saved bytes");
    }

    // A file of the same bytes loads as the same list.
    if (FILE* file = std::fopen(path->c_str(), "wb")) {
        const bool written = std::fwrite(input.data(), 1, input.size(), file) == input.size();
        if (std::fclose(file) == 0 && written) {
            LineList loaded;
            FileError error;
            Require(LoadLineList(*path, loaded, error), "a file that is there loads");
            Require(loaded == list && loaded.encoding() == list.encoding(), "a file loads as its bytes do");
            // Mapped rather than read, the same lines, saved the same; and
            // the mapping leaves the list when it grows.
            LineList mapped;
            Require(MapLineList(*path, mapped, error), "a file that is there maps");
            Require(mapped == list && mapped.encoding() == list.encoding(), "a file maps as its bytes do");
            Require(mapped.toBytes() == list.toBytes(), "a mapped file saves as a read one");
            Require(!mapped.sourceChanged(), "an untouched file has not changed");
            // Kept (the window's way), the same again.
            LineList kept;
            Require(KeepLineList(*path, kept, error), "a file that is there is kept");
            Require(kept == list && kept.encoding() == list.encoding(), "a file is kept as its bytes are");
            Require(kept.toBytes() == list.toBytes(), "a kept file saves as a read one");
            mapped.push_back("more");
            LineList grown = list;
            grown.push_back("more");
            Require(mapped == grown, "a mapped list grows like a read one");
        }
    }

    const SubtitleFormat format = DetectFormat(list);
    Require(format >= SubtitleFormat::None && format <= SubtitleFormat::Ass,
            "recognition gives one of the seven answers");
    // (Unless the saved bytes read as UTF-16 where the loaded ones did not;
    // see RequireSaveable.)
    const LineList reloaded = LineList::FromBytesAs(list.toBytes(), list.encoding());
    if (IsUtf16(reloaded.encoding()) == IsUtf16(list.encoding()))
        Require(DetectFormat(reloaded) == format, "a saved list is recognised the same");

    LineList derived = LineList::derivedFrom(list);
    Require(derived.empty() && derived.hasBom() == list.hasBom() && derived.isUtf8() == list.isUtf8(),
            "a derived list is empty and saves like its source");

    const std::size_t opCount = std::min<std::size_t>(size, 48);
    EditAtTheEnd(list, model, std::string_view(input).substr(size - opCount));
    RequireSaveable(list);
    return 0;
}
