// The four-bar and slider-crank models: crank pin motion, the group calls and their messages.
#include "kinematics/mechanism_models.h"

#include <cmath>

#include "kinematics/group_solvers.h"
#include "platform/show_message.h"

double FourBarCrankLen = 0.1;
double FourBarCouplerLen = 0.4;
double FourBarRockerLen = 0.3;
double FourBarFrameLen = 0.5;

double SliderCrankLen = 0.1;
double SliderRodLen = 0.4;
double SliderOffset = 0.02;

double CrankOmega = 1.0;
double CrankEpsilon = 0.0;

namespace {

// The students' message texts, byte for byte: the first two spell some letters with Latin
// look-alikes (H, e, o, p) and must stay so.

// AB, BC and AC cannot form a triangle.
const char* const kBadThreeHingeDims = "Ошибка в размерах 3-х шаpниpной СГ";
// A on C, or AB and BC in line.
const char* const kIndefiniteThreeHinge = "Heoпределённое положение 3-х шаpниpной СГ";
// The rod is beyond the jamming limit.
const char* const kRodJams = "Заклинивает шатун СГ шатун-ползун";
// The rod cannot reach the guide.
const char* const kRodSliderNotAssembled = "Механизм с СГ шатун-ползун не собирается";

}  // namespace

void CrankPinMotion(double l, double angleDeg, double omega, double eps, double& xA, double& yA,
                    double& vxA, double& vyA, double& axA, double& ayA) {
    const double phi = angleDeg * PiLiteral * (1.0 / 180);
    const double s = std::sin(phi);
    const double c = std::cos(phi);
    xA = l * c;
    yA = l * s;
    vxA = -l * omega * s;
    vyA = l * omega * c;
    axA = -l * eps * s - l * omega * omega * c;
    ayA = l * eps * c - l * omega * omega * s;
}

int SolveFourBar(int variant, double angleDeg, double omega, double eps, double& phiAB,
                 double& omegaAB, double& epsAB, double& phiBC, double& omegaBC, double& epsBC) {
    double xA, yA, vxA, vyA, axA, ayA;
    CrankPinMotion(FourBarCrankLen, angleDeg, omega, eps, xA, yA, vxA, vyA, axA, ayA);
    const int result =
        SolveThreeHingeGroup(variant, xA, yA, FourBarCouplerLen, FourBarRockerLen, FourBarFrameLen,
                             vxA, vyA, axA, ayA, phiAB, omegaAB, epsAB, phiBC, omegaBC, epsBC);
    if (result == 1) ShowMessage(kBadThreeHingeDims);
    if (result == 2) ShowMessage(kIndefiniteThreeHinge);
    return result;
}

int SolveSliderCrank(const SliderCrankDims& dims, double angleDeg, double omega, double eps,
                     double& psi, double& omegaAB, double& epsAB, double& xB, double& vB,
                     double& aB) {
    double xA, yA, vxA, vyA, axA, ayA;
    CrankPinMotion(dims.crank, angleDeg, omega, eps, xA, yA, vxA, vyA, axA, ayA);
    const int result = SolveRodSliderGroup(xA, yA, dims.rod, dims.offset, vxA, vyA, axA, ayA, psi,
                                           omegaAB, epsAB, xB, vB, aB);
    if (result == 3) ShowMessage(kRodJams);
    if (result == 4) ShowMessage(kRodSliderNotAssembled);
    return result;
}

int SolveSliderCrank(double angleDeg, double omega, double eps, double& psi, double& omegaAB,
                     double& epsAB, double& xB, double& vB, double& aB) {
    return SolveSliderCrank({SliderCrankLen, SliderRodLen, SliderOffset}, angleDeg, omega, eps, psi,
                            omegaAB, epsAB, xB, vB, aB);
}
