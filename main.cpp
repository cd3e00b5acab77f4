// The program: the window toolkit, the one main window, the message loop.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/Dialogs.h"
#include "ui/MainWindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The program speaks Polish whatever the system's language, so the file
    // dialogs and message boxes that the toolkit words do too.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&toolkitTexts);
    vorin::QtDialogs dialogs;
    vorin::MainWindow window(dialogs);
    window.show();
    return app.exec();
}
