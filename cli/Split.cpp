#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

// A name beside `target` that no file has, where a part waits until every part
// has been written.
std::string FreeNameBeside(const std::string& target) {
    const std::string stem = target + ".vorin-part-" + std::to_string(::getpid()) + "-";
    for (unsigned k = 0;; ++k) {
        std::string name = stem + std::to_string(k);
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || k == 1000) return name;
    }
}

// The waiting file's name means nothing to the user: the message names the
// part file instead.
void NameTarget(FileError& error, const std::string& waiting, const std::string& target) {
    const std::size_t at = error.message.find(waiting);
    if (at != std::string::npos) error.message.replace(at, waiting.size(), target);
}

struct Waiting {
    std::size_t part;
    std::string path;
};

void Discard(const std::vector<Waiting>& waiting, std::size_t from) {
    for (std::size_t k = from; k < waiting.size(); ++k) ::unlink(waiting[k].path.c_str());
}

// Writes all part files or none: each part is first saved safely under a name
// of its own beside its target, and only when every part is on disk, and
// `announce` has listed the files, are they renamed over the targets. So a
// part that cannot be written, or a list that cannot be printed, leaves every
// existing file as it was. A target that is a device or a pipe (/dev/null) is
// written straight into once the others wait on disk: a file renamed over it
// would replace the device itself.
bool SaveAll(const std::vector<PartFile>& parts, const std::vector<std::string>& targets,
             const std::function<bool()>& announce, FileError& error) {
    std::vector<Waiting> waiting;
    std::vector<std::size_t> straight;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::string& target = targets[k];
        struct stat st {};
        const bool exists = ::stat(target.c_str(), &st) == 0;
        if (exists && S_ISDIR(st.st_mode)) {
            // The safe save refuses a folder before it writes anything; it
            // gives the message.
            SaveLineList(parts[k].lines, target, error);
            Discard(waiting, 0);
            return false;
        }
        if (exists && !S_ISREG(st.st_mode)) {
            straight.push_back(k);
            continue;
        }
        Waiting next{k, FreeNameBeside(target)};
        if (!SaveLineList(parts[k].lines, next.path, error)) {
            NameTarget(error, next.path, target);
            Discard(waiting, 0);
            return false;
        }
        // A file that is replaced keeps its permissions, as the safe save keeps them.
        if (exists) ::chmod(next.path.c_str(), st.st_mode & 07777);
        waiting.push_back(std::move(next));
    }
    for (std::size_t k : straight) {
        if (!SaveLineList(parts[k].lines, targets[k], error)) {
            Discard(waiting, 0);
            return false;
        }
    }
    if (!announce()) {
        Discard(waiting, 0);
        error.message = kStdoutFailed;
        return false;
    }
    for (std::size_t w = 0; w < waiting.size(); ++w) {
        const std::size_t k = waiting[w].part;
        if (::rename(waiting[w].path.c_str(), targets[k].c_str()) == 0) continue;
        // Renaming beside the target hardly ever fails once the part is written;
        // if it does, the safe save of the target itself says why.
        ::unlink(waiting[w].path.c_str());
        if (!SaveLineList(parts[k].lines, targets[k], error)) {
            Discard(waiting, w + 1);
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
