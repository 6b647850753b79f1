// Speed of the canvas: clearing an image (next to a memset of the same bytes), random clipped
// lines, a line across the whole int range, a not-xor vector drawn and undone, and one line of
// Cyrillic text.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/canvas.h"

namespace {

constexpr int kW = 959, kH = 476;  // the size of the lesson images

void BM_CanvasClearImage(benchmark::State& state) {
    TBitmap bm(kW, kH);
    TCanvas c(&bm);
    c.Brush->Color = clWhite;
    for (auto _ : state) {
        c.FillRect({0, 0, kW, kH});
        benchmark::DoNotOptimize(bm.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_CanvasClearImage);

// The floor for the clear: the same bytes (white is 0xFF in every byte) written by memset.
void BM_CanvasClearImageMemsetFloor(benchmark::State& state) {
    TBitmap bm(kW, kH);
    for (auto _ : state) {
        std::memset(bm.Bits(), 0xFF, std::size_t(kW) * kH * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(bm.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_CanvasClearImageMemsetFloor);

// 1000 lines with ends up to 300 pixels outside the image, so that many are clipped.
void BM_Canvas1000RandomLines(benchmark::State& state) {
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> x(-300, kW + 300), y(-300, kH + 300);
    std::vector<TPoint> ends(2000);
    for (TPoint& p : ends) p = {x(rng), y(rng)};
    TBitmap bm(kW, kH);
    TCanvas c(&bm);
    for (auto _ : state) {
        for (std::size_t i = 0; i < ends.size(); i += 2) {
            c.Pen->Color = RGBColor(int(i), int(i / 3), 100);
            c.MoveTo(ends[i].x, ends[i].y);
            c.LineTo(ends[i + 1].x, ends[i + 1].y);
        }
        benchmark::DoNotOptimize(bm.Bits());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Canvas1000RandomLines);

void BM_CanvasLineAcrossIntRange(benchmark::State& state) {
    TBitmap bm(kW, kH);
    TCanvas c(&bm);
    for (auto _ : state) {
        c.MoveTo(INT_MIN, 5);
        c.LineTo(INT_MAX, 5);
        benchmark::DoNotOptimize(bm.Bits());
    }
}
BENCHMARK(BM_CanvasLineAcrossIntRange);

// A moving vector of the plan lessons: a 2-pixel shaft and a two-line arrow head, drawn in
// not-xor mode and drawn again to remove it.
void BM_CanvasNotXorVectorDrawAndUndo(benchmark::State& state) {
    TBitmap bm(kW, kH);
    TCanvas c(&bm);
    c.Pen->Mode = pmNotXor;
    c.Pen->Color = clBlue;
    auto vector = [&] {
        c.Pen->Width = 2;
        c.MoveTo(200, 300);
        c.LineTo(520, 140);
        c.Pen->Width = 1;
        c.LineTo(503, 140);
        c.MoveTo(520, 140);
        c.LineTo(510, 154);
    };
    for (auto _ : state) {
        vector();
        vector();
        benchmark::DoNotOptimize(bm.Bits());
    }
}
BENCHMARK(BM_CanvasNotXorVectorDrawAndUndo);

void BM_CanvasTextOutCyrillicLine(benchmark::State& state) {
    TBitmap bm(kW, kH);
    TCanvas c(&bm);
    c.Font->Name = "Times New Roman";
    c.Font->Size = 13;
    c.Font->Style = TFontStyles() << fsBold;
    const String line = "Вычисляем нормальную составляющую ускорения точки B звена 2.";  // 60
    c.TextOut(10, 10, line);  // loads the fonts outside the timing
    for (auto _ : state) {
        c.TextOut(10, 200, line);
        benchmark::DoNotOptimize(bm.Bits());
    }
}
BENCHMARK(BM_CanvasTextOutCyrillicLine);

}  // namespace
