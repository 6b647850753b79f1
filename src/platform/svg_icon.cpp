#include "platform/svg_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QIcon SvgIcon(const QString& file, std::initializer_list<int> sides, QIcon icon) {
    QSvgRenderer svg(file);
    if (!svg.isValid()) return icon;
    for (int side : sides) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        svg.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
