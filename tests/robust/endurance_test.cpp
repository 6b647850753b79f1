// Endurance: 100,000 positions of the continuous crank rotation with both plans under the
// driver; the resident memory grows by less than 2 MB between the first thousand and the end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>

#include "app/main_window.h"
#include "app/mechanism_selection.h"
#include "state/shared_state.h"
#include "support/program_fixture.h"

namespace {

using headless::When;

// Resident set size in bytes, from the second field of /proc/self/statm (in pages).
long long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

class EnduranceTest : public ProgramTest {};

TEST_F(EnduranceTest, HundredThousandPositionsOfTheContinuousRotationKeepMemoryFlat) {
    constexpr int kWarmUp = 1000, kPositions = 100000;
    MakeDataFolder();
    int pumps = 0;
    long long afterWarmUp = 0, atEnd = 0;
    // One look per position (the rotation pumps once per position); the look queues the next
    // one, so the script stays one action long however long the run.
    std::function<void()> look = [&] {
        ++pumps;
        if (pumps == kWarmUp) afterWarmUp = ResidentBytes();
        if (pumps < kPositions) {
            driver().Do(look, When::AtPump);
        } else {
            atEnd = ResidentBytes();
            driver().ChooseMenu("mStop", When::AtPump);
        }
    };
    driver().Do([] { MechType = 1; });
    driver().ChooseMenu("TurnPlanVA_run");
    driver().Do(look, When::AtPump);
    const auto started = std::chrono::steady_clock::now();
    RunProgram();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    ASSERT_EQ(pumps, kPositions);
    const long long growth = atEnd - afterWarmUp;
    std::cout << "    resident after " << kWarmUp << " positions: " << afterWarmUp / 1024
              << " KiB, after " << kPositions << ": " << atEnd / 1024 << " KiB, growth "
              << growth / 1024 << " KiB; " << seconds << " s, " << seconds * 1e6 / kPositions
              << " us per position\n";
    EXPECT_LT(growth, 2LL * 1024 * 1024);
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
}

}  // namespace
