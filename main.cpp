// SPDX-License-Identifier: GPL-3.0-or-later
// The program: the window toolkit, the one main window, the message loop.

#include <QApplication>
#include <QTimer>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "Version.h"
#include "ui/MainWindow.h"
#include "ui/QtDialogs.h"
#include "ui/Translations.h"
#include "ui/WindowArguments.h"

namespace {

const char kHelp[] = QT_TRANSLATE_NOOP("vorin",
                                       "Użycie: vorin [PLIK...]\n"
                                       "Konwerter i edytor plików z napisami do filmów (MDVD, TM, SR, MPL2).\n"
                                       "\n"
                                       "  PLIK          jeden plik otwiera się na stronie Konwertuj, dwa lub więcej\n"
                                       "                na stronie Połącz / Podziel jako kolejne części filmu\n"
                                       "  -h, --help    pokazuje ten opis\n"
                                       "  --version     pokazuje wersję programu\n");

const char kLicence[] =
    QT_TRANSLATE_NOOP("vorin",
                      "Licencja GPL-3.0-or-later: GNU General Public License, wersja 3 lub późniejsza.\n"
                      "To jest wolne oprogramowanie: wolno je zmieniać i rozpowszechniać.\n"
                      "Nie ma ŻADNEJ GWARANCJI w granicach dopuszczanych przez prawo.\n");

const char kUnknownOption[] = QT_TRANSLATE_NOOP("vorin", "vorin: nieznana opcja: %1 (vorin --help)\n");

// The answers before the toolkit starts are translated by hand: no
// application holds the translator yet.
QByteArray Said(const QTranslator& own, const char* text) {
    const QString translated = own.translate("vorin", text);
    return translated.isEmpty() ? QByteArray(text) : translated.toUtf8();
}

// The options the toolkit takes for itself (one dash or two), those that are
// followed by a value, as "-style fusion" or "-style=fusion", and those that
// are not.
const char* const kToolkitValueOptions[] = {"platform",        "platformpluginpath",
                                            "platformtheme",   "plugin",
                                            "qwindowgeometry", "geometry",
                                            "qwindowtitle",    "title",
                                            "qwindowicon",     "icon",
                                            "display",         "name",
                                            "session",         "style",
                                            "stylesheet",      "qmljsdebugger"};
const char* const kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "testability", "sync"};

// How many arguments the toolkit option at argv[i] takes (itself included),
// or 0 when it is none of the toolkit's.
int ToolkitOptionLength(const char* argument) {
    const char* name = argument + (std::strncmp(argument, "--", 2) == 0 ? 2 : 1);
    const char* equals = std::strchr(name, '=');
    const std::size_t length = equals ? static_cast<std::size_t>(equals - name) : std::strlen(name);
    for (const char* option : kToolkitValueOptions)
        if (std::strlen(option) == length && std::strncmp(name, option, length) == 0) return equals ? 1 : 2;
    for (const char* flag : kToolkitFlags)
        if (!equals && std::strcmp(name, flag) == 0) return 1;
    return 0;
}

// --help and --version are answered before the toolkit starts, so that they
// work without a display, and so is an option the program does not know.
// "--" ends the options: what follows is a file.
bool AnswerWithoutWindow(int argc, char* argv[], const QTranslator& own, int& status) {
    const char* unknown = nullptr;
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            status = std::fputs(Said(own, kHelp).constData(), stdout) == EOF || std::fflush(stdout) != 0 ? 1 : 0;
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            status = std::printf("vorin %s\n%s", VORIN_VERSION, Said(own, kLicence).constData()) < 0 ||
                             std::fflush(stdout) != 0
                         ? 1
                         : 0;
            return true;
        }
        if (argv[i][0] != '-' || argv[i][1] == '\0') continue;
        const int taken = ToolkitOptionLength(argv[i]);
        if (taken == 0 && unknown == nullptr) unknown = argv[i];
        if (taken == 2) ++i;
    }
    if (unknown == nullptr) return false;
    std::fputs(QString::fromUtf8(Said(own, kUnknownOption)).arg(QString::fromLocal8Bit(unknown)).toUtf8().constData(),
               stderr);
    status = 2;
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Polish, the language the texts are written in, unless the user's
    // language is English; the toolkit's own texts follow.
    QTranslator ownTexts;
    QTranslator toolkitTexts;
    const vorin::LoadedTranslations loaded =
        vorin::LoadTranslations(vorin::UserLanguage(), vorin::ProgramFolder(), ownTexts, toolkitTexts);
    int status = 0;
    if (AnswerWithoutWindow(argc, argv, ownTexts, status)) return status;
    // A save that outgrows the size limit of the process (ulimit -f) fails
    // with a message instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    QApplication app(argc, argv);
    const vorin::WindowArguments arguments = vorin::ReadWindowArguments(QApplication::arguments().mid(1));
    if (!arguments.unknownOption.isEmpty()) {
        std::fputs(QString::fromUtf8(Said(ownTexts, kUnknownOption)).arg(arguments.unknownOption).toUtf8().constData(),
                   stderr);
        return 2;
    }
    // The window class the desktop entry names (StartupWMClass), and the entry
    // itself, by which Wayland compositors find the program's icon.
    QApplication::setApplicationName(QStringLiteral("vorin"));
    QApplication::setApplicationVersion(QStringLiteral(VORIN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VORIN_APP_ID));
    if (loaded.own) app.installTranslator(&ownTexts);
    if (loaded.toolkit) app.installTranslator(&toolkitTexts);
    vorin::QtDialogs dialogs;
    vorin::MainWindow window(dialogs);
    window.show();
    // The files open once the window is up, so that a message about one of
    // them stands over the window it concerns.
    QTimer::singleShot(0, &window,
                       [&window, &arguments] { window.guarded([&] { window.openFiles(arguments.files); }); });
    return app.exec();
}
