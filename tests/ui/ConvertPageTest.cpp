// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert page from "&Otwórz" to "Z&apisz": opening and recognising a
// file, the conversions with the movie data panel asking for the frame rate,
// and saving; with unreadable, unrecognised and unwritable files.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <QMenu>
#include <algorithm>
#include <memory>

#include "UiTestSupport.h"
#include "convert/Convert.h"
#include "ui/Controls.h"

namespace vorin::test {
namespace {

using Call = ScriptedDialogs::Call;

// The lines of a view, as the program holds them.
std::vector<std::string> LinesOf(const TextView* view) {
    // Each line is copied into a string of its own, so the list can be compared with the expected
    // lines and still holds the old text after the view or its file has changed.
    // TheShownFileKeepsItsLinesWhenItIsWrittenOver relies on that.
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < view->lines().size(); ++i) lines.emplace_back(view->lines()[i]);
    return lines;
}

// Holds the two steps the conversion tests share: starting a conversion from a button, and
// checking the window while it waits for a frame rate. Both work on the window in w and leave the
// page in the state they found or caused, so the order of calls is up to the test.
class ConvertPageTest : public WindowTest {
protected:
    // Clicks mainAction, or brings up the alternatives and clicks alternatives[0].
    void clickConversion(int button) {
        // Any value but 0 goes to alternatives[0]; the case tables use 0 and 1 alone.
        if (button == 0) {
            QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        } else {
            // The alternatives have to be brought up first, as a mouse click is meant for a button
            // on show. A failed ASSERT here leaves this helper only, and the calling test runs on.
            QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
            ASSERT_TRUE(w->alternatives()[0]->isVisible());
            QTest::mouseClick(w->alternatives()[0], Qt::LeftButton);
        }
    }

