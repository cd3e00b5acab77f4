// SPDX-License-Identifier: GPL-3.0-or-later
// Files that come from outside the window's own dialogs: named on the command
// line (MainWindow::openFiles, which main() calls with the files it was given)
// or dropped on the window (through the window system, as a file manager's
// drop arrives). They open as the
// page's open dialog would open them, with the same messages; the Join/split
// page takes several as part 1 and the further parts, asking each one's data.

#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include "UiTestSupport.h"
#include "joinsplit/JoinSplit.h"
#include "media/AviWriter.h"
#include "ui/WindowArguments.h"

namespace vorin::test {
namespace {

using Call = ScriptedDialogs::Call;

std::size_t OpenDialogs(const ScriptedDialogs& dialogs) {
    std::size_t n = 0;
    for (const Call& call : dialogs.calls) n += call.kind == Call::Open;
    return n;
}

std::vector<QString> MessageTexts(const ScriptedDialogs& dialogs) {
    std::vector<QString> texts;
    for (const Call& call : dialogs.calls)
        if (call.kind == Call::Message) texts.push_back(call.text);
    return texts;
}

class OutsideFiles : public WindowTest {
protected:
    // Drags `files` over `target` at `at` (its own coordinates) and drops
    // them there as a file manager's drop arrives: through the window
    // system, at the top-level window, which hands it on to the widget under
    // the pointer. Gives whether the drop was taken.
    bool drop(QWidget* target, const QStringList& files, QPoint at = QPoint(5, 5)) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files) urls.push_back(QUrl::fromLocalFile(file));
        data.setUrls(urls);
        // File managers offer the names as text too, which an edit field would take.
        data.setText(files.join(QLatin1Char('\n')));
        return dropData(target, data, at);
    }

    bool dropData(QWidget* target, const QMimeData& data, QPoint at = QPoint(5, 5)) {
        QWindow* window = w->windowHandle();
        const QPoint inWindow = target->mapTo(w, at);
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        const QPlatformDragQtResponse dragged =
            QWindowSystemInterface::handleDrag(window, &data, inWindow, offered, Qt::LeftButton, Qt::NoModifier);
        if (!dragged.isAccepted()) {
            // The pointer leaves, as it would over a window that refuses.
            QWindowSystemInterface::handleDrag(window, nullptr, inWindow, offered, Qt::NoButton, Qt::NoModifier);
            return false;
        }
        const QPlatformDropQtResponse dropped =
            QWindowSystemInterface::handleDrop(window, &data, inWindow, offered, Qt::NoButton, Qt::NoModifier);
        // The files open once the drop is over.
        QApplication::processEvents();
        return dropped.isAccepted();
    }

    void typePartData(const char* duration, const char* frames) {
        w->movieData()->duration->setText(Q(duration));
        w->movieData()->frames->setText(Q(frames));
        QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    }

    QString sourceCell(int column, int row) const { return w->joinSplitPage()->sourceGrid->cell(column, row); }
};

// The same file opened through the Convert page's dialog in a second window
// leaves that window in the same state with the same messages.
TEST_F(OutsideFiles, OneFileOpensOnTheConvertPageAsItsDialogWouldOpenIt) {
    struct Case {
        const char* name;
        std::string bytes;  // empty: the file is not there
    };
    const Case cases[] = {
        {"film.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nDzień dobry\r\n\r\n"},
        {"film.txt", "{10}{50}Tekst\r\n"},
        {"notatki.txt", "to nie są napisy\r\n"},
        {"brak.txt", ""},
    };
    for (const Case& c : cases) {
        const QString path = c.bytes.empty() ? pathInFolder(Q(c.name)) : writeFile(Q(c.name), c.bytes);
        ScriptedDialogs viaDialog;
        MainWindow other(viaDialog);
        viaDialog.answerOpen(path);
        other.convertPage()->openFile();

        window.reset();
        dialogs = ScriptedDialogs();
        window = std::make_unique<MainWindow>(dialogs);
        w = window.get();
        w->pageControl()->setCurrentIndex(kCorrectionPage);
        w->openFiles({path});

        EXPECT_EQ(w->pageControl()->currentIndex(), kConvertPage) << c.name;
        EXPECT_EQ(OpenDialogs(dialogs), 0u) << c.name;
        EXPECT_EQ(MessageTexts(dialogs), MessageTexts(viaDialog)) << c.name;
        EXPECT_EQ(w->convertPage()->sourceView->lines(), other.convertPage()->sourceView->lines()) << c.name;
        EXPECT_EQ(w->convertPage()->state, other.convertPage()->state) << c.name;
        EXPECT_EQ(w->convertPage()->format, other.convertPage()->format) << c.name;
        EXPECT_EQ(w->mainAction()->text(), other.mainAction()->text()) << c.name;
    }
    // The SR file is ready to convert.
    window.reset();
    dialogs = ScriptedDialogs();
    window = std::make_unique<MainWindow>(dialogs);
    w = window.get();
    w->openFiles({pathInFolder(Q("film.srt"))});
    EXPECT_EQ(w->mainAction()->text(), Q("Konwertuj &MDVD"));
}

