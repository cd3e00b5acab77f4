#pragma once
// A sunken rectangle that groups controls and does nothing else.

#include <QFrame>

namespace vorin {

class BevelFrame : public QFrame {
    Q_OBJECT
public:
    BevelFrame(const QRect& geometry, QWidget* parent);
};

}  // namespace vorin
