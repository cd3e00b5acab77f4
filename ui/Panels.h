#pragma once
// The window's groups of controls: its pages, the bevelled panels and frames,
// and the three panels that collect input without blocking the window. Each
// panel holds its controls as members under the names the program uses.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <vector>

#include "ui/BitmapButton.h"

namespace vorin {

// A page of the page control, with the workflow state of that page in Tag.
class TabSheet : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    int Tag = 0;

Q_SIGNALS:
    void Shown();

protected:
    void showEvent(QShowEvent* event) override;
};

// A panel drawn with two one-pixel bevels, an outer and an inner one.
class BevelPanel : public QFrame {
    Q_OBJECT
public:
    enum class Bevel { Raised, Lowered };
    BevelPanel(Bevel outer, Bevel inner, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel outer_;
    Bevel inner_;
};

// A sunken rectangle that groups controls and does nothing else.
class BevelFrame : public QFrame {
    Q_OBJECT
public:
    BevelFrame(const QRect& geometry, QWidget* parent);
};

// A label at a place, sized to its text. Without a buddy an "&&" shows one "&".
QLabel* MakeLabel(QWidget* parent, const char* text, int left, int top, int pixelSize = 0,
                  bool bold = false);
// Arial at a character height in pixels.
QFont ArialFont(int pixelSize, bool bold = false);
void SetTextColour(QWidget* widget, const QColor& colour);
// The two grounds of an entry field in the movie data panel: the 3-D light
// colour, lighter than the button face, and the button face itself.
enum class FieldGround { ThreeDLight, ButtonFace };
void SetFieldBackground(QLineEdit* field, FieldGround ground);
QColor FieldGroundColour(const QPalette& palette, FieldGround ground);
void SetFieldActive(QLineEdit* field);  // enabled, 3-D light ground, black text

// The movie data panel: frame rate, or running time and frame count of a part.
class TDanePan : public BevelPanel {
    Q_OBJECT
public:
    explicit TDanePan(QWidget* parent);

    QLabel* Label17;
    BevelFrame* Bevel1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLabel* Label4;
    QLineEdit* Edit4;
    BitmapButton* OkKlat;
    BitmapButton* AnulKlat;
    BitmapButton* WezDane;

    // The panel's focusable controls in their keyboard order.
    std::vector<QWidget*> TabOrder() const;
};

// The time offset panel of the Correction page.
class TPanel1 : public BevelPanel {
    Q_OBJECT
public:
    explicit TPanel1(QWidget* parent);

    QLabel* Label9;
    BevelFrame* Bevel2;
    QComboBox* ComboBox1;
    QLabel* Label13;
    QLineEdit* Edit7;
    QLabel* Label10;
    QLabel* Label15;
    QLineEdit* Edit8;
    QLabel* Label11;
    QLabel* Label14;
    QLineEdit* Edit9;
    QLabel* Label12;
    QLineEdit* Edit10;
    BitmapButton* BitBtn4;
    BitmapButton* BitBtn5;

    std::vector<QWidget*> TabOrder() const;
};

// The part-count panel of the Join/split page.
class TPanel2 : public BevelPanel {
    Q_OBJECT
public:
    explicit TPanel2(QWidget* parent);

    QLabel* Label16;
    BevelFrame* Bevel3;
    QComboBox* ComboBox2;
    BitmapButton* BitBtn6;
    BitmapButton* BitBtn7;

    std::vector<QWidget*> TabOrder() const;

protected:
    // Enter in the list confirms the count chosen: the panel's OK button is its
    // default, not the window's Navi, which would only bring the panel up again.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vorin
