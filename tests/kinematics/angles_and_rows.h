// What the kinematics tests share: π, angles compared across a wrap, and table rows named in
// test listings.
#pragma once

#include <cmath>
#include <numbers>
#include <ostream>

namespace {

constexpr double kPi = std::numbers::pi;

// Angle difference brought into (-pi, pi], so that directions can be compared across a wrap.
inline double AngleDiff(double a, double b) {
    return std::remainder(a - b, 2 * kPi);
}

// Shows a table row by its name in test listings.
template <typename Row>
requires requires(const Row& r) {
    r.name;
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

}  // namespace
