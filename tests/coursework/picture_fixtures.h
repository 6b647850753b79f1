// The mechanisms the picture tests draw, and the output of the command-line tools they read
// pictures with (pdfinfo, pdftotext, pdftoppm).
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "coursework/linkage_input.h"

namespace coursework_test {

// A four-bar with the rocker's pivot above and right of O.
inline coursework::MechanismInput FourBarSet() {
    coursework::MechanismInput in;
    in.crank = 0.08;
    in.coupler = 0.32;
    in.rocker = 0.25;
    in.pivotX = 0.3;
    in.pivotY = 0.35;
    in.points = coursework::DefaultPoints(in.kind);
    return in;
}

// An offset slider-crank turning clockwise.
inline coursework::MechanismInput SliderSet() {
    coursework::MechanismInput in;
    in.kind = coursework::MechanismKind::SliderCrank;
    in.crank = 0.1;
    in.coupler = 0.35;
    in.offset = 0.03;
    in.rpm = 120;
    in.clockwise = true;
    in.points = coursework::DefaultPoints(in.kind);
    return in;
}

inline std::string Output(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buf[4096];
    while (pipe && fgets(buf, sizeof buf, pipe.get())) out += buf;
    return out;
}

}  // namespace coursework_test
