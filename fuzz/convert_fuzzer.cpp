// The Convert page: every source format (whatever the text really is), both
// targets, with the input's frame rate and without one.

#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "convert/Convert.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

bool MayAskForTheRate(SubtitleFormat format, bool toMdvd) {
    return toMdvd ? (format == sfTM || format == sfSR) : format == sfMDVD;
}

void CheckConversion(const LineList& source, SubtitleFormat format, bool toMdvd, double rate) {
    auto convert = toMdvd ? ConvertToMDVD : ConvertToTM;
    std::int64_t calls = 0;
    const ProgressFn progress = [&calls](std::int64_t, std::int64_t) { ++calls; };
    const ConvertResult withRate = convert(source, format, rate, progress);
    const ConvertResult without = convert(source, format, 0, {});

    Require(calls <= 2 * static_cast<std::int64_t>(source.size()) + 4, "progress is called about once a line");
    for (const ConvertResult* r : {&withRate, &without}) {
        if (r->needsFrameRate) Require(r->lines.empty(), "a conversion that asks for the rate produces nothing");
        Require(r->lines.hasBom() == source.hasBom() && r->lines.isUtf8() == source.isUtf8(),
                "the result saves like its source");
        RequireSaveable(r->lines);
    }
    if (format == sfNone) Require(withRate.lines.empty(), "an unrecognised text gives nothing");
    if (rate != 0) Require(!withRate.needsFrameRate, "a conversion with a rate never asks for one");
    if (without.needsFrameRate) Require(MayAskForTheRate(format, toMdvd), "only a conversion that needs it asks");
    // A conversion that did not ask met no line the rate matters for, so the
    // rate cannot have changed anything.
    if (!without.needsFrameRate) Require(LinesOf(without.lines) == LinesOf(withRate.lines), "a rate not asked for changes nothing");

    if (withRate.needsFrameRate) return;
    if (toMdvd) {
        const ConvertResult again = ConvertToMDVD(withRate.lines, sfMDVD, 0, {});
        Require(!again.needsFrameRate, "MDVD to MDVD needs no rate");
        Require(LinesOf(again.lines) == LinesOf(withRate.lines), "MDVD to MDVD gives an MDVD result back unchanged");
    } else if (format == sfMDVD) {
        Require(!withRate.lines.empty() && withRate.lines.back() == "00:00:00:", "MDVD to TM ends with the closing line");
    } else if (format == sfTM) {
        const ConvertResult again = ConvertToTM(withRate.lines, sfTM, 0, {});
        Require(LinesOf(again.lines) == LinesOf(withRate.lines), "TM to TM gives a TM to TM result back unchanged");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const double rate = PickFrameRate(provider);
    const LineList source = LineList::FromBytes(provider.ConsumeRemainingBytesAsString());
    for (SubtitleFormat format : {sfNone, sfMDVD, sfTM, sfSR}) {
        CheckConversion(source, format, false, rate);
        CheckConversion(source, format, true, rate);
    }
    return 0;
}