    // Describes the whole window while a conversion waits for its frame rate. The checks are
    // EXPECTs, so one run reports every difference, and where names the case or step it came from.
    void expectPanelAskingForTheFrameRate(const char* where) {
        EXPECT_TRUE(w->movieData()->isVisible()) << where;
        EXPECT_TRUE(w->mainAction()->isHidden()) << where;
        EXPECT_TRUE(w->progressBar()->isHidden()) << where;
        // The pages are locked while the question is open, so the conversion that waits cannot
        // lose its page. Confirming and cancelling must both unlock them, which the callers check
        // afterwards.
        EXPECT_FALSE(w->pageControl()->isEnabled()) << where;
        EXPECT_EQ(w->movieData()->heading->text(), Q("Podaj dane filmu - \"właściciela podpisów\"")) << where;
        EXPECT_EQ(w->movieData()->heading->x(), 130) << where;
        // The rate offered is 25, padded with spaces. Tests that confirm without typing convert at
        // this rate, so their expected frames and times all depend on it.
        EXPECT_EQ(w->movieData()->rate->text(), Q("     25")) << where;
        EXPECT_TRUE(w->movieData()->rate->isEnabled()) << where;
        // Of the three fields the rate alone can be filled in here. The other two are shown but
        // disabled, and the caption and ground colours below must tell the two kinds apart.
        EXPECT_FALSE(w->movieData()->duration->isEnabled()) << where;
        EXPECT_FALSE(w->movieData()->frames->isEnabled()) << where;
        EXPECT_EQ(w->movieData()->durationCaption->palette().color(QPalette::WindowText), QColor(128, 128, 128))
            << where;
        EXPECT_EQ(w->movieData()->rateCaption->palette().color(QPalette::WindowText), QColor(0, 0, 0)) << where;
        // An enabled field and a disabled one have different grounds. The expected colours are
        // computed from the window's own palette, so the check holds under another colour scheme.
        EXPECT_EQ(w->movieData()->rate->palette().color(QPalette::Base),
                  FieldGroundColour(w->palette(), FieldGround::ThreeDLight))
            << where;
        EXPECT_EQ(w->movieData()->duration->palette().color(QPalette::Base),
                  FieldGroundColour(w->palette(), FieldGround::ButtonFace))
            << where;
        // No result may be on show while the question is open, not even an earlier one: some
        // callers come here with a finished TM conversion, whose lines must be gone by now.
        EXPECT_TRUE(w->convertPage()->resultView->lines().empty()) << where;
        // A wait cursor left over here would stay for as long as the user thinks about the rate.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << where;
    }
};

// Takes each pair of formats through the real buttons: open, convert, answer the rate if asked,
// save. After each step the state, the main button's caption and the dialog calls are compared
// with the table.
TEST_F(ConvertPageTest, EverySourceFormatGoesFromOpenToSave) {
    struct Case {
        const char* name;
        std::string source;
        // MDVD, which counts frames, has an opened state of its own; TM, SR and MPL2, which count
        // time, share TimedOpened. The caption of the main button follows from this state.
        ConvertPage::State openedState;
        const char* naviCaption;
        int button;  // 0 mainAction, 1 alternatives[0]
        // True where the conversion crosses between frames and time. MDVD to MDVD, or one timed
        // format to another, needs no rate and must finish without the panel.
        bool asksForFrameRate;
        // Lines without their ends; the saved file is expected to have a carriage return and line
        // feed after each one, the last included.
        std::vector<std::string> result;
    };
    // At 25 frames a second, frame 1513 is 60.52 s and becomes 00:01:01, rounded to the nearest
    // second. The other way 3.5 s is 87.5 frames and becomes 87, rounded down. MPL2 counts tenths:
    // 18 is 1.8 s, so 00:00:02. Where the source gives no end, one is made up: 125 to 149 for the
    // TM line, 100 to 125 for the open MPL2 one. Copies within a format lose blank lines and
    // leading spaces, but the space after Hello stays.
    const Case cases[] = {
        {"MDVD to TM",
         "{0}{50}Hi\r\n{1513}{1600}A|B\r\n",
         ConvertPage::State::MdvdOpened,
         "Konwersja-&TM",
         0,
         true,
         {"00:00:00:Hi", "00:01:01:A|B", "00:00:00:"}},
        {"MDVD to MDVD",
         "  {1}{2}a\r\n\r\n   \r\n{3}{4}b\r\n",
         ConvertPage::State::MdvdOpened,
         "Konwersja-&TM",
         1,
         false,
         {"{1}{2}a", "{3}{4}b"}},
        {"TM to MDVD",
         "00:00:05:Hello\r\n",
         ConvertPage::State::TimedOpened,
         "Konwertuj &MDVD",
         0,
         true,
         {"{125}{149}Hello"}},
        {"TM to TM",
         " 00:00:05:Hello \r\n\r\n",
         ConvertPage::State::TimedOpened,
         "Konwertuj &MDVD",
         1,
         false,
         {"00:00:05:Hello "}},
        {"SR to MDVD",
         "1\r\n00:00:01,000 --> 00:00:03,500\r\nHello\r\n",
         ConvertPage::State::TimedOpened,
         "Konwertuj &MDVD",
         0,
         true,
         {"{25}{87}Hello"}},
        {"SR to TM",
         "1\r\n00:00:01,000 --> 00:00:03,500\r\nHello\r\nworld\r\n\r\n",
         ConvertPage::State::TimedOpened,
         "Konwertuj &MDVD",
         1,
         false,
         {"00:00:01:Hello|world"}},
        {"MPL2 to MDVD, the italics carried",
         "[10][35]Hello\r\n[40][]/Hi|there\r\n",
         ConvertPage::State::TimedOpened,
         "Konwertuj &MDVD",
         0,
         true,
         {"{25}{87}Hello", "{100}{125}{y:i}Hi|there"}},
        {"MPL2 to TM",
         "[10][35]Hello\r\n[18][]Hi\r\n",
         ConvertPage::State::TimedOpened,
         "Konwertuj &MDVD",
         1,
         false,
         {"00:00:01:Hello", "00:00:02:Hi"}},
    };
    // Numbers the files of each case, so no case can read or overwrite those of another. It is
    // raised where the target is named, after the source has used it.
    int n = 0;
    for (const Case& c : cases) {
        const QString source = writeFile(QString("source%1.txt").arg(n), c.source);
        const QString target = pathInFolder(QString("result%1.txt").arg(n++));

        // Open, from whatever state the page is in.
        w->convertPage()->state = ConvertPage::State::Empty;
        // The state was set directly, past the page's own steps, so the button has to be told.
        // Otherwise it could still carry the caption and action of the previous state.
        w->updateActionButton();
        // The answer is queued before the click, because the dialog is asked for and answered
        // within the click itself.
        dialogs.answerOpen(source);
        // The number of calls so far is also the index of the next one, so calls[before] is the
        // first dialog the click brings up. The ASSERT after the click makes sure it exists before
        // it is read.
        const std::size_t before = dialogs.callCount();
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        ASSERT_GT(dialogs.callCount(), before) << c.name;
        const Call& open = dialogs.calls[before];
        EXPECT_EQ(open.kind, Call::Open);
        EXPECT_EQ(open.title, Q("Otwórz plik z podpisami"));
        // The filter is a row of pairs parted by bars, a description and then its patterns, with
        // semicolons between the patterns. Here there are two pairs.
        EXPECT_EQ(open.filter, Q("Podpisy MDVD, TM (*.txt) SR (*.srt)|*.TXT;*.SRT|Podpisy WebVTT, ASS/SSA (*.vtt *.ass "
                                 "*.ssa)|*.vtt;*.ass;*.ssa"));
        EXPECT_EQ(w->convertPage()->state, c.openedState) << c.name;
        EXPECT_EQ(w->mainAction()->text(), Q(c.naviCaption)) << c.name;
        // Zero stands for a rate not known yet. A freshly opened file must start from it, or the
        // conversion would run on without asking.
        EXPECT_EQ(w->frameRate(), 0.0);
        EXPECT_TRUE(w->convertPage()->resultView->lines().empty());

        clickConversion(c.button);
        if (c.asksForFrameRate) {
            expectPanelAskingForTheFrameRate(c.name);
            // Waiting for the rate is not a state of the page: it still counts as opened, so a
            // cancel has nothing to undo.
            EXPECT_EQ(w->convertPage()->state, c.openedState) << c.name;
            QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
            EXPECT_TRUE(w->movieData()->isHidden()) << c.name;
            EXPECT_TRUE(w->mainAction()->isVisible()) << c.name;
            EXPECT_TRUE(w->pageControl()->isEnabled()) << c.name;
        }
        EXPECT_EQ(LinesOf(w->convertPage()->resultView), c.result) << c.name;
        EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Converted) << c.name;
        EXPECT_EQ(w->mainAction()->text(), Q("Z&apisz")) << c.name;
        // The rate lasts for one conversion and is back at zero after it, so the next one that
        // needs a rate asks anew.
        EXPECT_EQ(w->frameRate(), 0.0) << c.name;
        EXPECT_TRUE(w->progressBar()->isHidden()) << c.name;

        // The main button now saves, so the same button that opened the file brings up the save
        // dialog.
        dialogs.answerSave(target);
        const std::size_t beforeSave = dialogs.callCount();
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        const Call& save = dialogs.calls[beforeSave];
        EXPECT_EQ(save.kind, Call::Save);
        EXPECT_EQ(save.title, Q("Zapisz plik z podpisami"));
        EXPECT_EQ(save.filter, Q("Podpisy (*.txt)|*.txt"));
        // The save dialog starts in the folder the source came from.
        EXPECT_EQ(save.folder, QFileInfo(source).absolutePath()) << c.name;
        // The expected bytes are built from the table and not from the view, so a fault in the
        // view and the same one in the file cannot hide each other.
        std::string expected;
        for (const std::string& line : c.result) expected += line + "\r\n";
        EXPECT_EQ(readBytes(target), expected) << c.name;
        EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Saved) << c.name;
        EXPECT_EQ(w->mainAction()->text(), Q("&Otwórz")) << c.name;
        // Counted from before the opening, so this covers the whole way through: a message at any
        // step fails the case.
        EXPECT_TRUE(dialogs.messagesSince(before).empty()) << c.name;
    }
}

