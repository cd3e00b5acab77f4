// The window's controls at their designed places and fonts, how they follow
// the window when it is resized, and the order they stack and take the focus in.

#include <QFontInfo>
#include <QHeaderView>
#include <QTest>

#include "UiTestSupport.h"

namespace vorin::test {
namespace {

void ResizeOuterAndSettle(TFOG* w, int width, int height) {
    w->ResizeOuter(width, height);
    QCoreApplication::processEvents();
}

TEST_F(WindowTest, ControlsStandWhereTheyWereDesigned) {
    struct Case {
        const char* name;
        QWidget* widget;
        QRect geometry;  // an empty size: a label sized to its text, only its place counts
    };
    const TDanePan& d = *w->DanePan;
    const TPanel1& p1 = *w->Panel1;
    const TPanel2& p2 = *w->Panel2;
    const Case cases[] = {
        {"Stronnik", w->Stronnik, {2, 0, 563, 321}},
        {"SpeedButton1", w->SpeedButton1, {191, 323, 187, 9}},
        {"Navi", w->Navi, {192, 334, 185, 40}},
        {"Navi1", w->Navi1, {192, 294, 185, 40}},
        {"Navi2", w->Navi2, {192, 254, 185, 40}},
        {"Navi3", w->Navi3, {192, 214, 185, 40}},
        {"Post", w->Post, {192, 334, 185, 40}},
        {"Label8", w->Label8, {8, 348, 0, 0}},
        {"Label1", w->Label1, {8, 360, 0, 0}},
        {"Label7", w->Label7, {472, 360, 0, 0}},
        {"DanePan", w->DanePan, {11, 168, 545, 201}},
        {"MediaPlayer1", w->MediaPlayer1, {8, 432, 253, 30}},
        {"ImageOtworz", w->ImageOtworz, {8, 392, 32, 32}},
        {"ImageZapisz", w->ImageZapisz, {48, 392, 32, 32}},
        {"ImageKonwersja", w->ImageKonwersja, {88, 392, 32, 32}},
        {"ImagePodziel", w->ImagePodziel, {128, 392, 32, 32}},
        {"Edit1", w->Edit1, {8, 8, 233, 265}},
        {"Image1", w->Image1, {254, 12, 81, 273}},
        {"Edit2", w->Edit2, {312, 8, 233, 265}},
        {"SGrid_Wej", w->SGrid_Wej, {8, 16, 537, 97}},
        {"Image2", w->Image2, {72, 122, 401, 41}},
        {"SGrid_Wyj", w->SGrid_Wyj, {8, 168, 537, 97}},
        {"Panel2", w->Panel2, {114, 68, 326, 165}},
        {"Edit3", w->Edit3, {5, 5, 545, 280}},
        {"Panel1", w->Panel1, {93, 44, 369, 181}},
        {"Label17", d.Label17, {117, 12, 0, 0}},
        {"Bevel1", d.Bevel1, {86, 39, 369, 147}},
        {"Label2", d.Label2, {96, 47, 0, 0}},
        {"Label3", d.Label3, {288, 47, 0, 0}},
        {"Edit5", d.Edit5, {121, 71, 121, 23}},
        {"Edit6", d.Edit6, {303, 71, 121, 23}},
        {"Label4", d.Label4, {168, 113, 0, 0}},
        {"Edit4", d.Edit4, {241, 111, 63, 24}},
        {"OkKlat", d.OkKlat, {460, 87, 75, 49}},
        {"AnulKlat", d.AnulKlat, {9, 87, 73, 49}},
        {"WezDane", d.WezDane, {136, 143, 273, 33}},
        {"Label9", p1.Label9, {16, 16, 0, 0}},
        {"Bevel2", p1.Bevel2, {16, 48, 337, 73}},
        {"ComboBox1", p1.ComboBox1, {40, 72, 75, 25}},
        {"Label13", p1.Label13, {129, 56, 0, 0}},
        {"Edit7", p1.Edit7, {136, 72, 25, 25}},
        {"Label10", p1.Label10, {171, 76, 0, 0}},
        {"Label15", p1.Label15, {180, 56, 0, 0}},
        {"Edit8", p1.Edit8, {184, 72, 25, 25}},
        {"Label11", p1.Label11, {219, 76, 0, 0}},
        {"Label14", p1.Label14, {223, 56, 0, 0}},
        {"Edit9", p1.Edit9, {232, 72, 25, 25}},
        {"Label12", p1.Label12, {267, 76, 0, 0}},
        {"Edit10", p1.Edit10, {280, 72, 49, 25}},
        {"BitBtn4", p1.BitBtn4, {256, 136, 97, 32}},
        {"BitBtn5", p1.BitBtn5, {17, 136, 96, 32}},
        {"Label16", p2.Label16, {18, 16, 0, 0}},
        {"Bevel3", p2.Bevel3, {24, 48, 281, 58}},
        {"ComboBox2", p2.ComboBox2, {130, 64, 66, 25}},
        {"BitBtn6", p2.BitBtn6, {17, 121, 96, 32}},
        {"BitBtn7", p2.BitBtn7, {213, 121, 97, 32}},
    };
    EXPECT_EQ(w->size(), TFOG::kDesignClient);
    EXPECT_EQ(w->OuterSize(), QSize(574, 404));
    for (const Case& c : cases) {
        if (c.geometry.isEmpty()) {
            EXPECT_EQ(c.widget->pos(), c.geometry.topLeft()) << c.name;
            EXPECT_EQ(c.widget->size(), c.widget->sizeHint()) << c.name << " is sized to its text";
        } else {
            EXPECT_EQ(c.widget->geometry(), c.geometry) << c.name;
        }
    }
    for (StringGrid* grid : {w->SGrid_Wej, w->SGrid_Wyj}) {
        EXPECT_EQ(grid->columnCount(), 5);
        EXPECT_EQ(grid->RowCount(), 2);
        const int widths[] = {33, 230, 103, 91, 72};
        for (int c = 0; c < 5; ++c) EXPECT_EQ(grid->columnWidth(c), widths[c]);
        EXPECT_EQ(grid->horizontalHeader()->height(), 20);
        EXPECT_EQ(grid->rowHeight(0), 20);
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
    for (TextView* view : {w->Edit1, w->Edit2, w->Edit3}) {
        EXPECT_TRUE(view->isReadOnly());
        EXPECT_EQ(view->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
}

TEST_F(WindowTest, TextsUseArialAtTheirDesignedHeights) {
    struct Case {
        const char* name;
        QWidget* widget;
        int pixels;
        bool bold;
    };
    const Case cases[] = {
        {"window", w, 12, false},
        {"Stronnik", w->Stronnik, 15, false},
        {"Edit1", w->Edit1, 15, false},
        {"SGrid_Wej", w->SGrid_Wej, 15, false},
        {"Edit3", w->Edit3, 15, false},
        {"Panel1", w->Panel1, 15, false},
        {"Panel2", w->Panel2, 15, false},
        {"ComboBox1", w->Panel1->ComboBox1, 15, false},
        {"Navi", w->Navi, 16, false},
        {"Navi1", w->Navi1, 16, false},
        {"Navi3", w->Navi3, 16, false},
        {"Label8", w->Label8, 12, false},
        {"Label7", w->Label7, 12, false},
        {"DanePan", w->DanePan, 12, false},
        {"Edit5", w->DanePan->Edit5, 12, false},
        {"OkKlat", w->DanePan->OkKlat, 12, false},
        {"Label17", w->DanePan->Label17, 15, false},
        {"Label2", w->DanePan->Label2, 13, false},
        {"Label4", w->DanePan->Label4, 13, false},
        {"Edit4", w->DanePan->Edit4, 13, false},
        {"WezDane", w->DanePan->WezDane, 13, false},
        {"Label13", w->Panel1->Label13, 11, false},
        {"Label10", w->Panel1->Label10, 15, true},
        {"Label12", w->Panel1->Label12, 15, true},
        {"Label16", w->Panel2->Label16, 15, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.widget->font().family(), Q("Arial")) << c.name;
        EXPECT_EQ(c.widget->font().pixelSize(), c.pixels) << c.name;
        EXPECT_EQ(c.widget->font().bold(), c.bold) << c.name;
        EXPECT_EQ(QFontInfo(c.widget->font()).pixelSize(), c.pixels) << c.name;
    }
    EXPECT_EQ(w->Label8->palette().color(QPalette::WindowText), QColor(128, 128, 0));
    EXPECT_EQ(w->DanePan->Label17->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

TEST_F(WindowTest, ResizingAppliesTheFormulasAndTheAnchors) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{800, 600}, Case{801, 601}}) {
        ResizeOuterAndSettle(w, c.width, c.height);
        ASSERT_EQ(w->OuterSize(), QSize(c.width, c.height));
        EXPECT_EQ(w->Edit1->width(), 346) << c.width;
        EXPECT_EQ(w->Edit2->x(), 425);
        EXPECT_EQ(w->Edit2->width(), 346);
        EXPECT_EQ(w->Image1->x(), 367);
        EXPECT_EQ(w->SGrid_Wej->height(), 195);
        EXPECT_EQ(w->SGrid_Wyj->y(), 266);
        EXPECT_EQ(w->SGrid_Wyj->height(), 195);
        EXPECT_EQ(w->Image2->y(), 220);

        // The other sides follow the anchors.
        const QSize growth = w->size() - TFOG::kDesignClient;
        EXPECT_EQ(w->Stronnik->geometry(), QRect(2, 0, 563 + growth.width(), 321 + growth.height()));
        EXPECT_EQ(w->Edit1->geometry(), QRect(8, 8, 346, 265 + growth.height()));
        EXPECT_EQ(w->Edit2->height(), 265 + growth.height());
        EXPECT_EQ(w->SGrid_Wej->width(), 537 + growth.width());
        EXPECT_EQ(w->SGrid_Wyj->width(), 537 + growth.width());
        EXPECT_EQ(w->Edit3->geometry(), QRect(5, 5, 545 + growth.width(), 280 + growth.height()));
        EXPECT_EQ(w->Label1->pos(), QPoint(8, 360));  // left and top: stays
        EXPECT_EQ(w->Label8->y(), 348 + growth.height());  // bottom: keeps its distance
        EXPECT_EQ(w->Navi->y(), 334 + growth.height());
        EXPECT_EQ(w->Post->geometry(), w->Navi->geometry());
        EXPECT_EQ(w->Navi1->geometry(), w->Navi->geometry().translated(0, -40));
        // Anchored to neither side, Navi's centre keeps its place in the width.
        const double designFraction = (192 + 92) / 566.0;
        EXPECT_NEAR((w->Navi->x() + 92) / double(w->width()), designFraction, 0.002);
    }
    ResizeOuterAndSettle(w, 574, 404);
    EXPECT_EQ(w->Edit2->geometry(), QRect(312, 8, 233, 265));
    EXPECT_EQ(w->SGrid_Wyj->geometry(), QRect(8, 168, 537, 97));
    EXPECT_EQ(w->Image1->geometry(), QRect(254, 12, 81, 273));
    EXPECT_EQ(w->Image2->geometry(), QRect(72, 122, 401, 41));
}

TEST_F(WindowTest, NeverBecomesSmallerThanItsDesign) {
    struct Case {
        QSize asked;
        QSize got;
    };
    const Case cases[] = {
        {{500, 300}, {574, 404}},
        {{500, 600}, {574, 600}},
        {{700, 300}, {700, 404}},
        {{574, 404}, {574, 404}},
    };
    for (const Case& c : cases) {
        ResizeOuterAndSettle(w, c.asked.width(), c.asked.height());
        EXPECT_EQ(w->OuterSize(), c.got) << c.asked.width() << "x" << c.asked.height();
    }
}

TEST_F(WindowTest, ControlsStackAndTakeTheFocusInTheirDesignedOrder) {
    const QObjectList& children = w->children();
    auto at = [&](QObject* o) { return children.indexOf(o); };
    const std::vector<QObject*> stacking = {w->DanePan, w->Navi, w->Stronnik, w->Navi1,
                                            w->Post, w->Navi2, w->Navi3, w->MediaPlayer1};
    for (std::size_t i = 1; i < stacking.size(); ++i)
        EXPECT_LT(at(stacking[i - 1]), at(stacking[i])) << i;
    for (QObject* surface : {static_cast<QObject*>(w->Label8), static_cast<QObject*>(w->Label1),
                             static_cast<QObject*>(w->Label7), static_cast<QObject*>(w->SpeedButton1)})
        EXPECT_LT(at(surface), at(w->DanePan));

    const std::vector<QWidget*> order = {
        w->Stronnik, w->Edit1, w->Edit2, w->SGrid_Wej, w->SGrid_Wyj,
        w->Panel2->ComboBox2, w->Panel2->BitBtn6, w->Panel2->BitBtn7,
        w->Edit3, w->Panel1->BitBtn4, w->Panel1->BitBtn5, w->Panel1->Edit7, w->Panel1->Edit8,
        w->Panel1->Edit9, w->Panel1->Edit10, w->Panel1->ComboBox1,
        w->Navi, w->Navi1, w->Navi2, w->Navi3,
        w->DanePan->OkKlat, w->DanePan->AnulKlat, w->DanePan->Edit4, w->DanePan->Edit5,
        w->DanePan->Edit6, w->DanePan->WezDane};
    std::vector<QWidget*> walked;
    QWidget* next = w->Stronnik;
    for (int step = 0; step < 500 && walked.size() < order.size(); ++step) {
        if (std::find(order.begin(), order.end(), next) != order.end() &&
            std::find(walked.begin(), walked.end(), next) == walked.end())
            walked.push_back(next);
        next = next->nextInFocusChain();
    }
    EXPECT_EQ(walked, order);
    EXPECT_EQ(w->Post->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(w->SpeedButton1->focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowTest, PointerMovesAreTrackedWhereTheyHideTheAlternatives) {
    struct Case {
        const char* name;
        QWidget* widget;
        bool tracked;
    };
    const Case cases[] = {
        {"window", w, true},
        {"Navi", w->Navi, true},
        {"Konwertuj", w->Konwertuj, true},
        {"Image1", w->Image1, true},
        {"Edit1", w->Edit1->viewport(), true},
        {"Edit2", w->Edit2->viewport(), true},
        {"Polacz", w->Polacz, true},
        {"Image2", w->Image2, true},
        {"SGrid_Wej", w->SGrid_Wej->viewport(), true},
        {"SGrid_Wyj", w->SGrid_Wyj->viewport(), true},
        {"Korekcja", w->Korekcja, false},
        {"Edit3", w->Edit3->viewport(), false},
        {"Panel1", w->Panel1, false},
        {"Navi1", w->Navi1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.widget->hasMouseTracking(), c.tracked) << c.name;
}

}  // namespace
}  // namespace vorin::test
