// Tests of the canvas' rectangles, fills, copies, pixel access, change tracking and font heights.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "canvas_test_images.h"
#include "platform/canvas.h"

namespace {

// The bitmap as rows of characters: '.' white, 'R' red, 'B' blue, '?' anything else.
std::vector<std::string> Grid(const TBitmap& bm) {
    const std::map<TColor, char> legend{{clWhite, '.'}, {clRed, 'R'}, {clBlue, 'B'}};
    std::vector<std::string> rows;
    for (int y = 0; y < bm.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bm.Width(); ++x) {
            const auto it = legend.find(bm.GetPixel(x, y));
            row += it == legend.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

struct RectCase {
    const char* what;
    int x1, y1, x2, y2;
    TPenStyle pen;
    TBrushStyle brush;
    std::vector<std::string> expected;
};

class RectangleShape : public testing::TestWithParam<RectCase> {};

TEST_P(RectangleShape, OutlineEndsBeforeRightAndBottomAndBrushFillsInside) {
    const RectCase& r = GetParam();
    TBitmap bm(9, 6);
    TCanvas c(&bm);
    c.Pen->Color = clRed;
    c.Pen->Style = r.pen;
    c.Brush->Color = clBlue;
    c.Brush->Style = r.brush;
    const auto version = bm.Version();
    c.Rectangle(r.x1, r.y1, r.x2, r.y2);
    EXPECT_EQ(Grid(bm), r.expected) << r.what;
    const bool blank = Grid(bm) == Grid(TBitmap(9, 6));
    EXPECT_EQ(bm.Version() == version, blank) << r.what;
}

const std::vector<std::string> kBlank(6, ".........");
const std::vector<std::string> kBox{".........", "..RRRRR..", "..RBBBR..",
                                    "..RBBBR..", "..RRRRR..", "........."};

INSTANTIATE_TEST_SUITE_P(
    Cases, RectangleShape,
    testing::Values(
        RectCase{"plain", 2, 1, 7, 5, psSolid, bsSolid, kBox},
        RectCase{"swapped corners", 7, 5, 2, 1, psSolid, bsSolid, kBox},
        RectCase{"clear brush",
                 2,
                 1,
                 7,
                 5,
                 psSolid,
                 bsClear,
                 {".........", "..RRRRR..", "..R...R..", "..R...R..", "..RRRRR..", "........."}},
        RectCase{"clear pen: brush over [x1, x2 - 1) x [y1, y2 - 1)",
                 2,
                 1,
                 7,
                 5,
                 psClear,
                 bsSolid,
                 {".........", "..BBBB...", "..BBBB...", "..BBBB...", ".........", "........."}},
        RectCase{"one column",
                 3,
                 1,
                 4,
                 4,
                 psSolid,
                 bsSolid,
                 {".........", "...R.....", "...R.....", "...R.....", ".........", "........."}},
        RectCase{"two by two, no inside",
                 3,
                 2,
                 5,
                 4,
                 psSolid,
                 bsSolid,
                 {".........", ".........", "...RR....", "...RR....", ".........", "........."}},
        RectCase{"partly outside",
                 -3,
                 -2,
                 4,
                 3,
                 psSolid,
                 bsSolid,
                 {"BBBR.....", "BBBR.....", "RRRR.....", ".........", ".........", "........."}},
        // Cut at the right edge: nothing of a row may run on into the next one's first pixels.
        RectCase{"partly outside on the right",
                 6,
                 1,
                 12,
                 5,
                 psSolid,
                 bsSolid,
                 {".........", "......RRR", "......RBB", "......RBB", "......RRR", "........."}},
        RectCase{"clear pen, partly outside on the right",
                 6,
                 1,
                 12,
                 5,
                 psClear,
                 bsSolid,
                 {".........", "......BBB", "......BBB", "......BBB", ".........", "........."}},
        RectCase{"partly outside on the left",
                 -3,
                 1,
                 4,
                 5,
                 psSolid,
                 bsSolid,
                 {".........", "RRRR.....", "BBBR.....", "BBBR.....", "RRRR.....", "........."}},
        RectCase{"clear pen, partly outside on the left",
                 -3,
                 1,
                 4,
                 5,
                 psClear,
                 bsSolid,
                 {".........", "BBB......", "BBB......", "BBB......", ".........", "........."}},
        RectCase{"x1 = x2", 3, 1, 3, 5, psSolid, bsSolid, kBlank},
        RectCase{"y1 = y2", 2, 4, 7, 4, psSolid, bsSolid, kBlank},
        RectCase{"far outside", -100000, 10, 100000, 20, psSolid, bsSolid, kBlank}));

// A toggling pen paints each outline pixel once, also where the two sides of a rectangle one
// pixel wide or high are the same pixels.
TEST(RectangleShape, NotXorOutlineOfEverySizeTogglesEachPixelOnce) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 4}, {5, 1}, {1, 1}, {2, 3}}) {
        TBitmap bm(9, 7);
        TCanvas c(&bm);
        c.Pen->Mode = pmNotXor;
        c.Pen->Color = clBlack;
        c.Brush->Style = bsSolid;
        c.Rectangle(2, 1, 2 + w, 1 + h);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) {
                const bool inside = x >= 2 && x < 2 + w && y >= 1 && y < 1 + h;
                EXPECT_EQ(bm.GetPixel(x, y), inside ? clBlack : clWhite)
                    << w << " x " << h << " at " << x << "," << y;
            }
    }
}

