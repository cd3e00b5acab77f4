// The Convert page driven by the keyboard alone, as a keyboard user drives it.

#include <QTest>

#include "UiTestSupport.h"

namespace vorin::test {
namespace {

// A key as the user presses it: to whatever has the focus.
void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

TEST_F(WindowTest, ConvertRoadByKeysAlone) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const QString source = writeFile("keys.txt", "00:00:05:Hello\r\n");
    const QString target = pathInFolder("keys-out.txt");

    dialogs.answerOpen(source);
    Press(w, Qt::Key_Return);  // mainAction: "&Otwórz"
    ASSERT_EQ(w->convertPage->state, ConvertPage::State::TimedOpened);
    ASSERT_EQ(w->mainAction->text(), QString::fromUtf8("Konwertuj &MDVD"));

    Press(w, Qt::Key_Return);  // mainAction: "Konwertuj &MDVD" stops for the frame rate
    ASSERT_TRUE(w->movieData->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->movieData->rate);
    // Typing replaces the proposed rate.
    QTest::keyClicks(QApplication::focusWidget(), "25");
    EXPECT_EQ(w->movieData->rate->text(), QString::fromUtf8("25"));
    Press(w, Qt::Key_K, Qt::AltModifier);  // "O&K"
    ASSERT_TRUE(waitFor([&] { return w->convertPage->state == ConvertPage::State::Converted; }));
    EXPECT_TRUE(w->movieData->isHidden());
    EXPECT_EQ(w->convertPage->resultView->toPlainText(), QString::fromUtf8("{125}{149}Hello"));

    dialogs.answerSave(target);
    Press(w, Qt::Key_Return);  // mainAction: "Z&apisz"
    EXPECT_EQ(w->convertPage->state, ConvertPage::State::Saved);
    EXPECT_EQ(readBytes(target), "{125}{149}Hello\r\n");

    // Esc presses the panel's cancel button, and the accelerators of the
    // main button work too.
    w->convertPage->state = ConvertPage::State::TimedOpened;
    w->updateActionButton();
    Press(w, Qt::Key_M, Qt::AltModifier);  // "Konwertuj &MDVD"
    ASSERT_TRUE(waitFor([&] { return w->movieData->isVisible(); }));
    Press(w, Qt::Key_Escape);
    EXPECT_TRUE(w->movieData->isHidden());
    EXPECT_EQ(w->convertPage->state, ConvertPage::State::TimedOpened);
    EXPECT_TRUE(w->mainAction->isVisible());

    // With mainAction hidden behind the panel, Enter in the frame-rate field presses OK.
    Press(w, Qt::Key_Return);
    ASSERT_TRUE(w->movieData->isVisible());
    QTest::keyClicks(QApplication::focusWidget(), "25");
    Press(w, Qt::Key_Return);
    EXPECT_TRUE(w->movieData->isHidden());
    EXPECT_EQ(w->convertPage->state, ConvertPage::State::Converted);
    EXPECT_EQ(w->convertPage->resultView->toPlainText(), QString::fromUtf8("{125}{149}Hello"));
}

}  // namespace
}  // namespace vorin::test
