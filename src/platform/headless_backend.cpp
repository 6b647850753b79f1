// The headless backend: no windows; the driver's script supplies the input and answers, and
// time is the driver's virtual clock.
#include "platform/backend.h"
#include "platform/headless_driver.h"
#include "platform/qt_start.h"

namespace {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend() {
        // Text needs a GUI application, which needs no display here.
        StartQt(QtWindows::None);
    }
    void ProcessEvents() override { driver().Pump(); }
    void WaitAndProcessEvents() override { driver().Wait(); }
    std::uint32_t Ticks() override { return driver().Clock(); }
    void SleepTicks(std::uint32_t start, std::uint32_t interval) override {
        driver().SleepTicks(start, interval);
    }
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
