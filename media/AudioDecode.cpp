// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/AudioDecode.h"

#include "media/LocalInput.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace vorin {
namespace {

// Decodes one audio stream of a film file into mono 16-bit blocks for a callback, on the calling
// thread or on several threads at once. DecodeAudio checks the path and opens a first Reader,
// whose stated length decides into how many stretches the film is cut. It opens one more Reader
// for each further stretch before any thread starts. ReadStretch then takes its Reader from
// demuxer through decoder and resampler, placing samples by the stream's clock. Shared holds the
// callbacks, the progress sums and the stop flags; the outcome is read from it once the reading
// has ended.
void SilenceLibrary() {
    static const bool silenced = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)silenced;
}

// The library's release functions take the address of a pointer and set it to null. Each of these
// deleters passes the address of its own parameter, so only that copy is cleared.
struct CloseInput {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct FreeCodec {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FreeResampler {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
struct FreePacket {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FreeFrame {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// libavformat polls this during blocking work and gives up when it returns 1. Relaxed order is
// enough because the flag carries no other data with it.
int Cancelled(void* opaque) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(opaque);
    return cancel != nullptr && cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

// One reader of the file: demuxer, decoder of its audio stream and the
// resampler to mono 16-bit at the asked rate.
struct Reader {
    std::unique_ptr<AVFormatContext, CloseInput> input;
    std::unique_ptr<AVCodecContext, FreeCodec> decoder;
    std::unique_ptr<SwrContext, FreeResampler> resampler;
    int stream = -1;
    std::int64_t startTime = 0;  // of the file, in AV_TIME_BASE units; the film's zero
};

// Opens `path` for reading its audio; an empty string, or the reason.
std::string OpenReader(const std::string& path, const AudioDecodeOptions& options, Reader& reader, double* videoRate) {
    AVFormatContext* raw = avformat_alloc_context();
    if (raw == nullptr) return "brak pamięci";
    // Set before the open, so that a cancel can interrupt the opening too. The flag is kept by
    // address and must outlive the reader.
    raw->interrupt_callback.callback = Cancelled;
    raw->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(options.cancel);
    // On failure the context is already freed and `raw` is null, so the reader takes ownership
    // only after this has succeeded.
    std::string reason = OpenLocalFilm(path, &raw);
    if (!reason.empty()) return reason;
    reader.input.reset(raw);
    AVFormatContext* input = reader.input.get();
    // These limits, 4,000,000 bytes and 5 seconds of stream, are set after the open and so bound
    // the stream analysis that follows.
    input->probesize = 4 * 1000 * 1000;
    input->max_analyze_duration = 5 * AV_TIME_BASE;
    if (avformat_find_stream_info(input, nullptr) < 0) return "to nie jest plik filmowy albo jest uszkodzony";

    const AVCodec* codec = nullptr;
    // With no stream asked for, the library picks by its own ranking, which need not give the
    // first audio stream. It passes over streams it has no decoder for and hands back the decoder
    // of the chosen one.
    reader.stream = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (reader.stream == AVERROR_DECODER_NOT_FOUND) return "program nie zna kodeka jego dźwięku";
    if (reader.stream < 0) return "nie ma w nim dźwięku";
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        AVStream* s = input->streams[i];
        // The test for 0 keeps the first usable rate, so the caller must pass in a zero. Cover
        // pictures are left out; 24000/1001 becomes about 23.976.
        if (videoRate != nullptr && *videoRate == 0 && s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
            (s->disposition & AV_DISPOSITION_ATTACHED_PIC) == 0 && s->avg_frame_rate.num > 0 &&
            s->avg_frame_rate.den > 0)
            *videoRate = av_q2d(s->avg_frame_rate);
        // The picture and every other stream are dropped by the demuxer
        // unread where the container lets it.
        if (static_cast<int>(i) != reader.stream) s->discard = AVDISCARD_ALL;
    }
    reader.startTime = input->start_time == AV_NOPTS_VALUE ? 0 : input->start_time;

