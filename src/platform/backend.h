// What a backend does for the layer: show windows, deliver input, run message boxes and
// dialogs, keep time. One backend is linked into each executable.
#pragma once

#include <cstdint>

#include "platform/controls.h"

class Backend {
public:
    virtual ~Backend() = default;
    // Handles every pending event and returns at once.
    virtual void ProcessEvents() = 0;
    // Blocks until at least one event is pending (or the program ends), then handles them.
    virtual void WaitAndProcessEvents() = 0;
    virtual std::uint32_t Ticks() = 0;
    // Returns once (Ticks() − start) > interval, or when the program is ending.
    virtual void SleepTicks(std::uint32_t start, std::uint32_t interval) = 0;
    // The work area of the screen (the desktop less its panels) in which outer frames lie; a
    // backend without screens answers the work area of the design's main window.
    virtual TRect WorkArea() { return kDesignWorkArea; }
    // The program claims its working folder (the user's data folder, with the settings file)
    // before its first window: a backend with real windows tells the student when another
    // instance holds it already, and keeps clear of that one's windows.
    virtual void ClaimWorkingFolder() {}
    virtual void FormShown(TForm* form, bool modal) = 0;
    virtual void FormHidden(TForm* form) = 0;
    virtual void MessageBox(const String& text) = 0;
    // The application's exception report: a message box with the error icon.
    virtual void ErrorBox(const String& text) { MessageBox(text); }
    // Yes, No and Cancel: returns mrYes, mrNo or mrCancel.
    virtual TModalResult ConfirmBox(const String& text) = 0;
    virtual bool SaveDialog(TSavePictureDialog& dialog) = 0;
    // The program is ending: close whatever is shown.
    virtual void Shutdown() = 0;
};

// Defined by the backend library linked into the executable.
Backend& CurrentBackend();
