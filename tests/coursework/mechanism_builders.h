// Mechanisms for the tests, built from their dimensions and motion in one call.
#pragma once

#include "coursework/linkage_input.h"

namespace coursework_test {

using coursework::Assembly;
using coursework::MechanismInput;
using coursework::MechanismKind;
using coursework::StartKind;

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

}  // namespace coursework_test
