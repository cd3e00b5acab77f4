// SPDX-License-Identifier: GPL-3.0-or-later
// The Correction page from "&Otwórz" to "Z&apisz": opening a subtitle file,
// the time offset panel and its checks, the shifts of SR and TM texts and of
// MDVD texts through the movie data panel, saving; the buttons the panels
// disable and give back, and files that cannot be read, recognised or written.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "UiTestSupport.h"

namespace vorin::test {
namespace {

using S = CorrectionPage::State;

using Call = ScriptedDialogs::Call;
using Lines = std::vector<std::string>;

// Copies the view's lines into owned strings, so they can be compared with a brace list of
// expected lines and do not depend on what the view shows later.
Lines LinesOf(const TextView* view) {
    Lines lines;
    for (std::size_t i = 0; i < view->lines().size(); ++i) lines.emplace_back(view->lines()[i]);
    return lines;
}

// Builds the byte form a saved file is compared with. The last line gets its CRLF too, so {"a",
// "b"} gives "a\r\nb\r\n", and an empty list gives an empty string.
std::string Bytes(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The four offset fields, as typed.
struct Offset {
    const char* hours;
    const char* minutes;
    const char* seconds;
    const char* milliseconds;
    // Because of the default, a four-value initialiser such as {"0", "0", "1", "0"} adds; a
    // subtraction has to give the fifth value.
    int direction = 0;  // shiftPanel->direction: 0 "Dodaj", 1 "Odejmij"
};

// Fixture for the page: it brings the Correction tab to the front and supplies the moves the tests
// share. The expect... helpers take the case name, since most tests run a table of cases in one
// window and a failure must say which row it belongs to.
class CorrectionPageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        w->pageControl()->setCurrentIndex(kCorrectionPage);
    }

    // Opens a file through the page's own open: mainAction in states 0 and 3,
    // alternatives[0] in state 1, alternatives[1] in state 2.
    void openOnPage(const QString& path) {
        // The answer has to be queued before the click, because the click runs the dialog and
        // returns after it has been answered.
        dialogs.answerOpen(path);
        // The main action opens a file in two of the four states; in the others it would shift or
        // save, so the open action is found among the alternatives. They are clicked in code,
        // without alternativesButton having shown them first. A test that assigns the state by
        // hand therefore also chooses the button used here.
        switch (w->correctionPage()->state) {
            case S::Opened:
                w->alternatives()[0]->click();
                break;
            case S::Shifted:
                w->alternatives()[1]->click();
                break;
            default:
                QTest::mouseClick(w->mainAction(), Qt::LeftButton);
                break;
        }
    }

    // Replaces all four texts and the direction, so nothing typed for an earlier case carries over
    // into the next one.
    void typeOffset(const Offset& offset) {
        ShiftPanel& p = *w->correctionPage()->shiftPanel;
        p.hours->setText(Q(offset.hours));
        p.minutes->setText(Q(offset.minutes));
        p.seconds->setText(Q(offset.seconds));
        p.milliseconds->setText(Q(offset.milliseconds));
        p.direction->setCurrentIndex(offset.direction);
    }

    // The order is hours, minutes, seconds, milliseconds, the same as in the `cleaned` lists of
    // the test tables.
    QStringList fieldTexts() const {
        const ShiftPanel& p = *w->correctionPage()->shiftPanel;
        return {p.hours->text(), p.minutes->text(), p.seconds->text(), p.milliseconds->text()};
    }

    // The panel as the shift leaves it while it waits for the user.
    void expectShiftPanelUp(bool tm, const char* where) {
        EXPECT_TRUE(w->correctionPage()->shiftPanel->isVisible()) << where;
        EXPECT_EQ(w->correctionPage()->shiftPanel->milliseconds->isEnabled(), !tm) << where;
        EXPECT_FALSE(w->mainAction()->isEnabled()) << where;
        EXPECT_FALSE(w->alternativesButton()->isEnabled()) << where;
        EXPECT_TRUE(w->pageControl()->isEnabled()) << where;
    }

    // The page after the panel closed, whichever way.
    void expectPanelsDown(const char* where) {
        EXPECT_TRUE(w->correctionPage()->shiftPanel->isHidden()) << where;
        EXPECT_TRUE(w->movieData()->isHidden()) << where;
        EXPECT_TRUE(w->correctionPage()->shiftPanel->milliseconds->isEnabled()) << where;
        EXPECT_TRUE(w->mainAction()->isEnabled()) << where;
        EXPECT_TRUE(w->mainAction()->isVisible()) << where;
        EXPECT_TRUE(w->alternativesButton()->isEnabled()) << where;
        EXPECT_TRUE(w->pageControl()->isEnabled()) << where;
        EXPECT_TRUE(w->progressBar()->isHidden()) << where;
    }

