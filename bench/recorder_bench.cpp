// mekvin-record: the processor time (of every thread) of recording the four-bar's rotation with
// both plans (91 positions) and its velocity lesson, in each format, beside the same script
// played headless without recording, both in each iteration, and the sizes of the files.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include <unistd.h>

#include "record_session.h"

namespace {

namespace fs = std::filesystem;

// Processor time of the whole process, all threads, in ms.
double ProcessMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Milliseconds(const std::function<void()>& run) {
    const double start = ProcessMs();
    run();
    return ProcessMs() - start;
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

void Record(benchmark::State& state, const char* name, const char* format) {
    const fs::path dir =
        fs::temp_directory_path() / ("mekvin-bench-rec-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / (std::string("out.") + format);
    double played = 0, recorded = 0;
    recorder::RecordResult result;
    std::ostringstream err;
    for (auto _ : state) {
        recorder::RecordOptions play = Options(out);
        play.record = false;
        played += Milliseconds([&] { recorder::RecordScript(Script(name), play, err); });
        recorded +=
            Milliseconds([&] { result = recorder::RecordScript(Script(name), Options(out), err); });
    }
    if (result.status != 0) state.SkipWithError(err.str().c_str());
    const double n = double(state.iterations());
    state.counters["frames"] = result.frames;
    state.counters["kB"] = double(fs::file_size(out)) / 1000.0;
    state.counters["play_cpu_ms"] = played / n;
    state.counters["record_cpu_ms"] = recorded / n;
    state.counters["record/play"] = recorded / played;
    fs::remove_all(dir);
}

void BM_RecordFourBarRotation(benchmark::State& state, const char* format) {
    Record(state, "fourbar-rotation", format);
}
BENCHMARK_CAPTURE(BM_RecordFourBarRotation, gif, "gif")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_RecordFourBarRotation, webp, "webp")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_RecordFourBarRotation, mp4, "mp4")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RecordFourBarVelocityLesson(benchmark::State& state, const char* format) {
    Record(state, "fourbar-velocity", format);
}
BENCHMARK_CAPTURE(BM_RecordFourBarVelocityLesson, gif, "gif")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_RecordFourBarVelocityLesson, webp, "webp")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_RecordFourBarVelocityLesson, mp4, "mp4")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
