// SPDX-License-Identifier: GPL-3.0-or-later
// Encodings in the window: the text views show a file in the encoding it was
// read in, say which in their context menu and accessible description, show
// the same bytes in another on request, save in a chosen encoding, and repair
// double-encoded text.

#include <QMenu>
#include <QTest>
#include <memory>

#include "EncodingSamples.h"
#include "UiTestSupport.h"
#include "ui/Controls.h"

namespace vorin::test {
namespace {

using Call = ScriptedDialogs::Call;
using vorin::testing::Iconv;
using vorin::testing::Misread;

// The entry of a view's context menu with this caption; with `within`, in
// the submenu whose caption starts so.
QAction* FindEntry(QMenu& menu, const QString& caption, const QString& within = QString()) {
    for (QAction* action : menu.actions()) {
        if (within.isEmpty() && action->text() == caption) return action;
        if (QMenu* sub = action->menu()) {
            if (!within.isEmpty() && !action->text().startsWith(within)) continue;
            if (QAction* found = FindEntry(*sub, caption)) return found;
        }
    }
    return nullptr;
}

constexpr char kShown[] = "Kodowanie:";
constexpr char kSaving[] = "Zapisuj w kodowaniu";

// Chooses an entry of the view's context menu, as a click on it would.
void Choose(TextView* view, const char* within, const char* caption) {
    std::unique_ptr<QMenu> menu(view->createStandardContextMenu());
    QAction* action = FindEntry(*menu, Q(caption), within ? Q(within) : QString());
    ASSERT_NE(action, nullptr) << caption;
    ASSERT_TRUE(action->isEnabled()) << caption;
    action->trigger();
}

std::string BytesOf(const TextView* view) { return view->lines().toBytes(); }

const std::string kPolish = "{1}{25}Zażółć gęślą jaźń\r\n{30}{60}ĄĆĘŁŃÓŚŹŻ|€ nie\r\n";

class EncodingWindowTest : public WindowTest {};

TEST_F(EncodingWindowTest, AnIsoFileShowsItsPolishLettersAndAnotherEncodingOnRequest) {
    const std::string text = "{1}{25}Zażółć gęślą jaźń\r\n{30}{60}ĄĆĘŁŃÓŚŹŻ\r\n";
    openOnConvertPage(writeFile("iso.txt", Iconv(text, "ISO-8859-2")));
    TextView* view = w->convertPage()->sourceView;
    EXPECT_EQ(view->lineText(0), Q("{1}{25}Zażółć gęślą jaźń"));
    EXPECT_EQ(view->lineText(1), Q("{30}{60}ĄĆĘŁŃÓŚŹŻ"));
    EXPECT_EQ(view->accessibleDescription(), Q("Kodowanie: ISO-8859-2"));
    std::unique_ptr<QMenu> menu(view->createStandardContextMenu());
    QAction* shown = FindEntry(*menu, Q("ISO-8859-2"), Q(kShown));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isChecked());
    ASSERT_NE(FindEntry(*menu, Q("Kodowanie: ISO-8859-2")), nullptr);

    // The same bytes as windows-1250: ą, ś, ź and their capitals read as
    // other letters, and nothing of the file changes.
    const std::string bytes = BytesOf(view);
    Choose(view, kShown, "windows-1250");
    EXPECT_EQ(view->lineText(0), Q("{1}{25}Za\u017C\u00F3\u0142\u0107 g\u0119\u00B6l\u00B1 ja\u013D\u0144"));
    EXPECT_EQ(view->accessibleDescription(), Q("Kodowanie: windows-1250"));
    EXPECT_EQ(BytesOf(view), bytes);