    const AVStream* stream = input->streams[reader.stream];
    reader.decoder.reset(avcodec_alloc_context3(codec));
    if (!reader.decoder) return "brak pamięci";
    AVCodecContext* decoder = reader.decoder.get();
    if (avcodec_parameters_to_context(decoder, stream->codecpar) < 0) return "brak pamięci";
    // Lets the decoder correct a frame's time stamp when it trims samples from it, as with the
    // padding some codecs put at the start.
    decoder->pkt_timebase = stream->time_base;
    // Each reading thread has its own decoder; one thread inside each.
    decoder->thread_count = 1;
    if (avcodec_open2(decoder, codec, nullptr) < 0) return "program nie umie odczytać jego dźwięku";

    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    SwrContext* swr = nullptr;
    AVChannelLayout inLayout;
    if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || decoder->ch_layout.nb_channels <= 0) {
        // The mix to mono needs to know which channel is which. Where the stream gives only a
        // count, the usual layout for that count is taken, and stereo when there is no count
        // either.
        av_channel_layout_default(&inLayout, decoder->ch_layout.nb_channels > 0 ? decoder->ch_layout.nb_channels : 2);
    } else if (av_channel_layout_copy(&inLayout, &decoder->ch_layout) < 0) {
        return "brak pamięci";
    }
    const int made = swr_alloc_set_opts2(&swr, &mono, AV_SAMPLE_FMT_S16, options.sampleRate, &inLayout,
                                         decoder->sample_fmt, decoder->sample_rate, 0, nullptr);
    // The resampler keeps its own copy of the layout, so this one can go whether or not the
    // allocation worked.
    av_channel_layout_uninit(&inLayout);
    if (made < 0 || swr == nullptr || swr_init(swr) < 0) {
        swr_free(&swr);
        return "program nie umie odczytać jego dźwięku";
    }
    reader.resampler.reset(swr);
    return {};
}

// What the reading threads share.
struct Shared {
    const AudioDecodeOptions& options;
    const AudioBlockFn& block;
    const AudioProgressFn& progress;
    std::int64_t durationMs = 0;
    // Guards `done` and also keeps calls to `progress` from overlapping.
    std::mutex progressLock;
    std::vector<std::int64_t> done;  // milliseconds read per stretch
    // Set when the block callback returns false or memory runs out; each reading thread checks it
    // before every packet.
    std::atomic<bool> stopped{false};
    std::atomic<bool> outOfMemory{false};
};

// Reads the samples of stretch `index`, [from, to) in output samples (to < 0:
// to the end), from an open reader.
void ReadStretch(Reader& reader, Shared& shared, int index, std::int64_t from, std::int64_t to) {
    const int rate = shared.options.sampleRate;
    AVFormatContext* input = reader.input.get();
    AVCodecContext* decoder = reader.decoder.get();
    SwrContext* swr = reader.resampler.get();
    const AVStream* stream = input->streams[reader.stream];
    if (from > 0) {
        // Stream -1 means the target is in AV_TIME_BASE units: sample 240000 at 8000 Hz is
        // 30,000,000, plus the file's start. The target is also the upper limit, so the seek lands
        // at or before it; `hand` drops the samples that come too early.
        const std::int64_t target = reader.startTime + av_rescale(from, AV_TIME_BASE, rate);
        avformat_seek_file(input, -1, INT64_MIN, target, target, 0);
    }
    std::unique_ptr<AVPacket, FreePacket> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FreeFrame> frame(av_frame_alloc());
    if (!packet || !frame) return;
    std::vector<std::int16_t> out;
    std::int64_t next = -1;  // the output sample the resampler's next sample stands for
    // Frame time stamps count in the stream's time base, so the file's start is converted to it
    // before being subtracted.
    const std::int64_t startTicks = av_rescale_q(reader.startTime, AV_TIME_BASE_Q, stream->time_base);

    auto stopping = [&] {
        return shared.stopped.load(std::memory_order_relaxed) ||
               (shared.options.cancel != nullptr && shared.options.cancel->load(std::memory_order_relaxed));
    };
    auto report = [&](std::int64_t at) {
        if (!shared.progress) return;
        const std::lock_guard<std::mutex> lock(shared.progressLock);
        // Sample 1280000 in a stretch from 800000 at 8000 Hz gives 60000 ms. After a seek that
        // lands early, `at` can lie before `from`, hence the floor of 0.
        const std::int64_t ms = std::max<std::int64_t>(0, (at - from) * 1000 / rate);
        shared.done[static_cast<std::size_t>(index)] = ms;
        std::int64_t sum = 0;
        for (std::int64_t d : shared.done) sum += d;
        shared.progress(std::min(sum, shared.durationMs > 0 ? shared.durationMs : sum), shared.durationMs);
    };
    // Hands on the part of `count` samples at `at` that lies in the stretch;
    // false when the stretch is over or the reading must stop.
    auto hand = [&](std::int64_t at, const std::int16_t* samples, std::int64_t count) {
        // For the stretch [8000, 16000), 300 samples at 7900 give a skip of 100, and 200 samples
        // go out from 8000. With 300 samples at 15900 only 100 go out, and the result is false
        // because the stretch is over. A block wholly before `from` is not handed on, but the
        // reading continues.
        std::int64_t skip = std::max<std::int64_t>(0, from - at);
        std::int64_t end = at + count;
        if (to >= 0) end = std::min(end, to);
        if (at + skip < end &&
            !shared.block(index, at + skip, samples + skip, static_cast<std::size_t>(end - at - skip))) {
            shared.stopped = true;
            return false;
        }
        return to < 0 || at + count < to;
    };
    auto drain = [&]() {
        while (avcodec_receive_frame(decoder, frame.get()) >= 0) {
            const std::int64_t pts = frame->best_effort_timestamp;
            if (pts != AV_NOPTS_VALUE) {
                // With a time base of 1/90000, a difference of 180000 ticks at 8000 Hz is output
                // sample 16000.
                const std::int64_t at = av_rescale_q(pts - startTicks, stream->time_base, AVRational{1, rate});
                // The stream's own clock decides where samples go when it
                // jumps (a gap, or the first frame after a seek); small
                // wobbles of the time stamps are not followed.
                if (next < 0 || std::llabs(at - next) > rate / 5) {
                    // A jump is a difference above a fifth of a second, 1600 samples at 8000 Hz.
                    // Starting the resampler afresh drops what it still holds from before the
                    // jump, which would otherwise come out at the new position.
                    if (next >= 0) swr_init(swr);
                    next = at;
                }
            } else if (next < 0) {
                next = 0;
            }
            // An upper limit that includes samples the resampler still holds, so the conversion
            // fits in `out`. The buffer is reused for every frame, so the pointer given to the
            // block callback is good only during that call.
            const int room = swr_get_out_samples(swr, frame->nb_samples);
            if (room <= 0) continue;
            out.resize(static_cast<std::size_t>(room));
            std::uint8_t* target[1] = {reinterpret_cast<std::uint8_t*>(out.data())};
            const int got = swr_convert(swr, target, room, const_cast<const std::uint8_t**>(frame->extended_data),
                                        frame->nb_samples);
            av_frame_unref(frame.get());
            if (got <= 0) continue;
            const std::int64_t at = next;
            next += got;
            if (!hand(at, out.data(), got)) return false;
        }
        return true;
    };

    std::int64_t packets = 0;
    while (!stopping()) {
        const int read = av_read_frame(input, packet.get());
        if (read < 0) break;
        // Needed despite the discard marks, since not every demuxer honours them.
        if (packet->stream_index != reader.stream) {
            av_packet_unref(packet.get());
            continue;
        }
        const int sent = avcodec_send_packet(decoder, packet.get());
        av_packet_unref(packet.get());
        // A packet that does not decode is skipped; the clock puts the next
        // one where it belongs.
        if (sent < 0 && sent != AVERROR(EAGAIN)) continue;
        // False means the stretch has reached its end or the callback asked to stop; either way
        // what remains in the decoder is not wanted.
        if (!drain()) return;
        if (++packets % 64 == 0) report(next);
    }
    if (stopping()) return;
    // A null packet tells the decoder that the input is over, so that it gives out the frames it
    // was holding back.
    avcodec_send_packet(decoder, nullptr);
    drain();
    report(to >= 0 ? to : next);
}

}  // namespace

AudioDecodeResult DecodeAudio(const std::string& path, const AudioDecodeOptions& options, const AudioBlockFn& block,
                              const AudioProgressFn& progress) {
    SilenceLibrary();
    AudioDecodeResult result;
    const std::string prefix = "Nie można odczytać dźwięku pliku filmowego \"" + path + "\": ";
    auto fail = [&](const std::string& reason) {
        result.error = prefix + reason + ".";
        return result;
    };
    struct stat info {};
    if (path.empty()) return fail("nie podano pliku");
    if (::stat(path.c_str(), &info) != 0) return fail(errno == ENOENT ? "plik nie istnieje" : "nie da się go odczytać");
    if (S_ISDIR(info.st_mode)) return fail("to jest folder, nie plik");
    if (!S_ISREG(info.st_mode)) return fail("to nie jest zwykły plik");
    if (options.sampleRate < 1000 || options.sampleRate > 48000) return fail("zła częstotliwość próbkowania");

    auto cancelled = [&] { return options.cancel != nullptr && options.cancel->load(); };
    std::vector<Reader> readers(1);
    const std::string reason = OpenReader(path, options, readers[0], &result.videoFrameRate);
    // Tested before the reason, because an interrupted open also comes back with one and would be
    // told as a damaged file.
    if (cancelled()) {
        result.cancelled = true;
        return result;
    }
    if (!reason.empty()) return fail(reason);
    const AVFormatContext* input = readers[0].input.get();
    if (input->duration != AV_NOPTS_VALUE && input->duration > 0) result.durationMs = input->duration / 1000;

    // Stretches only where the length is known and seeking works.
    int stretches = std::max(1, options.threads);
    // An unknown length is 0 here, so it falls under the one-minute limit too.
    if (result.durationMs < 60 * 1000 || (input->iformat->flags & AVFMT_NOFILE) != 0) stretches = 1;
    for (int i = 1; i < stretches; ++i) {
        readers.emplace_back();
        // A further reader that cannot be opened is no failure: if four were asked for and the one
        // for i = 2 fails, the film is read in two stretches. The bounds are worked out later,
        // from the final count.
        if (!OpenReader(path, options, readers.back(), nullptr).empty()) {
            readers.pop_back();
            stretches = i;
            break;
        }
    }
    result.stretches = stretches;

    Shared shared{options, block, progress, 0, {}, {}, {false}, {false}};
    shared.durationMs = result.durationMs;
    shared.done.assign(static_cast<std::size_t>(stretches), 0);
    const std::int64_t total = result.durationMs * options.sampleRate / 1000;
    // Two hours at 8000 Hz are 57600000 samples, so four stretches begin at 0, 14400000, 28800000
    // and 43200000. One stretch's end is the next one's start, so they neither overlap nor leave a
    // gap. The last has no end, so sound beyond the stated length is still read.
    auto bound = [&](int i) { return i == 0 ? 0 : i == stretches ? -1 : total * i / stretches; };
    // Running out of memory on a reading thread stops them all and is told
    // as a reason; nothing escapes a thread.
    auto read = [&](int i) {
        try {
            ReadStretch(readers[static_cast<std::size_t>(i)], shared, i, bound(i), bound(i + 1));
        } catch (const std::bad_alloc&) {
            shared.outOfMemory = true;
            shared.stopped = true;
        }
    };
    if (stretches == 1) {
        read(0);
    } else {
        std::vector<std::thread> threads;
        for (int i = 0; i < stretches; ++i) threads.emplace_back(read, i);
        for (std::thread& t : threads) t.join();
    }
    // Must come before the next test: running out of memory also sets `stopped`, which would be
    // reported as a cancel.
    if (shared.outOfMemory) return fail("brak pamięci");
    if (cancelled() || shared.stopped) {
        result.cancelled = true;
        return result;
    }
    // A stretch that stops at its upper bound returns without a last report, so the sum can lag
    // behind; this call brings it to the full length.
    if (progress && result.durationMs > 0) progress(result.durationMs, result.durationMs);
    result.ok = true;
    return result;
}

}  // namespace vorin
