// The scales of the drawing standard's series (reduction 1:2 ... 1:1000, natural 1:1,
// enlargement 2:1 ... 100:1) and the mechanism's scale named both ways: μl in m/mm and 1:2.
#pragma once

#include <string>
#include <vector>

namespace coursework {

struct DrawingScale {
    double paper = 1;  // mm on paper ...
    double real = 1;   // ... for this many mm of the mechanism
    // Metres of the mechanism per millimetre of paper.
    double MetresPerMm() const { return 0.001 * real / paper; }
    // "1:2", "1:1", "1:2,5", "2,5:1".
    std::string Text() const;
};

// The series from the largest enlargement to the largest reduction.
const std::vector<DrawingScale>& StandardScales();

// The largest scale of the series at which a length of needMetresPerMm fits: the first whose
// metres per millimetre are not below it (the largest reduction when none fits).
DrawingScale StandardScaleFor(double needMetresPerMm);

}  // namespace coursework
