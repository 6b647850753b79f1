// Tests of the canvas' lines: Bresenham pixels and ties, clipping, wide pens, styles, pen modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <vector>

#include "canvas_test_images.h"
#include "platform/canvas.h"

using canvas_test::Pixel;
using canvas_test::PixelsNot;

namespace {

// Expected lists are written in drawing order, while the bitmap scan knows no such order. Sorting
// makes a plain vector comparison act as a comparison of sets; it relies on PixelsNot returning
// its pixels in the same ascending order.
std::vector<Pixel> Sorted(std::vector<Pixel> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Draws one black line on a fresh bitmap and returns what is no longer white. Each call also
// checks that the pen ends exactly at the target, even when the line is clipped or lies wholly
// outside.
std::vector<Pixel> DrawLine(int w, int h, Pixel from, Pixel to, int width = 1) {
    TBitmap bm(w, h);
    TCanvas c(&bm);
    c.Pen->Color = clBlack;
    c.Pen->Width = width;
    c.MoveTo(from.x, from.y);
    c.LineTo(to.x, to.y);
    EXPECT_EQ(c.PenPos().x, to.x);
    EXPECT_EQ(c.PenPos().y, to.y);
    return PixelsNot(bm, clWhite);
}

// Pixels of a 1-pixel line straight from the definition, for each major coordinate inside the
// bitmap: the ideal line's minor value rounded to nearest, ties to the smaller value.
std::vector<Pixel> ReferenceLine(int w, int h, long long x0, long long y0, long long x1,
                                 long long y1) {
    std::vector<Pixel> out;
    // The longer axis is the major one, and equal lengths count as x. The coordinates are long
    // long because a difference such as INT_MAX − INT_MIN does not fit an int.
    const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    const long long m0 = xMajor ? x0 : y0, m1 = xMajor ? x1 : y1;
    const long long n0 = xMajor ? y0 : x0, n1 = xMajor ? y1 : x1;
    // The major distance is the larger of the two, so zero here means that both ends coincide.
    // Nothing is painted then, and the division by q below is kept from a zero divisor.
    if (m0 == m1) return out;
    for (long long m = 0; m < (xMajor ? w : h); ++m) {
        // Keeps the start and drops the end, for rising as well as falling coordinates.
        if (!(m0 < m1 ? (m >= m0 && m < m1) : (m <= m0 && m > m1))) continue;
        // The minor value at m is num / q, kept as a fraction. With q near 2^32 and n0 near 2^31
        // the products reach about 2^63, too much for their sum in 64 bits, hence the 128-bit
        // type.
        __int128 q = m1 - m0, num = __int128(n0) * q + __int128(m - m0) * (n1 - n0);
        // Negating both leaves the quotient as it is and makes the divisor positive, which the
        // rounding below depends on.
        if (q < 0) q = -q, num = -num;
        // n = ceil(num / q − 1/2) = ceil((2 num − q) / (2 q))
        const __int128 a = 2 * num - q, b = 2 * q;
        // Integer division truncates toward zero, which already is the ceiling for a negative
        // value; a value of zero or more needs b − 1 added first. For (0,0) to (4,2) at m = 1: q =
        // 4, num = 2, a = 0, b = 8, so 0.5 gives 0. At m = 3: num = 6, a = 8, so 1.5 gives 1.
        const long long n = (long long)(a >= 0 ? (a + b - 1) / b : -((-a) / b));
        // Clipping drops single pixels and does not move the line's ends, so the remaining pixels
        // lie where the unclipped line has them.
        if (n < 0 || n >= (xMajor ? h : w)) continue;
        out.push_back(xMajor ? Pixel{int(m), int(n)} : Pixel{int(n), int(m)});
    }
    return Sorted(out);
}

// The pixels may be listed in any order, as the test sorts them. They leave out the end point.
struct LineCase {
    Pixel from, to;
    std::vector<Pixel> pixels;
};

class ThinLine : public testing::TestWithParam<LineCase> {};

TEST_P(ThinLine, PaintsStartExcludesEndAndBreaksTiesTowardSmaller) {
    const LineCase& c = GetParam();
    EXPECT_EQ(DrawLine(12, 12, c.from, c.to), Sorted(c.pixels));
}

// In the last case the line rises by half a pixel per column from (-3, 1). At x = 0 the ideal y is
// 2.5 and gives 2, at x = 1 it is 3, and at x = 2 it is 3.5 and gives 3. A clipper that restarted
// from a rounded point on the edge could break these ties differently.
INSTANTIATE_TEST_SUITE_P(OctantsAndTies, ThinLine,
                         testing::Values(
                             // The four examples of the classic canvas.
                             LineCase{{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
                             LineCase{{4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
                             LineCase{{0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
                             LineCase{{0, 2}, {4, 0}, {{0, 2}, {1, 1}, {2, 1}, {3, 0}}},
                             // All eight octants from (5, 5), each with ties.
                             LineCase{{5, 5}, {9, 7}, {{5, 5}, {6, 5}, {7, 6}, {8, 6}}},
                             LineCase{{5, 5}, {7, 9}, {{5, 5}, {5, 6}, {6, 7}, {6, 8}}},
                             LineCase{{5, 5}, {3, 9}, {{5, 5}, {4, 6}, {4, 7}, {3, 8}}},
                             LineCase{{5, 5}, {1, 7}, {{5, 5}, {4, 5}, {3, 6}, {2, 6}}},
                             LineCase{{5, 5}, {1, 3}, {{5, 5}, {4, 4}, {3, 4}, {2, 3}}},
                             LineCase{{5, 5}, {3, 1}, {{5, 5}, {4, 4}, {4, 3}, {3, 2}}},
                             LineCase{{5, 5}, {7, 1}, {{5, 5}, {5, 4}, {6, 3}, {6, 2}}},
                             LineCase{{5, 5}, {9, 3}, {{5, 5}, {6, 4}, {7, 4}, {8, 3}}},
                             // Axes, diagonal, a point, and a start outside the bitmap.
                             LineCase{{5, 5}, {9, 5}, {{5, 5}, {6, 5}, {7, 5}, {8, 5}}},
                             LineCase{{5, 5}, {5, 2}, {{5, 5}, {5, 4}, {5, 3}}},
                             LineCase{{5, 5}, {8, 8}, {{5, 5}, {6, 6}, {7, 7}}},
                             LineCase{{5, 5}, {5, 5}, {}},
                             LineCase{{-3, 1}, {3, 4}, {{0, 2}, {1, 3}, {2, 3}}}));

// Random lines, many of them clipped, against the definition; and A→B, B→A cover the same
// pixels apart from their ends.
TEST(ThinLineClipping, RandomLinesMatchDefinitionInBothDirections) {
    // The fixed seed gives the same lines in each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> near(-40, 80);
    std::uniform_int_distribution<long long> far(INT_MIN, INT_MAX);
    for (int i = 0; i < 3000; ++i) {
        const bool huge = i % 3 == 0;
        Pixel a{near(rng), near(rng)}, b{near(rng), near(rng)};
        // Every third line starts anywhere in the int range. Multiples of nine are multiples of
        // three too, so where b is replaced as well, both ends are far away.
        if (huge) a = {int(far(rng)), int(far(rng))};
        if (i % 9 == 0) b = {int(far(rng)), int(far(rng))};
        const auto forward = DrawLine(40, 30, a, b);
        ASSERT_EQ(forward, ReferenceLine(40, 30, a.x, a.y, b.x, b.y))
            << "(" << a.x << "," << a.y << ")→(" << b.x << "," << b.y << ")";
        // Each direction omits its own end point: a is missing from the line drawn b to a, and b
        // from the one drawn a to b. With both points removed the rest must agree, which holds
        // because ties go to the smaller value whatever the direction.
        auto without = [](std::vector<Pixel> v, Pixel p) {
            v.erase(std::remove(v.begin(), v.end(), p), v.end());
            return v;
        };
        ASSERT_EQ(without(without(forward, a), b), without(without(DrawLine(40, 30, b, a), a), b));
    }
}

TEST(ThinLineClipping, LinesAcrossTheWholeIntRangePaintTheirPixels) {
    struct Row {
        Pixel from, to;
        std::vector<Pixel> pixels;
    };
    // The expected pixels are simply the full row, column or diagonal inside the 20 × 10 bitmap.
    // The last row of the table lies at y = 20, below the bitmap, and must paint nothing.
    std::vector<Pixel> row5, column7, diagonal;
    for (int x = 0; x < 20; ++x) row5.push_back({x, 5});
    for (int y = 0; y < 10; ++y) column7.push_back({7, y});
    for (int i = 0; i < 10; ++i) diagonal.push_back({i, i});
    const Row rows[] = {
        {{INT_MIN, 5}, {INT_MAX, 5}, row5},    {{INT_MAX, 5}, {INT_MIN, 5}, row5},
        {{7, INT_MIN}, {7, INT_MAX}, column7}, {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, diagonal},
        {{INT_MIN, 20}, {INT_MAX, 20}, {}},
    };
    for (const Row& r : rows) EXPECT_EQ(DrawLine(20, 10, r.from, r.to), Sorted(r.pixels));
}

// A horizontal and a vertical wide line: band rows (columns) and the round caps on the axis.
TEST(WidePen, BandAndCapsFollowThePenWidth) {
    for (int w = 2; w <= 7; ++w) {
        SCOPED_TRACE(testing::Message() << "width " << w);
        // Offsets covered by the pen around its axis. An even width reaches one pixel further
        // toward the smaller side: width 4 covers -2 to 1, width 5 covers -2 to 2.
        const int lo = -(w / 2), hi = (w - 1) / 2;
        auto horizontal = DrawLine(40, 40, {10, 20}, {25, 20}, w);
        // Starting values beyond the 40 × 40 bitmap, so the first painted pixel replaces them; a
        // line that painted nothing would fail the comparisons below.
        int minY = 99, maxY = -1, minX = 99, maxX = -1;
        for (Pixel p : horizontal) {
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            // The ends are measured on the axis row, where the round caps reach furthest. For
            // width 4 that gives x from 8 to 26, and rows 18 to 21.
            if (p.y == 20) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        }
        EXPECT_EQ(minY, 20 + lo);
        EXPECT_EQ(maxY, 20 + lo + w - 1);
        EXPECT_EQ(minX, 10 + lo);  // start cap
        // Unlike a 1-pixel line, a wide one does paint its end point, with the cap around it.
        EXPECT_EQ(maxX, 25 + hi);  // end cap painted
        // Drawn from bottom to top while the horizontal line ran left to right. The match with the
        // swapped coordinates thus covers the change of axis and the reversal of direction
        // together.
        auto vertical = DrawLine(40, 40, {20, 25}, {20, 10}, w);
        std::vector<Pixel> transposed;
        for (Pixel p : horizontal) transposed.push_back({p.y, p.x});
        EXPECT_EQ(Sorted(vertical), Sorted(transposed));
    }
}

// Far-away ends change nothing inside: the band of a long segment is the band of a short one
// along the same line (the caps lie outside), and a zero-length wide line is the pen's disc.
TEST(WidePen, FarEndsGiveTheSameBandAndAPointGivesTheDisc) {
    for (int w = 2; w <= 6; ++w) {
        SCOPED_TRACE(testing::Message() << "width " << w);
        // Both segments lie on y = x / 2. The short one already ends at least 40 pixels outside
        // the bitmap, much further than a cap of width 6 or less can reach, so the visible band
        // must be identical.
        EXPECT_EQ(DrawLine(40, 40, {-1000000000, -500000000}, {1000000000, 500000000}, w),
                  DrawLine(40, 40, {-40, -20}, {80, 40}, w));
        EXPECT_EQ(DrawLine(40, 40, {INT_MIN, 20}, {INT_MAX, 20}, w),
                  DrawLine(40, 40, {-50, 20}, {90, 20}, w));
        const auto dot = DrawLine(40, 40, {20, 20}, {20, 20}, w);
        const auto shortLine = DrawLine(40, 40, {20, 20}, {21, 20}, w);
        // std::includes is true for an empty second range, so the disc has to be shown to exist
        // first. It also needs both ranges sorted, as DrawLine's result is.
        EXPECT_FALSE(dot.empty());
        EXPECT_TRUE(std::includes(shortLine.begin(), shortLine.end(), dot.begin(), dot.end()));
    }
}

// Drawing one wide stroke in not-xor mode must toggle each covered pixel exactly once: on white
// with a black pen it equals the copy-mode stroke, and drawn twice it restores a random bitmap.
// A wide stroke cut at both sides of the bitmap paints whole rows of its band and nothing of
// the rows beside it (a cut one pixel off would run on into the next or the previous row).
TEST(WidePen, AStrokeCutAtBothSidesKeepsToItsRows) {
    for (const int width : {2, 5}) {
        TBitmap bm(20, 12);
        TCanvas c(&bm);
        c.Pen->Color = clBlack;
        c.Pen->Width = width;
        c.MoveTo(-10, 5);
        c.LineTo(30, 5);
        for (int y = 0; y < 12; ++y) {
            const bool band = y >= 5 - width / 2 && y < 5 - width / 2 + width;
            for (int x = 0; x < 20; ++x)
                EXPECT_EQ(bm.GetPixel(x, y), band ? clBlack : clWhite)
                    << "width " << width << " at " << x << "," << y;
        }
    }
}

// The inside-frame pen keeps the whole outline inside [x1, x2) × [y1, y2): across the middle of
// each side it is width pixels thick from the edge inwards, for odd and even widths alike.
TEST(WidePen, InsideFrameOutlineLiesAlongTheInsideOfEachSide) {
    for (int width = 2; width <= 6; ++width) {
        TBitmap bm(26, 20);
        TCanvas c(&bm);
        c.Pen->Color = clRed;
        c.Pen->Width = width;
        c.Pen->Style = psInsideFrame;
        c.Brush->Color = clBlue;
        c.Rectangle(3, 2, 23, 17);
        // From outside each side inwards, through its middle: (x, y) and the step inwards.
        struct Side {
            const char* name;
            int x, y, dx, dy;
        };
        for (const Side& s : {Side{"left", 2, 9, 1, 0}, Side{"right", 23, 9, -1, 0},
                              Side{"top", 13, 1, 0, 1}, Side{"bottom", 13, 17, 0, -1}}) {
            std::string run;
            for (int i = 0; i < width + 2; ++i) {
                const TColor p = bm.GetPixel(s.x + i * s.dx, s.y + i * s.dy);
                run += p == clWhite ? '.' : p == clRed ? 'R' : p == clBlue ? 'B' : '?';
            }
            EXPECT_EQ(run, "." + std::string(std::size_t(width), 'R') + "B")
                << "width " << width << ", " << s.name << " side";
        }
    }
}

// Drawing one wide stroke in not-xor mode must toggle each covered pixel exactly once: on white
// with a black pen it equals the copy-mode stroke, and drawn twice it restores a random bitmap.
TEST(WidePen, NotXorPaintsEachPixelOnceAndTwiceRestores) {
    std::mt19937 rng(7);
    // Coordinates from -20 to 80 around a 60 × 60 bitmap mix lines that lie inside, are clipped,
    // or miss it.
    std::uniform_int_distribution<int> coord(-20, 80), width(2, 9);
    for (int i = 0; i < 200; ++i) {
        const int w = width(rng);
        const int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
        for (bool rectangle : {false, true}) {
            SCOPED_TRACE(testing::Message() << "w " << w << " (" << x0 << "," << y0 << ")-(" << x1
                                            << "," << y1 << ") rect " << rectangle);
            // A new canvas for each call, so no pen or brush setting is carried from one drawing
            // to the next. The brush matters for the rectangle: bsClear leaves its inside alone,
            // bsSolid fills it.
            auto draw = [&](TBitmap& bm, TPenMode mode, TColor pen, TBrushStyle brush) {
                TCanvas c(&bm);
                c.Pen->Width = w;
                c.Pen->Mode = mode;
                c.Pen->Color = pen;
                c.Brush->Style = brush;
                c.Brush->Color = RGBColor(10, 200, 30);
                if (rectangle) {
                    c.Rectangle(x0, y0, x1, y1);
                } else {
                    c.MoveTo(x0, y0);
                    c.LineTo(x1, y1);
                }
            };
            TBitmap copy(60, 60), once(60, 60);
            draw(copy, pmCopy, clBlack, bsClear);
            draw(once, pmNotXor, clBlack, bsClear);
            // With a black pen on white, not-xor gives ~(0 ^ FFFFFF) = black in the low 24 bits. A
            // second hit on the same pixel gives ~(0 ^ 0) = white, so a pixel painted twice would
            // be missing from the first list.
            EXPECT_EQ(PixelsNot(once, clWhite), PixelsNot(copy, clWhite));

            TBitmap noisy(60, 60);
            // 3600 is 60 × 60. The low 24 bits are random and the top byte is fixed at FF.
            for (int k = 0; k < 3600; ++k) noisy.Bits()[k] = 0xFF000000u | (rng() & 0xFFFFFFu);
            const std::vector<std::uint32_t> before(noisy.Bits(), noisy.Bits() + 3600);
            const TColor pen = RGBColor(x0 * 3, 77, y1 * 5);
            draw(noisy, pmNotXor, pen, bsSolid);
            // The second drawing computes ~(p ^ ~(p ^ d)), which is d again for whatever pen or
            // brush colour p. A pixel touched an odd number of times in all would keep a changed
            // value.
            draw(noisy, pmNotXor, pen, bsSolid);
            // Compares whole 32-bit values, so the top byte has to survive the two drawings too.
            EXPECT_TRUE(std::equal(before.begin(), before.end(), noisy.Bits()));
        }
    }
}

// Styled 1-pixel pens: one character per pixel, '#' pen, '-' gap, '.' untouched.
struct StyleCase {
    TPenStyle style;
    // With a clear brush the gaps stay untouched and show as '.' in place of '-'.
    bool solidBrush;
    Pixel from, to;
    const char* expected;  // pixels of row 2 from x = 0
};

class PenStyle : public testing::TestWithParam<StyleCase> {};

TEST_P(PenStyle, PatternRunsAlongTheLineWithGapsInBrushColour) {
    const StyleCase& s = GetParam();
    TBitmap bm(64, 5);
    TCanvas c(&bm);
    c.Pen->Style = s.style;
    c.Pen->Color = clNone;  // drawn as black
    c.Brush->Color = clRed;
    c.Brush->Style = s.solidBrush ? bsSolid : bsClear;
    c.MoveTo(s.from.x, s.from.y);
    c.LineTo(s.to.x, s.to.y);
    std::string row;
    for (int x = 0; x < 64; ++x) {
        const TColor p = bm.GetPixel(x, 2);
        // A '?' stands for a colour that is none of the three; it occurs in no expected string, so
        // such a pixel fails the comparison.
        row += p == clBlack ? '#' : p == clRed ? '-' : p == clWhite ? '.' : '?';
    }
    EXPECT_EQ(row, s.expected);
    // The row read above covers y = 2 alone. Equal counts for the whole bitmap prove that the
    // other rows stayed white.
    EXPECT_EQ(PixelsNot(bm, clWhite).size(),
              std::count_if(row.begin(), row.end(), [](char ch) { return ch != '.'; }));
}

// Lengths can be read off the strings: a dash is 18 on and 6 off, so the third dash starts at x =
// 48 and the excluded end at 60 cuts it to 12. Starting at x = -5, five pixels of the first dash
// fall outside and 13 remain. From 59 leftward to 40 the dots begin with x = 59 to 57, and the
// last painted pixel is 41.
INSTANTIATE_TEST_SUITE_P(
    Styles, PenStyle,
    testing::Values(StyleCase{psDash,
                              true,
                              {0, 2},
                              {60, 2},
                              "##################------##################------############...."},
                    StyleCase{psDot,
                              true,
                              {0, 2},
                              {60, 2},
                              "###---###---###---###---###---###---###---###---###---###---...."},
                    StyleCase{psDashDot,
                              true,
                              {0, 2},
                              {60, 2},
                              "#########------###------#########------###------#########---...."},
                    StyleCase{psDashDotDot,
                              true,
                              {0, 2},
                              {60, 2},
                              "#########---###---###---#########---###---###---#########---...."},
                    StyleCase{psDash,
                              false,
                              {0, 2},
                              {60, 2},
                              "##################......##################......############...."},
                    // Right to left: the pattern starts at the start point.
                    StyleCase{psDot,
                              true,
                              {59, 2},
                              {40, 2},
                              ".........................................#---###---###---###...."},
                    // Clipped at the left edge: the pattern keeps its phase from the real start.
                    StyleCase{psDash,
                              true,
                              {-5, 2},
                              {40, 2},
                              "#############------##################---........................"},
                    StyleCase{psClear,
                              true,
                              {0, 2},
                              {60, 2},
                              "................................................................"}));

TEST(PenStyle, RestartsAtEveryLineToAndCountsAlongTheMajorAxis) {
    TBitmap bm(40, 40);
    TCanvas c(&bm);
    c.Pen->Style = psDash;
    // The gaps must stay white here, because the checks below tell pen from gap by looking for
    // black.
    c.Brush->Style = bsClear;
    c.MoveTo(0, 0);
    c.LineTo(10, 0);
    c.LineTo(30, 0);  // a continued pattern would leave x = 18..23 blank
    // The first line uses 10 pixels of a dash. The second starts a fresh one at x = 10, which
    // covers 10 to 27 and leaves 28 and 29 as its gap.
    for (int x = 0; x < 30; ++x) EXPECT_EQ(bm.GetPixel(x, 0) == clBlack, x < 28) << x;
    c.Pen->Style = psDot;
    c.MoveTo(5, 2);
    // Four columns against twelve rows, so y is the major axis and each row holds at most one
    // pixel. Rows 2 to 4 and 8 to 10 are painted, rows 5 to 7 and 11 to 13 are gaps, which makes
    // the six counted below.
    c.LineTo(9, 14);  // steep: the pattern counts rows
    int on = 0;
    for (int y = 2; y < 14; ++y) {
        int painted = 0;
        for (int x = 0; x < 40; ++x) painted += bm.GetPixel(x, y) == clBlack;
        EXPECT_EQ(painted, (y - 2) % 6 < 3 ? 1 : 0) << y;
        on += painted;
    }
    EXPECT_EQ(on, 6);
    c.MoveTo(10, 30);
    c.LineTo(20, 30);  // psClear still moves the pen
    c.Pen->Style = psClear;
    c.LineTo(30, 30);
    EXPECT_EQ(c.PenPos().x, 30);
}

TEST(PenStyle, WidePensAreDrawnSolid) {
    for (TPenStyle style : {psDash, psDot, psDashDot, psDashDotDot}) {
        TBitmap styled(60, 20), solid(60, 20);
        // Both bitmaps get the same pen and line; the style is the one difference between them.
        for (TBitmap* bm : {&styled, &solid}) {
            TCanvas c(bm);
            c.Pen->Width = 2;
            c.Pen->Style = bm == &styled ? style : psSolid;
            c.MoveTo(3, 4);
            c.LineTo(55, 15);
        }
        EXPECT_EQ(PixelsNot(styled, clWhite), PixelsNot(solid, clWhite)) << int(style);
    }
}

// Every pen mode against its formula on the RGB value, for lines and for the outline (pen) and
// inside (brush) of a rectangle.
struct ModeCase {
    // The expected result for pen or brush value p over the old pixel d. Formulas may leave bits
    // set above the low 24; the test masks them off.
    TPenMode mode;
    std::function<std::uint32_t(std::uint32_t p, std::uint32_t d)> result;
};

class PenModes : public testing::TestWithParam<ModeCase> {};

TEST_P(PenModes, LineAndRectangleFollowTheFormula) {
    const ModeCase& m = GetParam();
    // The complement sets the top byte as well, and GetPixel is compared as a plain RGB value, so
    // just the low 24 bits count.
    auto expect = [&](TColor p, TColor d) { return m.result(p, d) & 0xFFFFFFu; };
    const TColor dest[8] = {
        clBlack, clWhite, RGBColor(0x12, 0x34, 0x56), RGBColor(0xF0, 0x0F, 0xAA),
        clRed,   clNavy,  RGBColor(0x80, 0x81, 0x7E), RGBColor(1, 254, 99)};
    for (TColor pen : {RGBColor(0x5A, 0xC3, 0x0F), clWhite, clBlack}) {
        // The fill shifts by one colour per row, so row 0 holds all eight destination colours once
        // and the rectangle meets them at other positions.
        TBitmap bm(8, 4);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 4; ++y) bm.SetPixel(x, y, dest[(x + y) % 8]);
        TCanvas c(&bm);
        c.Pen->Mode = m.mode;
        c.Pen->Color = pen;
        c.MoveTo(0, 0);
        // The end is excluded, so aiming at x = 8 paints exactly the bitmap's eight columns. For
        // xor with pen 5AC30F on white the expected pixel is A53CF0.
        c.LineTo(8, 0);
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(bm.GetPixel(x, 0), expect(pen, dest[x % 8])) << "line pixel " << x;

        const TColor brush = RGBColor(0x33, 0x99, 0xEE);
        c.Brush->Color = brush;
        // The right and bottom edges are exclusive: x runs from 1 to 6 and y from 1 to 3. The line
        // above touched row 0 alone, so the rectangle still meets the original colours.
        c.Rectangle(1, 1, 7, 4);  // outline rows 1 and 3, inside row 2, x 2..5
        for (int x = 1; x < 7; ++x) {
            for (int y = 1; y < 4; ++y) {
                // The pen's mode has to apply to the brush fill too: inside pixels use the same
                // formula with the brush colour in place of the pen's.
                const bool inside = y == 2 && x > 1 && x < 6;
                EXPECT_EQ(bm.GetPixel(x, y), expect(inside ? brush : pen, dest[(x + y) % 8]))
                    << "rectangle pixel " << x << "," << y;
            }
        }
    }
}

// Two input bits have four combinations, so there are 2^4 = 16 possible results, and each appears
// here once.
INSTANTIATE_TEST_SUITE_P(
    AllSixteen, PenModes,
    testing::Values(ModeCase{pmBlack, [](auto, auto) { return 0u; }},
                    ModeCase{pmWhite, [](auto, auto) { return ~0u; }},
                    ModeCase{pmNop, [](auto, auto d) { return d; }},
                    ModeCase{pmNot, [](auto, auto d) { return ~d; }},
                    ModeCase{pmCopy, [](auto p, auto) { return p; }},
                    ModeCase{pmNotCopy, [](auto p, auto) { return ~p; }},
                    ModeCase{pmMergePenNot, [](auto p, auto d) { return p | ~d; }},
                    ModeCase{pmMaskPenNot, [](auto p, auto d) { return p & ~d; }},
                    ModeCase{pmMergeNotPen, [](auto p, auto d) { return ~p | d; }},
                    ModeCase{pmMaskNotPen, [](auto p, auto d) { return ~p & d; }},
                    ModeCase{pmMerge, [](auto p, auto d) { return p | d; }},
                    ModeCase{pmNotMerge, [](auto p, auto d) { return ~(p | d); }},
                    ModeCase{pmMask, [](auto p, auto d) { return p & d; }},
                    ModeCase{pmNotMask, [](auto p, auto d) { return ~(p & d); }},
                    ModeCase{pmXor, [](auto p, auto d) { return p ^ d; }},
                    ModeCase{pmNotXor, [](auto p, auto d) { return ~(p ^ d); }}));

TEST(PenModes, NotXorTwiceRestoresARandomBitmap) {
    std::mt19937 rng(99);
    TBitmap bm(50, 40);
    // 2000 is 50 × 40, the whole bitmap.
    for (int k = 0; k < 2000; ++k) bm.Bits()[k] = 0xFF000000u | (rng() & 0xFFFFFFu);
    const std::vector<std::uint32_t> before(bm.Bits(), bm.Bits() + 2000);
    TCanvas c(&bm);
    c.Pen->Mode = pmNotXor;
    c.Brush->Color = RGBColor(200, 10, 90);
    auto figure = [&] {
        // Seeded inside the lambda, so both calls draw the same figures. A generator kept outside
        // would go on with new coordinates and the second pass would undo nothing.
        std::mt19937 figureRng(5);
        std::uniform_int_distribution<int> coord(-10, 60);
        for (int i = 0; i < 30; ++i) {
            c.Pen->Color = RGBColor(i * 8, 255 - i * 8, i * 3);
            // Widths cycle through 1 to 4 and styles through five values, so thin patterned lines,
            // whose gaps are painted with the brush, alternate with wide lines that come out
            // solid.
            c.Pen->Width = 1 + i % 4;
            c.Pen->Style = TPenStyle(i % 5);  // solid and the four patterns
            c.MoveTo(coord(figureRng), coord(figureRng));
            c.LineTo(coord(figureRng), coord(figureRng));
            if (i % 6 == 0)
                c.Rectangle(coord(figureRng), coord(figureRng), coord(figureRng), coord(figureRng));
        }
    };
    figure();
    // Without this check, the test would also pass if nothing had been drawn at all.
    EXPECT_FALSE(std::equal(before.begin(), before.end(), bm.Bits()));
    figure();
    // The second pass need not run backwards: not-xor flips a fixed set of bits for a given
    // colour, and such flips cancel in whatever order they come.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), bm.Bits()));
}

}  // namespace
