// The canvas against the reference pictures of the classic raster rules (gdi_reference/, drawn by
// the two programs set1-cases.c and set2-cases.c there): every case drawn again with the canvas
// and compared pixel for pixel with its PNG.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "canvas_test_images.h"
#include "platform/canvas.h"

namespace {

struct ReferenceCase {
    std::string file;  // set1/… or set2/…, without .png
    int width, height;
    TColor background;
    std::function<void(TCanvas&)> draw;
};

// The drawing state each case starts from: a solid black 1-pixel pen in copy mode and an opaque
// white background for the gaps of styled pens.
void Begin(TCanvas& c) {
    c.Pen->Color = clBlack;
    c.Pen->Width = 1;
    c.Pen->Style = psSolid;
    c.Pen->Mode = pmCopy;
    c.Brush->Color = clWhite;
    c.Brush->Style = bsSolid;
}

void SetPen(TCanvas& c, TPenStyle style, int width, TColor color) {
    c.Pen->Style = style;
    c.Pen->Width = width;
    c.Pen->Color = color;
}

// The binary raster operations by their codes 1..16.
TPenMode ModeOfCode(int code) {
    static const TPenMode modes[16] = {pmBlack,      pmNotMerge,    pmMaskNotPen, pmNotCopy,
                                       pmMaskPenNot, pmNot,         pmXor,        pmNotMask,
                                       pmMask,       pmNotXor,      pmNop,        pmMergeNotPen,
                                       pmCopy,       pmMergePenNot, pmMerge,      pmWhite};
    return modes[code - 1];
}

std::string Format(const char* pattern, int a, int b = 0, int c = 0) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, a, b, c);
    return name;
}

std::vector<ReferenceCase> Set1() {
    std::vector<ReferenceCase> cases;
    const int ends[24][2] = {{30, 20}, {20, 30}, {10, 20}, {20, 10}, {30, 25}, {25, 30},
                             {10, 15}, {15, 10}, {30, 15}, {25, 10}, {10, 25}, {15, 30},
                             {24, 22}, {22, 24}, {16, 18}, {18, 16}, {30, 30}, {10, 10},
                             {30, 10}, {10, 30}, {27, 21}, {21, 27}, {13, 19}, {19, 13}};
    for (int i = 0; i < 24; ++i) {
        const int x = ends[i][0], y = ends[i][1];
        cases.push_back(
            {Format("set1/line1_%02d_%d_%d", i, x, y), 41, 41, clWhite, [x, y](TCanvas& c) {
                 c.MoveTo(20, 20);
                 c.LineTo(x, y);
             }});
    }
    const int segs[4][4] = {{10, 20, 40, 20}, {20, 10, 20, 40}, {10, 10, 40, 30}, {15, 8, 25, 42}};
    for (int w = 2; w <= 6; ++w)
        for (int s = 0; s < 4; ++s)
            cases.push_back({Format("set1/wide_w%d_s%d", w, s), 51, 51, clWhite,
                             [w, x0 = segs[s][0], y0 = segs[s][1], x1 = segs[s][2],
                              y1 = segs[s][3]](TCanvas& c) {
                                 SetPen(c, psSolid, w, clBlack);
                                 c.MoveTo(x0, y0);
                                 c.LineTo(x1, y1);
                             }});
    for (int k = 1; k <= 2; ++k)
        cases.push_back(
            {Format("set1/notxor_join_x%d", k), 61, 41, RGBColor(200, 200, 200), [k](TCanvas& c) {
                 SetPen(c, psSolid, 5, clRed);
                 c.Pen->Mode = pmNotXor;
                 for (int j = 0; j < k; ++j) {
                     c.MoveTo(10, 30);
                     c.LineTo(30, 10);
                     c.LineTo(50, 30);
                 }
             }});
    const TPenStyle styles[4] = {psDash, psDot, psDashDot, psDashDotDot};
    for (int s = 0; s < 4; ++s)
        for (int t = 0; t < 2; ++t)
            cases.push_back({Format(t ? "set1/style%d_transparent" : "set1/style%d_opaque", s), 121,
                             41, clGray, [style = styles[s], t](TCanvas& c) {
                                 SetPen(c, style, 1, clBlack);
                                 c.Brush->Style = t ? bsClear : bsSolid;
                                 c.MoveTo(5, 10);
                                 c.LineTo(115, 10);
                                 c.LineTo(60, 35);
                             }});
    for (int r = 1; r <= 16; ++r)
        cases.push_back(
            {Format("set1/rop2_%02d", r), 40, 8, RGBColor(0x35, 0xA7, 0x5C), [r](TCanvas& c) {
                 SetPen(c, psSolid, 1, RGBColor(0x96, 0x3C, 0xE1));
                 c.Pen->Mode = ModeOfCode(r);
                 c.MoveTo(2, 4);
                 c.LineTo(38, 4);
             }});
    for (int w = 1; w <= 5; w += 2)
        for (int b = 0; b < 2; ++b)
            cases.push_back({Format(b ? "set1/rect_w%d_nullbrush" : "set1/rect_w%d_solid", w), 41,
                             41, clWhite, [w, b](TCanvas& c) {
                                 SetPen(c, psSolid, w, clBlue);
                                 c.Brush->Color = clYellow;
                                 c.Brush->Style = b ? bsClear : bsSolid;
                                 c.Rectangle(10, 10, 30, 25);
                             }});
    cases.push_back({"set1/fillrect", 41, 41, clWhite, [](TCanvas& c) {
                         c.Brush->Color = clGreen;
                         c.FillRect({10, 10, 30, 25});
                     }});
    cases.push_back({"set1/notxor_once", 41, 41, clWhite, [](TCanvas& c) {
                         SetPen(c, psSolid, 3, clGreen);
                         c.MoveTo(5, 5);
                         c.LineTo(35, 35);
                         SetPen(c, psSolid, 1, clRed);
                         c.Pen->Mode = pmNotXor;
                         c.MoveTo(5, 30);
                         c.LineTo(35, 8);
                     }});
    return cases;
}

