// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Dialogs.h"

#include <QFileInfo>

namespace vorin {

namespace {

// "*.txt" becomes "*.[tT][xX][tT]", which matches the extension in any case.
QString AnyCase(const QString& pattern) {
    QString out;
    for (QChar c : pattern) {
        // Digits, dots and wildcards have no case, so they are copied as they stand.
        if (c.isLetter() && c.toLower() != c.toUpper()) {
            out += QLatin1Char('[');
            out += c.toLower();
            out += c.toUpper();
            out += QLatin1Char(']');
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts go in pairs, description then patterns: "A|*.srt;*.txt|B|*.*" gives two filters. A
    // last description without patterns is dropped, and an empty text gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << AnyCase(pattern.trimmed());
        // The dialog is told to hide the pattern list, so the user reads the
        // description exactly as the program words it.
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

QString DefaultSuffix(const QString& filter, int index) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    // The index counts pairs from 0, so index 1 reads part 3; one out of range gives no suffix.
    if (index < 0 || 2 * index + 1 >= parts.size()) return QString();
    // With no pattern, value(0) gives an empty string where [0] would read past the end.
    const QString first = parts[2 * index + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).value(0).trimmed();
    const qsizetype dot = first.lastIndexOf(QLatin1Char('.'));
    // "*.*" leaves "*" after the dot, which is no extension to add to a name.
    if (dot < 0 || first.mid(dot + 1).contains(QLatin1Char('*'))) return QString();
    return first.mid(dot + 1).toLower();
}

QString FolderOf(const QString& file) { return file.isEmpty() ? QString() : QFileInfo(file).absolutePath(); }

std::optional<QStringList> Dialogs::openFiles(QWidget* parent, const QString& title, const QString& filter) {
    // The call is virtual, so the derived class's dialog answers; a cancel stays nullopt, never an
    // empty list.
    const std::optional<QString> file = openFile(parent, title, filter);
    if (!file) return std::nullopt;
    return QStringList{*file};
}

std::optional<QString> Dialogs::chooseFolder(QWidget* /*parent*/, const QString& /*title*/, const QString& /*folder*/) {
    // Same answer as a cancel, until a derived class overrides it.
    return std::nullopt;
}

}  // namespace vorin
