// SPDX-License-Identifier: GPL-3.0-or-later
// The Join/split page as a user drives it: opening part 1, adding parts with
// their running times and frame counts, choosing the target parts, entering
// their data, and saving one file or the cut parts; with refused files,
// cancelled dialogs and panels, and unwritable files.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "UiTestSupport.h"

namespace vorin::test {
namespace {

using Call = ScriptedDialogs::Call;
using Rows = std::vector<std::vector<QString>>;

// The cell text for a value that a listed part does not have: a running time, frame count or rate
// not given yet, and the file name of a target part. It is not the same as an empty cell, which
// marks a row that lists no part at all (see kNoTargets).
const char kNone[] = "  ---";

// Copies the grid's text below its heading row, so index 0 of the result is grid row 1.
// StringGrid::cell takes the column first and the row second. Tests compare whole grids through
// this, which also catches a row too many or too few.
Rows DataRows(const StringGrid* grid) {
    Rows rows;
    for (int r = 1; r < grid->rows(); ++r) {
        std::vector<QString> row;
        for (int c = 0; c < 5; ++c) row.push_back(grid->cell(c, r));
        rows.push_back(row);
    }
    return rows;
}

// A target grid without targets still has one data row under the headings, with five empty cells.
// A grid with one target part also has one data row, but that one holds "1" and kNone, so the two
// states can be told apart.
const Rows kNoTargets = {{"", "", "", "", ""}};

// A source file as its grid cell shows it: by name.
QString Name(const QString& path) { return QFileInfo(path).fileName(); }

// Each test starts on the Join/split page, and the helpers below take the steps of a user. Dialogs
// are scripted: an answer must be queued before the click that opens its dialog, because the click
// runs the page's whole reaction, the dialog included, before it returns.
class JoinSplitPageTest : public WindowTest {
protected:
    // Switching the page comes after the base class has set up the window that w points to.
    // Showing the page is also what writes the grid headings the first test reads.
    void SetUp() override {
        WindowTest::SetUp();
        w->pageControl()->setCurrentIndex(kJoinSplitPage);
    }

    // Part 1 through mainAction, which opens a file in page states 0 and 3.
    void openFirst(const QString& path) {
        // The answer goes into the queue first because openFirstPart asks for its file at once.
        // The method is called directly, not through the button, so it opens a file in any page
        // state, also when mainAction would split or save.
        dialogs.answerOpen(path);
        w->joinSplitPage()->openFirstPart();
    }

    // Brings up the alternatives and clicks the one that reads `caption`.
    void clickAlternative(const char* caption) {
        // The three buttons carry different captions in different page states, so the search goes
        // by caption and visibility, not by position. It returns after the first click, since that
        // click may change the very buttons the loop is walking over.
        QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
        for (BitmapButton* b : {w->alternatives()[0], w->alternatives()[1], w->alternatives()[2]}) {
            if (b->isVisible() && b->text() == Q(caption)) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        // ADD_FAILURE records the failure but does not stop the test, so the steps after a missing
        // button still run and may fail as well. The first message is the one to read.
        ADD_FAILURE() << "no alternative " << caption;
    }

    void typePartData(const char* duration, const char* frames) {
        w->movieData()->duration->setText(Q(duration));
        w->movieData()->frames->setText(Q(frames));
    }

    // "&Dodaj część": the data of the last part, OK, then the file of the next.
    void addFurtherPart(const QString& path, const char* duration, const char* frames) {
        // The duration and frames belong to the part that is already last in the grid, while path
        // is the file added after it: the length of part 1 is what shifts part 2. The panel comes
        // up only while those figures have not been given yet; after a refused file the page skips
        // it, so this helper's assertion would fail there.
        clickAlternative("&Dodaj część");
        ASSERT_TRUE(w->movieData()->isVisible());
        typePartData(duration, frames);
        dialogs.answerOpen(path);
        QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    }

    // The part-count panel from mainAction (page state 1) with `parts` chosen.
    void choosePartCount(int parts) {
        // The list begins with one part, so the index is parts - 1. Confirming one part leads
        // straight to State::TargetsSet, whereas a higher number leaves the movie data panel open,
        // asking for target part 1, and the caller must fill it in or cancel it.
        w->joinSplitPage()->showPartCountPanel();
        ASSERT_TRUE(w->joinSplitPage()->partCountPanel->isVisible());
        w->joinSplitPage()->partCountPanel->count->setCurrentIndex(parts - 1);
        QTest::mouseClick(w->joinSplitPage()->partCountPanel->confirm, Qt::LeftButton);
    }

    // The heading tells source from target and names the part's number, so it shows which part the
    // panel is asking about.
    QString heading() const { return w->movieData()->heading->text(); }
};

// Opens part 1 with the main button, then builds up as much state as the page can hold (a second
// part and three targets) and opens another part 1. Grids, joined lines, format, source data and
// page state must all be those of a page that has just opened its first file.
TEST_F(JoinSplitPageTest, OpeningPartOneFillsTheGridsAndStartsAfresh) {
    // The headings are written when the page is shown.
    const Rows headings = {{" Lp.", " Nazwa pliku źródłowego", " Czas filmu", " Ilość klatek", " Klatki/sek"},
                           {" Lp.", " Nazwa pliku docelowego", " Czas filmu", " Ilość klatek", " Klatki/sek"}};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(w->joinSplitPage()->sourceGrid->cell(c, 0), headings[0][c]);
        EXPECT_EQ(w->joinSplitPage()->targetGrid->cell(c, 0), headings[1][c]);
    }
    EXPECT_EQ(w->mainAction()->text(), Q("&Otwórz"));

    const QString first = writeFile("first.txt", "{0}{25}a\r\n{30}{60}b\r\n");
    const QString second = writeFile("second.txt", "{5}{9}c\r\n");
    const QString fresh = writeFile("fresh.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nx\r\n");
    dialogs.answerOpen(first);
    // The number of calls so far is also the index of the next one, so calls[before] is the first
    // dialog that the click opens. The ASSERT_GT after the click keeps that index inside the list
    // if no dialog came.
    const std::size_t before = dialogs.callCount();
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    ASSERT_GT(dialogs.callCount(), before);
    EXPECT_EQ(dialogs.calls[before].kind, Call::Open);
    EXPECT_EQ(dialogs.calls[before].title, Q("Otwórz plik z podpisami"));
    EXPECT_EQ(dialogs.calls[before].filter, Q("Podpisy MDVD, TM (*.txt) SR (*.srt)|*.TXT;*.SRT|Podpisy WebVTT, ASS/SSA "
                                              "(*.vtt *.ass *.ssa)|*.vtt;*.ass;*.ssa"));
    EXPECT_EQ(DataRows(w->joinSplitPage()->sourceGrid), (Rows{{"1", Name(first), kNone, kNone, kNone}}));
    EXPECT_EQ(DataRows(w->joinSplitPage()->targetGrid), kNoTargets);
    EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::PartsOpened);
    EXPECT_EQ(w->mainAction()->text(), Q("&Podziel/Scal"));
    // With one part open, the joined lines are that file's lines, unshifted. Later parts are
    // appended to this list.
    EXPECT_EQ(w->joinSplitPage()->joinedLines, LineList::fromBytes("{0}{25}a\r\n{30}{60}b\r\n"));
    EXPECT_EQ(w->joinSplitPage()->firstPartFormat, SubtitleFormat::Mdvd);

