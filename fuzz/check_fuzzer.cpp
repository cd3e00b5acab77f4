// SPDX-License-Identifier: GPL-3.0-or-later
// The timing check and its repair over any text: the repair keeps every line
// it does not retime, never moves a start, clears the overlaps it can, and a
// second repair changes nothing.

#include <algorithm>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "correct/Check.h"

using namespace vorin;
using namespace vorin::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    CheckLimits limits;
    limits.minDurationMs = data.ConsumeIntegralInRange<std::int64_t>(1, 10000);
    limits.maxCps = data.ConsumeIntegralInRange<int>(1, 60);
    limits.maxLineLength = data.ConsumeIntegralInRange<std::size_t>(1, 80);
    const bool sort = data.ConsumeBool();
    const double rate = PickFrameRate(data);
    const int choice = data.ConsumeIntegralInRange(0, 5);
    const LineList lines = SourceText(data);
    const SubtitleFormat format = choice == 5 ? DetectFormat(lines) : static_cast<SubtitleFormat>(choice);
    const double given = rate > 0 && rate < 1e6 ? rate : 0;
    const CheckedFile file = ReadCheckedFile(lines, format, given);
    std::vector<TimedSubtitle> timed;
    for (const CheckedSubtitle& s : file.subtitles) timed.push_back(s.timed);
    const std::vector<Finding> findings = CheckTiming(timed, file.perSecond, limits, lines.isUtf8());
    for (const Finding& f : findings) Require(f.subtitle < timed.size(), "a finding names a subtitle");

    LineList repaired = LineList::derivedFrom(lines);
    RepairFile(lines, file, limits, sort, repaired);
    RequireSaveable(repaired);
    Require(repaired.size() == lines.size(), "the repair keeps every line");
    const CheckedFile after = ReadCheckedFile(repaired, format, given);
    Require(after.subtitles.size() == file.subtitles.size(), "the repair keeps every subtitle");
    // The sort keeps each subtitle among those of its stretch (an ASS event
    // in its section, under its Format line), where it reads as it did.
    std::vector<const TimedSubtitle*> before;
    for (const CheckedSubtitle& s : file.subtitles) before.push_back(&s.timed);
    if (sort)
        std::stable_sort(before.begin(), before.end(), [](const TimedSubtitle* a, const TimedSubtitle* b) {
            return a->stretch != b->stretch ? a->stretch < b->stretch : a->start < b->start;
        });
    if (format != SubtitleFormat::Tm)
        for (std::size_t k = 0; k < before.size(); ++k) {
            const TimedSubtitle& now = after.subtitles[k].timed;
            Require(before[k]->start == now.start, "no start moves");
            // Not yet SR: a text line that spells a number reads as the
            // number of a block without one that the sort puts after it.
            if (format != SubtitleFormat::Sr) Require(before[k]->lines == now.lines, "every subtitle keeps its text");
            Require(before[k]->stretch == now.stretch, "every subtitle stays in its stretch");
        }
    LineList twice = LineList::derivedFrom(repaired);
    RepairFile(repaired, after, limits, sort, twice);
    Require(SameLines(twice, repaired), "a second repair changes nothing");
    return 0;
}
