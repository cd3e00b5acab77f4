// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/Convert.h"

#include "convert/Pivot.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "core/DecimalText.h"
#include "core/LineList.h"
#include "core/Progress.h"
#include "core/Text.h"
#include "core/TimeCodes.h"
#include "core/Utf8.h"
#include "core/format/Format.h"
#include "core/format/Mdvd.h"
#include "core/format/Mpl2.h"
#include "core/format/Sr.h"
#include "core/format/SrBlocks.h"
#include "core/format/Tm.h"

namespace vorin {

namespace {

constexpr auto npos = std::string_view::npos;

constexpr ConvertOutcome kNeedsFrameRate = ConvertOutcome::NeedsFrameRate;
constexpr ConvertOutcome kConverted = ConvertOutcome::Converted;

// The texts of one conversion on their way to the target: formatting carried
// when asked, and the codes the target cannot show listed by line.
class TextStep {
public:
    TextStep(const LineList& source, SubtitleFormat from, SubtitleFormat to, const ConvertOptions& options)
        : from_(from),
          to_(to),
          carry_(options.carryMarkup && from != to && AnyMarkup(source, from)),
          choice_(options.unmatched),
          listed_(options.listed) {}

    // `line`: the line of the result the text goes into, from 1.
    std::string_view operator()(std::string_view text, std::size_t line) {
        if (!carry_) return text;
        codes_.clear();
        if (!TranslateMarkup(from_, to_, text, choice_, buffer_, listed_ ? &codes_ : nullptr)) return text;
        for (std::string& code : codes_) listed_->push_back(UnmatchedCode{line, std::move(code)});
        return buffer_;
    }
    bool carries() const { return carry_; }

private:
    // A source none of whose text can hold formatting takes the plain way,
    // at full speed. The lines lie one after another in one buffer, each
    // with the break after it, so one pass over all of it tells: SR
    // formatting starts with "<" or "{", TM's and MPL2's with "/", MDVD's
    // and MPL2's codes are "{", a letter and ":".
    static bool Holds(std::string_view bytes, char c) {
        return !bytes.empty() && std::memchr(bytes.data(), c, bytes.size()) != nullptr;
    }
    static bool HoldsBraceCode(std::string_view bytes) {
        for (const char* at = bytes.data();
             (at = static_cast<const char*>(std::memchr(at, ':', bytes.size() - (at - bytes.data())))) != nullptr;
             ++at) {
            const std::size_t p = static_cast<std::size_t>(at - bytes.data());
            if (p >= 2 && bytes[p - 2] == '{' && std::isalpha(static_cast<unsigned char>(bytes[p - 1]))) return true;
            if (p + 1 >= bytes.size()) break;
        }
        return false;
    }
    static bool AnyMarkup(const LineList& source, SubtitleFormat format) {
        if (source.empty()) return false;
        const std::string_view last = source[source.size() - 1];
        const char* begin = source[0].data();
        const std::string_view all(begin, static_cast<std::size_t>(last.data() + last.size() - begin));
        switch (format) {
            case SubtitleFormat::Sr:
                return Holds(all, '<') || Holds(all, '{');
            case SubtitleFormat::Mdvd:
                return HoldsBraceCode(all);
            case SubtitleFormat::Mpl2:
                return Holds(all, '/') || HoldsBraceCode(all);
            case SubtitleFormat::Tm:
                return Holds(all, '/');
            case SubtitleFormat::Vtt:
            case SubtitleFormat::Ass:  // through SR (ThroughSr)
            case SubtitleFormat::None:
                break;
        }
        return false;
    }

    SubtitleFormat from_, to_;
    bool carry_;
    UnmatchedCodes choice_;
    std::vector<UnmatchedCode>* listed_;
    std::string buffer_;
    std::vector<std::string> codes_;
};

// Takes the lines the SR block walk writes, each a head of `headSize` bytes
// (set by the head maker for the line it makes) and the text, and hands them
// on with the text through the step.
class TranslatingSink final : public LineSink {
public:
    TranslatingSink(LineSink& out, TextStep& step) : out_(out), step_(step) {}
    std::size_t headSize = 0;

    std::size_t size() const override { return out_.size(); }
    std::string_view back() const override { return out_.back(); }
    void replace_back(std::string_view line) override { out_.replace_back(line); }
    void reserve(std::size_t lines, std::size_t bytes) override { out_.reserve(lines, bytes); }

private:
    char* room(std::size_t bytes) override {
        line_.resize(bytes);
        return line_.data();
    }
    void endLine(char* end) override {
        const std::string_view made(line_.data(), static_cast<std::size_t>(end - line_.data()));
        const std::size_t cut = std::min(headSize, made.size());
        out_.append(made.substr(0, cut), step_(made.substr(cut), out_.size() + 1));
    }

