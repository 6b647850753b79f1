// Drawing of one mechanism position: links, glyphs, both plans attached to the pole and to the
// joints, vector labels, the angle labels and their readouts.
#include "kinematics/state_drawing.h"

#include <charconv>
#include <cmath>

#include "drawing/colour_codes.h"
#include "drawing/colour_roles.h"
#include "drawing/glyphs.h"
#include "drawing/labels.h"
#include "drawing/pixel_math.h"
#include "drawing/plan_mappings.h"
#include "kinematics/group_solvers.h"
#include "kinematics/mechanism_models.h"
#include "state/settings_record.h"
#include "state/shared_state.h"

namespace {

constexpr int kHead = 15;

struct Pixel {
    int x = 0;
    int y = 0;
};

// J + (P − Z): a plan vector laid off from a joint.
Pixel Attach(Pixel joint, Pixel tip, Pixel pole) {
    return {ClampToInt(static_cast<long long>(joint.x) + tip.x - pole.x),
            ClampToInt(static_cast<long long>(joint.y) + tip.y - pole.y)};
}

void Vector(TImage* image, Pixel from, Pixel to, int colour) {
    DrawVector(image, from.x, from.y, to.x, to.y, colour, kHead);
}

void Line(TImage* image, Pixel from, Pixel to) {
    image->Canvas->MoveTo(from.x, from.y);
    image->Canvas->LineTo(to.x, to.y);
}

void VectorLabel(TImage* image, const char* text, const char* sub, const char* sup, int x, int y,
                 int colour) {
    DrawLabel(image, text, sub, sup, x, y, 14, 5, 2, 8, colour, 9, 1);
}

// The label's x: at the point, 16 pixels to the left when the plan point lies left of its pole.
int LabelX(Pixel at, Pixel planPoint, Pixel pole) {
    return planPoint.x < pole.x ? SubPixels(at.x, 16) : at.x;
}

// Velocity of A: above the point while cos φ ≥ 0, below it otherwise.
Pixel VelocityOfALabel(Pixel at, Pixel planPoint, Pixel pole, double phi) {
    return {LabelX(at, planPoint, pole),
            std::cos(phi) >= 0 ? SubPixels(at.y, 21) : AddPixels(at.y, 9)};
}

// Velocity and acceleration of B: below the point when the plan point lies below its pole.
Pixel PointBLabel(Pixel at, Pixel planPoint, Pixel pole) {
    return {LabelX(at, planPoint, pole),
            planPoint.y > pole.y ? AddPixels(at.y, 9) : SubPixels(at.y, 21)};
}

// Acceleration of A: above the point unless the crank points nearly down-left, then below it
// and 20 pixels to the right.
Pixel AccelerationOfALabel(Pixel at, Pixel planPoint, Pixel pole, double crankAngle) {
    Pixel p{LabelX(at, planPoint, pole), SubPixels(at.y, 21)};
    if (!(std::cos((crankAngle + 90) * PiLiteral / 180) > -0.3)) {
        p.y = AddPixels(at.y, 9);
        p.x = AddPixels(p.x, 20);
    }
    return p;
}

// A link angle in [0°, 360°).
double Degrees(double radians) {
    if (radians < 0) radians += 6.28318530717958;
    return radians * 180 * (1 / PiLiteral);
}

// "= 12.34 гр." with the point as decimal separator whatever the locale.
String Readout(double degrees) {
    char digits[64];
    auto result =
        std::to_chars(digits, digits + sizeof digits, degrees, std::chars_format::fixed, 2);
    return "= " + String(digits, result.ptr) + " гр.";
}

void AngleLabels(TImage* image) {
    DrawLabel(image, "j", "1", "", 4, 0, 14, 3, 0, 8, 1, 15, 0);
    DrawLabel(image, "j", "2", "", 4, 23, 14, 3, 0, 8, 1, 15, 0);
    if (MechType == 1 || MechType == 3 || MechType == 4)
        DrawLabel(image, "j", "3", "", 4, 46, 14, 3, 0, 8, 1, 15, 0);
}

struct PointMotion {
    double x, y, vx, vy, ax, ay;
};

// The velocity plan around its pole and attached to A and B.
void DrawVelocityPlan(TImage* image, int w, int h, Pixel A, Pixel B, const PointMotion& a,
                      const PointMotion& b, double phi) {
    Pixel p, va, vb;
    VelPlanToScreen(0, 0, w, h, p.x, p.y);
    VelPlanToScreen(a.vx, a.vy, w, h, va.x, va.y);
    VelPlanToScreen(b.vx, b.vy, w, h, vb.x, vb.y);
    image->Canvas->Pen->Width = 2;
    SetPenColorIndex(image, colour_role::kRelative.index);
    Line(image, va, vb);
    Vector(image, p, va, colour_role::kA.index);
    Vector(image, p, vb, colour_role::kB.index);
    image->Canvas->Pen->Width = 1;
    const Pixel atA = Attach(A, va, p), atB = Attach(B, vb, p);
    Vector(image, A, atA, colour_role::kA.index);
    Vector(image, B, atB, colour_role::kB.index);
    Pixel l = VelocityOfALabel(va, va, p, phi);
    VectorLabel(image, "v", "A", "", l.x, l.y, colour_role::kA.index);
    l = VelocityOfALabel(atA, va, p, phi);
    VectorLabel(image, "v", "A", "", l.x, l.y, colour_role::kA.index);
    l = PointBLabel(vb, vb, p);
    VectorLabel(image, "v", "B", "", l.x, l.y, colour_role::kB.index);
    l = PointBLabel(atB, vb, p);
    VectorLabel(image, "v", "B", "", l.x, l.y, colour_role::kB.index);
}

// The acceleration plan: A and B from the pole, the normal component of B about A laid off from
// a, and (for the four-bar) the normal component of B about C from the pole, each followed by
// the line of its tangential component to b; then the vectors attached to A and B.
void DrawAccelerationPlan(TImage* image, int w, int h, Pixel A, Pixel B, const PointMotion& a,
                          const PointMotion& b, double nBAx, double nBAy, const double* nBC,
                          double crankAngle) {
    Pixel q, qa, qb, nba, nbc;
    AccPlanToScreen(0, 0, w, h, q.x, q.y);
    AccPlanToScreen(a.ax, a.ay, w, h, qa.x, qa.y);
    AccPlanToScreen(b.ax, b.ay, w, h, qb.x, qb.y);
    AccPlanToScreen(nBAx, nBAy, w, h, nba.x, nba.y);
    nba = Attach(nba, qa, q);
    image->Canvas->Pen->Width = 2;
    SetPenColorIndex(image, colour_role::kRelative.index);
    Vector(image, q, qa, colour_role::kA.index);
    Vector(image, q, qb, colour_role::kB.index);
    Vector(image, qa, nba, colour_role::kNormalA.index);
    Line(image, nba, qb);
    if (nBC) {
        AccPlanToScreen(nBC[0], nBC[1], w, h, nbc.x, nbc.y);
        Vector(image, q, nbc, colour_role::kNormalC.index);
        Line(image, nbc, qb);
    }
    image->Canvas->Pen->Width = 1;
    const Pixel atA = Attach(A, qa, q), atB = Attach(B, qb, q);
    Vector(image, A, atA, colour_role::kA.index);
    Vector(image, B, atB, colour_role::kB.index);
    Pixel l = AccelerationOfALabel(qa, qa, q, crankAngle);
    VectorLabel(image, "a", "A", "", l.x, l.y, colour_role::kA.index);
    VectorLabel(image, "a", "BA", "n", SubPixels(l.x, 30), AddPixels(l.y, 12),
                colour_role::kNormalA.index);
    l = AccelerationOfALabel(atA, qa, q, crankAngle);
    VectorLabel(image, "a", "A", "", l.x, l.y, colour_role::kA.index);
    l = PointBLabel(qb, qb, q);
    VectorLabel(image, "a", "B", "", l.x, l.y, colour_role::kB.index);
    l = PointBLabel(atB, qb, q);
    VectorLabel(image, "a", "B", "", l.x, l.y, colour_role::kB.index);
}

void Readouts(TImage* image, double crankAngle, double linkAngle2, const double* linkAngle3) {
    image->Canvas->Font->Size = 14;
    image->Canvas->Font->Name = "Times New Roman";
    image->Canvas->TextOut(30, 4, Readout(crankAngle));
    image->Canvas->TextOut(30, 27, Readout(Degrees(linkAngle2)));
    if (linkAngle3 && (MechType == 1 || MechType == 3 || MechType == 4))
        image->Canvas->TextOut(30, 47, Readout(Degrees(*linkAngle3)));
}

}  // namespace

