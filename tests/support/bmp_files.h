// Small BMP files for tests, written with Qt's own writer (independent of the code under test).
#pragma once

#include <QImage>
#include <string>

inline void WriteTestBmp(const std::string& path, int width, int height, unsigned rgb = 0xFFFFFF) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(0xFF000000u | rgb));
    image.save(QString::fromStdString(path), "BMP");
}

// A picture whose pixels differ from place to place, to compare files pixel for pixel.
inline void WritePatternBmp(const std::string& path, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 13) & 255, (x * y) & 255));
    image.save(QString::fromStdString(path), "BMP");
}
