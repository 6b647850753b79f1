// Pixel tests of hinges, supports, frame rectangles, vectors, dyads, slider links and arcs.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "drawing/colour_codes.h"
#include "drawing/glyphs.h"
#include "drawing_test_support.h"

namespace {

using drawing_test::DrawingTest;
using drawing_test::TestImage;

// A polyline drawn with the canvas itself: the reference a routine is compared with.
void Polyline(TestImage& img, const std::vector<TPoint>& points) {
    img.canvas()->MoveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) img.canvas()->LineTo(points[i].x, points[i].y);
}

// ---- Hinge ----

TEST_F(DrawingTest, HingePaintsRingAndFillAndKeepsOnlyHingeColouredCorners) {
    TestImage img(20, 20);
    img.Fill(clYellow);
    img.Set(7, 7, clBlack);              // top-left corner already in the hinge colour: kept
    img.Set(13, 13, clRed);              // bottom-right corner in another colour: filled
    img.canvas()->Pen->Mode = pmNotXor;  // glyphs ignore the pen
    DrawHinge(img.get(), 10, 10, clBlack, clAqua);
    const TestImage::Legend legend = {{clBlack, '#'}, {clAqua, 'f'}, {clYellow, 'y'}};
    EXPECT_EQ(img.Picture(6, 6, 9, 9, legend),
              "yyyyyyyyy\n"
              "y######fy\n"
              "y#######y\n"
              "y##fff##y\n"
              "y##fff##y\n"
              "y##fff##y\n"
              "y#######y\n"
              "yf#####fy\n"
              "yyyyyyyyy\n");
    // Written again over itself, the ring stays (no XOR of glyph pixels).
    DrawHinge(img.get(), 10, 10, clBlack, clAqua);
    EXPECT_EQ(img.At(10, 7), clBlack);
    EXPECT_EQ(img.At(10, 10), clAqua);
}

TEST_F(DrawingTest, HingeOverALinkKeepsTheLinkInItsCornersOnlyInTheHingeColour) {
    for (TColor link : {clBlack, clRed}) {
        TestImage img(20, 20);
        img.canvas()->Pen->Color = link;
        Polyline(img, {{0, 0}, {20, 20}});
        DrawHinge(img.get(), 10, 10, clBlack, clWhite);
        const TColor corner = link == clBlack ? clBlack : clWhite;
        EXPECT_EQ(img.At(7, 7), corner);
        EXPECT_EQ(img.At(13, 13), corner);
        EXPECT_EQ(img.At(13, 7), clWhite);
        EXPECT_EQ(img.At(6, 6), link) << "outside the glyph the line stays";
    }
}

// ---- Ground support ----

// The support below a hinge at the centre column 8: rows y − 3 to y + 12, columns x − 8 to x + 8.
const char* const kSupportBelow =
    "......#####......\n"
    ".....#######.....\n"
    ".....##...##.....\n"
    ".....##...##.....\n"
    ".....##...##.....\n"
    ".....#######.....\n"
    ".....#######.....\n"
    "....###...###....\n"
    "...###.....###...\n"
    "..###.......###..\n"
    ".###.........###.\n"
    "#################\n"
    "#################\n"
    "#..#..#..#..#..#.\n"
    "..#..#..#..#..#..\n"
    ".#..#..#..#..#..#\n";

// How the offsets (dx, dy) of the support below map into another direction.
enum class Turn { None, MirrorY, Transpose, TransposeMirrorX };

struct SupportCase {
    int direction;
    Turn turn;
};

class GroundSupport : public ::testing::TestWithParam<SupportCase> {
protected:
    void SetUp() override { drawing_test::ResetDrawingGlobals(); }
};

