// Makes sure a Qt GUI application object exists before the canvas touches fonts.
#pragma once

// Creates a QGuiApplication when no Qt application object exists yet (on the offscreen platform
// when QT_QPA_PLATFORM is unset and there is no DISPLAY); it lives until the process ends.
void EnsureGuiApplication();
