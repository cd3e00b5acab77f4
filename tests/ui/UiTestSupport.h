#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests share: a Qt application for the whole run, dialogs
// answered from a script, and a fixture with a shown window and a folder of
// its own for files.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Dialogs.h"
#include "ui/MainWindow.h"

// Failure messages show a QString as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace vorin::test {

// The dialogs of a test: each open and save dialog takes the next scripted
// answer (none left means the user cancels); every call is recorded.
class ScriptedDialogs : public Dialogs {
public:
    struct Call {
        enum Kind { Open, Save, Message } kind;
        QString title;   // dialogs
        QString filter;  // dialogs
        QString folder;  // save dialogs: where they open
        MessageKind messageKind = MessageKind::Error;
        QString text;    // messages
        QString detail;  // messages
    };

    std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& filter) override;
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& folder) override;
    // Several files are one open answer with a line break between them; a
    // folder is an open answer too.
    std::optional<QStringList> openFiles(QWidget* parent, const QString& title, const QString& filter) override;
    std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& folder) override;
    void message(QWidget* parent, MessageKind kind, const QString& text, const QString& detail) override;

    void answerOpen(const QString& file) { openAnswers.push_back(file); }
    void answerSave(const QString& file) { saveAnswers.push_back(file); }
    void cancelNext() { openAnswers.push_back(QString()); }
    std::vector<Call> messagesSince(std::size_t from) const;
    std::size_t callCount() const { return calls.size(); }

    std::deque<QString> openAnswers;  // a null string cancels
    std::deque<QString> saveAnswers;
    std::vector<Call> calls;
};

QString Q(const char* utf8);  // a UTF-8 literal as a QString

// In every state of the Convert and Correction pages, with the alternatives
// open, no two of the tabs and shown buttons share an Alt letter: a shared
// one would switch the page or merely move the focus instead of pressing the
// button. Leaves the pages in the last state it tried.
void ExpectAltLettersOfTheirOwn(MainWindow* w);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file into the test's folder and gives its path.
    QString writeFile(const QString& name, const std::string& bytes);
    static std::string readBytes(const QString& path);
    QString pathInFolder(const QString& name) const { return folder_.filePath(name); }

    // Opens a file on the Convert page through the scripted dialog.
    void openOnConvertPage(const QString& path);
    // Waits, running the event loop, until `done` holds or a generous time has passed.
    static bool waitFor(const std::function<bool()>& done);

    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    MainWindow* w = nullptr;

private:
    QTemporaryDir folder_;
};

}  // namespace vorin::test