TEST_P(GroundSupport, IsThePatternTurnedTowardItsDirection) {
    const int x = 20, y = 20;
    TestImage img(41, 41);
    DrawGroundHinge(img.get(), x, y, GetParam().direction, clBlack, clWhite);
    int painted = 0;
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 17; ++col) {
            const int dx = col - 8, dy = row - 3;
            int px = x + dx, py = y + dy;
            switch (GetParam().turn) {
                case Turn::None:
                    break;
                case Turn::MirrorY:
                    py = y - dy;
                    break;
                case Turn::Transpose:
                    px = x + dy, py = y + dx;
                    break;
                case Turn::TransposeMirrorX:
                    px = x - dy, py = y + dx;
                    break;
            }
            const bool ink = kSupportBelow[row * 18 + col] == '#';
            painted += ink;
            EXPECT_EQ(img.At(px, py), ink ? clBlack : clWhite) << "offset " << dx << ", " << dy;
        }
    }
    EXPECT_EQ(int(img.PixelsNot().size()), painted) << "pixels outside the support";
}

INSTANTIATE_TEST_SUITE_P(
    Directions, GroundSupport,
    ::testing::Values(SupportCase{1, Turn::None}, SupportCase{-1, Turn::MirrorY},
                      SupportCase{2, Turn::Transpose}, SupportCase{7, Turn::Transpose},
                      SupportCase{INT_MAX, Turn::Transpose}, SupportCase{0, Turn::TransposeMirrorX},
                      SupportCase{-2, Turn::TransposeMirrorX},
                      SupportCase{-9, Turn::TransposeMirrorX},
                      SupportCase{INT_MIN, Turn::TransposeMirrorX}));

TEST_F(DrawingTest, SupportKeepsPixelsOfTheHingeColourAndFillsOthers) {
    TestImage img(41, 41);
    img.Fill(clYellow);
    img.Set(14, 24, clBlack);  // a '0' cell of pattern row 1 in the hinge colour
    DrawGroundHinge(img.get(), 20, 20, 1, clBlack, clWhite);
    EXPECT_EQ(img.At(14, 24), clBlack);
    EXPECT_EQ(img.At(15, 24), clWhite);
    EXPECT_EQ(img.At(14, 26), clBlack);
    EXPECT_EQ(img.At(20, 33), clYellow) << "below the hatching nothing is touched";
}

// ---- Frame rectangle ----

TEST_F(DrawingTest, FrameRectOutlinesBothCornersAndLeavesItsPen) {
    for (bool reversed : {false, true}) {
        TestImage img(16, 12);
        if (reversed)
            DrawFrameRect(img.get(), 12, 8, 3, 2, 4, 1);
        else
            DrawFrameRect(img.get(), 3, 2, 12, 8, 4, 1);
        const TestImage::Legend legend = {{clNavy, '#'}, {clWhite, '.'}};
        EXPECT_EQ(img.Picture(2, 1, 12, 9, legend),
                  "............\n"
                  ".##########.\n"
                  ".#........#.\n"
                  ".#........#.\n"
                  ".#........#.\n"
                  ".#........#.\n"
                  ".#........#.\n"
                  ".##########.\n"
                  "............\n");
        EXPECT_EQ(img.canvas()->Pen->Color, clNavy);
    }
    TestImage wide(16, 12);
    DrawFrameRect(wide.get(), 3, 2, 12, 8, -2, 3);
    EXPECT_EQ(wide.canvas()->Pen->Width, 3);
    EXPECT_EQ(wide.canvas()->Pen->Color, clWhite);
}

// ---- Vector ----

struct VectorCase {
    const char* name;
    int x1, y1, x2, y2, headLength;
    double stretch;
    // The shaft is tail → tip; each further polyline is a stroke of the head.
    std::vector<std::vector<TPoint>> head;
};

class Vectors : public ::testing::TestWithParam<VectorCase> {
protected:
    void SetUp() override { drawing_test::ResetDrawingGlobals(); }
    void TearDown() override { drawing_test::ResetDrawingGlobals(); }
};

TEST_P(Vectors, DrawShaftAndHeadPixelForPixel) {
    const VectorCase& c = GetParam();
    StretchX = c.stretch;
    TestImage actual(230, 130), expected(230, 130);
    DrawVector(actual.get(), c.x1, c.y1, c.x2, c.y2, 0, c.headLength);
    Polyline(expected, {{c.x1, c.y1}, {c.x2, c.y2}});
    for (const auto& stroke : c.head) Polyline(expected, stroke);
    EXPECT_EQ(actual.DifferencesFrom(expected), 0);
}