std::vector<ReferenceCase> Set2() {
    std::vector<ReferenceCase> cases;
    const int ends[16][2] = {{113, 9},  {166, 20}, {100, 0},   {120, 110}, {5, 0},  {0, 100},
                             {80, 119}, {119, 45}, {10, 115},  {30, 0},    {61, 0}, {119, 59},
                             {90, 2},   {2, 90},   {118, 117}, {3, 4}};
    for (int i = 0; i < 16; ++i) {
        const int x = ends[i][0], y = ends[i][1];
        cases.push_back(
            {Format("set2/erase2_%02d_%d_%d", i, x, y), 170, 121, clWhite, [x, y](TCanvas& c) {
                 SetPen(c, psSolid, 1, clGreen);
                 c.MoveTo(60, 60);
                 c.LineTo(x, y);
                 SetPen(c, psSolid, 2, clWhite);
                 c.MoveTo(60, 60);
                 c.LineTo(x, y);
             }});
    }
    for (int w = 2; w <= 4; ++w)
        for (int i = 0; i < 16; ++i) {
            const int x = ends[i][0], y = ends[i][1];
            cases.push_back(
                {Format("set2/wide2_w%d_%02d", w, i), 170, 121, clWhite, [w, x, y](TCanvas& c) {
                     SetPen(c, psSolid, w, clBlack);
                     c.MoveTo(60, 60);
                     c.LineTo(x, y);
                 }});
        }
    return cases;
}

std::vector<ReferenceCase> AllCases() {
    std::vector<ReferenceCase> all = Set1();
    for (ReferenceCase& c : Set2()) all.push_back(std::move(c));
    return all;
}

void PrintTo(const ReferenceCase& k, std::ostream* os) {
    *os << k.file;
}

class GdiReference : public testing::TestWithParam<ReferenceCase> {};

TEST_P(GdiReference, CanvasPaintsThePicturePixelForPixel) {
    const ReferenceCase& k = GetParam();
    const std::string path =
        canvas_test::SourceDir() + "/tests/platform/gdi_reference/" + k.file + ".png";
    const QImage expected =
        QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "cannot read " << path;
    ASSERT_EQ(expected.width(), k.width);
    ASSERT_EQ(expected.height(), k.height);

    TBitmap bm(k.width, k.height, k.background);
    TCanvas c(&bm);
    Begin(c);
    k.draw(c);

    int differing = 0;
    std::ostringstream where;
    for (int y = 0; y < k.height; ++y)
        for (int x = 0; x < k.width; ++x) {
            const unsigned want = expected.pixel(x, y) & 0xFFFFFFu;
            const unsigned got = bm.Bits()[y * bm.Stride() + x] & 0xFFFFFFu;
            if (want == got) continue;
            if (++differing <= 12) where << " (" << x << "," << y << ")";
        }
    EXPECT_EQ(differing, 0) << k.file << " differs at" << where.str();
}

