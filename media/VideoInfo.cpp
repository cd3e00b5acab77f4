// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/VideoInfo.h"

#include "media/LocalInput.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <limits>
#include <memory>
#include <system_error>

#include <sys/stat.h>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

namespace vorin {
namespace {

// Products of a 64-bit count and two 32-bit factors need more than 64 bits.
__extension__ typedef unsigned __int128 Wide;

constexpr std::int64_t kMaxFigure = std::numeric_limits<std::int32_t>::max();
// No film is shot for the panel at more; a higher rate comes from a damaged header.
constexpr std::int64_t kMaxFramesPerSecond = 1000;
constexpr const char* kRateTooHigh = "zapisana liczba klatek na sekundę jest nieprawdopodobnie duża";

// Enough for the streams of any sane file; the measurement only looks further
// into the file when its headers lack a figure.
constexpr std::int64_t kProbeBytes = 4 * 1000 * 1000;
constexpr std::int64_t kAnalyzeMicroseconds = 5 * AV_TIME_BASE;
// A guard against a demuxer going round in circles on a damaged file: the
// window waits for the measurement, so it must end.
constexpr std::chrono::seconds kTimeLimit{30};

void SilenceLibrary() {
    static const bool silenced = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)silenced;
}

// num / den rounded to the nearest integer, halves to even; false when the
// result does not fit. `den` must not be 0.
bool RoundedQuotient(Wide num, Wide den, std::int64_t& out) {
    Wide quotient = num / den;
    const Wide twice = (num % den) * 2;
    if (twice > den || (twice == den && (quotient & 1) != 0)) ++quotient;
    if (quotient > static_cast<Wide>(std::numeric_limits<std::int64_t>::max())) return false;
    out = static_cast<std::int64_t>(quotient);
    return true;
}

bool Positive(AVRational q) { return q.num > 0 && q.den > 0; }
bool Known(std::int64_t value) { return value != AV_NOPTS_VALUE && value > 0; }

std::string StatReason(int err) {
    switch (err) {
        case ENOENT:
            return "plik nie istnieje";
        case ENOTDIR:
            return "część ścieżki nie jest folderem";
        case EACCES:
        case EPERM:
            return "brak uprawnień";
        case ENAMETOOLONG:
            return "za długa nazwa pliku";
        case ELOOP:
            return "zapętlone dowiązania symboliczne";
        default:
            return "nie da się go odczytać";
    }
}

constexpr const char* kCancelled = "pomiar został przerwany";

struct Deadline {
    std::chrono::steady_clock::time_point end;
    const std::atomic<bool>* cancel = nullptr;
};

int PastDeadline(void* opaque) {
    const auto* deadline = static_cast<Deadline*>(opaque);
    if (deadline->cancel != nullptr && deadline->cancel->load(std::memory_order_relaxed)) return 1;
    return std::chrono::steady_clock::now() > deadline->end ? 1 : 0;
}

struct CloseInput {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using Input = std::unique_ptr<AVFormatContext, CloseInput>;

// What one stream's headers say, each figure 0 when unknown.
struct Figures {
    std::int64_t frames = 0;
    std::int64_t milliseconds = 0;
};

// AVI: the stream header's length and rate, as the media control interface
// reads them. The library keeps dwLength as the stream's frame count and
// dwScale/dwRate (reduced) as its time base; the stream duration is not used,
// since the library shortens it by guesswork for a truncated file.
Figures AviFigures(const AVStream& stream) {
    Figures figures;
    if (stream.nb_frames <= 0 || !Positive(stream.time_base)) return figures;
    figures.frames = stream.nb_frames;
    const Wide num = static_cast<Wide>(stream.nb_frames) * static_cast<Wide>(stream.time_base.num) * 1000;
    if (!RoundedQuotient(num, static_cast<Wide>(stream.time_base.den), figures.milliseconds)) figures.milliseconds = 0;
    return figures;
}

// Other containers: a stored frame count where there is one, the duration of
// the stream (or else of the file), and the average frame rate to fill in the
// figure that is missing.
Figures ContainerFigures(const AVFormatContext& context, const AVStream& stream) {
    Figures figures;
    const AVRational base = stream.time_base;
    const AVRational rate = stream.avg_frame_rate;

    // The duration as an exact fraction of seconds: durationNum / durationDen.
    // A duration the library guessed from the bit rate is no measurement.
    const bool guessed = context.duration_estimation_method == AVFMT_DURATION_FROM_BITRATE;
    Wide durationNum = 0, durationDen = 1;
    if (!guessed && Known(stream.duration) && Positive(base)) {
        durationNum = static_cast<Wide>(stream.duration) * static_cast<Wide>(base.num);
        durationDen = static_cast<Wide>(base.den);
    } else if (!guessed && Known(context.duration)) {
        durationNum = static_cast<Wide>(context.duration);
        durationDen = AV_TIME_BASE;
    }

    if (Known(stream.nb_frames)) {
        figures.frames = stream.nb_frames;
    } else if (durationNum > 0 && Positive(rate)) {
        // duration * rate, both exact: at most 2^94 * 2^31 over 2^62.
        if (!RoundedQuotient(durationNum * static_cast<Wide>(rate.num), durationDen * static_cast<Wide>(rate.den),
                             figures.frames))
            figures.frames = 0;
    }

    if (durationNum > 0) {
        if (!RoundedQuotient(durationNum * 1000, durationDen, figures.milliseconds)) figures.milliseconds = 0;
    } else if (figures.frames > 0 && Positive(rate)) {
        const Wide num = static_cast<Wide>(figures.frames) * static_cast<Wide>(rate.den) * 1000;
        if (!RoundedQuotient(num, static_cast<Wide>(rate.num), figures.milliseconds)) figures.milliseconds = 0;
    }
    return figures;
}

const AVStream* FirstVideoStream(const AVFormatContext& context) {
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        const AVStream* stream = context.streams[i];
        // A cover picture in an MKV or MP4 is a video stream of one frame, not the film.
        if (stream != nullptr && stream->codecpar != nullptr && stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
            (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) == 0)
            return stream;
    }
    return nullptr;
}

bool IsAvi(const AVFormatContext& context) {
    return context.iformat != nullptr && context.iformat->name != nullptr &&
           std::strcmp(context.iformat->name, "avi") == 0;
}

}  // namespace

