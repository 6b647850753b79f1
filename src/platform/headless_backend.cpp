// The headless backend: no windows; the driver's script supplies the input and answers, and
// time is the driver's virtual clock.
#include <QGuiApplication>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/headless_driver.h"

namespace {

// Lets the program run without windows by passing backend calls to the one headless::Driver, which
// supplies events, clock, work area and dialog answers. The class keeps no state of its own.
// CurrentBackend builds it on the first call, and the constructor makes a Qt application if none
// exists.
class HeadlessBackend : public Backend {
public:
    HeadlessBackend() {
        // Text needs a GUI application; the offscreen platform needs no display.
        if (!QCoreApplication::instance()) {
            // The zero keeps a platform already set in the environment. This must come before the
            // application is constructed, which reads it.
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
            // Qt keeps references to argc and argv, so they must live as long as the application,
            // which is never deleted here.
            static int argc = 1;
            static char name[] = "mekvin";
            static char* argv[] = {name, nullptr};
            new QGuiApplication(argc, argv);
        }
    }
    void ProcessEvents() override { driver().Pump(); }
    void WaitAndProcessEvents() override { driver().Wait(); }
    std::uint32_t Ticks() override { return driver().Clock(); }
    void SleepTicks(std::uint32_t start, std::uint32_t interval) override {
        driver().SleepTicks(start, interval);
    }
    // The modal flag is dropped; the driver sees only shown or hidden.
    void FormShown(TForm* form, bool) override { driver().OnWindow(form, true); }
    void FormHidden(TForm* form) override { driver().OnWindow(form, false); }
    TRect WorkArea() override { return driver().WorkArea(); }
    void MessageBox(const String& text) override { driver().OnMessageBox(text); }
    void ErrorBox(const String& text) override {
        driver().OnMessageBox(text, headless::Record::Report);
    }
    TModalResult ConfirmBox(const String& text) override { return driver().OnConfirmBox(text); }
    bool SaveDialog(TSavePictureDialog& dialog) override { return driver().OnSaveDialog(dialog); }
    void Shutdown() override {}

private:
    static headless::Driver& driver() { return headless::Driver::Instance(); }
};

}  // namespace

Backend& CurrentBackend() {
    static HeadlessBackend backend;
    return backend;
}
