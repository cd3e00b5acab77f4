#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window opens: at its designed place when all of it fits on the
// screen's available area there, else moved in as little as it takes, and
// made smaller than designed only when the area is smaller than the window
// (a small screen at a large scale).

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vorin {

// The client size a window gets on `available` when the desktop's border
// around it measures `border` (width and height the border adds).
QSize ClientSizeWithin(QSize client, QSize border, const QRect& available);
// The top left corner of a window's frame of size `frame` that wants to be at
// `wanted`: there when the frame fits, else the nearest place where it does;
// a frame larger than the area starts at the area's top left.
QPoint FrameTopLeftWithin(QPoint wanted, QSize frame, const QRect& available);

}  // namespace vorin
