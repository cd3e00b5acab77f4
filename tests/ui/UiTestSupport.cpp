// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTestSupport.h"

#include <QFile>
#include <QKeySequence>
#include <QSet>
#include <QStringList>
#include <QTest>

namespace vorin::test {

namespace {

// One application object for every test of the program.
class QtEnvironment : public ::testing::Environment {
public:
    // The platform has to be chosen before the application object is made, which reads it then.
    // The offscreen one needs no display; a value already set in the environment wins. The
    // arguments are static because QApplication keeps referring to them for as long as it lives.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "ui_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    // Ends the application while the program is still running normally, rather than leaving it to
    // the destruction of static objects.
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

// Initializing this constant registers the environment before main() runs the tests. GoogleTest
// takes ownership of the object, so it must not be deleted here.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// The call is recorded before an answer is looked for, so a cancelled dialog counts too. An empty
// queue and a null answer both cancel, but the null one uses up its place, which lets a script
// cancel one dialog and answer the next.
std::optional<QString> ScriptedDialogs::openFile(QWidget*, const QString& title, const QString& filter) {
    calls.push_back({Call::Open, title, filter, {}, MessageKind::Error, {}, {}});
    if (openAnswers.empty()) return std::nullopt;
    const QString answer = openAnswers.front();
    openAnswers.pop_front();
    if (answer.isNull()) return std::nullopt;
    return answer;
}

std::optional<QString> ScriptedDialogs::saveFile(QWidget*, const QString& title, const QString& filter,
                                                 const QString& folder) {
    calls.push_back({Call::Save, title, filter, folder, MessageKind::Error, {}, {}});
    if (saveAnswers.empty()) return std::nullopt;
    const QString answer = saveAnswers.front();
    saveAnswers.pop_front();
    if (answer.isNull()) return std::nullopt;
    return answer;
}

// Takes one answer from the same queue as openFile() and is recorded as one Open call. The answer
// "a.txt\nb.txt" gives two paths.
std::optional<QStringList> ScriptedDialogs::openFiles(QWidget* parent, const QString& title, const QString& filter) {
    const std::optional<QString> answer = openFile(parent, title, filter);
    if (!answer) return std::nullopt;
    return answer->split(QLatin1Char('\n'));
}

std::optional<QString> ScriptedDialogs::chooseFolder(QWidget* parent, const QString& title, const QString& folder) {
    const std::optional<QString> answer = openFile(parent, title, QString());
    // openFile() has just added its record, even if the answer was to cancel, so the last entry is
    // this call's and can take the folder.
    calls.back().folder = folder;
    return answer;
}

void ScriptedDialogs::message(QWidget*, MessageKind kind, const QString& text, const QString& detail) {
    calls.push_back({Call::Message, {}, {}, {}, kind, text, detail});
}

// `from` is a callCount() taken before the step under test. With 3 calls then and 5 now, entries 3
// and 4 are looked at, and only the messages among them are returned.
std::vector<ScriptedDialogs::Call> ScriptedDialogs::messagesSince(std::size_t from) const {
    std::vector<Call> messages;
    for (std::size_t i = from; i < calls.size(); ++i)
        if (calls[i].kind == Call::Message) messages.push_back(calls[i]);
    return messages;
}

// A failed assertion here makes GoogleTest skip the test body, so tests can use `w` without
// checking it. `window` owns the main window; `w` is only a shorter way to reach it.
void WindowTest::SetUp() {
    ASSERT_TRUE(folder_.isValid());
    window = std::make_unique<MainWindow>(dialogs);
    w = window.get();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
}

void WindowTest::TearDown() {
    // Every operation gives the normal pointer back, whatever happened.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The window goes first, while the dialogs it was given and the folder still exist. From here
    // on `w` points to nothing usable.
    window.reset();
}

// Replaces a file of the same name. It is opened without text mode, so "\r\n" reaches the disk
// unchanged, and the QFile closes it on return, before the caller uses the path.
QString WindowTest::writeFile(const QString& name, const std::string& bytes) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

std::string WindowTest::readBytes(const QString& path) {
    QFile file(path);
    // A marker instead of an empty string, so that a missing file can't pass for an empty one in a
    // comparison.
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll().toStdString();
}

void WindowTest::openOnConvertPage(const QString& path) {
    w->pageControl()->setCurrentIndex(kConvertPage);
    // The answer must be queued before openFile() asks for it. Answers are taken in order, so one
    // left over from an earlier step would be used first.
    dialogs.answerOpen(path);
    w->convertPage()->openFile();
}

bool WindowTest::waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

void ExpectAltLettersOfTheirOwn(MainWindow* w) {
    for (const int page : {kConvertPage, kCorrectionPage}) {
        w->pageControl()->setCurrentIndex(page);
        // The states are reached by number, from 1 to this limit. A state added to either enum is
        // tried only once its limit here is raised.
        const int lastState = page == kConvertPage ? 4 : 3;
        for (int state = 1; state <= lastState; ++state) {
            // The state is set directly, without opening or converting a file. The button and the
            // alternatives are then brought up to date from it, in that order, before their
            // captions are collected.
            if (page == kConvertPage)
                w->convertPage()->state = static_cast<ConvertPage::State>(state);
            else
                w->correctionPage()->state = static_cast<CorrectionPage::State>(state);
            w->updateActionButton();
            w->showAlternatives();
            QStringList captions;
            for (int i = 0; i < w->pageControl()->count(); ++i) captions << w->pageControl()->tabText(i);
            if (w->mainAction()->isVisible()) captions << w->mainAction()->text();
            for (BitmapButton* alternative : w->alternatives())
                if (alternative->isVisible()) captions << alternative->text();
            QSet<QKeySequence> letters;
            for (const QString& caption : captions) {
                // "Ko&nwertuj" gives Alt+N and "&Otwórz" gives Alt+O. A caption without a mark
                // gives an empty sequence and is skipped, as two of those would otherwise look
                // like a clash.
                const QKeySequence letter = QKeySequence::mnemonic(caption);
                if (letter.isEmpty()) continue;
                EXPECT_FALSE(letters.contains(letter)) << page << " " << state << " " << caption.toStdString();
                letters.insert(letter);
            }
            // Closed again so that the next state starts without the alternatives of this one.
            w->hideAlternatives();
        }
    }
}

}  // namespace vorin::test
