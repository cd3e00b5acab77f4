// SPDX-License-Identifier: GPL-3.0-or-later
// vorin-window-bench FILE: the real window, driven as a user drives it, on a
// large SR file. Prints the milliseconds from the open dialog's answer to the
// text shown on the Convert page, from the movie data panel's OK (25 fps) to
// the result shown with "Zapisz" offered, and the peak memory in KB:
//
//     open_ms convert_ms peak_kb
//
// Run it with QT_QPA_PLATFORM=offscreen; bench/big.sh sets it.

#include <sys/resource.h>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <optional>

#include "ui/Dialogs.h"
#include "ui/MainWindow.h"

namespace {

// Answers the open dialog with the file; nothing else is asked.
class AnswerOpen : public vorin::Dialogs {
public:
    explicit AnswerOpen(QString file) : file_(std::move(file)) {}
    std::optional<QString> openFile(QWidget*, const QString&, const QString&) override { return file_; }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    void message(QWidget*, vorin::MessageKind, const QString& text, const QString& detail) override {
        std::fprintf(stderr, "message: %s %s\n", qPrintable(text), qPrintable(detail));
        failed = true;
    }
    bool failed = false;

private:
    QString file_;
};

// The handler, then the window drawn as the event loop would draw it next.
double Timed(vorin::MainWindow& window, const std::function<void()>& act) {
    QElapsedTimer timer;
    timer.start();
    act();
    window.repaint();
    QCoreApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vorin-window-bench FILE\n");
        return 2;
    }
    AnswerOpen dialogs(QString::fromLocal8Bit(argv[1]));
    vorin::MainWindow window(dialogs);
    window.show();
    QCoreApplication::processEvents();

    const double open = Timed(window, [&] { window.mainAction()->click(); });
    if (dialogs.failed || window.convertPage()->sourceView->lines().empty()) return 1;
    // "Konwertuj MDVD" asks for the frame rate; the panel's OK converts.
    window.mainAction()->click();
    if (window.movieData()->isHidden()) return 1;
    window.movieData()->rate->setText(QStringLiteral("25"));
    const double convert = Timed(window, [&] { window.movieData()->confirm->click(); });
    if (window.convertPage()->resultView->lines().empty()) return 1;

    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%.1f %.1f %ld\n", open, convert, usage.ru_maxrss);
    return 0;
}