    // As UTF-8, which these bytes are not: each byte that is none shows as one
    // U+FFFD, and the cursor reaches the end of what is shown.
    Choose(view, kShown, "UTF-8");
    EXPECT_EQ(view->lineText(0), Q("{1}{25}Za\uFFFD\uFFFD\uFFFD\uFFFD g\uFFFD\uFFFDl\uFFFD ja\uFFFD\uFFFD"));
    for (std::size_t line : {0, 1}) {
        view->setCursorPosition(TextView::Position{line, 1000});
        EXPECT_EQ(view->cursorPosition().column, view->lineText(line).size());
    }
    EXPECT_EQ(BytesOf(view), bytes);
    EXPECT_TRUE(dialogs.messagesSince(0).empty());
}

TEST_F(EncodingWindowTest, AMarkThatClaimsUtf8WronglyShowsTheCodePageUntilUtf8IsChosen) {
    openOnConvertPage(writeFile("claims.txt", "\xEF\xBB\xBF{1}{2}\xB9\x9C\r\n"));
    TextView* view = w->convertPage()->sourceView;
    EXPECT_EQ(view->lineText(0), Q("{1}{2}ąś"));
    EXPECT_EQ(view->accessibleDescription(), Q("Kodowanie: windows-1250"));
    std::unique_ptr<QMenu> menu(view->createStandardContextMenu());
    EXPECT_NE(FindEntry(*menu, Q("Kodowanie: windows-1250")), nullptr);
    Choose(view, kShown, "UTF-8");
    EXPECT_EQ(view->lineText(0), Q("{1}{2}\uFFFD\uFFFD"));
    EXPECT_EQ(view->accessibleDescription(), Q("Kodowanie: UTF-8"));
}

TEST_F(EncodingWindowTest, TheResultSavesAsUtf8WithAMarkWhenChosen) {
    openOnConvertPage(writeFile("cp.txt", Iconv(kPolish, "WINDOWS-1250")));
    EXPECT_EQ(w->convertPage()->sourceView->accessibleDescription(), Q("Kodowanie: windows-1250"));
    // MDVD to MDVD needs no frame rate.
    QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
    QTest::mouseClick(w->alternatives()[0], Qt::LeftButton);
    ASSERT_EQ(w->convertPage()->state, ConvertPage::State::Converted);
    TextView* result = w->convertPage()->resultView;
    EXPECT_EQ(result->lineText(1), Q("{30}{60}ĄĆĘŁŃÓŚŹŻ|€ nie"));

    // Saved as read by default: the same windows-1250 bytes.
    const QString kept = pathInFolder("kept.txt");
    dialogs.answerSave(kept);
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    EXPECT_EQ(readBytes(kept), Iconv(kPolish, "WINDOWS-1250"));

    Choose(result, kSaving, "UTF-8 z BOM");
    EXPECT_FALSE(w->saveEncoding().asRead);
    w->convertPage()->state = ConvertPage::State::Converted;
    w->updateActionButton();
    const QString marked = pathInFolder("marked.txt");
    dialogs.answerSave(marked);
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    EXPECT_EQ(readBytes(marked), "\xEF\xBB\xBF" + kPolish);
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Saved);
    EXPECT_TRUE(dialogs.messagesSince(0).empty());

    // The menu of any view shows the choice, since it is the window's.
    std::unique_ptr<QMenu> menu(w->correctionPage()->textView->createStandardContextMenu());
    QAction* chosen = FindEntry(*menu, Q("UTF-8 z BOM"), Q(kSaving));
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->isChecked());
}

TEST_F(EncodingWindowTest, ACharacterTheChosenEncodingLacksRefusesTheSave) {
    openOnConvertPage(writeFile("euro.txt", kPolish));
    QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
    QTest::mouseClick(w->alternatives()[0], Qt::LeftButton);
    Choose(w->convertPage()->resultView, kSaving, "ISO-8859-2");
    const QString target = pathInFolder("iso.txt");
    dialogs.answerSave(target);
    const std::size_t before = dialogs.callCount();
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    const std::vector<Call> messages = dialogs.messagesSince(before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].messageKind, MessageKind::Error);
    EXPECT_EQ(messages[0].text, Q("  Nie można zapisać pliku!!!  "));
    EXPECT_TRUE(messages[0].detail.contains(Q("Wiersz 2"))) << messages[0].detail.toStdString();
    EXPECT_TRUE(messages[0].detail.contains(Q("„€”"))) << messages[0].detail.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Converted);
}

TEST_F(EncodingWindowTest, AWebVttResultSavesInUtf8Only) {
    openOnConvertPage(writeFile("film.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nZażółć\r\n"));
    // Chosen for the SR file, before the conversion.
    Choose(w->convertPage()->sourceView, kSaving, "windows-1250");
    w->convertPage()->convertTo(SubtitleFormat::Vtt);
    // The result's menu offers the UTF-8 entries alone, and shows checked
    // the one its save will use: its own UTF-8 bytes.
    {
        std::unique_ptr<QMenu> menu(w->convertPage()->resultView->createStandardContextMenu());
        const struct {
            const char* caption;
            bool offered;
        } entries[] = {{"Takim, jak odczytano", true}, {"UTF-8", true},       {"UTF-8 z BOM", true},
                       {"windows-1250", false},        {"ISO-8859-2", false}, {"UTF-16 LE z BOM", false}};
        for (const auto& entry : entries) {
            QAction* action = FindEntry(*menu, Q(entry.caption), Q(kSaving));
            ASSERT_NE(action, nullptr) << entry.caption;
            EXPECT_EQ(action->isEnabled(), entry.offered) << entry.caption;
        }
        EXPECT_TRUE(FindEntry(*menu, Q("Takim, jak odczytano"), Q(kSaving))->isChecked());
        EXPECT_FALSE(FindEntry(*menu, Q("windows-1250"), Q(kSaving))->isChecked());
        // The SR source still offers every encoding, and keeps the choice.
        std::unique_ptr<QMenu> source(w->convertPage()->sourceView->createStandardContextMenu());
        EXPECT_TRUE(FindEntry(*source, Q("ISO-8859-2"), Q(kSaving))->isEnabled());
        EXPECT_TRUE(FindEntry(*source, Q("windows-1250"), Q(kSaving))->isChecked());
    }
    const QString target = pathInFolder("film.vtt");
    dialogs.answerSave(target);
    const std::size_t before = dialogs.callCount();
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messagesSince(before).empty());
    const std::string saved = vorin::testing::ReadBytes(target.toStdString());
    EXPECT_EQ(saved.substr(0, 6), "WEBVTT");
    EXPECT_NE(saved.find("Zażółć"), std::string::npos) << saved;
}

