#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs a user sees, behind the window's Dialogs interface.

#include <QFont>

#include "ui/Dialogs.h"

namespace vorin {

// The real dialogs: QFileDialog and QMessageBox. The open dialog starts in the
// folder last used with it, at first the home folder; the save dialog in the
// folder it is given, otherwise where it saved last.
// `text` with a line break wherever a line wider than `width` pixels in
// `font` wraps, at a space or, in a path without any, anywhere.
QString WrappedAnywhere(const QString& text, const QFont& font, int width);

class QtDialogs final : public Dialogs {
public:
    std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& filter) override;
    std::optional<QStringList> openFiles(QWidget* parent, const QString& title, const QString& filter) override;
    std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& folder) override;
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& folder) override;
    void message(QWidget* parent, MessageKind kind, const QString& text, const QString& detail) override;

private:
    QString openFolder_;
    QString saveFolder_;
};

}  // namespace vorin
