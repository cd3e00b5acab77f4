#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Large subtitle files for benchmarks, with text that looks like real Polish
// dialogue (windows-1250 letters by default, UTF-8 on request).

#include <cstdint>
#include <string>

namespace vorin::bench {

enum class Kind { SR, TM, MDVD };

// `count` subtitles in one of the three formats, CR LF line breaks, one or two
// text lines each, times rising through the film.
std::string GenerateSubtitles(Kind kind, std::int64_t count, bool utf8, std::uint32_t seed = 1);

}  // namespace vorin::bench