    // Runs vorin-cli shift on `source` into `target`.
    void runCliShift(const QString& source, const char* by, const char* fps, const QString& target) {
        const QString cli = QDir(QStringLiteral(VORIN_BINARY_DIR)).filePath("vorin-cli");
        ASSERT_TRUE(QFile::exists(cli));
        QStringList args = {"shift", "--by", by};
        // A null `fps` leaves the option out; the table gives a rate for the MDVD cases and null
        // for the rest.
        if (fps) args << "--fps" << fps;
        args << source << "-o" << target;
        QProcess run;
        run.start(cli, args);
        ASSERT_TRUE(run.waitForFinished(30000));
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    }
};

// Takes one source per row through open, shift and save, and checks the saved bytes twice: against
// the expected lines and against what vorin-cli makes of the same source. Each row ends in the
// Saved state, where the main action opens again, so the next row can start without a reset.
TEST_F(CorrectionPageTest, EachFormatGoesFromOpenThroughShiftToSave) {
    struct Case {
        const char* name;
        std::string source;
        SubtitleFormat format;
        // Typed into the panel as it stands, stray blanks included. `cliOffset` below is the same
        // offset in the notation of the command line, with a leading minus for a subtraction.
        Offset offset;
        const char* fps;  // typed into the movie data panel (MDVD only)
        const char* cliOffset;
        // Blanks are trimmed and short milliseconds are filled with zeros on the right, as a
        // decimal fraction: "5" becomes "500" and "25" becomes "250".
        Lines cleaned;  // the offset fields after the shift
        // In TM, MDVD and MPL2 the lines without usable times are gone from the result and the
        // blanks around a line are trimmed. SR keeps its numbers, its blank lines and the blanks
        // around " Tekst ", but loses the "X1:10" after the times.
        Lines result;
    };
    // SR: 58,600 s plus 2,5 s is 00:01:01,100; taking 5 s from a start at 3 s stops at zero while
    // the end goes from 6 s to 1 s. MDVD at 25: 1,5 s are 37,5 frames, taken as 38, so 100 becomes
    // 138. MPL2: 1,25 s are 12,5 tenths, taken as 12, so 10 becomes 22. MDVD at 23,976: 4 s are
    // 95,904 frames, taken as 96, so 80 stops at 0 and 150 becomes 54.
    const Case cases[] = {
        {"SR, add",
         "1\r\n00:00:58,600 --> 00:01:01,000\r\n Tekst \r\n\r\n2\r\n00:00:03,000 --> 00:00:06,000 X1:10\r\ndrugi\r\n",
         SubtitleFormat::Sr,
         {" 0", "0 ", "2", "5"},
         nullptr,
         "0:0:2,5",
         {"0", "0", "2", "500"},
         {"1", "00:01:01,100 --> 00:01:03,500", " Tekst ", "", "2", "00:00:05,500 --> 00:00:08,500", "drugi"}},
        {"SR, subtract below zero",
         "1\r\n00:00:03,000 --> 00:00:06,000\r\nA\r\n",
         SubtitleFormat::Sr,
         {"00", "00", "05", "000", 1},
         nullptr,
         "-0:0:5",
         {"00", "00", "05", "000"},
         {"1", "00:00:00,000 --> 00:00:01,000", "A"}},
        {"TM, milliseconds ignored",
         "00:00:10:Tekst\r\nline without times\r\n1:2:3:abc\r\n00:00:00:\r\n",
         SubtitleFormat::Tm,
         {"0", "0", "5", "123"},
         nullptr,
         "0:0:5,123",
         {"0", "0", "5", "123"},
         {"00:00:15:Tekst", "01:02:08:abc", "00:00:00:"}},
        {"MDVD, add at 25",
         "{100}{150}Tekst\r\n\r\n{100}\r\n  {1}{2}{y:i}Tekst z  spacjami \r\n",
         SubtitleFormat::Mdvd,
         {"0", "0", "1", "5"},
         "25",
         "0:0:1,5",
         {"0", "0", "1", "500"},
         {"{138}{188}Tekst", "{39}{40}{y:i}Tekst z  spacjami"}},
        {"MPL2, add in tenths: 250 ms are 2",
         "[10][25]/Ala|ma\r\nno times\r\n  [30][]b  \r\n",
         SubtitleFormat::Mpl2,
         {"0", "0", "1", "25"},
         nullptr,
         "0:0:1,25",
         {"0", "0", "1", "250"},
         {"[22][37]/Ala|ma", "[42][]b"}},
        {"MDVD, subtract at 23,976",
         "{80}{150}x\r\n{2000}{2100}y\r\n",
         SubtitleFormat::Mdvd,
         {"0", "0", "4", "0", 1},
         " 23,976 ",
         "-0:0:4",
         {"0", "0", "4", "000"},
         {"{0}{54}x", "{1904}{2004}y"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString source = writeFile(QString("source%1.txt").arg(n), c.source);
        const QString fromWindow = pathInFolder(QString("window%1.txt").arg(n));
        // The counter moves on here, in the last of the three names, so the source, window and cli
        // files of one row share a number.
        const QString fromCli = pathInFolder(QString("cli%1.txt").arg(n++));

        // Open.
        ASSERT_EQ(w->mainAction()->text(), Q("&Otwórz")) << c.name;
        // Marks the place in the dialog record where this row begins. It finds the open dialog
        // just below and, after saving, shows that the whole row brought up no message.
        const std::size_t before = dialogs.callCount();
        openOnPage(source);
        // Stops the test before the record is indexed, in case the click brought up no dialog.
        ASSERT_GT(dialogs.callCount(), before);
        const Call& open = dialogs.calls[before];
        EXPECT_EQ(open.kind, Call::Open);
        EXPECT_EQ(open.title, Q("Otwórz plik z podpisami"));
        EXPECT_EQ(open.filter, Q("Podpisy MDVD, TM (*.txt) SR (*.srt)|*.TXT;*.SRT|Podpisy WebVTT, ASS/SSA (*.vtt *.ass "
                                 "*.ssa)|*.vtt;*.ass;*.ssa"));
        EXPECT_EQ(w->correctionPage()->format, c.format) << c.name;
        EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Opened) << c.name;
        EXPECT_EQ(w->mainAction()->text(), Q("&Dodaj/Odejmij")) << c.name;
        // Opening recognises the format but leaves the text as it was: lines without times and
        // stray blanks are still in view and go away with the shift.
        EXPECT_EQ(w->correctionPage()->textView->lines(), LineList::fromBytes(c.source)) << c.name;

        // The offset panel.
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        expectShiftPanelUp(c.format == SubtitleFormat::Tm, c.name);
        typeOffset(c.offset);
        QTest::mouseClick(w->correctionPage()->shiftPanel->confirm, Qt::LeftButton);
        // The fields are rewritten as soon as the offset is confirmed. For MDVD that is before the
        // frame rate is known and before any line has moved.
        EXPECT_EQ(fieldTexts(), (QStringList{Q(c.cleaned[0].c_str()), Q(c.cleaned[1].c_str()), Q(c.cleaned[2].c_str()),
                                             Q(c.cleaned[3].c_str())}))
            << c.name;

        // MDVD times are frame numbers, so an offset in seconds needs a frame rate before it can
        // be applied. The other formats shift straight from the offset panel.
        if (c.format == SubtitleFormat::Mdvd) {
            // The frame rate first; the text is not shifted yet.
            const MovieDataPanel& d = *w->movieData();
            EXPECT_TRUE(d.isVisible()) << c.name;
            EXPECT_TRUE(w->correctionPage()->shiftPanel->isHidden()) << c.name;
            EXPECT_EQ(d.heading->text(), Q("Podaj dane dotyczące filmu:")) << c.name;
            EXPECT_EQ(d.rate->text(), Q("     25")) << c.name;
            EXPECT_TRUE(d.rate->isEnabled()) << c.name;
            // The shift needs the rate alone, so the other two fields of the movie data panel are
            // off.
            EXPECT_FALSE(d.duration->isEnabled()) << c.name;
            EXPECT_FALSE(d.frames->isEnabled()) << c.name;
            // This panel also locks the tabs, which the offset panel leaves enabled;
            // expectPanelsDown checks below that they come back.
            EXPECT_FALSE(w->pageControl()->isEnabled()) << c.name;
            EXPECT_FALSE(w->mainAction()->isEnabled()) << c.name;
            EXPECT_FALSE(w->alternativesButton()->isEnabled()) << c.name;
            EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Opened) << c.name;
            EXPECT_EQ(w->correctionPage()->textView->lines(), LineList::fromBytes(c.source)) << c.name;
            w->movieData()->rate->setText(Q(c.fps));
            QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
            // The expected rate is read from the typed text with ReadFrameRate, which takes the
            // blanks and the decimal comma of " 23,976 ".
            double typed = 0;
            ASSERT_TRUE(ReadFrameRate(c.fps, typed));
            EXPECT_EQ(w->frameRate(), typed) << c.name;  // it stays set on this page
        }
        expectPanelsDown(c.name);
        EXPECT_EQ(LinesOf(w->correctionPage()->textView), c.result) << c.name;
        EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Shifted) << c.name;
        EXPECT_EQ(w->mainAction()->text(), Q("Z&apisz")) << c.name;

        // Save.
        dialogs.answerSave(fromWindow);
        const std::size_t beforeSave = dialogs.callCount();
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        ASSERT_GT(dialogs.callCount(), beforeSave);
        const Call& save = dialogs.calls[beforeSave];
        EXPECT_EQ(save.kind, Call::Save);
        EXPECT_EQ(save.title, Q("Zapisz plik z podpisami"));
        // An SR result is offered as SR first; the dialog opens beside the source.
        EXPECT_EQ(save.filter, Q(c.format == SubtitleFormat::Sr ? "Podpisy SR (*.srt)|*.srt|Podpisy (*.txt)|*.txt"
                                                                : "Podpisy (*.txt)|*.txt"))
            << c.name;
        // The folder is that of the opened file. All files of the test lie in one folder, so
        // `fromWindow` does not show the difference by itself.
        EXPECT_EQ(save.folder, QFileInfo(source).absolutePath()) << c.name;
        EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Saved) << c.name;
        EXPECT_EQ(w->mainAction()->text(), Q("&Otwórz")) << c.name;
        // Counted from before the open, so this covers opening, shifting and saving together.
        EXPECT_TRUE(dialogs.messagesSince(before).empty()) << c.name;

