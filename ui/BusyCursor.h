#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The hourglass over the whole program for as long as the guard lives, so that
// every way out of an operation, failures included, brings the pointer back.

#include <QApplication>

namespace vorin {

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace vorin
