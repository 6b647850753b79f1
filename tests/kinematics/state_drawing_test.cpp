// The drawing of one position with its plans, checked against kinematics worked out here: the
// joints from the links' lengths alone, velocities and accelerations as differences of those
// positions, and the normal components from the relative speeds. Every plan vector is looked
// for in the picture by its colour, its shaft and the end its head stands at; every vector label
// by its bar, in the cell that the plan point's side of the pole gives.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "app/mechanism_selection.h"
#include "drawing/colour_codes.h"
#include "drawing/drawing_test_support.h"
#include "drawing/glyphs.h"
#include "drawing/labels.h"
#include "kinematics/group_solvers.h"
#include "kinematics/mechanism_models.h"
#include "kinematics/state_drawing.h"
#include "state/shared_state.h"

namespace {

using drawing_test::TestImage;

// ---- Kinematics of the two mechanisms, from their dimensions only ----

struct Vec {
    double x = 0, y = 0;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
    Vec operator*(double k) const { return {x * k, y * k}; }
    double Length() const { return std::hypot(x, y); }
};

enum class Mech { FourBar, SliderCrank };

Vec CrankPin(double phi) {
    return Vec{std::cos(phi), std::sin(phi)} * 0.1;
}

// B of the four-bar: where the circles of the coupler (0.4 about A) and the rocker (0.3 about
// C) meet, on the left of the line from A to C in variant 1 (above the frame line at 0°), on
// its right in variant 2. B of the slider-crank: 0.4 from A on the guide y = −0.02, right of A.
Vec JointB(Mech mech, double phi, int variant) {
    const Vec a = CrankPin(phi);
    if (mech == Mech::SliderCrank) {
        const double dy = a.y + 0.02;
        return {a.x + std::sqrt(0.16 - dy * dy), -0.02};
    }
    const Vec c{0.5, 0}, ac = c - a;
    const double d = ac.Length();
    const double along = (0.16 - 0.09 + d * d) / (2 * d);
    const double across = std::sqrt(0.16 - along * along);
    const Vec u = ac * (1 / d), left{-u.y, u.x};
    return a + u * along + left * (variant == 1 ? across : -across);
}

struct Motion {
    Vec pos, vel, acc;
};

// Velocity and acceleration of a point moving with the crank angle: central differences of its
// positions, times ω, and ω² plus ε for the acceleration. Their errors (about 1e-9 m/s and
// 1e-8 m/s²) are far below a hundredth of a pixel at the scales used here.
template <typename Position>
Motion Differentiate(Position position, double phi, double omega, double epsilon) {
    const double h1 = 1e-5, h2 = 1e-4;
    const Vec d1 = (position(phi + h1) - position(phi - h1)) * (1 / (2 * h1));
    const Vec d2 = (position(phi + h2) - position(phi) * 2 + position(phi - h2)) * (1 / (h2 * h2));
    return {position(phi), d1 * omega, d2 * (omega * omega) + d1 * epsilon};
}

struct State {
    Motion a, b;
    Vec nBA;  // normal acceleration of B about A: from B toward A, |vB − vA|² / AB
    Vec nBC;  // normal acceleration of B about C: from B toward C, |vB|² / BC (four-bar only)
};

State Solve(Mech mech, double degrees, double omega, double epsilon, int variant = 1) {
    const double phi = degrees * M_PI / 180;
    State s;
    s.a = Differentiate(CrankPin, phi, omega, epsilon);
    s.b = Differentiate([=](double f) { return JointB(mech, f, variant); }, phi, omega, epsilon);
    const Vec ba = s.a.pos - s.b.pos, bc = Vec{0.5, 0} - s.b.pos;
    const double vRel = (s.b.vel - s.a.vel).Length();
    s.nBA = ba * (vRel * vRel / (ba.Length() * ba.Length()));
    const double vB = s.b.vel.Length();
    s.nBC = bc * (vB * vB / (bc.Length() * bc.Length()));
    return s;
}

// ---- The picture's frame: the origin's pixel plus the truncated offset, y down ----

struct Px {
    int x = 0, y = 0;
    Px operator+(Px o) const { return {x + o.x, y + o.y}; }
    Px operator-(Px o) const { return {x - o.x, y - o.y}; }
    bool operator==(const Px&) const = default;
};

// The image and the settings of these tests: large scales so that every plan vector but the
// shortest normal components has a head, origins on whole pixels (fractions of a power of two).
constexpr int kWidth = 1600, kHeight = 1000;
const Px kCrankSupport{200, 500}, kVelocityPole{1100, 250}, kAccelerationPole{1100, 750};
constexpr double kScaleMech = 700, kScaleVel = 700, kScaleAcc = 350;

void UseTestSettings() {
    drawing_test::ResetDrawingGlobals();
    Settings.ScaleMech = kScaleMech;
    Settings.ScaleVel = kScaleVel;
    Settings.ScaleAcc = kScaleAcc;
    Settings.CrankPosX = 0.125;
    Settings.CrankPosY = 0.5;
    Settings.VelPoleX = 0.6875;
    Settings.VelPoleY = 0.25;
    Settings.AccPoleX = 0.6875;
    Settings.AccPoleY = 0.75;
}

// An offset truncated toward zero; an offset within 1e-4 of a whole pixel other than 0 could
// truncate either way with the model's rounding, so the cases below are chosen to have none.
int Offset(double v, double scale, bool& ambiguous) {
    const double o = v * scale;
    if (std::fabs(o) >= 0.5 && std::fabs(o - std::round(o)) < 1e-4) ambiguous = true;
    return int(std::trunc(o));
}

Px Map(Px origin, Vec v, double scale, bool& ambiguous) {
    return {origin.x + Offset(v.x, scale, ambiguous), origin.y - Offset(v.y, scale, ambiguous)};
}

// ---- What the picture should hold, element by element in drawing order ----

using PixelSet = std::set<std::pair<int, int>>;

// One thing drawn: the pixels that must have its colour where nothing drawn later covers them,
// the pixels of its head among those, the pixels that must not have its colour (where a
// reversed vector's head would be, or beside a label's bar), and every pixel it may paint,
// which hides the elements drawn before it.
struct Element {
    std::string name;
    TColor colour;
    PixelSet expect, head, absent, paints;
    double absentMax = 0;  // share of the absent pixels that may have the colour anyway
};

// The pixels of a line or a vector drawn through the canvas on a small image of its own and
// moved back into the picture's frame: the shape of lines and heads is the toolkit's, the ends
// are the kinematics'.
PixelSet Rasterise(Px tail, Px tip, int width, bool vector) {
    const int left = std::min(tail.x, tip.x) - 30, top = std::min(tail.y, tip.y) - 30;
    TestImage image(std::abs(tail.x - tip.x) + 61, std::abs(tail.y - tip.y) + 61);
    image.canvas()->Pen->Width = width;
    if (vector) {
        DrawVector(image.get(), tail.x - left, tail.y - top, tip.x - left, tip.y - top, 0, 15);
    } else {
        image.canvas()->MoveTo(tail.x - left, tail.y - top);
        image.canvas()->LineTo(tip.x - left, tip.y - top);
    }
    PixelSet set;
    for (const TPoint& p : image.PixelsNot()) set.insert({p.x + left, p.y + top});
    return set;
}

PixelSet Minus(const PixelSet& a, const PixelSet& b) {
    PixelSet r;
    for (const auto& p : a)
        if (!b.count(p)) r.insert(p);
    return r;
}

class Scene {
public:
    void Line(const std::string& name, Px from, Px to, int colour, int width) {
        const PixelSet line = Rasterise(from, to, width, false);
        elements_.push_back({name, ColorOfIndex(colour), line, {}, {}, line});
    }
    // A vector's head must stand at its tip: the pixels a head at its tail would add are
    // looked at too; up to a third of them may be covered by other strokes of its colour.
    void Vector(const std::string& name, Px tail, Px tip, int colour, int width) {
        const PixelSet all = Rasterise(tail, tip, width, true);
        const PixelSet shaft = Rasterise(tail, tip, width, false);
        const PixelSet reversed = Rasterise(tip, tail, width, true);
        elements_.push_back(
            {name, ColorOfIndex(colour), all, Minus(all, shaft), Minus(reversed, all), all, 0.3});
    }
    // A label's bar: nine pixels from (x − 1, y + 1), none of its colour just beside them. The
    // label may paint where the toolkit's DrawLabel paints it on an image of its own (its
    // letters and the white boxes of their text cells, as the brush is solid), and one pixel
    // around that.
    void Label(const std::string& name, Px at, int colour, const char* text, const char* sub,
               const char* sup = "") {
        Element e{name, ColorOfIndex(colour), {}, {}, {}, {}};
        for (int x = at.x - 1; x <= at.x + 7; ++x) e.expect.insert({x, at.y + 1});
        e.absent = {{at.x - 2, at.y + 1}, {at.x + 8, at.y + 1}};
        TestImage alone(100, 70);
        alone.Fill(clAqua);  // a colour no label has
        const Px origin{20, 30};
        DrawLabel(alone.get(), text, sub, sup, origin.x, origin.y, 14, 5, 2, 8, colour, 9, 1);
        for (const TPoint& p : alone.PixelsNot(clAqua))
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    e.paints.insert({at.x + p.x - origin.x + dx, at.y + p.y - origin.y + dy});
        elements_.push_back(e);
    }
    // The angle labels and readouts drawn last in the top-left corner.
    void Covered(const std::string& name, int right, int bottom) {
        Element e{name, clNone, {}, {}, {}, {}};
        for (int y = 0; y <= bottom; ++y)
            for (int x = 0; x <= right; ++x) e.paints.insert({x, y});
        elements_.push_back(e);
    }

