#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures, drawn as SVG in icons/ and compiled in as resources.
// They are rendered here at the exact pixel size each control was designed for.

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace vorin {

// Renders the resource ":/icons/<name>.svg" at `size` on a transparent ground.
QPixmap Picture(const char* name, QSize size);
// The same picture greyed out, for a disabled button.
QPixmap DisabledPicture(const QPixmap& picture);
// The program's icon at the sizes a desktop asks for.
QIcon ProgramIcon();

}  // namespace vorin