// Takes the way through the target list, which serves the formats that have no button of their
// own, and checks that the format chosen there decides the result and the filter of the save
// dialog.
TEST_F(ConvertPageTest, TheOtherFormatsAreChosenFromTheTargetListEachWithItsSaveFilter) {
    struct Case {
        const char* name;
        std::string source;
        ConvertPage::State openedState;
        bool convertedFirst;  // converted to TM before: the list is then the fourth alternative
        // Also the value expected in waitingTarget while the rate is asked for, and in
        // resultFormat after the conversion.
        SubtitleFormat target;
        bool asksForFrameRate;
        std::vector<std::string> result;  // for ASS: its events alone
        const char* saveFilter;
    };
    // Two pairs, so an SR result can also be saved as .txt. The order matters: the first pair is
    // the one offered first, as the DefaultSuffix checks at the end show.
    const char* srFilter = "Podpisy SR (*.srt)|*.srt|Podpisy (*.txt)|*.txt";
    const char* txtFilter = "Podpisy (*.txt)|*.txt";
    const char* vttFilter = "Podpisy WebVTT (*.vtt)|*.vtt";
    const char* assFilter = "Podpisy ASS/SSA (*.ass *.ssa)|*.ass;*.ssa";
    // Frames 25 and 50 are 1 s and 2 s at the offered rate: 10 and 20 in MPL2's tenths,
    // 00:00:01.000 and 00:00:02.000 in VTT, which has a point where SR has a comma. TM gives no
    // ends, so in ASS the first line ends where the second starts, at 6 s, and the last gets one
    // second, to 7 s. The empty string closing an SR or VTT result is the blank line after its
    // block.
    const Case cases[] = {
        {"MPL2 to SR, the italics carried",
         "[10][35]/Ala|ma kota\r\n",
         ConvertPage::State::TimedOpened,
         false,
         SubtitleFormat::Sr,
         false,
         {"1", "00:00:01,000 --> 00:00:03,500", "<i>Ala</i>", "ma kota", ""},
         srFilter},
        {"MDVD to MPL2, after the frame rate",
         "{25}{50}Hi\r\n",
         ConvertPage::State::MdvdOpened,
         false,
         SubtitleFormat::Mpl2,
         true,
         {"[10][20]Hi"},
         txtFilter},
        {"MPL2 to VTT",
         "[10][35]/Ala|ma kota\r\n",
         ConvertPage::State::TimedOpened,
         false,
         SubtitleFormat::Vtt,
         false,
         {"WEBVTT", "", "1", "00:00:01.000 --> 00:00:03.500", "<i>Ala</i>", "ma kota", ""},
         vttFilter},
        {"MDVD to VTT, after the frame rate",
         "{25}{50}Hi\r\n",
         ConvertPage::State::MdvdOpened,
         false,
         SubtitleFormat::Vtt,
         true,
         {"WEBVTT", "", "1", "00:00:01.000 --> 00:00:02.000", "Hi", ""},
         vttFilter},
        {"TM to ASS",
         "00:00:05:Hello\r\n00:00:06:Hi\r\n",
         ConvertPage::State::TimedOpened,
         false,
         SubtitleFormat::Ass,
         false,
         {"Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,Hello",
          "Dialogue: 0,0:00:06.00,0:00:07.00,Default,,0,0,0,,Hi"},
         assFilter},
        {"MDVD to ASS from a TM result, after the frame rate",
         "{25}{50}Hi\r\n",
         ConvertPage::State::MdvdOpened,
         true,
         SubtitleFormat::Ass,
         true,
         {"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi"},
         assFilter},
    };
    int n = 0;
    for (const Case& c : cases) {
        openOnConvertPage(writeFile(QString("further%1.txt").arg(n), c.source));
        ASSERT_EQ(w->convertPage()->state, c.openedState) << c.name;
        // This case needs a finished TM result first. Setting the rate beforehand lets that
        // conversion run without the panel, and as it uses the rate up, the ASS conversion
        // afterwards has to ask.
        if (c.convertedFirst) {
            w->setFrameRate(25);
            QTest::mouseClick(w->mainAction(), Qt::LeftButton);  // "Konwersja-&TM"
            ASSERT_EQ(w->convertPage()->state, ConvertPage::State::Converted) << c.name;
        }
        QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
        // With a result in hand there is one more alternative before the list, so its index moves
        // from 2 to 3. The caption check below catches a shift in that order.
        BitmapButton* alternative = w->alternatives()[c.convertedFirst ? 3 : 2];
        ASSERT_TRUE(alternative->isVisible()) << c.name;
        EXPECT_EQ(alternative->text(), Q("Inny &format...")) << c.name;
        QTest::mouseClick(alternative, Qt::LeftButton);
        TargetPanel* panel = w->convertPage()->targetPanel;
        ASSERT_TRUE(panel->isVisible()) << c.name;
        // While the list is open the main button stays in sight but is disabled, unlike with the
        // movie data panel, which hides it.
        EXPECT_FALSE(w->mainAction()->isEnabled()) << c.name;
        // False would mean the list does not offer the format, and confirming would then convert
        // to whatever was chosen before.
        ASSERT_TRUE(panel->choose(c.target)) << c.name;
        QTest::mouseClick(panel->confirm, Qt::LeftButton);
        EXPECT_TRUE(panel->isHidden()) << c.name;
        if (c.asksForFrameRate) {
            // Confirming the movie data goes on into the target chosen on the list.
            expectPanelAskingForTheFrameRate(c.name);
            EXPECT_EQ(w->convertPage()->waitingTarget, c.target) << c.name;
            QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
            // The waiting target is cleared once its conversion has run, so a later confirmation
            // cannot repeat it.
            EXPECT_EQ(w->convertPage()->waitingTarget, SubtitleFormat::None) << c.name;
        }
        // A copy, since the header of an ASS result is cut off below while the view must keep it
        // for the comparison with the saved file.
        std::vector<std::string> result = LinesOf(w->convertPage()->resultView);
        if (c.target == SubtitleFormat::Ass) {
            ASSERT_FALSE(result.empty()) << c.name;
            EXPECT_EQ(result.front(), "[Script Info]") << c.name;
            // Takes away everything up to the events heading and the one line that follows it,
            // which leaves the Dialogue lines the table lists.
            result.erase(result.begin(), std::find(result.begin(), result.end(), "[Events]") + 2);
        }
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(w->convertPage()->resultFormat, c.target) << c.name;
        EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Converted) << c.name;

        const QString target = pathInFolder(QString("further%1.out").arg(n++));
        dialogs.answerSave(target);
        const std::size_t before = dialogs.callCount();
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        ASSERT_GT(dialogs.callCount(), before) << c.name;
        EXPECT_EQ(dialogs.calls[before].filter, Q(c.saveFilter)) << c.name;
        // Built from the whole view and not from c.result, because the table leaves out the header
        // of an ASS file and the saved file has to contain it.
        std::string expected;
        for (std::size_t i = 0; i < w->convertPage()->resultView->lines().size(); ++i)
            expected += std::string(w->convertPage()->resultView->lines()[i]) + "\r\n";
        EXPECT_EQ(readBytes(target), expected) << c.name;
        EXPECT_TRUE(dialogs.messagesSince(before).empty()) << c.name;
    }
    // A name typed without an extension gets that of the filter chosen, at first .srt for SR.
    EXPECT_EQ(DefaultSuffix(Q(srFilter), 0), Q("srt"));
    // The index counts pairs, not the parts between the bars: 1 is the second pair, the one for
    // .txt.
    EXPECT_EQ(DefaultSuffix(Q(srFilter), 1), Q("txt"));
    // Where a pair has several patterns, the first gives the extension: .ass, not .ssa.
    EXPECT_EQ(DefaultSuffix(Q(assFilter), 0), Q("ass"));
}

