// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "cli/Cli.h"
#include "cli/ProbeModule.h"
#include "core/format/Mdvd.h"
#include "sync/AutoSync.h"
#include "translations/Language.h"

namespace vorin::cli {

namespace {

// Why a fit was refused, one line each.
const char* FitRefusal(FitOutcome outcome, bool reference) {
    switch (outcome) {
        case FitOutcome::NoCues:
            return messages::kAutoSyncNoCues;
        case FitOutcome::NoSpeech:
            return reference ? messages::kAutoSyncNoReferenceCues : messages::kAutoSyncNoSpeech;
        case FitOutcome::Unclear:
            return reference ? messages::kAutoSyncUnclearReference : messages::kAutoSyncUnclear;
        case FitOutcome::TooFar:
            return QT_TRANSLATE_NOOP("vorin",
                                     "Napisy pasowałyby dopiero po przesunięciu o ponad 10 minut; nic nie zapisano.");
        // Fitted never gets here, because RunAutoSync asks for a refusal only when the outcome is
        // something else. Cancelled leaves the switch for the message below it.
        case FitOutcome::Cancelled:
        case FitOutcome::Fitted:
            break;
    }
    return QT_TRANSLATE_NOOP("vorin", "Przerwano.");
}

}  // namespace

// autosync --video FILM|--ref REFERENCE [--no-splits] [--fps RATE] [--encoding ENC] FILE [-o OUT]:
// the file fitted to the film's speech or to a reference file that fits it.
int RunAutoSync(const std::vector<std::string>& args) {
    // --no-splits is the one option without a value.
    std::vector<std::string> rest = args;
    // The flag has to leave rest before ParseArguments runs, which rejects any option outside the
    // lists it is given.
    const bool splits = !TakeFlag(rest, "--no-splits");
    Arguments parsed;
    if (!ParseArguments(rest, {"--video", "--ref", "--fps", "--encoding"}, {}, parsed)) return kUsage;
    const auto video = parsed.value("--video");
    const auto reference = parsed.value("--ref");
    // Equal answers mean that both options were given or neither was.
    if (video.has_value() == reference.has_value())
        return Usage(
            QT_TRANSLATE_NOOP("vorin", "autosync wymaga jednej z opcji --video FILM albo --ref PLIK_WZORCOWY"));
    OneSource one;
    if (const int status = LoadOneSource(parsed, "autosync", one); status != kDone) return status;
    const LineList& source = one.lines;
    const SubtitleFormat format = one.format;
    ExactRate rate;
    // This succeeds for an MDVD file with neither --fps nor a rate line and leaves rate invalid.
    // The film may still supply one below.
    if (!ReadRateOption(parsed, "--fps", source, format, rate)) return kRefused;

    SpeechTrack track;
    if (reference) {
        LineList lines;
        SubtitleFormat referenceFormat;
        if (!LoadRecognised(*reference, lines, referenceFormat)) return kRefused;
        ExactRate referenceRate;
        if (!ReadRateOption(parsed, "--fps", lines, referenceFormat, referenceRate)) return kRefused;
        if (referenceFormat == SubtitleFormat::Mdvd) {
            // The reference's own rate line first: it was made for its release.
            const FrameRateLine line = FindFrameRateLine(lines);
            // ReadRateOption prefers --fps to the rate line, so the line is read again here to win
            // over it. With --fps 25 and a reference whose line says 23.976, the reference is
            // timed at 23.976 and the source at 25.
            if (line.found) ReadExactRate(line.text, referenceRate);
            if (!referenceRate.valid()) return Refuse(kFrameRateNeeded);
        }
        track = TrackOfCues(ReadCues(lines, referenceFormat, referenceRate));
        // The reference is checked once its lines have been used for the last time, so a change
        // during the reading is refused before anything is fitted to it.
        if (!StillAsRead(lines, *reference)) return kRefused;
    } else {
        // Without a rate an MDVD file takes the film's own, so the film is
        // read first.
        std::string error;
        auto speech = reinterpret_cast<VorinFilmSpeechFn>(MediaEntry(VORIN_SPEECH_ENTRY, error));
        if (speech == nullptr) return Refuse(error);
        double videoRate = 0;
        if (!speech(video->c_str(), &track, &videoRate, &error)) return Refuse(error);
        // The film's rate is the last resort: --fps or the file's own rate line has already made
        // rate valid. A film that reports 0 leaves it unset.
        if (format == SubtitleFormat::Mdvd && !rate.valid() && videoRate > 0) rate = FilmRate(videoRate);
    }
    // Both branches meet here, and ReadCues needs a valid rate for MDVD.
    if (format == SubtitleFormat::Mdvd && !rate.valid()) return Refuse(kFrameRateNeeded);

    FitOptions options;
    options.splits = splits;
    options.reference = reference.has_value();
    const FitResult fit = FitCues(track, ReadCues(source, format, rate), options, {});
    // A refused fit returns before EmitMade, so an existing output file stays untouched.
    if (fit.outcome != FitOutcome::Fitted) return Refuse(FitRefusal(fit.outcome, options.reference));
    const int status = EmitMade(
        source, parsed.files[0], parsed.output,
        [&](LineSink& result) {
            ApplyFit(source, format, rate, fit, result, {});
            // False would make EmitMade report a missing frame rate, which was ruled out above.
            return true;
        },
        one.encoding);
    // Without -o the subtitles themselves went to standard output, and a summary would end up
    // among them.
    if (status != kDone || !parsed.output) return status;
    // The output file is already in place here; a failure concerns only the summary, though the
    // command still returns kRefused.
    if (std::fputs(FitSummary(fit).c_str(), stdout) == EOF || !FlushStdout()) return Refuse(kStdoutFailed);
    return kDone;
}

}  // namespace vorin::cli