TEST_F(EncodingWindowTest, TheGridsOfWebVttPartsOfferUtf8Only) {
    w->pageControl()->setCurrentIndex(kJoinSplitPage);
    JoinSplitPage* page = w->joinSplitPage();
    dialogs.answerOpen(writeFile("one.vtt", "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\nŁódź\r\n"));
    page->openFirstPart();
    ASSERT_EQ(page->firstPartFormat, SubtitleFormat::Vtt);
    Q_EMIT page->sourceGrid->customContextMenuRequested(QPoint(5, 5));
    QMenu* menu = page->sourceGrid->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    for (const char* caption : {"windows-1250", "ISO-8859-2", "UTF-16 LE z BOM"})
        EXPECT_FALSE(FindEntry(*menu, Q(caption), Q(kSaving))->isEnabled()) << caption;
    EXPECT_TRUE(FindEntry(*menu, Q("UTF-8 z BOM"), Q(kSaving))->isEnabled());
    menu->close();
}

TEST_F(EncodingWindowTest, DoubleEncodedTextIsRepairedOrTheReasonShown) {
    openOnConvertPage(writeFile("damaged.txt", Misread(kPolish, "WINDOWS-1252")));
    TextView* view = w->convertPage()->sourceView;
    EXPECT_TRUE(view->lineText(0).contains(Q("Å¼")));
    // Recognised: said to screen readers, and the repair is the menu's default.
    EXPECT_EQ(view->accessibleDescription(), Q("Kodowanie: UTF-8, tekst zakodowany podwójnie"));
    {
        std::unique_ptr<QMenu> menu(view->createStandardContextMenu());
        ASSERT_NE(menu->defaultAction(), nullptr);
        EXPECT_EQ(menu->defaultAction()->text(), Q("Napraw podwójne kodowanie"));
    }
    Choose(view, nullptr, "Napraw podwójne kodowanie");
    EXPECT_EQ(view->accessibleDescription(), Q("Kodowanie: UTF-8"));
    EXPECT_EQ(BytesOf(view), kPolish);
    EXPECT_EQ(view->lineText(0), Q("{1}{25}Zażółć gęślą jaźń"));
    EXPECT_TRUE(dialogs.messagesSince(0).empty());

    // Text that is right already is left as it is, with the reason.
    Choose(view, nullptr, "Napraw podwójne kodowanie");
    const std::vector<Call> messages = dialogs.messagesSince(0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].messageKind, MessageKind::Warning);
    EXPECT_EQ(messages[0].text, Q("  Nie można naprawić kodowania!!!  "));
    EXPECT_EQ(messages[0].detail, Q("Tekst nie jest zakodowany podwójnie: nie ma czego naprawiać."));
    EXPECT_EQ(BytesOf(view), kPolish);
}

// A repaired text, or one read in another encoding, is saved straight away:
// on the Correction page as it is, on the Convert page as the result (which
// can still be converted).
TEST_F(EncodingWindowTest, ARepairedTextCanBeSaved) {
    const QString damaged = writeFile("damaged.txt", Misread(kPolish, "WINDOWS-1252"));
    w->pageControl()->setCurrentIndex(kCorrectionPage);
    dialogs.answerOpen(damaged);
    w->correctionPage()->openFile();
    ASSERT_EQ(w->correctionPage()->state, CorrectionPage::State::Opened);
    Choose(w->correctionPage()->textView, nullptr, "Napraw podwójne kodowanie");
    EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Shifted);
    ASSERT_EQ(w->mainAction()->text(), Q("Z&apisz"));
    const QString corrected = pathInFolder("corrected.txt");
    dialogs.answerSave(corrected);
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    EXPECT_EQ(readBytes(corrected), kPolish);

    openOnConvertPage(damaged);
    ASSERT_EQ(w->convertPage()->state, ConvertPage::State::MdvdOpened);
    Choose(w->convertPage()->sourceView, nullptr, "Napraw podwójne kodowanie");
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Converted);
    EXPECT_EQ(BytesOf(w->convertPage()->resultView), kPolish);
    const QString converted = pathInFolder("converted.txt");
    dialogs.answerSave(converted);
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    EXPECT_EQ(readBytes(converted), kPolish);

    // Read in another encoding: the same bytes, now a text to save.
    w->pageControl()->setCurrentIndex(kCorrectionPage);
    dialogs.answerOpen(writeFile("plain.txt", Iconv(kPolish, "WINDOWS-1250")));
    w->correctionPage()->openFile();
    ASSERT_EQ(w->correctionPage()->state, CorrectionPage::State::Opened);
    w->correctionPage()->textView->showInEncoding(Encoding::Iso88592);
    EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Shifted);
    EXPECT_TRUE(dialogs.messagesSince(0).empty());
}

