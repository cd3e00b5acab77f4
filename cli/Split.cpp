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

// Writes all part files or none: every part is written and flushed to disk
// beside its target first, and only when all of them are, and `announce` has
// listed the files, does each become its target's. So a part that cannot be
// written, or a list that cannot be printed, leaves every existing file as it
// was.
bool SaveAll(const std::vector<PartFile>& parts, const std::vector<std::string>& targets,
             const std::function<bool()>& announce, FileError& error) {
    // Those not committed roll back as they go.
    std::vector<SafeFile> files(parts.size());
    for (std::size_t k = 0; k < parts.size(); ++k) {
        SafeFile& file = files[k];
        if (!file.open(targets[k]) || !WriteLineList(parts[k].lines, file) || !file.prepare()) {
            error = file.error();
            return false;
        }
    }
    if (!announce()) {
        error.message = kStdoutFailed;
        return false;
    }
    for (SafeFile& file : files) {
        if (!file.commit()) {
            error = file.error();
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

    // Every part is computed before the first is written.
    std::vector<PartFile> parts = CutJoinedLines(joined, format, lengths, {});
    if (!StillAsRead(joined, parsed.files[0])) return kRefused;
    for (PartFile& part : parts)
        if (!ToTarget(part.lines, encoding)) return kRefused;
    std::vector<std::string> targets;
    for (const PartFile& part : parts) targets.push_back(PartPath(pattern, part.number));
    // The list of files goes out before the parts take their names, so that a
    // list that cannot be printed fails the command with nothing replaced.
    auto announce = [&targets] {
        for (const std::string& target : targets) std::printf("%s\n", target.c_str());
        return FlushStdout();
    };
    FileError error;
    if (!SaveAll(parts, targets, announce, error)) return Refuse(error.message);
    return kDone;
}

}  // namespace vorin::cli
