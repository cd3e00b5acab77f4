// What the user finds when the program starts, and the names assistive
// technology reads.

#include <QAccessible>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/Texts.h"

namespace vorin::test {
namespace {

bool SamePicture(const QPixmap& a, const QPixmap& b) {
    return !a.isNull() && a.toImage() == b.toImage();
}

TEST_F(WindowTest, StartsOnTheConvertPageReadyToOpenAFile) {
    EXPECT_EQ(w->windowTitle(), Q("Vorin 1.0.beta1"));
    EXPECT_EQ(w->Stronnik->currentIndex(), kKonwertuj);
    EXPECT_EQ(w->Stronnik->tabText(0), Q("Ko&nwertuj"));
    EXPECT_EQ(w->Stronnik->tabText(1), Q("Połąc&z / Podziel"));
    EXPECT_EQ(w->Stronnik->tabText(2), Q("Ko&rekcja Czasu"));
    EXPECT_EQ(w->Navi->text(), Q("&Otwórz"));
    EXPECT_EQ(w->Navi->Margin(), 34);
    EXPECT_EQ(w->Navi->GlyphRect().left(), 34);
    EXPECT_EQ(w->Navi->CaptionRect().left(), 34 + 32 + 8);
    EXPECT_TRUE(SamePicture(w->Navi->Glyph(), w->ImageOtworz->pixmap()));
    EXPECT_EQ(w->Panel1->ComboBox1->currentText(), Q("Dodaj"));
    EXPECT_TRUE(w->ShiftLines.empty() && w->JoinedLines.empty() && w->SplitLines.empty() &&
                w->PartLines.empty());
    for (QWidget* hidden : {static_cast<QWidget*>(w->Navi1), static_cast<QWidget*>(w->Navi2),
                            static_cast<QWidget*>(w->Navi3), static_cast<QWidget*>(w->Post),
                            static_cast<QWidget*>(w->DanePan), static_cast<QWidget*>(w->Panel1),
                            static_cast<QWidget*>(w->Panel2), w->MediaPlayer1})
        EXPECT_TRUE(hidden->isHidden()) << hidden->metaObject()->className();
    for (QWidget* store : {w->ImageOtworz, w->ImageZapisz, w->ImageKonwersja, w->ImagePodziel, w->ImageDodaj})
        EXPECT_FALSE(store->isVisible());
    EXPECT_EQ(w->Konwertuj->Tag, 0);
    EXPECT_EQ(w->Polacz->Tag, 0);
    EXPECT_EQ(w->Korekcja->Tag, 0);
    EXPECT_EQ(w->FrameRate, 0.0);
    EXPECT_EQ(w->ResumeButton, 0);
    EXPECT_EQ(w->Post->minimum(), 0);
    EXPECT_EQ(w->Post->maximum(), 100);
    EXPECT_EQ(w->SpeedButton1->toolTip(), Q("Klawisz dostępu do innych funkcji"));
    EXPECT_EQ(w->DanePan->Edit4->text(), Q("     25"));
    EXPECT_FALSE(w->DanePan->Edit4->isEnabled());
    EXPECT_FALSE(w->DanePan->Edit5->isEnabled());
    EXPECT_FALSE(w->DanePan->Edit6->isEnabled());
    EXPECT_EQ(w->Panel1->Edit7->text(), Q("00"));
    EXPECT_EQ(w->Panel1->Edit10->text(), Q("000"));
    EXPECT_EQ(w->Panel1->Edit7->maxLength(), 2);
    EXPECT_EQ(w->Panel1->Edit10->maxLength(), 3);
    EXPECT_EQ(w->Panel2->ComboBox2->count(), 9);
    EXPECT_EQ(w->Panel2->ComboBox2->itemText(0), Q("    1"));
    EXPECT_EQ(w->Panel2->ComboBox2->itemText(8), Q("    9"));
}

TEST_F(WindowTest, LabelsShowTheirTextsWithOneAmpersand) {
    struct Case {
        QLabel* label;
        const char* shown;
    };
    const Case cases[] = {
        {w->Label8, "Konwerter & Edytor Podpisów"},
        {w->Label1, "(SUB,TM,MDVD)"},
        {w->Label7, "v 1.0 2001-04-01"},
        {w->DanePan->Label2, "C&zas trwania [ms]:"},  // a buddy label: "&" marks Alt+Z
        {w->DanePan->Label3, "L&iczba klatek:"},
        {w->DanePan->Label4, "K&latki/sek:"},
        {w->Panel1->Label9, "Podaj przesunięcie czasowe:"},
        {w->Panel1->Label13, "godzina"},
        {w->Panel1->Label15, "minuta"},
        {w->Panel1->Label14, "sekunda"},
        {w->Panel1->Label12, ","},
        {w->Panel2->Label16, "Na ile części chcesz podziellić/scalić plik(i) ?"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.label->text(), Q(c.shown));
    EXPECT_EQ(w->DanePan->Label2->buddy(), w->DanePan->Edit5);
    EXPECT_EQ(w->DanePan->Label3->buddy(), w->DanePan->Edit6);
    EXPECT_EQ(w->DanePan->Label4->buddy(), w->DanePan->Edit4);
}

TEST_F(WindowTest, EveryFieldViewGridAndButtonHasANameForScreenReaders) {
    w->UpdateActionButton();
    struct Case {
        QWidget* widget;
        const char* name;
    };
    const Case cases[] = {
        {w->Navi, "Otwórz"},
        {w->DanePan->OkKlat, "OK"},
        {w->DanePan->AnulKlat, "Anuluj"},
        {w->DanePan->WezDane, "Odczyt danych z pliku filmowego"},
        {w->Edit1, "Plik źródłowy"},
        {w->Edit2, "Wynik konwersji"},
        {w->Edit3, "Tekst podpisów"},
        {w->SGrid_Wej, "Części źródłowe"},
        {w->SGrid_Wyj, "Części docelowe"},
        {w->DanePan->Edit4, "Klatki/sek"},
        {w->DanePan->Edit5, "Czas trwania [ms]"},
        {w->DanePan->Edit6, "Liczba klatek"},
        {w->Panel1->Edit7, "godzina"},
        {w->Panel1->Edit8, "minuta"},
        {w->Panel1->Edit9, "sekunda"},
        {w->Panel1->Edit10, "milisekundy"},
        {w->SpeedButton1, "Klawisz dostępu do innych funkcji"},
        {w->Post, "Postęp"},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(face, nullptr) << c.name;
        EXPECT_EQ(face->text(QAccessible::Name), Q(c.name));
    }
    // A drop-down list reads its chosen item as its name on Linux; the name of
    // the list itself is there for the other platforms.
    EXPECT_EQ(w->Panel1->ComboBox1->accessibleName(), Q("Dodaj lub odejmij"));
    EXPECT_EQ(w->Panel2->ComboBox2->accessibleName(), Q("Liczba części docelowych"));
}

TEST_F(WindowTest, ResultViewCanBeReadBySomeoneUsingAScreenReader) {
    w->Edit2->SetLines(LineList::FromBytes("{1}{2}Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w->Edit2);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->textInterface(), nullptr);
    EXPECT_EQ(face->textInterface()->text(0, face->textInterface()->characterCount()), Q("{1}{2}Zażółć"));
    // The action buttons can be pressed through the accessibility interface.
    QAccessibleInterface* navi = QAccessible::queryAccessibleInterface(w->Navi);
    ASSERT_NE(navi->actionInterface(), nullptr);
    EXPECT_TRUE(navi->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST_F(WindowTest, RightClickOnAnActionButtonOpensTheMenuWhoseItemsChangeNothing) {
    ASSERT_EQ(w->PopupMenu1->actions().size(), 3);
    EXPECT_EQ(w->Otwrz1->text(), Q("Otwórz"));
    EXPECT_EQ(w->Test11->text(), Q("Test1"));
    EXPECT_EQ(w->Test21->text(), Q("Test2"));
    for (QAction* item : {w->Otwrz1, w->Test11, w->Test21}) EXPECT_FALSE(item->icon().isNull());

    // Through the window, as the platform delivers a right click.
    QTest::mouseClick(w->windowHandle(), Qt::RightButton, {}, w->Navi->geometry().topLeft() + QPoint(20, 20));
    ASSERT_TRUE(WaitFor([&] { return w->PopupMenu1->isVisible(); }));
    const std::size_t callsBefore = dialogs.CallCount();
    w->Test11->trigger();
    w->PopupMenu1->close();
    EXPECT_TRUE(WaitFor([&] { return !w->PopupMenu1->isVisible(); }));
    EXPECT_EQ(dialogs.CallCount(), callsBefore);
    EXPECT_EQ(w->Konwertuj->Tag, 0);
    EXPECT_EQ(w->Navi->text(), Q("&Otwórz"));
}

}  // namespace
}  // namespace vorin::test
