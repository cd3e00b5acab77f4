// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ReadableLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/Controls.h"
#include "ui/Texts.h"

namespace vorin {

namespace {

// The label's text for screen readers: its name, and the characters of a
// text interface, which Qt's own label interface lacks.
class ReadableLabelInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // StaticText is the role reported for the label. The role alone gives no access to single
    // characters, which is why the class also implements the text interface.
    explicit ReadableLabelInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    // Qt finds the extra interface through this call. The cast to the second base matters because
    // the result travels as void*: a plain `this` could point at the wrong base part of the
    // object.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    // The name is the visible text. Other kinds, such as the description set in the label's
    // constructor, come from the base class.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return shown();
        return QAccessibleWidget::text(kind);
    }

    // The text offers neither selection nor caret, so the range is empty at 0 and the setters
    // below do nothing.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // `end` is exclusive: for "abcdef", text(2, 5) takes 3 characters from index 2 and gives
    // "cde".
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole text is one run without attributes, from 0 to its length, whichever offset is
    // asked for.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return QString();
    }

private:
    // Read from the label at each call, so the name, the characters and their count agree.
    QString shown() const { return static_cast<const QLabel*>(widget())->text(); }
};

// Qt offers a factory the class name of an object and those of its base classes. Answering nullptr
// for other names leaves those objects to Qt's other factories.
QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(ReadableLabel::staticMetaObject.className()) && object->isWidgetType())
        return new ReadableLabelInterface(static_cast<QLabel*>(object));
    return nullptr;
}

}  // namespace

ReadableLabel::ReadableLabel(QWidget* parent, const char* description, int left, int top, int pixelSize)
    : QLabel(parent) {
    // A function-local static is initialised once, so the first label installs the factory and
    // later ones don't add it again.
    static const bool installed = (QAccessible::installFactory(MakeInterface), true);
    (void)installed;
    setFont(ArialFont(pixelSize));
    // Markup characters are shown as typed, so what is seen matches the characters that screen
    // readers are given.
    setTextFormat(Qt::PlainText);
    setAccessibleDescription(texts::Tx(description));
    move(left, top);
}

void ReadableLabel::showText(const QString& text) {
    // The same text again is no news, so no event is sent for it.
    if (text == this->text()) return;
    setText(text);
    adjustSize();
    // Both events follow setText, so a reader that asks back on hearing them gets the new text.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleTextUpdateEvent changed(this, 0, QString(), text);
    QAccessible::updateAccessibility(&changed);
}

}  // namespace vorin
