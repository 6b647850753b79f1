// Mechanisms and their force data for the tests, built from their dimensions, motion and
// masses in one call, and the named sets of parameterised tests.
#pragma once

#include <ostream>

#include "coursework/force_input.h"
#include "coursework/linkage_input.h"

namespace coursework_test {

using coursework::Assembly;
using coursework::ForceInput;
using coursework::MechanismInput;
using coursework::MechanismKind;
using coursework::StartKind;
using coursework::WorkingStroke;

// A mechanism of a parameterised test under its name, which gtest prints; the force data only
// for the force analysis.
struct NamedMechanism {
    const char* name;
    MechanismInput input;
    ForceInput forces{};
};

inline void PrintTo(const NamedMechanism& set, std::ostream* os) {
    *os << set.name;
}

inline MechanismInput FourBar(double a, double b, double c, double xC, double yC, Assembly assembly,
                              double rpm, bool clockwise, StartKind start, double startDeg = 0) {
    MechanismInput in;
    in.kind = MechanismKind::FourBar;
    in.crank = a;
    in.coupler = b;
    in.rocker = c;
    in.pivotX = xC;
    in.pivotY = yC;
    in.assembly = assembly;
    in.rpm = rpm;
    in.clockwise = clockwise;
    in.start = start;
    in.startAngleDeg = startDeg;
    return in;
}

inline MechanismInput Slider(double a, double b, double e, double rpm, bool clockwise,
                             StartKind start, double startDeg = 0) {
    MechanismInput in;
    in.kind = MechanismKind::SliderCrank;
    in.crank = a;
    in.coupler = b;
    in.offset = e;
    in.rpm = rpm;
    in.clockwise = clockwise;
    in.start = start;
    in.startAngleDeg = startDeg;
    return in;
}

inline ForceInput Forces(double m2, double m3, double J2, double J3, double load, bool gravity,
                         WorkingStroke working) {
    return ForceInput{m2, m3, J2, J3, load, gravity, working};
}

}  // namespace coursework_test
