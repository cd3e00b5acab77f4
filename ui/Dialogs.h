#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Everything modal the window shows goes through this interface, so that the
// window can be driven by tests that answer the dialogs in advance.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace vorin {

enum class MessageKind { Error, Warning };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The open-file dialog: the chosen existing file, or nothing
    // when the user cancels. `filter` is the program's "description|patterns"
    // text, e.g. "Podpisy (*.txt)|*.txt".
    virtual std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& filter) = 0;
    // The open dialog with any number of files chosen at once; nothing when
    // the user cancels. Without a dialog of its own: the one-file dialog.
    virtual std::optional<QStringList> openFiles(QWidget* parent, const QString& title, const QString& filter);
    // A folder chosen, starting in `folder` when given; nothing on cancel.
    virtual std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& folder);
    // The save-file dialog: asks before overwriting; a name typed without an
    // extension gets the first extension of the filter chosen. It opens in
    // `folder`, the folder of the file the result was made from, when given.
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& filter,
                                            const QString& folder = QString()) = 0;
    // A message box with one OK button; `detail`, when given, is shown below the
    // text in smaller print.
    virtual void message(QWidget* parent, MessageKind kind, const QString& text, const QString& detail = QString()) = 0;
};

// The name filters QFileDialog understands for one of the program's filter
// texts. Every extension matches in upper, lower and mixed case, as file names
// did on the system the filters were written for.
QStringList QtNameFilters(const QString& filter);
// The extension a save adds to a name typed without one while the `index`th
// filter of `filter` is chosen: its first pattern's, e.g. "srt" for "*.srt".
QString DefaultSuffix(const QString& filter, int index);

// The folder of a file, for a dialog to start in; empty for no file.
QString FolderOf(const QString& file);

}  // namespace vorin
