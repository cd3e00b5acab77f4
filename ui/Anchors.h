#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Anchoring as the window was designed: a control keeps its distance to each
// parent edge it is anchored to; anchored to both sides it stretches; anchored
// to neither, its centre stays at the same fraction of the parent's size.

#include <QRect>
#include <QSize>

namespace vorin {

enum Anchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
inline constexpr int kLeftTop = akLeft | akTop;

// Where a control designed at `design` inside a parent designed at
// `parentDesign` goes when the parent measures `parentNow`.
QRect Anchored(const QRect& design, int anchors, QSize parentDesign, QSize parentNow);

}  // namespace vorin