INSTANTIATE_TEST_SUITE_P(Sets, GdiReference, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<ReferenceCase>& info) {
                             std::string name = info.param.file;
                             for (char& ch : name)
                                 if (ch == '/') ch = '_';
                             return name;
                         });

// Strokes of several widths and slopes crossing one another, with a filled and a hollow wide
// rectangle over them, on one canvas: each is its reference picture moved by its offset, pasted
// in drawing order (the picture's non-white pixels over what lies below), so the oracle is the
// reference pictures and nothing the canvas computed.
TEST(GdiReference, CrossingStrokesAndRectanglesAreTheirPicturesMoved) {
    struct Piece {
        std::string file;
        int dx, dy;
        int width;           // pen width
        int x0, y0, x1, y1;  // the reference case's segment, or its rectangle
        bool rectangle, hollow;
    };
    const Piece pieces[] = {
        {"set2/wide2_w2_00", 10, 20, 2, 60, 60, 113, 9, false, false},
        {"set2/wide2_w3_07", 0, 0, 3, 60, 60, 119, 45, false, false},
        {"set2/wide2_w4_14", -20, 0, 4, 60, 60, 118, 117, false, false},
        {"set1/wide_w5_s2", 120, 90, 5, 10, 10, 40, 30, false, false},
        {"set1/wide_w6_s3", 140, 95, 6, 15, 8, 25, 42, false, false},
        {"set1/rect_w3_solid", 80, 30, 3, 10, 10, 30, 25, true, false},
        {"set1/rect_w5_nullbrush", 55, 80, 5, 10, 10, 30, 25, true, true},
    };
    const int W = 200, H = 150;
    TBitmap bm(W, H, clWhite);
    TCanvas c(&bm);
    Begin(c);
    QImage expected(W, H, QImage::Format_RGB32);
    expected.fill(0xFFFFFFFFu);
    for (const Piece& p : pieces) {
        const std::string path =
            canvas_test::SourceDir() + "/tests/platform/gdi_reference/" + p.file + ".png";
        const QImage ref =
            QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(ref.isNull()) << "cannot read " << path;
        for (int y = 0; y < ref.height(); ++y)
            for (int x = 0; x < ref.width(); ++x)
                if ((ref.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu &&
                    QRect(0, 0, W, H).contains(x + p.dx, y + p.dy))
                    expected.setPixel(x + p.dx, y + p.dy, ref.pixel(x, y));
        if (p.rectangle) {
            SetPen(c, psSolid, p.width, clBlue);
            c.Brush->Color = clYellow;
            c.Brush->Style = p.hollow ? bsClear : bsSolid;
            c.Rectangle(p.x0 + p.dx, p.y0 + p.dy, p.x1 + p.dx, p.y1 + p.dy);
        } else {
            SetPen(c, psSolid, p.width, clBlack);
            c.MoveTo(p.x0 + p.dx, p.y0 + p.dy);
            c.LineTo(p.x1 + p.dx, p.y1 + p.dy);
        }
    }
    int differing = 0;
    std::ostringstream where;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if ((expected.pixel(x, y) & 0xFFFFFFu) != (bm.Bits()[y * bm.Stride() + x] & 0xFFFFFFu))
                if (++differing <= 12) where << " (" << x << "," << y << ")";
    EXPECT_EQ(differing, 0) << "the composite differs at" << where.str();
}

// No picture of the folders is left without its case.
TEST(GdiReference, EveryPictureIsACase) {
    const QString root =
        QString::fromStdString(canvas_test::SourceDir()) + "/tests/platform/gdi_reference/";
    const auto pictures = [&](const char* set) {
        return QDir(root + set).entryList({"*.png"}, QDir::Files).size();
    };
    EXPECT_EQ(pictures("set1"), qsizetype(Set1().size()));
    EXPECT_EQ(pictures("set2"), qsizetype(Set2().size()));
    EXPECT_EQ(Set1().size() + Set2().size(), 142u);
}

}  // namespace
