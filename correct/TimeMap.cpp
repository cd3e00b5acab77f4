// SPDX-License-Identifier: GPL-3.0-or-later
#include "correct/TimeMap.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/Text.h"
#include "core/format/Mdvd.h"
#include "core/format/Subtitles.h"

namespace vorin {

namespace {

// A mapping of counts: clocks are counted in their smallest unit, moved, and
// written back; nothing goes below 0.
class CountMapping final : public TimeMover {
public:
    CountMapping(const TimeMapping& map, std::string_view rateText) : map_(map), rateText_(rateText) {}

    std::int64_t count(std::int64_t time) const override {
        const std::int64_t t = map_(time);
        return t > 0 ? t : 0;
    }
    ClockTexts clock(const ClockTime& time) const override {
        // A TM clock counts whole seconds.
        const std::int64_t milliseconds = MillisecondsOf(time);
        return time.hasMilliseconds ? ClockTextsOf(count(milliseconds), true)
                                    : ClockTextsOf(count(milliseconds / 1000), false);
    }
    std::string_view rateText() const override { return rateText_; }

private:
    const TimeMapping& map_;
    std::string_view rateText_;
};

}  // namespace

std::int64_t RoundQuotient(WideInt numerator, WideInt denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // Floor division, then the remainder (0 <= r < d) decides.
    WideInt q = numerator / denominator;
    WideInt r = numerator % denominator;
    if (r < 0) {
        --q;
        r += denominator;
    }
    const WideInt twice = 2 * r;
    if (twice > denominator || (twice == denominator && q % 2 != 0)) ++q;
    if (q > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
    if (q < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(q);
}

namespace {

// The rewrite of one format: the format is known when compiling, so that the
// walk and the writer of each entry are one loop.
template <SubtitleFormat kFormat>
class Rewriter {
public:
    Rewriter(const LineList& lines, const TimeMover& mapping, LineSink& result, const ProgressFn& progress)
        : lines_(lines), mapping_(mapping), result_(result), progress_(progress) {}

    bool operator()(const SubtitleEntry& entry) {
        report(entry.firstLine);
        switch (entry.kind) {
            case EntryKind::Unread:
                // SR keeps every line it does not rewrite; the line formats
                // leave out what they do not read.
                if (kFormat == SubtitleFormat::Sr || kFormat == SubtitleFormat::Vtt || kFormat == SubtitleFormat::Ass)
                    result_.push_back(lines_[entry.firstLine]);
                return true;
            case EntryKind::RateLine:
                firstMdvd_ = false;
                writeRateLine(entry);
                return true;
            case EntryKind::ClosingLine:
            case EntryKind::Subtitle:
                break;
        }
        if constexpr (kFormat == SubtitleFormat::Mdvd) {
            // Frames past the last one a reader takes back would leave the
            // line unread: the subtitle lost, and a later one could become
            // the first that reads, and so the rate line. They are held there.
            const std::int64_t start = std::min(mapping_.count(entry.start), kLastMdvdFrame);
            std::int64_t end = std::min(mapping_.count(entry.end), kLastMdvdFrame);
            // In a text without a rate line the first subtitle must not come
            // to read as one ("{0}{0}25", its times held at zero or shrunk to
            // one frame): it would say the film's rate and take the subtitle,
            // and every time of the file, with it. It shows for one frame
            // instead.
            double rate;
            if (firstMdvd_ && SaysFrameRate(start, end, entry.text, rate)) end = start + 1;
            firstMdvd_ = false;
            AppendMdvdSubtitle(result_, start, end, entry.text);
        } else if constexpr (kFormat == SubtitleFormat::Tm) {
            lastIsClosing_ = entry.kind == EntryKind::ClosingLine;
            AppendTmSubtitle(result_, mapping_.clock(entry.startClock), entry.text);
        } else if constexpr (kFormat == SubtitleFormat::Sr) {
            // A numbered block keeps its number line, and its text lines
            // follow the new time line as they are.
            if (entry.timeLine != entry.firstLine) {
                result_.push_back(lines_[entry.firstLine]);
                report(entry.timeLine);
            }
            AppendSrTimeLine(result_, mapping_.clock(entry.startClock), mapping_.clock(entry.endClock));
            for (std::size_t j = entry.timeLine + 1; j < entry.lineEnd; ++j) {
                report(j);
                result_.push_back(lines_[j]);
            }
        } else if constexpr (kFormat == SubtitleFormat::Vtt || kFormat == SubtitleFormat::Ass) {
            // The times are replaced where the line spells them; the rest of
            // the line (cue settings, the other fields of an event) and the
            // lines after it stay as they are.
            for (std::size_t j = entry.firstLine; j < entry.timeLine; ++j) result_.push_back(lines_[j]);
            report(entry.timeLine);
            const std::string_view line = lines_[entry.timeLine];
            const auto at = [&line](std::string_view piece) {
                return static_cast<std::size_t>(piece.data() - line.data());
            };
            std::string start, end;
            if constexpr (kFormat == SubtitleFormat::Vtt) {
                AppendVttClock(start, mapping_.count(entry.start));
                AppendVttClock(end, mapping_.count(entry.end));
            } else {
                AppendAssTime(start, mapping_.count(entry.start));
                AppendAssTime(end, mapping_.count(entry.end));
            }
            const std::size_t startAt = at(entry.startText), endAt = at(entry.endText);
            result_.append(line.substr(0, startAt), start,
                           line.substr(startAt + entry.startText.size(), endAt - startAt - entry.startText.size()), end,
                           line.substr(endAt + entry.endText.size()));
            for (std::size_t j = entry.timeLine + 1; j < entry.lineEnd; ++j) {
                report(j);
                result_.push_back(lines_[j]);
            }
        } else if constexpr (kFormat == SubtitleFormat::Mpl2) {
            // An empty end stays empty: it follows from the text wherever the
            // subtitle now starts.
            if (entry.hasEnd)
                AppendMpl2Line(result_, mapping_.count(entry.start), mapping_.count(entry.end), entry.text);
            else
                AppendMpl2Line(result_, mapping_.count(entry.start), entry.text);
        }
        return true;
    }

    // The closing line was moved with the rest; put it back at zero. A text
    // that ends with a subtitle keeps it and gets the closing line after it.
    void finish() {
        if (kFormat == SubtitleFormat::Tm) EndWithTmClosingLine(result_, lastIsClosing_);
    }

private:
    void report(std::size_t line) {
        if (!progress_) return;
        const auto kept = static_cast<std::int64_t>(result_.size());
        progress_(kept, kept + static_cast<std::int64_t>(lines_.size() - line));
    }

    void writeRateLine(const SubtitleEntry& entry) {
        const std::string_view line = lines_[entry.firstLine];
        const std::string_view rate = mapping_.rateText();
        if (rate.empty()) {
            result_.push_back(line);
            return;
        }
        // The frames and braces stay as the file has them; only the rate
        // after them is the new one.
        const std::string_view trimmed = Trim(line);
        result_.append(trimmed.substr(0, static_cast<std::size_t>(entry.text.data() - trimmed.data())), rate);
    }

    const LineList& lines_;
    const TimeMover& mapping_;
    LineSink& result_;
    const ProgressFn& progress_;
    bool lastIsClosing_ = false;
    bool firstMdvd_ = true;  // MDVD: no rate line and no subtitle written yet
};

template <SubtitleFormat kFormat, typename Walk>
void Rewrite(const LineList& lines, const TimeMover& mapping, LineSink& result, const ProgressFn& progress, Walk walk) {
    Rewriter<kFormat> rewriter(lines, mapping, result, progress);
    walk(lines, rewriter);
    rewriter.finish();
}

}  // namespace

void RewriteTimes(const LineList& lines, SubtitleFormat format, const TimeMover& mapping, LineSink& result,
                  const ProgressFn& progress) {
    result.reserve(lines.size() + 1, lines.byteSize() + kTmClosingLine.size());
    switch (format) {
        case SubtitleFormat::Mdvd:
            return Rewrite<SubtitleFormat::Mdvd>(lines, mapping, result, progress,
                                                 [](const LineList& l, auto& visit) { WalkMdvd(l, visit); });
        case SubtitleFormat::Tm:
            return Rewrite<SubtitleFormat::Tm>(lines, mapping, result, progress,
                                               [](const LineList& l, auto& visit) { WalkTm(l, visit); });
        case SubtitleFormat::Sr:
            return Rewrite<SubtitleFormat::Sr>(lines, mapping, result, progress,
                                               [](const LineList& l, auto& visit) { WalkSr(l, visit); });
        case SubtitleFormat::Mpl2:
            return Rewrite<SubtitleFormat::Mpl2>(lines, mapping, result, progress,
                                                 [](const LineList& l, auto& visit) { WalkMpl2(l, visit); });
        case SubtitleFormat::Vtt:
            return Rewrite<SubtitleFormat::Vtt>(lines, mapping, result, progress,
                                                [](const LineList& l, auto& visit) { WalkVtt(l, visit); });
        case SubtitleFormat::Ass:
            return Rewrite<SubtitleFormat::Ass>(lines, mapping, result, progress,
                                                [](const LineList& l, auto& visit) { WalkAss(l, visit); });
        case SubtitleFormat::None:
            return;
    }
}

void MapTimes(const LineList& lines, SubtitleFormat format, const TimeMapping& map, std::string_view rateText,
              LineSink& result, const ProgressFn& progress) {
    RewriteTimes(lines, format, CountMapping(map, rateText), result, progress);
}

}  // namespace vorin
