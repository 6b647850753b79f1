// Tests of the two animations on a backend that records every pump and wait.

// One pump and one tick wait per frame, each frame shown alone and removed again, the figure left
// drawn at its end, the end points reported, and the trail of glyphs a moving dyad leaves.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "drawing/animations.h"
#include "drawing/glyphs.h"
#include "drawing_test_support.h"
#include "recording_backend.h"

namespace {

using drawing_test::BackendEvent;
using drawing_test::RecordingBackend;
using drawing_test::TestImage;

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        drawing_test::ResetDrawingGlobals();
        backend().Reset();
    }
    void TearDown() override {
        backend().Reset();
        drawing_test::ResetDrawingGlobals();
    }
    static RecordingBackend& backend() { return RecordingBackend::Instance(); }

    // Per frame a pump, then the tick read and the wait of Slowdown from it; a last pump.
    static std::vector<BackendEvent> FrameEvents(int frames, std::uint32_t slowdown) {
        std::vector<BackendEvent> e;
        std::uint32_t clock = 0;
        for (int i = 0; i <= frames; ++i) {
            e.push_back({BackendEvent::Pump});
            e.push_back({BackendEvent::Ticks, clock});
            e.push_back({BackendEvent::Sleep, clock, slowdown});
            clock += slowdown + 1;
        }
        e.push_back({BackendEvent::Pump});
        return e;
    }
};

// The background a figure moves over: a blue bar that every frame crosses.
void DrawBackground(TestImage& img) {
    img.canvas()->Pen->Color = clBlue;
    img.canvas()->Pen->Width = 1;
    img.canvas()->MoveTo(20, 0);
    img.canvas()->LineTo(20, 39);
}

TEST_F(AnimationTest, SegmentShowsEachFrameAloneWhilePumpingOncePerFrame) {
    Settings.Slowdown = 7;
    TestImage img(60, 40);
    DrawBackground(img);
    // Frame i runs from (5 + 5i, 5 + 4i) to (15 + 5i, 5 + 4i); steps 5 and 4 are exact.
    std::vector<int> differences;
    backend().onPump = [&] {
        const int i = std::min(int(differences.size()), 4);
        TestImage expected(60, 40);
        DrawBackground(expected);
        expected.canvas()->Pen->Color = clRed;
        expected.canvas()->Pen->Mode = differences.size() <= 4 ? pmNotXor : pmCopy;
        expected.canvas()->MoveTo(5 + 5 * i, 5 + 4 * i);
        expected.canvas()->LineTo(15 + 5 * i, 5 + 4 * i);
        differences.push_back(img.DifferencesFrom(expected));
    };
    int outX2 = 0, outY2 = 0;
    AnimateSegment(img.get(), 0, 1, 9, 4, 5, 5, 15, 5, 25, 21, outX2, outY2);

    EXPECT_EQ(differences, std::vector<int>(6, 0)) << "pumps 0..4 show frames 0..4, the last "
                                                      "one the segment at its end";
    EXPECT_EQ(backend().events, FrameEvents(4, 7));
    EXPECT_EQ(outX2, 35);
    EXPECT_EQ(outY2, 21);
    EXPECT_EQ(img.canvas()->Pen->Mode, pmCopy);
    EXPECT_EQ(img.canvas()->Pen->Color, clRed);
}

TEST_F(AnimationTest, VectorFramesAreDrawnAsVectorsAndTheLastInCopyMode) {
    Settings.Slowdown = 3;
    TestImage img(60, 60);
    // Steps 4 and 2 per frame over 5 frames.
    std::vector<int> differences;
    const auto expectedFrame = [](int i, TPenMode mode) {
        auto expected = std::make_unique<TestImage>(60, 60);
        expected->canvas()->Pen->Mode = mode;
        expected->canvas()->Pen->Width = 2;
        DrawVector(expected->get(), 10 + 4 * i, 30 + 2 * i, 40 + 4 * i, 10 + 2 * i, 2, 15);
        return expected;
    };
    backend().onPump = [&] {
        const std::size_t n = differences.size();
        auto expected = expectedFrame(std::min(int(n), 5), n <= 5 ? pmNotXor : pmCopy);
        differences.push_back(img.DifferencesFrom(*expected));
    };
    int outX2 = 0, outY2 = 0;
    AnimateSegment(img.get(), 1, 2, 2, 5, 10, 30, 40, 10, 30, 40, outX2, outY2);

    EXPECT_EQ(differences, std::vector<int>(7, 0));
    EXPECT_EQ(backend().events, FrameEvents(5, 3));
    EXPECT_EQ(outX2, 60);
    EXPECT_EQ(outY2, 20);
    EXPECT_EQ(img.canvas()->Pen->Width, 2);
    EXPECT_EQ(img.canvas()->Pen->Mode, pmCopy);
}

