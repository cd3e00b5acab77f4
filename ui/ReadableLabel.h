#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// A label whose changing text is news: screen readers read it through the
// accessible text interface, its name is the text itself (what it is for
// goes in the description), and every change is told to them.

#include <QLabel>

namespace vorin {

class ReadableLabel : public QLabel {
    Q_OBJECT
public:
    // `description` is one of the names of Texts.h: what the text is.
    ReadableLabel(QWidget* parent, const char* description, int left, int top, int pixelSize);

    // The new text, sized to it and told to screen readers.
    void showText(const QString& text);
};

}  // namespace vorin
