// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Anchors.h"

#include <cstdint>

namespace vorin {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    if (c == 0) return a;
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// One axis: the start and length of the control.
void Place(int& start, int& length, bool nearEdge, bool farEdge, int designParent, int parentNow) {
    const int growth = parentNow - designParent;
    if (nearEdge && farEdge) {
        length += growth;
    } else if (farEdge) {
        start += growth;
    } else if (!nearEdge) {
        const int centre = start + length / 2;
        start = MulDiv(centre, parentNow, designParent) - length / 2;
    }
}

}  // namespace

QRect Anchored(const QRect& design, int anchors, QSize parentDesign, QSize parentNow) {
    int x = design.x(), w = design.width(), y = design.y(), h = design.height();
    Place(x, w, anchors & akLeft, anchors & akRight, parentDesign.width(), parentNow.width());
    Place(y, h, anchors & akTop, anchors & akBottom, parentDesign.height(), parentNow.height());
    return QRect(x, y, w, h);
}

}  // namespace vorin