    // With a second part and three target parts defined, a new part 1
    // discards all of it.
    addFurtherPart(second, "4000", "100");
    // Three targets need two rounds of data. The length of the last one is not asked for, since it
    // takes whatever is left, so the second confirmation already sets the state to TargetsSet.
    choosePartCount(3);
    typePartData("1000", "25");
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    typePartData("1000", "25");
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    ASSERT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet);
    dialogs.answerOpen(fresh);
    clickAlternative("&Otwórz część 1");
    EXPECT_EQ(DataRows(w->joinSplitPage()->sourceGrid), (Rows{{"1", Name(fresh), kNone, kNone, kNone}}));
    EXPECT_EQ(DataRows(w->joinSplitPage()->targetGrid), kNoTargets);
    EXPECT_EQ(w->joinSplitPage()->joinedLines, LineList::fromBytes("1\r\n00:00:01,000 --> 00:00:02,000\r\nx\r\n"));
    // The format follows the new file, from MDVD to SR. Further parts are checked against it, so
    // an old value here would refuse the right files and let in the wrong ones.
    EXPECT_EQ(w->joinSplitPage()->firstPartFormat, SubtitleFormat::Sr);
    EXPECT_EQ(w->joinSplitPage()->sourceData, JoinSplitPage::SourceData::NotAsked);
    EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::PartsOpened);
    EXPECT_TRUE(dialogs.messagesSince(0).empty());
}

// Sets up two joined parts and one target, then tries to replace part 1 with files that cannot be
// used. The page must find out that the file is bad before it clears anything: the grids, lines,
// format and state are compared with copies taken beforehand.
TEST_F(JoinSplitPageTest, ARefusedPartOneLeavesEverythingAsItWas) {
    const QString first = writeFile("first.txt", "00:00:01:a\r\n00:00:00:\r\n");
    const QString second = writeFile("second.txt", "00:00:02:b\r\n00:00:00:\r\n");
    openFirst(first);
    addFurtherPart(second, "60000", "1500");
    choosePartCount(1);
    ASSERT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet);
    const Rows sources = DataRows(w->joinSplitPage()->sourceGrid);
    const Rows targets = DataRows(w->joinSplitPage()->targetGrid);
    const LineList joined = w->joinSplitPage()->joinedLines;
    // Two files of two lines make three, not four: the "00:00:00:" line that ends the first file
    // is dropped when the second is joined, and only the one at the very end stays. The check also
    // makes sure there is something to lose in the cases below.
    ASSERT_EQ(joined.size(), 3u);

    struct Case {
        const char* name;
        QString path;
        const char* message;
    };
    QDir(pathInFolder("")).mkdir("afolder");
    // An empty file counts as one whose format is not recognised, while a missing file and a
    // folder count as unreadable. The two kinds of failure have different messages.
    const Case cases[] = {
        {"not recognised", writeFile("prose.txt", "Hello\r\nworld\r\n"), "  Nie znany format pliku!!!  "},
        {"empty", writeFile("empty.txt", ""), "  Nie znany format pliku!!!  "},
        {"missing", pathInFolder("missing.txt"), "  Nie można odczytać pliku!!!  "},
        {"a folder", pathInFolder("afolder"), "  Nie można odczytać pliku!!!  "},
    };
    for (const Case& c : cases) {
        // Taken anew in each round, so that messagesSince returns the messages of this case alone
        // and the count of one holds for every case.
        const std::size_t before = dialogs.callCount();
        dialogs.answerOpen(c.path);
        clickAlternative("&Otwórz część 1");
        const auto messages = dialogs.messagesSince(before);
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].messageKind, MessageKind::Error) << c.name;
        EXPECT_EQ(messages[0].text, Q(c.message)) << c.name;
        // The joined subtitles are kept: they still are the parts the grid lists.
        EXPECT_EQ(w->joinSplitPage()->joinedLines, joined) << c.name;
        EXPECT_EQ(DataRows(w->joinSplitPage()->sourceGrid), sources) << c.name;
        EXPECT_EQ(DataRows(w->joinSplitPage()->targetGrid), targets) << c.name;
        EXPECT_EQ(w->joinSplitPage()->firstPartFormat, SubtitleFormat::Tm) << c.name;
        EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet) << c.name;
        EXPECT_EQ(w->mainAction()->text(), Q("Z&apisz")) << c.name;
    }
    // A cancelled dialog changes nothing either.
    dialogs.cancelNext();
    // Cancelling is no error, yet it must be as harmless as a refusal: the page may not empty its
    // lists before it knows that there is a file to open.
    clickAlternative("&Otwórz część 1");
    EXPECT_EQ(w->joinSplitPage()->joinedLines, joined);
    EXPECT_EQ(DataRows(w->joinSplitPage()->sourceGrid), sources);
}

// Adds the same file twice, which is allowed, and checks that each part is shifted by the frames
// of all parts before it. Part 1 has 1500 frames, so {10}{50} becomes {1510}{1550}. Part 2 has
// 1000, so in part 3 the same line starts at 1500 + 1000 + 10 = 2510. The empty line of the file
// is left out of the joined text.
TEST_F(JoinSplitPageTest, AddingAPartAsksForTheDataOfThePartOpenedLast) {
    const QString first = writeFile("first.txt", "{0}{25}a\r\n");
    const QString second = writeFile("second.txt", "{10}{50}Hello\r\n\r\n{1}{2}a}b\r\n");
    openFirst(first);
    struct Step {
        const char* heading;
        const char* duration;
        const char* frames;
        Rows sources;
        std::vector<std::string> joined;
    };
    // The rate column is worked out from the other two: 1500 frames in 60000 ms give 25.000, and
    // 1000 frames in 41708 ms give 23.976. The spaces around "  60000 " are dropped, and the cell
    // shows the number without them.
    const Step steps[] = {
        {"Podaj dane dotyczące źródłowej 1 części filmu:",
         "  60000 ",
         "1500",
         {{"1", Name(first), "60000", "1500", "25.000"}, {"2", Name(second), kNone, kNone, kNone}},
         {"{0}{25}a", "{1510}{1550}Hello", "{1501}{1502}a}b"}},
        {"Podaj dane dotyczące źródłowej 2 części filmu:",
         "41708",
         "1000",
         {{"1", Name(first), "60000", "1500", "25.000"},
          {"2", Name(second), "41708", "1000", "23.976"},
          {"3", Name(second), kNone, kNone, kNone}},
         {"{0}{25}a", "{1510}{1550}Hello", "{1501}{1502}a}b", "{2510}{2550}Hello", "{2501}{2502}a}b"}},
    };
    for (const Step& s : steps) {
        clickAlternative("&Dodaj część");
        ASSERT_TRUE(w->movieData()->isVisible());
        EXPECT_EQ(w->joinSplitPage()->sourceData, JoinSplitPage::SourceData::Asking);
        EXPECT_EQ(heading(), Q(s.heading));
        // While the panel is asking, the main button and the page tabs are locked, so a user
        // cannot start a save or leave the page with half-given data. Both are unlocked again
        // after the confirmation, below.
        EXPECT_FALSE(w->mainAction()->isEnabled());
        EXPECT_FALSE(w->pageControl()->isEnabled());
        // The fields start from the placeholder for every part, so the figures typed for the part
        // before are not carried over. The placeholder is no number and is refused if confirmed as
        // it stands.
        EXPECT_EQ(w->movieData()->duration->text(), Q("     ??"));
        EXPECT_EQ(w->movieData()->frames->text(), Q("     ??"));
        EXPECT_TRUE(w->movieData()->rate->text().isEmpty());
        typePartData(s.duration, s.frames);
        dialogs.answerOpen(second);
        const std::size_t before = dialogs.callCount();
        QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
        // The open dialog for the next part follows at once.
        ASSERT_GT(dialogs.callCount(), before);
        EXPECT_EQ(dialogs.calls[before].kind, Call::Open);
        EXPECT_EQ(dialogs.calls[before].title, Q("Otwórz plik z kolejną częścią podpisów"));
        EXPECT_EQ(dialogs.calls[before].filter, Q("Podpisy MDVD, TM (*.txt) SR (*.srt)|*.TXT;*.SRT|Podpisy WebVTT, "
                                                  "ASS/SSA (*.vtt *.ass *.ssa)|*.vtt;*.ass;*.ssa"));
        EXPECT_TRUE(w->movieData()->isHidden());
        EXPECT_TRUE(w->mainAction()->isEnabled());
        EXPECT_TRUE(w->pageControl()->isEnabled());
        // The figures just given are used up by joining the file, and the part now last has none.
        // Going back to NotAsked makes the next round ask for that part's data.
        EXPECT_EQ(w->joinSplitPage()->sourceData, JoinSplitPage::SourceData::NotAsked);
        EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::PartsOpened);
        EXPECT_EQ(DataRows(w->joinSplitPage()->sourceGrid), s.sources);
        // Copies the lines into strings so that the whole list is compared at once, and a failure
        // prints all the joined lines side by side.
        std::vector<std::string> joined;
        for (std::size_t i = 0; i < w->joinSplitPage()->joinedLines.size(); ++i)
            joined.emplace_back(w->joinSplitPage()->joinedLines[i]);
        EXPECT_EQ(joined, s.joined);
        // The bar that joining put up is down again.
        EXPECT_TRUE(w->progressBar()->isHidden());
    }
    EXPECT_TRUE(dialogs.messagesSince(0).empty());
}

