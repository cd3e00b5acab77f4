#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>
#include <functional>

namespace vorin {

// Called as (position, total) while an operation walks a list; the window
// drives its progress bar with it. May be empty.
using ProgressFn = std::function<void(std::int64_t position, std::int64_t total)>;

}  // namespace vorin
