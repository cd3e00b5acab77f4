#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// "The subtitles of this file", answered in one place for every format.
//
// WalkSubtitles(lines, format, visit) calls visit(const SubtitleEntry&) for
// each entry of the list in order, until visit returns false:
//   - EntryKind::Subtitle: one subtitle, its lines (firstLine to lineEnd - 1,
//     the times on timeLine), its start and end in the format's own unit
//     (FormatRow::unitsPerSecond: MDVD frames, TM seconds, SR milliseconds,
//     MPL2 tenths, WebVTT milliseconds, ASS hundredths), its text, and for TM and
//     SR the clocks as they read (WebVTT and ASS: the times as spelt);
//   - EntryKind::RateLine: the line an MDVD file says its rate with;
//   - EntryKind::ClosingLine: a closing line of a TM file ("00:00:00:");
//   - EntryKind::Unread: one line the format does not read as any of these.
// Every line of the list belongs to exactly one entry, so a walk that writes
// a new file (the time shift, the frame-rate change, the synchronisation:
// correct/TimeMap.h) sees all of it, and a walk that only looks (sync's
// numbering, info's count, the movie data panel's last start) sees the same
// subtitles. Each format's walk is beside its readers: WalkMdvd, WalkTm,
// WalkSr, WalkMpl2, WalkVtt, WalkAss.
//
// Only subtitles whose times read are subtitles: a line or block that does
// not read is unread, whatever it looks like. A TM line with a blank text is
// a subtitle here (the shift moves it, sync counts it), although a conversion
// from TM makes it the end of the subtitle before it instead. The conversions read the same
// subtitles (a test over the corpus holds info's count to the blocks an SR
// conversion writes), but MDVD to another format reads a line by its braces
// ("{" ... "}" twice) where the walk, like the time shift, skips the first
// character whatever it is.
//
// The walks are templates so that a visitor is inlined: they run once a line
// over files of millions of lines.

#include <cstddef>

#include "core/LineList.h"
#include "core/format/Ass.h"
#include "core/format/Format.h"
#include "core/format/Mdvd.h"
#include "core/format/Mpl2.h"
#include "core/format/Sr.h"
#include "core/format/Subtitle.h"
#include "core/format/Tm.h"
#include "core/format/Vtt.h"

namespace vorin {

template <typename Visit>
void WalkSubtitles(const LineList& lines, SubtitleFormat format, Visit&& visit) {
    switch (format) {
        case SubtitleFormat::Mdvd:
            return WalkMdvd(lines, visit);
        case SubtitleFormat::Tm:
            return WalkTm(lines, visit);
        case SubtitleFormat::Sr:
            return WalkSr(lines, visit);
        case SubtitleFormat::Mpl2:
            return WalkMpl2(lines, visit);
        case SubtitleFormat::Vtt:
            return WalkVtt(lines, visit);
        case SubtitleFormat::Ass:
            return WalkAss(lines, visit);
        case SubtitleFormat::None:
            return;
    }
}

// The subtitles alone, in order; visit(const SubtitleEntry&) returns false to
// stop.
template <typename Visit>
void ForEachSubtitle(const LineList& lines, SubtitleFormat format, Visit&& visit) {
    WalkSubtitles(lines, format,
                  [&visit](const SubtitleEntry& entry) { return entry.kind != EntryKind::Subtitle || visit(entry); });
}

// How many subtitles the list holds.
inline std::size_t CountSubtitles(const LineList& lines, SubtitleFormat format) {
    std::size_t count = 0;
    ForEachSubtitle(lines, format, [&count](const SubtitleEntry&) {
        ++count;
        return true;
    });
    return count;
}

}  // namespace vorin