// The length of the last part stays valid when the file meant to follow it is refused or its
// dialog cancelled. SourceData::Given remembers this, so the next "&Dodaj część" skips the panel
// and opens the dialog straight away. Opening a new part 1 must forget it, or the old length would
// be applied to another file.
TEST_F(JoinSplitPageTest, ARefusedFurtherPartGoesStraightToTheDialogNextTime) {
    const QString first = writeFile("first.txt", "{0}{25}a\r\n");
    const QString mdvd = writeFile("second.txt", "{10}{50}b\r\n");
    QDir(pathInFolder("")).mkdir("afolder");
    struct Case {
        const char* name;
        QString path;  // null: the dialog is cancelled
        const char* message;
    };
    const Case cases[] = {
        {"another format", writeFile("tm.txt", "00:00:01:a\r\n"), "  Plik jest w innym formacie!!!  "},
        {"not recognised", writeFile("prose.txt", "Hello\r\n"), "  Nie znany format pliku!!!  "},
        {"unreadable", pathInFolder("afolder"), "  Nie można odczytać pliku!!!  "},
        {"cancelled", QString(), nullptr},
    };
    for (const Case& c : cases) {
        // Every round opens part 1 again, which sets the source data back to NotAsked. Without
        // that, the second case would find the data already given and the panel would not come up.
        openFirst(first);
        clickAlternative("&Dodaj część");
        typePartData("60000", "1500");
        if (c.path.isNull())
            dialogs.cancelNext();
        else
            dialogs.answerOpen(c.path);
        const std::size_t before = dialogs.callCount();
        QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
        const auto messages = dialogs.messagesSince(before);
        if (c.message == nullptr) {
            EXPECT_TRUE(messages.empty()) << c.name;
        } else {
            ASSERT_EQ(messages.size(), 1u) << c.name;
            EXPECT_EQ(messages[0].messageKind, MessageKind::Error) << c.name;
            EXPECT_EQ(messages[0].text, Q(c.message)) << c.name;
        }
        // The row already shows the confirmed figures although no second part was added, and the
        // joined lines are still those of part 1 alone.
        const Rows kept = {{"1", Name(first), "60000", "1500", "25.000"}};
        EXPECT_EQ(DataRows(w->joinSplitPage()->sourceGrid), kept) << c.name;
        EXPECT_EQ(w->joinSplitPage()->joinedLines, LineList::fromBytes("{0}{25}a\r\n")) << c.name;
        EXPECT_EQ(w->joinSplitPage()->sourceData, JoinSplitPage::SourceData::Given) << c.name;
        EXPECT_TRUE(w->mainAction()->isEnabled()) << c.name;
        EXPECT_TRUE(w->pageControl()->isEnabled()) << c.name;
        EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::PartsOpened) << c.name;

        // The next try opens the dialog at once; the data stay in their row.
        dialogs.answerOpen(mdvd);
        const std::size_t again = dialogs.callCount();
        clickAlternative("&Dodaj część");
        EXPECT_FALSE(w->movieData()->isVisible()) << c.name;
        ASSERT_GT(dialogs.callCount(), again) << c.name;
        EXPECT_EQ(dialogs.calls[again].title, Q("Otwórz plik z kolejną częścią podpisów")) << c.name;
        EXPECT_EQ(DataRows(w->joinSplitPage()->sourceGrid),
                  (Rows{{"1", Name(first), "60000", "1500", "25.000"}, {"2", Name(mdvd), kNone, kNone, kNone}}))
            << c.name;
        EXPECT_EQ(w->joinSplitPage()->joinedLines, LineList::fromBytes("{0}{25}a\r\n{1510}{1550}b\r\n")) << c.name;
    }

    // A cancelled further part, then a new part 1: the panel asks for the new
    // part 1's data first.
    openFirst(first);
    clickAlternative("&Dodaj część");
    typePartData("60000", "1500");
    dialogs.cancelNext();
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    ASSERT_EQ(w->joinSplitPage()->sourceData, JoinSplitPage::SourceData::Given);
    // What the panel is given after a split into two parts is target data.
    choosePartCount(2);
    typePartData("30000", "750");
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    EXPECT_EQ(DataRows(w->joinSplitPage()->targetGrid),
              (Rows{{"1", kNone, "30000", "750", "25.000"}, {"2", kNone, kNone, kNone, kNone}}));
    EXPECT_EQ(DataRows(w->joinSplitPage()->sourceGrid), (Rows{{"1", Name(first), "60000", "1500", "25.000"}}));
    EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet);
    // The new part 1 is the same file as before, so only the reset of the page's own state can
    // explain why its row is blank again and why the panel asks once more.
    openFirst(first);
    clickAlternative("&Dodaj część");
    EXPECT_TRUE(w->movieData()->isVisible());
    EXPECT_EQ(heading(), Q("Podaj dane dotyczące źródłowej 1 części filmu:"));
    EXPECT_EQ(DataRows(w->joinSplitPage()->sourceGrid), (Rows{{"1", Name(first), kNone, kNone, kNone}}));
    QTest::mouseClick(w->movieData()->cancel, Qt::LeftButton);
}

// Escape in a field works as the panel's cancel button. The typed figures are thrown away even
// though both are valid numbers, so the row keeps its dashes, the state goes back to NotAsked, and
// the next try starts from the placeholders.
TEST_F(JoinSplitPageTest, CancellingTheSourceDataKeepsTheRowAndAsksAgain) {
    const QString first = writeFile("first.txt", "{0}{25}a\r\n");
    openFirst(first);
    clickAlternative("&Dodaj część");
    typePartData("60000", "1500");
    const std::size_t before = dialogs.callCount();
    QTest::keyClick(w->movieData()->duration, Qt::Key_Escape);
    EXPECT_EQ(dialogs.callCount(), before);  // no file is asked for
    EXPECT_TRUE(w->movieData()->isHidden());
    EXPECT_TRUE(w->mainAction()->isEnabled());
    EXPECT_TRUE(w->pageControl()->isEnabled());
    EXPECT_EQ(w->joinSplitPage()->sourceData, JoinSplitPage::SourceData::NotAsked);
    EXPECT_EQ(DataRows(w->joinSplitPage()->sourceGrid), (Rows{{"1", Name(first), kNone, kNone, kNone}}));
    EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::PartsOpened);
    clickAlternative("&Dodaj część");
    EXPECT_TRUE(w->movieData()->isVisible());
    EXPECT_EQ(w->joinSplitPage()->sourceData, JoinSplitPage::SourceData::Asking);
    EXPECT_EQ(w->movieData()->duration->text(), Q("     ??"));
    QTest::mouseClick(w->movieData()->cancel, Qt::LeftButton);
}

