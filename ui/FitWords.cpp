// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FitWords.h"

#include <QStringList>
#include <cmath>
#include <cstdlib>

#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

// A rate of a ratio's term: 25000 of 25000/23976 is 25, 23976 is 23,976.
QString RateWords(std::int64_t term) {
    if (term < 1000) return QString::number(term);
    QString text = QString::number(term / 1000);
    std::int64_t rest = term % 1000;
    if (rest != 0) {
        // Padding to three digits keeps the leading zeros: 23976 leaves 976 and gives "23,976",
        // while a rest of 50 becomes "050" and then "05". The rest is not 0 here, so the trimming
        // stops at a digit.
        QString decimals = QString::number(rest).rightJustified(3, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
        text += QLatin1Char(',') + decimals;
    }
    return text;
}

// "0:03:31", where in the film.
QString ClockWords(std::int64_t ms) {
    ms = std::max<std::int64_t>(0, ms);
    const std::int64_t s = ms / 1000;
    return QString::asprintf("%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                             static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
}

// Polish has three plural forms: one for exactly 1, one for numbers ending in 2 to 4 except 12 to
// 14, and one for the rest. So 22 takes the second form, while 0, 12, 21 and 112 take the third.
QString SubtitlesWords(std::size_t n) {
    const std::size_t tens = n % 100, ones = n % 10;
    const char* text = n == 1                                               ? texts::kSubtitlesOne
                       : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? texts::kSubtitlesFew
                                                                            : texts::kSubtitlesMany;
    return Tx(text).arg(n);
}

}  // namespace

QString LengthWords(std::int64_t ms) {
    // Without its sign a shift reads as a plain length; FitWords chooses "later" or "earlier" from
    // the signed value itself.
    ms = std::llabs(ms);
    QStringList parts;
    const std::int64_t hours = ms / 3600000, minutes = ms / 60000 % 60, seconds = ms / 1000 % 60, rest = ms % 1000;
    if (hours > 0) parts << Tx(texts::kHoursShort).arg(hours);
    // Once hours are shown the minutes stay even at 0: 3605000 ms gives 1 hour, 0 minutes and 5
    // seconds.
    if (hours > 0 || minutes > 0) parts << Tx(texts::kMinutesShort).arg(minutes);
    QString secondsText = QString::number(seconds);
    if (rest != 0) {
        QString decimals = QString::number(rest).rightJustified(3, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
        secondsText += QLatin1Char(',') + decimals;
    }
    // Zero seconds are dropped after a larger unit, so 120000 ms is minutes alone, but a length of
    // 0 still gives "0" seconds rather than an empty text.
    if (seconds > 0 || rest > 0 || parts.isEmpty()) parts << Tx(texts::kSecondsShort).arg(secondsText);
    return parts.join(QLatin1Char(' '));
}

QString FitWords(const FitResult& fit, bool reference) {
    QStringList lines;
    // New times are the file's times × numerator / denominator: the file was
    // made for a release at the numerator's rate, the film runs at the other.
    if (fit.ratio.isOne())
        lines << Tx(texts::kFoundSpeedSame);
    else
        lines << Tx(texts::kFoundSpeed).arg(RateWords(fit.ratio.numerator), RateWords(fit.ratio.denominator));
    if (!fit.stretches.empty()) {
        const std::int64_t offset = fit.stretches.front().offsetMs;
        lines << (offset == 0  ? Tx(texts::kFoundOffsetNone)
                  : offset > 0 ? Tx(texts::kFoundOffsetLater).arg(LengthWords(offset))
                               : Tx(texts::kFoundOffsetEarlier).arg(LengthWords(offset)));
    }
    // The first stretch's offset was told above; each later one is told as its change from the
    // stretch before. Offsets of 2000 and then 5000 ms read as a cut of 3 s later, not 5.
    for (std::size_t i = 1; i < fit.stretches.size(); ++i) {
        const FitStretch& s = fit.stretches[i];
        const std::int64_t change = s.offsetMs - fit.stretches[i - 1].offsetMs;
        lines << Tx(change > 0 ? texts::kFoundCutLater : texts::kFoundCutEarlier)
                     .arg(ClockWords(s.filmMs), LengthWords(change), SubtitlesWords(s.subtitles));
    }
    // The overlap is a fraction shown as a whole percentage: 0.876 gives 88.
    lines << Tx(reference ? texts::kFoundScoreReference : texts::kFoundScore)
                 .arg(static_cast<int>(std::lround(fit.overlap * 100)));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace vorin
