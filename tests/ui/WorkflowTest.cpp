// The action buttons: what Navi and the alternatives say for each page and
// state, and what a click on each of them starts.

#include <QTest>

#include "UiTestSupport.h"

namespace vorin::test {
namespace {

bool SamePicture(const QPixmap& a, const QPixmap& b) {
    return !a.isNull() && a.toImage() == b.toImage();
}

void SetPageAndState(TFOG* w, int page, int state) {
    w->Stronnik->setCurrentIndex(page);
    static_cast<TabSheet*>(w->Stronnik->widget(page))->Tag = state;
}

TEST_F(WindowTest, MainButtonOffersTheNextStepOfPageAndState) {
    struct Case {
        int page, state;
        const char* caption;  // nullptr: no row, the button keeps what it had
        QLabel* glyph;
        int margin;
    };
    const Case cases[] = {
        {kKonwertuj, 0, "&Otwórz", w->ImageOtworz, 34},
        {kKonwertuj, 1, "Konwersja-&TM", w->ImageKonwersja, 12},
        {kKonwertuj, 2, "Z&apisz", w->ImageZapisz, 42},
        {kKonwertuj, 3, "&Otwórz", w->ImageOtworz, 34},
        {kKonwertuj, 4, "Konwertuj &MDVD", w->ImageKonwersja, 8},
        {kPolacz, 0, "&Otwórz", w->ImageOtworz, 34},
        {kPolacz, 1, "&Podziel/Scal", w->ImagePodziel, 24},
        {kPolacz, 2, "Z&apisz", w->ImageZapisz, 42},
        {kPolacz, 3, "&Otwórz", w->ImageOtworz, 34},
        {kPolacz, 4, nullptr, nullptr, 0},
        {kKorekcja, 0, "&Otwórz", w->ImageOtworz, 34},
        {kKorekcja, 1, "&Dodaj/Odejmij", w->ImageDodaj, 18},
        {kKorekcja, 2, "Z&apisz", w->ImageZapisz, 42},
        {kKorekcja, 3, "&Otwórz", w->ImageOtworz, 34},
        {kKorekcja, 4, nullptr, nullptr, 0},
        {kKonwertuj, 7, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SetPageAndState(w, c.page, c.state);
        // Start from a caption no row has, to see whether the row changes it.
        w->Navi->setText(Q("marker"));
        w->Navi->SetMargin(99);
        w->UpdateActionButton();
        const std::string row = std::to_string(c.page) + "/" + std::to_string(c.state);
        if (c.caption == nullptr) {
            EXPECT_EQ(w->Navi->text(), Q("marker")) << row;
            EXPECT_EQ(w->Navi->Margin(), 99) << row;
            continue;
        }
        EXPECT_EQ(w->Navi->text(), Q(c.caption)) << row;
        EXPECT_EQ(w->Navi->Margin(), c.margin) << row;
        EXPECT_EQ(w->Navi->GlyphRect().left(), c.margin) << row;
        EXPECT_EQ(w->Navi->CaptionRect().left(), c.margin + c.glyph->pixmap().width() + 8) << row;
        EXPECT_TRUE(SamePicture(w->Navi->Glyph(), c.glyph->pixmap())) << row;
    }
}

TEST_F(WindowTest, FlatButtonShowsTheAlternativesOfPageAndState) {
    struct Alt {
        const char* caption;  // nullptr: untouched
        QLabel* glyph;
    };
    const Alt dash{nullptr, nullptr};
    struct Case {
        int page, state;
        Alt buttons[3];
    };
    const Case cases[] = {
        {kKonwertuj, 0, {dash, dash, dash}},
        {kKonwertuj, 1, {{"Konwersja-&MDVD", w->ImageKonwersja}, {"&Otwórz", w->ImageOtworz}, dash}},
        {kKonwertuj, 2, {{"Konwersja-&MDVD", w->ImageKonwersja}, {"Konwersja-&TM", w->ImageKonwersja}, {"&Otwórz", w->ImageOtworz}}},
        {kKonwertuj, 3, {{"Konwersja-&MDVD", w->ImageKonwersja}, {"Konwersja-&TM", w->ImageKonwersja}, {"Z&apisz", w->ImageZapisz}}},
        {kKonwertuj, 4, {{"Konwersja-&TM", w->ImageKonwersja}, {"&Otwórz", w->ImageOtworz}, dash}},
        {kPolacz, 0, {dash, dash, dash}},
        {kPolacz, 1, {{"&Dodaj część", w->ImageOtworz}, {"&Otwórz część 1", w->ImageOtworz}, dash}},
        {kPolacz, 2, {{"&Podziel/Scal", w->ImagePodziel}, {"&Dodaj część", w->ImageOtworz}, {"&Otwórz część 1", w->ImageOtworz}}},
        {kPolacz, 3, {{"&Zapisz", w->ImageZapisz}, {"&Podziel/Scal", w->ImagePodziel}, {"&Dodaj część", w->ImageOtworz}}},
        {kKorekcja, 0, {dash, dash, dash}},
        {kKorekcja, 1, {{"&Otwórz", w->ImageOtworz}, dash, dash}},
        {kKorekcja, 2, {{"&Dodaj/Odejmij", w->ImageDodaj}, {"&Otwórz", w->ImageOtworz}, dash}},
        {kKorekcja, 3, {{"Z&apisz", w->ImageZapisz}, {"&Dodaj/Odejmij", w->ImageDodaj}, dash}},
    };
    BitmapButton* alternatives[3] = {w->Navi1, w->Navi2, w->Navi3};
    for (const Case& c : cases) {
        w->HideAlternatives();
        for (BitmapButton* b : alternatives) b->setText(Q("marker"));
        SetPageAndState(w, c.page, c.state);
        QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
        const std::string row = std::to_string(c.page) + "/" + std::to_string(c.state);
        for (int i = 0; i < 3; ++i) {
            const Alt& a = c.buttons[i];
            if (a.caption == nullptr) {
                EXPECT_TRUE(alternatives[i]->isHidden()) << row << " Navi" << i + 1;
                EXPECT_EQ(alternatives[i]->text(), Q("marker")) << row << " Navi" << i + 1;
                continue;
            }
            EXPECT_TRUE(alternatives[i]->isVisible()) << row << " Navi" << i + 1;
            EXPECT_EQ(alternatives[i]->text(), Q(a.caption)) << row << " Navi" << i + 1;
            EXPECT_TRUE(SamePicture(alternatives[i]->Glyph(), a.glyph->pixmap())) << row << " Navi" << i + 1;
            EXPECT_EQ(alternatives[i]->Margin(), 5);
            EXPECT_EQ(alternatives[i]->Spacing(), 8);
        }
    }
}

TEST_F(WindowTest, ClickDispatchesByPageAndStateAndRecordsTheResumeButton) {
    using O = Operation;
    struct Case {
        int page, state;
        O started[4];     // Navi, Navi1, Navi2, Navi3
        int resume[4];    // ResumeButton afterwards, starting from 0
    };
    const Case cases[] = {
        {kKonwertuj, 0, {O::OpenConvertFile, O::None, O::None, O::None}, {0, 0, 0, 0}},
        {kKonwertuj, 1, {O::ConvertToTM, O::ConvertToMDVD, O::OpenConvertFile, O::None}, {1, 2, 0, 0}},
        {kKonwertuj, 2, {O::SaveConvertResult, O::ConvertToMDVD, O::ConvertToTM, O::OpenConvertFile}, {0, 2, 3, 0}},
        {kKonwertuj, 3, {O::OpenConvertFile, O::ConvertToMDVD, O::ConvertToTM, O::SaveConvertResult}, {0, 2, 3, 0}},
        {kKonwertuj, 4, {O::ConvertToMDVD, O::ConvertToTM, O::OpenConvertFile, O::None}, {1, 2, 0, 0}},
        {kPolacz, 0, {O::OpenFirstPart, O::None, O::None, O::None}, {0, 0, 0, 0}},
        {kPolacz, 1, {O::ShowPartCountPanel, O::AddPart, O::OpenFirstPart, O::None}, {0, 0, 0, 0}},
        {kPolacz, 2, {O::SaveParts, O::ShowPartCountPanel, O::AddPart, O::OpenFirstPart}, {0, 0, 0, 0}},
        {kPolacz, 3, {O::OpenFirstPart, O::SaveParts, O::ShowPartCountPanel, O::AddPart}, {0, 0, 0, 0}},
        {kPolacz, 4, {O::None, O::None, O::None, O::None}, {0, 0, 0, 0}},
        {kKorekcja, 0, {O::OpenCorrectionFile, O::None, O::None, O::None}, {0, 0, 0, 0}},
        // Navi3 is never labelled for this page and starts nothing here.
        {kKorekcja, 1, {O::ShowShiftPanel, O::OpenCorrectionFile, O::None, O::None}, {0, 0, 0, 0}},
        {kKorekcja, 2, {O::SaveCorrectionResult, O::ShowShiftPanel, O::OpenCorrectionFile, O::None}, {0, 0, 0, 0}},
        {kKorekcja, 3, {O::OpenCorrectionFile, O::SaveCorrectionResult, O::ShowShiftPanel, O::None}, {0, 0, 0, 0}},
        {kKorekcja, 4, {O::None, O::None, O::None, O::None}, {0, 0, 0, 0}},
    };
    std::vector<O> started;
    QObject::connect(w, &TFOG::OperationStarted, w, [&](O op) { started.push_back(op); });
    BitmapButton* buttons[4] = {w->Navi, w->Navi1, w->Navi2, w->Navi3};
    for (const Case& c : cases) {
        for (int b = 0; b < 4; ++b) {
            // A frame rate is set so no conversion stops to ask for it.
            w->FrameRate = 25;
            w->ResumeButton = 0;
            // An operation may have left a panel up with the buttons disabled
            // (adding a part asks for the last part's data first); each cell
            // starts from a window whose buttons can be clicked.
            for (QWidget* panel : {static_cast<QWidget*>(w->DanePan), static_cast<QWidget*>(w->Panel1),
                                   static_cast<QWidget*>(w->Panel2)})
                panel->hide();
            for (QWidget* control : {static_cast<QWidget*>(w->Navi), static_cast<QWidget*>(w->SpeedButton1),
                                     static_cast<QWidget*>(w->Stronnik)})
                control->setEnabled(true);
            w->Navi->show();
            SetPageAndState(w, c.page, c.state);
            for (BitmapButton* alternative : {w->Navi1, w->Navi2, w->Navi3}) alternative->show();
            started.clear();
            buttons[b]->click();
            const std::string cell = std::to_string(c.page) + "/" + std::to_string(c.state) + " button " + std::to_string(b);
            if (c.started[b] == O::None) {
                EXPECT_TRUE(started.empty()) << cell;
            } else {
                ASSERT_EQ(started.size(), 1u) << cell;
                EXPECT_EQ(started[0], c.started[b]) << cell;
            }
            EXPECT_EQ(w->ResumeButton, c.resume[b]) << cell;
            // Every click on an action button hides all the alternatives.
            for (BitmapButton* alternative : {w->Navi1, w->Navi2, w->Navi3})
                EXPECT_TRUE(alternative->isHidden()) << cell;
        }
    }
}

TEST_F(WindowTest, EachPageKeepsItsOwnState) {
    w->Konwertuj->Tag = 2;
    w->UpdateActionButton();
    w->Stronnik->setCurrentIndex(kKorekcja);
    EXPECT_EQ(w->Navi->text(), Q("&Otwórz"));
    EXPECT_EQ(w->Navi->Margin(), 34);
    w->Stronnik->setCurrentIndex(kKonwertuj);
    EXPECT_EQ(w->Navi->text(), Q("Z&apisz"));
    EXPECT_EQ(w->Navi->Margin(), 42);
    EXPECT_EQ(w->Konwertuj->Tag, 2);
    EXPECT_EQ(w->Korekcja->Tag, 0);
}

TEST_F(WindowTest, PointerOverTheirControlsHidesTheAlternativesButNotOverCorrection) {
    struct Case {
        const char* name;
        int page;
        QWidget* over;   // the pointer moves to the middle of this widget
        bool hides;
    };
    const Case cases[] = {
        {"Navi", kKonwertuj, w->Navi, true},
        {"the window's surface", kKonwertuj, nullptr, true},
        {"Edit1", kKonwertuj, w->Edit1->viewport(), true},
        {"Edit2", kKonwertuj, w->Edit2->viewport(), true},
        {"Image1", kKonwertuj, w->Image1, true},
        {"SGrid_Wej", kPolacz, w->SGrid_Wej->viewport(), true},
        {"Image2", kPolacz, w->Image2, true},
        {"SGrid_Wyj", kPolacz, w->SGrid_Wyj->viewport(), true},
        {"Edit3", kKorekcja, w->Edit3->viewport(), false},
        {"Label7", kKonwertuj, w->Label7, false},
        {"Navi1 itself", kKonwertuj, w->Navi1, false},
    };
    for (const Case& c : cases) {
        w->Stronnik->setCurrentIndex(c.page);
        static_cast<TabSheet*>(w->Stronnik->currentWidget())->Tag = 1;
        // Start from a point with no handler, then bring the alternatives up.
        QTest::mouseMove(w->Label7, QPoint(2, 2));
        w->ShowAlternatives();
        ASSERT_TRUE(w->Navi1->isVisible()) << c.name;
        if (c.over) {
            // Near the left edge, away from the alternatives that lie over the page.
            QTest::mouseMove(c.over, QPoint(qMin(20, c.over->width() / 2), qMin(10, c.over->height() / 2)));
        } else {
            QTest::mouseMove(w, QPoint(100, 372));  // between Label8 and Navi, on no control
        }
        EXPECT_EQ(w->Navi1->isHidden(), c.hides) << c.name;
        w->HideAlternatives();
    }
}

TEST_F(WindowTest, AClickOnTheWindowsOwnSurfaceHidesTheAlternatives) {
    struct Case {
        const char* name;
        QWidget* on;
        QPoint at;
        bool hides;
    };
    const Case cases[] = {
        {"the bare surface", w, QPoint(100, 372), true},
        {"Label7", w->Label7, QPoint(2, 2), false},
    };
    w->Konwertuj->Tag = 2;
    for (const Case& c : cases) {
        // The pointer is already there, so only the click can hide anything.
        const QPoint at = c.on->mapTo(w, c.at);
        QTest::mouseMove(w->windowHandle(), at);
        w->ShowAlternatives();
        ASSERT_TRUE(w->Navi3->isVisible());
        // Clicks arrive through the window, as the platform delivers them.
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_EQ(w->Navi3->isHidden(), c.hides) << c.name;
        w->HideAlternatives();
    }
}

TEST_F(WindowTest, AlternativesKeepTheirCaptionsWhenThePageChangesByKeyboard) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->Konwertuj->Tag = 2;
    w->ShowAlternatives();
    ASSERT_EQ(w->Navi3->text(), Q("&Otwórz"));
    QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);  // "Ko&rekcja Czasu"
    ASSERT_EQ(w->Stronnik->currentIndex(), kKorekcja);
    EXPECT_TRUE(w->Navi3->isVisible());
    EXPECT_EQ(w->Navi3->text(), Q("&Otwórz"));
    EXPECT_EQ(w->Navi->text(), Q("&Otwórz"));
    // A click now dispatches by the Correction page, where Navi1 in state 0 starts nothing.
    std::vector<Operation> started;
    QObject::connect(w, &TFOG::OperationStarted, w, [&](Operation op) { started.push_back(op); });
    w->Navi1->click();
    EXPECT_TRUE(started.empty());
}

}  // namespace
}  // namespace vorin::test