TEST(RectangleShape, NotXorOutlineTogglesEachCornerOnce) {
    TBitmap bm(12, 10);
    TCanvas c(&bm);
    c.Pen->Mode = pmNotXor;
    c.Pen->Color = clBlack;
    c.Brush->Style = bsClear;
    c.Rectangle(1, 2, 9, 8);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool outline = (x == 1 || x == 8) && y >= 2 && y <= 7;
            const bool edge = (y == 2 || y == 7) && x >= 1 && x <= 8;
            EXPECT_EQ(bm.GetPixel(x, y), outline || edge ? clBlack : clWhite) << x << "," << y;
        }
    }
    c.Rectangle(1, 2, 9, 8);
    EXPECT_EQ(canvas_test::PixelsNot(bm, clWhite).size(), 0u);
}

// Whole rows and long runs (filled in blocks) and white (filled bytewise) change exactly the
// rectangle's pixels, over any previous content.
TEST(FillRectBrush, LongRunsAndWholeBitmapsFillExactlyTheRectangle) {
    for (TColor colour : {clBlue, clWhite, RGBColor(1, 2, 3)}) {
        for (TRect r : {TRect{0, 0, 37, 6}, TRect{3, 1, 30, 5}, TRect{-9, 2, 60, 3}}) {
            TBitmap bm(37, 6);
            for (int k = 0; k < 37 * 6; ++k) bm.Bits()[k] = 0xFF000000u | (k * 2654435761u >> 8);
            const std::vector<std::uint32_t> before(bm.Bits(), bm.Bits() + 37 * 6);
            TCanvas c(&bm);
            c.Brush->Color = colour;
            c.FillRect(r);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 37; ++x) {
                    const bool inside = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                    const TColor want = inside ? colour
                                               : TColor(((before[y * 37 + x] >> 16) & 0xFF) |
                                                        (before[y * 37 + x] & 0xFF00) |
                                                        ((before[y * 37 + x] & 0xFF) << 16));
                    ASSERT_EQ(bm.GetPixel(x, y), want) << x << "," << y;
                }
        }
    }
}

TEST(FillRectBrush, FillsClippedAreaWithTheBrushIgnoringPenMode) {
    struct Row {
        TRect r;
        TBrushStyle style;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {{2, 1, 5, 3},
         bsSolid,
         {".........", "..BBB....", "..BBB....", ".........", ".........", "........."}},
        {{6, -4, 20, 2},
         bsSolid,
         {"......BBB", "......BBB", ".........", ".........", ".........", "........."}},
        {{5, 1, 2, 3}, bsSolid, kBlank},  // right before left: nothing
        {{2, 1, 5, 3}, bsClear, kBlank},
    };
    for (const Row& row : rows) {
        TBitmap bm(9, 6);
        TCanvas c(&bm);
        c.Pen->Mode = pmXor;
        c.Pen->Color = clRed;
        c.Brush->Color = clBlue;
        c.Brush->Style = row.style;
        c.FillRect(row.r);
        EXPECT_EQ(Grid(bm), row.expected);
    }
}

// CopyRect on the same canvas equals copying from an untouched snapshot; destination pixels
// whose source lies outside the source bitmap stay as they were.
struct CopyCase {
    const char* what;
    TRect dest, src;
};