        const std::string saved = readBytes(fromWindow);
        EXPECT_EQ(saved, Bytes(c.result)) << c.name;
        // The tool gets the untouched source and not the window's output, so the comparison below
        // sets two complete shifts side by side.
        runCliShift(source, c.cliOffset, c.fps, fromCli);
        EXPECT_EQ(saved, readBytes(fromCli)) << c.name;
    }
}

// Keeps the offset at 2 s and varies what happens in the movie data panel. A confirmed rate shifts
// the text, a bad one brings a warning and leaves the panel up, and a cancel returns to the opened
// text with nothing moved.
TEST_F(CorrectionPageTest, TheFrameRateOfAnMdvdShiftIsConfirmedRefusedOrCancelled) {
    enum Action { Confirm, ConfirmByEnter, Cancel, CancelByEscape };
    struct Case {
        const char* name;
        const char* typed;
        Action action;
        bool warned;
        Lines result;  // the text afterwards
        CorrectionPage::State state;
    };
    const std::string source = "{100}{150}Tekst\r\n";
    // The shift is 2 s times the rate: at 25 it is 50 frames, so {100}{150} becomes {150}{200}; at
    // 12,5 it is 25 frames, giving {125}{175}. A rate of 0 gives 0 frames but is still accepted,
    // so the page goes on to Shifted with an unchanged text.
    const Case cases[] = {
        {"25", "25", Confirm, false, {"{150}{200}Tekst"}, S::Shifted},
        {"decimal comma, by Enter", " 12,5 ", ConfirmByEnter, false, {"{125}{175}Tekst"}, S::Shifted},
        {"0 moves nothing", "0", Confirm, false, {"{100}{150}Tekst"}, S::Shifted},
        {"letters", "abc", Confirm, true, {"{100}{150}Tekst"}, S::Opened},
        {"two commas", "23,976,5", Confirm, true, {"{100}{150}Tekst"}, S::Opened},
        {"empty", "", Confirm, true, {"{100}{150}Tekst"}, S::Opened},
        {"cancelled", "25", Cancel, false, {"{100}{150}Tekst"}, S::Opened},
        {"cancelled by Esc", "25", CancelByEscape, false, {"{100}{150}Tekst"}, S::Opened},
    };
    for (const Case& c : cases) {
        // Earlier rows end in Shifted or Opened. Setting Empty makes openOnPage use the main
        // action in each row.
        w->correctionPage()->state = CorrectionPage::State::Empty;
        openOnPage(writeFile("mdvd.txt", source));
        ASSERT_EQ(w->correctionPage()->state, CorrectionPage::State::Opened);
        // Removes the rate confirmed in an earlier row. The refused rows then expect 0 here, which
        // shows that a bad text never reached the stored rate.
        w->setFrameRate(0);
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        typeOffset({"0", "0", "2", "0"});
        QTest::mouseClick(w->correctionPage()->shiftPanel->confirm, Qt::LeftButton);
        ASSERT_TRUE(w->movieData()->isVisible()) << c.name;
        w->movieData()->rate->setText(Q(c.typed));

        // Taken once the panel is up, so only a message caused by the action below is counted.
        const std::size_t before = dialogs.callCount();
        switch (c.action) {
            case Confirm:
                QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
                break;
            case ConfirmByEnter:
                // The key goes to the rate field, where the user is typing, so this checks that
                // Enter there does the same as the confirm button.
                QTest::keyClick(w->movieData()->rate, Qt::Key_Return);
                break;
            case Cancel:
                QTest::mouseClick(w->movieData()->cancel, Qt::LeftButton);
                break;
            case CancelByEscape:
                QTest::keyClick(w->movieData()->rate, Qt::Key_Escape);
                break;
        }
        const auto messages = dialogs.messagesSince(before);
        if (c.warned) {
            ASSERT_EQ(messages.size(), 1u) << c.name;
            // A bad frame rate is a warning, while a bad offset in the first panel is reported as
            // an error.
            EXPECT_EQ(messages[0].messageKind, MessageKind::Warning);
            EXPECT_EQ(messages[0].text, Q("  Została wprowadzona niepoprawna wartość!!!  "));
            // The panel stays up with the user's text; nothing has moved.
            EXPECT_TRUE(w->movieData()->isVisible()) << c.name;
            EXPECT_EQ(w->movieData()->rate->text(), Q(c.typed)) << c.name;
            EXPECT_FALSE(w->pageControl()->isEnabled()) << c.name;
            EXPECT_FALSE(w->mainAction()->isEnabled()) << c.name;
            EXPECT_FALSE(w->alternativesButton()->isEnabled()) << c.name;
            EXPECT_EQ(w->frameRate(), 0.0) << c.name;
            EXPECT_EQ(LinesOf(w->correctionPage()->textView), c.result) << c.name;
            // The refused panel is still open. Closing it brings these rows to the same point as
            // the others, so the checks below hold for both branches and the next row starts with
            // no panel up.
            QTest::mouseClick(w->movieData()->cancel, Qt::LeftButton);
        } else {
            EXPECT_TRUE(messages.empty()) << c.name;
        }
        expectPanelsDown(c.name);
        EXPECT_EQ(LinesOf(w->correctionPage()->textView), c.result) << c.name;
        EXPECT_EQ(w->correctionPage()->state, c.state) << c.name;
        EXPECT_EQ(w->mainAction()->text(), Q(c.state == S::Shifted ? "Z&apisz" : "&Dodaj/Odejmij")) << c.name;
    }
}