    LineSink& out_;
    TextStep& step_;
    std::string line_;
};

// Copies the lines with their leading blanks removed, leaving out the ones that
// end up empty; both conversions do this when the source already has the
// target format.
void CopyTrimmed(const LineList& source, LineSink& result, const ProgressFn& progress) {
    const std::size_t n = source.size();
    const auto total = static_cast<std::int64_t>(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (progress) progress(static_cast<std::int64_t>(i), total);
        const std::string_view line = TrimLeft(source[i]);
        if (!line.empty()) result.push_back(line);
    }
}

// Walks the MDVD lines that read as the conversions read them (the end frame
// must read too), passing over the line that says the file's rate, which is
// no subtitle, and hands each to take(start, end, text). Without a frame rate
// it stops at the first and says so: nothing has been taken then.
template <typename Take>
ConvertOutcome ForEachMdvdLine(const LineList& source, double frameRate, std::int64_t total, const ProgressFn& progress,
                               Take&& take) {
    const FrameRateLine rateLine = FindFrameRateLine(source);
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (progress) progress(static_cast<std::int64_t>(i), total);
        if (rateLine.found && i == rateLine.index) continue;
        std::int32_t start, end;
        std::string_view text;
        if (!ReadMdvdForConversion(source[i], start, end, text)) continue;
        if (frameRate == 0) return kNeedsFrameRate;
        take(start, end, text);
    }
    return kConverted;
}

ConvertOutcome MdvdToTm(const LineList& source, double frameRate, LineSink& result, const ProgressFn& progress,
                        TextStep& step) {
    const std::size_t n = source.size();
    // The start clock text replaces the two braces, so the result is about the
    // size of the source.
    result.reserve(n + 1, source.byteSize() + kTmClosingLine.size());
    const auto total = static_cast<std::int64_t>(n) - 1;
    const ConvertOutcome outcome = ForEachMdvdLine(
        source, frameRate, total, progress, [&](std::int32_t start, std::int32_t, std::string_view text) {
            result.append(FrameToClock(start, frameRate), step(text, result.size() + 1));
        });
    if (outcome == kNeedsFrameRate) return outcome;
    result.push_back(kTmClosingLine);
    return kConverted;
}

// The TM head of an SR start time: its milliseconds above 700 round the
// seconds up, but never across a minute, since only the seconds field is
// rewritten.
char* PutTmSeconds(char* at, std::int64_t seconds, std::int64_t milliseconds) {
    const std::int64_t shown = milliseconds > 700 && seconds != 59 ? seconds + 1 : seconds;
    if (shown < 10) *at++ = '0';
    return detail::PutDecimal(at, shown);
}

// SR start time to a TM head, written at `at` (kSrHeadRoom bytes); `length`
// is what it took. A time at the fixed columns keeps its hours and minutes as
// they stand in the line; one read by its shape gets them written with two
// digits at least; one before the start is written as the start. `reader`
// reads the file's shapes (without one, as generated times read); `read`, when
// given, is what the block's recognition read of the line (SrStartClock).
HeadResult WriteSrHeadForTm(std::string_view time, char* at, std::size_t& length, SrTimeReader* reader = nullptr,
                            const SrStartClock* read = nullptr) {
    char* const head = at;
    ClockTime start;
    const bool handed = read != nullptr && read->read && time.size() >= 12;
    if (handed) start = read->time();
    if (!handed && !ReadSrClock(time, 1, start)) {
        SrTimes times;
        if (reader != nullptr ? !reader->read(time, times) : !ReadSrTimesByShape(time, times))
            return HeadResult::Failed;
        const ClockTime t = MillisecondsOf(times.start) < 0 ? ClockTime{} : times.start;
        if (t.hours < 10) *at++ = '0';
        at = detail::PutDecimal(at, t.hours);
        *at++ = ':';
        if (t.minutes < 10) *at++ = '0';
        at = detail::PutDecimal(at, t.minutes);
        *at++ = ':';
        at = PutTmSeconds(at, t.seconds, t.milliseconds);
    } else if (MillisecondsOf(start) < 0) {
        at = std::copy_n("00:00:00", 8, at);
    } else if (start.milliseconds > 700 && start.seconds != 59) {
        // The columns read, so the line has their twelve characters.
        at = std::copy_n(time.data(), 6, at);
        at = PutTmSeconds(at, start.seconds, start.milliseconds);
    } else {
        at = std::copy_n(time.data(), 8, at);
    }
    length = static_cast<std::size_t>(at - head);
    return HeadResult::Made;
}

HeadResult SrHeadForTm(std::string_view time, std::string& head) {
    char room[kSrHeadRoom];
    std::size_t length = 0;
    const HeadResult made = WriteSrHeadForTm(time, room, length);
    if (made == HeadResult::Made) head.append(room, length);
    return made;
}

// One SR time in frames: each field (hours, minutes, seconds, milliseconds)
// is turned into frames and rounded on its own, and the parts are summed.
std::int64_t SrTimeToFrames(const ClockTime& clock, double frameRate) {
    const std::int64_t h = clock.hours, m = clock.minutes, s = clock.seconds, ms = clock.milliseconds;
    std::int64_t frames = RoundHalfEven(static_cast<double>(3600 * h) * frameRate);
    frames = SaturatingAdd(frames, RoundHalfEven(static_cast<double>(60 * m) * frameRate));
    frames = SaturatingAdd(frames, RoundHalfEven(static_cast<double>(s) * frameRate));
    frames = SaturatingAdd(frames, RoundHalfEven((static_cast<double>(ms) / 1000.0) * frameRate));
    return frames;
}

// SrTimeToFrames by table for the fields a time line's fixed columns hold
// (two digits each, three of milliseconds): every part is rounded exactly as
// there, once per conversion instead of four times per clock.
class SrFrameTable {
public:
    explicit SrFrameTable(double frameRate) : frameRate_(frameRate) {
        for (std::int64_t v = 0; v < 100; ++v) {
            hours_[v] = RoundHalfEven(static_cast<double>(3600 * v) * frameRate);
            minutes_[v] = RoundHalfEven(static_cast<double>(60 * v) * frameRate);
            seconds_[v] = RoundHalfEven(static_cast<double>(v) * frameRate);
        }
        for (std::int64_t v = 0; v < 1000; ++v)
            milliseconds_[v] = RoundHalfEven((static_cast<double>(v) / 1000.0) * frameRate);
    }

