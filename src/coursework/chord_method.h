// Graphical differentiation by the chord method, as the student differentiates a kinematic
// diagram: the chord between two neighbouring ordinates gives the derivative at the middle of
// their step.
#pragma once

#include <vector>

namespace coursework {

// The slopes of the chords of values taken at equal steps dt over one cycle that repeats: the
// k-th is (values[k + 1] - values[k]) / dt, the last closing the cycle onto values[0]. It
// belongs to the middle of its step.
std::vector<double> ChordSlopes(const std::vector<double>& values, double dt);

}  // namespace coursework
