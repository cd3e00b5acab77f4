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

    const LineList& Lines() const { return lines_; }
    void SetLines(LineList lines);
    void Clear();

private:
    LineList lines_;
};

}  // namespace vorin
