#include "ui/TextView.h"

#include "ui/Display.h"

namespace vorin {

TextView::TextView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Selectable from the keyboard too, so that the text can be read and
    // copied without a mouse.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setUndoRedoEnabled(false);
}

void TextView::setLines(LineList lines) {
    lines_ = std::move(lines);
    setPlainText(DisplayText(lines_));
}

void TextView::clearLines() {
    lines_ = LineList();
    clear();
}

}  // namespace vorin