// Follows one list through several openings: what it offers, what a cancel leaves alone, what a
// double click does, and which format is chosen when it opens again.
TEST_F(ConvertPageTest, TheTargetListOffersTheTableWithoutTmAndMdvdKeepsItsChoiceAndCancels) {
    openOnConvertPage(writeFile("list.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n"));
    TargetPanel* panel = w->convertPage()->targetPanel;
    // The index is left to the caller, as it depends on the page: 2 after opening a file, 3 once
    // there is a result. The caption is checked before the click, so a wrong index fails here and
    // does not start some other action.
    auto openList = [&](int alternative) {
        QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
        ASSERT_EQ(w->alternatives()[alternative]->text(), Q("Inny &format..."));
        QTest::mouseClick(w->alternatives()[alternative], Qt::LeftButton);
        ASSERT_TRUE(panel->isVisible());
    };
    openList(2);
    QStringList items;
    for (int i = 0; i < panel->formats->count(); ++i) items << panel->formats->item(i)->text();
    // TM and MDVD are reached by the main button and the other alternatives, so the list leaves
    // them out. The texts also fix the order of the rows.
    EXPECT_EQ(items,
              (QStringList{Q("SR   (*.srt)"), Q("MPL2   (*.txt)"), Q("VTT   (*.vtt)"), Q("ASS   (*.ass, *.ssa)")}));
    EXPECT_EQ(panel->chosen(), SubtitleFormat::Sr);
    // A format that is not in the list is refused by the return value.
    EXPECT_FALSE(panel->choose(SubtitleFormat::Tm));
    // The list has the keyboard as soon as it opens, so the arrow keys work without a click.
    EXPECT_EQ(QApplication::focusWidget(), panel->formats);
    // "Anuluj" converts nothing.
    ASSERT_TRUE(panel->choose(SubtitleFormat::Vtt));
    // VTT was chosen just before, so this shows that a choice alone converts nothing until it is
    // confirmed.
    QTest::mouseClick(panel->cancel, Qt::LeftButton);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(w->mainAction()->isEnabled());
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::TimedOpened);
    EXPECT_TRUE(w->convertPage()->resultView->lines().empty());
    // A double click on a format converts to it; the list offers it first next time.
    openList(2);
    ASSERT_TRUE(panel->choose(SubtitleFormat::Ass));
    // Taken after choose has made ASS the current row, so both clicks below land on that row and
    // not on the one the list opened with.
    const QRect item = panel->formats->visualItemRect(panel->formats->currentItem());
    // Item views take a double click only after the press that starts it.
    QTest::mouseClick(panel->formats->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(panel->formats->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(w->convertPage()->resultFormat, SubtitleFormat::Ass);
    openList(3);  // with a result in hand
    // The choice outlives the closing of the panel: SR was first at the start, now it is the
    // format last converted to.
    EXPECT_EQ(panel->chosen(), SubtitleFormat::Ass);
}

// Opens a file, starts a conversion that needs a rate and backs out of it, by the button or by
// Escape. The page must then be as it was just after opening, ready for another try.
TEST_F(ConvertPageTest, CancellingTheFrameRateGivesThePageBackUnconverted) {
    struct Case {
        std::string source;
        ConvertPage::State state;
        const char* caption;
        bool byEscape;
    };
    const Case cases[] = {
        {"{0}{50}Hi\r\n", ConvertPage::State::MdvdOpened, "Konwersja-&TM", false},
        {"00:00:05:Hello\r\n", ConvertPage::State::TimedOpened, "Konwertuj &MDVD", false},
        {"00:00:05:Hello\r\n", ConvertPage::State::TimedOpened, "Konwertuj &MDVD", true},
    };
    for (const Case& c : cases) {
        openOnConvertPage(writeFile("cancel.txt", c.source));
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        ASSERT_TRUE(w->movieData()->isVisible());
        if (c.byEscape) {
            // The key goes to the rate field, where the user would be typing, so the field must
            // not keep Escape to itself.
            QTest::keyClick(w->movieData()->rate, Qt::Key_Escape);
        } else {
            QTest::mouseClick(w->movieData()->cancel, Qt::LeftButton);
        }
        EXPECT_TRUE(w->movieData()->isHidden());
        EXPECT_TRUE(w->mainAction()->isVisible());
        EXPECT_TRUE(w->pageControl()->isEnabled());
        EXPECT_TRUE(w->progressBar()->isHidden());
        EXPECT_EQ(w->convertPage()->state, c.state);
        EXPECT_EQ(w->mainAction()->text(), Q(c.caption));
        // The 25 offered in the field must not be taken over by a cancel, or the next conversion
        // would use it without asking.
        EXPECT_EQ(w->frameRate(), 0.0);
        EXPECT_TRUE(w->convertPage()->resultView->lines().empty());
    }
}

TEST_F(ConvertPageTest, FrameRateFieldTakesADecimalCommaAndRefusesWhatIsNoNumber) {
    const std::string tm = "00:00:05:Hello\r\n00:00:06:Hi\r\n";
    // The same text as in the file, kept apart from the page, so the expected result can be
    // computed by calling the conversion directly.
    LineList source = LineList::fromBytes(tm);
    struct Case {
        const char* typed;
        bool accepted;
        double rate;  // the conversion must come out as at this rate
    };
    // Spaces around the number are allowed, and a comma counts as the decimal point, but only one:
    // 23,976,5 is refused. Empty and blank fields are no number either, and do not fall back to
    // 25.
    const Case cases[] = {
        {"  23,976 ", true, 23.976}, {"     25", true, 25}, {"29.97", true, 29.97}, {"23,976,5", false, 0},
        {"abc", false, 0},           {"", false, 0},        {"  ", false, 0},
    };
    for (const Case& c : cases) {
        openOnConvertPage(writeFile("rate.txt", tm));
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        ASSERT_TRUE(w->movieData()->isVisible());
        w->movieData()->rate->setText(Q(c.typed));
        // Taken after the opening, so only what the confirmation says is counted.
        const std::size_t before = dialogs.callCount();
        QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
        const auto messages = dialogs.messagesSince(before);
        if (c.accepted) {
            EXPECT_TRUE(messages.empty()) << c.typed;
            EXPECT_TRUE(w->movieData()->isHidden()) << c.typed;
            // The window's rate is zero again by now, so the rate used has to show in the lines.
            // The start at 5 s tells the rates apart: 125 frames at 25, about 120 at 23.976.
            EXPECT_EQ(w->convertPage()->resultView->lines(),
                      vorin::ConvertToMDVD(source, SubtitleFormat::Tm, c.rate, {}).lines)
                << c.typed;
            EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Converted) << c.typed;
        } else {
            ASSERT_EQ(messages.size(), 1u) << c.typed;
            EXPECT_EQ(messages[0].messageKind, MessageKind::Warning);
            EXPECT_EQ(messages[0].text, Q("  Została wprowadzona niepoprawna wartość!!!  "));
            EXPECT_TRUE(w->movieData()->isVisible()) << c.typed;
            // The refused text stays in the field for the user to correct.
            EXPECT_EQ(w->movieData()->rate->text(), Q(c.typed));
            EXPECT_EQ(w->frameRate(), 0.0);
            EXPECT_EQ(w->convertPage()->state, ConvertPage::State::TimedOpened);
            // A refusal leaves the panel open and the pages locked, so it is closed before the
            // next case opens its file.
            QTest::mouseClick(w->movieData()->cancel, Qt::LeftButton);
        }
    }
}