int DrawFourBarState(TImage* image, int velocityPlan, int accelerationPlan, int variant, int colour,
                     double crankAngle, double omega, double epsilon) {
    const int w = image->Width, h = image->Height;
    const double phi = crankAngle * PiLiteral * (1.0 / 180);
    PointMotion a{}, b{};
    CrankPinMotion(FourBarCrankLen, crankAngle, omega, epsilon, a.x, a.y, a.vx, a.vy, a.ax, a.ay);
    Pixel O, A, B, C;
    MechToScreen(0, 0, w, h, O.x, O.y);
    MechToScreen(a.x, a.y, w, h, A.x, A.y);
    MechToScreen(FourBarFrameLen, 0, w, h, C.x, C.y);
    double phiAB, omegaAB, epsAB, phiBC, omegaBC, epsBC;
    int result = SolveFourBar(variant, crankAngle, omega, epsilon, phiAB, omegaAB, epsAB, phiBC,
                              omegaBC, epsBC);
    if (result != 0) return result;
    LinkPointMotion(FourBarCouplerLen, 0, phiAB, omegaAB, epsAB, a.x, a.y, a.vx, a.vy, a.ax, a.ay,
                    b.x, b.y, b.vx, b.vy, b.ax, b.ay);
    MechToScreen(b.x, b.y, w, h, B.x, B.y);

    SetPenColorIndex(image, colour);
    image->Canvas->Pen->Width = Settings.LinkThickness;
    image->Canvas->MoveTo(O.x, O.y);
    image->Canvas->LineTo(A.x, A.y);
    image->Canvas->LineTo(B.x, B.y);
    image->Canvas->LineTo(C.x, C.y);
    const TColor ink = ColorOfIndex(colour);
    DrawGroundHinge(image, O.x, O.y, 1, ink, clWhite);
    DrawHinge(image, A.x, A.y, ink, clWhite);
    DrawGroundHinge(image, C.x, C.y, 1, ink, clWhite);

    if (velocityPlan > 0) DrawVelocityPlan(image, w, h, A, B, a, b, phi);
    if (accelerationPlan > 0) {
        const double nBAx = FourBarCouplerLen * omegaAB * omegaAB * std::cos(phiAB + PiLiteral);
        const double nBAy = FourBarCouplerLen * omegaAB * omegaAB * std::sin(phiAB + PiLiteral);
        const double nBC[2] = {FourBarRockerLen * omegaBC * omegaBC * std::cos(phiBC),
                               FourBarRockerLen * omegaBC * omegaBC * std::sin(phiBC)};
        DrawAccelerationPlan(image, w, h, A, B, a, b, nBAx, nBAy, nBC, crankAngle);
    }
    AngleLabels(image);
    Readouts(image, crankAngle, phiAB, &phiBC);
    return 0;
}