TEST_F(OutsideFiles, SeveralFilesBecomeTheFilmsPartsEachAskingItsData) {
    const std::string bytes[] = {"00:00:01:Jeden\r\n00:00:00:\r\n", "00:00:02:Dwa\r\n00:00:00:\r\n",
                                 "00:00:03:Trzy\r\n00:00:00:\r\n"};
    const QStringList files = {writeFile("cz1.txt", bytes[0]), writeFile("cz2.txt", bytes[1]),
                               writeFile("cz3.txt", bytes[2])};
    w->openFiles(files);

    ASSERT_EQ(w->pageControl()->currentIndex(), kJoinSplitPage);
    EXPECT_EQ(sourceCell(1, 1), QFileInfo(files[0]).fileName());  // the grid shows the name
    // The data of part 1 are asked first, as "add part" asks them.
    ASSERT_TRUE(w->movieData()->isVisible());
    EXPECT_TRUE(w->movieData()->heading->text().contains(QLatin1String("1")));
    typePartData("60000", "1500");
    EXPECT_EQ(sourceCell(1, 2), QFileInfo(files[1]).fileName());  // the grid shows the name
    ASSERT_TRUE(w->movieData()->isVisible());
    typePartData("30000", "750");
    EXPECT_EQ(sourceCell(1, 3), QFileInfo(files[2]).fileName());  // the grid shows the name
    EXPECT_FALSE(w->movieData()->isVisible());
    EXPECT_TRUE(w->joinSplitPage()->queuedParts.isEmpty());
    EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::PartsOpened);
    EXPECT_EQ(OpenDialogs(dialogs), 0u);

    LineList expected = LineList::fromBytes(bytes[0]);
    JoinPart(expected, LineList::fromBytes(bytes[1]), SubtitleFormat::Tm, 60000, {});
    JoinPart(expected, LineList::fromBytes(bytes[2]), SubtitleFormat::Tm, 90000, {});
    EXPECT_EQ(w->joinSplitPage()->joinedLines, expected);

    // With nothing waiting, the next part comes from the dialog again.
    w->joinSplitPage()->addPart();
    typePartData("1000", "25");
    EXPECT_EQ(OpenDialogs(dialogs), 1u);
}

TEST_F(OutsideFiles, ACancelledPanelOrARefusedFileEndsTheQueue) {
    const QString tm1 = writeFile("a.txt", "00:00:01:a\r\n");
    const QString tm2 = writeFile("b.txt", "00:00:02:b\r\n");
    const QString sr = writeFile("c.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nc\r\n");

    w->openFiles({tm1, tm2, tm1});
    ASSERT_TRUE(w->movieData()->isVisible());
    QTest::mouseClick(w->movieData()->cancel, Qt::LeftButton);
    EXPECT_TRUE(w->joinSplitPage()->queuedParts.isEmpty());
    EXPECT_EQ(w->joinSplitPage()->sourceGrid->rows(), 2);

    // A part of another format is refused with the page's own message.
    window.reset();
    dialogs = ScriptedDialogs();
    window = std::make_unique<MainWindow>(dialogs);
    w = window.get();
    w->openFiles({tm1, sr, tm2});
    typePartData("1000", "25");
    EXPECT_EQ(MessageTexts(dialogs), std::vector<QString>{Q("  Plik jest w innym formacie!!!  ")});
    EXPECT_TRUE(w->joinSplitPage()->queuedParts.isEmpty());
    EXPECT_EQ(w->joinSplitPage()->sourceGrid->rows(), 2);
    EXPECT_FALSE(w->movieData()->isVisible());
}