// A typed 0 is a number, so it gets no warning, but zero is also the mark for a rate not known.
// The conversion goes on, finds no rate and asks again.
TEST_F(ConvertPageTest, AFrameRateOfZeroIsTakenAndAskedForAgain) {
    openOnConvertPage(writeFile("zero.txt", "1\r\n00:00:01,000 --> 00:00:03,500\r\nHello\r\n"));
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    w->movieData()->rate->setText(Q("0"));
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    // The second question starts over with 25 in the field, not with the 0 just typed.
    expectPanelAskingForTheFrameRate("after 0");
    EXPECT_EQ(w->frameRate(), 0.0);
    // The target has to survive the round trip, or the second confirmation would not know what to
    // convert to.
    EXPECT_EQ(w->convertPage()->waitingTarget, SubtitleFormat::Mdvd);
    // This time the 25 on offer is taken: 1 s gives frame 25, and 3.5 s gives 87.5, cut to 87.
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    EXPECT_EQ(LinesOf(w->convertPage()->resultView), std::vector<std::string>{"{25}{87}Hello"});
}

TEST_F(ConvertPageTest, ConfirmingGoesOnWithTheConversionThatWaited) {
    // From state 2 alternatives[1] converts to TM; confirming must convert to TM, not save as mainAction would.
    openOnConvertPage(writeFile("resume.txt", "{25}{50}Hi\r\n"));
    // Known in advance, the rate lets the first conversion pass without the panel. It is spent by
    // that, so the second one has to ask.
    w->setFrameRate(25);
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);  // to TM, state 2
    ASSERT_EQ(w->convertPage()->state, ConvertPage::State::Converted);
    QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
    ASSERT_EQ(w->alternatives()[1]->text(), Q("Konwersja-&TM"));
    QTest::mouseClick(w->alternatives()[1], Qt::LeftButton);
    EXPECT_EQ(w->convertPage()->waitingTarget, SubtitleFormat::Tm);
    // The first TM result was on show a moment ago; the helper also checks that it has been
    // cleared.
    expectPanelAskingForTheFrameRate("alternative 2");
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    // Frame 25 at 25 frames a second is 1 s. The line without text at the end closes the TM
    // result, as in the other conversions from MDVD.
    EXPECT_EQ(LinesOf(w->convertPage()->resultView), (std::vector<std::string>{"00:00:01:Hi", "00:00:00:"}));
    // Saving the result would have been mainAction in state 2; nothing asked for a file.
    EXPECT_TRUE(dialogs.saveAnswers.empty());
}