// Confirms one offset per row. The fields are tidied whether the offset is accepted or not, so the
// user sees what was read. A refusal leaves the panel up and the text unmoved.
TEST_F(CorrectionPageTest, AnOffsetThatIsNoTimeIsRefusedAndTheFieldsShowWhatWasRead) {
    struct Case {
        const char* name;
        SubtitleFormat format;
        Offset typed;
        bool accepted;
        Lines cleaned;
        // Null means the time is not compared: so it is for the refused rows, and for "hours 99",
        // where acceptance is the point.
        const char* firstTime;  // the first time line after an accepted shift
    };
    const std::string sr = "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n";
    const std::string tm = "00:00:01:A\r\n00:00:00:\r\n";
    // Minutes and seconds must be below 60, while 99 hours pass. Milliseconds are filled up to
    // three characters whatever they hold, so "-5" becomes "-50" and "ab" becomes "ab0"; for TM
    // the latter is still accepted because the field is not read. Empty milliseconds count as 0,
    // but empty minutes or seconds are refused. In the first row 1:05:00,500 added to 00:00:01,000
    // gives 01:05:01,500.
    const Case cases[] = {
        {"blanks, short milliseconds",
         SubtitleFormat::Sr,
         {" 1", "5 ", "0", "5"},
         true,
         {"1", "5", "0", "500"},
         "01:05:01,500 --> 01:05:02,500"},
        {"hours 99", SubtitleFormat::Sr, {"99", "0", "0", "0"}, true, {"99", "0", "0", "000"}, nullptr},
        {"empty milliseconds",
         SubtitleFormat::Sr,
         {"0", "0", "1", ""},
         true,
         {"0", "0", "1", "000"},
         "00:00:02,000 --> 00:00:03,000"},
        {"empty minutes", SubtitleFormat::Sr, {"0", "", "0", "0"}, false, {"0", "", "0", "000"}, nullptr},
        {"minutes 60", SubtitleFormat::Sr, {"0", "60", "0", "0"}, false, {"0", "60", "0", "000"}, nullptr},
        {"seconds 75", SubtitleFormat::Sr, {"0", "0", "75", "0"}, false, {"0", "0", "75", "000"}, nullptr},
        {"negative milliseconds", SubtitleFormat::Sr, {"0", "0", "0", "-5"}, false, {"0", "0", "0", "-50"}, nullptr},
        {"letters in the hours", SubtitleFormat::Sr, {"a", "0", "0", "0"}, false, {"a", "0", "0", "000"}, nullptr},
        {"blank seconds", SubtitleFormat::Sr, {"0", "0", "  ", "0"}, false, {"0", "0", "", "000"}, nullptr},
        {"TM does not read the milliseconds",
         SubtitleFormat::Tm,
         {"0", "0", "2", "ab"},
         true,
         {"0", "0", "2", "ab0"},
         "00:00:03:A"},
        {"TM minutes 60", SubtitleFormat::Tm, {"0", "60", "0", "0"}, false, {"0", "60", "0", "000"}, nullptr},
    };
    for (const Case& c : cases) {
        const std::string& source = c.format == SubtitleFormat::Tm ? tm : sr;
        w->correctionPage()->state = CorrectionPage::State::Empty;
        openOnPage(writeFile("offset.txt", source));
        // The choice of time line and the expected state of the milliseconds field both depend on
        // the format, so a wrongly recognised file ends the test here.
        ASSERT_EQ(w->correctionPage()->format, c.format) << c.name;
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        typeOffset(c.typed);
        const std::size_t before = dialogs.callCount();
        QTest::mouseClick(w->correctionPage()->shiftPanel->confirm, Qt::LeftButton);
        const auto messages = dialogs.messagesSince(before);
        EXPECT_EQ(fieldTexts(), (QStringList{Q(c.cleaned[0].c_str()), Q(c.cleaned[1].c_str()), Q(c.cleaned[2].c_str()),
                                             Q(c.cleaned[3].c_str())}))
            << c.name;
        if (c.accepted) {
            EXPECT_TRUE(messages.empty()) << c.name;
            expectPanelsDown(c.name);
            EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Shifted) << c.name;
            if (c.firstTime) {
                // A TM line begins with its time, so the first line will do; in SR the first line
                // is the subtitle number and the times stand on the second.
                const std::size_t line = c.format == SubtitleFormat::Tm ? 0 : 1;
                EXPECT_EQ(std::string(w->correctionPage()->textView->lines()[line]), c.firstTime) << c.name;
            }
        } else {
            ASSERT_EQ(messages.size(), 1u) << c.name;
            EXPECT_EQ(messages[0].messageKind, MessageKind::Error);
            EXPECT_EQ(messages[0].text, Q("  Wprowadzono niepoprawne wartości!!!  "));
            expectShiftPanelUp(c.format == SubtitleFormat::Tm, c.name);
            EXPECT_EQ(w->correctionPage()->textView->lines(), LineList::fromBytes(source)) << c.name;
            EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Opened) << c.name;
            // The refused panel would otherwise still be open when the next row loads its file.
            QTest::mouseClick(w->correctionPage()->shiftPanel->cancel, Qt::LeftButton);
        }
    }
}

