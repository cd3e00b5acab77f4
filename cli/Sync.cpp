// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Sync.h"

#include "cli/Cli.h"
#include "core/FrameRate.h"
#include "core/IntegerText.h"
#include "core/LineList.h"
#include "core/TimeCodes.h"
#include "core/format/Format.h"
#include "correct/Correct.h"
#include "translations/Language.h"

namespace vorin::cli {

// Splits NUMBER=TIME at the first "=" and fills `point` only after both halves pass their checks,
// so a false return leaves it as it was.
bool ReadSyncPoint(const std::string& text, SyncPoint& point) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return false;
    std::int32_t number;
    if (!ReadFieldInteger(std::string_view(text).substr(0, equals), number)) return false;
    // The time in the offset panel's form and through its checks ("5" after
    // the "," is 500 ms).
    OffsetFields fields;
    if (!SplitClockText(text.substr(equals + 1), fields)) return false;
    // The format is fixed to Sr because the file's own is not known here: the same text gives the
    // same point whatever file it is used on.
    const OffsetReading reading = ReadOffset(fields, ShiftDirection::Add, SubtitleFormat::Sr);
    // A time to start at is not before the film.
    if (!reading.valid || reading.shift.offset.hours < 0) return false;
    const ClockOffset& t = reading.shift.offset;
    point.subtitle = number;
    // Folds the clock into one count of milliseconds: "12=0:01:02,5" gives subtitle 12 at 60000 +
    // 2000 + 500 = 62500.
    point.milliseconds = t.hours * 3600000 + t.minutes * 60000 + t.seconds * 1000 + t.milliseconds;
    return true;
}

// sync --at N=H:M:S,mmm --at M=H:M:S,mmm [--fps RATE] [--encoding ENC] FILE [-o OUT]: the
// Correction page's two-point synchronisation.
int RunSync(const std::vector<std::string>& args) {
    Arguments parsed;
    if (!ParseArguments(args, {"--fps", "--encoding"}, {"--at"}, parsed)) return kUsage;
    const std::vector<std::string> at = parsed.values("--at");
    if (at.size() != 2) return Usage(QT_TRANSLATE_NOOP("vorin", "sync wymaga dwóch opcji --at NUMER=G:M:S[,mmm]"));
    OneSource one;
    if (const int status = LoadOneSource(parsed, "sync", one); status != kDone) return status;
    const LineList& source = one.lines;
    const SubtitleFormat format = one.format;

    SyncPoint first, second;
    if (!ReadSyncPoint(at[0], first) || !ReadSyncPoint(at[1], second)) return Refuse(kBadOffset);
    ExactRate rate;
    // Success here does not mean a rate was found: `rate` can still be invalid, which only a
    // format that counts frames refuses. The others go on to Synchronise without one.
    if (!ReadRateOption(parsed, "--fps", source, format, rate)) return kRefused;
    if (CountsFrames(format) && !rate.valid()) return Refuse(kFrameRateNeeded);

    // The pair is judged against the source before EmitMade is called, so refused points never
    // reach the output. That is also why the callback below has no failure to report and returns
    // true.
    switch (CheckSyncPoints(source, format, first, second).outcome) {
        case SyncOutcome::Synchronised:
            break;
        case SyncOutcome::SameSubtitle:
            return Refuse(kSameSubtitle);
        case SyncOutcome::EqualTimes:
            return Refuse(kEqualTimes);
        case SyncOutcome::PastLast:
            return Refuse(kNoSuchSubtitle);
    }
    return EmitMade(
        source, parsed.files[0], parsed.output,
        [&](LineSink& result) {
            Synchronise(source, format, first, second, rate, result, {});
            return true;
        },
        one.encoding);
}

}  // namespace vorin::cli
