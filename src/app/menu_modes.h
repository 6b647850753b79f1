// The main window's menu modes: the hook that SetMenuMode calls.
#pragma once

// Shows the set of menu-bar items of the mode (0 to 7) on the main window.
void ShowMenuMode(int mode);
