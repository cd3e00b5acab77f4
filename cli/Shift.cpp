// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Cli.h"
#include "correct/Correct.h"
#include "translations/Language.h"

namespace vorin::cli {

namespace {

// OFFSET is [+|-]H:M:S[,mmm]: a sign picks the direction, the rest is cut
// into the fields, which then go through the offset panel's own checks.
bool SplitOffset(std::string text, OffsetFields& fields, ShiftDirection& direction) {
    direction = ShiftDirection::Add;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        if (text[0] == '-') direction = ShiftDirection::Subtract;
        text.erase(0, 1);
    }
    return SplitClockText(text, fields);
}

}  // namespace

// shift --by OFFSET [--fps RATE] [--encoding ENC] FILE [-o OUT]: the Correction page.
int RunShift(const std::vector<std::string>& args) {
    Arguments parsed;
    if (!ParseArguments(args, {"--by", "--fps", "--encoding"}, {}, parsed)) return kUsage;
    const auto by = parsed.value("--by");
    if (!by) return Usage(QT_TRANSLATE_NOOP("vorin", "shift wymaga opcji --by [+|-]G:M:S[,mmm]"));
    OneSource one;
    if (const int status = LoadOneSource(parsed, "shift", one); status != kDone) return status;
    const LineList& source = one.lines;
    const SubtitleFormat format = one.format;

    OffsetFields fields;
    ShiftDirection direction;
    if (!SplitOffset(*by, fields, direction)) return Refuse(kBadOffset);
    const OffsetReading reading = ReadOffset(fields, direction, format);
    if (!reading.valid) return Refuse(kBadOffset);
    double frameRate;
    if (!ReadFpsOption(parsed, frameRate)) return kRefused;

    // The window asks for the rate here; a rate of 0 is taken and moves
    // nothing, as the window's panel takes it.
    if (CountsFrames(format) && !parsed.value("--fps")) return Refuse(kFrameRateNeeded);
    return EmitMade(
        source, parsed.files[0], parsed.output,
        [&](LineSink& result) {
            Shift(source, format, reading.shift, frameRate, result, {});
            return true;
        },
        one.encoding);
}

}  // namespace vorin::cli
