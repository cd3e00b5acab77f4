// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/SrBlocks.h"

namespace vorin {

// Runs the template walk with a type-erased head maker, so heads are built in a string, not in
// place.
bool ReadSrBlocks(const LineList& source, LineSink& result, std::string_view connector, const HeadMaker& makeHead,
                  const ProgressFn& progress) {
    return ReadSrBlocksWith(source, result, connector, makeHead, progress);
}

}  // namespace vorin
