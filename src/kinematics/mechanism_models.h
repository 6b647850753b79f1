// The four-bar and slider-crank models: the crank pin's motion, the dimensions and the group calls.
#pragma once

// Four-bar linkage O-A-B-C (metres): crank OA, coupler AB, rocker BC, frame OC with C = (frame, 0).
extern double FourBarCrankLen;
extern double FourBarCouplerLen;
extern double FourBarRockerLen;
extern double FourBarFrameLen;

// Slider-crank of the main window (metres): crank OA, rod AB, slider guide y = -SliderOffset.
extern double SliderCrankLen;
extern double SliderRodLen;
extern double SliderOffset;

// The crank's angular velocity (rad/s) and angular acceleration (rad/s^2) in the lessons.
extern double CrankOmega;
extern double CrankEpsilon;

// A slider-crank dimension set passed explicitly, so that one window's set never reaches another.
struct SliderCrankDims {
    double crank;
    double rod;
    double offset;
};

// The transfer-function window's slider-crank, in pixels.
inline constexpr SliderCrankDims TransferWindowDims{50, 150, 0};

// Position, velocity and acceleration of the pin A of a crank of length l pivoted at the origin,
// at angleDeg degrees, turning with omega and eps.
void CrankPinMotion(double l, double angleDeg, double omega, double eps, double& xA, double& yA,
                    double& vxA, double& vyA, double& axA, double& ayA);

// Solves the four-bar at the crank angle angleDeg (degrees) for the crank's omega and eps;
// variant chooses the assembly as in SolveThreeHingeGroup. Outputs: coupler angle, angular
// velocity and acceleration, then the rocker's (phiBC the direction from B to C).
// Returns 0, or the group's 1 or 2 after showing its message once; then the outputs are
// whatever the group left in them and are not to be used.
int SolveFourBar(int variant, double angleDeg, double omega, double eps, double& phiAB,
                 double& omegaAB, double& epsAB, double& phiBC, double& omegaBC, double& epsBC);

// Solves the main window's slider-crank (the Slider* globals) at the crank angle angleDeg.
// Outputs: the rod's angle, angular velocity and acceleration, then the slider's position,
// velocity and acceleration along its guide. Returns 0, or the group's 3 or 4 after showing its
// message once; then the outputs are not to be used.
int SolveSliderCrank(double angleDeg, double omega, double eps, double& psi, double& omegaAB,
                     double& epsAB, double& xB, double& vB, double& aB);

// The same with an explicit dimension set; the globals are neither read nor written.
int SolveSliderCrank(const SliderCrankDims& dims, double angleDeg, double omega, double eps,
                     double& psi, double& omegaAB, double& epsAB, double& xB, double& vB,
                     double& aB);
