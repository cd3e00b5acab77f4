// SPDX-License-Identifier: GPL-3.0-or-later
// The movie data panel as each of its openers configures it.

#include "UiTestSupport.h"
#include "ui/Controls.h"

namespace vorin::test {
namespace {

// Opens the movie data panel for its different uses and checks what the user then sees: heading,
// captions, field states, texts and grounds. Two tests reuse one window, opening the panel for one
// use, cancelling it and opening it for another, so that anything left by the first would show in
// the second. The last test runs a table of uses, each in a window of its own, and so checks the
// plain configuration without any earlier use.
QColor Ground(const QLineEdit* field) { return field->palette().color(QPalette::Active, QPalette::Base); }

// Each use sets up what it needs, whatever the use before it left.
TEST_F(WindowTest, APartDataUseAfterAConversionHasItsOwnCaptionsAndHeading) {
    const QColor grey(128, 128, 128);
    auto colour = [](const QLabel* label) { return label->palette().color(QPalette::WindowText); };
    w->showMovieDataPanel(MovieDataUse::ConvertFrameRate);
    // These two checks make sure the first use really left a grey caption and a heading at 130;
    // without them the later checks could pass with nothing to undo.
    ASSERT_EQ(colour(w->movieData()->durationCaption), grey);
    ASSERT_EQ(w->movieData()->heading->x(), 130);
    w->cancelMovieData();
    w->pageControl()->setCurrentIndex(kJoinSplitPage);
    w->showMovieDataPanel(MovieDataUse::SourcePartData, 1);
    EXPECT_NE(colour(w->movieData()->durationCaption), grey);
    EXPECT_NE(colour(w->movieData()->framesCaption), grey);
    EXPECT_EQ(colour(w->movieData()->rateCaption), grey);  // its field is not in use
    EXPECT_EQ(w->movieData()->heading->x(), 117);
}

// A frame rate asked after a part's data shows the rate alone: the running
// time and frames typed for the Join/split page are not left in its fields.
TEST_F(WindowTest, ARateUseShowsNoPartDataTypedBefore) {
    w->pageControl()->setCurrentIndex(kJoinSplitPage);
    w->showMovieDataPanel(MovieDataUse::SourcePartData, 1);
    // The values are typed but not confirmed. Both fields must hold text before the cancel, or
    // finding them empty later would prove nothing.
    w->movieData()->duration->setText(Q("2700000"));
    w->movieData()->frames->setText(Q("67500"));
    w->cancelMovieData();
    for (const auto& [page, use] : {std::pair{kCorrectionPage, MovieDataUse::CorrectionFrameRate},
                                    std::pair{kConvertPage, MovieDataUse::ConvertFrameRate}}) {
        w->pageControl()->setCurrentIndex(page);
        w->showMovieDataPanel(use);
        EXPECT_TRUE(w->movieData()->duration->text().isEmpty()) << page;
        EXPECT_TRUE(w->movieData()->frames->text().isEmpty()) << page;
        EXPECT_FALSE(w->movieData()->duration->isEnabled()) << page;
        // Closes the panel so that the second round, too, opens it anew in the same window.
        w->cancelMovieData();
    }
}

TEST_F(WindowTest, MovieDataPanelIsConfiguredForEachUse) {
    // Active means enabled on the light ground, Inactive disabled on the button-face ground.
    // Untouched checks the ground alone, leaving the enabled state and text open.
    enum Field { Inactive, Active, Untouched };
    struct Case {
        const char* name;
        int page;
        MovieDataUse use;
        int part;
        const char* heading;
        int headingLeft;
        // The value in parts stands for both the duration and the frames field.
        Field rate, parts;
        const char* rateText;
        const char* partText;
        bool naviHidden, naviDisabled;
    };
    const Case cases[] = {
        {"conversion frame rate", kConvertPage, MovieDataUse::ConvertFrameRate, 0,
         "Podaj dane filmu - \"właściciela podpisów\"", 130, Active, Inactive, "     25", "", true, true},
        {"source part data", kJoinSplitPage, MovieDataUse::SourcePartData, 2,
         "Podaj dane dotyczące źródłowej 2 części filmu:", 117, Inactive, Active, "", "     ??", false, true},
        {"target part data", kJoinSplitPage, MovieDataUse::TargetPartData, 1,
         "Podaj dane dotyczące docelowej 1 części filmu:", 117, Inactive, Active, "", "     ??", false, true},
        {"correction frame rate", kCorrectionPage, MovieDataUse::CorrectionFrameRate, 0,
         "Podaj dane dotyczące filmu:", 117, Active, Untouched, "     25", "", false, true},
    };
    const QColor threeDLight = FieldGroundColour(w->palette(), FieldGround::ThreeDLight);
    const QColor buttonFace = FieldGroundColour(w->palette(), FieldGround::ButtonFace);
    // If the palette gave both grounds one colour, the ground checks below could not tell an
    // active field from an inactive one.
    ASSERT_NE(threeDLight, buttonFace);
    for (const Case& c : cases) {
        // A new window for each row keeps one use from affecting the next.
        MainWindow fresh(dialogs);
        fresh.show();
        fresh.pageControl()->setCurrentIndex(c.page);
        fresh.showMovieDataPanel(c.use, c.part);
        const MovieDataPanel& d = *fresh.movieData();
        EXPECT_TRUE(d.isVisible()) << c.name;
        // Brought to the front of every other control.
        for (QWidget* other : {static_cast<QWidget*>(fresh.pageControl()),
                               static_cast<QWidget*>(fresh.alternatives()[2]), fresh.mediaPlayer()})
            EXPECT_GT(fresh.children().indexOf(fresh.movieData()), fresh.children().indexOf(other)) << c.name;
        EXPECT_FALSE(fresh.pageControl()->isEnabled()) << c.name;
        EXPECT_EQ(d.heading->text(), Q(c.heading)) << c.name;
        EXPECT_EQ(d.heading->x(), c.headingLeft) << c.name;
        // The label must fit its present text, since the headings differ in length.
        EXPECT_EQ(d.heading->size(), d.heading->sizeHint()) << c.name;
        EXPECT_EQ(fresh.mainAction()->isHidden(), c.naviHidden) << c.name;
        EXPECT_EQ(!fresh.mainAction()->isEnabled(), c.naviDisabled) << c.name;
        EXPECT_EQ(d.rate->isEnabled(), c.rate == Active) << c.name;
        // Ground reads the Active colour group even when the field is disabled, so the same lookup
        // serves both states.
        EXPECT_EQ(Ground(d.rate), c.rate == Active ? threeDLight : buttonFace) << c.name;
        EXPECT_EQ(d.rate->text(), Q(c.rateText)) << c.name;
        for (const QLineEdit* field : {d.duration, d.frames}) {
            if (c.parts == Untouched) {
                EXPECT_EQ(Ground(field), buttonFace) << c.name;
                // Skips the enabled and text checks, so the empty partText of the correction row
                // is never compared.
                continue;
            }
            EXPECT_EQ(field->isEnabled(), c.parts == Active) << c.name;
            EXPECT_EQ(Ground(field), c.parts == Active ? threeDLight : buttonFace) << c.name;
            EXPECT_EQ(field->text(), Q(c.partText)) << c.name;
        }
        // The cursor waits in the first field to fill in.
        EXPECT_EQ(fresh.focusWidget(), c.rate == Active ? d.rate : d.duration) << c.name;
    }
}

}  // namespace
}  // namespace vorin::test
