// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "cli/Cli.h"
#include "core/IntegerText.h"
#include "core/LineFile.h"
#include "core/SafeFile.h"
#include "joinsplit/JoinSplit.h"
#include "translations/Language.h"

namespace vorin::cli {

namespace {

constexpr const char* kPlaceholder = "%d";

// Every "%d" of the pattern becomes the part number.
std::string PartPath(const std::string& pattern, std::int64_t number) {
    const std::string digits = std::to_string(number);
    std::string path;
    std::size_t from = 0;
    for (std::size_t at; (at = pattern.find(kPlaceholder, from)) != std::string::npos; from = at + 2) {
        path.append(pattern, from, at - from);
        path.append(digits);
    }
    path.append(pattern, from, std::string::npos);
    return path;
}

// A part's name on a line of its own: a line break or another control byte
// in it is shown as \xNN, as messages show them, and so is a backslash, so
// that every name reads back one way.
std::string ShownName(const std::string& name) {
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F && c != '\\') {
            shown += c;
            continue;
        }
        static const char kHex[] = "0123456789abcdef";
        shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    }
    return shown;
}

// Cuts the next part into `file`, opened for `target`; false when there is
// no further part. In the target encoding the part is made whole and recoded;
// otherwise its lines are written while they are cut, and the file opens with
// the first block, or once the part is complete, so that a part that never
// comes makes no file. `ok` says whether the part was written; when not, the
// reason is printed.
bool SaveNext(PartCutter& cutter, const LineList& joined, const std::optional<TargetEncoding>& encoding,
              const std::string& target, SafeFile& file, bool& ok) {
    PartKind kind;
    if (encoding) {
        LineList lines = LineList::derivedFrom(joined);
        if (!cutter.next(lines, kind, {})) return false;
        if (!ToTarget(lines, encoding)) {
            ok = false;
            return true;
        }
        ok = file.open(target) && WriteLineList(lines, file) && file.prepare();
        if (!ok) Refuse(file.error().message);
        return true;
    }
    bool tried = false, opened = false;
    auto open = [&] {
        if (!tried) opened = file.open(target);
        tried = true;
        return opened;
    };
    LineWriter writer(SavedForm(joined, [&](std::string_view block) { return open() && file.write(block); }),
                      joined.hasBom());
    if (!cutter.next(writer, kind, {})) return false;
    ok = open() && writer.finish() && file.prepare();
    if (!ok) {
        if (!file.failed()) file.abandon(writer.error());
        Refuse(file.error().message);
    }
    return true;
}

// Every part is written and flushed to disk beside its target as soon as it
// is cut, and only when all of them are, the source is found unchanged and
// `announce` has listed the files, does each become its target's. So a part
// that cannot be written, or a list that cannot be printed, leaves every
// existing file as it was, and no part is ever held in memory. Prints why it
// fails.
bool SaveAll(PartCutter& cutter, const LineList& joined, const std::string& pattern,
             const std::optional<TargetEncoding>& encoding, const std::function<bool()>& unchanged,
             const std::function<bool(const std::vector<std::string>&)>& announce) {
    // Those not committed roll back as they go.
    std::vector<SafeFile> files;
    std::vector<std::string> targets;
    for (;;) {
        std::string target = PartPath(pattern, cutter.nextNumber());
        SafeFile file;
        bool ok = true;
        if (!SaveNext(cutter, joined, encoding, target, file, ok)) break;
        if (!ok) return false;
        files.push_back(std::move(file));
        targets.push_back(std::move(target));
    }
    if (!unchanged()) return false;
    if (!announce(targets)) {
        Refuse(kStdoutFailed);
        return false;
    }
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (!files[k].commit()) {
            // The parts before this one are their targets' already, and a
            // rename cannot be called back: the message says which they are.
            std::string message = files[k].error().message;
            if (k > 0) {
                std::string saved;
                for (std::size_t done = 0; done < k; ++done)
                    saved += (done == 0 ? "\"" : ", \"") + targets[done] + "\"";
                message +=
                    " " + Translated(QT_TRANSLATE_NOOP("vorin", "Zapisane są już wcześniejsze części: %1."), saved);
            }
            Refuse(message);
            return false;
        }
    }
    return true;
}

}  // namespace

// split [--length L]... [--encoding ENC] FILE -o PATTERN: the Join/split page saving FILE as the
// joined subtitles, cut into the target parts of the given lengths.
int RunSplit(const std::vector<std::string>& args) {
    Arguments parsed;
    if (!ParseArguments(args, {"--encoding"}, {"--length"}, parsed)) return kUsage;
    if (parsed.files.size() != 1) return Usage(QT_TRANSLATE_NOOP("vorin", "split przyjmuje dokładnie jeden plik"));
    std::optional<TargetEncoding> encoding;
    if (!ReadEncodingOption(parsed, encoding)) return kUsage;
    if (!parsed.output) return Usage(QT_TRANSLATE_NOOP("vorin", "split wymaga opcji -o WZORZEC"));
    const std::string pattern = *parsed.output;
    if (pattern.find(kPlaceholder) == std::string::npos)
        return Usage(QT_TRANSLATE_NOOP("vorin", "wzorzec -o musi zawierać %d, które staje się numerem części"));

    LineList joined;
    SubtitleFormat format;
    if (!LoadRecognised(parsed.files[0], joined, format)) return kRefused;
    std::vector<std::int32_t> lengths;
    for (const std::string& text : parsed.values("--length")) {
        std::int32_t length;
        if (!ReadFieldInteger(text, length)) return Refuse(kBadValue);
        lengths.push_back(length);
    }

    // The list of files goes out before the parts take their names, so that a
    // list that cannot be printed fails the command with nothing replaced.
    auto announce = [](const std::vector<std::string>& targets) {
        for (const std::string& target : targets) std::printf("%s\n", ShownName(target).c_str());
        return FlushStdout();
    };
    PartCutter cutter(joined, format, lengths);
    if (!SaveAll(
            cutter, joined, pattern, encoding, [&] { return StillAsRead(joined, parsed.files[0]); }, announce))
        return kRefused;
    return kDone;
}

}  // namespace vorin::cli