    // Each element is where it should be: every pixel of it that nothing later covers has its
    // colour (nine in ten of its head's, the rasteriser's corners being shared with the shaft
    // of the next stroke), and its absent pixels, apart from those of other elements, mostly
    // do not. A vector moved by one pixel across its direction keeps at most half of its pixels.
    void CheckAgainst(TestImage& picture) const {
        // For each pixel: the last element that paints it and how many do.
        std::map<std::pair<int, int>, std::pair<std::size_t, int>> painters;
        for (std::size_t i = 0; i < elements_.size(); ++i)
            for (const auto& px : elements_[i].paints) {
                auto& [last, count] = painters[px];
                last = i;
                ++count;
            }
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            const Element& e = elements_[i];
            if (e.expect.empty()) continue;
            auto keep = [&](const PixelSet& set, bool byOthers) {
                PixelSet r;
                for (const auto& px : set) {
                    const auto it = painters.find(px);
                    const bool hidden = it != painters.end() &&
                                        (byOthers ? it->second.second > int(e.paints.count(px))
                                                  : it->second.first > i);
                    if (!hidden) r.insert(px);
                }
                return r;
            };
            const PixelSet shown = keep(e.expect, false), head = keep(e.head, false);
            const PixelSet absent = keep(e.absent, true);
            const double all = Share(picture, shown, e.colour);
            const double tip = Share(picture, head, e.colour);
            const double wrong = absent.empty() ? 0 : Share(picture, absent, e.colour);
            EXPECT_TRUE(all == 1 && (head.size() < 6 || tip >= 0.9) && wrong <= e.absentMax)
                << e.name << ": " << all << " of " << shown.size() << " shown pixels, " << tip
                << " of " << head.size() << " head pixels in its colour; " << wrong << " of "
                << absent.size() << " pixels where it must not be";
        }
    }

private:
    static double Share(TestImage& picture, const PixelSet& pixels, TColor colour) {
        if (pixels.empty()) return 1;
        int found = 0;
        for (auto [x, y] : pixels) found += picture.At(x, y) == colour;
        return double(found) / pixels.size();
    }
    std::vector<Element> elements_;
};