TEST_F(OutsideFiles, FilesDroppedOnAPageOpenAsItsOpenStepWould) {
    const QString srt = writeFile("film.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nTekst\r\n\r\n");
    const QString mdvd = writeFile("film.txt", "{10}{50}Tekst\r\n");

    // Convert: one file opens, dropped on the source view; several go to the
    // batch panel, listed.
    BatchPanel* batch = w->convertPage()->batch->panel;
    ASSERT_TRUE(drop(w->convertPage()->sourceView->viewport(), {srt, mdvd}));
    ASSERT_TRUE(batch->isVisible());
    EXPECT_EQ(batch->sources(), QStringList({srt, mdvd}));
    EXPECT_TRUE(w->convertPage()->sourceView->lines().empty());
    // Dropped on the panel, a folder adds its subtitle files not listed yet.
    const QString more = writeFile("more.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nTekst\r\n\r\n");
    ASSERT_TRUE(drop(batch->files->viewport(), {QFileInfo(more).absolutePath()}));
    EXPECT_EQ(batch->sources(), QStringList({srt, mdvd, more}));
    QTest::mouseClick(batch->cancel, Qt::LeftButton);
    EXPECT_FALSE(batch->isVisible());
    ASSERT_TRUE(drop(w->convertPage()->sourceView->viewport(), {srt}));
    EXPECT_EQ(w->convertPage()->sourceView->lines(), LineList::fromBytes(readBytes(srt)));
    EXPECT_EQ(w->convertPage()->format, SubtitleFormat::Sr);

    // Correction: the first file.
    w->pageControl()->setCurrentIndex(kCorrectionPage);
    ASSERT_TRUE(drop(w->correctionPage()->textView->viewport(), {mdvd}));
    EXPECT_EQ(w->correctionPage()->textView->lines(), LineList::fromBytes(readBytes(mdvd)));
    EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Opened);

    // Join/split: part 1 when there is none, the rest as further parts.
    w->pageControl()->setCurrentIndex(kJoinSplitPage);
    const QString part2 = writeFile("film2.txt", "{5}{9}Dalej\r\n");
    ASSERT_TRUE(drop(w->joinSplitPage()->sourceGrid->viewport(), {mdvd, part2}));
    EXPECT_EQ(sourceCell(1, 1), QFileInfo(mdvd).fileName());  // the grid shows the name
    ASSERT_TRUE(w->movieData()->isVisible());
    typePartData("4000", "100");
    EXPECT_EQ(sourceCell(1, 2), QFileInfo(part2).fileName());  // the grid shows the name
    // With parts there, every dropped file is a further part.
    ASSERT_TRUE(drop(w->joinSplitPage(), {part2}));
    ASSERT_TRUE(w->movieData()->isVisible());
    typePartData("4000", "100");
    EXPECT_EQ(sourceCell(1, 3), QFileInfo(part2).fileName());  // the grid shows the name
    EXPECT_EQ(OpenDialogs(dialogs), 0u);
    EXPECT_TRUE(MessageTexts(dialogs).empty());

    // Text and web addresses are not files: the window leaves them alone.
    QMimeData text;
    text.setText(Q("napisy"));
    EXPECT_FALSE(dropData(w->productLabel(), text));
    QMimeData web;
    web.setUrls({QUrl(Q("https://example.org/film.srt"))});
    EXPECT_FALSE(dropData(w->productLabel(), web));
}

