// What the transfer-function window shows while it turns and after: every ordinate of both
// graphs from the window's slider-crank worked out here, the crank and the slider where the
// upright drawing puts them at every position, and the line styles, widths and marks at the
// first positions and the last.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "drawing/colour_codes.h"
#include "state/shared_state.h"
#include "support/program_fixture.h"
#include "transfer/transfer_window.h"

namespace {

using headless::When;

// ---- The window's slider-crank (crank 50, rod 150, no offset, in pixels) ----

constexpr double kStep = 6.28318530717958 / 90;  // one position, radians
constexpr double kPi = 3.14159265358979;

// The model's crank angle is φ − π, so that the crank points down at φ = 0.
double ModelAngle(int i) {
    return i * kStep - kPi;
}
// The slider's distance from O along the guide, and the rod's angle, from the links' lengths.
double SliderTravel(double d) {
    return 50 * std::cos(d) + std::sqrt(150.0 * 150 - 2500 * std::sin(d) * std::sin(d));
}
double RodAngle(double d) {
    return std::atan2(-50 * std::sin(d), SliderTravel(d) - 50 * std::cos(d));
}
// A derivative by a central difference; with ω = 1 it is the rate in time.
double Rate(const std::function<double(double)>& f, double d) {
    const double h = 1e-6;
    return (f(d + h) - f(d - h)) / (2 * h);
}

// The values a truncation toward zero may give: the one, or both neighbours when the value lies
// within 1e-6 of a whole number (the model's rounding decides those).
std::vector<int> Truncations(double v) {
    const double r = std::round(v);
    if (r != 0 && std::fabs(v - r) < 1e-6) return {int(r) - (r > 0), int(r) + (r < 0)};
    return {int(std::trunc(v))};
}

bool OneOf(int value, const std::vector<int>& allowed) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// Mode 1: the slider's travel from its lowest pixel row and the velocity analogue; mode 0: twice
// the rod angle in degrees and the transfer ratio times 150.
std::vector<int> ExpectedUpper(int mode, int i, int lowestRow) {
    const double d = ModelAngle(i);
    if (mode == 0) return Truncations(2 * RodAngle(d) * 180 / kPi);
    std::vector<int> r;
    for (int travel : Truncations(SliderTravel(d))) r.push_back(travel - lowestRow);
    return r;
}
std::vector<int> ExpectedLower(int mode, int i) {
    const double d = ModelAngle(i);
    if (mode == 0) return Truncations(Rate(RodAngle, d) * 150);
    return Truncations(Rate(SliderTravel, d));
}

// ---- The layout at the design size 1072 × 499 ----

constexpr int kPivotX = 268, kPivotY = 249, kGraphLeft = 418, kGraphWidth = 604, kDx = 6;
constexpr int kUpperAxis = 149, kLowerAxis = 318;

struct Px {
    int x, y;
};

// Upright: a model point (x, y) is drawn at (O.x − 0.8661·y, O.y − x), both truncated.
Px CrankPin(int i) {
    const double d = ModelAngle(i);
    return {kPivotX + int(std::trunc(-0.8661 * 50 * std::sin(d))),
            kPivotY - int(std::trunc(50 * std::cos(d)))};
}
Px Slider(int i) {
    return {kPivotX, kPivotY - int(std::trunc(SliderTravel(ModelAngle(i))))};
}

// ---- Looking at the picture ----

class Picture {
public:
    explicit Picture(TImage* image) : image_(image) {}
    TColor At(int x, int y) const { return image_->Canvas->GetPixel(x, y); }
    // A pixel of the colour within one pixel of (x, y): a line of width 2 covers its centre
    // line's pixels within one pixel however its ends and sides are rasterised.
    bool Near(int x, int y, TColor c) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (At(x + dx, y + dy) == c) return true;
        return false;
    }
    // A hinge: its 3 × 3 white middle and the middles of its ring's sides in black.
    bool HingeAt(Px p) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (At(p.x + dx, p.y + dy) != clWhite) return false;
        return At(p.x - 3, p.y) == clBlack && At(p.x + 3, p.y) == clBlack &&
               At(p.x, p.y - 3) == clBlack && At(p.x, p.y + 3) == clBlack;
    }
    // The runs of the colour along a row or a column, from one end to the other; the first and
    // the last are left out, as the stretch may cut them.
    std::vector<int> Runs(Px from, Px to, TColor c) const {
        std::vector<int> runs;
        int run = 0;
        const int n = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        for (int k = 0; k <= n; ++k) {
            const int x = from.x + (to.x - from.x) * k / n, y = from.y + (to.y - from.y) * k / n;
            if (At(x, y) == c) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
        if (!runs.empty()) runs.erase(runs.begin());
        return runs;
    }
    // How many pixels of the colour a row holds from x1 to x2, or a column from y1 to y2.
    int CountInRow(int y, int x1, int x2, TColor c) const {
        int n = 0;
        for (int x = x1; x <= x2; ++x) n += At(x, y) == c;
        return n;
    }
    int CountInColumn(int x, int y1, int y2, TColor c) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y) n += At(x, y) == c;
        return n;
    }
    // The large Greek φ of the bitmap font at a label's (x, y): column g (1 to 10) paints bit k
    // of its word at (x + g, y + 1 + k).
    bool LargePhiAt(int x, int y, TColor c) const {
        static const std::uint16_t phi[10] = {0x03C, 0x07E, 0x042, 0x040, 0x3FC,
                                              0x3FE, 0x042, 0x042, 0x07E, 0x03C};
        for (int g = 1; g <= 10; ++g)
            for (int k = 0; k < 10; ++k)
                if (((phi[g - 1] >> k) & 1) && At(x + g, y + 1 + k) != c) return false;
        return true;
    }