    std::int64_t operator()(const ClockTime& clock) const {
        // Unsigned, so that a negative field fails the test too.
        const auto h = static_cast<std::uint64_t>(clock.hours), m = static_cast<std::uint64_t>(clock.minutes);
        const auto s = static_cast<std::uint64_t>(clock.seconds), ms = static_cast<std::uint64_t>(clock.milliseconds);
        if ((h >= 100) | (m >= 100) | (s >= 100) | (ms >= 1000)) return SrTimeToFrames(clock, frameRate_);
        std::int64_t frames = SaturatingAdd(hours_[h], minutes_[m]);
        frames = SaturatingAdd(frames, seconds_[s]);
        return SaturatingAdd(frames, milliseconds_[ms]);
    }

private:
    double frameRate_;
    std::int64_t hours_[100], minutes_[100], seconds_[100], milliseconds_[1000];
};

ConvertOutcome SrToMdvd(const LineList& source, double frameRate, LineSink& result, const ProgressFn& progress,
                        TextStep& step) {
    result.reserve(0, source.byteSize());
    const SrFrameTable toFrames(frameRate);
    TranslatingSink translating(result, step);
    SrTimeReader reader(source);
    auto head = [frameRate, &toFrames, &translating, &reader](std::string_view time, const SrStartClock& read,
                                                              char* made, std::size_t& length) {
        // Asked at the first block, before its fields are looked at.
        if (frameRate == 0) return HeadResult::Stop;
        SrTimes times;
        if (!reader.read(time, times, &read)) return HeadResult::Failed;
        // A time before the start is written as the start.
        const std::int64_t start = std::max<std::int64_t>(0, toFrames(times.start));
        const std::int64_t end = std::max<std::int64_t>(0, toFrames(times.end));
        length = static_cast<std::size_t>(PutMdvdHead(made, start, end) - made);
        translating.headSize = length;
        return HeadResult::Made;
    };
    LineSink& into = step.carries() ? static_cast<LineSink&>(translating) : result;
    if (!ReadSrBlocksWith(source, into, "", head, progress)) return kNeedsFrameRate;
    return kConverted;
}

// Gives the last MDVD line of `result` the end frame `end`: {a}{b}text becomes
// {a}{end}text. The line was made by this conversion, so both pairs are there.
void CutBackLast(LineSink& result, std::int64_t end, std::string& buffer) {
    const std::string_view last = result.back();
    const std::size_t q = last.find('}');
    if (q == npos || q + 2 > last.size()) return;
    const std::size_t close = last.find('}', q + 2);
    if (close == npos) return;
    buffer.assign(last.substr(0, q + 2));
    AppendDecimal(buffer, std::max<std::int64_t>(0, end));
    buffer.push_back('}');
    buffer.append(last.substr(close + 1));
    result.replace_back(buffer);
}

ConvertOutcome TmToMdvd(const LineList& source, double frameRate, LineSink& result, const ProgressFn& progress,
                        TextStep& step) {
    const std::size_t n = source.size();
    // Each line gains the end frame and a few digits.
    result.reserve(n, source.byteSize() + 8 * n);
    const auto total = static_cast<std::int64_t>(n);
    const Encoding encoding = source.encoding();
    std::int64_t lastEndFrame = -1;
    std::string buffer;
    // Each line is held until the next one comes, so that its end is cut back
    // before it is written, not after; its text goes through the step then,
    // as the line it will be.
    bool held = false;
    MdvdFrames heldFrames{0, 0};
    std::string_view heldText;
    auto write = [&] {
        const std::string_view text = step(heldText, result.size() + 1);
        result.build(kMdvdHeadRoom + text.size(), [&](char* at) {
            at = PutMdvdHead(at, heldFrames.start, heldFrames.end);
            if (!text.empty()) std::memcpy(at, text.data(), text.size());
            return at + text.size();
        });
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (progress) progress(static_cast<std::int64_t>(i), total);
        std::string_view line = source[i];
        if (line.empty()) continue;
        const TmLine tm = ReadTmLine(TrimLeft(line));
        if (!tm.read) continue;
        if (frameRate == 0) return kNeedsFrameRate;
        const std::int64_t seconds =
            3600 * static_cast<std::int64_t>(tm.hours) + 60 * static_cast<std::int64_t>(tm.minutes) + tm.seconds;
        // The start frame as the MDVD line will have it.
        const std::int64_t start = RoundHalfEven(static_cast<double>(seconds) * frameRate);
        // Frame 0 is the closing line "00:00:00:" of a TM file (or a title put
        // there), which has no place in an MDVD file.
        if (start == 0) continue;
        // The previous subtitle would still be showing: end it just before
        // this one (a line the sink held before this conversion too).
        if (start < lastEndFrame) {
            if (held)
                heldFrames.end = SaturatingAdd(start, -1);
            else if (!result.empty())
                CutBackLast(result, SaturatingAdd(start, -1), buffer);
        }
        if (held) write();
        // The end frame follows from the text as the file has it.
        heldFrames = MdvdLineFrames(tm.hours, tm.minutes, tm.seconds, tm.text, frameRate, encoding);
        heldText = tm.text;
        held = true;
        lastEndFrame = heldFrames.end;
    }
    if (held) write();
    return kConverted;
}

// ---- To SR and to MPL2 ----

// An SR time line as the conversions write it: "hh:mm:ss,mmm --> hh:mm:ss,mmm",
// always this many bytes, since both times are clamped to two-digit hours.
constexpr std::size_t kSrTimeLineSize = 29;

// Writes it at `at` (kSrTimeLineSize bytes).
void WriteSrTimeLine(char* at, std::int64_t startMs, std::int64_t endMs) {
    WriteSrClock(at, startMs);
    std::copy_n(" --> ", 5, at + 12);
    WriteSrClock(at + 17, endMs);
}

// One SR block: its number, the time line, one line per display line of the
// text (they end at `joiner`) and the blank line that closes it. A blank
// display line would end the block early for every SR reader, so it is left out.
// `encoding` is the text's: a multi-byte page's characters are never cut.
// The lines are put together in `scratch` and handed over as one run.
void AppendSrBlock(LineSink& out, std::int64_t number, std::string_view timeLine, std::string_view text, char joiner,
                   Encoding encoding, std::string& scratch) {
    // The number, the time line, at most one line per byte of the text and
    // the blank line, each with its break.
    const std::size_t bound = 20 + timeLine.size() + text.size() + 2 * (text.size() + 1) + 3 * 2;
    if (scratch.size() < bound) scratch.resize(std::max(bound, 2 * scratch.size()));
    char* const start = scratch.data();
    char* at = start;
    auto put = [&at](std::string_view piece) {
        if (!piece.empty()) std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
        *at++ = '\r';
        *at++ = '\n';
    };
    at = detail::PutDecimal(at, number);
    *at++ = '\r';
    *at++ = '\n';
    put(timeLine);
    std::size_t lines = 2;
    for (std::size_t from = 0;;) {
        const std::size_t bar = FindAscii(text, joiner, from, encoding);
        const std::string_view piece = text.substr(from, bar == npos ? npos : bar - from);
        if (!TrimSpaces(piece).empty()) {
            put(piece);
            ++lines;
        }
        if (bar == npos) break;
        from = bar + 1;
    }
    put({});
    out.appendLines(std::string_view(start, static_cast<std::size_t>(at - start)), lines + 1);
}

// Takes one-line subtitles, each its SR time line (kSrTimeLineSize bytes)
// followed by its text, and writes them on as SR blocks numbered from 1. So
// every way to SR, the SR block walk included, only has to make such lines.
// The last line is kept back until the next one comes (or finish()), so that it can
// still be replaced, as a sink offers.
class SrBlockSink final : public LineSink {
public:
    // `joiner` ends a display line in the texts handed over: "|" from TM, MDVD
    // and MPL2; from SR a byte no line can hold, so that a "|" of an SR text
    // stays text.
    explicit SrBlockSink(LineSink& out, char joiner = '|', Encoding encoding = Encoding::Ascii)
        : out_(out), joiner_(joiner), encoding_(encoding) {}
    void finish() { flush(); }
    // The line of the result, from 1, where the first text line of the next
    // block will stand: after the block kept back, its number and its time line.
    std::size_t nextTextLine() const {
        std::size_t lines = out_.size() + 3;
        if (!holding_) return lines;
        const std::string_view text = held().substr(std::min(length_, kSrTimeLineSize));
        lines += 3;
        for (std::size_t from = 0;;) {
            const std::size_t bar = FindAscii(text, joiner_, from, encoding_);
            if (!TrimSpaces(text.substr(from, bar == npos ? npos : bar - from)).empty()) ++lines;
            if (bar == npos) break;
            from = bar + 1;
        }
        return lines;
    }

