// SPDX-License-Identifier: GPL-3.0-or-later
// The movie data panel's "O&dczyt danych z pliku filmowego": a video file the
// test writes itself is measured into the panel's fields, in red; a cancelled
// dialog or a file that cannot be measured leaves the fields as they were.

#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include "UiTestSupport.h"
#include "convert/Convert.h"
#include "media/AviWriter.h"

namespace vorin::test {
namespace {

using Call = ScriptedDialogs::Call;

const QColor kRed(255, 0, 0);

QColor TextColour(const QLineEdit* field) { return field->palette().color(QPalette::Active, QPalette::Text); }

class VideoData : public WindowTest {
protected:
    // A new window, so that each case starts from the panel's first showing.
    void restart() {
        window.reset();
        window = std::make_unique<MainWindow>(dialogs);
        w = window.get();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }

    QString writeAvi(const QString& name, const vorin::testing::AviLayout& layout) {
        return writeFile(name, vorin::testing::AviBytes(layout));
    }

    // Shows the panel as the page's own opener shows it.
    void openPanelOn(int page) {
        w->pageControl()->setCurrentIndex(page);
        switch (page) {
            case kConvertPage:
                w->showMovieDataPanel(MovieDataUse::ConvertFrameRate);
                break;
            case kJoinSplitPage:
                w->showMovieDataPanel(MovieDataUse::SourcePartData, 1);
                break;
            default:
                w->showMovieDataPanel(MovieDataUse::CorrectionFrameRate);
                break;
        }
        ASSERT_TRUE(w->movieData()->isVisible());
    }

    // Clicks readVideo and checks the dialog it asked with.
    void clickReadVideo(const char* where) {
        const std::size_t before = dialogs.callCount();
        QTest::mouseClick(w->movieData()->readVideo, Qt::LeftButton);
        ASSERT_GT(dialogs.callCount(), before) << where;
        const Call& open = dialogs.calls[before];
        EXPECT_EQ(open.kind, Call::Open) << where;
        EXPECT_EQ(open.title, Q("Otwórz plik filmowy")) << where;
        EXPECT_EQ(open.filter, Q("Pliki filmowe AVI (*.avi)|*.avi")) << where;
    }
};

TEST_F(VideoData, AMeasuredVideoFillsThePagesFieldsInRed) {
    struct Case {
        const char* name;
        int page;
        vorin::testing::AviLayout layout;
        const char* rate;    // rate afterwards, or nullptr when untouched
        const char* ms;      // duration afterwards, or nullptr when untouched
        const char* frames;  // frames afterwards, or nullptr when untouched
    };
    const Case cases[] = {
        {"Convert, 24000/1001", kConvertPage, {1000, 1001, 24000}, "  23.976", nullptr, nullptr},
        {"Convert, 25", kConvertPage, {1500, 1, 25}, "  25.000", nullptr, nullptr},
        {"Correction, 24000/1001", kCorrectionPage, {1000, 1001, 24000}, "  23.976", nullptr, nullptr},
        {"Join/split, 25", kJoinSplitPage, {1500, 1, 25}, nullptr, "60000", "1500"},
        {"Join/split, 24000/1001", kJoinSplitPage, {1000, 1001, 24000}, nullptr, "41708", "1000"},
    };
    for (const Case& c : cases) {
        restart();
        openPanelOn(c.page);
        const MovieDataPanel& d = *w->movieData();
        const QString rateBefore = d.rate->text();
        const QString msBefore = d.duration->text();
        const QString framesBefore = d.frames->text();
        const QColor black(0, 0, 0);
        dialogs.answerOpen(writeAvi("film.avi", c.layout));
        const std::size_t before = dialogs.callCount();
        clickReadVideo(c.name);
        EXPECT_TRUE(dialogs.messagesSince(before).empty()) << c.name;

        auto expectField = [&](const QLineEdit* field, const char* expected, const QString& old) {
            if (expected) {
                EXPECT_EQ(field->text(), Q(expected)) << c.name;
                EXPECT_EQ(TextColour(field), kRed) << c.name;
            } else {
                EXPECT_EQ(field->text(), old) << c.name;
                EXPECT_NE(TextColour(field), kRed) << c.name;
            }
        };
        expectField(d.rate, c.rate, rateBefore);
        expectField(d.duration, c.ms, msBefore);
        expectField(d.frames, c.frames, framesBefore);
        // Nothing is taken before the user confirms.
        EXPECT_EQ(w->frameRate(), 0.0) << c.name;
        EXPECT_TRUE(d.isVisible()) << c.name;

        // The next opening of the panel shows its fields in black again.
        openPanelOn(c.page);
        for (const QLineEdit* field : {d.rate, d.duration, d.frames})
            if (field->isEnabled()) {
                EXPECT_EQ(TextColour(field), black) << c.name;
            }
    }
}

TEST_F(VideoData, ConfirmingTheMeasuredRateConvertsAtIt) {
    const std::string tm = "00:00:05:Hello\r\n00:01:00:Hi\r\n";
    openOnConvertPage(writeFile("rate.txt", tm));
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);  // TM to MDVD asks for the rate
    ASSERT_TRUE(w->movieData()->isVisible());
    dialogs.answerOpen(writeAvi("film.avi", {1000, 1001, 24000}));
    clickReadVideo("convert");
    ASSERT_EQ(w->movieData()->rate->text(), Q("  23.976"));

