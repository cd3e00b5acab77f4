// The movie data panel as each of its openers configures it.

#include "UiTestSupport.h"

namespace vorin::test {
namespace {

QColor Ground(const QLineEdit* field) { return field->palette().color(QPalette::Active, QPalette::Base); }

TEST_F(WindowTest, PartDataCaptionsAreBlackAfterAFrameRateUse) {
    const QColor grey(128, 128, 128);
    auto colour = [](const QLabel* label) { return label->palette().color(QPalette::WindowText); };
    w->ShowMovieDataPanel(MovieDataUse::ConvertFrameRate);
    ASSERT_EQ(colour(w->DanePan->Label2), grey);
    w->AnulKlatClick();
    w->Stronnik->setCurrentIndex(kPolacz);
    w->ShowMovieDataPanel(MovieDataUse::SourcePartData, 1);
    EXPECT_NE(colour(w->DanePan->Label2), grey);
    EXPECT_NE(colour(w->DanePan->Label3), grey);
    EXPECT_EQ(colour(w->DanePan->Label4), grey);  // its field is not in use
}

TEST_F(WindowTest, MovieDataPanelIsConfiguredForEachUse) {
    enum Field { Inactive, Active, Untouched };
    struct Case {
        const char* name;
        int page;
        MovieDataUse use;
        int part;
        const char* heading;
        int headingLeft;
        Field rate, parts;
        const char* rateText;
        const char* partText;
        bool naviHidden, naviDisabled;
    };
    const Case cases[] = {
        {"conversion frame rate", kKonwertuj, MovieDataUse::ConvertFrameRate, 0,
         "Podaj dane filmu - \"właściciela podpisów\"", 130, Active, Inactive, "     25", "", true, false},
        {"source part data", kPolacz, MovieDataUse::SourcePartData, 2, "Podaj dane dotyczące źródłowej 2 części filmu:",
         117, Inactive, Active, "", "     ??", false, true},
        {"target part data", kPolacz, MovieDataUse::TargetPartData, 1, "Podaj dane dotyczące docelowej 1 części filmu:",
         117, Inactive, Active, "", "     ??", false, true},
        {"correction frame rate", kKorekcja, MovieDataUse::CorrectionFrameRate, 0, "Podaj dane dotyczące filmu:", 117,
         Active, Untouched, "     25", "", false, false},
    };
    const QColor threeDLight = FieldGroundColour(w->palette(), FieldGround::ThreeDLight);
    const QColor buttonFace = FieldGroundColour(w->palette(), FieldGround::ButtonFace);
    ASSERT_NE(threeDLight, buttonFace);
    for (const Case& c : cases) {
        TFOG fresh(dialogs);
        fresh.show();
        fresh.Stronnik->setCurrentIndex(c.page);
        if (c.use == MovieDataUse::CorrectionFrameRate) fresh.Panel1->show();
        fresh.ShowMovieDataPanel(c.use, c.part);
        const TDanePan& d = *fresh.DanePan;
        EXPECT_TRUE(d.isVisible()) << c.name;
        // Brought to the front of every other control.
        for (QWidget* other : {static_cast<QWidget*>(fresh.Stronnik), static_cast<QWidget*>(fresh.Navi3),
                               fresh.MediaPlayer1})
            EXPECT_GT(fresh.children().indexOf(fresh.DanePan), fresh.children().indexOf(other)) << c.name;
        EXPECT_FALSE(fresh.Stronnik->isEnabled()) << c.name;
        EXPECT_EQ(d.Label17->text(), Q(c.heading)) << c.name;
        EXPECT_EQ(d.Label17->x(), c.headingLeft) << c.name;
        EXPECT_EQ(d.Label17->size(), d.Label17->sizeHint()) << c.name;
        EXPECT_EQ(fresh.Navi->isHidden(), c.naviHidden) << c.name;
        EXPECT_EQ(!fresh.Navi->isEnabled(), c.naviDisabled) << c.name;
        EXPECT_EQ(d.Edit4->isEnabled(), c.rate == Active) << c.name;
        EXPECT_EQ(Ground(d.Edit4), c.rate == Active ? threeDLight : buttonFace) << c.name;
        EXPECT_EQ(d.Edit4->text(), Q(c.rateText)) << c.name;
        for (const QLineEdit* field : {d.Edit5, d.Edit6}) {
            if (c.parts == Untouched) {
                EXPECT_EQ(Ground(field), buttonFace) << c.name;
                continue;
            }
            EXPECT_EQ(field->isEnabled(), c.parts == Active) << c.name;
            EXPECT_EQ(Ground(field), c.parts == Active ? threeDLight : buttonFace) << c.name;
            EXPECT_EQ(field->text(), Q(c.partText)) << c.name;
        }
        // The cursor waits in the first field to fill in.
        EXPECT_EQ(fresh.focusWidget(), c.rate == Active ? d.Edit4 : d.Edit5) << c.name;
        if (c.use == MovieDataUse::CorrectionFrameRate) {
            EXPECT_TRUE(fresh.Panel1->isHidden());
        }
    }
}

}  // namespace
}  // namespace vorin::test
