// The data of the force analysis of the student's mechanism: masses, moments of inertia, gravity,
// the useful-resistance load and its working stroke, and the checks of each value.
#pragma once

#include <string>
#include <vector>

#include "coursework/linkage_input.h"

namespace coursework {

// Standard gravity, m/s^2, acting along -y.
inline constexpr double kGravity = 9.81;

// The stroke on which the load of useful resistance acts: from the far extreme position of the
// output link to the near one, or back.
enum class WorkingStroke { FarToNear, NearToFar };

// Masses in kg, moments of inertia about the centres of mass in kg*m^2 (none for a slider), the
// load in N (a force along the guide on the slider) or N*m (a moment on the rocker), acting
// against the output link's motion on the working stroke and zero on the return stroke. The
// centres of mass are the points of interest named S2 (on AB) and S3 (on BC); the slider's is B.
struct ForceInput {
    double m2 = 2;
    double m3 = 3;
    double J2 = 0.03;
    double J3 = 0.02;
    double load = 100;
    bool gravity = true;
    WorkingStroke working = WorkingStroke::FarToNear;
};

// The names of the points of interest that are the centres of mass of links 2 and 3.
inline constexpr const char* kCentre2 = "S2";
inline constexpr const char* kCentre3 = "S3";

// The value a problem of the force data is about.
enum class ForceField { Mass2, Mass3, Inertia2, Inertia3, Load, Centres };

struct ForceProblem {
    ForceField field;
    std::string message;  // Russian, UTF-8
};

// Every problem of the force data of a mechanism; empty when the forces can be computed.
std::vector<ForceProblem> CheckForceInput(const ForceInput& forces,
                                          const MechanismInput& mechanism);

// The index of the point of interest that is link's centre of mass (2 or 3) in the input's
// points, or -1 (the slider's centre is B).
int CentreIndex(const MechanismInput& mechanism, int link);

}  // namespace coursework