// ---- The cells of the labels ----

enum class Label { VelocityA, VelocityB, AccelerationA, AccelerationB };
const char* const kLabelNames[] = {"v_A", "v_B", "a_A", "a_B"};

// The side of the pole a plan point lies on, as the labels see it: left when its x is smaller,
// below when its y is larger (a point on the pole's row counts as above).
struct Cell {
    bool left = false, below = false;
    auto operator<=>(const Cell&) const = default;
};

// Where a label of a plan point goes: 16 pixels left of the point when the point lies left of
// its pole; 21 pixels above it, or 9 below it. The velocity of A goes below when cos φ < 0, the
// acceleration of A when sin φ ≥ 0.3 (then also 20 pixels right), the labels of B when b lies
// below its pole. Returns the label's place for a point at 'at' and the cell it was placed by.
std::pair<Px, Cell> LabelPlace(Label label, Px at, Px planPoint, Px pole, double degrees) {
    const double phi = degrees * M_PI / 180;
    Cell cell;
    cell.left = planPoint.x < pole.x;
    switch (label) {
        case Label::VelocityA:
            cell.below = std::cos(phi) < 0;
            break;
        case Label::AccelerationA:
            cell.below = std::sin(phi) >= 0.3;
            break;
        default:
            cell.below = planPoint.y > pole.y;
            break;
    }
    Px p{at.x - (cell.left ? 16 : 0), at.y + (cell.below ? 9 : -21)};
    if (label == Label::AccelerationA && cell.below) p.x += 20;
    return {p, cell};
}

