// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Page.h"

namespace vorin {

void Page::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Q_EMIT shown();
}

}  // namespace vorin