class CopyRectCases : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyRectCases, SameCanvasMatchesSnapshotCopy) {
    const CopyCase& k = GetParam();
    std::mt19937 rng(3);
    TBitmap bm(12, 10);
    for (int i = 0; i < 120; ++i) bm.Bits()[i] = 0xFF000000u | (rng() & 0xFFFFFFu);
    const TBitmap before = bm;
    TCanvas c(&bm);
    c.CopyRect(k.dest, &c, k.src);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inDest =
                x >= k.dest.Left && x < k.dest.Right && y >= k.dest.Top && y < k.dest.Bottom;
            const int sx = x - k.dest.Left + k.src.Left, sy = y - k.dest.Top + k.src.Top;
            const TColor from = before.GetPixel(sx, sy);
            const TColor want = inDest && from != clNone ? from : before.GetPixel(x, y);
            ASSERT_EQ(bm.GetPixel(x, y), want) << k.what << " at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, CopyRectCases,
    testing::Values(CopyCase{"right by 3", {4, 2, 11, 8}, {1, 2, 8, 8}},
                    CopyCase{"left by 3", {1, 2, 8, 8}, {4, 2, 11, 8}},
                    CopyCase{"down by 2", {2, 3, 9, 10}, {2, 1, 9, 8}},
                    CopyCase{"up-right", {3, 0, 10, 6}, {1, 2, 8, 8}},
                    CopyCase{"source partly outside", {5, 4, 12, 10}, {-3, -2, 4, 4}},
                    CopyCase{"source right of the bitmap", {0, 0, 6, 6}, {9, 3, 15, 9}},
                    CopyCase{"destination partly outside", {-2, 7, 5, 13}, {3, 0, 10, 6}}));

TEST(CopyRectCases, CopiesBetweenCanvasesAndStretchesUnequalSizes) {
    TBitmap src(4, 4, clWhite), dst(8, 8, clWhite);
    src.SetPixel(1, 1, clRed);
    src.SetPixel(2, 1, clBlue);
    TCanvas from(&src), to(&dst);
    to.CopyRect({0, 0, 4, 4}, &from, {0, 0, 4, 4});
    EXPECT_EQ(dst.GetPixel(1, 1), clRed);
    EXPECT_EQ(dst.GetPixel(2, 1), clBlue);
    to.CopyRect({4, 4, 8, 8}, &from, {1, 1, 3, 3});  // 2×2 onto 4×4
    EXPECT_EQ(Grid(dst),
              (std::vector<std::string>{"........", ".RB.....", "........", "........", "....RRBB",
                                        "....RRBB", "........", "........"}));
}

TEST(PixelAccess, OutsideReadsNoneAndWritesNothing) {
    TBitmap bm(3, 2);
    TCanvas c(&bm);
    c.Pixels[1][1] = RGBColor(0x12, 0x34, 0x56);
    EXPECT_EQ(bm.Bits()[4], 0xFF123456u);  // buffer pixel 0xFFRRGGBB
    EXPECT_EQ(TColor(c.Pixels[1][1]), RGBColor(0x12, 0x34, 0x56));
    c.Pixels[0][0] = c.Pixels[1][1];
    EXPECT_EQ(c.GetPixel(0, 0), RGBColor(0x12, 0x34, 0x56));
    const auto version = bm.Version();
    const std::pair<int, int> outside[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {INT_MIN, INT_MAX}};
    for (auto [x, y] : outside) {
        EXPECT_EQ(TColor(c.Pixels[x][y]), clNone);
        c.Pixels[x][y] = clRed;
    }
    c.Pixels[2][0] = clNone;
    c.Pixels[2][1] = clDefault;
    EXPECT_EQ(bm.Version(), version);
    EXPECT_EQ(c.GetPixel(2, 0), clWhite);
    EXPECT_EQ(c.GetPixel(2, 1), clWhite);
}

