// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Pictures.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

// Resources compiled into a static library must be registered by hand.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace vorin {

QPixmap Picture(const char* name, QSize size) {
    static const bool registered = (InitIconResources(), true);
    (void)registered;
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return QPixmap::fromImage(image);
}

QPixmap DisabledPicture(const QPixmap& picture) {
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // Grey, lightened halfway towards white, and a little transparent,
            // the usual look of an unavailable command.
            const int grey = (qGray(p) + 255) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(p) * 3 / 4);
        }
    }
    return QPixmap::fromImage(image);
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128}) icon.addPixmap(Picture("vorin", QSize(side, side)));
    return icon;
}

}  // namespace vorin
