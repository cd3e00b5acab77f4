// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/Batch.h"

#include <sys/stat.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <new>
#include <set>
#include <system_error>

#include "convert/Convert.h"
#include "core/Encoding.h"
#include "core/LineFile.h"
#include "core/SafeFile.h"
#include "core/format/Detect.h"
#include "core/format/Mdvd.h"

namespace vorin {

namespace {

// "a.b.srt" is "a.b" and ".srt"; ".napisy" and "film" have no suffix.
std::size_t SuffixStart(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name.size() : dot;
}

std::string FirstSuffix(SubtitleFormat format) {
    const std::string suffixes = FormatOf(format).suffixes;
    return suffixes.substr(0, suffixes.find(';'));
}

bool HasSubtitleSuffix(const std::string& name) {
    const std::size_t at = SuffixStart(name);
    if (at == name.size()) return false;
    std::string suffix = name.substr(at + 1);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    for (const FormatRow& row : kFormats) {
        const std::string_view all = row.suffixes;
        std::size_t from = 0;
        while (from <= all.size()) {
            const std::size_t end = std::min(all.find(';', from), all.size());
            if (all.substr(from, end - from) == suffix) return true;
            from = end + 1;
        }
    }
    return false;
}

// Both ways round from frames to clock times the rate is needed.
bool NeedsRate(SubtitleFormat source, SubtitleFormat target) { return CountsFrames(source) != CountsFrames(target); }

// The timing check needs durations: frames have them only with a rate.
bool Checkable(SubtitleFormat source, SubtitleFormat target, double rate) {
    return (!CountsFrames(source) && !CountsFrames(target)) || rate > 0;
}

// The row names the file already: its reason alone, when there is one.
std::string Why(const FileError& error) { return error.reason.empty() ? error.message : error.reason; }

BatchResult Refused(BatchResult result, BatchOutcome outcome, std::string detail = std::string()) {
    result.outcome = outcome;
    result.detail = std::move(detail);
    return result;
}

// The order a Polish reader expects: numbers by their value ("a2" before
// "a10"), letters by the Polish alphabet ("a", "ą", "b"), whatever the case
// of the first letter. Names equal to the collator keep the order of their
// bytes, so the order is the same on every run. Without a collator (ICU's
// data missing) the bytes alone decide.
void SortNaturally(std::vector<std::string>& names) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCollator, void (*)(UCollator*)> collator(ucol_open("pl", &status), ucol_close);
    if (collator && U_SUCCESS(status)) ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    if (!collator || U_FAILURE(status)) {
        std::sort(names.begin(), names.end());
        return;
    }
    std::sort(names.begin(), names.end(), [&collator](const std::string& a, const std::string& b) {
        UErrorCode error = U_ZERO_ERROR;
        const UCollationResult order = ucol_strcollUTF8(collator.get(), a.data(), static_cast<int32_t>(a.size()),
                                                        b.data(), static_cast<int32_t>(b.size()), &error);
        if (U_FAILURE(error) || order == UCOL_EQUAL) return a < b;
        return order == UCOL_LESS;
    });
}

}  // namespace

bool NameTakenOnDisk(const std::string& path) {
    struct stat info {};
    // A name that cannot be looked at is as good as taken: it is not ours to write.
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

std::string BatchOutputName(const std::string& source, SubtitleFormat target, const std::string& folder,
                            const NameTaken& taken) {
    const std::size_t slash = source.rfind('/');
    const std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    std::string where =
        folder.empty() ? (slash == std::string::npos ? std::string() : source.substr(0, slash + 1)) : folder;
    if (!where.empty() && where.back() != '/') where += '/';
    const std::string stem = where + name.substr(0, SuffixStart(name));
    const std::string suffix = "." + FirstSuffix(target);
    std::string path = stem + suffix;
    for (int number = 2; taken(path); ++number) {
        path = stem;
        path += " (";
        path += std::to_string(number);
        path += ')';
        path += suffix;
    }
    return path;
}

std::vector<std::string> SubtitleFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return files;
    for (const auto& entry : entries) {
        std::error_code kind;
        if (!entry.is_regular_file(kind) || !HasSubtitleSuffix(entry.path().filename().string())) continue;
        files.push_back(entry.path().string());
    }
    SortNaturally(files);
    return files;
}

