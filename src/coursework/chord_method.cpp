// The chord method over a closed cycle.
#include "coursework/chord_method.h"

#include <cstddef>

namespace coursework {

std::vector<double> ChordSlopes(const std::vector<double>& values, double dt) {
    const std::size_t n = values.size();
    std::vector<double> out(n);
    for (std::size_t k = 0; k < n; ++k) out[k] = (values[(k + 1) % n] - values[k]) / dt;
    return out;
}

}  // namespace coursework
