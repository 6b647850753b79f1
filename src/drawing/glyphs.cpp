// Glyphs of the linkage drawings: hinges, supports, blocks, vectors, dyads and arc arrows.
#include "drawing/glyphs.h"

#include <cmath>

#include "drawing/colour_codes.h"
#include "drawing/pixel_math.h"
#include "drawing/plan_mappings.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Cells of the hinge ring: '#' the hinge colour, '.' the fill colour, 'k' keeps a pixel that
// already has the hinge colour and fills any other.
// clang-format off
constexpr const char* kHingePattern[7] = {
    "k#####k",
    "#######",
    "##...##",
    "##...##",
    "##...##",
    "#######",
    "k#####k",
};
// clang-format on

// The support below a hinge: '#' the hinge colour, '.' keeps a hinge-coloured pixel, else fills.
// Rows 0 to 4 are the legs of the triangle, 5 and 6 the ground line, 7 to 9 the hatching.
// clang-format off
constexpr const char* kGroundPattern[10] = {
    ".....#######.....",
    "....###...###....",
    "...###.....###...",
    "..###.......###..",
    ".###.........###.",
    "#################",
    "#################",
    "#..#..#..#..#..#.",
    "..#..#..#..#..#..",
    ".#..#..#..#..#..#",
};
// clang-format on

// Treats one glyph pixel; positions beyond the int range lie off every image.
void PaintCell(TCanvas* canvas, long long px, long long py, char cell, TColor hingeColor,
               TColor fillColor) {
    if (px != ClampToInt(px) || py != ClampToInt(py)) return;
    const int x = int(px), y = int(py);
    if (cell == '#')
        canvas->Pixels[x][y] = hingeColor;
    else if (cell == '.' || TColor(canvas->Pixels[x][y]) != hingeColor)
        canvas->Pixels[x][y] = fillColor;
}

void HingeOrSupport(TImage* image, int x, int y, int ground, int colour) {
    if (ground != 0)
        DrawGroundHinge(image, x, y, ground, ColorOfIndex(colour), clWhite);
    else
        DrawHinge(image, x, y, ColorOfIndex(colour), clWhite);
}

void SetPen(TImage* image, int colourIndex, int penWidth, int penModeIndex) {
    SetPenColorIndex(image, colourIndex);
    image->Canvas->Pen->Width = penWidth;
    SetPenModeIndex(image, penModeIndex);
}

void Stroke(TCanvas* canvas, int x2, int y2, long long fromX, long long fromY, long long toX,
            long long toY) {
    canvas->MoveTo(AddPixels(x2, fromX), AddPixels(y2, fromY));
    canvas->LineTo(AddPixels(x2, toX), AddPixels(y2, toY));
}

}  // namespace

void DrawHinge(TImage* image, int x, int y, TColor hingeColor, TColor fillColor) {
    for (int r = 0; r < 7; ++r)
        for (int k = 0; k < 7; ++k)
            PaintCell(image->Canvas, x - 3LL + k, y - 3LL + r, kHingePattern[r][k], hingeColor,
                      fillColor);
}

void DrawGroundHinge(TImage* image, int x, int y, int direction, TColor hingeColor,
                     TColor fillColor) {
    DrawHinge(image, x, y, hingeColor, fillColor);
    const bool vertical = direction == 1 || direction == -1;
    const long long s = vertical ? direction : direction >= 2 ? 1 : -1;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 17; ++col) {
            const char cell = kGroundPattern[row][col] == '#' ? '#' : 'k';
            if (vertical)
                PaintCell(image->Canvas, x - 8LL + col, y + 3 * s + s * row, cell, hingeColor,
                          fillColor);
            else
                PaintCell(image->Canvas, x + 3 * s + s * row, y - 8LL + col, cell, hingeColor,
                          fillColor);
        }
    }
}

void DrawFrameRect(TImage* image, int x1, int y1, int x2, int y2, int colourIndex, int penWidth) {
    TCanvas* c = image->Canvas;
    SetPenColorIndex(image, colourIndex);
    c->Pen->Width = penWidth;
    c->MoveTo(x1, y1);
    c->LineTo(x2, y1);
    c->LineTo(x2, y2);
    c->LineTo(x1, y2);
    c->LineTo(x1, y1);
}