// Head corners of the slanted vectors worked out apart from the toolkit, from the tip and
// the direction A: tip + (trunc(15·cos(A + π ± h)·stretch), −trunc(15·sin(A + π ± h))).
INSTANTIATE_TEST_SUITE_P(
    Heads, Vectors,
    ::testing::Values(
        VectorCase{"RightFixedHead",
                   100,
                   50,
                   200,
                   50,
                   15,
                   1.0,
                   {{{197, 49}, {191, 49}},
                    {{197, 51}, {191, 51}},
                    {{194, 48}, {190, 48}},
                    {{194, 52}, {190, 52}}}},
        VectorCase{"LeftMirrored",
                   200,
                   50,
                   100,
                   50,
                   15,
                   1.0,
                   {{{103, 49}, {109, 49}},
                    {{103, 51}, {109, 51}},
                    {{106, 48}, {110, 48}},
                    {{106, 52}, {110, 52}}}},
        VectorCase{"FixedHeadWhateverTheLength",
                   100,
                   50,
                   200,
                   50,
                   40,
                   1.0,
                   {{{197, 49}, {191, 49}},
                    {{197, 51}, {191, 51}},
                    {{194, 48}, {190, 48}},
                    {{194, 52}, {190, 52}}}},
        VectorCase{"Down",
                   50,
                   10,
                   50,
                   110,
                   15,
                   1.0,
                   {{{49, 107}, {49, 101}},
                    {{51, 107}, {51, 101}},
                    {{48, 104}, {48, 100}},
                    {{52, 104}, {52, 100}}}},
        VectorCase{"Up",
                   50,
                   110,
                   50,
                   10,
                   15,
                   1.0,
                   {{{49, 13}, {49, 19}},
                    {{51, 13}, {51, 19}},
                    {{48, 16}, {48, 20}},
                    {{52, 16}, {52, 20}}}},
        VectorCase{"FourteenPixelsBare", 10, 10, 24, 10, 15, 1.0, {}},
        VectorCase{
            "FifteenPixelsHeaded",
            10,
            10,
            25,
            10,
            15,
            1.0,
            {{{22, 9}, {16, 9}}, {{22, 11}, {16, 11}}, {{19, 8}, {15, 8}}, {{19, 12}, {15, 12}}}},
        VectorCase{"ShortDiagonalBare", 20, 20, 30, 30, 15, 1.0, {}},
        VectorCase{
            "At45Degrees", 20, 80, 80, 20, 15, 1.0, {{{80, 20}, {71, 31}, {69, 29}, {80, 20}}}},
        VectorCase{
            "At225Degrees", 80, 20, 20, 80, 15, 1.0, {{{20, 80}, {29, 69}, {31, 71}, {20, 80}}}},
        VectorCase{
            "StretchedHead", 20, 80, 80, 20, 15, 2.0, {{{80, 20}, {62, 31}, {57, 29}, {80, 20}}}},
        // 200 pixels rising 1: nearly horizontal, so the half-angle is 0.24 (0.12 would give
        // corners at rows 50 and 48).
        VectorCase{"NearlyHorizontalWideHead",
                   10,
                   50,
                   210,
                   49,
                   15,
                   1.0,
                   {{{210, 49}, {196, 52}, {196, 46}, {210, 49}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, HorizontalHeadStrokesCoverTheirRows) {
    TestImage img(220, 70);
    DrawVector(img.get(), 100, 50, 200, 50, 0, 15);
    EXPECT_EQ(img.Picture(188, 47, 14, 7),
              "..............\n"
              "...####.......\n"
              "....######....\n"
              "############..\n"
              "....######....\n"
              "...####.......\n"
              "..............\n");
}

TEST_F(DrawingTest, VectorSetsOnlyThePenColour) {
    TestImage img(100, 100);
    img.canvas()->Pen->Width = 3;
    img.canvas()->Pen->Mode = pmNotXor;
    DrawVector(img.get(), 10, 10, 60, 40, 12, 15);
    EXPECT_EQ(img.canvas()->Pen->Color, clBlue);
    EXPECT_EQ(img.canvas()->Pen->Width, 3);
    EXPECT_EQ(img.canvas()->Pen->Mode, pmNotXor);
}

TEST_F(DrawingTest, FiguresFarOutsideTheIntRangeReturnAndDrawOnlyWhatIsOnTheImage) {
    TestImage img(40, 30);
    DrawVector(img.get(), 10, 10, INT_MAX, INT_MIN, 0, 15);
    // The shaft leaves the image at 45° up and to the right; its head is far away.
    std::vector<TPoint> shaft = img.PixelsNot();
    ASSERT_EQ(shaft.size(), 11u);
    for (const TPoint& p : shaft) EXPECT_EQ(p.x + p.y, 20) << p.x << ", " << p.y;

    DrawVector(img.get(), INT_MIN, INT_MAX, INT_MAX, INT_MAX, 0, 15);
    DrawHinge(img.get(), INT_MAX, INT_MIN, clBlack, clWhite);
    DrawGroundHinge(img.get(), INT_MIN, INT_MAX, 2, clBlack, clWhite);
    DrawGroundHinge(img.get(), INT_MAX, INT_MAX, 1, clBlack, clWhite);
    DrawFrameRect(img.get(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 1);
    DrawArcArrow(img.get(), INT_MAX, INT_MIN, 44, 0, 1, 1, 0);
    DrawSliderLink(img.get(), INT_MAX, INT_MIN, INT_MAX, INT_MAX, 18, 8, 1, 0, 1, 0, 0, 1, 4);
    DrawDyad(img.get(), INT_MIN, INT_MIN, INT_MIN, INT_MAX, INT_MIN, 0, INT_MIN, 5, -1, 0, 2, 0, 0,
             1, 4);
    EXPECT_EQ(img.PixelsNot().size(), shaft.size()) << "something far away reached the image";
}

// ---- Dyad and slider link ----

TEST_F(DrawingTest, DyadDrawsLinksAndTheGlyphsOfItsThreeHinges) {
    for (bool withD : {false, true}) {
        SCOPED_TRACE(withD ? "with D" : "without D");
        TestImage img(120, 100);
        const int dx = withD ? 90 : 0, dy = withD ? 20 : 0;
        DrawDyad(img.get(), 20, 80, 50, 30, 100, 70, dx, dy, 1, 0, 0, 12, 9, withD ? 3 : 1,
                 withD ? 15 : 4);
        EXPECT_EQ(img.At(35, 55), clRed) << "link A–B";
        EXPECT_EQ(img.At(75, 50), clRed) << "link B–C";
        EXPECT_EQ(img.At(95, 45), withD ? clRed : clWhite) << "link C–D";
        EXPECT_EQ(img.At(70, 25), withD ? clRed : clWhite) << "link D–B";
        EXPECT_EQ(img.At(90, 17), clWhite) << "D has no glyph";
        EXPECT_EQ(img.At(93, 20), clWhite) << "D has no glyph";
        EXPECT_EQ(img.At(17, 80), clBlack) << "hinge A";
        EXPECT_EQ(img.At(12, 88), clBlack) << "support below A";
        EXPECT_EQ(img.At(47, 30), clRed) << "hinge B in the link colour";
        EXPECT_EQ(img.At(50, 30), clWhite) << "hinge B's fill";
        EXPECT_EQ(img.At(97, 70), clBlue) << "plain hinge C";
        EXPECT_EQ(img.At(100, 78), clWhite) << "no support at C";
        EXPECT_EQ(img.canvas()->Pen->Color, clRed);
        EXPECT_EQ(img.canvas()->Pen->Width, withD ? 3 : 1);
        EXPECT_EQ(img.canvas()->Pen->Mode, withD ? pmNotXor : pmCopy);
    }
}

struct SliderCase {
    int orientation;
    TestImage::Box block;
};

class SliderLinks : public ::testing::TestWithParam<SliderCase> {
protected:
    void SetUp() override { drawing_test::ResetDrawingGlobals(); }
};

TEST_P(SliderLinks, CentreTheBlockOnBAlongItsGuide) {
    TestImage img(100, 80);
    DrawSliderLink(img.get(), 20, 60, 70, 40, 18, 8, 0, 0, GetParam().orientation, 4, 2, 1, 4);
    TestImage::Box navy;
    for (const TPoint& p : img.PixelsNot()) {
        if (img.At(p.x, p.y) != clNavy) continue;
        navy.left = std::min(navy.left, p.x), navy.right = std::max(navy.right, p.x);
        navy.top = std::min(navy.top, p.y), navy.bottom = std::max(navy.bottom, p.y);
    }
    EXPECT_EQ(navy, GetParam().block);
    const TestImage::Box& b = GetParam().block;
    for (auto [x, y] :
         {std::pair{b.left, b.top}, {b.right, b.top}, {b.left, b.bottom}, {b.right, b.bottom}})
        EXPECT_EQ(img.At(x, y), clNavy) << "corner " << x << ", " << y;
    EXPECT_EQ(img.At(45, 50), clGreen) << "the link";
    EXPECT_EQ(img.At(67, 40), clGreen) << "hinge B";
    EXPECT_EQ(img.At(17, 60), clBlack) << "hinge A";
    EXPECT_EQ(img.canvas()->Pen->Color, clNavy) << "ends with the block's colour";
}

INSTANTIATE_TEST_SUITE_P(Orientations, SliderLinks,
                         ::testing::Values(SliderCase{1, {52, 32, 88, 48}},
                                           SliderCase{0, {52, 32, 88, 48}},
                                           SliderCase{-3, {52, 32, 88, 48}},
                                           SliderCase{2, {62, 22, 78, 58}},
                                           SliderCase{3, {62, 22, 78, 58}}));

// ---- Arc arrow ----

struct ArcCase {
    const char* name;
    int cx, cy, radius;
    double start, sweep, stretch;
    std::vector<TPoint> chords;             // from the start point to the end point
    std::vector<std::vector<TPoint>> head;  // the two strokes, when there is a head
};

class ArcArrows : public ::testing::TestWithParam<ArcCase> {
protected:
    void SetUp() override { drawing_test::ResetDrawingGlobals(); }
};

TEST_P(ArcArrows, DrawChordsAndHeadPixelForPixel) {
    const ArcCase& c = GetParam();
    TestImage actual(120, 80), expected(120, 80);
    DrawArcArrow(actual.get(), c.cx, c.cy, c.radius, c.start, c.sweep, c.stretch, 2);
    expected.canvas()->Pen->Color = clGreen;
    Polyline(expected, c.chords);
    for (const auto& stroke : c.head) Polyline(expected, stroke);
    EXPECT_EQ(actual.DifferencesFrom(expected), 0);
    EXPECT_EQ(actual.canvas()->Pen->Color, clGreen);
}

// Points worked out apart from the toolkit: (cx + trunc(cos a·r·stretch), cy − trunc(sin a·r)),
// one chord per five pixels of arc.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, ArcArrows,
    ::testing::Values(
        // 0.1 rad of radius 44 is less than one chord: a single line, no head.
        ArcCase{"TooSmallForAChord", 60, 40, 44, 0.0, 0.1, 1.0, {{104, 40}, {103, 36}}, {}},
        // Clockwise: the chords run below the centre, the head points back counter-clockwise.
        ArcCase{"Negative",
                60,
                20,
                44,
                0.0,
                -1.0,
                1.0,
                {{104, 20},
                 {103, 25},
                 {102, 30},
                 {100, 36},
                 {98, 41},
                 {95, 45},
                 {92, 49},
                 {88, 53},
                 {83, 57}},
                {{{83, 57}, {91, 53}}, {{83, 57}, {89, 50}}}},
        ArcCase{"PositiveStretched",
                60,
                40,
                25,
                -1.570796326794895,
                2.0,
                0.8661,
                {{60, 65},
                 {64, 64},
                 {68, 63},
                 {72, 60},
                 {75, 57},
                 {78, 53},
                 {80, 49},
                 {81, 44},
                 {81, 40},
                 {81, 35},
                 {79, 30}},
                {{{79, 30}, {83, 38}}, {{79, 30}, {80, 39}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