// Runs the same inputs through both uses of the panel, as data of a source part and as data of a
// target part. A refused value gives one warning and leaves the panel open with the text as typed,
// so the user can correct it; nothing is written to the grids.
TEST_F(JoinSplitPageTest, PartDataThatIsNoNumberIsRefusedWithAWarning) {
    struct Case {
        const char* duration;
        const char* frames;
        bool accepted;
        const char* durationCell;
        const char* framesCell;
        const char* rateCell;
    };
    // Spaces around a number are accepted, spaces inside it and decimal commas are not. A leading
    // "$" or "x" marks hexadecimal: $EA60 is 60000 and x5DC is 1500. A running time of 0 is
    // refused because the rate divides by it, but 0 frames are accepted and give 0.000. 19 frames
    // in 2000 ms give 9.500.
    const Case cases[] = {
        {"     ??", "     ??", false, "", "", ""},
        {"60000", "     ??", false, "", "", ""},
        {"     ??", "1500", false, "", "", ""},
        {"abc", "1500", false, "", "", ""},
        {"", "1500", false, "", "", ""},
        {"60000", "", false, "", "", ""},
        {"60 000", "1500", false, "", "", ""},
        {"60000", "1500,5", false, "", "", ""},
        {"0", "1500", false, "", "", ""},  // no frame rate without a running time
        {"  60000 ", " 1500  ", true, "60000", "1500", "25.000"},
        {"$EA60", "x5DC", true, "60000", "1500", "25.000"},
        {"2000", "19", true, "2000", "19", "9.500"},
        {"41708", "1000", true, "41708", "1000", "23.976"},
        {"1000", "0", true, "1000", "0", "0.000"},
    };
    const QString first = writeFile("first.txt", "{0}{25}a\r\n");
    for (const bool target : {false, true}) {
        for (const Case& c : cases) {
            const std::string name = std::string(target ? "target " : "source ") + c.duration + "/" + c.frames;
            openFirst(first);
            if (target) {
                // Three targets, not two, so that the panel stays open for part 2 after an
                // accepted value.
                choosePartCount(3);
            } else {
                clickAlternative("&Dodaj część");
            }
            ASSERT_TRUE(w->movieData()->isVisible()) << name;
            // The state while the panel is open. A refused value must leave it as it is, so the
            // next click on OK still knows whose data it is reading.
            const JoinSplitPage::SourceData mode = w->joinSplitPage()->sourceData;
            const Rows sources = DataRows(w->joinSplitPage()->sourceGrid);
            const Rows targets = DataRows(w->joinSplitPage()->targetGrid);
            typePartData(c.duration, c.frames);
            // An accepted source value opens the dialog for the next file in the same click, so
            // its answer has to be waiting. Cancelling is enough here, as the row is written
            // whether or not a file follows.
            dialogs.cancelNext();  // the next part's dialog, if it comes
            const std::size_t before = dialogs.callCount();
            QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
            const auto messages = dialogs.messagesSince(before);
            if (!c.accepted) {
                ASSERT_EQ(messages.size(), 1u) << name;
                EXPECT_EQ(messages[0].messageKind, MessageKind::Warning) << name;
                EXPECT_EQ(messages[0].text, Q("  Została wprowadzona niepoprawna wartość!!!  ")) << name;
                EXPECT_TRUE(w->movieData()->isVisible()) << name;
                EXPECT_EQ(w->movieData()->duration->text(), Q(c.duration)) << name;
                EXPECT_EQ(w->movieData()->frames->text(), Q(c.frames)) << name;
                EXPECT_EQ(w->joinSplitPage()->sourceData, mode) << name;
                EXPECT_EQ(DataRows(w->joinSplitPage()->sourceGrid), sources) << name;
                EXPECT_EQ(DataRows(w->joinSplitPage()->targetGrid), targets) << name;
                EXPECT_EQ(w->joinSplitPage()->targetPartAsked, target ? 1 : 0) << name;
                // Closes the panel so that the next round can start, and removes the queued
                // cancellation, which no dialog has used. Left in the queue, it could answer the
                // dialog of the next openFirst and leave that round without its file.
                QTest::mouseClick(w->movieData()->cancel, Qt::LeftButton);
                dialogs.openAnswers.clear();
                continue;
            }
            EXPECT_TRUE(messages.empty()) << name;
            if (target) {
                // The row is read before the panel is cancelled, because cancelling empties the
                // target grid, including the parts whose data were already given.
                EXPECT_EQ(DataRows(w->joinSplitPage()->targetGrid)[0],
                          (std::vector<QString>{"1", kNone, Q(c.durationCell), Q(c.framesCell), Q(c.rateCell)}))
                    << name;
                QTest::mouseClick(w->movieData()->cancel, Qt::LeftButton);
                dialogs.openAnswers.clear();
            } else {
                EXPECT_EQ(DataRows(w->joinSplitPage()->sourceGrid),
                          (Rows{{"1", Name(first), Q(c.durationCell), Q(c.framesCell), Q(c.rateCell)}}))
                    << name;
                EXPECT_EQ(w->joinSplitPage()->sourceData, JoinSplitPage::SourceData::Given) << name;
            }
        }
    }
}

// Splitting into N parts asks for the data of N - 1, in order, and of none when N is 1. Up to the
// last answer the page state stays as it was; only then does it become TargetsSet and the main
// button offer to save.
TEST_F(JoinSplitPageTest, TheNumberOfTargetPartsDecidesWhatIsAsked) {
    struct Case {
        int parts;
        std::vector<const char*> asked;  // headings of the movie data panel in turn
    };
    // Target part k is given 1000 * k ms and 25 frames.
    const char* const rates[] = {"25.000", "12.500", "8.333", "6.250", "5.000", "4.167", "3.571", "3.125"};
    const Case cases[] = {
        {1, {}},
        {2, {"Podaj dane dotyczące docelowej 1 części filmu:"}},
        {3, {"Podaj dane dotyczące docelowej 1 części filmu:", "Podaj dane dotyczące docelowej 2 części filmu:"}},
        {9,
         {"Podaj dane dotyczące docelowej 1 części filmu:", "Podaj dane dotyczące docelowej 2 części filmu:",
          "Podaj dane dotyczące docelowej 3 części filmu:", "Podaj dane dotyczące docelowej 4 części filmu:",
          "Podaj dane dotyczące docelowej 5 części filmu:", "Podaj dane dotyczące docelowej 6 części filmu:",
          "Podaj dane dotyczące docelowej 7 części filmu:", "Podaj dane dotyczące docelowej 8 części filmu:"}},
    };
    openFirst(writeFile("first.txt", "{0}{25}a\r\n"));
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.parts) + " parts";
        // The panel always comes up with "    2", whatever was chosen before.
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);  // state 1: "&Podziel/Scal"
        ASSERT_TRUE(w->joinSplitPage()->partCountPanel->isVisible()) << name;
        EXPECT_EQ(w->joinSplitPage()->partCountPanel->count->currentText(), Q("    2")) << name;
        w->joinSplitPage()->partCountPanel->count->setCurrentIndex(c.parts - 1);
        // Remembered before the confirmation, to show that the state does not move while the panel
        // is still going through the parts.
        const JoinSplitPage::State stateBefore = w->joinSplitPage()->state;
        QTest::mouseClick(w->joinSplitPage()->partCountPanel->confirm, Qt::LeftButton);
        EXPECT_TRUE(w->joinSplitPage()->partCountPanel->isHidden()) << name;
        Rows rows;
        // The grid has all its rows, numbered but without figures, as soon as the count is
        // confirmed. The loop below then fills in the expected rows one by one, and the last keeps
        // its dashes.
        for (int r = 1; r <= c.parts; ++r) rows.push_back({QString::number(r), kNone, kNone, kNone, kNone});
        EXPECT_EQ(DataRows(w->joinSplitPage()->targetGrid), rows) << name;
        for (std::size_t k = 0; k < c.asked.size(); ++k) {
            ASSERT_TRUE(w->movieData()->isVisible()) << name << " part " << k + 1;
            EXPECT_EQ(heading(), Q(c.asked[k])) << name;
            EXPECT_EQ(w->joinSplitPage()->targetPartAsked, static_cast<int>(k) + 1) << name;
            EXPECT_EQ(w->movieData()->duration->text(), Q("     ??")) << name;
            EXPECT_EQ(w->movieData()->frames->text(), Q("     ??")) << name;
            EXPECT_FALSE(w->mainAction()->isEnabled()) << name;
            EXPECT_FALSE(w->pageControl()->isEnabled()) << name;
            EXPECT_EQ(w->joinSplitPage()->state, stateBefore) << name;
            const QString ms = QString::number(1000 * (k + 1));
            // The temporary from toUtf8 lives until the end of this statement, which is long
            // enough because typePartData copies the text into the field. A pointer kept in a
            // variable would dangle on the next line.
            typePartData(ms.toUtf8().constData(), "25");
            QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
            rows[k] = {QString::number(k + 1), kNone, ms, "25", rates[k]};
        }
        // The last target part is never asked for.
        EXPECT_TRUE(w->movieData()->isHidden()) << name;
        EXPECT_TRUE(w->mainAction()->isEnabled()) << name;
        EXPECT_TRUE(w->pageControl()->isEnabled()) << name;
        EXPECT_EQ(DataRows(w->joinSplitPage()->targetGrid), rows) << name;
        EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet) << name;
        EXPECT_EQ(w->mainAction()->text(), Q("Z&apisz")) << name;
        // Back to state 1 for the next case, by choosing again and cancelling.
        clickAlternative("&Podziel/Scal");
        EXPECT_EQ(w->joinSplitPage()->partCountPanel->count->currentText(), Q("    2")) << name;
        // Picks six parts and cancels. The grid must keep the targets of this case, which shows
        // that it is rebuilt on confirmation and not when the list changes.
        w->joinSplitPage()->partCountPanel->count->setCurrentIndex(5);
        QTest::mouseClick(w->joinSplitPage()->partCountPanel->cancel, Qt::LeftButton);
        EXPECT_TRUE(w->joinSplitPage()->partCountPanel->isHidden()) << name;
        EXPECT_EQ(DataRows(w->joinSplitPage()->targetGrid), rows) << name;  // cancel changes nothing
        // Cancelling leaves the page in TargetsSet, where the main button would save. The state is
        // therefore set by hand, and updateActionButton must follow so that the button offers the
        // split again when the next round clicks it.
        w->joinSplitPage()->state = JoinSplitPage::State::PartsOpened;
        w->updateActionButton();
    }
}