BatchResult ConvertBatchFile(const std::string& source, const BatchOptions& options, const std::atomic<bool>& cancel,
                             const ProgressFn& progress, const NameTaken& taken) {
    BatchResult result;
    result.source = source;
    try {
        LineList lines;
        FileError error;
        if (!LoadLineList(source, lines, error)) return Refused(result, BatchOutcome::ReadFailed, Why(error));
        const SubtitleFormat format = DetectFormat(lines);
        if (format == SubtitleFormat::None) return Refused(result, BatchOutcome::UnknownFormat);
        double rate = options.frameRate;
        if (rate == 0 && format == SubtitleFormat::Mdvd) {
            const FrameRateLine line = FindFrameRateLine(lines);
            if (line.found) rate = line.rate;
        }
        if (rate == 0 && NeedsRate(format, options.target)) return Refused(result, BatchOutcome::FrameRateNeeded);

        // As vorin-cli converts: formatting carried, codes without a
        // counterpart kept as text; WebVTT recoded into UTF-8.
        ConvertOptions carried;
        LineList made = LineList::derivedFrom(lines);
        if (ConvertTo(options.target, lines, format, rate, made, progress, carried) != ConvertOutcome::Converted)
            return Refused(result, BatchOutcome::FrameRateNeeded);
        if (FormatOf(options.target).utf8Only && lines.encoding() != Encoding::Utf8 &&
            lines.encoding() != Encoding::Ascii) {
            LineList recoded;
            Unencodable where;
            if (!Recode(made, Encoding::Utf8, lines.hasBom(), recoded, where))
                return Refused(result, BatchOutcome::WriteFailed, UnencodableMessage(where, Encoding::Utf8));
            made = std::move(recoded);
        }
        lines = LineList();
        if (Checkable(format, options.target, rate)) {
            result.checked = true;
            result.findings = CountFindings(made, options.target, rate, CheckLimits());
        }
        if (cancel.load()) return result;

        // The name is picked as late as it can be, and the save makes a new
        // file only: a name another program takes meanwhile, even between
        // the last look and the rename, is left to it, and the next number
        // is tried. A name once found in use stays so for this file, should
        // `taken` not see it.
        std::set<std::string> inUse;
        const NameTaken takenOrTried = [&](const std::string& path) { return inUse.count(path) > 0 || taken(path); };
        for (;;) {
            const std::string output = BatchOutputName(source, options.target, options.folder, takenOrTried);
            SafeFile file;
            if (file.openNew(output) && WriteLineList(made, file) && file.prepare()) {
                if (cancel.load()) return result;
                if (file.commit()) {
                    result.outcome = BatchOutcome::Converted;
                    result.output = output;
                    return result;
                }
            }
            if (!file.nameTaken()) return Refused(result, BatchOutcome::WriteFailed, Why(file.error()));
            inUse.insert(output);
        }
    } catch (const std::bad_alloc&) {
        return Refused(result, BatchOutcome::OutOfMemory);
    }
}

std::vector<BatchResult> RunBatch(const std::vector<std::string>& sources, const BatchOptions& options,
                                  const std::atomic<bool>& cancel, const BatchEvents& events, const NameTaken& taken) {
    std::vector<BatchResult> results;
    results.reserve(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        BatchResult result;
        result.source = sources[i];
        if (!cancel.load()) {
            if (events.started) events.started(i);
            result = ConvertBatchFile(sources[i], options, cancel, events.progress, taken);
        }
        if (events.done) events.done(i, result);
        results.push_back(std::move(result));
    }
    return results;
}

}  // namespace vorin
