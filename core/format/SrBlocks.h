#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The walk over the SR blocks of a list that writes one line per block: the
// conversions from SR and the time shift build their lines with it.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/LineList.h"
#include "core/Progress.h"
#include "core/Text.h"
#include "core/format/Sr.h"

namespace vorin {

// What the head maker of ReadSrBlocks decides for one time line.
enum class HeadResult { Made, Failed, Stop };
// Receives the time line (leading blanks removed) and writes the head of the
// output line into `head` when it returns Made.
using HeadMaker = std::function<HeadResult(std::string_view timeLine, std::string& head)>;

// Walks the SR blocks of `source` and appends one line per block to `result`:
// the head, the connector, then the block's text lines joined with `joiner`
// ("|", the display-line mark of TM, MDVD and MPL2). Blocks start where
// SrBlockAt says; the text runs up to the next block.
// Returns false when the head maker stopped the walk.
bool ReadSrBlocks(const LineList& source, LineSink& result, std::string_view connector, const HeadMaker& makeHead,
                  const ProgressFn& progress);

// The room a head written in place has: two 64-bit numbers and their marks,
// or a time line, with room to spare.
inline constexpr std::size_t kSrHeadRoom = 96;

// The same walk with the head maker as any callable of the HeadMaker shape,
// which the compiler can then inline: the conversions make a head per block.
// A maker may also write the head in place, as
// HeadResult(std::string_view timeLine, const SrStartClock& start, char* head, std::size_t& length),
// with kSrHeadRoom bytes at `head` and its length given back; `start` is the
// start clock the block's recognition read of the time line (SrStartClock),
// for SrTimeReader::read.
template <typename MakeHead>
bool ReadSrBlocksWith(const LineList& source, LineSink& result, std::string_view connector, MakeHead&& makeHead,
                      const ProgressFn& progress, char joiner = '|') {
    const std::size_t n = source.size();
    const auto total = static_cast<std::int64_t>(n) - 1;
    auto report = [&](std::int64_t position) {
        if (progress) progress(position, total);
    };
    // The head of the line being made, written into the sink with the text.
    std::string pending;
    char room[kSrHeadRoom];
    constexpr bool kInPlace =
        std::is_invocable_v<MakeHead&, std::string_view, const SrStartClock&, char*, std::size_t&>;
    // The text of a block ends where the next one starts; that answer is kept
    // for the walk, which asks at the same line next.
    std::size_t knownAt = n;
    SrBlockStart known = SrBlockStart::None;
    // The start clock its recognition read is kept with it.
    SrStartClock knownStart;
    auto blockAt = [&](std::size_t j, std::string_view line) {
        if (j != knownAt) {
            knownAt = j;
            known = SrBlockAt(source, j, line, knownStart);
        }
        return known;
    };
    // The first text lines of a block, kept from the search for its end for
    // the writing (a block of more lines reads the rest again).
    constexpr std::size_t kKept = 16;
    std::string_view kept[kKept];
    std::size_t i = 0;
    while (i < n) {
        const SrBlockStart start = blockAt(i, source[i]);
        if (start == SrBlockStart::None) {
            ++i;
            report(static_cast<std::int64_t>(i));
            continue;
        }
        const std::size_t t = SrTimeLineIndex(start, i);
        std::string_view head;
        HeadResult made;
        if constexpr (kInPlace) {
            std::size_t length = 0;
            made = makeHead(TrimLeft(source[t]), static_cast<const SrStartClock&>(knownStart), room, length);
            head = std::string_view(room, length);
        } else {
            pending.clear();
            made = makeHead(TrimLeft(source[t]), pending);
            head = pending;
        }
        if (made == HeadResult::Stop) return false;
        if (made == HeadResult::Failed) {
            ++i;
            report(static_cast<std::int64_t>(i));
            continue;
        }
        // The block's text runs up to the line where the next block starts, or
        // to the end: found first, so that the line is written straight into
        // the sink, in room for all of it.
        std::size_t end = t + 1;
        std::size_t bound = head.size() + connector.size();
        for (; end < n; ++end) {
            const std::string_view line = source[end];
            if (blockAt(end, line) != SrBlockStart::None) break;
            if (end - (t + 1) < kKept) kept[end - (t + 1)] = line;
            bound += line.size() + 1;
        }
        auto textLine = [&](std::size_t j) { return j - (t + 1) < kKept ? kept[j - (t + 1)] : source[j]; };
        result.build(bound, [&](char* const line) {
            char* at = line;
            auto put = [&at](std::string_view piece) {
                if (piece.empty()) return;
                std::memcpy(at, piece.data(), piece.size());
                at += piece.size();
            };
            auto trimRight = [&at, line] {
                while (at != line && at[-1] == ' ') --at;
            };
            put(head);
            put(connector);
            // The first text line follows the head straight.
            std::size_t j = t + 1;
            if (j < end) put(textLine(j++));
            trimRight();
            for (; j < end; ++j) {
                const std::string_view next = textLine(j);
                // A line of blanks (or none) adds nothing: its "|" would be
                // taken off again with the blanks.
                if (TrimSpacesRight(next).empty()) continue;
                *at++ = joiner;
                put(next);
                trimRight();
                if (at[-1] == joiner) --at;
            }
            return at;
        });
        if (end == n) {
            report(static_cast<std::int64_t>(n));
            break;
        }
        i = end;
        report(static_cast<std::int64_t>(i));
    }
    if (progress) progress(1, 2);
    return true;
}

}  // namespace vorin
