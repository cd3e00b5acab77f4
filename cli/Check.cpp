// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstdio>
#include <iterator>

#include "cli/Cli.h"
#include "core/IntegerText.h"
#include "correct/Check.h"
#include "translations/Language.h"

namespace vorin::cli {

namespace {

using messages::kFindingNames;
// The names are looked up by the number of a finding's kind, so the table needs one entry for each
// kind, in the same order.
static_assert(std::size(kFindingNames) == kFindingKinds);

// A whole number option that must be positive; false, with the fault printed,
// when it is given and is not.
bool ReadPositive(const Arguments& parsed, const std::string& name, std::int64_t& value) {
    const auto text = parsed.value(name);
    // An option that was not given leaves value alone, so the caller's default stands.
    if (!text) return true;
    std::int32_t read;
    if (!ReadFieldInteger(*text, read) || read <= 0) {
        Refuse(kBadValue);
        return false;
    }
    value = read;
    return true;
}

}  // namespace

// check [--fps RATE] [--min-duration MS] [--max-cps N] [--max-line N] FILE,
// check --repair [--sort] FILE [-o OUT]: the timing check and its repair.
int RunCheck(const std::vector<std::string>& args) {
    std::vector<std::string> rest = args;
    const bool repair = TakeFlag(rest, "--repair");
    const bool sort = TakeFlag(rest, "--sort");
    Arguments parsed;
    if (!ParseArguments(rest, {"--fps", "--min-duration", "--max-cps", "--max-line", "--encoding"}, {}, parsed))
        return kUsage;
    // The plain check prints a report and makes no subtitle lines, so there is nothing to save or
    // sort.
    if (!repair && (parsed.output || sort))
        return Usage(QT_TRANSLATE_NOOP("vorin", "-o i --sort działają tylko z --repair"));
    CheckLimits limits;
    // Zero stands for "not given": ReadPositive lets no zero through from the command line, so the
    // limits' own defaults are replaced only by a real value.
    std::int64_t cps = 0, line = 0;
    if (!ReadPositive(parsed, "--min-duration", limits.minDurationMs) || !ReadPositive(parsed, "--max-cps", cps) ||
        !ReadPositive(parsed, "--max-line", line))
        return kRefused;
    if (cps > 0) limits.maxCps = static_cast<double>(cps);
    if (line > 0) limits.maxLineLength = static_cast<std::size_t>(line);
    OneSource one;
    if (const int status = LoadOneSource(parsed, "check", one); status != kDone) return status;
    double frameRate;
    if (!ReadFpsOption(parsed, frameRate)) return kRefused;
    // Zero or less means the file's times cannot be turned into seconds without a frame rate;
    // ReadFpsOption leaves 0 when --fps is absent.
    const double perSecond = CheckUnits(one.lines, one.format, frameRate);
    if (perSecond <= 0) return Refuse(kFrameRateNeeded);

    if (repair) {
        const CheckedFile file = ReadCheckedFile(one.lines, one.format, frameRate);
        return EmitMade(
            one.lines, parsed.files[0], parsed.output,
            [&](LineSink& result) {
                RepairFile(one.lines, file, limits, sort, result);
                return true;
            },
            one.encoding);
    }
    // One subtitle at a time: only where each starts is kept, for the report.
    std::vector<std::size_t> firstLines;
    std::vector<Finding> findings;
    // The callback adds to findings by reference, so findings has to outlive check.
    TimingCheck check(perSecond, limits, one.lines.isUtf8(), [&findings](const Finding& f) { findings.push_back(f); });
    WalkCheckedFile(one.lines, one.format, frameRate, [&](CheckedSubtitle&& s) {
        // One entry is kept for each subtitle in walking order, so a finding's subtitle number is
        // also its index here.
        firstLines.push_back(s.firstLine);
        check.add(std::move(s.timed));
    });
    check.finish();
    // Nothing has been printed yet, so a file that changed during the walk gets no report at all.
    if (!StillAsRead(one.lines, parsed.files[0])) return kRefused;
    std::array<std::size_t, kFindingKinds> counts{};
    std::string report;
    for (const Finding& f : findings) {
        ++counts[static_cast<std::size_t>(f.kind)];
        report += Translated(QT_TRANSLATE_NOOP("vorin", "napis %1, wiersz %2: %3"),
                             {std::to_string(f.subtitle + 1), std::to_string(firstLines[f.subtitle] + 1),
                              Translated(kFindingNames[static_cast<std::size_t>(f.kind)])});
        report += '\n';
    }
    for (std::size_t k = 0; k < kFindingKinds; ++k) {
        // Kinds without findings get no line, while the total below is printed even when it is 0.
        if (counts[k] == 0) continue;
        report +=
            Translated(QT_TRANSLATE_NOOP("vorin", "%1: %2"), {Translated(kFindingNames[k]), std::to_string(counts[k])});
        report += '\n';
    }
    report += Translated(QT_TRANSLATE_NOOP("vorin", "razem: %1"), std::to_string(findings.size()));
    report += '\n';
    if (std::fputs(report.c_str(), stdout) == EOF || !FlushStdout()) return Refuse(kStdoutFailed);
    // Findings give the same status as a refusal, so a script can tell from kDone alone that the
    // check found nothing.
    return findings.empty() ? kDone : kRefused;
}

}  // namespace vorin::cli