    std::size_t size() const override { return count_; }
    std::string_view back() const override { return held(); }
    void replace_back(std::string_view line) override {
        // The new line may be a piece of the one it replaces.
        std::memmove(reserveRoom(line.size()), line.data(), line.size());
        length_ = line.size();
    }
    void reserve(std::size_t lines, std::size_t bytes) override { out_.reserve(lines, bytes); }

private:
    char* room(std::size_t bytes) override {
        flush();
        return reserveRoom(bytes);
    }
    void endLine(char* end) override {
        length_ = static_cast<std::size_t>(end - pending_.data());
        holding_ = true;
        ++count_;
    }
    // The held line's room grows and never shrinks: only its first length_
    // bytes are the line, and a new line is written over them.
    char* reserveRoom(std::size_t bytes) {
        if (pending_.size() < bytes) {
            const std::size_t keep = length_;
            std::string bigger(std::max(bytes, 2 * pending_.size()), '\0');
            std::memcpy(bigger.data(), pending_.data(), keep);
            pending_.swap(bigger);
        }
        return pending_.data();
    }
    std::string_view held() const { return std::string_view(pending_.data(), length_); }
    void flush() {
        if (!holding_) return;
        holding_ = false;
        const std::string_view line = held();
        // Lines come only from this file's makers, all with a whole time line.
        const std::size_t cut = std::min(line.size(), kSrTimeLineSize);
        AppendSrBlock(out_, ++number_, line.substr(0, cut), line.substr(cut), joiner_, encoding_, block_);
    }