int DrawSliderCrankState(TImage* image, int velocityPlan, int accelerationPlan, int, int colour,
                         double crankAngle, double omega, double epsilon) {
    const int w = image->Width, h = image->Height;
    const double phi = crankAngle * PiLiteral * (1.0 / 180);
    PointMotion a{}, b{};
    CrankPinMotion(SliderCrankLen, crankAngle, omega, epsilon, a.x, a.y, a.vx, a.vy, a.ax, a.ay);
    Pixel O, A, B;
    MechToScreen(0, 0, w, h, O.x, O.y);
    MechToScreen(a.x, a.y, w, h, A.x, A.y);
    const int g = TruncToInt(SliderOffset * Settings.ScaleMech);
    double psi, omegaAB, epsAB, xB, vB, aB;
    int result = SolveSliderCrank(crankAngle, omega, epsilon, psi, omegaAB, epsAB, xB, vB, aB);
    if (result != 0) return result;
    LinkPointMotion(SliderRodLen, 0, psi, omegaAB, epsAB, a.x, a.y, a.vx, a.vy, a.ax, a.ay, b.x,
                    b.y, b.vx, b.vy, b.ax, b.ay);
    MechToScreen(b.x, b.y, w, h, B.x, B.y);

    TCanvas* canvas = image->Canvas;
    SetPenColorIndex(image, colour);
    canvas->Pen->Width = 3;
    canvas->MoveTo(AddPixels(O.x, 70), AddPixels(O.y, g));
    canvas->LineTo(AddPixels(O.x, 350), AddPixels(O.y, g));
    canvas->Rectangle(SubPixels(B.x, 40), SubPixels(B.y, 15), AddPixels(B.x, 40),
                      AddPixels(B.y, 15));
    canvas->Pen->Width = Settings.LinkThickness;
    canvas->MoveTo(O.x, O.y);
    canvas->LineTo(A.x, A.y);
    canvas->LineTo(B.x, B.y);
    const TColor ink = ColorOfIndex(colour);
    DrawGroundHinge(image, O.x, O.y, 1, ink, clWhite);
    DrawHinge(image, A.x, A.y, ink, clWhite);
    DrawHinge(image, B.x, B.y, ink, clWhite);

    if (velocityPlan > 0) DrawVelocityPlan(image, w, h, A, B, a, b, phi);
    if (accelerationPlan > 0) {
        const double nBAx = SliderRodLen * omegaAB * omegaAB * std::cos(psi + PiLiteral);
        const double nBAy = SliderRodLen * omegaAB * omegaAB * std::sin(psi + PiLiteral);
        DrawAccelerationPlan(image, w, h, A, B, a, b, nBAx, nBAy, nullptr, crankAngle);
    }
    AngleLabels(image);
    Readouts(image, crankAngle, psi, nullptr);
    return 0;
}
