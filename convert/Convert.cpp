#include "convert/Convert.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/TimeCodes.h"

namespace vorin {

namespace {

constexpr std::string_view kClosingLine = "00:00:00:";
constexpr auto npos = std::string_view::npos;

constexpr ConvertOutcome kNeedsFrameRate = ConvertOutcome::NeedsFrameRate;
constexpr ConvertOutcome kConverted = ConvertOutcome::Converted;

// The text between the first "{" and the first "}" of `s` (empty when the "}"
// comes first); false when either brace is missing.
bool BracedText(std::string_view s, std::string_view& inside, std::size_t& close) {
    const std::size_t open = s.find('{');
    close = s.find('}');
    if (open == npos || close == npos) return false;
    inside = close > open ? s.substr(open + 1, close - open - 1) : std::string_view();
    return true;
}

// One MDVD line as the conversion to TM reads it: the start frame, and the
// text after the end frame's "}". The end frame must read but is not used.
bool ReadMdvdForTm(std::string_view line, std::int32_t& start, std::string_view& text) {
    std::string_view inside;
    std::size_t close;
    if (!BracedText(line, inside, close) || !ReadInteger(inside, start)) return false;
    std::string_view rest = line.substr(close + 1);
    std::int32_t end;
    if (!BracedText(rest, inside, close) || !ReadInteger(inside, end)) return false;
    text = rest.substr(close + 1);
    return true;
}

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

ConvertOutcome MdvdToTm(const LineList& source, double frameRate, LineSink& result,
                        const ProgressFn& progress) {
    const std::size_t n = source.size();
    // The start clock text replaces the two braces, so the result is about the
    // size of the source.
    result.reserve(n + 1, source.byteSize() + kClosingLine.size());
    const auto total = static_cast<std::int64_t>(n) - 1;
    for (std::size_t i = 0; i < n; ++i) {
        if (progress) progress(static_cast<std::int64_t>(i), total);
        std::int32_t start;
        std::string_view text;
        if (!ReadMdvdForTm(source[i], start, text)) continue;
        if (frameRate == 0) return kNeedsFrameRate;
        result.append(FrameToClock(start, frameRate), text);
    }
    result.push_back(kClosingLine);
    return kConverted;
}

// The TM head of an SR start time: its milliseconds above 700 round the
// seconds up, but never across a minute, since only the seconds field is
// rewritten. `next` is the seconds field rounded up, `whole` it as it is.
void AppendTmSeconds(std::string& head, std::int64_t seconds, std::int64_t milliseconds) {
    const std::int64_t shown = milliseconds > 700 && seconds != 59 ? seconds + 1 : seconds;
    if (shown < 10) head.push_back('0');
    AppendDecimal(head, shown);
}

// SR start time to a TM head. A time at the fixed columns keeps its hours and
// minutes as they stand in the line; one read by its shape gets them written
// with two digits at least.
HeadResult SrHeadForTm(std::string_view time, std::string& head) {
    ClockTime start;
    if (!ReadSrClock(time, 1, start)) {
        SrTimes times;
        if (!ReadSrTimesByShape(time, times)) return HeadResult::Failed;
        const ClockTime& t = times.start;
        if (t.hours < 10) head.push_back('0');
        AppendDecimal(head, t.hours);
        head.push_back(':');
        if (t.minutes < 10) head.push_back('0');
        AppendDecimal(head, t.minutes);
        head.push_back(':');
        AppendTmSeconds(head, t.seconds, t.milliseconds);
        return HeadResult::Made;
    }
    if (start.milliseconds > 700 && start.seconds != 59) {
        head.append(Mid(time, 1, 6));
        AppendTmSeconds(head, start.seconds, start.milliseconds);
        return HeadResult::Made;
    }
    head.append(Mid(time, 1, 8));
    return HeadResult::Made;
}

// One SR time in frames: each field is rounded on its own and the parts are
// summed, as the program always counted them.
std::int64_t SrTimeToFrames(const ClockTime& clock, double frameRate) {
    const std::int64_t h = clock.hours, m = clock.minutes, s = clock.seconds, ms = clock.milliseconds;
    std::int64_t frames = RoundHalfEven(static_cast<double>(3600 * h) * frameRate);
    frames = SaturatingAdd(frames, RoundHalfEven(static_cast<double>(60 * m) * frameRate));
    frames = SaturatingAdd(frames, RoundHalfEven(static_cast<double>(s) * frameRate));
    frames = SaturatingAdd(frames, RoundHalfEven((static_cast<double>(ms) / 1000.0) * frameRate));
    return frames;
}

ConvertOutcome SrToMdvd(const LineList& source, double frameRate, LineSink& result,
                        const ProgressFn& progress) {
    result.reserve(0, source.byteSize());
    auto head = [frameRate](std::string_view time, std::string& made) {
        // Asked at the first block, before its fields are looked at.
        if (frameRate == 0) return HeadResult::Stop;
        SrTimes times;
        if (!ReadSrTimes(time, times)) return HeadResult::Failed;
        const std::int64_t start = SrTimeToFrames(times.start, frameRate);
        const std::int64_t end = SrTimeToFrames(times.end, frameRate);
        // "{start}{end}" put together here and handed over in one piece.
        const DecimalText a(start), b(end);
        const std::string_view first = a, second = b;
        char text[64];
        char* out = text;
        *out++ = '{';
        out = std::copy(first.begin(), first.end(), out);
        *out++ = '}';
        *out++ = '{';
        out = std::copy(second.begin(), second.end(), out);
        *out++ = '}';
        made.append(text, static_cast<std::size_t>(out - text));
        return HeadResult::Made;
    };
    if (!ReadSrBlocksWith(source, result, "", head, progress)) return kNeedsFrameRate;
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
    AppendDecimal(buffer, end);
    buffer.push_back('}');
    buffer.append(last.substr(close + 1));
    result.replace_back(buffer);
}

ConvertOutcome TmToMdvd(const LineList& source, double frameRate, LineSink& result,
                        const ProgressFn& progress) {
    const std::size_t n = source.size();
    // Each line gains the end frame and a few digits.
    result.reserve(n, source.byteSize() + 8 * n);
    const auto total = static_cast<std::int64_t>(n);
    const bool utf8 = source.isUtf8();
    std::int64_t lastEndFrame = -1;
    std::string buffer;
    for (std::size_t i = 0; i < n; ++i) {
        if (progress) progress(static_cast<std::int64_t>(i), total);
        std::string_view line = source[i];
        if (line.empty()) continue;
        const TmLine tm = ReadTmLine(TrimLeft(line));
        if (!tm.read) continue;
        if (frameRate == 0) return kNeedsFrameRate;
        const std::int64_t seconds = 3600 * static_cast<std::int64_t>(tm.hours) +
                                     60 * static_cast<std::int64_t>(tm.minutes) + tm.seconds;
        // The start frame as the MDVD line will have it.
        const std::int64_t start = RoundHalfEven(static_cast<double>(seconds) * frameRate);
        // Frame 0 is the closing line "00:00:00:" of a TM file (or a title put
        // there), which has no place in an MDVD file.
        if (start == 0) continue;
        // The previous subtitle would still be showing: end it just before this one.
        if (start < lastEndFrame && !result.empty())
            CutBackLast(result, SaturatingAdd(start, -1), buffer);
        buffer.clear();
        AppendMdvdLine(buffer, tm.hours, tm.minutes, tm.seconds, tm.text, frameRate, utf8, lastEndFrame);
        result.push_back(buffer);
    }
    return kConverted;
}

// The in-memory form of a conversion: a list that saves like the source.
template <typename Convert>
ConvertResult IntoList(const LineList& source, Convert&& convert) {
    ConvertResult out{false, LineList::DerivedFrom(source)};
    if (convert(out.lines) == kNeedsFrameRate) return ConvertResult{true, LineList::DerivedFrom(source)};
    return out;
}

}  // namespace

ConvertResult ConvertToTM(const LineList& source, SubtitleFormat format, double frameRate,
                          const ProgressFn& progress) {
    return IntoList(source, [&](LineSink& result) {
        return ConvertToTM(source, format, frameRate, result, progress);
    });
}

ConvertResult ConvertToMDVD(const LineList& source, SubtitleFormat format, double frameRate,
                            const ProgressFn& progress) {
    return IntoList(source, [&](LineSink& result) {
        return ConvertToMDVD(source, format, frameRate, result, progress);
    });
}

ConvertOutcome ConvertToTM(const LineList& source, SubtitleFormat format, double frameRate,
                           LineSink& result, const ProgressFn& progress) {
    switch (format) {
    case sfMDVD: return MdvdToTm(source, frameRate, result, progress);
    case sfTM:
        result.reserve(source.size(), source.byteSize());
        CopyTrimmed(source, result, progress);
        return kConverted;
    case sfSR:
        result.reserve(0, source.byteSize());
        // SR to TM needs no frame rate, so the walk is never stopped.
        ReadSrBlocksWith(source, result, ":", [](std::string_view time, std::string& head) {
            return SrHeadForTm(time, head);
        }, progress);
        return kConverted;
    case sfNone: break;
    }
    return kConverted;
}

ConvertOutcome ConvertToMDVD(const LineList& source, SubtitleFormat format, double frameRate,
                             LineSink& result, const ProgressFn& progress) {
    switch (format) {
    case sfMDVD:
        result.reserve(source.size(), source.byteSize());
        CopyTrimmed(source, result, progress);
        return kConverted;
    case sfTM: return TmToMdvd(source, frameRate, result, progress);
    case sfSR: return SrToMdvd(source, frameRate, result, progress);
    case sfNone: break;
    }
    return kConverted;
}

}  // namespace vorin