    LineSink& out_;
    const char joiner_;
    const Encoding encoding_;
    std::string pending_;
    std::string block_;  // where a block is put together
    std::size_t length_ = 0;
    bool holding_ = false;
    std::size_t count_ = 0;
    std::int64_t number_ = 0;
};

// Where the subtitles of any source go: as an SR line for an SrBlockSink, or
// as an MPL2 line; kPerSecond is the unit of the times they are handed.
struct ToSr {
    static constexpr std::int64_t kPerSecond = 1000;
    SrBlockSink& out;
    TextStep& step;
    void operator()(std::int64_t startMs, std::int64_t endMs, std::string_view text) {
        const std::string_view made = step.carries() ? step(text, out.nextTextLine()) : text;
        out.build(kSrTimeLineSize + made.size(), [&](char* at) {
            WriteSrTimeLine(at, startMs, endMs);
            if (!made.empty()) std::memcpy(at + kSrTimeLineSize, made.data(), made.size());
            return at + kSrTimeLineSize + made.size();
        });
    }
};
struct ToMpl2 {
    static constexpr std::int64_t kPerSecond = 10;
    LineSink& out;
    TextStep& step;
    void operator()(std::int64_t start, std::int64_t end, std::string_view text) {
        AppendMpl2Line(out, start, end, step(text, out.size() + 1));
    }
};

// MDVD lines timed in the target's unit: Round(frame x unit / rate).
template <typename Emit>
ConvertOutcome FromMdvd(const LineList& source, double frameRate, Emit& emit, const ProgressFn& progress) {
    const double perSecond = static_cast<double>(Emit::kPerSecond);
    return ForEachMdvdLine(source, frameRate, static_cast<std::int64_t>(source.size()), progress,
                           [&](std::int32_t start, std::int32_t end, std::string_view text) {
                               emit(RoundHalfEven(static_cast<double>(start) * perSecond / frameRate),
                                    RoundHalfEven(static_cast<double>(end) * perSecond / frameRate), text);
                           });
}

// TM lines timed in the target's unit. A TM line has only its start; its end
// is the start plus the text's MDVD duration, cut back to one unit before the
// next subtitle where that starts while this one still shows. A line without
// text (blanks only) is no subtitle: it ends the one before it at its time.
template <typename Emit>
void FromTm(const LineList& source, Emit& emit, const ProgressFn& progress) {
    const std::size_t n = source.size();
    const auto total = static_cast<std::int64_t>(n);
    const Encoding encoding = source.encoding();
    constexpr std::int64_t perSecond = Emit::kPerSecond;
    bool pending = false;  // a subtitle waits for the next line to know its end
    bool ended = false;    // a line without text has already ended it
    std::int64_t start = 0, end = 0;
    // The source stays as it is while the conversion runs.
    std::string_view text;
    for (std::size_t i = 0; i < n; ++i) {
        if (progress) progress(static_cast<std::int64_t>(i), total);
        const std::string_view line = source[i];
        if (line.empty()) continue;
        const TmLine tm = ReadTmLine(TrimLeft(line));
        if (!tm.read) continue;
        // 32-bit fields: even 3600 x 2^31 seconds in milliseconds fit 64 bits.
        const std::int64_t t = (3600 * std::int64_t{tm.hours} + 60 * std::int64_t{tm.minutes} + tm.seconds) * perSecond;
        if (TrimSpaces(tm.text).empty()) {
            // The closing line "00:00:00:" lies before everything: it ends nothing.
            if (pending && !ended && t > start) {
                end = t;
                ended = true;
            }
            continue;
        }
        if (pending) {
            if (t > start && t < end) end = t - 1;
            emit(start, end, text);
        }
        pending = true;
        ended = false;
        start = t;
        end = t + DisplaySeconds(CharacterCount(tm.text, encoding)) * perSecond;
        text = tm.text;
    }
    if (pending) emit(start, end, text);
}

// Walks the MPL2 lines that read and hands each to take(line, i); take may
// stop the walk by giving false.
template <typename Take>
bool ForEachMpl2Line(const LineList& source, const ProgressFn& progress, Take&& take) {
    const auto total = static_cast<std::int64_t>(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (progress) progress(static_cast<std::int64_t>(i), total);
        Mpl2Line line;
        if (ReadMpl2Line(source[i], line) && !take(line, i)) return false;
    }
    return true;
}

// MPL2 lines in milliseconds, for the way to SR.
void Mpl2ToSr(const LineList& source, ToSr& emit, const ProgressFn& progress) {
    const Encoding encoding = source.encoding();
    ForEachMpl2Line(source, progress, [&](const Mpl2Line& line, std::size_t) {
        emit(std::int64_t{line.start} * 100, Mpl2EndOf(line, encoding) * 100, line.text);
        return true;
    });
}

// The times of an SR time line in milliseconds, read as every SR conversion
// reads them.
bool ReadSrMilliseconds(SrTimeReader& reader, std::string_view timeLine, const SrStartClock& read,
                        std::int64_t& startMs, std::int64_t& endMs) {
    SrTimes times;
    if (!reader.read(timeLine, times, &read)) return false;
    startMs = MillisecondsOf(times.start);
    endMs = MillisecondsOf(times.end);
    return true;
}

ConvertOutcome SrTo(SubtitleFormat target, const LineList& source, LineSink& result, const ProgressFn& progress,
                    TextStep& step) {
    SrTimeReader reader(source);
    if (target == SubtitleFormat::Mpl2) {
        TranslatingSink translating(result, step);
        auto head = [&translating, &reader](std::string_view time, const SrStartClock& read, char* made,
                                            std::size_t& length) {
            std::int64_t start, end;
            if (!ReadSrMilliseconds(reader, time, read, start, end)) return HeadResult::Failed;
            char* at = made;
            *at++ = '[';
            at = detail::PutDecimal(at, ClampedMpl2Time(RoundedQuotient(start, 100)));
            *at++ = ']';
            *at++ = '[';
            at = detail::PutDecimal(at, ClampedMpl2Time(RoundedQuotient(end, 100)));
            *at++ = ']';
            length = static_cast<std::size_t>(at - made);
            translating.headSize = length;
            return HeadResult::Made;
        };
        ReadSrBlocksWith(source, step.carries() ? static_cast<LineSink&>(translating) : result, "", head, progress);
        return kConverted;
    }
    // Lines end at a line break, so none holds '\n': it joins the text lines.
    constexpr char kLineJoiner = '\n';
    SrBlockSink blocks(result, kLineJoiner);
    auto head = [&reader](std::string_view time, const SrStartClock& read, char* made, std::size_t& length) {
        std::int64_t start, end;
        if (!ReadSrMilliseconds(reader, time, read, start, end)) return HeadResult::Failed;
        WriteSrTimeLine(made, start, end);
        length = kSrTimeLineSize;
        return HeadResult::Made;
    };
    ReadSrBlocksWith(source, blocks, "", head, progress, kLineJoiner);
    blocks.finish();
    return kConverted;
}

// MPL2 to TM and MDVD: each time made into the SR clock it would have first,
// and that taken as SR to TM and SR to MDVD take it, so that the one way gives
// what the way through SR gives.
ConvertOutcome Mpl2ToTm(const LineList& source, LineSink& result, const ProgressFn& progress, TextStep& step) {
    std::string time, head;
    ForEachMpl2Line(source, progress, [&](const Mpl2Line& line, std::size_t) {
        time.clear();
        AppendSrClock(time, std::int64_t{line.start} * 100);
        head.clear();
        SrHeadForTm(time, head);
        result.append(std::string_view(head), ":", step(line.text, result.size() + 1));
        return true;
    });
    return kConverted;
}

ConvertOutcome Mpl2ToMdvd(const LineList& source, double frameRate, LineSink& result, const ProgressFn& progress,
                          TextStep& step) {
    const Encoding encoding = source.encoding();
    const bool made = ForEachMpl2Line(source, progress, [&](const Mpl2Line& line, std::size_t) {
        if (frameRate == 0) return false;
        // Frames below 0 (of an absurd rate) are written as 0, as from SR.
        const std::int64_t start =
            std::max<std::int64_t>(0, SrTimeToFrames(SrClockOf(std::int64_t{line.start} * 100), frameRate));
        const std::int64_t end =
            std::max<std::int64_t>(0, SrTimeToFrames(SrClockOf(Mpl2EndOf(line, encoding) * 100), frameRate));
        result.append("{", DecimalText(start), "}{", DecimalText(end), "}", step(line.text, result.size() + 1));
        return true;
    });
    return made ? kConverted : kNeedsFrameRate;
}

void Mpl2ToMpl2(const LineList& source, LineSink& result, const ProgressFn& progress) {
    ForEachMpl2Line(source, progress, [&](const Mpl2Line&, std::size_t i) {
        result.push_back(Trim(source[i]));
        return true;
    });
}

// The in-memory form of a conversion: a list that saves like the source.
template <typename Convert>
ConvertResult IntoList(const LineList& source, Convert&& convert) {
    ConvertResult out{false, LineList::derivedFrom(source)};
    if (convert(out.lines) == kNeedsFrameRate) return ConvertResult{true, LineList::derivedFrom(source)};
    return out;
}

ConvertOutcome ToTm(const LineList& source, SubtitleFormat format, double frameRate, LineSink& result,
                    const ProgressFn& progress, TextStep& step) {
    switch (format) {
        case SubtitleFormat::Mdvd:
            return MdvdToTm(source, frameRate, result, progress, step);
        case SubtitleFormat::Tm:
            result.reserve(source.size(), source.byteSize());
            CopyTrimmed(source, result, progress);
            return kConverted;
        case SubtitleFormat::Sr: {
            result.reserve(0, source.byteSize());
            TranslatingSink translating(result, step);
            SrTimeReader reader(source);
            // SR to TM needs no frame rate, so the walk is never stopped.
            ReadSrBlocksWith(
                source, step.carries() ? static_cast<LineSink&>(translating) : result, ":",
                [&translating, &reader](std::string_view time, const SrStartClock& read, char* head,
                                        std::size_t& length) {
                    const HeadResult made = WriteSrHeadForTm(time, head, length, &reader, &read);
                    translating.headSize = length + 1;
                    return made;
                },
                progress);
            return kConverted;
        }
        case SubtitleFormat::Mpl2:
            return Mpl2ToTm(source, result, progress, step);
        case SubtitleFormat::Vtt:
        case SubtitleFormat::Ass:  // through SR (ThroughSr)
        case SubtitleFormat::None:
            break;
    }
    return kConverted;
}

ConvertOutcome ToMdvd(const LineList& source, SubtitleFormat format, double frameRate, LineSink& result,
                      const ProgressFn& progress, TextStep& step) {
    switch (format) {
        case SubtitleFormat::Mdvd:
            result.reserve(source.size(), source.byteSize());
            CopyTrimmed(source, result, progress);
            return kConverted;
        case SubtitleFormat::Tm:
            return TmToMdvd(source, frameRate, result, progress, step);
        case SubtitleFormat::Sr:
            return SrToMdvd(source, frameRate, result, progress, step);
        case SubtitleFormat::Mpl2:
            return Mpl2ToMdvd(source, frameRate, result, progress, step);
        case SubtitleFormat::Vtt:
        case SubtitleFormat::Ass:  // through SR (ThroughSr)
        case SubtitleFormat::None:
            break;
    }
    return kConverted;
}

ConvertOutcome ToSrBlocks(const LineList& source, SubtitleFormat format, double frameRate, LineSink& result,
                          const ProgressFn& progress, TextStep& step) {
    if (format == SubtitleFormat::Sr) return SrTo(SubtitleFormat::Sr, source, result, progress, step);
    SrBlockSink blocks(result, '|', source.encoding());
    ToSr emit{blocks, step};
    ConvertOutcome outcome = kConverted;
    switch (format) {
        case SubtitleFormat::Mdvd:
            outcome = FromMdvd(source, frameRate, emit, progress);
            break;
        case SubtitleFormat::Tm:
            FromTm(source, emit, progress);
            break;
        case SubtitleFormat::Mpl2:
            Mpl2ToSr(source, emit, progress);
            break;
        case SubtitleFormat::Sr:
        case SubtitleFormat::Vtt:
        case SubtitleFormat::Ass:  // through SR (ThroughSr)
        case SubtitleFormat::None:
            break;
    }
    // Asked for the rate, the sink must have been given nothing.
    if (outcome == kConverted) blocks.finish();
    return outcome;
}

ConvertOutcome ToMpl2Lines(const LineList& source, SubtitleFormat format, double frameRate, LineSink& result,
                           const ProgressFn& progress, TextStep& step) {
    ToMpl2 emit{result, step};
    switch (format) {
        case SubtitleFormat::Mdvd:
            return FromMdvd(source, frameRate, emit, progress);
        case SubtitleFormat::Tm:
            FromTm(source, emit, progress);
            break;
        case SubtitleFormat::Sr:
            return SrTo(SubtitleFormat::Mpl2, source, result, progress, step);
        case SubtitleFormat::Mpl2:
            Mpl2ToMpl2(source, result, progress);
            break;
        case SubtitleFormat::Vtt:
        case SubtitleFormat::Ass:  // through SR (ThroughSr)
        case SubtitleFormat::None:
            break;
    }
    return kConverted;
}

bool GoesThroughSr(SubtitleFormat format) { return format == SubtitleFormat::Vtt || format == SubtitleFormat::Ass; }

ConvertOutcome Into(SubtitleFormat target, const LineList& source, SubtitleFormat format, double frameRate,
                    LineSink& result, const ProgressFn& progress, const ConvertOptions& options);

// WebVTT and ASS to and from the others, through SR blocks (Pivot.h).
ConvertOutcome ThroughSr(SubtitleFormat target, const LineList& source, SubtitleFormat format, double frameRate,
                         LineSink& result, const ProgressFn& progress, const ConvertOptions& options) {
    const PivotText how{options.carryMarkup, options.unmatched, options.listed};
    if (target == format) {
        // Into its own format a file is kept as it is: cue settings, notes,
        // styles and regions are WebVTT's and ASS's own.
        result.reserve(source.size(), source.byteSize());
        for (std::size_t i = 0; i < source.size(); ++i) result.push_back(source[i]);
        return kConverted;
    }
    LineList pivot = LineList::derivedFrom(source);
    if (GoesThroughSr(format)) {
        if (format == SubtitleFormat::Vtt)
            VttToSrBlocks(source, how, pivot);
        else
            AssToSrBlocks(source, how, pivot);
        // Between WebVTT and ASS a code was named once, on its way into SR.
        ConvertOptions next = options;
        if (GoesThroughSr(target)) next.listed = nullptr;
        return Into(target, pivot, SubtitleFormat::Sr, frameRate, result, progress, next);
    }
    if (Into(SubtitleFormat::Sr, source, format, frameRate, pivot, progress, options) == kNeedsFrameRate)
        return kNeedsFrameRate;
    if (target == SubtitleFormat::Vtt)
        SrBlocksToVtt(pivot, how, result);
    else
        SrBlocksToAss(pivot, how, result);
    return kConverted;
}

ConvertOutcome Into(SubtitleFormat target, const LineList& source, SubtitleFormat format, double frameRate,
                    LineSink& result, const ProgressFn& progress, const ConvertOptions& options) {
    if (GoesThroughSr(format) || GoesThroughSr(target))
        return ThroughSr(target, source, format, frameRate, result, progress, options);
    TextStep step(source, format, target, options);
    switch (target) {
        case SubtitleFormat::Tm:
            return ToTm(source, format, frameRate, result, progress, step);
        case SubtitleFormat::Mdvd:
            return ToMdvd(source, format, frameRate, result, progress, step);
        case SubtitleFormat::Sr:
            return ToSrBlocks(source, format, frameRate, result, progress, step);
        case SubtitleFormat::Mpl2:
            return ToMpl2Lines(source, format, frameRate, result, progress, step);
        case SubtitleFormat::Vtt:
        case SubtitleFormat::Ass:  // through SR (ThroughSr)
        case SubtitleFormat::None:
            break;
    }
    return kConverted;
}

// The conversions as the formats' rules give them, texts copied as they are.
const ConvertOptions kLiteral{false, UnmatchedCodes::Keep, nullptr};

}  // namespace

