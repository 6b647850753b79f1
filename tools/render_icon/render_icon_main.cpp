// SPDX-License-Identifier: GPL-3.0-or-later
// mekvin-render-icon: draws an SVG icon into a square PNG of the given size, on transparent
// ground and antialiased, for the icon theme's fixed sizes. The icons hold no text, so no
// application object (and no font or display set-up) is needed.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: mekvin-render-icon ICON.svg SIZE OUT.png\n");
        return 2;
    }
    const QString svgPath = QString::fromLocal8Bit(argv[1]);
    const QString outPath = QString::fromLocal8Bit(argv[3]);
    bool ok = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    if (!ok || size < 1 || size > 1024) {
        std::fprintf(stderr, "mekvin-render-icon: the size %s is not 1 to 1024 pixels\n", argv[2]);
        return 2;
    }
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "mekvin-render-icon: %s is no SVG picture\n", argv[1]);
        return 1;
    }

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    if (!image.convertToFormat(QImage::Format_ARGB32).save(outPath, "PNG")) {
        std::fprintf(stderr, "mekvin-render-icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