// Goes through the whole choice without the mouse. What matters is where Enter goes: to the main
// button when pressed in the window, to the focused button, and to the confirmation of the panel
// when pressed in its list or fields.
TEST_F(JoinSplitPageTest, TheKeyboardChoosesTheTargetPartsAndGivesTheirData) {
    w->activateWindow();
    // Keyboard focus is reported only for an active window, so the focus checks below would fail
    // if they ran before the window system had activated it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    openFirst(writeFile("first.txt", "{0}{25}a\r\n"));
    QTest::keyClick(w, Qt::Key_Return);  // mainAction: "&Podziel/Scal"
    ASSERT_TRUE(w->joinSplitPage()->partCountPanel->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->joinSplitPage()->partCountPanel->count);
    // Enter on a focused button presses that button: here the cancel.
    w->joinSplitPage()->partCountPanel->cancel->setFocus();
    QTest::keyClick(w->joinSplitPage()->partCountPanel->cancel, Qt::Key_Return);
    EXPECT_TRUE(w->joinSplitPage()->partCountPanel->isHidden());
    EXPECT_EQ(DataRows(w->joinSplitPage()->targetGrid), kNoTargets);

    QTest::keyClick(w, Qt::Key_Return);
    ASSERT_TRUE(w->joinSplitPage()->partCountPanel->isVisible());
    // One step down from the preselected "    2" chooses three parts, which gives a grid of four
    // rows with the heading.
    QTest::keyClick(w->joinSplitPage()->partCountPanel->count, Qt::Key_Down);
    EXPECT_EQ(w->joinSplitPage()->partCountPanel->count->currentText(), Q("    3"));
    // Enter in the list confirms the choice rather than pressing mainAction again.
    QTest::keyClick(w->joinSplitPage()->partCountPanel->count, Qt::Key_Return);
    EXPECT_TRUE(w->joinSplitPage()->partCountPanel->isHidden());
    EXPECT_EQ(w->joinSplitPage()->targetGrid->rows(), 4);
    ASSERT_TRUE(w->movieData()->isVisible());
    EXPECT_EQ(heading(), Q("Podaj dane dotyczące docelowej 1 części filmu:"));
    for (const char* ms : {"60000", "30000"}) {
        // The running time's field has the cursor, its "     ??" selected.
        ASSERT_EQ(QApplication::focusWidget(), w->movieData()->duration);
        QTest::keyClicks(w->movieData()->duration, ms);
        QTest::keyClick(w->movieData()->duration, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w->movieData()->frames);
        w->movieData()->frames->selectAll();
        QTest::keyClicks(w->movieData()->frames, "1500");
        QTest::keyClick(w->movieData()->frames, Qt::Key_Return);
    }
    EXPECT_TRUE(w->movieData()->isHidden());
    EXPECT_EQ(DataRows(w->joinSplitPage()->targetGrid), (Rows{{"1", kNone, "60000", "1500", "25.000"},
                                                              {"2", kNone, "30000", "1500", "50.000"},
                                                              {"3", kNone, kNone, kNone, kNone}}));
    EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet);
    EXPECT_TRUE(dialogs.messagesSince(0).empty());
}

// Cancelling at part 2 also discards part 1, whose data were already confirmed, since a split with
// some lengths missing could not be saved. The state is not touched, so this is run from both
// states in which the count can be chosen.
TEST_F(JoinSplitPageTest, CancellingTargetDataEmptiesTheTargetGrid) {
    openFirst(writeFile("first.txt", "{0}{25}a\r\n"));
    for (const auto state : {JoinSplitPage::State::PartsOpened, JoinSplitPage::State::TargetsSet}) {
        w->joinSplitPage()->state = state;
        choosePartCount(3);
        typePartData("60000", "1500");
        QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
        ASSERT_EQ(heading(), Q("Podaj dane dotyczące docelowej 2 części filmu:"));
        QTest::mouseClick(w->movieData()->cancel, Qt::LeftButton);
        EXPECT_TRUE(w->movieData()->isHidden());
        EXPECT_TRUE(w->mainAction()->isEnabled());
        EXPECT_TRUE(w->pageControl()->isEnabled());
        EXPECT_EQ(DataRows(w->joinSplitPage()->targetGrid), kNoTargets);
        EXPECT_EQ(w->joinSplitPage()->state, state);  // the page state is not changed
    }
}

// A further part makes the joined text longer, so targets chosen for the shorter text no longer
// fit and are cleared, whether or not they have been saved. The new part is shifted by the 100
// frames of part 1: {0}{25} becomes {100}{125}.
TEST_F(JoinSplitPageTest, AddingAPartWhileTargetsAreDefinedDiscardsThem) {
    const QString first = writeFile("first.txt", "{0}{25}a\r\n");
    const QString second = writeFile("second.txt", "{0}{25}b\r\n");
    for (const auto state : {JoinSplitPage::State::TargetsSet, JoinSplitPage::State::Saved}) {
        openFirst(first);
        choosePartCount(1);
        ASSERT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet);
        // Reaches the Saved state by a real save and not by setting the field, so the main button
        // and the rest of the page are in step with it.
        if (state == JoinSplitPage::State::Saved) {
            dialogs.answerSave(pathInFolder("joined.txt"));
            QTest::mouseClick(w->mainAction(), Qt::LeftButton);
            ASSERT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::Saved);
        }
        addFurtherPart(second, "4000", "100");
        EXPECT_EQ(DataRows(w->joinSplitPage()->targetGrid), kNoTargets) << static_cast<int>(state);
        EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::PartsOpened) << static_cast<int>(state);
        EXPECT_EQ(w->mainAction()->text(), Q("&Podziel/Scal")) << static_cast<int>(state);
        EXPECT_EQ(w->joinSplitPage()->joinedLines, LineList::fromBytes("{0}{25}a\r\n{100}{125}b\r\n"))
            << static_cast<int>(state);
    }
}