void DrawVector(TImage* image, int x1, int y1, int x2, int y2, int colourIndex, int headLength) {
    TCanvas* c = image->Canvas;
    SetPenColorIndex(image, colourIndex);
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);

    const double ddx = double(x1) - x2, ddy = double(y1) - y2;
    const double length = std::sqrt(ddx * ddx + ddy * ddy);
    if (TruncToInt(length) < headLength) return;

    // Axis-parallel vectors get a fixed head of four strokes, whatever headLength is.
    if (y1 == y2) {
        const long long s = x2 >= x1 ? 1 : -1;
        Stroke(c, x2, y2, -3 * s, -1, -9 * s, -1);
        Stroke(c, x2, y2, -3 * s, 1, -9 * s, 1);
        Stroke(c, x2, y2, -6 * s, -2, -10 * s, -2);
        Stroke(c, x2, y2, -6 * s, 2, -10 * s, 2);
        return;
    }
    if (x1 == x2) {
        const long long s = y2 > y1 ? 1 : -1;
        Stroke(c, x2, y2, -1, -3 * s, -1, -9 * s);
        Stroke(c, x2, y2, 1, -3 * s, 1, -9 * s);
        Stroke(c, x2, y2, -2, -6 * s, -2, -10 * s);
        Stroke(c, x2, y2, 2, -6 * s, 2, -10 * s);
        return;
    }

    // Any other direction: a closed triangle whose sides are headLength long.
    double q = ddy / length;
    if (q > 1) q = 1;
    if (q < -1) q = -1;
    double a = std::asin(q);
    if (x2 < x1) a = kPi - a;
    double h = 0.12;
    if (std::fabs(a) < 0.01 || std::fabs(a - kPi) < 0.01) h = 0.24;
    const auto corner = [&](double side, int& px, int& py) {
        px = AddPixels(x2, TruncToInt(headLength * std::cos(a + kPi + side) * StretchX));
        py = SubPixels(y2, TruncToInt(headLength * std::sin(a + kPi + side)));
    };
    int px1, py1, px2, py2;
    corner(h, px1, py1);
    corner(-h, px2, py2);
    c->MoveTo(x2, y2);
    c->LineTo(px1, py1);
    c->LineTo(px2, py2);
    c->LineTo(x2, y2);
}

void DrawDyad(TImage* image, int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy,
              int groundA, int colourA, int groundC, int colourC, int colourIndex, int penWidth,
              int penModeIndex) {
    TCanvas* c = image->Canvas;
    SetPen(image, colourIndex, penWidth, penModeIndex);
    c->MoveTo(ax, ay);
    c->LineTo(bx, by);
    c->LineTo(cx, cy);
    if (dx != 0 || dy != 0) {
        c->MoveTo(cx, cy);
        c->LineTo(dx, dy);
        c->LineTo(bx, by);
    }
    HingeOrSupport(image, ax, ay, groundA, colourA);
    DrawHinge(image, bx, by, ColorOfIndex(colourIndex), clWhite);
    HingeOrSupport(image, cx, cy, groundC, colourC);
}

void DrawSliderLink(TImage* image, int ax, int ay, int bx, int by, int halfAlong, int halfAcross,
                    int groundA, int colourA, int orientation, int blockColour, int colourIndex,
                    int penWidth, int penModeIndex) {
    TCanvas* c = image->Canvas;
    SetPen(image, colourIndex, penWidth, penModeIndex);
    c->MoveTo(ax, ay);
    c->LineTo(bx, by);
    HingeOrSupport(image, ax, ay, groundA, colourA);
    DrawHinge(image, bx, by, ColorOfIndex(colourIndex), clWhite);
    const int halfWidth = orientation <= 1 ? halfAlong : halfAcross;
    const int halfHeight = orientation <= 1 ? halfAcross : halfAlong;
    DrawFrameRect(image, SubPixels(bx, halfWidth), SubPixels(by, halfHeight),
                  AddPixels(bx, halfWidth), AddPixels(by, halfHeight), blockColour, penWidth);
}

void DrawArcArrow(TImage* image, int cx, int cy, int radius, double startAngle, double sweep,
                  double stretch, int colourIndex) {
    TCanvas* c = image->Canvas;
    SetPenColorIndex(image, colourIndex);
    const auto arcX = [&](double a) {
        return AddPixels(cx, TruncToInt(std::cos(a) * radius * stretch));
    };
    const auto arcY = [&](double a) { return SubPixels(cy, TruncToInt(std::sin(a) * radius)); };
    double a = startAngle;
    c->MoveTo(arcX(a), arcY(a));

    // One chord per five pixels of arc length; an arc too short for one gets no head.
    const int n = TruncToInt(std::fabs(sweep) * 0.2 * radius);
    if (n < 1) {
        c->LineTo(arcX(startAngle + sweep), arcY(startAngle + sweep));
        return;
    }
    const double step = sweep / n;
    int ex = 0, ey = 0;
    for (int i = 0; i < n; ++i) {
        a += step;
        ex = arcX(a);
        ey = arcY(a);
        c->LineTo(ex, ey);
    }

    // Two strokes of 10 pixels pointing back along the arc from its end.
    const bool positive = sweep >= 0;
    const double k = positive ? 10 : -10;
    const double a1 = positive ? a + 0.1 : a - 0.1;
    const double a2 = positive ? a1 - 0.4 : a1 + 0.4;
    const auto headX = [&](double b) {
        return SubPixels(ex, TruncToInt(std::cos(b + 1.5707963) * k * stretch));
    };
    const auto headY = [&](double b) {
        return AddPixels(ey, TruncToInt(std::sin(b + 1.5707963) * k));
    };
    c->LineTo(headX(a1), headY(a1));
    c->MoveTo(ex, ey);
    c->LineTo(headX(a2), headY(a2));
}
