// The program: the window toolkit, the one window FOG, the message loop.

#include <QApplication>

#include "ui/Dialogs.h"
#include "ui/OknoGlowne.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    vorin::QtDialogs dialogs;
    vorin::TFOG FOG(dialogs);
    FOG.show();
    return app.exec();
}
