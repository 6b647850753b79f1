// The cost of one crank-rotation frame (a full clear and the four-bar with both plans on a
// 959 × 476 image) beside the clear alone.
#include <benchmark/benchmark.h>

#include "kinematics/state_drawing.h"
#include "platform/vcl.h"

namespace {

TImage& RotationImage() {
    static TImage image;
    image.Width = 959;
    image.Height = 476;
    image.Canvas->Brush->Style = bsSolid;
    return image;
}

void BM_RotationClearOnly(benchmark::State& state) {
    TImage& image = RotationImage();
    for (auto _ : state) image.Canvas->FillRect(Rect(0, 0, 959, 476));
}
BENCHMARK(BM_RotationClearOnly)->Unit(benchmark::kMicrosecond);

void BM_RotationFrameFourBarBothPlans(benchmark::State& state) {
    TImage& image = RotationImage();
    int i = 0;
    for (auto _ : state) {
        image.Canvas->FillRect(Rect(0, 0, 959, 476));
        DrawFourBarState(&image, 3, 3, 1, 0, 4.0 * (i++ % 91), 1.0, 0.0);
    }
}
BENCHMARK(BM_RotationFrameFourBarBothPlans)->Unit(benchmark::kMicrosecond);

}  // namespace