// ---- One position drawn, and everything in it checked ----

// B's pixel. The slider-crank's B lies on the guide, 14 pixels below O; the model's y of B is
// −0.02 only up to rounding, and where it comes out a hair above, B is truncated to the row
// above the guide. Here the model's value (equal to ours within 1e-12) decides that row.
Px JointBPixel(Mech mech, double degrees, Vec b, bool& ambiguous) {
    if (mech == Mech::FourBar) return Map(kCrankSupport, b, kScaleMech, ambiguous);
    double x, y, vx, vy, ax, ay, psi, w, e, xB, vB, aB, bx, by, bvx, bvy, bax, bay;
    CrankPinMotion(SliderCrankLen, degrees, 1, 0, x, y, vx, vy, ax, ay);
    SolveSliderCrank(degrees, 1, 0, psi, w, e, xB, vB, aB);
    LinkPointMotion(SliderRodLen, 0, psi, w, e, x, y, vx, vy, ax, ay, bx, by, bvx, bvy, bax, bay);
    EXPECT_NEAR(by, b.y, 1e-12);
    return {kCrankSupport.x + Offset(b.x, kScaleMech, ambiguous),
            kCrankSupport.y - int(std::trunc(by * kScaleMech))};
}

struct Case {
    Mech mech;
    double degrees;
    int velocity, acceleration;  // the plan flags
    double omega, epsilon;
    int variant = 1;  // the four-bar's assembly: 1 with B left of the line from A to C
};

std::string Describe(const Case& c) {
    std::ostringstream s;
    s << (c.mech == Mech::FourBar ? "four-bar" : "slider-crank") << " at " << c.degrees
      << "°, plans " << c.velocity << "/" << c.acceleration << ", ω " << c.omega << ", ε "
      << c.epsilon << ", variant " << c.variant;
    return s.str();
}

class StateDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestSettings(); }
    void TearDown() override {
        drawing_test::ResetDrawingGlobals();
        MechType = 1;
    }

    // Draws the case and checks its plans' vectors, lines and labels in the order of
    // drawing; adds the cell of each label to seen.
    void Check(const Case& k, std::map<Label, std::set<Cell>>* seen = nullptr) {
        SCOPED_TRACE(Describe(k));
        MechType = k.mech == Mech::FourBar ? 1 : 2;
        TestImage picture(kWidth, kHeight);
        const int result = k.mech == Mech::FourBar
                               ? DrawFourBarState(picture.get(), k.velocity, k.acceleration,
                                                  k.variant, 0, k.degrees, k.omega, k.epsilon)
                               : DrawSliderCrankState(picture.get(), k.velocity, k.acceleration, 1,
                                                      0, k.degrees, k.omega, k.epsilon);
        ASSERT_EQ(result, 0);
        const State s = Solve(k.mech, k.degrees, k.omega, k.epsilon, k.variant);
        bool ambiguous = false;
        const Px A = Map(kCrankSupport, s.a.pos, kScaleMech, ambiguous);
        const Px B = JointBPixel(k.mech, k.degrees, s.b.pos, ambiguous);
        const Px p = kVelocityPole, q = kAccelerationPole;
        const Px va = Map(p, s.a.vel, kScaleVel, ambiguous);
        const Px vb = Map(p, s.b.vel, kScaleVel, ambiguous);
        const Px aa = Map(q, s.a.acc, kScaleAcc, ambiguous);
        const Px ab = Map(q, s.b.acc, kScaleAcc, ambiguous);
        const Px nba = Map(q, s.nBA, kScaleAcc, ambiguous) + (aa - q);
        const Px nbc = Map(q, s.nBC, kScaleAcc, ambiguous);
        ASSERT_FALSE(ambiguous) << "a point of this case lies on a pixel's edge";

        Scene scene;
        auto label = [&](Label l, const char* name, Px at, Px planPoint, Px pole, int colour) {
            const auto [place, cell] = LabelPlace(l, at, planPoint, pole, k.degrees);
            const bool velocity = l == Label::VelocityA || l == Label::VelocityB;
            const bool ofA = l == Label::VelocityA || l == Label::AccelerationA;
            scene.Label(name, place, colour, velocity ? "v" : "a", ofA ? "A" : "B");
            if (seen) (*seen)[l].insert(cell);
            return place;
        };
        if (k.velocity > 0) {
            scene.Line("v_BA, from a to b", va, vb, 3, 2);
            scene.Vector("v_A", p, va, 9, 2);
            scene.Vector("v_B", p, vb, 1, 2);
            scene.Vector("v_A at A", A, A + (va - p), 9, 1);
            scene.Vector("v_B at B", B, B + (vb - p), 1, 1);
            label(Label::VelocityA, "label v_A", va, va, p, 9);
            label(Label::VelocityA, "label v_A at A", A + (va - p), va, p, 9);
            label(Label::VelocityB, "label v_B", vb, vb, p, 1);
            label(Label::VelocityB, "label v_B at B", B + (vb - p), vb, p, 1);
        }
        if (k.acceleration > 0) {
            scene.Vector("a_A", q, aa, 9, 2);
            scene.Vector("a_B", q, ab, 1, 2);
            scene.Vector("a_n_BA, from a", aa, nba, 2, 2);
            scene.Line("a_t_BA, to b", nba, ab, 2, 2);
            if (k.mech == Mech::FourBar) {
                scene.Vector("a_n_BC", q, nbc, 5, 2);
                scene.Line("a_t_BC, to b", nbc, ab, 5, 2);
            }
            scene.Vector("a_A at A", A, A + (aa - q), 9, 1);
            scene.Vector("a_B at B", B, B + (ab - q), 1, 1);
            const Px at = label(Label::AccelerationA, "label a_A", aa, aa, q, 9);
            scene.Label("label a_n_BA", at + Px{-30, 12}, 2, "a", "BA", "n");
            label(Label::AccelerationA, "label a_A at A", A + (aa - q), aa, q, 9);
            label(Label::AccelerationB, "label a_B", ab, ab, q, 1);
            label(Label::AccelerationB, "label a_B at B", B + (ab - q), ab, q, 1);
        }
        scene.Covered("angle labels and readouts", 200, 72);
        scene.CheckAgainst(picture);
    }
};