// The panel gives every part's length before a part is joined or a save
// starts; should one still be missing, nothing is joined or written at a wrong
// place. The page reads its own numbers, never the grid's text.
TEST_F(JoinSplitPageTest, AMissingLengthIsRefused) {
    const QString first = writeFile("first.txt", "{0}{25}a\r\n");
    const QString second = writeFile("second.txt", "{0}{25}b\r\n");
    openFirst(first);
    clickAlternative("&Dodaj część");
    typePartData("60000", "1500");
    dialogs.cancelNext();
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    ASSERT_EQ(w->joinSplitPage()->sourceData, JoinSplitPage::SourceData::Given);
    w->joinSplitPage()->sourceGrid->setCell(3, 1, Q("xyz"));  // the grid only shows the numbers
    // The source data still count as given, so the next click skips the panel and runs into the
    // empty entry. sourceParts starts at index 0, while the same part is row 1 of the grid.
    w->joinSplitPage()->sourceParts[0].reset();
    dialogs.answerOpen(second);
    std::size_t before = dialogs.callCount();
    clickAlternative("&Dodaj część");
    auto messages = dialogs.messagesSince(before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].messageKind, MessageKind::Warning);
    EXPECT_EQ(messages[0].text, Q("  Została wprowadzona niepoprawna wartość!!!  "));
    EXPECT_EQ(w->joinSplitPage()->joinedLines, LineList::fromBytes("{0}{25}a\r\n"));
    EXPECT_EQ(w->joinSplitPage()->sourceGrid->rows(), 2);
    EXPECT_TRUE(w->mainAction()->isEnabled());
    EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::PartsOpened);
    // The next try asks for the part's data again, which mends the row.
    EXPECT_EQ(w->joinSplitPage()->sourceData, JoinSplitPage::SourceData::NotAsked);
    addFurtherPart(second, "60000", "1500");
    // After the data are given again, the second part starts exactly at frame 1500, and it is
    // there once: the refused attempt left nothing behind in the joined lines.
    EXPECT_EQ(w->joinSplitPage()->joinedLines, LineList::fromBytes("{0}{25}a\r\n{1500}{1525}b\r\n"));

    choosePartCount(3);
    typePartData("1000", "25");
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    typePartData("1000", "25");
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    ASSERT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet);
    // Index 1 is target part 2. Part 1 still has its length, so a page that checked the lengths
    // one by one while saving would write part1.txt before noticing. The checks below show that
    // the lengths are looked at before the first save dialog.
    w->joinSplitPage()->targetParts[1].reset();
    dialogs.answerSave(pathInFolder("part1.txt"));
    before = dialogs.callCount();
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    ASSERT_EQ(dialogs.callCount(), before + 1);  // the warning, and no save dialog
    messages = dialogs.messagesSince(before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Q("  Została wprowadzona niepoprawna wartość!!!  "));
    EXPECT_FALSE(QFile::exists(pathInFolder("part1.txt")));
    EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet);
}

// Runs vorin-cli; the test fails unless it exits with 0.
void RunCli(const QStringList& arguments) {
    const QString cli = QDir(QStringLiteral(VORIN_BINARY_DIR)).filePath("vorin-cli");
    ASSERT_TRUE(QFile::exists(cli));
    QProcess run;
    run.start(cli, arguments);
    ASSERT_TRUE(run.waitForFinished(30000));
    // Checked before the exit code, which means nothing after a crash.
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
}

// Joins and splits the same parts twice, in the window and with vorin-cli, and compares the
// results byte for byte. The expected texts are not spelled out, so a change that affects both in
// the same way passes here and has to be caught by the tests with literal results.
TEST_F(JoinSplitPageTest, PartsJoinedAndSplitAreWhatTheCommandLineWrites) {
    // The last source of each road has empty figures, as nothing is joined after it and its length
    // is not asked for.
    struct Source {
        std::string bytes;
        const char* duration;  // the part's data, given before the next part is added
        const char* frames;
    };
    struct Road {
        const char* name;
        const char* extension;
        std::vector<Source> sources;
        std::vector<std::pair<const char*, const char*>> targets;  // parts 1 to N - 1
        // MDVD counts in frames and the other formats in time, so this picks which of the two
        // figures goes to --length. The window is given both and has to choose the right one by
        // itself.
        const char* length;  // the grid column the lengths come from: "ms" or "frames"
        std::vector<const char*> titles;
    };
    // In the MDVD road, part 2 is shifted by 1500 frames: its last line moves from 600 to 2100,
    // beyond the 2000 frames of target 1, and so falls into the last part. In the SR road, 30 s
    // moves to 91 s and passes the cut at 75 s in the same way.
    const Road roads[] = {
        {"MDVD",
         ".txt",
         {{"{0}{50}Jeden\r\n{1400}{1490}Dwa\r\n{1499}{1600}Trzy\r\n", "60000", "1500"},
          {"{10}{50}Cztery\r\n\r\n{20}{30}a}b\r\n{600}{700}Pięć\r\n", "", ""}},
         {{"80000", "2000"}},
         "frames",
         {"Zapisz 1 część podpisów", "Zapisz ostatnią 2 część podpisów"}},
        {"SR",
         ".srt",
         {{"\xEF\xBB\xBF"
           "1\r\n00:00:01,000 --> 00:00:02,500\r\nZażółć\r\n\r\n2\r\n00:00:59,000 --> 00:01:00,500\r\n"
           "Drugi\r\nwiersz\r\n\r\n",
           "61000", "1525"},
          {"1\r\n00:00:00,500 --> 00:00:02,000\r\nTrzeci\r\n\r\n7\r\n00:00:30,000 --> 00:00:31,000\r\nCzwarty\r\n\r\n",
           "", ""}},
         {{"75000", "1875"}},
         "ms",
         {"Zapisz 1 część podpisów", "Zapisz ostatnią 2 część podpisów"}},
        {"MPL2: lengths in milliseconds, rounded once to tenths",
         ".txt",
         {{"[10][25]Jeden\r\n[580][600]Dwa\r\n[615][]Trzy\r\n", "61250", "1531"},
          {"[5][20]Cztery\r\n\r\n[300][]Pięć\r\n", "", ""}},
         {{"70000", "1750"}},
         "ms",
         {"Zapisz 1 część podpisów", "Zapisz ostatnią 2 część podpisów"}},
        {"TM, three parts into three",
         ".txt",
         {{"00:00:05:Jeden\r\n00:00:50:Dwa\r\n00:00:00:\r\n", "60500", "1512"},
          {"00:00:01:Trzy\r\n00:00:40:Cztery\r\n00:00:00:\r\n", "45000", "1125"},
          {"00:00:02:Pięć\r\n00:00:00:\r\n", "", ""}},
         {{"70000", "1750"}, {"30000", "750"}},
         "ms",
         {"Zapisz 1 część podpisów", "Zapisz 2 część podpisów", "Zapisz ostatnią 3 część podpisów"}},
    };
    int n = 0;
    for (const Road& road : roads) {
        // Numbers the files of each road, because all of them are written to the same folder.
        const QString tag = QString::number(n++);
        QStringList files;
        for (std::size_t k = 0; k < road.sources.size(); ++k)
            files << writeFile("source" + tag + "-" + QString::number(k) + road.extension, road.sources[k].bytes);

        openFirst(files[0]);
        for (std::size_t k = 1; k < road.sources.size(); ++k)
            addFurtherPart(files[k], road.sources[k - 1].duration, road.sources[k - 1].frames);
        ASSERT_EQ(w->joinSplitPage()->sourceGrid->rows(), static_cast<int>(road.sources.size()) + 1) << road.name;
        const int parts = static_cast<int>(road.targets.size()) + 1;
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);  // "&Podziel/Scal"
        w->joinSplitPage()->partCountPanel->count->setCurrentIndex(parts - 1);
        QTest::mouseClick(w->joinSplitPage()->partCountPanel->confirm, Qt::LeftButton);
        for (const auto& [duration, frames] : road.targets) {
            typePartData(duration, frames);
            QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
        }
        ASSERT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet) << road.name;

        QStringList saved;
        // All answers are queued before the one click that saves, since the page asks for the
        // parts one after another within it. The window's files end in .txt for SR too; only their
        // bytes are compared.
        for (int p = 1; p <= parts; ++p) {
            saved << pathInFolder("window" + tag + "-" + QString::number(p) + ".txt");
            dialogs.answerSave(saved.back());
        }
        const std::size_t before = dialogs.callCount();
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);  // "Z&apisz"
        std::vector<QString> titles;
        // Every call since the click has to be a save dialog, so an error message in between fails
        // here even if the files turn out right.
        for (std::size_t i = before; i < dialogs.calls.size(); ++i) {
            EXPECT_EQ(dialogs.calls[i].kind, Call::Save) << road.name;
            titles.push_back(dialogs.calls[i].title);
        }
        std::vector<QString> expectedTitles;
        for (const char* title : road.titles) expectedTitles.push_back(Q(title));
        EXPECT_EQ(titles, expectedTitles) << road.name;
        EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::Saved) << road.name;
        EXPECT_EQ(w->mainAction()->text(), Q("&Otwórz")) << road.name;
        EXPECT_TRUE(w->progressBar()->isHidden()) << road.name;
        // The target grid never names a file, also after saving.
        for (int r = 1; r < w->joinSplitPage()->targetGrid->rows(); ++r)
            EXPECT_EQ(w->joinSplitPage()->targetGrid->cell(1, r), Q(kNone)) << road.name;

        // The same parts through the command line: join, then split.
        QStringList join{"join"};
        // Stops one short of the end: the command line takes a length for each part that has
        // another after it, just as the window does.
        for (std::size_t k = 0; k + 1 < road.sources.size(); ++k)
            join << "--length"
                 << Q(std::string(road.length) == "ms" ? road.sources[k].duration : road.sources[k].frames);
        const QString joined = pathInFolder("cli" + tag + "-joined" + road.extension);
        join << files << "-o" << joined;
        RunCli(join);
        // Compares the joined text before any splitting, so a difference found here lies in the
        // join, and one found only further down lies in the split.
        EXPECT_EQ(w->joinSplitPage()->joinedLines.toBytes(), readBytes(joined)) << road.name;
        QStringList split{"split"};
        for (const auto& [duration, frames] : road.targets)
            split << "--length" << Q(std::string(road.length) == "ms" ? duration : frames);
        split << joined << "-o" << pathInFolder("cli" + tag + "-%d.txt");
        RunCli(split);
        for (int p = 1; p <= parts; ++p) {
            const std::string fromWindow = readBytes(saved[p - 1]);
            // Two empty texts, or two failed reads, would compare as equal. Both are ruled out
            // first, so that the comparison below is about real contents.
            EXPECT_NE(fromWindow, "<unreadable>") << road.name << " part " << p;
            EXPECT_NE(fromWindow, "") << road.name << " part " << p;
            EXPECT_EQ(fromWindow, readBytes(pathInFolder("cli" + tag + "-" + QString::number(p) + ".txt")))
                << road.name << " part " << p;
        }
    }
    EXPECT_TRUE(dialogs.messagesSince(0).empty());
}