// Every drawing operation marks what it changed: each changed pixel lies in the dirty area and
// the version moves; an operation that changes nothing leaves the version alone.
TEST(ChangeTracking, DirtyAreaCoversEveryChangedPixel) {
    const std::vector<std::pair<const char*, std::function<void(TCanvas&)>>> ops{
        {"line",
         [](TCanvas& c) {
             c.MoveTo(3, 30);
             c.LineTo(20, 4);
         }},
        {"wide line",
         [](TCanvas& c) {
             c.Pen->Width = 5;
             c.MoveTo(-3, 8);
             c.LineTo(12, 9);
         }},
        {"styled line",
         [](TCanvas& c) {
             c.Pen->Style = psDot;
             c.MoveTo(0, 1);
             c.LineTo(30, 2);
         }},
        {"rectangle", [](TCanvas& c) { c.Rectangle(5, 5, 15, 12); }},
        {"wide rectangle",
         [](TCanvas& c) {
             c.Pen->Width = 4;
             c.Rectangle(5, 5, 15, 12);
         }},
        {"fill",
         [](TCanvas& c) {
             c.Brush->Color = clRed;
             c.FillRect({28, 20, 50, 50});
         }},
        {"copy",
         [](TCanvas& c) {
             c.CopyRect({20, 20, 30, 30}, &c, {0, 0, 10, 10});
         }},
        {"pixel", [](TCanvas& c) { c.Pixels[7][7] = clRed; }},
        {"text",
         [](TCanvas& c) {
             c.Brush->Style = bsClear;
             c.Font->Size = 14;
             c.Font->Style << fsItalic;
             c.TextOut(2, 10, "fjW");
         }},
        {"clipped away",
         [](TCanvas& c) {
             c.MoveTo(-50, -5);
             c.LineTo(100, -5);
         }},
    };
    for (const auto& [name, op] : ops) {
        std::mt19937 rng(1);
        TBitmap bm(32, 32);
        for (int i = 0; i < 32 * 32; ++i) bm.Bits()[i] = 0xFF000000u | (rng() & 0xFFFFFFu);
        bm.TakeDirty();
        const TBitmap before = bm;
        TCanvas c(&bm);
        c.Pen->Color = clBlue;
        op(c);
        const TRect d = bm.TakeDirty();
        int changed = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (bm.GetPixel(x, y) == before.GetPixel(x, y)) continue;
                ++changed;
                EXPECT_TRUE(x >= d.Left && x < d.Right && y >= d.Top && y < d.Bottom)
                    << name << ": " << x << "," << y << " outside the dirty area";
            }
        }
        EXPECT_EQ(bm.Version() != before.Version(), changed > 0) << name;
        EXPECT_EQ(std::string(name) == "clipped away", changed == 0) << name;
        const TRect again = bm.TakeDirty();
        EXPECT_EQ(again.Right - again.Left, 0) << name;
    }
}

// The prepare hook runs before drawing and pixel access, and may supply the bitmap; a canvas
// without a bitmap, or with an empty one, draws nothing.
TEST(CanvasTarget, PrepareRunsFirstAndMissingBitmapsDrawNothing) {
    TCanvas c;
    TBitmap lazy;
    int prepared = 0;
    c.prepare = [&] {
        ++prepared;
        if (lazy.Empty()) lazy.SetSize(10, 10);
        c.SetTarget(&lazy);
    };
    c.MoveTo(0, 5);
    c.LineTo(10, 5);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(lazy.GetPixel(9, 5), clBlack);
    c.Rectangle(1, 1, 4, 4);
    c.FillRect({0, 0, 1, 1});
    c.CopyRect({5, 0, 7, 2}, &c, {0, 0, 2, 2});
    c.TextOut(0, 0, "x");
    c.Pixels[0][9] = clRed;
    EXPECT_EQ(TColor(c.Pixels[0][9]), clRed);
    EXPECT_EQ(prepared, 8);  // CopyRect prepares its source too
    EXPECT_EQ(c.Target(), &lazy);

    TBitmap empty;
    for (TBitmap* target : {static_cast<TBitmap*>(nullptr), &empty}) {
        TCanvas bare(target);
        bare.MoveTo(-5, -5);
        bare.LineTo(100, 50);
        bare.Pen->Width = 5;
        bare.LineTo(0, 0);
        bare.Rectangle(0, 0, 10, 10);
        bare.FillRect({0, 0, 10, 10});
        bare.CopyRect({0, 0, 10, 10}, &c, {0, 0, 10, 10});
        c.CopyRect({0, 0, 10, 10}, &bare, {0, 0, 10, 10});
        bare.TextOut(3, 4, "abc");
        bare.Pixels[0][0] = clRed;
        EXPECT_EQ(bare.GetPixel(0, 0), clNone);
        EXPECT_EQ(bare.PenPos().y, 4);
        EXPECT_GT(bare.PenPos().x, 3);
    }
    EXPECT_EQ(lazy.GetPixel(0, 9), clRed);
}

TEST(FontHeight, PointsAt96PixelsPerInch) {
    const std::pair<int, int> table[] = {{8, -11},  {9, -12},  {10, -13}, {12, -16},
                                         {13, -17}, {14, -19}, {72, -96}};
    for (auto [size, height] : table) {
        TFont f;
        f.Size = size;
        EXPECT_EQ(f.Height(), height) << size;
        TFont g;
        g.SetHeight(height);
        EXPECT_EQ(g.Size, size) << height;
    }
}

}  // namespace
