// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the media type the desktop's MIME database gives each file named on
// the command line, as a Qt program (and a file manager) sees it: by name and,
// where the name decides nothing, by content. One line a file: the type, and
// "text/plain" after it when the type is a kind of plain text.

#include <QMimeDatabase>
#include <cstdio>

int main(int argc, char* argv[]) {
    const QMimeDatabase database;
    for (int i = 1; i < argc; ++i) {
        const QMimeType type = database.mimeTypeForFile(QString::fromLocal8Bit(argv[i]));
        std::printf("%s%s\n", qPrintable(type.name()),
                    type.name() != QLatin1String("text/plain") && type.inherits(QStringLiteral("text/plain"))
                        ? " text/plain"
                        : "");
    }
    return 0;
}
