// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Page.h"

#include "ui/Anchors.h"
#include "ui/PageHost.h"

namespace vorin {

// Keeps each placed control's designed rectangle and computes every layout from it, not from the
// current geometry, so repeated resizing accumulates no drift.
Page::Page(PageHost& host, QWidget* parent) : QWidget(parent), host_(host), dialogs_(host.dialogs()) {}

void Page::place(QWidget* widget, const QRect& design, int anchors) {
    widget->setGeometry(design);
    // The pointer is not owned, so the widget must outlive later layOut() calls.
    placements_.push_back({widget, design, anchors});
}

void Page::layOut(QSize area, QSize windowOuter) {
    for (const Placement& p : placements_) p.widget->setGeometry(Anchored(p.design, p.anchors, kDesign, area));
    // Comes after the loop, which would overwrite geometry set here on placed controls.
    applyResizeFormulas(windowOuter);
}

void Page::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Q_EMIT shown();
}

}  // namespace vorin
