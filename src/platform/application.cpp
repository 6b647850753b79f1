// The application object: windows, the message loop, exception reports, message boxes, ticks.
#include "platform/application.h"

#include <algorithm>

#include "platform/backend.h"

namespace {
TApplication applicationInstance;
}

TApplication* Application = &applicationInstance;

void TApplication::Initialize() {
    CurrentBackend();
}

void TApplication::Adopt(TForm* form) {
    forms_.push_back(form);
    if (!main_) main_ = form;
}

void TApplication::Run() {
    if (main_ && !terminated_) {
        main_->ShowAsMain();
        PushActive(main_);
        while (!terminated_) CurrentBackend().WaitAndProcessEvents();
    }
    CurrentBackend().Shutdown();
}

TRect TApplication::WorkArea() const {
    return CurrentBackend().WorkArea();
}

void TApplication::ProcessMessages() {
    CurrentBackend().ProcessEvents();
}

void TApplication::HandleMessage() {
    CurrentBackend().WaitAndProcessEvents();
}

void TApplication::ShowException(const std::exception& e) {
    if (terminated_) return;
    CurrentBackend().ErrorBox(e.what());
    ActivateTop();
}

void TApplication::HandleException(TObject* sender, const std::exception& e) {
    if (OnException)
        OnException(sender, e);
    else
        ShowException(e);
}

void TApplication::Guarded(TObject* sender, const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        HandleException(sender, e);
    } catch (...) {
        HandleException(sender, Exception(""));
    }
}

void TApplication::Reset() {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) delete *it;
    forms_.clear();
    active_.clear();
    main_ = nullptr;
    terminated_ = false;
    OnException = nullptr;
}

void TApplication::PushActive(TForm* f) {
    active_.push_back(f);
}

void TApplication::PopActive(TForm* f) {
    auto it = std::find(active_.begin(), active_.end(), f);
    if (it != active_.end()) active_.erase(it);
}

void TApplication::ActivateTop() {
    if (terminated_ || active_.empty()) return;
    TForm* top = active_.back();
    if (!top->OnActivate) return;
    Guarded(top, [top] { top->OnActivate(top); });
    // OnActivate may have given the window another size.
    top->FitWorkArea(CurrentBackend().WorkArea());
}

void ShowMessage(const std::string& text) {
    if (Application->Terminated()) return;
    CurrentBackend().MessageBox(text);
    Application->ActivateTop();
}

TModalResult MessageDlg(const String& text, TMsgDlgType, TMsgDlgButtons buttons, int) {
    if (Application->Terminated()) return mrCancel;
    TModalResult result;
    if (buttons & (mbYes | mbNo)) {
        result = CurrentBackend().ConfirmBox(text);
    } else {
        CurrentBackend().MessageBox(text);
        result = mrOk;
    }
    Application->ActivateTop();
    return result;
}

std::uint32_t GetTickCount() {
    return CurrentBackend().Ticks();
}

void WaitTickInterval(std::uint32_t start, std::uint32_t interval) {
    CurrentBackend().SleepTicks(start, interval);
}
