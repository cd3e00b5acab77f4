#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The reading of vorin-cli sync's --at argument, apart so that it is fuzzed
// where it lives.

#include <string>

#include "correct/Sync.h"

namespace vorin::cli {

// N=H:M:S[,mmm]: the subtitle's number as integer text (blanks around it
// allowed), then the time in the offset panel's form and through its checks,
// the hours not below 0. False for anything else; `point` is then untouched.
bool ReadSyncPoint(const std::string& text, SyncPoint& point);

}  // namespace vorin::cli
