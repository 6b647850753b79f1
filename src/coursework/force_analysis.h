// Kinetostatic analysis of the student's mechanism at each position: the inertia forces and
// moments of links 2 and 3, the reactions in the pairs found group by group (the group 2-3, then
// the crank), and the balancing moment on the crank, from the crank's equilibrium and again by
// Zhukovsky's lever.
#pragma once

#include <string>
#include <vector>

#include "coursework/force_input.h"
#include "coursework/linkage_analysis.h"

namespace coursework {

struct Vec2 {
    double x = 0, y = 0;
};

// A force applied to the lever: the point's velocity (its place on the plan before the turn)
// and the force, with the name it has on the sheet ("G2", "Fи2", "M_и2" for a couple's force).
struct LeverForce {
    std::string name;
    Vec2 velocity;
    Vec2 force;
};

// One position. Forces in N, moments in N*m (counterclockwise positive), x and y in the
// mechanism's frame. R_ij is the force of link i on link j (0 the frame). The group's outer
// reactions are also given as components along the link (n, from the outer joint towards B)
// and across it (t, the link's direction turned by +90 degrees): R12 = n12 e_AB + t12 e_AB',
// R03 = n03 e_CB + t03 e_CB'; for the slider-crank R03 is across the guide (R03.x = 0).
struct ForceState {
    int index = 0;
    double phi1 = 0;
    bool working = false;  // the load acts at this position
    Vec2 S2, S3;           // the centres of mass (the slider's is B)
    Vec2 G2, G3;
    Vec2 Fi2, Fi3;  // the slider's Fi3 is along the guide (Fi3.y = 0)
    double Mi2 = 0, Mi3 = 0;
    Vec2 loadForce;         // on the slider
    double loadMoment = 0;  // on the rocker
    double n12 = 0, t12 = 0, n03 = 0, t03 = 0;
    Vec2 R12, R23, R03, R01;
    double Mbal = 0;       // from the crank's equilibrium
    double MbalLever = 0;  // by Zhukovsky's lever
    double differencePercent = 0;
    std::vector<LeverForce> lever;  // the forces on the lever, couples as pairs of forces
};

struct ForceAnalysis {
    ForceInput input;
    std::vector<ForceState> positions;  // in the order of the analysis' positions
    // Why the forces give no numbers (Russian, UTF-8): a force or moment that is not finite
    // (values too large for the computer's numbers). Then positions is empty.
    std::string failure;
};

// Whether the crank angle phi1 (degrees) lies on the working stroke: a stroke holds the
// extreme position it starts from, not the one it ends at.
bool OnWorkingStroke(const Analysis& analysis, WorkingStroke working, double phi1);

// The forces at one position of an analysed mechanism whose force data CheckForceInput accepts.
ForceState SolveForces(const Analysis& analysis, const ForceInput& forces, const PositionState& s);

// The forces at every position of the analysis, or a failure.
ForceAnalysis AnalyseForces(const Analysis& analysis, const ForceInput& forces);

}  // namespace coursework
