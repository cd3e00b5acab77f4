#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "cli/Cli.h"
#include "joinsplit/JoinSplit.h"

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

// Every part is written and flushed to disk beside its target as soon as it
// is cut, and only when all of them are, the source is found unchanged and
// `announce` has listed the files, does each become its target's. So a part
// that cannot be written, or a list that cannot be printed, leaves every
// existing file as it was, and only one part is ever held in memory. Prints
// why it fails.
bool SaveAll(PartCutter& cutter, const std::string& pattern, const std::optional<TargetEncoding>& encoding,
             const std::function<bool()>& unchanged,
             const std::function<bool(const std::vector<std::string>&)>& announce) {
    // Those not committed roll back as they go.
    std::vector<SafeFile> files;
    std::vector<std::string> targets;
    PartFile part;
    while (cutter.Next(part, {})) {
        if (!ToTarget(part.lines, encoding)) return false;
        targets.push_back(PartPath(pattern, part.number));
        SafeFile& file = files.emplace_back();
        if (!file.open(targets.back()) || !WriteLineList(part.lines, file) || !file.prepare()) {
            Refuse(file.error().message);
            return false;
        }
        part.lines = LineList();
    }
    if (!unchanged()) return false;
    if (!announce(targets)) {
        Refuse(kStdoutFailed);
        return false;
    }
    for (SafeFile& file : files) {
        if (!file.commit()) {
            Refuse(file.error().message);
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
    if (parsed.files.size() != 1) return Usage("split przyjmuje dokładnie jeden plik");
    std::optional<TargetEncoding> encoding;
    if (!ReadEncodingOption(parsed, encoding)) return kUsage;
    if (!parsed.output) return Usage("split wymaga opcji -o WZORZEC");
    const std::string pattern = *parsed.output;
    if (pattern.find(kPlaceholder) == std::string::npos)
        return Usage("wzorzec -o musi zawierać %d, które staje się numerem części");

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
        for (const std::string& target : targets) std::printf("%s\n", target.c_str());
        return FlushStdout();
    };
    PartCutter cutter(joined, format, lengths);
    if (!SaveAll(cutter, pattern, encoding, [&] { return StillAsRead(joined, parsed.files[0]); }, announce))
        return kRefused;
    return kDone;
}

}  // namespace vorin::cli
