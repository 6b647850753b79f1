// Speed of mekvin-kinematics: the window's whole redraw after one typed value (the check, the
// analysis, four pictures and the table at 1340 x 740), which must stay under 50 ms; and its
// parts and the A3 sheet for comparison.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "coursework/kinematics_window.h"
#include "coursework/plan_pictures.h"
#include "coursework/sheet.h"

namespace {

using namespace coursework;

// One change of the crank's length, as typed: everything on screen is drawn again.
void BM_CourseworkRedrawAfterTyping(benchmark::State& state) {
    KinematicsWindow window;
    window.resize(1340, 740);
    window.show();
    QApplication::processEvents();
    window.Edit(Field::Positions)->setText(QString::number(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        window.Edit(Field::Crank)
            ->setText(++i % 2 ? QStringLiteral("0,11") : QStringLiteral("0,1"));
        benchmark::DoNotOptimize(window.Current());
    }
    if (!window.Current()) state.SkipWithError("the values were refused");
}
BENCHMARK(BM_CourseworkRedrawAfterTyping)->Arg(12)->Arg(36)->Unit(benchmark::kMillisecond);

void BM_CourseworkAnalysis(benchmark::State& state) {
    MechanismInput in;
    in.positions = int(state.range(0));
    in.points = DefaultPoints(in.kind);
    for (auto _ : state) {
        const Analysis an = Analyse(in);
        benchmark::DoNotOptimize(an.positions.data());
        benchmark::DoNotOptimize(Revolution(an).data());
    }
}
BENCHMARK(BM_CourseworkAnalysis)->Arg(12)->Arg(36)->Unit(benchmark::kMicrosecond);

void BM_CourseworkSheetPdf(benchmark::State& state) {
    MechanismInput in;
    in.points = DefaultPoints(in.kind);
    const Analysis an = Analyse(in);
    for (auto _ : state) benchmark::DoNotOptimize(SheetPdf(an, SheetOptions{}).size());
}
BENCHMARK(BM_CourseworkSheetPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
