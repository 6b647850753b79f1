// The step commands a lesson waits for, the menu mode that offers them and the tick wait that
// paces the animations.
#pragma once

#include "state/shared_state.h"  // the step-command flags

// Shows the set of menu-bar items of the mode (0 to 7) through the main window's hook; every
// mode but 0 then pumps messages once.
void SetMenuMode(int mode);
// The main window registers what shows a mode's items; until then SetMenuMode only pumps.
using MenuModeHook = void (*)(int mode);
void SetMenuModeHook(MenuModeHook hook);

// Waits for a step command: 0 Stop, 1 Next, −1 Previous, −2 Animation. Stop wins over Next, Next
// over Previous, Previous over Animation; only the flag reported is cleared. When the program
// is closing it answers Stop.
int WaitStepCommand();
// Waits n delay units of Settings.Slowdown milliseconds; at once when Slowdown is below 1.
void PauseTicks(unsigned int n);
