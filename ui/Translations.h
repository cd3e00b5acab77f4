#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's texts in the user's language: our own translation file and
// the toolkit's texts (file dialogs, message boxes) to go with it.

#include <QString>
#include <QTranslator>

#include "translations/Language.h"

namespace vorin {

// Loads into `own` the translation of the window's texts into `language`
// (nothing for Polish, the language they are written in) and into `toolkit`
// the toolkit's own texts in that language (nothing for English, its own).
// `programFolder` is the folder of the running program: the translation lies
// in its translations/ in the build tree, and where it is installed beside
// it. False for each translator left empty.
struct LoadedTranslations {
    bool own = false;
    bool toolkit = false;
};
LoadedTranslations LoadTranslations(Language language, const QString& programFolder, QTranslator& own,
                                    QTranslator& toolkit);

// The folder of the running program's executable, read before the toolkit
// starts (for --help without a display).
QString ProgramFolder();

}  // namespace vorin