    // With nothing to re-run, the confirmed rate stays to be seen.
    w->convertPage()->waitingTarget = SubtitleFormat::None;
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    EXPECT_EQ(w->frameRate(), 23.976);
    EXPECT_TRUE(w->movieData()->isHidden());

    // Confirmed from the button that started it, the conversion runs at that rate.
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    ASSERT_EQ(w->convertPage()->state, ConvertPage::State::Converted);  // the rate was still set: no question this time
    const LineList expected = vorin::ConvertToMDVD(LineList::fromBytes(tm), SubtitleFormat::Tm, 23.976, {}).lines;
    EXPECT_EQ(w->convertPage()->resultView->lines(), expected);
    EXPECT_EQ(w->frameRate(), 0.0);

    w->convertPage()->resultView->clearLines();
    w->convertPage()->state = ConvertPage::State::TimedOpened;
    w->updateActionButton();
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    ASSERT_TRUE(w->movieData()->isVisible());
    dialogs.answerOpen(pathInFolder("film.avi"));
    clickReadVideo("convert again");
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    EXPECT_EQ(w->convertPage()->resultView->lines(), expected);
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Converted);
}

// The video is measured off the window's thread: what was waiting to be done
// in the window (a redraw, a timer) is done before the measure comes back.
TEST_F(VideoData, TheWindowGoesOnWhileAVideoIsMeasured) {
    openOnConvertPage(writeFile("rate.txt", "00:00:05:Hello\r\n00:01:00:Hi\r\n"));
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    ASSERT_TRUE(w->movieData()->isVisible());
    bool handled = false;
    QTimer::singleShot(0, w, [&handled] { handled = true; });
    w->measureVideo(writeAvi("film.avi", {1000, 1001, 24000}));
    EXPECT_TRUE(handled) << "the window's events wait until the video is measured";
    EXPECT_EQ(w->movieData()->rate->text(), Q("  23.976"));
}

TEST_F(VideoData, ACancelledDialogOrAnUnmeasurableFileChangesNothing) {
    struct Case {
        const char* name;
        int page;
        std::optional<std::string> bytes;  // nothing: the file does not exist
        bool cancel;
    };
    const std::string avi = vorin::testing::AviBytes({1500, 1, 25});
    const Case cases[] = {
        {"cancelled on Convert", kConvertPage, avi, true},
        {"cancelled on Join/split", kJoinSplitPage, avi, true},
        {"cancelled on Correction", kCorrectionPage, avi, true},
        {"missing file", kConvertPage, std::nullopt, false},
        {"text file named .avi", kConvertPage, std::string("{1}{2}Not a film\r\n"), false},
        {"empty file", kJoinSplitPage, std::string(), false},
        {"headers cut short", kConvertPage, avi.substr(0, 40), false},
        {"headers cut short, Join/split", kJoinSplitPage, avi.substr(0, 40), false},
        {"length 0", kCorrectionPage, vorin::testing::AviBytes({0, 1, 25}), false},
        {"length 0, Join/split", kJoinSplitPage, vorin::testing::AviBytes({0, 1, 25}), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        restart();
        openPanelOn(c.page);
        MovieDataPanel& d = *w->movieData();
        // Something the user typed, which must survive.
        if (d.rate->isEnabled()) d.rate->setText(Q(" 29,97"));
        if (d.duration->isEnabled()) {
            d.duration->setText(Q("12345"));
            d.frames->setText(Q("300"));
        }
        const QString texts[3] = {d.rate->text(), d.duration->text(), d.frames->text()};
        const QColor colours[3] = {TextColour(d.rate), TextColour(d.duration), TextColour(d.frames)};

        const QString path = pathInFolder(QString("video%1.avi").arg(n++));
        if (c.bytes) writeFile(QFileInfo(path).fileName(), *c.bytes);
        if (c.cancel)
            dialogs.cancelNext();
        else
            dialogs.answerOpen(path);
        const std::size_t before = dialogs.callCount();
        clickReadVideo(c.name);

        const auto messages = dialogs.messagesSince(before);
        if (c.cancel) {
            EXPECT_TRUE(messages.empty()) << c.name;
        } else {
            ASSERT_EQ(messages.size(), 1u) << c.name;
            EXPECT_EQ(messages[0].messageKind, MessageKind::Error) << c.name;
            EXPECT_EQ(messages[0].text, Q("  Nie można odczytać danych z pliku filmowego!!!  ")) << c.name;
            EXPECT_FALSE(messages[0].detail.isEmpty()) << c.name;
        }
        const QLineEdit* fields[3] = {d.rate, d.duration, d.frames};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(fields[i]->text(), texts[i]) << c.name << " field " << i;
            EXPECT_EQ(TextColour(fields[i]), colours[i]) << c.name << " field " << i;
        }
        EXPECT_TRUE(d.isVisible()) << c.name;
        EXPECT_EQ(w->frameRate(), 0.0) << c.name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name;
    }
}

}  // namespace
}  // namespace vorin::test
