#include "ui/BevelFrame.h"

namespace vorin {

BevelFrame::BevelFrame(const QRect& geometry, QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Sunken);
    setGeometry(geometry);
}

}  // namespace vorin
