// SPDX-License-Identifier: GPL-3.0-or-later
// The video measuring behind `vorin-cli probe`, built as a library of its own
// that the command loads only when it is asked to probe: libavformat and the
// hundred and more libraries behind it take tens of milliseconds to load and
// start, which every other command would otherwise pay on every run.

#include <string>

#include "cli/ProbeModule.h"
#include "media/VideoInfo.h"
#include "sync/FilmSpeech.h"
#include "translations/Language.h"

extern "C" bool VorinProbeVideo(const char* path, std::string* text, std::string* error) {
    vorin::VideoMeasure measure;
    if (!vorin::MeasureVideo(path, measure, *error)) return false;
    double rate = 0;
    if (!vorin::MeasuredFrameRate(measure, rate)) {
        *error = QT_TRANSLATE_NOOP("vorin", "Nie można wyznaczyć liczby klatek na sekundę.");
        return false;
    }
    *text = "frames=" + std::to_string(measure.frames) + "\nms=" + std::to_string(measure.milliseconds) +
            "\nfps=" + vorin::FrameRateText(rate) + "\n";
    return true;
}

extern "C" bool VorinFilmSpeech(const char* path, std::vector<std::uint8_t>* track, double* videoRate,
                                std::string* error) {
    vorin::FilmSpeech speech = vorin::SpeechOfFilm(path, nullptr, {});
    if (!speech.ok) {
        *error = speech.error;
        return false;
    }
    *track = std::move(speech.track);
    *videoRate = speech.videoFrameRate;
    return true;
}