// Leaves the offset panel by button and by Esc. The text and the state must be as before, the
// disabled controls must be back, and what was typed must still be in the fields.
TEST_F(CorrectionPageTest, CancellingTheOffsetPanelGivesEverythingBack) {
    struct Case {
        const char* name;
        std::string source;
        bool tm;
        bool byEscape;
    };
    // The TM rows matter most for the milliseconds field, which is disabled while their panel is
    // up and has to be enabled again after either way out.
    const Case cases[] = {
        {"TM", "00:00:01:A\r\n00:00:00:\r\n", true, false},
        {"TM by Esc", "00:00:01:A\r\n00:00:00:\r\n", true, true},
        {"SR", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n", false, false},
        {"MDVD by Esc", "{1}{2}a\r\n", false, true},
    };
    for (const Case& c : cases) {
        w->correctionPage()->state = CorrectionPage::State::Empty;
        openOnPage(writeFile("cancel.txt", c.source));
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        expectShiftPanelUp(c.tm, c.name);
        EXPECT_EQ(w->focusWidget(), w->correctionPage()->shiftPanel->hours) << c.name;
        // The values and the direction differ from a plain zero offset, so a shift applied by
        // mistake or a cleared field would show. The single "4" is also expected back as "4":
        // cancelling does not fill it up as confirming does.
        typeOffset({"1", "2", "3", "4", 1});
        // Esc is sent to the minutes field, not to the focused hours field, so the key has to work
        // from inside another field of the panel.
        if (c.byEscape)
            QTest::keyClick(w->correctionPage()->shiftPanel->minutes, Qt::Key_Escape);
        else
            QTest::mouseClick(w->correctionPage()->shiftPanel->cancel, Qt::LeftButton);
        expectPanelsDown(c.name);
        EXPECT_EQ(w->correctionPage()->textView->lines(), LineList::fromBytes(c.source)) << c.name;
        EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Opened) << c.name;
        EXPECT_EQ(w->mainAction()->text(), Q("&Dodaj/Odejmij")) << c.name;
        // The fields keep their texts for the next time.
        EXPECT_EQ(fieldTexts(), (QStringList{"1", "2", "3", "4"})) << c.name;
        // The direction is kept along with the texts, so a panel opened again would still
        // subtract.
        EXPECT_EQ(w->correctionPage()->shiftPanel->direction->currentIndex(), 1) << c.name;
    }
}