ConvertResult ConvertToTM(const LineList& source, SubtitleFormat format, double frameRate, const ProgressFn& progress) {
    return IntoList(source, [&](LineSink& result) { return ConvertToTM(source, format, frameRate, result, progress); });
}

ConvertResult ConvertToMDVD(const LineList& source, SubtitleFormat format, double frameRate,
                            const ProgressFn& progress) {
    return IntoList(source,
                    [&](LineSink& result) { return ConvertToMDVD(source, format, frameRate, result, progress); });
}

ConvertOutcome ConvertToTM(const LineList& source, SubtitleFormat format, double frameRate, LineSink& result,
                           const ProgressFn& progress) {
    return Into(SubtitleFormat::Tm, source, format, frameRate, result, progress, kLiteral);
}

ConvertOutcome ConvertToMDVD(const LineList& source, SubtitleFormat format, double frameRate, LineSink& result,
                             const ProgressFn& progress) {
    return Into(SubtitleFormat::Mdvd, source, format, frameRate, result, progress, kLiteral);
}

ConvertOutcome ConvertToSR(const LineList& source, SubtitleFormat format, double frameRate, LineSink& result,
                           const ProgressFn& progress) {
    return Into(SubtitleFormat::Sr, source, format, frameRate, result, progress, kLiteral);
}

