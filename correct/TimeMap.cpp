// SPDX-License-Identifier: GPL-3.0-or-later
#include "correct/TimeMap.h"

#include <limits>

#include "core/DecimalText.h"
#include "core/LineList.h"
#include "core/Progress.h"
#include "core/Text.h"
#include "core/TimeCodes.h"
#include "core/format/Format.h"
#include "core/format/Mdvd.h"
#include "core/format/Mpl2.h"
#include "core/format/Sr.h"
#include "core/format/Tm.h"

namespace vorin {

namespace {

// The SR block that starts at line i, as every page reads blocks, and the
// index of its time line; false when no block starts there or its times do
// not both read.
bool ReadSrBlock(const LineList& lines, std::size_t i, std::size_t& timeLine, SrTimes& times) {
    const SrBlockStart start = SrBlockAt(lines, i);
    if (start == SrBlockStart::None) return false;
    timeLine = SrTimeLineIndex(start, i);
    return ReadSrTimes(Trim(lines[timeLine]), times);
}

// A clock written from a count of its smallest unit: the hours with at least
// two digits (more when they need them), minutes and seconds with two, and
// for SR the milliseconds with three after a ",".
class ClockText {
public:
    ClockText(std::int64_t count, bool milliseconds) {
        char* p = text_ + sizeof text_;
        std::int64_t rest = count;
        if (milliseconds) {
            p = Digits(p, rest % 1000, 3);
            *--p = ',';
            rest /= 1000;
        }
        p = Digits(p, rest % 60, 2);
        *--p = ':';
        rest /= 60;
        p = Digits(p, rest % 60, 2);
        *--p = ':';
        p = Digits(p, rest / 60, 2);
        start_ = p;
    }
    operator std::string_view() const {
        return std::string_view(start_, static_cast<std::size_t>(text_ + sizeof text_ - start_));
    }

private:
    // At least `width` digits of a value that is not negative, ending at `end`.
    static char* Digits(char* end, std::int64_t value, int width) {
        char* p = end;
        do {
            *--p = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (end - p < width) *--p = '0';
        return p;
    }

    char text_[40];
    const char* start_;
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

void ForEachSubtitle(const LineList& lines, SubtitleFormat format, const SubtitleVisit& visit) {
    const std::size_t n = lines.size();
    switch (format) {
        case SubtitleFormat::Mdvd: {
            const FrameRateLine rateLine = FindFrameRateLine(lines);
            MdvdLine line;
            for (std::size_t i = 0; i < n; ++i) {
                if (rateLine.found && i == rateLine.index) continue;
                if (ReadMdvdLine(Trim(lines[i]), line) && !visit(i, line.start)) return;
            }
            return;
        }
        case SubtitleFormat::Tm:
            for (std::size_t i = 0; i < n; ++i) {
                const TmLine tm = ReadTmLine(Trim(lines[i]));
                if (tm.read && !IsTmClosingLine(tm) && !visit(i, TmSeconds(tm))) return;
            }
            return;
        case SubtitleFormat::Sr:
            for (std::size_t i = 0; i < n; ++i) {
                std::size_t timeLine;
                SrTimes times;
                if (!ReadSrBlock(lines, i, timeLine, times)) continue;
                if (!visit(i, MillisecondsOf(times.start))) return;
                // The time line is never looked at as a block of its own.
                i = timeLine;
            }
            return;
        case SubtitleFormat::Mpl2: {
            Mpl2Line line;
            for (std::size_t i = 0; i < n; ++i)
                if (ReadMpl2Line(lines[i], line) && !visit(i, line.start)) return;
            return;
        }
        case SubtitleFormat::None:
            return;
    }
}

void MapTimes(const LineList& lines, SubtitleFormat format, const TimeMapping& map, std::string_view rateText,
              LineSink& result, const ProgressFn& progress) {
    const std::size_t n = lines.size();
    const auto report = [&](std::size_t i) {
        if (progress) progress(static_cast<std::int64_t>(i), static_cast<std::int64_t>(n));
    };
    auto moved = [&map](std::int64_t time) {
        const std::int64_t t = map(time);
        return t > 0 ? t : 0;
    };
    result.reserve(n + 1, lines.byteSize() + kTmClosingLine.size());
    switch (format) {
        case SubtitleFormat::Mdvd: {
            const FrameRateLine rateLine = FindFrameRateLine(lines);
            MdvdLine line;
            for (std::size_t i = 0; i < n; ++i) {
                report(i);
                if (rateLine.found && i == rateLine.index) {
                    const std::string_view kept = lines[i];
                    if (rateText.empty()) {
                        result.push_back(kept);
                    } else {
                        // The frames and braces stay as the file has them; only
                        // the rate after them is the new one.
                        const std::string_view trimmed = Trim(kept);
                        ReadMdvdLine(trimmed, line);
                        result.append(trimmed.substr(0, static_cast<std::size_t>(line.text.data() - trimmed.data())),
                                      rateText);
                    }
                    continue;
                }
                if (!ReadMdvdLine(Trim(lines[i]), line)) continue;
                result.append("{", DecimalText(moved(line.start)), "}{", DecimalText(moved(line.end)), "}", line.text);
            }
            return;
        }
        case SubtitleFormat::Tm: {
            bool lastIsClosing = false;
            for (std::size_t i = 0; i < n; ++i) {
                report(i);
                const TmLine tm = ReadTmLine(Trim(lines[i]));
                if (!tm.read) continue;
                lastIsClosing = IsTmClosingLine(tm);
                result.append(ClockText(moved(TmSeconds(tm)), false), ":", tm.text);
            }
            EndWithTmClosingLine(result, lastIsClosing);
            return;
        }
        case SubtitleFormat::Sr:
            for (std::size_t i = 0; i < n; ++i) {
                report(i);
                std::size_t timeLine;
                SrTimes times;
                if (!ReadSrBlock(lines, i, timeLine, times)) {
                    result.push_back(lines[i]);
                    continue;
                }
                // A numbered block keeps its number line; its time line is
                // rewritten from the two times alone.
                if (timeLine != i) {
                    result.push_back(lines[i]);
                    i = timeLine;
                    report(i);
                }
                result.append(ClockText(moved(MillisecondsOf(times.start)), true), " --> ",
                              ClockText(moved(MillisecondsOf(times.end)), true));
            }
            return;
        case SubtitleFormat::Mpl2: {
            Mpl2Line line;
            for (std::size_t i = 0; i < n; ++i) {
                report(i);
                if (!ReadMpl2Line(lines[i], line)) continue;
                // An empty end stays empty: it follows from the text wherever the
                // subtitle now starts.
                if (line.hasEnd)
                    AppendMpl2Line(result, moved(line.start), moved(line.end), line.text);
                else
                    AppendMpl2Line(result, moved(line.start), line.text);
            }
            return;
        }
        case SubtitleFormat::None:
            return;
    }
}

}  // namespace vorin
