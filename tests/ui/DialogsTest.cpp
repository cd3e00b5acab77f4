// SPDX-License-Identifier: GPL-3.0-or-later
// The real file dialogs: where they open and what extension a bare name gets.

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "UiTestSupport.h"
#include "core/format/Format.h"
#include "ui/QtDialogs.h"
#include "ui/Texts.h"

namespace vorin::test {
namespace {

// Covers how save filters yield a default suffix, then drives real modal Qt dialogs to see what
// they show. Opening such a dialog blocks the caller, so a zero-delay timer queued beforehand runs
// inside the dialog's own event loop, reads its state and closes it. The readings land in locals
// that are checked once the call returns.
TEST(DefaultSuffix, IsTheFirstExtensionOfTheChosenFilter) {
    struct Case {
        const char* filter;
        int index;
        const char* suffix;
    };
    // The index counts filters from zero. For the Sr filter, 0 gives "srt" and 1 gives "txt",
    // while 1 or -1 on kSaveFilter is out of range and gives an empty suffix, as does a bare "*"
    // pattern.
    const Case cases[] = {
        {FormatOf(SubtitleFormat::Sr).saveFilter, 0, "srt"},
        {FormatOf(SubtitleFormat::Sr).saveFilter, 1, "txt"},
        {texts::kSaveFilter, 0, "txt"},
        {texts::kSaveInitialFilter, 0, "txt"},
        {texts::kSubtitlesFilter, 0, "txt"},
        {texts::kSaveFilter, 1, ""},
        {texts::kSaveFilter, -1, ""},
        {"Wszystko (*)|*", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultSuffix(Q(c.filter), c.index), Q(c.suffix)) << c.filter << " " << c.index;
}

// What the dialog the program opens shows, read while it is up, and then
// cancelled.
struct Seen {
    QString folder;
    QString suffix;
};

// The timer must be queued before open() blocks. Its lambda refers to this frame's locals, so
// open() has to run an event loop before it returns.
Seen WhileUp(const std::function<void()>& open) {
    Seen seen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // With no file dialog up, both fields stay empty and the comparisons in the callers fail.
        if (!dialog) return;
        seen.folder = dialog->directory().absolutePath();
        seen.suffix = dialog->defaultSuffix();
        dialog->reject();
    });
    open();
    return seen;
}

TEST(QtDialogs, OpenStartsAtHomeThenWhereItWasLastUsedAndSaveBesideTheSource) {
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(home.isValid() && elsewhere.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    // Set after the ASSERT, so an early exit there cannot leave HOME changed for later tests.
    qputenv("HOME", home.path().toLocal8Bit());

    QtDialogs dialogs;
    const QString filter = Q(texts::kSubtitlesFilter);
    EXPECT_EQ(WhileUp([&] { dialogs.openFile(nullptr, Q("open"), filter); }).folder, QDir(home.path()).absolutePath());

    const Seen save = WhileUp(
        [&] { dialogs.saveFile(nullptr, Q("save"), Q(FormatOf(SubtitleFormat::Sr).saveFilter), elsewhere.path()); });
    EXPECT_EQ(save.folder, QDir(elsewhere.path()).absolutePath());
    EXPECT_EQ(save.suffix, Q("srt"));
    EXPECT_EQ(WhileUp([&] { dialogs.saveFile(nullptr, Q("save"), Q(texts::kSaveFilter), QString()); }).suffix,
              Q("txt"));

    qputenv("HOME", oldHome);
}

}  // namespace
}  // namespace vorin::test

namespace vorin::test {
namespace {

// A long path in a message box is broken by layout where it must be, with
// nothing invisible put into it.
TEST(QtDialogs, AMessagesLongPathWrapsWithNothingAddedToIt) {
    const QString path = Q("/home/użytkownik/Filmy/") + QString(40, QLatin1Char('x')) + Q("/napisy/") +
                         QString(60, QLatin1Char('y')) + Q("/film.srt");
    const QString detail = path + Q("\nNie ma takiego pliku.");
    QString shown;
    QFont font;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // Qt's own object name for the informative text label. If it isn't found, shown stays
        // empty and the newline count below fails.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            shown = label->text();
            font = label->font();
        }
        box->accept();
    });
    QtDialogs dialogs;
    dialogs.message(nullptr, MessageKind::Error, Q("  Nie można odczytać pliku!!!  "), detail);
    EXPECT_FALSE(shown.contains(QChar(0x200B)));
    // The detail already holds one newline, so a count above one proves that layout added a break.
    EXPECT_GT(shown.count(QLatin1Char('\n')), 1) << shown.toStdString();
    // Dropping newlines from both sides leaves equal text only if breaks are the sole change.
    EXPECT_EQ(QString(shown).remove(QLatin1Char('\n')), QString(detail).remove(QLatin1Char('\n')));
    const QFontMetrics metrics(font);
    // Widths are measured in the label's own font, so the 420 pixel limit applies to the text as
    // drawn.
    for (const QString& line : shown.split(QLatin1Char('\n'))) EXPECT_LE(metrics.horizontalAdvance(line), 420);
}

}  // namespace
}  // namespace vorin::test
