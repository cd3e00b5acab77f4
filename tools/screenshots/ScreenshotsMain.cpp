// SPDX-License-Identifier: GPL-3.0-or-later
// vorin-screenshots FOLDER: the program's main window on a desktop (the X
// display and window manager tools/screenshots.sh starts), with small sample
// files chosen in place of the file dialogs, each page brought to a state that
// shows what it does, and a picture of the window with its frame written as
// FOLDER/convert.png, targets.png, joinsplit.png, correction.png, check.png,
// autosync.png, formatting.png, batch.png and batch-results.png.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <cstdio>
#include <deque>

#include "ui/BatchConversion.h"
#include "ui/Dialogs.h"
#include "ui/MainWindow.h"

namespace {

using vorin::MainWindow;

// Open dialogs answered in turn; nothing is saved, and any message box is a
// failure of the run.
class SampleDialogs : public vorin::Dialogs {
public:
    std::optional<QString> openFile(QWidget*, const QString&, const QString&) override {
        if (answers.empty()) return std::nullopt;
        QString file = answers.front();
        answers.pop_front();
        return file;
    }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    void message(QWidget*, vorin::MessageKind, const QString& text, const QString& detail) override {
        std::fprintf(stderr, "vorin-screenshots: unexpected message: %s %s\n", qPrintable(text), qPrintable(detail));
        failed = true;
    }
    std::deque<QString> answers;
    bool failed = false;
};

bool WriteSample(const QString& path, const char* bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == qint64(qstrlen(bytes));
}

const char kFilm[] =
    "1\r\n00:00:01,200 --> 00:00:03,400\r\nDzień dobry.\r\n\r\n"
    "2\r\n00:00:04,000 --> 00:00:06,500\r\nCzy ktoś tu jest?\r\n\r\n"
    "3\r\n00:00:07,100 --> 00:00:09,900\r\nZażółć gęślą jaźń.\r\n\r\n"
    "4\r\n00:00:11,000 --> 00:00:13,250\r\nTo koniec.\r\n";
// Times a conversion or a sync could leave: an overlap, a flash too short
// and too fast to read, a line too long, a subtitle out of order.
const char kTimings[] =
    "1\r\n00:00:01,200 --> 00:00:04,400\r\nDzień dobry.\r\n\r\n"
    "2\r\n00:00:04,000 --> 00:00:04,500\r\nCzy ktoś tu jest?\r\n\r\n"
    "3\r\n00:00:07,100 --> 00:00:09,900\r\nZażółć gęślą jaźń, a potem jeszcze więcej słów.\r\n\r\n"
    "4\r\n00:00:06,000 --> 00:00:08,000\r\nTo koniec.\r\n";
// Italics, bold and a font, which SR cannot say.
const char kStyled[] = "[12][34]/Dzień dobry.|Czy ktoś tu jest?\r\n[40][65]{y:b}{f:Arial}Zażółć gęślą jaźń.\r\n";
const char kPart1[] = "{25}{80}Pierwsza część|dwa wiersze\r\n{100}{160}Ciąg dalszy\r\n";
const char kPart2[] = "{30}{90}Druga część\r\n{120}{200}Napisy końcowe\r\n";

// A reference file that fits a film, and the file to fit to it: made for a
// 25 fps release of the film (times × 23.976 / 25), 12.5 s late, and without
// a scene of 45 s from the tenth minute on.
void WriteAutoSyncSamples(const QString& reference, const QString& late) {
    const char* const lines[] = {"Dzień dobry.", "Czy ktoś tu jest?", "Zażółć gęślą jaźń.",
                                 "Nie teraz.",   "Wrócę jutro rano.", "Kto to był?"};
    QString ref, file;
    std::uint32_t seed = 2027;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    auto clock = [](double seconds) {
        const auto ms = static_cast<long long>(seconds * 1000 + 0.5);
        return QString::asprintf("%02lld:%02lld:%02lld,%03lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                                 ms % 1000);
    };
    double t = 20;
    int n = 0, m = 0;
    for (int k = 0; k < 400; ++k) {
        const double start = t, end = t + 1.2 + next(2800) / 1000.0;
        t = end + 0.3 + next(2700) / 1000.0;
        const QString text = QString::fromUtf8(lines[k % 6]);
        ref += QStringLiteral("%1\r\n%2 --> %3\r\n%4\r\n\r\n").arg(++n).arg(clock(start), clock(end), text);
        if (start >= 600 && start < 645) continue;
        const double shift = start >= 645 ? -45 : 0;
        file += QStringLiteral("%1\r\n%2 --> %3\r\n%4\r\n\r\n")
                    .arg(++m)
                    .arg(clock((start + shift) * 23.976 / 25 + 12.5), clock((end + shift) * 23.976 / 25 + 12.5), text);
    }
    WriteSample(reference, ref.toUtf8().constData());
    WriteSample(late, file.toUtf8().constData());
}

// Lets the window and the window manager finish drawing, then takes the
// window with its frame from the screen, as a user sees it.
bool Capture(MainWindow& window, const QString& file) {
    window.activateWindow();
    // An inactive window is pictured all the same, only with a paler frame.
    if (!QTest::qWaitForWindowActive(&window)) std::fprintf(stderr, "vorin-screenshots: window not active\n");
    QTest::qWait(400);
    const QRect frame = window.frameGeometry();
    const QPixmap shot = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (shot.isNull() || !shot.save(file, "PNG", 0)) {
        std::fprintf(stderr, "vorin-screenshots: cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorin-screenshots FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir samples;
    const QString film = samples.filePath(QStringLiteral("film.srt"));
    const QString part1 = samples.filePath(QStringLiteral("film-cz1.txt"));
    const QString part2 = samples.filePath(QStringLiteral("film-cz2.txt"));
    const QString timings = samples.filePath(QStringLiteral("czasy.srt"));
    const QString styled = samples.filePath(QStringLiteral("kursywa.txt"));
    if (!QDir().mkpath(out) || !samples.isValid() || !WriteSample(film, kFilm) || !WriteSample(part1, kPart1) ||
        !WriteSample(part2, kPart2) || !WriteSample(timings, kTimings) || !WriteSample(styled, kStyled))
        return 1;
    // A steady text cursor: every run draws the same picture.
    QApplication::setCursorFlashTime(0);

    SampleDialogs dialogs;
    MainWindow window(dialogs);
    window.move(24, 24);
    window.resize(720, 440);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    using vorin::ActionButton;

    // Convert: an SR file converted to MDVD at 25 frames per second.
    window.pageControl()->setCurrentIndex(vorin::kConvertPage);
    dialogs.answers = {film};
    window.press(ActionButton::Main);  // "Otwórz"
    window.press(ActionButton::Main);  // "Konwertuj MDVD" asks for the frame rate
    window.movieData()->rate->setText(QStringLiteral("25"));
    window.confirmMovieData();
    if (!Capture(window, out + QStringLiteral("/convert.png"))) return 1;

    // The list of the other target formats, WebVTT chosen.
    window.convertPage()->showTargetPanel();
    window.convertPage()->targetPanel->choose(vorin::SubtitleFormat::Vtt);
    if (!Capture(window, out + QStringLiteral("/targets.png"))) return 1;
    window.convertPage()->cancelTarget();

    // Join/split: two parts joined, to be cut into two target parts.
    window.pageControl()->setCurrentIndex(vorin::kJoinSplitPage);
    dialogs.answers = {part1, part2};
    window.press(ActionButton::Main);   // "Otwórz"
    window.joinSplitPage()->addPart();  // the data of part 1 first
    window.movieData()->duration->setText(QStringLiteral("2700000"));
    window.movieData()->frames->setText(QStringLiteral("67500"));
    window.confirmMovieData();  // then part 2's file
    window.joinSplitPage()->showPartCountPanel();
    window.joinSplitPage()->confirmPartCount();  // two parts: the first one's data
    window.movieData()->duration->setText(QStringLiteral("2400000"));
    window.movieData()->frames->setText(QStringLiteral("60000"));
    window.confirmMovieData();
    if (!Capture(window, out + QStringLiteral("/joinsplit.png"))) return 1;

    // Correction: the SR file with the time offset panel up.
    window.pageControl()->setCurrentIndex(vorin::kCorrectionPage);
    dialogs.answers = {film};
    window.press(ActionButton::Main);  // "Otwórz"
    window.press(ActionButton::Main);  // "Dodaj/Odejmij"
    window.correctionPage()->shiftPanel->seconds->setText(QStringLiteral("02"));
    window.correctionPage()->shiftPanel->milliseconds->setText(QStringLiteral("500"));
    if (!Capture(window, out + QStringLiteral("/correction.png"))) return 1;
    window.correctionPage()->cancelShift();

    // The timing check of a file with faults, its third finding chosen.
    dialogs.answers = {timings};
    window.correctionPage()->openFile();
    window.correctionPage()->showCheckPanel();
    window.correctionPage()->checkPanel->findings->setCurrentRow(2);
    if (!Capture(window, out + QStringLiteral("/check.png"))) return 1;
    window.correctionPage()->cancelCheck();

    // The automatic synchronisation against a reference: what it found.
    const QString reference = samples.filePath(QStringLiteral("wzorzec.srt"));
    const QString late = samples.filePath(QStringLiteral("napisy.srt"));
    WriteAutoSyncSamples(reference, late);
    dialogs.answers = {late};
    window.correctionPage()->openFile();
    window.correctionPage()->showAutoSyncPanel();
    window.correctionPage()->autoSyncPanel->source->setText(reference);
    window.correctionPage()->confirmAutoSync();
    // A fit that is not found in time shows as a picture of the panel at work.
    (void)QTest::qWaitFor(
        [&] { return window.correctionPage()->autoSyncPanel->mode() == vorin::AutoSyncPanel::Mode::Found; }, 20000);
    if (!Capture(window, out + QStringLiteral("/autosync.png"))) return 1;
    window.correctionPage()->cancelAutoSync();

    // Formatting carried from MPL2 to SR, and the font SR has no code for.
    window.pageControl()->setCurrentIndex(vorin::kConvertPage);
    dialogs.answers = {styled};
    window.convertPage()->openFile();
    window.convertPage()->convertTo(vorin::SubtitleFormat::Sr);
    if (!Capture(window, out + QStringLiteral("/formatting.png"))) return 1;

    // Many files to SR beside their sources: the choices, then the results
    // (a name in use numbered, the timing check's findings, a file refused).
    const QString notes = samples.filePath(QStringLiteral("notatki.txt"));
    if (!WriteSample(notes, "Lista zakupów\r\n")) return 1;
    vorin::BatchPanel* batch = window.convertPage()->batch->panel;
    window.convertPage()->batch->open({film, timings, styled, notes});
    batch->target->setCurrentIndex(batch->target->findData(static_cast<int>(vorin::SubtitleFormat::Sr)));
    batch->rate->setText(QStringLiteral("25"));
    if (!Capture(window, out + QStringLiteral("/batch.png"))) return 1;
    batch->confirm->click();
    if (!QTest::qWaitFor([&] { return batch->mode() == vorin::BatchPanel::Mode::Done; }, 20000)) return 1;
    if (!Capture(window, out + QStringLiteral("/batch-results.png"))) return 1;
    batch->confirm->click();

    return dialogs.failed ? 1 : 0;
}