// Angles that put the plan points on every side of their poles (the tests assert that).
const double kAngles[] = {10, 50, 80, 100, 130, 170, 200, 230, 260, 290, 320, 350};
// The crank turning either way, speeding up and slowing down. The four-bar's v_B is up-left or
// down-right of the pole only in its second assembly (B stays left of C, v_B is across BC).
const std::pair<double, double> kCrankMotions[] = {{2, 1}, {-1.5, 0.5}};

// The cells each label was placed by over all angles: left or right of the pole, above or below.
std::set<Cell> AllCells() {
    return {{false, false}, {false, true}, {true, false}, {true, true}};
}

TEST_F(StateDrawingTest, EveryPlanVectorAndLabelOfTheFourBarWhereItsKinematicsPutThem) {
    std::map<Label, std::set<Cell>> seen;
    for (double degrees : kAngles)
        for (auto [v, a] : {std::pair{3, 0}, {0, 3}, {3, 3}})
            for (auto [omega, epsilon] : kCrankMotions)
                for (int variant : {1, 2})
                    Check({Mech::FourBar, degrees, v, a, omega, epsilon, variant}, &seen);
    for (Label l : {Label::VelocityA, Label::VelocityB, Label::AccelerationA, Label::AccelerationB})
        EXPECT_EQ(seen[l], AllCells()) << kLabelNames[int(l)];
}

TEST_F(StateDrawingTest, EveryPlanVectorAndLabelOfTheSliderCrankWhereItsKinematicsPutThem) {
    std::map<Label, std::set<Cell>> seen;
    for (double degrees : kAngles)
        for (auto [v, a] : {std::pair{3, 0}, {0, 3}, {3, 3}})
            for (auto [omega, epsilon] : kCrankMotions)
                Check({Mech::SliderCrank, degrees, v, a, omega, epsilon}, &seen);
    for (Label l : {Label::VelocityA, Label::AccelerationA})
        EXPECT_EQ(seen[l], AllCells()) << kLabelNames[int(l)];
    // The slider's velocity and acceleration lie on the pole's row: their labels go above.
    for (Label l : {Label::VelocityB, Label::AccelerationB})
        EXPECT_EQ(seen[l], (std::set<Cell>{{false, false}, {true, false}})) << kLabelNames[int(l)];
}

// A hinge: its 3 × 3 white middle and the middles of its ring's sides.
::testing::AssertionResult HingeAt(TestImage& picture, const char* name, Px at) {
    int white = 0, ring = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) white += picture.At(at.x + dx, at.y + dy) == clWhite;
    for (Px d : {Px{-3, 0}, Px{3, 0}, Px{0, -3}, Px{0, 3}})
        ring += picture.At(at.x + d.x, at.y + d.y) == clBlack;
    if (white == 9 && ring == 4) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << name << " at (" << at.x << ", " << at.y << "): " << white << " of 9 white, " << ring
           << " of 4 ring";
}