// One walk through the page's states. Each step starts from what the step before it left, so the
// rows cannot be reordered or removed without changing the expectations after them. After each
// step both the main action and the list of alternatives are checked, because the action behind an
// alternative depends on the state.
TEST_F(CorrectionPageTest, EachStepLeavesThePageInItsStateWithTheNextStepOnNavi) {
    // What the scripted dialog will do in the step. NoDialog claims that no dialog appears at all,
    // while CancelDialog claims that one appears and is dismissed.
    enum Answer { NoDialog, OpenSr, OpenProse, CancelDialog, SaveFile };
    struct Step {
        const char* name;
        int button;  // 0 mainAction, 1, 2 alternatives[0], [1] shown by alternativesButton
        Answer answer;
        bool shiftPanel;  // the click brings up the offset panel, confirmed with +1 s
        CorrectionPage::State state;
        const char* caption;
        // Null where the step leaves no SR text in view.
        const char* firstTime;  // the SR time line after the step
        Lines alternatives;     // captions alternativesButton then shows on alternatives[0], alternatives[1]
    };
    // The first time goes 1 s, 2 s, 3 s, stays at 3 s through the cancelled and the two real
    // saves, then 4 s, and is back at 1 s after reopening. So a cancelled dialog changes nothing
    // and a shift after saving builds on the shifted text. The same button changes its meaning on
    // the way: alternatives[0] opens in Opened, shifts in Shifted and saves in Saved.
    const Step steps[] = {
        {"open",
         0,
         OpenSr,
         false,
         S::Opened,
         "&Dodaj/Odejmij",
         "00:00:01,000 --> 00:00:02,000",
         {"&Otwórz", "Zmiana &klatek/s", "&Synchronizacja", "Sprawdź &czasy", "Synchronizacja a&utomatyczna"}},
        {"shift",
         0,
         NoDialog,
         true,
         S::Shifted,
         "Z&apisz",
         "00:00:02,000 --> 00:00:03,000",
         {"&Dodaj/Odejmij", "&Otwórz", "Zmiana &klatek/s", "&Synchronizacja", "Sprawdź &czasy",
          "Synchronizacja a&utomatyczna"}},
        {"shift again from alternative 1",
         1,
         NoDialog,
         true,
         S::Shifted,
         "Z&apisz",
         "00:00:03,000 --> 00:00:04,000",
         {"&Dodaj/Odejmij", "&Otwórz", "Zmiana &klatek/s", "&Synchronizacja", "Sprawdź &czasy",
          "Synchronizacja a&utomatyczna"}},
        {"save cancelled",
         0,
         CancelDialog,
         false,
         S::Shifted,
         "Z&apisz",
         "00:00:03,000 --> 00:00:04,000",
         {"&Dodaj/Odejmij", "&Otwórz", "Zmiana &klatek/s", "&Synchronizacja", "Sprawdź &czasy",
          "Synchronizacja a&utomatyczna"}},
        {"save",
         0,
         SaveFile,
         false,
         S::Saved,
         "&Otwórz",
         "00:00:03,000 --> 00:00:04,000",
         {"Z&apisz", "&Dodaj/Odejmij", "Zmiana &klatek/s", "&Synchronizacja", "Sprawdź &czasy",
          "Synchronizacja a&utomatyczna"}},
        {"save again from alternative 1",
         1,
         SaveFile,
         false,
         S::Saved,
         "&Otwórz",
         "00:00:03,000 --> 00:00:04,000",
         {"Z&apisz", "&Dodaj/Odejmij", "Zmiana &klatek/s", "&Synchronizacja", "Sprawdź &czasy",
          "Synchronizacja a&utomatyczna"}},
        {"shift from alternative 2",
         2,
         NoDialog,
         true,
         S::Shifted,
         "Z&apisz",
         "00:00:04,000 --> 00:00:05,000",
         {"&Dodaj/Odejmij", "&Otwórz", "Zmiana &klatek/s", "&Synchronizacja", "Sprawdź &czasy",
          "Synchronizacja a&utomatyczna"}},
        {"open cancelled from alternative 2",
         2,
         CancelDialog,
         false,
         S::Shifted,
         "Z&apisz",
         "00:00:04,000 --> 00:00:05,000",
         {"&Dodaj/Odejmij", "&Otwórz", "Zmiana &klatek/s", "&Synchronizacja", "Sprawdź &czasy",
          "Synchronizacja a&utomatyczna"}},
        {"reopen from alternative 2",
         2,
         OpenSr,
         false,
         S::Opened,
         "&Dodaj/Odejmij",
         "00:00:01,000 --> 00:00:02,000",
         {"&Otwórz", "Zmiana &klatek/s", "&Synchronizacja", "Sprawdź &czasy", "Synchronizacja a&utomatyczna"}},
        {"unrecognised from alternative 1", 1, OpenProse, false, S::Empty, "&Otwórz", nullptr, {}},
        {"open from state 0",
         0,
         OpenSr,
         false,
         S::Opened,
         "&Dodaj/Odejmij",
         "00:00:01,000 --> 00:00:02,000",
         {"&Otwórz", "Zmiana &klatek/s", "&Synchronizacja", "Sprawdź &czasy", "Synchronizacja a&utomatyczna"}},
    };
    const QString sr = writeFile("walk.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n");
    const QString prose = writeFile("prose.txt", "Hello\r\nworld\r\n");
    BitmapButton* buttons[3] = {w->mainAction(), w->alternatives()[0], w->alternatives()[1]};
    for (const Step& s : steps) {
        // The alternatives are hidden at the start of a step, so they are brought up as a user
        // would do it before one of them is clicked.
        if (s.button > 0) {
            QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
            ASSERT_TRUE(buttons[s.button]->isVisible()) << s.name;
        }
        switch (s.answer) {
            case NoDialog:
                break;
            case OpenSr:
                dialogs.answerOpen(sr);
                break;
            case OpenProse:
                dialogs.answerOpen(prose);
                break;
            case CancelDialog:
                break;  // nothing scripted: the dialog is cancelled
            case SaveFile:
                dialogs.answerSave(pathInFolder("walk-out.txt"));
                break;
        }
        const std::size_t before = dialogs.callCount();
        QTest::mouseClick(buttons[s.button], Qt::LeftButton);
        // Clicking any action, including the main one, must leave the list of alternatives closed.
        for (BitmapButton* alternative : {w->alternatives()[0], w->alternatives()[1], w->alternatives()[2]})
            EXPECT_TRUE(alternative->isHidden()) << s.name;
        // Holds for cancelled dialogs too: they are recorded although nothing was answered.
        EXPECT_EQ(dialogs.callCount() > before, s.answer != NoDialog) << s.name;
        if (s.shiftPanel) {
            expectShiftPanelUp(false, s.name);
            typeOffset({"0", "0", "1", "0"});
            QTest::mouseClick(w->correctionPage()->shiftPanel->confirm, Qt::LeftButton);
        } else {
            EXPECT_TRUE(w->correctionPage()->shiftPanel->isHidden()) << s.name;
        }
        EXPECT_TRUE(w->movieData()->isHidden()) << s.name;
        EXPECT_EQ(w->correctionPage()->state, s.state) << s.name;
        EXPECT_EQ(w->mainAction()->text(), Q(s.caption)) << s.name;
        // Index 1 is the time line, since the first line of the SR text is the subtitle number.
        if (s.firstTime) {
            EXPECT_EQ(std::string(w->correctionPage()->textView->lines()[1]), s.firstTime) << s.name;
        }
        if (s.answer == SaveFile) {
            // Both saving steps write to the same path, so the second one also goes over an
            // existing file.
            EXPECT_EQ(readBytes(pathInFolder("walk-out.txt")), Bytes(LinesOf(w->correctionPage()->textView)));
        }

        QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
        // Compares the listed captions from the first alternative on. Buttons beyond the end of
        // the list are not looked at.
        for (std::size_t i = 0; i < s.alternatives.size(); ++i) {
            EXPECT_TRUE(w->alternatives()[i]->isVisible()) << s.name;
            EXPECT_EQ(w->alternatives()[i]->text(), Q(s.alternatives[i].c_str())) << s.name;
        }
        // With no text recognised there is nothing to offer, and the click on alternativesButton
        // must leave the first alternative hidden.
        if (s.alternatives.empty()) {
            EXPECT_TRUE(w->alternatives()[0]->isHidden()) << s.name;
        }
        // Closes the list opened for the check; a step using an alternative opens it again itself.
        w->hideAlternatives();
    }
    // The one message of the walk: the unrecognised file.
    const auto messages = dialogs.messagesSince(0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Q("  Nie znany format pliku!!!  "));
}

