// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/EncodingMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <initializer_list>

#include "core/Text.h"
#include "core/format/Vtt.h"
#include "ui/SaveEncoding.h"
#include "ui/TextView.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

// What the bytes of a file may be shown as: the two Polish code pages, UTF-8,
// and the Western page, the commonest of the others.
constexpr Encoding kShownEncodings[] = {Encoding::Utf8, Encoding::Windows1250, Encoding::Iso88592,
                                        Encoding::Windows1252};

void AddShownEncodings(QMenu& menu, TextView& view) {
    const Encoding current = view.shownEncoding();
    QMenu* shown = menu.addMenu(Tx(texts::kEncodingOfText).arg(view.encodingName()));
    auto* group = new QActionGroup(shown);
    // A UTF-16 file is held as UTF-8; its bytes have no other reading.
    const bool fixed = IsUtf16(current);
    auto add = [&](Encoding encoding) {
        QAction* action = shown->addAction(QString::fromUtf8(EncodingName(encoding)));
        action->setCheckable(true);
        action->setChecked(encoding == current);
        action->setEnabled(!fixed || encoding == current);
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, &view, [&view, encoding] { view.showInEncoding(encoding); });
    };
    bool listed = false;
    for (Encoding encoding : kShownEncodings) {
        add(encoding);
        listed |= encoding == current;
    }
    // The encoding the file was found in, when it is another.
    if (!listed && current != Encoding::Ascii) add(current);
}

}  // namespace

bool SavedInUtf8Only(const LineList& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!Trim(lines[i]).empty()) return IsVttHeader(Trim(lines[i]));
    return false;
}

void AddSaveEncodingEntries(QMenu& menu, SaveEncoding& choice, bool utf8Only) {
    SaveEncoding* save = &choice;
    const SaveEncoding used = EffectiveSaveEncoding(choice, utf8Only);
    QMenu* saving = menu.addMenu(Tx(texts::kSaveEncodingMenu));
    auto* group = new QActionGroup(saving);
    auto add = [&](const QString& caption, bool asRead, Encoding encoding, bool mark) {
        QAction* action = saving->addAction(caption);
        action->setCheckable(true);
        action->setChecked(used.asRead ? asRead : !asRead && used.encoding == encoding && used.mark == mark);
        action->setEnabled(!utf8Only || asRead || encoding == Encoding::Utf8);
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, saving, [save, asRead, encoding, mark] {
            *save = SaveEncoding{asRead, encoding, mark};
        });
    };
    add(Tx(texts::kSaveAsRead), true, Encoding::Utf8, false);
    add(QStringLiteral("UTF-8"), false, Encoding::Utf8, false);
    add(Tx(texts::kUtf8WithMark), false, Encoding::Utf8, true);
    add(QStringLiteral("windows-1250"), false, Encoding::Windows1250, false);
    add(QStringLiteral("ISO-8859-2"), false, Encoding::Iso88592, false);
    add(Tx(texts::kUtf16LEWithMark), false, Encoding::Utf16LE, true);
}

void AddEncodingEntries(QMenu& menu, TextView& view) {
    menu.addSeparator();
    AddShownEncodings(menu, view);
    if (view.saveEncoding() != nullptr)
        AddSaveEncodingEntries(menu, *view.saveEncoding(), SavedInUtf8Only(view.lines()));
    QAction* repair = menu.addAction(Tx(texts::kRepairDoubleEncoding), &view, &TextView::repairDoubleEncoding);
    repair->setEnabled(!view.lines().empty());
    // Offered first where the text looks double-encoded: the menu shows it
    // in bold.
    if (view.looksDoubleEncoded()) menu.setDefaultAction(repair);
}

}  // namespace vorin
