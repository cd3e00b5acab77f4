#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Line lists written as plain string vectors, so that test tables read as
// the lines of a file.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/LineList.h"

namespace vorin {

using Lines = std::vector<std::string>;
// Progress calls as (position, total) pairs, in the order they were made.
using Calls = std::vector<std::pair<std::int64_t, std::int64_t>>;

inline LineList ListOf(const Lines& lines) {
    LineList list;
    for (const auto& line : lines) list.push_back(line);
    return list;
}

inline Lines LinesOf(const LineList& list) {
    Lines out;
    for (std::size_t i = 0; i < list.size(); ++i) out.emplace_back(list[i]);
    return out;
}

}  // namespace vorin