// Each case starts from a page full of another file's work, so the checks show that a failed
// recognition really clears the old result, format and rate and does not just leave a new page
// empty.
TEST_F(ConvertPageTest, UnrecognisedFilesAreReportedAndStayVisible) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> shown;
    };
    // An empty file is reported like any other unknown one, and has no lines to show, not one
    // empty line.
    const Case cases[] = {
        {"empty", "", {}},
        {"prose", "Hello\r\nworld\r\n", {"Hello", "world"}},
    };
    for (const Case& c : cases) {
        // A converted result is shown before.
        openOnConvertPage(writeFile("good.txt", "{1}{2}a\r\n"));
        // From MDVD to MDVD no rate is needed, so this finishes at once without the panel.
        w->convertPage()->convertToMDVD();
        ASSERT_EQ(w->convertPage()->state, ConvertPage::State::Converted);
        // Set to something other than zero, so the check for 0.0 below proves a reset.
        w->setFrameRate(25);

        const std::size_t before = dialogs.callCount();
        openOnConvertPage(writeFile("bad.txt", c.bytes));
        const auto messages = dialogs.messagesSince(before);
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].messageKind, MessageKind::Error);
        EXPECT_EQ(messages[0].text, Q("  Nie znany format pliku!!!  "));
        EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Empty) << c.name;
        EXPECT_EQ(w->convertPage()->format, SubtitleFormat::None);
        EXPECT_EQ(w->mainAction()->text(), Q("&Otwórz"));
        // The lines of the refused file are shown all the same, so the user can see what was
        // opened.
        EXPECT_EQ(LinesOf(w->convertPage()->sourceView), c.shown) << c.name;
        EXPECT_TRUE(w->convertPage()->resultView->lines().empty()) << c.name;
        EXPECT_EQ(w->frameRate(), 0.0);
    }
    // The extension plays no part: MDVD lines in a .srt file are MDVD.
    openOnConvertPage(writeFile("mdvd.srt", "{1}{2}a\r\n"));
    // MDVD lines under an SR extension: had the name decided, the format would be Sr and the state
    // TimedOpened.
    EXPECT_EQ(w->convertPage()->format, SubtitleFormat::Mdvd);
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::MdvdOpened);
}

// A failed opening differs from an unrecognised file: nothing was read, so the old source, result,
// state and rate all stay. The same is asked of a failed save and of a cancelled dialog.
TEST_F(ConvertPageTest, AFileThatCannotBeReadOrWrittenLeavesThePageAsItWas) {
    openOnConvertPage(writeFile("kept.txt", "00:00:05:Hello\r\n"));
    w->setFrameRate(25);
    w->convertPage()->convertToMDVD();
    ASSERT_EQ(w->convertPage()->state, ConvertPage::State::Converted);
    w->setFrameRate(12.5);  // some value that must survive
    // Copies taken before the first failure; comparing the views with themselves afterwards would
    // prove nothing.
    const LineList source = w->convertPage()->sourceView->lines();
    const LineList result = w->convertPage()->resultView->lines();

    // Run after each failure and again after the cancels, so one of them cannot spoil the page for
    // the next unnoticed.
    auto expectUnchanged = [&](const char* where) {
        EXPECT_EQ(w->convertPage()->sourceView->lines(), source) << where;
        EXPECT_EQ(w->convertPage()->resultView->lines(), result) << where;
        EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Converted) << where;
        EXPECT_EQ(w->convertPage()->format, SubtitleFormat::Tm) << where;
        EXPECT_EQ(w->frameRate(), 12.5) << where;
        EXPECT_EQ(w->mainAction()->text(), Q("Z&apisz")) << where;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << where;
    };

    // Below the message: the path on a line of its own, then the reason.
    struct ReadCase {
        const char* name;
        QString path;
        const char* reason;
    };
    // Two reasons a path cannot be read, each with a text of its own, so the message must tell a
    // missing file from a folder.
    const ReadCase reads[] = {
        {"missing file", pathInFolder("missing.txt"), "Plik lub folder nie istnieje."},
        {"a folder", pathInFolder(""), "To jest folder, nie plik."},
    };
    for (const ReadCase& c : reads) {
        const std::size_t before = dialogs.callCount();
        dialogs.answerOpen(c.path);
        w->alternatives()[2]->click();  // in state 2 the third alternative opens a file
        const auto messages = dialogs.messagesSince(before);
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].messageKind, MessageKind::Error);
        EXPECT_EQ(messages[0].text, Q("  Nie można odczytać pliku!!!  "));
        // Everything after the first line break is the reason, so a second line of explanation
        // would fail here too.
        EXPECT_EQ(messages[0].detail.section(QLatin1Char('\n'), 1), Q(c.reason)) << c.name;
        // The first line is compared as a file location and not as text, since a folder's path may
        // be written with or without its closing slash.
        EXPECT_EQ(QFileInfo(messages[0].detail.section(QLatin1Char('\n'), 0, 0)), QFileInfo(c.path)) << c.name;
        expectUnchanged(c.name);
    }

    // Writing: into a folder that does not exist, and over a folder.
    const QString existing = writeFile("existing.txt", "old contents\r\n");
    QDir(pathInFolder("")).mkdir("afolder");
    // One path fails because its folder is missing, the other because a folder already has that
    // name.
    const QString writes[] = {pathInFolder("no/such/folder/out.txt"), pathInFolder("afolder")};
    for (const QString& path : writes) {
        const std::size_t before = dialogs.callCount();
        dialogs.answerSave(path);
        w->convertPage()->saveResult();
        const auto messages = dialogs.messagesSince(before);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, Q("  Nie można zapisać pliku!!!  "));
        // One line break means two lines, the path and one line of reason. The wording of the
        // reason is left open here, unlike for reading.
        EXPECT_EQ(messages[0].detail.count(QLatin1Char('\n')), 1) << messages[0].detail.toStdString();
        EXPECT_TRUE(messages[0].detail.startsWith(path)) << messages[0].detail.toStdString();
        expectUnchanged("save");
    }
    EXPECT_EQ(readBytes(existing), "old contents\r\n");

    // Cancelling either dialog changes nothing either.
    w->convertPage()->openFile();
    // No answer is queued for this call or the one before it, which is how a test cancels a
    // dialog.
    w->convertPage()->saveResult();
    expectUnchanged("cancelled");
}

