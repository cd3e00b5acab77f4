// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Translations.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

namespace vorin {

// Fills at most one of the two translators: English loads our own file from the first of two
// folders that has it, any other language loads the toolkit's Polish texts.
LoadedTranslations LoadTranslations(Language language, const QString& programFolder, QTranslator& own,
                                    QTranslator& toolkit) {
    LoadedTranslations loaded;
    if (language == Language::English) {
        for (const QString& folder : {programFolder + QStringLiteral("/translations"),
                                      programFolder + QStringLiteral("/" VORIN_TRANSLATIONS_FROM_BIN)})
            if (!loaded.own) loaded.own = own.load(QStringLiteral("vorin_en"), folder);
        return loaded;
    }
    loaded.toolkit = toolkit.load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return loaded;
}

// Resolving the link yields the executable's real path, even after a start through a symbolic
// link; the outer QFileInfo then drops the file name.
QString ProgramFolder() { return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path(); }

}  // namespace vorin
