// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert page's batch panel: many files chosen at once, converted on a
// thread of their own to one format, beside their sources or into a folder,
// a name in use getting a number, and a result for every file.

#include <QFileInfo>
#include <QTest>
#include <iterator>

#include "UiTestSupport.h"
#include "ui/Anchors.h"

namespace vorin::test {
namespace {

class BatchWindowTest : public WindowTest {
protected:
    BatchPanel* panel() const { return w->convertPage()->batch->panel; }

    // The batch alternative, the last one the page shows.
    void openPanel() {
        QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
        QWidget* last = nullptr;
        for (BitmapButton* b : w->alternatives())
            if (b->isVisible()) last = b;
        ASSERT_NE(last, nullptr);
        ASSERT_EQ(last->property("text").toString(), Q("&Wiele plików..."));
        QTest::mouseClick(last, Qt::LeftButton);
        ASSERT_TRUE(panel()->isVisible());
    }

    void chooseTarget(SubtitleFormat format) {
        panel()->target->setCurrentIndex(panel()->target->findData(static_cast<int>(format)));
    }

    bool waitForResults() {
        return waitFor([this] { return panel()->mode() == BatchPanel::Mode::Done; });
    }

    QStringList resultRows() const {
        QStringList rows;
        for (int i = 0; i < panel()->results->count(); ++i) rows << panel()->results->item(i)->text();
        return rows;
    }
};

TEST_F(BatchWindowTest, ThreeFilesOneRefusedOneNameInUse) {
    const std::string sr = "1\r\n00:00:01,000 --> 00:00:03,500\r\nHello\r\n\r\n";
    const QString a = writeFile("a.srt", sr);
    const QString words = writeFile("words.txt", "just words\n");
    const QString c = writeFile("c.srt", "1\r\n00:00:02,000 --> 00:00:02,400\r\nZa szybko na tak długi tekst\r\n\r\n");
    writeFile("c.txt", "kept");

    openPanel();
    EXPECT_TRUE(panel()->files->hasFocus() || panel()->addFiles->hasFocus());
    dialogs.answerOpen(a + QLatin1Char('\n') + words + QLatin1Char('\n') + c);
    QTest::mouseClick(panel()->addFiles, Qt::LeftButton);
    EXPECT_EQ(panel()->sources(), QStringList({a, words, c}));
    EXPECT_EQ(panel()->files->item(0)->text(), Q("a.srt"));  // the whole path is its tooltip
    EXPECT_EQ(panel()->files->item(0)->toolTip(), a);
    // Listed twice, a file stays once; Delete takes the chosen one off.
    const QString extra = writeFile("extra.srt", sr);
    dialogs.answerOpen(extra + QLatin1Char('\n') + a);
    QTest::mouseClick(panel()->addFiles, Qt::LeftButton);
    EXPECT_EQ(panel()->sources(), QStringList({a, words, c, extra}));
    QListWidget* list = panel()->files;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    QTest::keyClick(panel()->files, Qt::Key_Delete);
    EXPECT_EQ(panel()->sources(), QStringList({a, words, c}));
    chooseTarget(SubtitleFormat::Mdvd);
    panel()->rate->setFocus();
    QTest::keyClicks(panel()->rate, QStringLiteral("25"));
    QTest::keyClick(panel()->rate, Qt::Key_Return);  // Enter presses OK
    ASSERT_TRUE(waitForResults());

    EXPECT_EQ(readBytes(pathInFolder("a.txt")), "{25}{87}Hello\r\n");
    EXPECT_EQ(readBytes(pathInFolder("c.txt")), "kept");
    EXPECT_EQ(readBytes(pathInFolder("c (2).txt")), "{50}{60}Za szybko na tak długi tekst\r\n");
    EXPECT_FALSE(QFileInfo::exists(pathInFolder("words (2).txt")));
    const auto& results = w->convertPage()->batch->results();
    ASSERT_EQ(results.size(), 3U);
    EXPECT_EQ(results[1].outcome, BatchOutcome::UnknownFormat);
    EXPECT_EQ(resultRows(), QStringList({Q("a.srt → a.txt"), Q("words.txt: Nie znany format pliku!!!"),
                                         Q("c.srt → c (2).txt; uwagi do czasów: za krótki: 1, za szybki: 1")}));
    EXPECT_EQ(panel()->status->text(), Q("Przekonwertowano plików: 2 z 3."));
    EXPECT_TRUE(dialogs.messagesSince(0).empty());
    // Nothing is left to cancel: OK alone closes, and Tab goes between it and the results.
    EXPECT_FALSE(panel()->cancel->isVisible());
    EXPECT_TRUE(panel()->confirm->isVisible() && panel()->confirm->isEnabled());
    EXPECT_TRUE(panel()->results->hasFocus());
    QTest::keyClick(panel()->results, Qt::Key_Tab);
    EXPECT_TRUE(panel()->confirm->hasFocus());
    QTest::keyClick(panel()->confirm, Qt::Key_Tab);
    EXPECT_TRUE(panel()->results->hasFocus());
    // Enter closes the panel; the page is as it was.
    QTest::keyClick(panel()->results, Qt::Key_Return);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Empty);
}

TEST_F(BatchWindowTest, IntoAFolderAndRefusalsOfTheChoices) {
    const QString a = writeFile("a.mdvd", "{1}{1}23.976\r\n{24}{48}Hi\r\n");
    QDir(pathInFolder(QString())).mkdir(QStringLiteral("out"));
    openPanel();
    // Nothing listed: OK says so, and nothing runs.
    QTest::mouseClick(panel()->confirm, Qt::LeftButton);
    ASSERT_EQ(dialogs.messagesSince(0).size(), 1U);
    EXPECT_EQ(dialogs.messagesSince(0)[0].text, Q("  Dodaj pliki do konwersji!!!  "));
    EXPECT_EQ(panel()->mode(), BatchPanel::Mode::Choosing);

    panel()->addSources({a, pathInFolder(QStringLiteral("gone.srt"))});
    // A rate that is no number, then a folder that is not there.
    panel()->rate->setText(QStringLiteral("x"));
    QTest::mouseClick(panel()->confirm, Qt::LeftButton);
    EXPECT_EQ(dialogs.messagesSince(1).at(0).text, Q("  Została wprowadzona niepoprawna wartość!!!  "));
    EXPECT_TRUE(panel()->rate->hasFocus());
    panel()->rate->clear();  // none: the file's own rate line gives it
    QTest::mouseClick(panel()->intoFolder, Qt::LeftButton);
    ASSERT_TRUE(panel()->folder->isEnabled());
    panel()->folder->setText(pathInFolder(QStringLiteral("missing")));
    QTest::mouseClick(panel()->confirm, Qt::LeftButton);
    EXPECT_EQ(dialogs.messagesSince(2).at(0).text, Q("  Wybierz istniejący folder na wyniki!!!  "));

    dialogs.answerOpen(pathInFolder(QStringLiteral("out")));
    QTest::mouseClick(panel()->browse, Qt::LeftButton);
    EXPECT_EQ(panel()->folder->text(), pathInFolder(QStringLiteral("out")));
    chooseTarget(SubtitleFormat::Sr);
    QTest::mouseClick(panel()->confirm, Qt::LeftButton);
    ASSERT_TRUE(waitForResults());
    EXPECT_EQ(resultRows(), QStringList({Q("a.mdvd → a.srt"),
                                         Q("gone.srt: Nie można odczytać pliku!!! Plik lub folder nie istnieje.")}));
    EXPECT_EQ(readBytes(pathInFolder(QStringLiteral("out/a.srt"))), "1\r\n00:00:01,001 --> 00:00:02,002\r\nHi\r\n\r\n");
    EXPECT_FALSE(QFileInfo::exists(pathInFolder("a.srt")));
    // Esc closes the results too, and the panel opened again has its "Anuluj" back.
    QTest::keyClick(panel()->results, Qt::Key_Escape);
    EXPECT_FALSE(panel()->isVisible());
    openPanel();
    EXPECT_TRUE(panel()->cancel->isVisible() && panel()->cancel->isEnabled());
    QTest::keyClick(panel()->addFiles, Qt::Key_Escape);
    EXPECT_FALSE(panel()->isVisible());
}

// A cancel right after the start: the file at work is written whole or not
// at all, the files after it are not begun, and nothing half written stays.
TEST_F(BatchWindowTest, ACancelLeavesNoHalfWrittenFile) {
    std::string big;
    for (int i = 1; i <= 20000; ++i)
        big += std::to_string(i) + "\r\n00:00:01,000 --> 00:00:02,000\r\nTekst numer " + std::to_string(i) + "\r\n\r\n";
    QStringList sources;
    for (int i = 0; i < 4; ++i) sources << writeFile(QStringLiteral("f%1.srt").arg(i), big);
    openPanel();
    panel()->addSources(sources);
    chooseTarget(SubtitleFormat::Mpl2);
    QTest::mouseClick(panel()->confirm, Qt::LeftButton);
    ASSERT_EQ(panel()->mode(), BatchPanel::Mode::Working);
    EXPECT_TRUE(panel()->cancel->hasFocus());
    QTest::keyClick(panel()->cancel, Qt::Key_Escape);
    EXPECT_FALSE(panel()->cancel->isEnabled());
    EXPECT_EQ(panel()->status->text(), Q("Przerywanie po bieżącym pliku…"));
    ASSERT_TRUE(waitForResults());
    const auto& results = w->convertPage()->batch->results();
    ASSERT_EQ(results.size(), 4U);
    std::string expected;
    for (int i = 1; i <= 20000; ++i) expected += "[10][20]Tekst numer " + std::to_string(i) + "\r\n";
    int converted = 0;
    for (int i = 0; i < 4; ++i) {
        const QString out = pathInFolder(QStringLiteral("f%1.txt").arg(i));
        if (results[i].outcome == BatchOutcome::Converted) {
            ++converted;
            EXPECT_EQ(readBytes(out), expected) << i;
        } else {
            EXPECT_EQ(results[i].outcome, BatchOutcome::Cancelled) << i;
            EXPECT_FALSE(QFileInfo::exists(out)) << i;
        }
    }
    EXPECT_LE(converted, 1);
    EXPECT_EQ(resultRows().last(), Q("f3.srt: przerwano, nic nie zapisano."));
    EXPECT_EQ(QDir(pathInFolder(QString())).entryList(QDir::Files | QDir::Hidden).size(), 4 + converted);
}

// At the designed size the controls stand where they were drawn; a larger
// window gives its growth to the lists, and the controls beside and below
// them keep their distance to the panel's edges.
TEST_F(BatchWindowTest, ThePanelGrowsWithTheWindow) {
    const QString a = writeFile("a.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n");
    openPanel();
    panel()->addSources({a});
    BatchPanel* p = panel();
    const QSize design = w->outerSize();
    struct Case {
        const char* name;
        QWidget* widget;
        QRect designed;
        int anchors;  // the edges it keeps its distance to; both sides: it stretches
    };
    const Case choosing[] = {
        {"panel", p, {8, 6, 539, 277}, akLeft | akTop | akRight | akBottom},
        {"files", p->files, {12, 30, 320, 150}, akLeft | akTop | akRight | akBottom},
        {"addFiles", p->addFiles, {342, 30, 185, 27}, akRight | akTop},
        {"remove", p->remove, {342, 92, 185, 27}, akRight | akTop},
        {"target", p->target, {447, 126, 80, 24}, akRight | akTop},
        {"rate", p->rate, {447, 156, 80, 24}, akRight | akTop},
        {"beside", p->beside, {12, 186, 515, 20}, akLeft | akRight | akBottom},
        {"intoFolder", p->intoFolder, {12, 210, 150, 20}, akLeft | akBottom},
        {"folder", p->folder, {162, 208, 265, 24}, akLeft | akRight | akBottom},
        {"browse", p->browse, {433, 207, 94, 26}, akRight | akBottom},
        {"cancel", p->cancel, {12, 240, 96, 30}, akLeft | akBottom},
        {"confirm", p->confirm, {431, 240, 96, 30}, akRight | akBottom},
    };
    const Case done[] = {
        {"status", p->status, {12, 30, 515, 18}, akLeft | akTop | akRight},
        {"results", p->results, {12, 52, 515, 181}, akLeft | akTop | akRight | akBottom},
        {"confirm", p->confirm, {431, 240, 96, 30}, akRight | akBottom},
    };
    const auto check = [&](const Case* cases, std::size_t count, QSize growth) {
        for (std::size_t i = 0; i < count; ++i) {
            const Case& c = cases[i];
            QRect expected = c.designed;
            if (c.anchors & akRight) {
                if (c.anchors & akLeft)
                    expected.setWidth(expected.width() + growth.width());
                else
                    expected.translate(growth.width(), 0);
            }
            if (c.anchors & akBottom) {
                if (c.anchors & akTop)
                    expected.setHeight(expected.height() + growth.height());
                else
                    expected.translate(0, growth.height());
            }
            // On the panel, whatever box of it holds the control.
            const QRect actual =
                c.widget == p ? p->geometry() : QRect(c.widget->mapTo(p, QPoint(0, 0)), c.widget->size());
            EXPECT_EQ(actual, expected) << c.name << " grown by " << growth.width() << "x" << growth.height();
        }
    };
    for (const QSize growth : {QSize(0, 0), QSize(200, 100), QSize(0, 0)}) {
        w->resizeOuter(design.width() + growth.width(), design.height() + growth.height());
        QCoreApplication::processEvents();
        check(choosing, std::size(choosing), growth);
    }
    QTest::mouseClick(p->confirm, Qt::LeftButton);
    ASSERT_TRUE(waitForResults());
    for (const QSize growth : {QSize(0, 0), QSize(200, 100)}) {
        w->resizeOuter(design.width() + growth.width(), design.height() + growth.height());
        QCoreApplication::processEvents();
        check(done, std::size(done), growth);
    }
}

}  // namespace
}  // namespace vorin::test