// What is shown and what is kept are two things: the view decodes the text, while the lines
// underneath hold the file's bytes, and saving writes those.
TEST_F(ConvertPageTest, OpeningShowsTheTextDecodedAndKeepsItsBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* shown;
    };
    // The literal with the byte order mark is split before the d because a hex escape takes in
    // every hex digit after it, and d is one. The mark itself is missing from the shown text but
    // must be in the saved file.
    const Case cases[] = {
        {"UTF-8", "{1}{2}Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85\r\n", "{1}{2}Zażółć gęślą"},
        {"UTF-8 with a byte order mark",
         "\xEF\xBB\xBF{1}{2}\xC5\x81\xC3\xB3"
         "d\xC5\xBA\r\n",
         "{1}{2}Łódź"},
        {"windows-1250", "{1}{2}Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\r\n", "{1}{2}Zażółć gęślą jaźń"},
    };
    for (const Case& c : cases) {
        openOnConvertPage(writeFile("text.txt", c.bytes));
        // The line end of the last line is not shown as an empty line after it.
        EXPECT_EQ(w->convertPage()->sourceView->toPlainText(), Q(c.shown)) << c.name;
        // MDVD to MDVD copies the lines; the saved bytes are the file's own.
        QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
        QTest::mouseClick(w->alternatives()[0], Qt::LeftButton);
        EXPECT_EQ(w->convertPage()->resultView->toPlainText(), Q(c.shown)) << c.name;
        dialogs.answerSave(pathInFolder("text-out.txt"));
        w->convertPage()->saveResult();
        // Equal to the input byte for byte: the windows-1250 file is not turned into UTF-8, and
        // the byte order mark is not lost on the way.
        EXPECT_EQ(readBytes(pathInFolder("text-out.txt")), c.bytes) << c.name;
    }
}

// Covers both directions for a TM, an MDVD and an SR source with a single subtitle each, the
// shortest run a conversion can have.
TEST_F(ConvertPageTest, EveryRunEndsWithTheProgressBarDown) {
    // One line gives the calls showProgress(0, 1) only, which alone would
    // leave the bar up.
    const std::string cases[] = {"00:00:05:Hello\r\n", "{1}{2}a\r\n", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n"};
    for (const std::string& bytes : cases) {
        openOnConvertPage(writeFile("one.txt", bytes));
        for (bool toTM : {true, false}) {
            // Set again for each direction, because a conversion that uses the rate sets it back
            // to zero, and the next would then stop at the panel.
            w->setFrameRate(25);
            if (toTM)
                w->convertPage()->convertToTM();
            else
                w->convertPage()->convertToMDVD();
            EXPECT_TRUE(w->progressBar()->isHidden()) << bytes << (toTM ? " to TM" : " to MDVD");
        }
    }
}

// Converts one file twice, through the window's buttons and through the program's command line,
// and compares the two results.
TEST_F(ConvertPageTest, SavedFileIsByteForByteWhatTheCommandLineWrites) {
    // The lines are picked to differ where two ways could part: letters outside ASCII, a leading
    // space, starts one second apart, and a long text whose made-up end depends on its length.
    const std::string tm =
        "00:00:05:Witaj|\xC5\xBC\xC3\xB3\xC5\x82w\r\n 00:00:06:Hi\r\n00:01:02:A text long enough to need two "
        "seconds\r\n";
    const QString source = writeFile("cli-source.txt", tm);
    const QString fromWindow = pathInFolder("window.txt");
    const QString fromCli = pathInFolder("cli.txt");

    openOnConvertPage(source);
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    // Typed with a comma, exactly as it is passed to the command line below, so both have to read
    // it as the same number.
    w->movieData()->rate->setText(Q("23,976"));
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    dialogs.answerSave(fromWindow);
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    ASSERT_EQ(w->convertPage()->state, ConvertPage::State::Saved);

    const QString cli = QDir(QStringLiteral(VORIN_BINARY_DIR)).filePath("vorin-cli");
    ASSERT_TRUE(QFile::exists(cli));
    QProcess run;
    run.start(cli, {"convert", "--to", "mdvd", "--fps", "23,976", source, "-o", fromCli});
    // False if the program does not start or is still running after 30 seconds, so a hang fails
    // the test and does not block it.
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const std::string windowBytes = readBytes(fromWindow);
    // Two empty results would be equal as well, so there must be something to compare.
    EXPECT_FALSE(windowBytes.empty());
    EXPECT_EQ(windowBytes, readBytes(fromCli));
}

// The lines shown are the file as it was opened, whatever another program
// writes into it meanwhile, and a result saved over its own source is
// written (the page's own save breaks the window's hold on the file).
TEST_F(ConvertPageTest, TheShownFileKeepsItsLinesWhenItIsWrittenOver) {
    // One subtitle of three lines, without the blank line at the end; the count below confirms
    // that all of it was read before anything is changed.
    const QString source = writeFile("shown.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nPierwszy\r\n");
    openOnConvertPage(source);
    const std::vector<std::string> shown = LinesOf(w->convertPage()->sourceView);
    ASSERT_EQ(shown.size(), 3u);

    QProcess other;
    // A process of its own plays the other program. The shell gets the path as its argument 0, so
    // the path needs no quoting inside the command, and the redirection cuts the existing file
    // short and writes into it.
    other.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("printf 'Inny tekst' > \"$0\""), source});
    ASSERT_TRUE(other.waitForFinished(30000));
    ASSERT_EQ(other.exitCode(), 0);
    // Makes sure the file on disk has really changed; without that the next check would pass for
    // nothing.
    EXPECT_EQ(readBytes(source), "Inny tekst");
    EXPECT_EQ(LinesOf(w->convertPage()->sourceView), shown);

    // The conversion now works from the lines shown, while the disk holds a text that is no
    // subtitle at all.
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    w->movieData()->rate->setText(Q("25"));
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    // The result goes over the very file the source view was opened from.
    dialogs.answerSave(source);
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    ASSERT_EQ(w->convertPage()->state, ConvertPage::State::Saved);
    // Seconds 1 and 2 at 25 are frames 25 and 50, and the text is the one first opened, so nothing
    // of the other program's text got into the result.
    EXPECT_EQ(readBytes(source), "{25}{50}Pierwszy\r\n");
    EXPECT_EQ(LinesOf(w->convertPage()->sourceView), shown);
}