// Tells two kinds of failure apart. A file that cannot be read or written leaves the shifted text,
// its format and its state alone, so the work is not lost. A file that is read but not recognised
// replaces the text and puts the page back to Empty.
TEST_F(CorrectionPageTest, FilesThatCannotBeReadRecognisedOrWrittenAreReported) {
    // A shifted text is on the page before each case.
    const std::string sr = "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n";
    // Rebuilds the starting point for each row, since the unrecognised files empty the page. The
    // ASSERT_ inside leaves the lambda only, not the test.
    auto shifted = [&] {
        w->correctionPage()->state = CorrectionPage::State::Empty;
        openOnPage(writeFile("good.srt", sr));
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        typeOffset({"0", "0", "1", "0"});
        QTest::mouseClick(w->correctionPage()->shiftPanel->confirm, Qt::LeftButton);
        ASSERT_EQ(w->correctionPage()->state, CorrectionPage::State::Shifted);
    };
    const QString existing = writeFile("existing.txt", "old contents\r\n");
    // A folder stands in for a path that exists but can be neither read nor written as a file.
    QDir(pathInFolder("")).mkdir("afolder");

    enum Action { OpenIt, SaveIt };
    struct Case {
        const char* name;
        Action action;
        QString path;
        const char* message;
        // Set for the two reading failures, whose message must carry the path in its detail text.
        bool pathInDetail;
        Lines shownAfter;  // empty: the shifted text stays
        CorrectionPage::State state;
    };
    // The files named here are written while the table is built, before the first row runs.
    const Case cases[] = {
        {"missing file", OpenIt, pathInFolder("missing.txt"), "  Nie można odczytać pliku!!!  ", true, {}, S::Shifted},
        {"a folder", OpenIt, pathInFolder("afolder"), "  Nie można odczytać pliku!!!  ", true, {}, S::Shifted},
        {"prose",
         OpenIt,
         writeFile("prose.txt", "Hello\r\nworld\r\n"),
         "  Nie znany format pliku!!!  ",
         false,
         {"Hello", "world"},
         S::Empty},
        {"empty file", OpenIt, writeFile("empty.txt", ""), "  Nie znany format pliku!!!  ", false, {}, S::Empty},
        {"no such folder",
         SaveIt,
         pathInFolder("no/such/folder/out.txt"),
         "  Nie można zapisać pliku!!!  ",
         false,
         {},
         S::Shifted},
        {"over a folder", SaveIt, pathInFolder("afolder"), "  Nie można zapisać pliku!!!  ", false, {}, S::Shifted},
    };
    for (const Case& c : cases) {
        shifted();
        // Held as a value, so the view's text can be compared with it after the failed open or
        // save.
        const LineList before = w->correctionPage()->textView->lines();
        const std::size_t calls = dialogs.callCount();
        // In the Shifted state the main action saves, so the saving rows click it directly, and
        // openOnPage goes through alternatives[1].
        if (c.action == OpenIt) {
            openOnPage(c.path);
        } else {
            dialogs.answerSave(c.path);
            QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        }
        const auto messages = dialogs.messagesSince(calls);
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].messageKind, MessageKind::Error) << c.name;
        EXPECT_EQ(messages[0].text, Q(c.message)) << c.name;
        if (c.pathInDetail) {
            EXPECT_TRUE(messages[0].detail.contains(c.path)) << c.name;
        }
        EXPECT_EQ(w->correctionPage()->state, c.state) << c.name;
        EXPECT_EQ(w->mainAction()->text(), Q(c.state == S::Empty ? "&Otwórz" : "Z&apisz")) << c.name;
        if (c.state == S::Empty) {
            // An unrecognised file stays in view.
            EXPECT_EQ(w->correctionPage()->format, SubtitleFormat::None) << c.name;
            // Here an empty `shownAfter` is compared literally: for the empty file the view must
            // hold no lines, and the shifted text must be gone.
            EXPECT_EQ(LinesOf(w->correctionPage()->textView), c.shownAfter) << c.name;
        } else {
            EXPECT_EQ(w->correctionPage()->format, SubtitleFormat::Sr) << c.name;
            EXPECT_EQ(w->correctionPage()->textView->lines(), before) << c.name;
        }
        // overrideCursor() is null when no override cursor is set, so a busy cursor put up for
        // reading or writing must be taken down on the failing paths as well.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name;
    }
    EXPECT_EQ(readBytes(existing), "old contents\r\n");
}

TEST_F(CorrectionPageTest, EveryShiftEndsWithTheProgressBarDown) {
    // One line alone calls showProgress(0, 1) only, which would leave the bar up.
    struct Case {
        std::string source;
        const char* fps;
    };
    // Two texts of a single line, which never get past the first progress call, and two of several
    // lines. The rate is given for the MDVD text, whose shift waits for the second panel.
    const Case cases[] = {
        {"00:00:05:Hello\r\n", nullptr},
        {"{1}{2}a\r\n", "25"},
        {"1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n", nullptr},
        {"00:00:05:a\r\n00:00:06:b\r\n00:00:00:\r\n", nullptr},
    };
    for (const Case& c : cases) {
        w->correctionPage()->state = CorrectionPage::State::Empty;
        openOnPage(writeFile("one.txt", c.source));
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        typeOffset({"0", "0", "1", "0"});
        QTest::mouseClick(w->correctionPage()->shiftPanel->confirm, Qt::LeftButton);
        // Without this second confirmation the MDVD row would stop in Opened, with its shift not
        // yet run.
        if (c.fps) {
            w->movieData()->rate->setText(Q(c.fps));
            QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
        }
        EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Shifted) << c.source;
        EXPECT_TRUE(w->progressBar()->isHidden()) << c.source;
    }
}