// A support below a hinge: its ground line, rows 8 and 9 below the hinge's middle, 17 wide.
bool GroundLineBelow(TestImage& picture, Px at) {
    for (int y = at.y + 8; y <= at.y + 9; ++y)
        for (int x = at.x - 8; x <= at.x + 8; ++x)
            if (picture.At(x, y) != clBlack) return false;
    return true;
}

TEST_F(StateDrawingTest, TheMechanismsJointsSupportsGuideAndSlider) {
    for (double degrees : {100.0, 160.0, 200.0, 250.0}) {  // the block clear of the guide's ends
        SCOPED_TRACE(degrees);
        bool ambiguous = false;
        const Px O = kCrankSupport;
        {
            MechType = 1;
            TestImage picture(kWidth, kHeight);
            ASSERT_EQ(DrawFourBarState(picture.get(), 0, 0, 1, 0, degrees, 1, 0), 0);
            const State s = Solve(Mech::FourBar, degrees, 1, 0);
            const Px A = Map(O, s.a.pos, kScaleMech, ambiguous);
            const Px B = Map(O, s.b.pos, kScaleMech, ambiguous);
            const Px C = O + Px{350, 0};
            EXPECT_TRUE(HingeAt(picture, "O", O));
            EXPECT_TRUE(HingeAt(picture, "A", A));
            EXPECT_TRUE(HingeAt(picture, "C", C));
            EXPECT_TRUE(GroundLineBelow(picture, O));
            EXPECT_TRUE(GroundLineBelow(picture, C));
            EXPECT_EQ(picture.At(B.x, B.y), clBlack) << "B is a corner of the links, no hinge";
        }
        MechType = 2;
        TestImage picture(kWidth, kHeight);
        ASSERT_EQ(DrawSliderCrankState(picture.get(), 0, 0, 1, 0, degrees, 1, 0), 0);
        const State s = Solve(Mech::SliderCrank, degrees, 1, 0);
        const Px A = Map(O, s.a.pos, kScaleMech, ambiguous);
        const Px B = JointBPixel(Mech::SliderCrank, degrees, s.b.pos, ambiguous);
        ASSERT_FALSE(ambiguous);
        EXPECT_TRUE(HingeAt(picture, "O", O));
        EXPECT_TRUE(HingeAt(picture, "A", A));
        EXPECT_TRUE(HingeAt(picture, "B", B));
        EXPECT_TRUE(GroundLineBelow(picture, O));
        // The guide: y = −0.02 m is 14 pixels below O, from 70 to 350 pixels right of O, 3
        // pixels thick. Its ends are looked for within 2 pixels: a 3-pixel pen may end at its
        // end point or reach its half width beyond it, as the rasteriser caps it.
        const int gy = O.y + 14;
        int first = -1, last = -1;
        for (int x = O.x; x < O.x + 400; ++x)
            if (picture.At(x, gy) == clBlack && (x < B.x - 45 || x > B.x + 45)) {
                if (first < 0) first = x;
                last = x;
            }
        EXPECT_GE(first, O.x + 68);
        EXPECT_LE(first, O.x + 70);
        EXPECT_GE(last, O.x + 348);
        EXPECT_LE(last, O.x + 351);
        const int x = B.x + 60 < O.x + 340 ? B.x + 60 : B.x - 60;
        for (int dy = -2; dy <= 2; ++dy)
            EXPECT_EQ(picture.At(x, gy + dy), std::abs(dy) <= 1 ? clBlack : clWhite) << dy;
        // The block: 80 × 30 around B, outlined 3 pixels wide, white inside; its left side looked
        // at away from the rod.
        const int side = A.y > B.y ? -10 : 10;
        for (auto [dx, dy, colour] : {std::tuple{-40, side, clBlack},
                                      {-44, side, clWhite},
                                      {-36, side, clWhite},
                                      {20, -15, clBlack},
                                      {20, -19, clWhite},
                                      {20, -11, clWhite},
                                      {20, 14, clBlack},
                                      {20, 18, clWhite},
                                      {39, -10, clBlack},
                                      {43, -10, clWhite},
                                      {35, -10, clWhite}})
            EXPECT_EQ(picture.At(B.x + dx, B.y + dy), colour) << dx << ", " << dy;
    }
}

}  // namespace
