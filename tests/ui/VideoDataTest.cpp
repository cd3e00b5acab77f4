// The movie data panel's "O&dczyt danych z pliku filmowego": a video file the
// test writes itself is measured into the panel's fields, in red; a cancelled
// dialog or a file that cannot be measured leaves the fields as they were.

#include <QFileInfo>
#include <QTest>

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
    void Restart() {
        window.reset();
        window = std::make_unique<TFOG>(dialogs);
        w = window.get();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }

    QString WriteAvi(const QString& name, const vorin::testing::AviLayout& layout) {
        return WriteFile(name, vorin::testing::AviBytes(layout));
    }

    // Shows the panel as the page's own opener shows it.
    void OpenPanelOn(int page) {
        w->Stronnik->setCurrentIndex(page);
        switch (page) {
        case kKonwertuj: w->ShowMovieDataPanel(MovieDataUse::ConvertFrameRate); break;
        case kPolacz: w->ShowMovieDataPanel(MovieDataUse::SourcePartData, 1); break;
        default: w->ShowMovieDataPanel(MovieDataUse::CorrectionFrameRate); break;
        }
        ASSERT_TRUE(w->DanePan->isVisible());
    }

    // Clicks WezDane and checks the dialog it asked with.
    void ClickWezDane(const char* where) {
        const std::size_t before = dialogs.CallCount();
        QTest::mouseClick(w->DanePan->WezDane, Qt::LeftButton);
        ASSERT_GT(dialogs.CallCount(), before) << where;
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
        const char* rate;    // Edit4 afterwards, or nullptr when untouched
        const char* ms;      // Edit5 afterwards, or nullptr when untouched
        const char* frames;  // Edit6 afterwards, or nullptr when untouched
    };
    const Case cases[] = {
        {"Convert, 24000/1001", kKonwertuj, {1000, 1001, 24000}, "  23.976", nullptr, nullptr},
        {"Convert, 25", kKonwertuj, {1500, 1, 25}, "  25.000", nullptr, nullptr},
        {"Correction, 24000/1001", kKorekcja, {1000, 1001, 24000}, "  23.976", nullptr, nullptr},
        {"Join/split, 25", kPolacz, {1500, 1, 25}, nullptr, "60000", "1500"},
        {"Join/split, 24000/1001", kPolacz, {1000, 1001, 24000}, nullptr, "41708", "1000"},
    };
    for (const Case& c : cases) {
        Restart();
        OpenPanelOn(c.page);
        const TDanePan& d = *w->DanePan;
        const QString rateBefore = d.Edit4->text();
        const QString msBefore = d.Edit5->text();
        const QString framesBefore = d.Edit6->text();
        const QColor black(0, 0, 0);
        dialogs.AnswerOpen(WriteAvi("film.avi", c.layout));
        const std::size_t before = dialogs.CallCount();
        ClickWezDane(c.name);
        EXPECT_TRUE(dialogs.MessagesSince(before).empty()) << c.name;

        auto expectField = [&](const QLineEdit* field, const char* expected, const QString& old) {
            if (expected) {
                EXPECT_EQ(field->text(), Q(expected)) << c.name;
                EXPECT_EQ(TextColour(field), kRed) << c.name;
            } else {
                EXPECT_EQ(field->text(), old) << c.name;
                EXPECT_NE(TextColour(field), kRed) << c.name;
            }
        };
        expectField(d.Edit4, c.rate, rateBefore);
        expectField(d.Edit5, c.ms, msBefore);
        expectField(d.Edit6, c.frames, framesBefore);
        // Nothing is taken before the user confirms.
        EXPECT_EQ(w->FrameRate, 0.0) << c.name;
        EXPECT_TRUE(d.isVisible()) << c.name;

        // The next opening of the panel shows its fields in black again.
        OpenPanelOn(c.page);
        for (const QLineEdit* field : {d.Edit4, d.Edit5, d.Edit6})
            if (field->isEnabled()) {
                EXPECT_EQ(TextColour(field), black) << c.name;
            }
    }
}