// With one target part there is no cut: a single dialog with a title of its own saves the joined
// text. The second half follows the file filter of the save dialog, which the Join/split and
// Convert pages share.
TEST_F(JoinSplitPageTest, OneTargetPartSavesTheJoinedSubtitlesAsOneFile) {
    const QString first = writeFile("first.txt", "00:00:05:Jeden\r\n00:00:00:\r\n");
    const QString second = writeFile("second.txt", "00:00:01:Dwa\r\n00:00:00:\r\n");
    openFirst(first);
    addFurtherPart(second, "2500", "62");  // 2.5 s: the even neighbour, 2 s
    choosePartCount(1);
    ASSERT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet);
    EXPECT_FALSE(w->movieData()->isVisible());
    EXPECT_EQ(DataRows(w->joinSplitPage()->targetGrid), (Rows{{"1", kNone, kNone, kNone, kNone}}));

    // Cancelled: nothing changes.
    std::size_t before = dialogs.callCount();
    // No answer is queued, which counts as cancelling the dialog.
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    ASSERT_EQ(dialogs.callCount(), before + 1);
    EXPECT_EQ(dialogs.calls[before].title, Q("Zapisz scalony plik z podpisami"));
    // The save dialog still has the filter it started with.
    EXPECT_EQ(dialogs.calls[before].filter, Q("Plik z podpisami (*.txt)|*.txt"));
    EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet);

    const QString target = pathInFolder("joined.txt");
    dialogs.answerSave(target);
    before = dialogs.callCount();
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    ASSERT_EQ(dialogs.callCount(), before + 1);
    EXPECT_EQ(dialogs.calls[before].title, Q("Zapisz scalony plik z podpisami"));
    // TM counts whole seconds, so the 2500 ms of part 1 are rounded to 2 s and the line at 1 s
    // moves to 3 s. The lines keep the order of the files and are not sorted by time, so 00:00:03
    // stands after 00:00:05. One end line remains.
    EXPECT_EQ(readBytes(target), "00:00:05:Jeden\r\n00:00:03:Dwa\r\n00:00:00:\r\n");
    EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::Saved);
    EXPECT_EQ(w->mainAction()->text(), Q("&Otwórz"));

    // In state 3 the parts can be saved again, from alternatives[0] "&Zapisz".
    const QString again = pathInFolder("again.txt");
    dialogs.answerSave(again);
    // After a save the main button offers to open a new file, so saving again goes through the
    // alternatives. The joined lines must have survived the first save for both files to be equal.
    clickAlternative("&Zapisz");
    EXPECT_EQ(readBytes(again), readBytes(target));
    EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::Saved);
    EXPECT_EQ(DataRows(w->joinSplitPage()->targetGrid), (Rows{{"1", kNone, kNone, kNone, kNone}}));

    // Once the Convert page has saved, the dialog keeps that page's filter.
    dialogs.answerSave(pathInFolder("converted.txt"));
    w->convertPage()->saveResult();
    before = dialogs.callCount();
    w->joinSplitPage()->saveParts();
    ASSERT_EQ(dialogs.callCount(), before + 1);
    EXPECT_EQ(dialogs.calls[before].filter, Q("Podpisy (*.txt)|*.txt"));

    // An SR result of the Convert page is offered as SR, but what the dialog
    // remembers for these text parts stays the text filter.
    w->convertPage()->resultFormat = SubtitleFormat::Sr;
    before = dialogs.callCount();
    w->convertPage()->saveResult();
    ASSERT_EQ(dialogs.callCount(), before + 1);
    EXPECT_EQ(dialogs.calls[before].filter, Q("Podpisy SR (*.srt)|*.srt|Podpisy (*.txt)|*.txt"));
    before = dialogs.callCount();
    w->joinSplitPage()->saveParts();
    ASSERT_EQ(dialogs.callCount(), before + 1);
    EXPECT_EQ(dialogs.calls[before].filter, Q("Podpisy (*.txt)|*.txt"));
}

