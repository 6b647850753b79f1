// The menu-mode hook, WaitStepCommand and PauseTicks.
#include "state/step_commands.h"

#include <cstdint>

#include "platform/application.h"
#include "state/settings_record.h"

namespace {
MenuModeHook menuModeHook = nullptr;
}

void SetMenuModeHook(MenuModeHook hook) {
    menuModeHook = hook;
}

void SetMenuMode(int mode) {
    if (menuModeHook) menuModeHook(mode);
    if (mode == 0) return;
    Application->ProcessMessages();
}

int WaitStepCommand() {
    for (;;) {
        Application->ProcessMessages();
        if (StopRequest > 0) {
            StopRequest = 0;
            return 0;
        }
        if (NextRequest > 0) {
            NextRequest = 0;
            return 1;
        }
        if (PrevRequest > 0) {
            PrevRequest = 0;
            return -1;
        }
        if (AnimRequest > 0) {
            AnimRequest = 0;
            return -2;
        }
        if (Application->Terminated()) return 0;
        // Sleep until the student does something instead of polling.
        Application->HandleMessage();
    }
}

void PauseTicks(unsigned int n) {
    if (Settings.Slowdown < 1) return;
    std::uint32_t t0 = GetTickCount();
    WaitTickInterval(t0, std::uint32_t(n) * std::uint32_t(Settings.Slowdown));
}
