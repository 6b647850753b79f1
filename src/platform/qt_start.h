// The one start of Qt for the program, its tools and the companion.
#pragma once

enum class QtWindows {
    None,   // text and pictures only: a QGuiApplication on the offscreen platform
    Shown,  // real windows: a QApplication on the platform the environment names (else Qt's)
};

// Starts Qt once in the process, named `name`, and never ends it (at exit Qt's own statics are
// gone first); a later call, or one after Qt was started elsewhere, keeps the application there
// is. A run without windows takes the offscreen platform whatever QT_QPA_PLATFORM says, as it
// needs no display; with windows, Qt's own dialogs speak Russian from the first such call on.
void StartQt(QtWindows windows, const char* name = "mekvin");