private:
    TImage* image_;
};

// Dashes: long runs (at least 6 pixels) and short ones (at most 4); a pattern of n shorts after
// each long one, none of any other length, and at least two periods of it.
bool Dashes(const std::vector<int>& runs, int shortsPerLong) {
    int longs = 0, shorts = 0, sinceLong = -1;
    for (int r : runs) {
        if (r >= 6 && r <= 12) {
            if (sinceLong >= 0 && sinceLong != shortsPerLong) return false;
            ++longs;
            sinceLong = 0;
        } else if (r >= 1 && r <= 4) {
            ++shorts;
            if (sinceLong >= 0) ++sinceLong;
        } else {
            return false;
        }
    }
    return longs >= 2 && shorts >= 2 * shortsPerLong;
}

std::string Show(const std::vector<int>& runs) {
    std::ostringstream s;
    for (int r : runs) s << r << " ";
    return s.str();
}

class TransferPictureTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        MakeDataFolder();
    }
    TImage* Plot() const { return frmPereFuncA->ImgP; }

    // Opens the window in the mode, fills both arrays with a value no position gives, and
    // starts a full run; check runs at the pump after each position is drawn, with its index.
    void RunFully(int mode, std::function<void(int)> check = nullptr) {
        driver().Do([mode] {
            TransferMode = mode;
            frmPereFuncA->ShowModal();
        });
        driver().Do([] {
            std::fill(std::begin(UpperCurve), std::end(UpperCurve), kSentinel);
            std::fill(std::begin(LowerCurve), std::end(LowerCurve), kSentinel);
        });
        driver().ChooseMenu("StartPerFu");
        driver().Do([] {}, When::AtPump);  // the pump of the menu's change to "Cтoп"
        for (int i = 0; i <= 90; ++i)
            driver().Do(
                [check, i] {
                    if (check) check(i);
                },
                When::AtPump);
    }
    static constexpr int kSentinel = -7777;
};

class EveryPosition : public TransferPictureTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryPosition, IsStoredAndPlottedFromTheFirstToTheLast) {
    const int mode = GetParam();
    int upperAxis = 0, lowerAxis = 0;
    RunFully(mode);
    driver().Do([&] {
        upperAxis = UpperAxisY;
        lowerAxis = LowerAxisY;
    });
    driver().CloseWindow("frmPereFuncA");
    RunProgram();
    ASSERT_EQ(upperAxis, kUpperAxis);
    ASSERT_EQ(lowerAxis, kLowerAxis);
    // The slider's lowest row is its row at position 0: 100 pixels above O.
    const int lowest = kPivotY - kUpperAxis;
    Picture picture(Plot());
    for (int j = 0; j <= 90; ++j) {
        SCOPED_TRACE("position " + std::to_string(j));
        EXPECT_TRUE(OneOf(UpperCurve[j], ExpectedUpper(mode, j, lowest))) << UpperCurve[j];
        EXPECT_TRUE(OneOf(LowerCurve[j], ExpectedLower(mode, j))) << LowerCurve[j];
        // The curves pass through every stored point: the upper one black, the lower one red.
        const int x = kGraphLeft + j * kDx;
        EXPECT_TRUE(picture.Near(x, kUpperAxis - UpperCurve[j], clBlack));
        EXPECT_TRUE(picture.Near(x, kLowerAxis - LowerCurve[j], clRed));
    }
    // Beyond the last point, nothing of the lower curve.
    EXPECT_EQ(picture.CountInColumn(kGraphLeft + 91 * kDx, kLowerAxis - 80, kLowerAxis + 80, clRed),
              0);
}

