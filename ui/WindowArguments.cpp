// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowArguments.h"

#include <QFileInfo>

namespace vorin {

WindowArguments ReadWindowArguments(const QStringList& arguments) {
    WindowArguments read;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            if (read.unknownOption.isEmpty()) read.unknownOption = argument;
            continue;
        }
        // A name the open dialog would give: whole, from the folder the
        // program was started in.
        read.files.push_back(QFileInfo(argument).absoluteFilePath());
    }
    return read;
}

}  // namespace vorin