// The timing check: "Sprawdź &czasy" lists what it finds, a chosen row
// selects its subtitle's lines, "Napraw" repairs the text on the page.
TEST_F(CorrectionPageTest, TheTimingCheckListsSelectsAndRepairs) {
    // Subtitle 1 ends at 3,000 although subtitle 2 begins at 2,500, and subtitle 2 lasts 300 ms.
    // Subtitle 3 has no fault and must come through untouched.
    openOnPage(writeFile("faults.srt",
                         "1\r\n00:00:01,000 --> 00:00:03,000\r\nRaz\r\n\r\n"
                         "2\r\n00:00:02,500 --> 00:00:02,800\r\nDwa\r\n\r\n"
                         "3\r\n00:00:05,000 --> 00:00:07,000\r\nTrzy\r\n"));
    ASSERT_EQ(w->correctionPage()->state, S::Opened);
    QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
    // Index 3 is right for the Opened state; after a shift or a save the list has one more entry
    // in front, and the same caption stands at index 4.
    ASSERT_EQ(w->alternatives()[3]->text(), Q("Sprawdź &czasy"));
    QTest::mouseClick(w->alternatives()[3], Qt::LeftButton);
    CheckPanel& panel = *w->correctionPage()->checkPanel;
    ASSERT_TRUE(panel.isVisible());
    EXPECT_FALSE(w->mainAction()->isEnabled());  // the panel keeps the page
    QStringList rows;
    for (int i = 0; i < panel.findings->count(); ++i) rows << panel.findings->item(i)->text();
    EXPECT_EQ(rows, QStringList({Q("podpis 1, wiersz 1: napis w napisie"), Q("podpis 2, wiersz 5: za krótki")}));
    EXPECT_EQ(panel.summary->text(), Q("napis w napisie: 1, za krótki: 1; Razem: 2"));

    panel.findings->setCurrentRow(1);
    const TextView& view = *w->correctionPage()->textView;
    // The selection runs from the number to the last line of text, without the blank line that
    // follows.
    EXPECT_EQ(view.selectedText(), Q("2\n00:00:02,500 --> 00:00:02,800\nDwa"));

    QTest::mouseClick(panel.confirm, Qt::LeftButton);
    EXPECT_TRUE(panel.isHidden());
    // A repair counts as a change like a shift, so the page's next step is saving.
    EXPECT_EQ(w->correctionPage()->state, S::Shifted);
    // The overlap is cured by ending subtitle 1 one millisecond before the next start, 2,500 to
    // 2,499. The short one is lengthened to a full second, 2,500 to 3,500, which still ends before
    // subtitle 3 begins at 5,000.
    EXPECT_EQ(LinesOf(&view),
              (Lines{"1", "00:00:01,000 --> 00:00:02,499", "Raz", "", "2", "00:00:02,500 --> 00:00:03,500", "Dwa", "",
                     "3", "00:00:05,000 --> 00:00:07,000", "Trzy"}));
    EXPECT_TRUE(dialogs.messagesSince(0).empty());

    // Checked again, the repaired text has nothing left, and "Napraw" is off.
    w->correctionPage()->showCheckPanel();
    EXPECT_EQ(panel.findings->count(), 0);
    EXPECT_EQ(panel.summary->text(), Q("Bez uwag."));
    EXPECT_FALSE(panel.confirm->isEnabled());
    // A longer minimum, and the same text is checked again.
    panel.minDuration->setText(Q("3000"));
    // setText() does not emit editingFinished(), so the signal is sent by hand to stand for the
    // user leaving the field.
    Q_EMIT panel.minDuration->editingFinished();
    // The repaired subtitles last 1,499 s, 1 s and 2 s, so with a minimum of 3000 ms all three are
    // too short.
    EXPECT_EQ(panel.findings->count(), 3);
    EXPECT_EQ(panel.summary->text(), Q("za krótki: 3; Razem: 3"));
    EXPECT_TRUE(panel.confirm->isEnabled());
    // Esc from the list closes the panel without repairing and gives the main action back.
    QTest::keyClick(panel.findings, Qt::Key_Escape);
    EXPECT_TRUE(panel.isHidden());
    EXPECT_TRUE(w->mainAction()->isEnabled());
}

// An MDVD text that does not say its rate asks the movie data panel first.
TEST_F(CorrectionPageTest, TheTimingCheckOfMdvdAsksForTheFrameRate) {
    openOnPage(writeFile("frames.txt", "{25}{30}Raz\r\n{100}{200}Dwa\r\n"));
    w->correctionPage()->showCheckPanel();
    ASSERT_TRUE(w->movieData()->isVisible());
    // The panels come one after the other: the findings cannot be worked out before the rate is
    // known, so the check panel has to wait.
    EXPECT_TRUE(w->correctionPage()->checkPanel->isHidden());
    w->movieData()->rate->setText(Q("25"));
    QTest::keyClick(w->movieData()->rate, Qt::Key_Return);
    EXPECT_TRUE(w->movieData()->isHidden());
    CheckPanel& panel = *w->correctionPage()->checkPanel;
    ASSERT_TRUE(panel.isVisible());
    // At 25 frames per second {25}{30} lasts 0,2 s and is reported, while {100}{200} lasts 4 s and
    // is not.
    ASSERT_EQ(panel.findings->count(), 1);
    EXPECT_EQ(panel.findings->item(0)->text(), Q("podpis 1, wiersz 1: za krótki"));
    QTest::mouseClick(panel.confirm, Qt::LeftButton);
    // The repair gives the short subtitle one second, 25 frames at this rate, so its end moves
    // from 30 to 50. The start stays where it was.
    EXPECT_EQ(LinesOf(w->correctionPage()->textView), (Lines{"{25}{50}Raz", "{100}{200}Dwa"}));
}

}  // namespace
}  // namespace vorin::test