INSTANTIATE_TEST_SUITE_P(BothModes, EveryPosition, ::testing::Values(1, 0), [](const auto& info) {
    return info.param == 1 ? "TransferFunction" : "TransferRatio";
});

TEST_F(TransferPictureTest, TheCrankAndTheSliderStandWhereTheUprightDrawingPutsThemEveryTime) {
    std::vector<std::string> wrong;
    // In the ratio mode nothing is drawn over the hinges (the projection marker of the other
    // mode starts at B's middle).
    RunFully(0, [&](int i) {
        Picture picture(Plot());
        const Px a = CrankPin(i), b = Slider(i);
        // The subscript of φ₁ (8 points, 12 pixels right of O and 35 below) covers A's hinge at
        // positions 5 to 7.
        const bool underLabel = a.x >= kPivotX + 12 && a.x < kPivotX + 28 && a.y > kPivotY + 26;
        if (!underLabel && !picture.HingeAt(a))
            wrong.push_back("A at " + std::to_string(i) + ": " + std::to_string(a.x) + ", " +
                            std::to_string(a.y));
        if (!picture.HingeAt(b))
            wrong.push_back("B at " + std::to_string(i) + ": " + std::to_string(b.y));
    });
    driver().CloseWindow("frmPereFuncA");
    RunProgram();
    for (const auto& w : wrong) ADD_FAILURE() << w;
    // A quarter turn on, the crank points right (x grows), three quarters on, left.
    EXPECT_GT(CrankPin(22).x, kPivotX + 40);
    EXPECT_LT(CrankPin(68).x, kPivotX - 40);
}

// The styles, widths and marks of one position in mode 1; failures are collected in wrong.
void CheckMarks(const Picture& p, int i, std::vector<std::string>& wrong) {
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) wrong.push_back("position " + std::to_string(i) + ": " + what);
    };
    const TColor olive = ColorOfIndex(3), green = ColorOfIndex(2);
    const Px b = Slider(i);
    // The guide's axis, olive, dash-dot-dot, 1 pixel wide, from above the slider up to row 30.
    const auto guide = p.Runs({kPivotX, 31}, {kPivotX, b.y - 28}, olive);
    expect(Dashes(guide, 2), "guide axis runs " + Show(guide));
    expect(p.CountInRow(60, kPivotX - 3, kPivotX + 3, olive) <= 1, "guide axis one pixel wide");
    expect(p.At(kPivotX, 29) == clWhite, "guide axis ends at row 30");
    // The slider's outline, 3 pixels wide: its top side and its left side.
    expect(p.CountInColumn(b.x + 8, b.y - 28, b.y - 22, clBlack) == 3, "slider top 3 wide");
    expect(p.CountInRow(b.y + 10, b.x - 19, b.x - 11, clBlack) == 3, "slider side 3 wide");
    // The marker, olive dash-dot from B: along the slider's row while the slider is lowest.
    if (UpperCurve[i] == 0) {
        const auto marker = p.Runs({b.x + 20, b.y}, {kGraphLeft - 8, b.y}, olive);
        expect(Dashes(marker, 1), "marker runs " + Show(marker));
        expect(p.CountInColumn(b.x + 60, b.y - 3, b.y + 3, olive) <= 1, "marker 1 wide");
    }
    // The axes' heads: right along each x axis, up at the top of each y axis.
    for (int axis : {kUpperAxis, kLowerAxis})
        expect(p.At(kGraphLeft + kGraphWidth - 6, axis - 1) == clBlack &&
                   p.At(kGraphLeft + kGraphWidth - 8, axis + 2) == clBlack,
               "x axis head");
    for (int top : {40, kLowerAxis - 80})
        expect(p.At(kGraphLeft - 1, top + 5) == clBlack && p.At(kGraphLeft + 2, top + 8) == clBlack,
               "y axis head");
    // The crank's angle: a green arc of radius 25 (21 across) from straight down, from the
    // second position on; the zero line below O; φ₁ below it.
    const bool arcLeft = p.Near(kPivotX - 21, kPivotY, green);
    const bool arcBottom = p.Near(kPivotX, kPivotY + 25, green);
    if (i == 0) {
        expect(!arcLeft && !arcBottom, "no crank angle at the first position");
        expect(!p.LargePhiAt(kPivotX, kPivotY + 30, green), "no φ₁ at the first position");
    } else {
        expect(arcBottom, "crank angle arc starts straight down");
        expect(arcLeft == (i * kStep > 1.1 * kPi), "crank angle arc reaches left past 3/4 turn");
        expect(p.CountInColumn(kPivotX, kPivotY + 10, kPivotY + 27, green) >= 16, "zero line");
        expect(p.LargePhiAt(kPivotX, kPivotY + 30, green), "φ₁ under the zero line");
    }
    // The crank's angular velocity: a red arc of radius 40 (34 across) left of O, and ω₁.
    expect(p.Near(kPivotX - 34, kPivotY, clRed), "ω arc");
}