// A text of ASCII alone, or none, is named for what a save writes.
TEST_F(EncodingWindowTest, AnAsciiTextIsNamedForWhatItIsSavedAs) {
    TextView* view = w->convertPage()->sourceView;
    EXPECT_EQ(view->encodingName(), Q("UTF-8"));
    openOnConvertPage(writeFile("plain.txt", "{1}{25}Hello\r\n"));
    EXPECT_EQ(view->accessibleDescription(), Q("Kodowanie: UTF-8"));
    std::unique_ptr<QMenu> menu(view->createStandardContextMenu());
    EXPECT_NE(FindEntry(*menu, Q("Kodowanie: UTF-8")), nullptr);
    w->saveEncoding() = SaveEncoding{false, Encoding::Windows1250, false};
    EXPECT_EQ(view->encodingName(), Q("windows-1250"));
}

TEST_F(EncodingWindowTest, AUtf16FileKeepsItsEncoding) {
    openOnConvertPage(writeFile("wide.txt", "\xFF\xFE" + Iconv(kPolish, "UTF-16LE")));
    TextView* view = w->convertPage()->sourceView;
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::MdvdOpened);
    EXPECT_EQ(view->lineText(0), Q("{1}{25}Zażółć gęślą jaźń"));
    EXPECT_EQ(view->accessibleDescription(), Q("Kodowanie: UTF-16LE"));
    std::unique_ptr<QMenu> menu(view->createStandardContextMenu());
    QAction* other = FindEntry(*menu, Q("windows-1250"), Q(kShown));
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->isEnabled());
    QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
    QTest::mouseClick(w->alternatives()[0], Qt::LeftButton);
    const QString target = pathInFolder("wide-out.txt");
    dialogs.answerSave(target);
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    EXPECT_EQ(readBytes(target), "\xFF\xFE" + Iconv(kPolish, "UTF-16LE"));
}

TEST_F(EncodingWindowTest, JoinedPartsInTwoEncodingsSaveInTheOneChosenFromAGrid) {
    w->pageControl()->setCurrentIndex(kJoinSplitPage);
    JoinSplitPage* page = w->joinSplitPage();
    dialogs.answerOpen(writeFile("one.txt", Iconv("00:00:05:Łódź\r\n00:00:00:\r\n", "WINDOWS-1250")));
    page->openFirstPart();
    // "&Dodaj część": the data of part 1, then the file of part 2.
    QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
    for (BitmapButton* button : {w->alternatives()[0], w->alternatives()[1], w->alternatives()[2]})
        if (button->isVisible() && button->text() == Q("&Dodaj część")) QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(w->movieData()->isVisible());
    w->movieData()->duration->setText(Q("10000"));
    w->movieData()->frames->setText(Q("250"));
    dialogs.answerOpen(writeFile("two.txt",
                                 "\xEF\xBB\xBF"
                                 "00:00:01:Gdańsk\r\n00:00:00:\r\n"));
    QTest::mouseClick(w->movieData()->confirm, Qt::LeftButton);
    page->showPartCountPanel();
    page->partCountPanel->count->setCurrentIndex(0);
    QTest::mouseClick(page->partCountPanel->confirm, Qt::LeftButton);
    ASSERT_EQ(page->state, JoinSplitPage::State::TargetsSet);

    // The grid's context menu holds the save encodings alone.
    Q_EMIT page->sourceGrid->customContextMenuRequested(QPoint(5, 5));
    QMenu* menu = page->sourceGrid->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QAction* marked = FindEntry(*menu, Q("UTF-8 z BOM"), Q(kSaving));
    ASSERT_NE(marked, nullptr);
    marked->trigger();
    menu->close();

    const QString target = pathInFolder("joined.txt");
    dialogs.answerSave(target);
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    EXPECT_EQ(readBytes(target),
              "\xEF\xBB\xBF"
              "00:00:05:Łódź\r\n00:00:11:Gdańsk\r\n00:00:00:\r\n");
    EXPECT_TRUE(dialogs.messagesSince(0).empty());
}

}  // namespace
}  // namespace vorin::test
