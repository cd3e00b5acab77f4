#pragma once
// A read-only plain-text view of a subtitle file: it holds the file's lines as
// bytes and shows them decoded, set as one text. Both scroll bars are always
// there and lines never wrap.

#include <QPlainTextEdit>

#include "core/LineList.h"

namespace vorin {

class TextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);

    const LineList& lines() const { return lines_; }
    void setLines(LineList lines);
    void clearLines();

private:
    LineList lines_;
};

}  // namespace vorin