// Conversions carry formatting; the views' menus give the literal copy and
// the dropping of codes; what the target cannot show, and timing faults the
// source had not, are told in a note over the result.
TEST_F(ConvertPageTest, FormattingIsCarriedAndTheResultsNoteSaysWhatChanged) {
    ConvertPage& page = *w->convertPage();
    openOnConvertPage(writeFile("styled.txt", "[10][25]/Kursywa|zwykła\r\n[30][45]{f:Arial}Czcionka\r\n"));
    // Called directly, as neither the buttons nor the list matter here. Both formats count time,
    // so no rate is asked for.
    page.convertTo(SubtitleFormat::Sr);
    // The slash of MPL2 covers one line of the subtitle, so the tags close before the bar and the
    // second line stays plain. The font code has no counterpart in SR and is left standing as
    // text.
    EXPECT_EQ(LinesOf(page.resultView),
              (std::vector<std::string>{"1", "00:00:01,000 --> 00:00:02,500", "<i>Kursywa</i>", "zwykła", "", "2",
                                        "00:00:03,000 --> 00:00:04,500", "{f:Arial}Czcionka", ""}));
    EXPECT_TRUE(page.note->isVisible());
    // The number counts lines of the result from 1: the font code stands on the eighth, which is
    // index 7 in the checks below.
    EXPECT_EQ(page.note->text(), Q("Kody bez odpowiednika w formacie docelowym: wiersz 8: {f:Arial}."));
    EXPECT_TRUE(dialogs.messagesSince(0).empty());

    // Both views' menus hold the two switches.
    for (TextView* view : {page.sourceView, page.resultView}) {
        // The caller owns the menu a view creates, so it is held for one turn only. The two
        // actions are the page's and are still used after the menu is gone.
        std::unique_ptr<QMenu> menu(view->createStandardContextMenu());
        EXPECT_TRUE(menu->actions().contains(page.carryFormatting));
        EXPECT_TRUE(menu->actions().contains(page.dropUnmatched));
    }
    page.dropUnmatched->setChecked(true);
    page.convertTo(SubtitleFormat::Sr);
    EXPECT_EQ(std::string(page.resultView->lines()[7]), "Czcionka");
    // With carrying off the text is copied literally. Dropping is still checked but disabled, and
    // has no effect: the slash and the font code both come through as written.
    page.carryFormatting->setChecked(false);
    EXPECT_FALSE(page.dropUnmatched->isEnabled());
    page.convertTo(SubtitleFormat::Sr);
    EXPECT_EQ(std::string(page.resultView->lines()[2]), "/Kursywa");
    EXPECT_EQ(std::string(page.resultView->lines()[7]), "{f:Arial}Czcionka");
    // A literal copy leaves no code to report, and the note of the earlier conversion must not
    // stay behind.
    EXPECT_TRUE(page.note->isHidden());

    // SR to TM: the end TM makes up is cut back before the next start, and
    // the subtitle becomes too fast to read.
    const std::string text42(42, 'a');
    // In the source 42 characters have 2.5 s, about 17 a second, which raises no remark. The note
    // must therefore name only what the conversion itself made worse.
    openOnConvertPage(writeFile("fast.srt", "1\r\n00:00:01,000 --> 00:00:03,500\r\n" + text42 +
                                                "\r\n\r\n2\r\n00:00:03,600 --> 00:00:05,600\r\nDwa\r\n"));
    EXPECT_TRUE(page.note->isHidden());
    page.convertTo(SubtitleFormat::Tm);
    EXPECT_TRUE(page.note->isVisible());
    EXPECT_EQ(page.note->text(), Q("Wynik ma uwagi do czasów, których źródło nie miało: za szybki: 1."));
    // A click on the note puts it away.
    QTest::mouseClick(page.note, Qt::LeftButton);
    EXPECT_TRUE(page.note->isHidden());

    // Codes that look like markup are named as they are, not drawn as markup.
    openOnConvertPage(writeFile("part.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>Ala</i> ma kota\r\n"));
    // The switches keep what was set above, so both are put back before this conversion: codes
    // carried, unmatched ones kept and reported.
    page.carryFormatting->setChecked(true);
    page.dropUnmatched->setChecked(false);
    // SR to MDVD needs a rate; with it set, convertTo finishes without the panel.
    w->setFrameRate(25);
    page.convertTo(SubtitleFormat::Mdvd);
    ASSERT_TRUE(page.note->isVisible());
    EXPECT_TRUE(page.note->text().contains(Q("wiersz 1: <i>"))) << page.note->text().toStdString();
    // Plain text, so the label prints the italics tag as characters and does not set the text in
    // italics.
    EXPECT_EQ(page.note->textFormat(), Qt::PlainText);
    // The description names each code on a line of its own, the closing tag as well as the opening
    // one.
    EXPECT_EQ(page.note->accessibleDescription(), Q("wiersz 1: <i>\nwiersz 1: </i>"));
    // A tooltip has no such setting: Qt takes text that looks like markup for rich text, so the
    // angle brackets must be escaped to be seen.
    EXPECT_TRUE(page.note->toolTip().contains(Q("wiersz 1: &lt;i&gt;\nwiersz 1: &lt;/i&gt;")));
}

}  // namespace
}  // namespace vorin::test