struct EndCase {
    const char* name;
    int x1, y1, x2, y2, toX, toY, frames;
    int endX1, endY1, outX2, outY2;  // worked out apart from the toolkit
};

class SegmentEnds : public AnimationTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SegmentEnds, ReportWhereTheSecondPointReallyEnded) {
    const EndCase& c = GetParam();
    TestImage img(40, 40), expected(40, 40);
    int outX2 = -1, outY2 = -1;
    AnimateSegment(img.get(), 0, 1, 0, c.frames, c.x1, c.y1, c.x2, c.y2, c.toX, c.toY, outX2,
                   outY2);
    EXPECT_EQ(outX2, c.outX2);
    EXPECT_EQ(outY2, c.outY2);
    expected.canvas()->MoveTo(c.endX1, c.endY1);
    expected.canvas()->LineTo(c.outX2, c.outY2);
    EXPECT_EQ(img.DifferencesFrom(expected), 0) << "the segment left at its end";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SegmentEnds,
    ::testing::Values(
        // 1/49 summed 49 times is 0.9999999999999999: the second point, starting at 0, ends one
        // pixel short, while the first one, starting at 10, reaches 11.
        EndCase{"ShortAcross", 10, 5, 0, 5, 11, 5, 49, 11, 5, 0, 5},
        EndCase{"ShortDown", 5, 10, 5, 0, 5, 11, 49, 5, 11, 5, 0},
        EndCase{"OnePixelOverThreeFrames", 0, 0, 5, 5, 1, 0, 3, 1, 0, 6, 5},
        EndCase{"Backwards", 20, 20, 30, 25, 10, 12, 40, 10, 12, 20, 17},
        EndCase{"FramesBelowOneMoveInOneStep", 0, 0, 5, 5, 10, 0, 0, 10, 0, 15, 5},
        // Far outside the int range the end saturates; nothing of it is on the image.
        EndCase{"Saturated", 10, 10, 20, 10, INT_MAX, INT_MIN, 3, INT_MAX, INT_MIN, INT_MAX,
                INT_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- AnimateDyad ----

// Cells of the hinge ring other than its four corners: 1 ring, 0 fill.
void ExpectRing(TestImage& img, int x, int y, TColor ring, int firstRow = -3) {
    for (int dy = firstRow; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            if ((dx == -3 || dx == 3) && (dy == -3 || dy == 3)) continue;
            const bool inner = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
            EXPECT_EQ(img.At(x + dx, y + dy), inner ? clWhite : ring)
                << "ring at " << x << ", " << y << ", cell " << dx << ", " << dy;
        }
    }
}

// Each frame shows its links and glyphs while it waits and takes all of them away again: the
// picture that stays is exactly the final figure drawn on the erased start.
TEST_F(AnimationTest, DyadRemovesEachFramesLinksAndGlyphs) {
    Settings.Slowdown = 5;
    TestImage img(200, 150);
    // The figure on the picture: A (30, 60), B (60, 100), C (90, 40) under a support, D (100, 90).
    DrawDyad(img.get(), 30, 60, 60, 100, 90, 40, 100, 90, 0, 0, -1, 0, 2, 1, 4);
    // A moves to (70, 60): 10 pixels right per frame over 4 frames.
    struct Shown {
        TColor link, linkBefore, hingeA, hingeABefore, supportC, supportCBefore;
    };
    std::vector<Shown> atPump;
    backend().onPump = [&] {
        const int i = std::min(int(atPump.size()), 4), before = 10 * (i - 1);
        atPump.push_back({img.At(45 + 10 * i, 80), i > 0 ? img.At(45 + before, 80) : clWhite,
                          img.At(28 + 10 * i, 57), i > 0 ? img.At(28 + before, 57) : clWhite,
                          img.At(82 + 10 * i, 32), i > 0 ? img.At(82 + before, 32) : clWhite});
    };
    int bx = 0, by = 0, cx = 0, cy = 0;
    AnimateDyad(img.get(), 0, 1, 2, 4, 30, 60, 60, 100, 90, 40, 100, 90, 70, 60, bx, by, cx, cy);

    EXPECT_EQ(backend().events, FrameEvents(4, 5));
    ASSERT_EQ(atPump.size(), 6u);  // five frames and the pump after the last drawing
    for (std::size_t n = 0; n < 5; ++n) {
        SCOPED_TRACE("pump " + std::to_string(n));
        EXPECT_EQ(atPump[n].link, clGreen) << "this frame's link";
        EXPECT_EQ(atPump[n].hingeA, clSilver) << "this frame's hinge at A";
        EXPECT_EQ(atPump[n].supportC, clBlack) << "this frame's support above C";
        EXPECT_EQ(atPump[n].linkBefore, clWhite) << "the frame before's link";
        EXPECT_EQ(atPump[n].hingeABefore, clWhite) << "the frame before's hinge";
        EXPECT_EQ(atPump[n].supportCBefore, clWhite) << "the frame before's support";
    }
    EXPECT_EQ(bx, 100);
    EXPECT_EQ(by, 100);
    EXPECT_EQ(cx, 130);
    EXPECT_EQ(cy, 40);

    // The last frame in copy mode (links, hinge B, a light-grey support right of A, a black one
    // above C) and nothing else: the start and the frames between left no pixel.
    TestImage never(200, 150);
    DrawDyad(never.get(), 70, 60, 100, 100, 130, 40, 140, 90, 2, 15, -1, 0, 2, 1, 4);
    int differing = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) differing += img.At(x, y) != never.At(x, y);
    EXPECT_EQ(differing, 0);
    ExpectRing(img, 70, 60, clSilver);
    ExpectRing(img, 130, 40, clBlack, 0);
    EXPECT_EQ(img.canvas()->Pen->Mode, pmCopy);
}

TEST_F(AnimationTest, GroundedDyadIsErasedWithItsSupportAndEndsOnAPlainBlackHinge) {
    TestImage img(400, 350);
    DrawDyad(img.get(), 184, 238, 53, 300, 65, 176, 21, 290, 1, 0, -1, 0, 2, 4, 4);
    int bx = 0, by = 0, cx = 0, cy = 0;
    AnimateDyad(img.get(), 1, 4, 2, 40, 184, 238, 53, 300, 65, 176, 21, 290, 229, 85, bx, by, cx,
                cy);
    // 45 right and 153 up over 40 frames: 300 + 40 × (−3.825) is 147 in doubles.
    EXPECT_EQ(bx, 98);
    EXPECT_EQ(by, 147);
    EXPECT_EQ(cx, 110);
    EXPECT_EQ(cy, 23);
    for (int x = 176; x <= 192; ++x)
        EXPECT_EQ(img.At(x, 246), clWhite) << "the support under the start of A, column " << x;
    ExpectRing(img, 229, 85, clBlack);
    EXPECT_EQ(img.At(237, 85), clWhite) << "no support right of A";
    EXPECT_EQ(img.At(236, 93), clWhite) << "no support below A";
    EXPECT_EQ(img.At(110, 15), clBlack) << "the support above C";
}

TEST_F(AnimationTest, DyadReportsTheMovedHingesOfTheStructuralLesson) {
    TestImage img(400, 250);
    int bx = 0, by = 0, cx = 0, cy = 0;
    AnimateDyad(img.get(), 0, 4, 2, 40, 187, 88, 56, 151, 68, 25, 23, 140, 357, 88, bx, by, cx, cy);
    EXPECT_EQ(bx, 226);
    EXPECT_EQ(by, 151);
    EXPECT_EQ(cx, 238);
    EXPECT_EQ(cy, 25);
    EXPECT_EQ(img.At(357 + 8, 88), clSilver) << "the light-grey support right of A";
}

}  // namespace
