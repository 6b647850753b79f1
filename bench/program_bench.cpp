// Speed of the whole program under the headless driver: start-up to exit, positions of the
// continuous crank rotation, a lesson's picture loaded, the settings file read, and the
// smallest picture file that asks for the largest decoded picture.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "app/mechanism_selection.h"
#include "app/program.h"
#include "platform/headless_driver.h"
#include "platform/picture.h"
#include "settings/settings_file.h"
#include "state/shared_state.h"

namespace {

namespace fs = std::filesystem;
using headless::When;

// A working folder of its own with a data folder holding the default settings file, entered
// for the benchmark's length.
class ScratchFolder {
public:
    ScratchFolder() : old_(fs::current_path()) {
        dir_ = fs::temp_directory_path() / ("mekvin-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "MekvinFiles");
        std::ofstream(dir_ / "MekvinFiles" / "Mekvin.sta")
            << "20 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n";
        fs::current_path(dir_);
    }
    ~ScratchFolder() {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    fs::path Data(const std::string& name) const { return dir_ / "MekvinFiles" / name; }

private:
    fs::path old_, dir_;
};

headless::Driver& driver() {
    return headless::Driver::Instance();
}

void FreshProgram() {
    Application->Reset();
    driver().Reset();
    ResetProgramState();
}

// Start-up (five windows, the settings file read) and exit with nothing done in between.
void BM_ProgramStartAndExit(benchmark::State& state) {
    ScratchFolder folder;
    for (auto _ : state) {
        FreshProgram();
        MekvinMain();
    }
    FreshProgram();
}
BENCHMARK(BM_ProgramStartAndExit)->Unit(benchmark::kMillisecond);

// Positions of the continuous rotation, each a full clear and drawing, per second; the
// argument is the rotation: 0 velocity plan, 1 acceleration plan, 2 both.
void BM_ContinuousRotationPositions(benchmark::State& state) {
    static const char* items[] = {"TurnPlanV_run", "TurnPlanA_run", "TurnPlanVA_run"};
    constexpr int kPositions = 200;
    ScratchFolder folder;
    for (auto _ : state) {
        FreshProgram();
        int pumps = 0;
        std::function<void()> look = [&] {
            if (++pumps < kPositions)
                driver().Do(look, When::AtPump);
            else
                driver().ChooseMenu("mStop", When::AtPump);
        };
        driver().ChooseMenu(items[state.range(0)]);
        driver().Do(look, When::AtPump);
        MekvinMain();
    }
    FreshProgram();
    state.SetItemsProcessed(state.iterations() * kPositions);
    state.SetLabel(items[state.range(0)]);
}
BENCHMARK(BM_ContinuousRotationPositions)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A lesson's picture, 959 × 476 at 24 bits, read into an image's picture.
void BM_PictureLoadLessonPage(benchmark::State& state) {
    ScratchFolder folder;
    const fs::path file = folder.Data("page.bmp");
    QImage image(959, 476, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(QString::fromStdString(file.string()), "BMP");
    TPicture picture;
    for (auto _ : state) {
        picture.LoadFromFile(file.string());
        benchmark::DoNotOptimize(picture.Bitmap->Bits());
    }
}
BENCHMARK(BM_PictureLoadLessonPage)->Unit(benchmark::kMicrosecond);

// A 64-byte run-length coded file whose header claims 16384 × 4096 pixels and whose data ends
// at once: accepted as a 64-Mpixel black picture by the loader's limits.
void BM_PictureLoadTinyFileClaimingTheLargestSize(benchmark::State& state) {
    ScratchFolder folder;
    const fs::path file = folder.Data("tiny.bmp");
    auto le = [](std::string& s, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 255);
    };
    std::string bmp = "BM";
    le(bmp, 64, 4), le(bmp, 0, 4), le(bmp, 62, 4);                       // file header
    le(bmp, 40, 4), le(bmp, 16384, 4), le(bmp, 4096, 4), le(bmp, 1, 2);  // info header
    le(bmp, 8, 2), le(bmp, 1, 4), le(bmp, 2, 4), le(bmp, 2835, 4), le(bmp, 2835, 4);
    le(bmp, 2, 4), le(bmp, 0, 4);
    le(bmp, 0, 4), le(bmp, 0xFFFFFF, 4);  // two palette colours
    bmp += std::string("\x00\x01", 2);    // end of the picture
    std::ofstream(file, std::ios::binary) << bmp;
    for (auto _ : state) {
        TPicture picture;
        bool loaded = true;
        try {
            picture.LoadFromFile(file.string());
        } catch (const std::exception&) {
            loaded = false;
        }
        state.SetLabel(loaded ? std::to_string(picture.Width()) + " x " +
                                    std::to_string(picture.Height()) + " loaded from 64 bytes"
                              : "refused");
    }
}
BENCHMARK(BM_PictureLoadTinyFileClaimingTheLargestSize)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_SettingsFileLoad(benchmark::State& state) {
    ScratchFolder folder;
    DataDir = fs::current_path().string() + "/MekvinFiles/";
    for (auto _ : state) benchmark::DoNotOptimize(LoadSettingsFile(0));
    DataDir.clear();
}
BENCHMARK(BM_SettingsFileLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
