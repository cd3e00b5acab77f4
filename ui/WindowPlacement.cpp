// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowPlacement.h"

#include <algorithm>

namespace vorin {

// Fits a window into a screen area by capping its client size, never below one pixel each way, and
// clamping its frame's corner.
QSize ClientSizeWithin(QSize client, QSize border, const QRect& available) {
    return client.boundedTo((available.size() - border).expandedTo(QSize(1, 1)));
}

QPoint FrameTopLeftWithin(QPoint wanted, QSize frame, const QRect& available) {
    // The max keeps clamp's bounds in order: an area 800 wide at left 0 and a frame of 1000 give
    // 0, not -200.
    const int right = std::max(available.left(), available.left() + available.width() - frame.width());
    const int bottom = std::max(available.top(), available.top() + available.height() - frame.height());
    return {std::clamp(wanted.x(), available.left(), right), std::clamp(wanted.y(), available.top(), bottom)};
}

}  // namespace vorin
