#pragma once
// A panel drawn with two one-pixel bevels, an outer and an inner one, on the
// button face colour.

#include <QFrame>

namespace vorin {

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

}  // namespace vorin
