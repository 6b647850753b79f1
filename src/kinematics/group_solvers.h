// Solvers for points fixed on links and for the rod-slider and three-hinge structural groups.
#pragma once

// The program's value of pi wherever it forms pi - x or converts degrees: this rounded literal,
// not the full-precision constant, used the same way throughout.
inline constexpr double PiLiteral = 3.14159265358979;

// Frame: x right, y up, angles counterclockwise from +x in radians. Lengths may be in any unit
// (metres in the main window, pixels in the transfer-function window). All functions are pure.

// Carries the point (u along the link, w to its left) of a link at angle phi whose reference joint
// is (x0, y0) into the fixed frame.
void LinkPointPosition(double u, double w, double phi, double x0, double y0, double& x, double& y);

// The same for position, velocity and acceleration of a link turning with omega and eps whose
// reference joint moves with (vx0, vy0) and (ax0, ay0).
void LinkPointMotion(double u, double w, double phi, double omega, double eps, double x0, double y0,
                     double vx0, double vy0, double ax0, double ay0, double& x, double& y,
                     double& vx, double& vy, double& ax, double& ay);

// Connecting rod AB (length L) driven at A, with the slider B on the guide y = -e to the right of
// A. Outputs: psi, omega, eps of the rod (psi is the direction from A to B, in [-pi/2, pi/2]) and
// the slider's position, velocity and acceleration along the guide. All six are always written.
// Returns 0 solved; 3 the rod is beyond the jamming limit (|yA + e| > 0.82 L), outputs from the
// true psi; 4 the rod cannot reach the guide (|yA + e| > L), outputs with psi = 0; 4 wins over 3.
// With a non-zero result the velocity and acceleration outputs are meaningless: where a divisor
// is exactly zero (a rod of zero length) 0 is written instead of dividing, so nothing traps.
int SolveRodSliderGroup(double xA, double yA, double L, double e, double vxA, double vyA,
                        double axA, double ayA, double& psi, double& omega, double& eps, double& xB,
                        double& vB, double& aB);

// Three-hinge group: link AB (driven at A) and link BC (C a fixed pivot at (xC, 0)) joined at B.
// variant <= 1 puts B on the left of the direction from A to C when xC >= 0, variant > 1 on the
// right; a negative xC mirrors the choice. phiAB is the direction from A to B and phiBC the
// direction from B to C, both in [-pi/2, 3pi/2].
// Returns 0 solved, all six outputs written;
//   1 AB, BC and AC cannot form a triangle: phiAB = phiBC = 0, the rest unchanged; or the squared
//     height rounds negative (a flat triangle): nothing written;
//   2 A coincides with C: phiAB = phiBC = 0, the rest unchanged; or AB and BC are in line: both
//     angles written, velocities and accelerations unchanged.
// A parallelogram linkage (|OA| = lBC and lAB = |xC|) in its flat positions is solved by taking
// the coupler as translating and the rocker as turning with the crank; there phiBC is the
// direction of OA and omegaBC is |vA| / lBC, negated when vyA has the sign of yA (vyA > 0 with
// yA >= 0, or vyA < 0 with yA < 0). Where a divisor is exactly zero (a link of zero length, A at
// the origin) 0 is written instead of dividing, so nothing traps; such outputs are meaningless.
int SolveThreeHingeGroup(int variant, double xA, double yA, double lAB, double lBC, double xC,
                         double vxA, double vyA, double axA, double ayA, double& phiAB,
                         double& omegaAB, double& epsAB, double& phiBC, double& omegaBC,
                         double& epsBC);
