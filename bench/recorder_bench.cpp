// mekvin-record: the cost of recording the four-bar's rotation with both plans (91 positions)
// beside the same script played headless without recording, both in each iteration, and the
// sizes of the GIFs of the rotation and of the four-bar's velocity-plan lesson.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include <unistd.h>

#include "record_session.h"

namespace {

namespace fs = std::filesystem;

double Milliseconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

recorder::RecordOptions Options(const fs::path& output) {
    recorder::RecordOptions options;
    options.output = output.string();
    options.dataDir = MEKVIN_BENCH_PICTURES;
    return options;
}

std::string Script(const char* name) {
    return std::string(MEKVIN_BENCH_RECORDINGS) + "/" + name + ".txt";
}

void Record(benchmark::State& state, const char* name, bool compare) {
    const fs::path dir =
        fs::temp_directory_path() / ("mekvin-bench-rec-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path gif = dir / "out.gif";
    double played = 0, recorded = 0;
    recorder::RecordResult result;
    std::ostringstream err;
    for (auto _ : state) {
        if (compare) {
            recorder::RecordOptions play = Options(gif);
            play.record = false;
            played += Milliseconds([&] { recorder::RecordScript(Script(name), play, err); });
        }
        recorded +=
            Milliseconds([&] { result = recorder::RecordScript(Script(name), Options(gif), err); });
    }
    if (result.status != 0) state.SkipWithError(err.str().c_str());
    const double n = double(state.iterations());
    state.counters["frames"] = result.frames;
    state.counters["GIF_kB"] = double(fs::file_size(gif)) / 1000.0;
    state.counters["record_ms"] = recorded / n;
    if (compare) {
        state.counters["play_ms"] = played / n;
        state.counters["record/play"] = recorded / played;
    }
    fs::remove_all(dir);
}

void BM_RecordFourBarRotation(benchmark::State& state) {
    Record(state, "fourbar-rotation", true);
}
BENCHMARK(BM_RecordFourBarRotation)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RecordFourBarVelocityLesson(benchmark::State& state) {
    Record(state, "fourbar-velocity", false);
}
BENCHMARK(BM_RecordFourBarVelocityLesson)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