TEST_F(TransferPictureTest, LineStylesWidthsAndMarksAtTheFirstPositionsAndTheLast) {
    std::vector<std::string> wrong;
    std::vector<int> looked;
    RunFully(1, [&](int i) {
        if (i > 1 && i < 89) return;
        looked.push_back(i);
        Picture p(Plot());
        CheckMarks(p, i, wrong);
        if (i == 0 || i == 90) {
            // The links, 5 pixels wide: the rod straight up from O to the slider.
            const int row = kPivotY - 50;
            if (p.CountInRow(row, kPivotX - 6, kPivotX + 6, clBlack) != 5)
                wrong.push_back("rod width at " + std::to_string(i));
        }
    });
    driver().CloseWindow("frmPereFuncA");
    RunProgram();
    EXPECT_EQ(looked, (std::vector<int>{0, 1, 89, 90}));
    for (const auto& w : wrong) ADD_FAILURE() << w;
    // The curves, 2 pixels wide: where two neighbouring points of the lower curve are on one
    // row, the segment between them covers two rows.
    Picture p(Plot());
    int flat = 0;
    for (int j = 0; j < 90; ++j)
        if (LowerCurve[j] == LowerCurve[j + 1] && std::abs(LowerCurve[j]) > 3) {
            ++flat;
            EXPECT_EQ(p.CountInColumn(kGraphLeft + j * kDx + 3, kLowerAxis - LowerCurve[j] - 4,
                                      kLowerAxis - LowerCurve[j] + 4, clRed),
                      2)
                << j;
        }
    EXPECT_GE(flat, 2);
}

TEST_F(TransferPictureTest, TheRatioModesMarksAtTheFirstPositionsAndTheLast) {
    std::vector<std::string> wrong;
    RunFully(0, [&](int i) {
        if (i > 1 && i < 89) return;
        Picture p(Plot());
        const TColor green = ColorOfIndex(2);
        const Px b = Slider(i);
        // φ₂ above right of the slider, at the end of its arc from the guide; φ at the top of
        // the upper graph's axis.
        if (!p.LargePhiAt(b.x + 20, b.y - 44, green)) wrong.push_back("φ₂ at " + std::to_string(i));
        if (!p.LargePhiAt(kGraphLeft - 23, 40, green))
            wrong.push_back("φ label at " + std::to_string(i));
        // No projection marker in this mode: nothing olive along the slider's row.
        if (p.CountInRow(b.y, b.x + 20, kGraphLeft - 8, ColorOfIndex(3)) != 0)
            wrong.push_back("marker at " + std::to_string(i));
    });
    driver().CloseWindow("frmPereFuncA");
    RunProgram();
    for (const auto& w : wrong) ADD_FAILURE() << w;
}

}  // namespace