bool MeasureVideo(const std::string& path, VideoMeasure& out, std::string& error, const std::atomic<bool>* cancel) {
    SilenceLibrary();
    const std::string prefix = "Nie można zmierzyć pliku filmowego \"" + path + "\": ";
    auto fail = [&](const std::string& reason) {
        error = prefix + reason + ".";
        return false;
    };

    // Only a regular file: a pipe or a device could keep the reading waiting.
    struct stat info {};
    if (path.empty()) return fail("nie podano pliku");
    if (::stat(path.c_str(), &info) != 0) return fail(StatReason(errno));
    if (S_ISDIR(info.st_mode)) return fail("to jest folder, nie plik");
    if (!S_ISREG(info.st_mode)) return fail("to nie jest zwykły plik");

    AVFormatContext* raw = avformat_alloc_context();
    if (raw == nullptr) return fail("brak pamięci");
    Deadline deadline{std::chrono::steady_clock::now() + kTimeLimit, cancel};
    const auto cancelled = [cancel] { return cancel != nullptr && cancel->load(std::memory_order_relaxed); };
    if (cancelled()) {
        avformat_free_context(raw);
        return fail(kCancelled);
    }
    raw->interrupt_callback.callback = PastDeadline;
    raw->interrupt_callback.opaque = &deadline;
    raw->probesize = kProbeBytes;
    raw->max_analyze_duration = kAnalyzeMicroseconds;

    const std::string reason = OpenLocalFilm(path, &raw);
    if (!reason.empty()) return fail(cancelled() ? kCancelled : reason);
    Input input(raw);

    // Where the headers lack something (MPEG program streams declare no
    // streams at all), the library looks at the start of the streams, within
    // the bounds set above; once at most.
    const bool avi = IsAvi(*input);
    bool probed = false;
    auto probe = [&] {
        if (probed || avi) return false;
        probed = true;
        return avformat_find_stream_info(input.get(), nullptr) >= 0;
    };

    const AVStream* stream = FirstVideoStream(*input);
    if (stream == nullptr && probe()) stream = FirstVideoStream(*input);
    if (stream == nullptr) return fail(cancelled() ? kCancelled : "nie ma w nim obrazu");

    Figures figures;
    if (avi) {
        if (stream->nb_frames == 0) return fail("według nagłówka film nie ma ani jednej klatki");
        if (Positive(stream->time_base) &&
            static_cast<std::int64_t>(stream->time_base.den) > kMaxFramesPerSecond * stream->time_base.num)
            return fail(kRateTooHigh);
        figures = AviFigures(*stream);
    } else {
        figures = ContainerFigures(*input, *stream);
        if ((figures.frames <= 0 || figures.milliseconds <= 0) && probe()) figures = ContainerFigures(*input, *stream);
    }

    if (cancelled()) return fail(kCancelled);
    if (figures.frames <= 0 && figures.milliseconds <= 0) return fail("nie da się odczytać długości filmu");
    if (figures.frames <= 0) return fail("nie da się odczytać liczby klatek");
    if (figures.milliseconds <= 0) return fail("nie da się odczytać czasu trwania");
    if (figures.frames > kMaxFigure || figures.milliseconds > kMaxFigure)
        return fail("zapisana długość filmu jest nieprawdopodobnie duża");
    if (figures.frames * 1000 > figures.milliseconds * kMaxFramesPerSecond) return fail(kRateTooHigh);

    out.frames = figures.frames;
    out.milliseconds = figures.milliseconds;
    return true;
}

bool MeasuredFrameRate(const VideoMeasure& measure, double& rate) {
    if (measure.milliseconds <= 0) return false;
    rate = static_cast<double>(measure.frames) / (static_cast<double>(measure.milliseconds) / 1000.0);
    return true;
}

std::string FrameRateText(double rate) {
    // to_chars is independent of the C locale, which the window toolkit sets
    // from the environment (a Polish locale would give a comma).
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rate, std::chars_format::fixed, 3);
    if (result.ec != std::errc()) return std::string();
    std::string text(buffer, result.ptr);
    if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
    return text;
}

std::string PanelFrameRateText(const VideoMeasure& measure) {
    double rate = 0;
    if (!MeasuredFrameRate(measure, rate)) return std::string();
    return "  " + FrameRateText(rate);
}

}  // namespace vorin
