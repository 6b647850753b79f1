// Real-window measurements of the program on the Qt backend, run by bench/run_all.sh:
//   wait SECONDS   processor time while a lesson waits for a step command
//   spin SECONDS   the same wait written as a loop over Application->ProcessMessages
//   pacing         a 41-frame animation at Slowdown 20 against the same at Slowdown 0
//   startup        time from the launch (MEKVIN_LAUNCHED_NS, the launcher's realtime clock in
//                  nanoseconds) to the main window's first exposure
// Each mode prints one line of figures and ends the program.
#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "first_exposure.h"
#include "app/main_window.h"
#include "app/program.h"
#include "drawing/animations.h"
#include "state/settings_record.h"

namespace {

double ProcessorSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A fresh working folder with an empty data folder, so that start-up writes its settings there.
void EnterScratchFolder() {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("mekvin-realwindow-" + std::to_string(::getpid()));
    fs::create_directories(dir / "MekvinFiles");
    fs::current_path(dir);
    std::atexit([] {
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(
            fs::temp_directory_path() / ("mekvin-realwindow-" + std::to_string(::getpid())), ec);
    });
}

void PrintShare(const char* what, double cpu, double wall) {
    std::printf("%s: %.1f ms of processor time in %.2f s, %.3f %% of one core\n", what, cpu * 1000,
                wall, 100 * cpu / wall);
}

// The step-by-step rotation waits at its first position; the measurement starts a second after
// the lesson began and lasts `seconds`, then Stop and the close box end the program.
int MeasureLessonWait(double seconds) {
    EnterScratchFolder();
    static double cpu0 = 0, wall0 = 0;
    QTimer::singleShot(500, Qt::PreciseTimer, [] { FrmTMM_Main->TurnPlanV_step->Click(); });
    QTimer::singleShot(1500, Qt::PreciseTimer, [] {
        cpu0 = ProcessorSeconds();
        wall0 = WallSeconds();
    });
    QTimer::singleShot(1500 + int(seconds * 1000), Qt::PreciseTimer, [] {
        // The rotation offers Stop while it waits; otherwise the lesson never started.
        PrintShare(FrmTMM_Main->mStop->Visible
                       ? "a lesson waiting for a step command"
                       : "the main window at rest (the lesson did not start)",
                   ProcessorSeconds() - cpu0, WallSeconds() - wall0);
        FrmTMM_Main->mStop->Click();
        QTimer::singleShot(0, [] { FrmTMM_Main->Close(); });
    });
    return MekvinMain();
}

class TFrmSpin : public TForm {
public:
    TImage* Img = Make<TImage>("Img");
    TFrmSpin() {
        Name = "FrmSpin";
        Caption = "Mekvin spin";
        SetClientSize(400, 300);
        Img->Width = 400;
        Img->Height = 300;
    }
};
TFrmSpin* FrmSpin = nullptr;

// The wait as a poll: the same window kept alive by calling ProcessMessages in a loop.
int MeasureSpinningPoll(double seconds) {
    Application->Initialize();
    Application->CreateForm(FrmSpin);
    FrmSpin->ShowAsMain();
    for (int i = 0; i < 50; ++i) Application->ProcessMessages();  // shown and painted
    const double cpu0 = ProcessorSeconds(), wall0 = WallSeconds();
    while (WallSeconds() - wall0 < seconds) Application->ProcessMessages();
    PrintShare("the same wait spinning on ProcessMessages", ProcessorSeconds() - cpu0,
               WallSeconds() - wall0);
    return 0;
}

// A vector carried across the image in 40 steps (41 frames), as the plan lessons carry them.
double AnimationSeconds(TImage* image, int slowdown) {
    Settings.Slowdown = slowdown;
    int endX = 0, endY = 0;
    const double t0 = WallSeconds();
    AnimateSegment(image, 1, 2, 9, 40, 182, 164, 80, 62, 700, 400, endX, endY);
    return WallSeconds() - t0;
}

// 41 frame waits of `interval` ticks alone, each started from a fresh tick count as a frame's.
double WaitsSeconds(std::uint32_t interval) {
    const double t0 = WallSeconds();
    for (int frame = 0; frame < 41; ++frame) WaitTickInterval(GetTickCount(), interval);
    return WallSeconds() - t0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int MeasurePacing() {
    Application->Initialize();
    Application->CreateForm(FrmSpin);
    FrmSpin->SetClientSize(959, 476);
    FrmSpin->Img->Width = 959;
    FrmSpin->Img->Height = 476;
    FrmSpin->ShowAsMain();
    for (int i = 0; i < 50; ++i) Application->ProcessMessages();
    std::vector<double> paced, unpaced, waits20, waits0;
    for (int run = 0; run < 7; ++run) {
        paced.push_back(AnimationSeconds(FrmSpin->Img, 20));
        unpaced.push_back(AnimationSeconds(FrmSpin->Img, 0));
        waits20.push_back(WaitsSeconds(20));
        waits0.push_back(WaitsSeconds(0));
    }
    const double t20 = Median(paced), t0 = Median(unpaced), target = 41 * 0.020;
    // The frames' own work: the animation at Slowdown 0 less its 41 shortest waits.
    const double drawing = t0 - Median(waits0);
    std::printf(
        "pacing of a 41-frame animation at Slowdown 20 (median of 7): %.1f ms; 41 x 20 ms + its "
        "drawing (%.1f ms) = %.1f ms (%+.2f %%); the same animation at Slowdown 0: %.1f ms, "
        "so the pacing adds %.1f ms (%+.2f %% against 41 x 20 ms); one frame wait of 20 ticks "
        "lasts %.2f ms\n",
        t20 * 1000, drawing * 1000, (target + drawing) * 1000,
        100 * (t20 - target - drawing) / (target + drawing), t0 * 1000, (t20 - t0) * 1000,
        100 * ((t20 - t0) - target) / target, Median(waits20) * 1000 / 41);
    return 0;
}

int MeasureStartUp() {
    EnterScratchFolder();
    // The program's Qt backend takes over this application object.
    static int argc = 1;
    static char name[] = "mekvin";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    static FirstExposure filter("start-up to the first shown main window",
                                [] { QTimer::singleShot(0, [] { FrmTMM_Main->Close(); }); });
    qApp->installEventFilter(&filter);
    return MekvinMain();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    if (mode == "wait" || mode == "spin") {
        // The lesson's timers need the application object before the program starts.
        static int qtArgc = 1;
        static char name[] = "mekvin";
        static char* qtArgv[] = {name, nullptr};
        new QApplication(qtArgc, qtArgv);
        return mode == "wait" ? MeasureLessonWait(seconds) : MeasureSpinningPoll(seconds);
    }
    if (mode == "pacing") return MeasurePacing();
    if (mode == "startup") return MeasureStartUp();
    std::fprintf(stderr, "usage: %s wait|spin SECONDS | pacing | startup\n", argv[0]);
    return 2;
}
