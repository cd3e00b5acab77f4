#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's command line asks for, once the toolkit has taken the
// options that are its own (-platform, -style and the like).

#include <QString>
#include <QStringList>

namespace vorin {

struct WindowArguments {
    QStringList files;      // to open, as absolute paths, in the order given
    QString unknownOption;  // the first option the program does not know, if any
};

// `arguments` without the program's name. "--" ends the options: whatever
// follows is a file, even when it begins with "-".
WindowArguments ReadWindowArguments(const QStringList& arguments);

}  // namespace vorin
