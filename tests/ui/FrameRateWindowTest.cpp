// The frame rate in the window: the movie data panel offers the rate an MDVD
// file says and shows what the typed rate gives beside a measured video's
// running time; the Correction page changes a file's rate and synchronises it
// at two subtitles.

#include <QTest>

#include "UiTestSupport.h"
#include "media/AviWriter.h"
#include "TestLines.h"

namespace vorin::test {
namespace {

using vorin::Lines;

class FrameRateWindow : public WindowTest {};

TEST_F(FrameRateWindow, ThePanelOffersTheFilesRateAndShowsWhatTheTypedOneGives) {
    // The last subtitle starts at frame 1439: a minute at 23.976, 57.56 s at 25.
    openOnConvertPage(writeFile("film.txt", "{1}{1}23.976\r\n{10}{20}a\r\n{1439}{1460}b\r\n"));
    w->press(ActionButton::Main);  // "Konwersja-TM" asks for the rate
    const MovieDataPanel& d = *w->movieData;
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.rate->text(), Q(" 23.976"));
    EXPECT_TRUE(d.evidence->isVisible());
    EXPECT_EQ(d.evidence->text(), Q("Ostatni podpis: 0:01:00"));

    d.rate->selectAll();
    QTest::keyClicks(d.rate, "25");
    EXPECT_EQ(d.evidence->text(), Q("Ostatni podpis: 0:00:58"));
    QTest::keyClick(d.rate, Qt::Key_Backspace);
    QTest::keyClick(d.rate, Qt::Key_Backspace);
    EXPECT_EQ(d.evidence->text(), Q("Ostatni podpis: ?"));

    // A measured video of a minute at 25 frames per second stands beside it.
    dialogs.answerOpen(writeFile("film.avi", vorin::testing::AviBytes({1500, 1, 25})));
    QTest::mouseClick(d.readVideo, Qt::LeftButton);
    EXPECT_EQ(d.rate->text(), Q("  25.000"));
    EXPECT_EQ(d.evidence->text(), Q("Ostatni podpis: 0:00:58\nFilm: 0:01:00"));

    // The rate line is no subtitle of the result.
    QTest::mouseClick(d.confirm, Qt::LeftButton);
    EXPECT_EQ(LinesOf(w->convertPage->resultView->lines()), (Lines{"00:00:00:a", "00:00:58:b", "00:00:00:"}));

    // A file without a rate line gets the usual offer; a part's data shows nothing.
    openOnConvertPage(writeFile("plain.txt", "{10}{20}a\r\n"));
    w->press(ActionButton::Main);
    EXPECT_EQ(d.rate->text(), Q("     25"));
    EXPECT_EQ(d.evidence->text(), Q("Ostatni podpis: 0:00:00"));
    w->cancelMovieData();
    w->pageControl->setCurrentIndex(kJoinSplitPage);
    w->showMovieDataPanel(MovieDataUse::SourcePartData, 1);
    EXPECT_FALSE(d.evidence->isVisible());
}

}  // namespace
}  // namespace vorin::test