TEST_F(VideoData, ConfirmingTheMeasuredRateConvertsAtIt) {
    const std::string tm = "00:00:05:Hello\r\n00:01:00:Hi\r\n";
    OpenOnConvertPage(WriteFile("rate.txt", tm));
    QTest::mouseClick(w->Navi, Qt::LeftButton);  // TM to MDVD asks for the rate
    ASSERT_TRUE(w->DanePan->isVisible());
    dialogs.AnswerOpen(WriteAvi("film.avi", {1000, 1001, 24000}));
    ClickWezDane("convert");
    ASSERT_EQ(w->DanePan->Edit4->text(), Q("  23.976"));

    // With nothing to re-run, the confirmed rate stays to be seen.
    w->ResumeButton = 0;
    QTest::mouseClick(w->DanePan->OkKlat, Qt::LeftButton);
    EXPECT_EQ(w->FrameRate, 23.976);
    EXPECT_TRUE(w->DanePan->isHidden());

    // Confirmed from the button that started it, the conversion runs at that rate.
    QTest::mouseClick(w->Navi, Qt::LeftButton);
    ASSERT_EQ(w->Konwertuj->Tag, 2);  // the rate was still set: no question this time
    const LineList expected = vorin::ConvertToMDVD(LineList::FromBytes(tm), sfTM, 23.976, {}).lines;
    EXPECT_EQ(w->Edit2->Lines(), expected);
    EXPECT_EQ(w->FrameRate, 0.0);

    w->Edit2->Clear();
    w->Konwertuj->Tag = 4;
    w->UpdateActionButton();
    QTest::mouseClick(w->Navi, Qt::LeftButton);
    ASSERT_TRUE(w->DanePan->isVisible());
    dialogs.AnswerOpen(PathInFolder("film.avi"));
    ClickWezDane("convert again");
    QTest::mouseClick(w->DanePan->OkKlat, Qt::LeftButton);
    EXPECT_EQ(w->Edit2->Lines(), expected);
    EXPECT_EQ(w->Konwertuj->Tag, 2);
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
        {"cancelled on Convert", kKonwertuj, avi, true},
        {"cancelled on Join/split", kPolacz, avi, true},
        {"cancelled on Correction", kKorekcja, avi, true},
        {"missing file", kKonwertuj, std::nullopt, false},
        {"text file named .avi", kKonwertuj, std::string("{1}{2}Not a film\r\n"), false},
        {"empty file", kPolacz, std::string(), false},
        {"headers cut short", kKonwertuj, avi.substr(0, 40), false},
        {"headers cut short, Join/split", kPolacz, avi.substr(0, 40), false},
        {"length 0", kKorekcja, vorin::testing::AviBytes({0, 1, 25}), false},
        {"length 0, Join/split", kPolacz, vorin::testing::AviBytes({0, 1, 25}), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        Restart();
        OpenPanelOn(c.page);
        TDanePan& d = *w->DanePan;
        // Something the user typed, which must survive.
        if (d.Edit4->isEnabled()) d.Edit4->setText(Q(" 29,97"));
        if (d.Edit5->isEnabled()) {
            d.Edit5->setText(Q("12345"));
            d.Edit6->setText(Q("300"));
        }
        const QString texts[3] = {d.Edit4->text(), d.Edit5->text(), d.Edit6->text()};
        const QColor colours[3] = {TextColour(d.Edit4), TextColour(d.Edit5), TextColour(d.Edit6)};

        const QString path = PathInFolder(QString("video%1.avi").arg(n++));
        if (c.bytes) WriteFile(QFileInfo(path).fileName(), *c.bytes);
        if (c.cancel) dialogs.CancelNext();
        else dialogs.AnswerOpen(path);
        const std::size_t before = dialogs.CallCount();
        ClickWezDane(c.name);

        const auto messages = dialogs.MessagesSince(before);
        if (c.cancel) {
            EXPECT_TRUE(messages.empty()) << c.name;
        } else {
            ASSERT_EQ(messages.size(), 1u) << c.name;
            EXPECT_EQ(messages[0].messageKind, MessageKind::Error) << c.name;
            EXPECT_EQ(messages[0].text, Q("  Nie można odczytać danych z pliku filmowego!!!  ")) << c.name;
            EXPECT_FALSE(messages[0].detail.isEmpty()) << c.name;
        }
        const QLineEdit* fields[3] = {d.Edit4, d.Edit5, d.Edit6};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(fields[i]->text(), texts[i]) << c.name << " field " << i;
            EXPECT_EQ(TextColour(fields[i]), colours[i]) << c.name << " field " << i;
        }
        EXPECT_TRUE(d.isVisible()) << c.name;
        EXPECT_EQ(w->FrameRate, 0.0) << c.name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name;
    }
}

}  // namespace
}  // namespace vorin::test
