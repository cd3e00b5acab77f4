// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert page: every source format (whatever the text really is), both
// targets, with the input's frame rate and without one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "convert/Convert.h"
#include "core/LineList.h"
#include "core/Progress.h"
#include "core/TimeCodes.h"
#include "core/format/Format.h"
#include "core/format/Mdvd.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

// The text after the second pair of braces of an MDVD line, as the
// conversion to TM reads the line: each pair is the first "{" and the first
// "}" of what is left, the start empty when the "}" comes first.
bool MdvdTextForTm(std::string_view line, std::string_view& text) {
    for (int pair = 0; pair < 2; ++pair) {
        const std::size_t open = line.find('{');
        const std::size_t close = line.find('}');
        if (open == std::string_view::npos || close == std::string_view::npos) return false;
        // With "}" before "{", as in "}{5}x", close is 0 and open is 1, so the length close - open
        // - 1 would wrap around; an empty view is taken instead.
        const std::string_view inside = close > open ? line.substr(open + 1, close - open - 1) : std::string_view();
        std::int32_t value;
        if (!ReferenceInteger(inside, value)) return false;
        // Cuts just past the "}", so the next round looks for both braces from there:
        // "{10}{20}Tekst" leaves "{20}Tekst", then "Tekst". When the "}" came first, the "{" after
        // it stays for the next pair.
        line.remove_prefix(close + 1);
    }
    text = line;
    return true;
}

// Nothing is lost: the converted lines carry the texts of exactly the source
// lines that read, in order (TM to MDVD leaves out those at frame 0).
void CheckTexts(const LineList& source, SubtitleFormat format, bool toMdvd, double rate, const LineList& result) {
    // The texts expected in the result, worked out from the source with the reference readers and
    // then compared by position.
    std::vector<std::string_view> texts;
    // An MDVD rate line gives no TM line.
    const FrameRateLine rateLine = FindFrameRateLine(source);
    for (std::size_t i = 0; i < source.size(); ++i) {
        std::string_view text;
        // The index of the rate line counts only when one was found, hence the test of found
        // before it.
        if (format == SubtitleFormat::Mdvd && !toMdvd && !(rateLine.found && i == rateLine.index) &&
            MdvdTextForTm(source[i], text))
            texts.push_back(text);
        if (format == SubtitleFormat::Tm && toMdvd) {
            std::string_view line = source[i];
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
            const TmReading tm = ReferenceTm(line);
            if (!tm.read) continue;
            // Widened before multiplying, so large hours cannot overflow 32 bits; 01:02:03 gives
            // 3600 + 120 + 3 = 3723.
            const std::int64_t seconds =
                std::int64_t{tm.fields[0]} * 3600 + std::int64_t{tm.fields[1]} * 60 + tm.fields[2];
            // The rounded frame decides, not the time: at a rate of 0.5, one second is frame 0.5,
            // which rounds to the even 0, and the line is left out.
            if (RoundHalfEven(static_cast<double>(seconds) * rate) != 0) texts.push_back(tm.text);
        }
    }
    if (format == SubtitleFormat::Mdvd && !toMdvd) {
        // The count is required first, so that the loop below indexes only lines that exist. The
        // extra last line is not compared here; CheckConversion looks at it.
        Require(result.size() == texts.size() + 1,
                "MDVD to TM gives a line for every line that reads, and the closing line");
        for (std::size_t k = 0; k < texts.size(); ++k) {
            std::string_view text;
            Require(MadeTmLine(result[k], text) && text == texts[k], "MDVD to TM keeps every text, in order");
        }
    } else if (format == SubtitleFormat::Tm && toMdvd) {
        Require(result.size() == texts.size(), "TM to MDVD gives a line for every line that reads, but frame 0");
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const std::string_view line = result[k];
            const std::size_t first = line.find('}');
            // In "{25}{50}Tekst" the braces close at 3 and 7, and the text starts at 8. A "}"
            // further on belongs to the text.
            const std::size_t second = first == std::string_view::npos ? first : line.find('}', first + 1);
            Require(second != std::string_view::npos && line.substr(second + 1) == texts[k],
                    "TM to MDVD keeps every text, in order, also when it cuts an end back");
        }
    }
}

