// Test helpers of the canvas tests: bitmaps as sets of pixels, and comparison with expected PNGs.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace canvas_test {

inline std::string SourceDir() {
    if (const char* dir = std::getenv("MEKVIN_SOURCE_DIR")) return dir;
#ifdef MEKVIN_TEST_SOURCE_DIR
    return MEKVIN_TEST_SOURCE_DIR;
#else
    return ".";
#endif
}

inline std::string ExpectedPath(const std::string& name) {
    return SourceDir() + "/tests/platform/expected/" + name + ".png";
}

inline QImage ToImage(const TBitmap& bm) {
    QImage img(bm.Width(), bm.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bm.Height(); ++y)
        for (int x = 0; x < bm.Width(); ++x)
            img.setPixel(x, y, bm.Bits()[y * bm.Stride() + x] | 0xFF000000u);
    return img;
}

// Compares the bitmap with tests/platform/expected/<name>.png. On a mismatch it writes
// <name>.out.png and <name>.diff.png (differing pixels red) into the working directory and fails
// with the count; MEKVIN_ACCEPT=1 writes the bitmap as the new expected picture instead.
inline void ExpectPicture(const TBitmap& bm, const std::string& name) {
    const QImage actual = ToImage(bm);
    const QString expectedFile = QString::fromStdString(ExpectedPath(name));
    const char* accept = std::getenv("MEKVIN_ACCEPT");
    if (accept && std::string(accept) == "1") {
        ASSERT_TRUE(actual.save(expectedFile, "PNG")) << "cannot write " << ExpectedPath(name);
        std::printf("accepted %s\n", ExpectedPath(name).c_str());
        return;
    }
    const QImage expected = QImage(expectedFile).convertToFormat(QImage::Format_RGB32);
    long differing = 0;
    QImage diff(actual.size(), QImage::Format_RGB32);
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const bool same = expected.size() == actual.size() &&
                              (expected.pixel(x, y) | 0xFF000000u) == actual.pixel(x, y);
            differing += !same;
            const QRgb a = actual.pixel(x, y);
            const int grey = (qRed(a) + qGreen(a) + qBlue(a)) / 12 + 170;
            diff.setPixel(x, y, same ? qRgb(grey, grey, grey) : qRgb(255, 0, 0));
        }
    }
    if (expected.isNull() || differing > 0) {
        actual.save(QString::fromStdString(name + ".out.png"), "PNG");
        diff.save(QString::fromStdString(name + ".diff.png"), "PNG");
        ADD_FAILURE() << name << ": " << (expected.isNull() ? "no expected picture " : "")
                      << differing << " pixels differ from " << ExpectedPath(name) << "; see "
                      << name << ".out.png and " << name << ".diff.png";
    }
}

struct Pixel {
    int x, y;
    bool operator==(const Pixel&) const = default;
    bool operator<(const Pixel& o) const { return y != o.y ? y < o.y : x < o.x; }
};

inline void PrintTo(const Pixel& p, std::ostream* os) {
    *os << "(" << p.x << "," << p.y << ")";
}

// Pixels that differ from the background colour, row by row.
inline std::vector<Pixel> PixelsNot(const TBitmap& bm, TColor background) {
    std::vector<Pixel> out;
    for (int y = 0; y < bm.Height(); ++y)
        for (int x = 0; x < bm.Width(); ++x)
            if (bm.GetPixel(x, y) != background) out.push_back({x, y});
    return out;
}

}  // namespace canvas_test
