// Kinematic analysis of the student's four-bar or slider-crank: every position, the extremes,
// the stroke or swing, the angle theta, K and the worst transmission or pressure angle.
#pragma once

#include <string>
#include <vector>

#include "coursework/linkage_input.h"

namespace coursework {

// A point's position (m), velocity (m/s) and acceleration (m/s^2).
struct PointMotion {
    double x = 0, y = 0, vx = 0, vy = 0, ax = 0, ay = 0;
    // The same motion in other units: positions times length, velocities times speed, ...
    PointMotion Scaled(double length, double speed, double acceleration) const;
    double Speed() const;
    double Acceleration() const;
};

// One position. Angles in degrees counterclockwise from the x axis in [0, 360); phi2 the
// direction A->B, phi3 the direction C->B (four-bar). omega in rad/s, eps in rad/s^2, positive
// counterclockwise. For the slider-crank sB, vB, aB are along the guide, positive to the right.
struct PositionState {
    int index = 0;
    double phi1 = 0;
    double phi2 = 0, omega2 = 0, eps2 = 0;
    double phi3 = 0, omega3 = 0, eps3 = 0;
    PointMotion A, B;
    std::vector<PointMotion> points;  // in the order of the input's points
    double sB = 0, vB = 0, aB = 0;
    // The transmission angle between AB and BC (four-bar) or the pressure angle between AB and
    // the guide (slider-crank), degrees in [0, 90].
    double forceAngle = 0;
};

// The extreme positions of the output link and the figures derived from them.
struct ExtremeFigures {
    double farCrank = 0, nearCrank = 0;    // crank angles, degrees in [0, 360)
    double farOutput = 0, nearOutput = 0;  // slider x (m) or rocker angle phi3 (degrees)
    double travel = 0;                     // stroke H (m) or swing angle (degrees)
    double farToNear = 0, nearToFar = 0;   // crank turns in its direction, degrees
    double theta = 0;                      // degrees, >= 0
    double K = 1;
    // Least transmission angle (four-bar) or greatest pressure angle (slider-crank), degrees,
    // and the crank angle where it occurs.
    double worstForceAngle = 0;
    double worstForceCrank = 0;
};

struct Analysis {
    MechanismInput input;
    double omega1 = 0;  // rad/s, negative for a clockwise crank
    ExtremeFigures extremes;
    std::vector<PositionState> positions;
    // Why the mechanism gives no numbers (Russian, UTF-8): a position the solvers refuse or a
    // value that is not finite. Then positions is empty; empty when every number is exact.
    std::string failure;
};

// The crank's angular velocity, rad/s, signed by its direction.
double CrankOmega1(const MechanismInput& input);

// Solves the mechanism at the crank angle phi1 (degrees). Returns 0, or the group solver's code
// when that angle cannot be solved (never for an input that CheckInput accepts).
int SolvePosition(const MechanismInput& input, double phi1, PositionState& out);

// The extremes of a checked input.
ExtremeFigures FindExtremes(const MechanismInput& input);

// The whole analysis of a checked input (CheckInput empty): positions 0 .. positions - 1, the
// crank turning from position 0 by 360 / positions degrees in its direction; or a failure.
Analysis Analyse(const MechanismInput& input);

// Brings an angle in degrees into [0, 360).
double NormalDegrees(double deg);

}  // namespace coursework