// Wherever the pointer lets go, over any control in sight on any page, the
// window takes the files and goes on: nothing under the pointer may end it.
TEST_F(OutsideFiles, ADropOverAnyControlOfAnyPageIsTaken) {
    const QString srt = writeFile("film.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nTekst\r\n\r\n");
    const QString mdvd = writeFile("film.txt", "{10}{50}Tekst\r\n");
    for (const int page : {kConvertPage, kCorrectionPage, kJoinSplitPage}) {
        w->pageControl()->setCurrentIndex(page);
        QApplication::processEvents();
        int dropped = 0;
        for (QWidget* target : w->findChildren<QWidget*>()) {
            if (!target->isVisible() || target->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
            const QStringList files = dropped % 2 == 0 ? QStringList{mdvd} : QStringList{srt, mdvd};
            EXPECT_TRUE(drop(target, files, target->rect().center()))
                << page << ' ' << target->metaObject()->className() << ' ' << target->objectName().toStdString();
            ++dropped;
            // Two files on the Convert page bring up its batch panel.
            BatchPanel* batch = w->convertPage()->batch->panel;
            if (batch->isVisible()) QTest::mouseClick(batch->cancel, Qt::LeftButton);
        }
        EXPECT_GT(dropped, 5) << page;
    }
    // The Convert and Correction pages hold the last file dropped on them;
    // the Join/split page took the first as part 1 and asks its data.
    EXPECT_NE(w->convertPage()->format, SubtitleFormat::None);
    EXPECT_EQ(w->correctionPage()->textView->lines(), LineList::fromBytes(readBytes(mdvd)));
    EXPECT_EQ(sourceCell(1, 1), QFileInfo(mdvd).fileName());
    EXPECT_TRUE(w->movieData()->isVisible());
}

TEST_F(OutsideFiles, ADropWhileAPanelWaitsIsRefusedUnlessItIsAVideoOnTheMovieDataPanel) {
    const QString mdvd = writeFile("film.txt", "{10}{50}Tekst\r\n");
    const QString other = writeFile("inny.txt", "{1}{2}Inny\r\n");
    openOnConvertPage(mdvd);
    const LineList shown = w->convertPage()->sourceView->lines();
    const QString refused = Q("  Najpierw zatwierdź albo anuluj wprowadzane dane, potem upuść plik!!!  ");

    // The Correction page's offset panel.
    w->pageControl()->setCurrentIndex(kCorrectionPage);
    w->correctionPage()->openChosenFile(mdvd);
    w->correctionPage()->showShiftPanel();
    std::size_t before = dialogs.callCount();
    ASSERT_TRUE(drop(w->correctionPage()->shiftPanel->hours, {other}));
    ASSERT_EQ(dialogs.callCount(), before + 1);
    EXPECT_EQ(dialogs.calls[before].kind, Call::Message);
    EXPECT_EQ(dialogs.calls[before].messageKind, MessageKind::Warning);
    EXPECT_EQ(dialogs.calls[before].text, refused);
    EXPECT_EQ(w->correctionPage()->textView->lines(), LineList::fromBytes(readBytes(mdvd)));
    EXPECT_EQ(w->correctionPage()->shiftPanel->hours->text(), Q("00"));
    w->correctionPage()->cancelShift();

    // The movie data panel, asking the Convert page's frame rate: a subtitle
    // file dropped beside it is refused, a video dropped on it is measured as
    // its "read from a video file" button measures one.
    w->pageControl()->setCurrentIndex(kConvertPage);
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);  // "Konwersja-TM" asks for the rate
    ASSERT_TRUE(w->movieData()->isVisible());
    before = dialogs.callCount();
    ASSERT_TRUE(drop(w->convertPage()->sourceView->viewport(), {other}));
    ASSERT_EQ(dialogs.callCount(), before + 1);
    EXPECT_EQ(dialogs.calls[before].text, refused);
    EXPECT_EQ(w->convertPage()->sourceView->lines(), shown);

    const QString video = writeFile("film.avi", vorin::testing::AviBytes({1000, 1001, 24000}));
    dialogs.answerOpen(video);
    QTest::mouseClick(w->movieData()->readVideo, Qt::LeftButton);
    const QString measured = w->movieData()->rate->text();
    w->movieData()->rate->setText(Q("     25"));
    before = dialogs.callCount();
    ASSERT_TRUE(drop(w->movieData()->rate, {video}));
    EXPECT_EQ(w->movieData()->rate->text(), measured);
    EXPECT_EQ(dialogs.callCount(), before);  // no dialog, no message
    EXPECT_NE(measured, Q("     25"));
    EXPECT_TRUE(w->movieData()->isVisible());
}

TEST(WindowArguments, FilesInOrderMadeWholeAndUnknownOptionsNamed) {
    const QString here = QDir::currentPath();
    struct Case {
        QStringList arguments;
        QStringList files;
        QString unknown;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{"a.srt"}, {here + "/a.srt"}, {}},
        {{"/tmp/b.txt", "c.txt"}, {"/tmp/b.txt", here + "/c.txt"}, {}},
        {{"--", "-x.txt", "--"}, {here + "/-x.txt", here + "/--"}, {}},
        {{"-"}, {here + "/-"}, {}},
        {{"--bogus", "a.srt", "-q"}, {here + "/a.srt"}, "--bogus"},
    };
    for (const Case& c : cases) {
        const WindowArguments read = ReadWindowArguments(c.arguments);
        EXPECT_EQ(read.files, c.files) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(read.unknownOption, c.unknown) << c.arguments.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace vorin::test
