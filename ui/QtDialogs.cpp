// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTextLayout>

#include "ui/Texts.h"

namespace vorin {

namespace {

// A dialog must show the normal pointer even when it comes up in the
// middle of an operation that shows the hourglass.
class NormalCursor {
public:
    NormalCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~NormalCursor() { QApplication::restoreOverrideCursor(); }
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;
};

// Shows a file dialog set up by the caller, in the folder last used for its
// kind, and remembers the folder of the file chosen.
std::optional<QString> ChooseFile(QFileDialog& dialog, const QString& filter, QString& folder) {
    NormalCursor normal;
    dialog.setDirectory(folder.isEmpty() ? QDir::homePath() : folder);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(QtNameFilters(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    QString file = dialog.selectedFiles().constFirst();
    folder = QFileInfo(file).absolutePath();
    return file;
}

// About the widest a message box lets its texts be before it wraps them.
constexpr int kDetailWidth = 420;

}  // namespace

QString WrappedAnywhere(const QString& text, const QFont& font, int width) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(line, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
            part.setLineWidth(width);
            lines << line.mid(part.textStart(), part.textLength());
            any = true;
        }
        layout.endLayout();
        if (!any) lines << QString();
    }
    return lines.join(QLatin1Char('\n'));
}

std::optional<QString> QtDialogs::openFile(QWidget* parent, const QString& title, const QString& filter) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return ChooseFile(dialog, filter, openFolder_);
}

std::optional<QStringList> QtDialogs::openFiles(QWidget* parent, const QString& title, const QString& filter) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (!ChooseFile(dialog, filter, openFolder_)) return std::nullopt;
    return dialog.selectedFiles();
}

std::optional<QString> QtDialogs::chooseFolder(QWidget* parent, const QString& title, const QString& folder) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    QString start = folder.isEmpty() ? openFolder_ : folder;
    const std::optional<QString> chosen = ChooseFile(dialog, QString(), start);
    // The dialog remembers the folder above the one chosen, for the next time.
    if (chosen) openFolder_ = start;
    return chosen;
}

std::optional<QString> QtDialogs::saveFile(QWidget* parent, const QString& title, const QString& filter,
                                           const QString& folder) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The extension added to a bare name follows the filter the user picks.
    dialog.setDefaultSuffix(DefaultSuffix(filter, 0));
    const QStringList shown = QtNameFilters(filter);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filter, shown](const QString& chosen) {
        dialog.setDefaultSuffix(DefaultSuffix(filter, static_cast<int>(shown.indexOf(chosen))));
    });
    if (!folder.isEmpty()) saveFolder_ = folder;
    return ChooseFile(dialog, filter, saveFolder_);
}

void QtDialogs::message(QWidget* parent, MessageKind kind, const QString& text, const QString& detail) {
    NormalCursor normal;
    const bool error = kind == MessageKind::Error;
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Warning,
                    texts::Tx(error ? texts::kErrorTitle : texts::kWarningTitle), text, QMessageBox::Ok, parent);
    if (!detail.isEmpty()) box.setInformativeText(detail);
    // A long path has no spaces to wrap at, so it would run out of the box:
    // it is broken where a layout at the width the box gives its texts
    // breaks it, and nowhere else; no invisible marks go into the text, which
    // screen readers read and a copy takes.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        label->setText(WrappedAnywhere(detail, label->font(), kDetailWidth));
    box.exec();
}

}  // namespace vorin
