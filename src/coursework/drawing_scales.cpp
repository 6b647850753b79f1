// The standard's series of scales.
#include "coursework/drawing_scales.h"

#include "coursework/linkage_input.h"

namespace coursework {

std::string DrawingScale::Text() const {
    return FormatNumberRu(paper) + ":" + FormatNumberRu(real);
}

const std::vector<DrawingScale>& StandardScales() {
    static const std::vector<DrawingScale> series{
        {100, 1}, {50, 1}, {40, 1}, {20, 1},  {10, 1},   {5, 1},   {4, 1},   {2.5, 1}, {2, 1},
        {1, 1},   {1, 2},  {1, 2.5}, {1, 4},  {1, 5},    {1, 10},  {1, 15},  {1, 20},  {1, 25},
        {1, 40},  {1, 50}, {1, 75},  {1, 100}, {1, 200}, {1, 400}, {1, 500}, {1, 800}, {1, 1000},
    };
    return series;
}

DrawingScale StandardScaleFor(double need) {
    for (const DrawingScale& s : StandardScales()) {
        // A relative margin, so that a need equal to a scale up to rounding keeps it.
        if (s.MetresPerMm() >= need * (1 - 1e-12)) return s;
    }
    return StandardScales().back();
}

}  // namespace coursework