// True where one side counts frames and the other time, since only there does the rate enter the
// result.
bool MayAskForTheRate(SubtitleFormat format, bool toMdvd) {
    return toMdvd ? (format == SubtitleFormat::Tm || format == SubtitleFormat::Sr) : format == SubtitleFormat::Mdvd;
}

void CheckConversion(const LineList& source, SubtitleFormat format, bool toMdvd, double rate) {
    using Conversion = ConvertResult (*)(const LineList&, SubtitleFormat, double, const ProgressFn&);
    const Conversion convert = toMdvd ? Conversion{ConvertToMDVD} : Conversion{ConvertToTM};
    std::int64_t calls = 0;
    const ProgressFn progress = [&calls](std::int64_t, std::int64_t) { ++calls; };
    const ConvertResult withRate = convert(source, format, rate, progress);
    // Rate 0 stands for no rate. No progress function is passed, so calls counts the first
    // conversion alone.
    const ConvertResult without = convert(source, format, 0, {});

    // The 4 leaves room for calls that do not depend on the length: 10 lines allow 24 calls, an
    // empty text 4.
    Require(calls <= 2 * static_cast<std::int64_t>(source.size()) + 4, "progress is called about once a line");
    for (const ConvertResult* r : {&withRate, &without}) {
        if (r->needsFrameRate) Require(r->lines.empty(), "a conversion that asks for the rate produces nothing");
        Require(r->lines.hasBom() == source.hasBom() && r->lines.isUtf8() == source.isUtf8(),
                "the result saves like its source");
        RequireSaveable(r->lines);
    }
    if (format == SubtitleFormat::None) Require(withRate.lines.empty(), "an unrecognised text gives nothing");
    if (rate != 0) Require(!withRate.needsFrameRate, "a conversion with a rate never asks for one");
    // Holds one way only: a format that may ask need not, for instance when no line of the text
    // reads.
    if (without.needsFrameRate) Require(MayAskForTheRate(format, toMdvd), "only a conversion that needs it asks");
    // A conversion that did not ask met no line the rate matters for, so the
    // rate cannot have changed anything.
    if (!without.needsFrameRate)
        Require(SameLines(without.lines, withRate.lines), "a rate not asked for changes nothing");

    // Reached with true only when the rate picked is 0. The result is then empty, and the counts
    // of CheckTexts would not hold for it.
    if (withRate.needsFrameRate) return;
    CheckTexts(source, format, toMdvd, rate, withRate.lines);
    if (toMdvd) {
        // Runs for every source format, as each result is MDVD by now, or empty.
        const ConvertResult again = ConvertToMDVD(withRate.lines, SubtitleFormat::Mdvd, 0, {});
        Require(!again.needsFrameRate, "MDVD to MDVD needs no rate");
        Require(SameLines(again.lines, withRate.lines), "MDVD to MDVD gives an MDVD result back unchanged");
    } else if (format == SubtitleFormat::Mdvd) {
        Require(!withRate.lines.empty() && withRate.lines.back() == "00:00:00:",
                "MDVD to TM ends with the closing line");
    } else if (format == SubtitleFormat::Tm) {
        // Compares a second pass with the first, not with the source, which the first pass may
        // rewrite or thin out.
        const ConvertResult again = ConvertToTM(withRate.lines, SubtitleFormat::Tm, 0, {});
        Require(SameLines(again.lines, withRate.lines), "TM to TM gives a TM to TM result back unchanged");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    // The rate is taken before the text, so this order decides which bytes of a stored input mean
    // what.
    const double rate = PickFrameRate(provider);
    const LineList source = SourceText(provider);
    // The format is imposed, not detected, so each text also goes through the readers of formats
    // it does not have.
    for (SubtitleFormat format : {SubtitleFormat::None, SubtitleFormat::Mdvd, SubtitleFormat::Tm, SubtitleFormat::Sr}) {
        CheckConversion(source, format, false, rate);
        CheckConversion(source, format, true, rate);
    }
    return 0;
}