// A long path hid the file's name at the cell's right edge: the cell shows the
// name, shortened in the middle if need be, and the path is one hover away.
TEST_F(JoinSplitPageTest, AFileCellShowsTheNameAndGivesThePathToTooltipAndScreenReader) {
    const QString folder = QString("a folder with a rather long name to push the file name out of sight");
    QDir(pathInFolder("")).mkdir(folder);
    const QString first = writeFile(folder + "/Film o bardzo długim tytule, część pierwsza.txt", "{0}{25}a\r\n");
    openFirst(first);
    StringGrid* grid = w->joinSplitPage()->sourceGrid;
    // QTableWidget's item takes the row first and does not count the headings, so item(0, 1) is
    // the same cell as cell(1, 1) of the grid.
    const QTableWidgetItem* cell = grid->item(0, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), Q("Film o bardzo długim tytule, część pierwsza.txt"));
    EXPECT_EQ(cell->toolTip(), QDir::toNativeSeparators(first));
    EXPECT_EQ(cell->data(Qt::AccessibleDescriptionRole).toString(), QDir::toNativeSeparators(first));
    EXPECT_EQ(grid->textElideMode(), Qt::ElideMiddle);

    // The columns share a wider window: the file column takes the growth.
    QCoreApplication::processEvents();
    int before[5];
    for (int c = 0; c < 5; ++c) before[c] = grid->columnWidth(c);
    w->resizeOuter(w->outerSize().width() + 200, w->outerSize().height());
    QCoreApplication::processEvents();
    // The whole growth of 200 pixels goes to the file name column, and the columns with figures
    // keep their widths.
    EXPECT_EQ(grid->columnWidth(1), before[1] + 200);
    for (int c : {0, 2, 3, 4}) EXPECT_EQ(grid->columnWidth(c), before[c]) << c;
}

// For SR parts the save dialog puts the SR filter first, with plain text as the second choice, and
// opens in the folder part 1 was read from.
TEST_F(JoinSplitPageTest, SrPartsAreOfferedAsSrBesidePartOne) {
    QDir(pathInFolder("")).mkdir("parts");
    const QString first = writeFile("parts/first.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\na\r\n");
    openFirst(first);
    choosePartCount(1);
    ASSERT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet);
    const std::size_t before = dialogs.callCount();
    w->joinSplitPage()->saveParts();
    ASSERT_EQ(dialogs.callCount(), before + 1);
    EXPECT_EQ(dialogs.calls[before].filter, Q("Podpisy SR (*.srt)|*.srt|Podpisy (*.txt)|*.txt"));
    EXPECT_EQ(dialogs.calls[before].folder, pathInFolder("parts"));
}

// Stops the save at the second of three parts, by cancelling or by a path that cannot be written.
// Part 1 stays on disk, part 3 is not asked for, and the page stays in TargetsSet, so the user can
// save again without giving the data anew.
TEST_F(JoinSplitPageTest, ASaveThatStopsAtPartTwoLeavesExactlyPartOneWritten) {
    // Three target parts of 1000 and 500 frames: a cut before b and before c.
    const std::string joined = "{990}{1010}a\r\n{1001}{1100}b\r\n{1600}{1700}c\r\n";
    QDir(pathInFolder("")).mkdir("afolder");
    struct Case {
        const char* name;
        QString second;  // null: the dialog for part 2 is cancelled
        bool message;
    };
    const Case cases[] = {
        {"cancelled", QString(), false},
        {"no such folder", pathInFolder("no/such/folder/part2.txt"), true},
        {"over a folder", pathInFolder("afolder"), true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString tag = QString::number(n++);
        openFirst(writeFile("joined" + tag + ".txt", joined));
        choosePartCount(3);
        typePartData("40000", "1000");
        QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
        typePartData("20000", "500");
        QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
        ASSERT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet) << c.name;
        const QString first = pathInFolder("part1-" + tag + ".txt");
        const QString third = pathInFolder("part3-" + tag + ".txt");
        dialogs.answerSave(first);
        if (c.second.isNull())
            dialogs.saveAnswers.push_back(QString());
        else
            dialogs.answerSave(c.second);
        // An answer for part 3 is queued although its dialog must not come. If the page went on
        // after the failure, the file would be written and the check below would find it. The
        // unused answer is cleared at the end of the round.
        dialogs.answerSave(third);
        const std::size_t before = dialogs.callCount();
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);

        std::vector<QString> titles;
        // Filters by kind, because in the failing cases the error message is among the calls as
        // well.
        for (std::size_t i = before; i < dialogs.calls.size(); ++i)
            if (dialogs.calls[i].kind == Call::Save) titles.push_back(dialogs.calls[i].title);
        EXPECT_EQ(titles, (std::vector<QString>{Q("Zapisz 1 część podpisów"), Q("Zapisz 2 część podpisów")})) << c.name;
        EXPECT_EQ(readBytes(first), "{990}{1010}a\r\n") << c.name;
        EXPECT_FALSE(QFile::exists(third)) << c.name;
        // The failed save may not have removed the folder or put a file in its place.
        EXPECT_TRUE(QFileInfo(pathInFolder("afolder")).isDir()) << c.name;
        const auto messages = dialogs.messagesSince(before);
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u) << c.name;
            EXPECT_EQ(messages[0].messageKind, MessageKind::Error) << c.name;
            EXPECT_EQ(messages[0].text, Q("  Nie można zapisać pliku!!!  ")) << c.name;
            EXPECT_FALSE(messages[0].detail.isEmpty()) << c.name;
        } else {
            EXPECT_TRUE(messages.empty()) << c.name;
        }
        EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::TargetsSet) << c.name;
        EXPECT_EQ(w->mainAction()->text(), Q("Z&apisz")) << c.name;
        EXPECT_TRUE(w->progressBar()->isHidden()) << c.name;
        // The lines collected for the part that failed are dropped, so they cannot turn up in the
        // next save.
        EXPECT_TRUE(w->joinSplitPage()->partToSave.empty()) << c.name;
        dialogs.saveAnswers.clear();
    }
}

// Unlike a stop at an earlier part, cancelling the last part's dialog still ends in State::Saved.
// The cases also show how the titles depend on the text: the page finds out whether a part is the
// last one by looking for a line beyond the boundary.
TEST_F(JoinSplitPageTest, TheWalkEndsInStateThreeWhateverBecomesOfTheLastPart) {
    // Two target parts, the first of 1000 frames; only the first dialog is
    // answered, the last part's dialog is cancelled.
    struct Case {
        const char* name;
        std::string joined;
        std::vector<const char*> titles;
        std::string first;  // what the first file holds
    };
    // The boundary is frame 1000. With starts at 0 and 20 nothing crosses it, so the only file is
    // already the last part and bears number 1, although two parts were chosen. With a first line
    // at 2000, part 1 has no lines, but its file is still written, empty.
    const Case cases[] = {
        // No line after the boundary: everything is the last part, the first file.
        {"no cut", "{0}{10}a\r\n{20}{30}b\r\n", {"Zapisz ostatnią 1 część podpisów"}, "{0}{10}a\r\n{20}{30}b\r\n"},
        {"last part cancelled",
         "{0}{10}a\r\n{2000}{2010}b\r\n",
         {"Zapisz 1 część podpisów", "Zapisz ostatnią 2 część podpisów"},
         "{0}{10}a\r\n"},
        // The first line already crosses: part 1 is written empty.
        {"empty first part", "{2000}{2010}b\r\n", {"Zapisz 1 część podpisów", "Zapisz ostatnią 2 część podpisów"}, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString tag = QString::number(n++);
        openFirst(writeFile("joined" + tag + ".txt", c.joined));
        choosePartCount(2);
        typePartData("40000", "1000");
        QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
        const QString first = pathInFolder("part1-" + tag + ".txt");
        // One answer for up to two dialogs: when a second one comes, it finds the queue empty and
        // counts as cancelled.
        dialogs.answerSave(first);
        const std::size_t before = dialogs.callCount();
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        std::vector<QString> titles;
        // Titles of all calls are collected without filtering by kind, so an unexpected message
        // would make the lists differ.
        for (std::size_t i = before; i < dialogs.calls.size(); ++i) titles.push_back(dialogs.calls[i].title);
        std::vector<QString> expected;
        for (const char* t : c.titles) expected.push_back(Q(t));
        EXPECT_EQ(titles, expected) << c.name;
        EXPECT_EQ(readBytes(first), c.first) << c.name;
        EXPECT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::Saved) << c.name;
        EXPECT_TRUE(w->progressBar()->isHidden()) << c.name;
    }
}

}  // namespace
}  // namespace vorin::test
