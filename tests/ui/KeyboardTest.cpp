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
    const QString source = WriteFile("keys.txt", "00:00:05:Hello\r\n");
    const QString target = PathInFolder("keys-out.txt");

    dialogs.AnswerOpen(source);
    Press(w, Qt::Key_Return);  // Navi: "&Otwórz"
    ASSERT_EQ(w->Konwertuj->Tag, 4);
    ASSERT_EQ(w->Navi->text(), QString::fromUtf8("Konwertuj &MDVD"));

    Press(w, Qt::Key_Return);  // Navi: "Konwertuj &MDVD" stops for the frame rate
    ASSERT_TRUE(w->DanePan->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->DanePan->Edit4);
    // Typing replaces the proposed rate.
    QTest::keyClicks(QApplication::focusWidget(), "25");
    EXPECT_EQ(w->DanePan->Edit4->text(), QString::fromUtf8("25"));
    Press(w, Qt::Key_K, Qt::AltModifier);  // "O&K"
    ASSERT_TRUE(WaitFor([&] { return w->Konwertuj->Tag == 2; }));
    EXPECT_TRUE(w->DanePan->isHidden());
    EXPECT_EQ(w->Edit2->toPlainText(), QString::fromUtf8("{125}{149}Hello"));

    dialogs.AnswerSave(target);
    Press(w, Qt::Key_Return);  // Navi: "Z&apisz"
    EXPECT_EQ(w->Konwertuj->Tag, 3);
    EXPECT_EQ(ReadBytes(target), "{125}{149}Hello\r\n");

    // Esc presses the panel's cancel button, and the accelerators of the
    // main button work too.
    w->Konwertuj->Tag = 4;
    w->UpdateActionButton();
    Press(w, Qt::Key_M, Qt::AltModifier);  // "Konwertuj &MDVD"
    ASSERT_TRUE(WaitFor([&] { return w->DanePan->isVisible(); }));
    Press(w, Qt::Key_Escape);
    EXPECT_TRUE(w->DanePan->isHidden());
    EXPECT_EQ(w->Konwertuj->Tag, 4);
    EXPECT_TRUE(w->Navi->isVisible());

    // With Navi hidden behind the panel, Enter in the frame-rate field presses OK.
    Press(w, Qt::Key_Return);
    ASSERT_TRUE(w->DanePan->isVisible());
    QTest::keyClicks(QApplication::focusWidget(), "25");
    Press(w, Qt::Key_Return);
    EXPECT_TRUE(w->DanePan->isHidden());
    EXPECT_EQ(w->Konwertuj->Tag, 2);
    EXPECT_EQ(w->Edit2->toPlainText(), QString::fromUtf8("{125}{149}Hello"));
}

}  // namespace
}  // namespace vorin::test