ConvertOutcome ConvertToMPL2(const LineList& source, SubtitleFormat format, double frameRate, LineSink& result,
                             const ProgressFn& progress) {
    return Into(SubtitleFormat::Mpl2, source, format, frameRate, result, progress, kLiteral);
}

ConvertOutcome ConvertTo(SubtitleFormat target, const LineList& source, SubtitleFormat format, double frameRate,
                         LineSink& result, const ProgressFn& progress) {
    return Into(target, source, format, frameRate, result, progress, kLiteral);
}

ConvertResult ConvertTo(SubtitleFormat target, const LineList& source, SubtitleFormat format, double frameRate,
                        const ProgressFn& progress) {
    return ConvertTo(target, source, format, frameRate, progress, kLiteral);
}

ConvertOutcome ConvertTo(SubtitleFormat target, const LineList& source, SubtitleFormat format, double frameRate,
                         LineSink& result, const ProgressFn& progress, const ConvertOptions& options) {
    return Into(target, source, format, frameRate, result, progress, options);
}

ConvertResult ConvertTo(SubtitleFormat target, const LineList& source, SubtitleFormat format, double frameRate,
                        const ProgressFn& progress, const ConvertOptions& options) {
    // Asked for the rate, the conversion is run again: nothing listed twice.
    const std::size_t listedBefore = options.listed ? options.listed->size() : 0;
    ConvertResult r = IntoList(
        source, [&](LineSink& result) { return Into(target, source, format, frameRate, result, progress, options); });
    if (r.needsFrameRate && options.listed) options.listed->resize(listedBefore);
    // A format that knows only UTF-8 (WebVTT) is written in it whatever the
    // source was in; UTF-8 holds every character, so nothing is refused.
    if (!r.needsFrameRate && FormatOf(target).utf8Only && r.lines.encoding() != Encoding::Utf8) {
        LineList recoded;
        Unencodable where;
        if (r.lines.encoding() == Encoding::Ascii)
            r.lines.setEncoding(Encoding::Utf8);
        else if (Recode(r.lines, Encoding::Utf8, r.lines.hasBom(), recoded, where))
            r.lines = std::move(recoded);
    }
    return r;
}

}  // namespace vorin
