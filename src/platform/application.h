// The application object, message boxes, the tick counter and the tick wait.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/controls.h"
#include "platform/show_message.h"
#include "platform/vcl_types.h"

class TApplication : public TObject {
public:
    void Initialize();
    // Makes a window; the first one made becomes the main window. The reference is set before
    // OnCreate runs, as OnCreate may use it.
    template <class T>
    void CreateForm(T*& ref) {
        T* form = new T();
        ref = form;
        Adopt(form);
        if (form->OnCreate) Guarded(form, [form] { form->OnCreate(form); });
    }
    // Runs the message loop until the main window closes.
    void Run();
    // Handles every pending message and returns.
    void ProcessMessages();
    // Waits until a message arrives (or the program ends) and handles what is pending.
    void HandleMessage();
    // Shows an exception in a message box.
    void ShowException(const std::exception& e);
    // The report for an exception that ended a handler: OnException when set, else
    // ShowException. sender is the object whose handler raised it.
    void HandleException(TObject* sender, const std::exception& e);
    std::function<void(TObject* sender, const std::exception& e)> OnException;
    // Runs f as an event handler: an exception ends it and is reported.
    void Guarded(TObject* sender, const std::function<void()>& f);

    // The work area of the screen, in which every window's outer frame must lie.
    TRect WorkArea() const;
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    TForm* MainForm() const { return main_; }
    const std::vector<TForm*>& Forms() const { return forms_; }
    // The windows that are up, bottom to top (the main window first, then modal ones).
    const std::vector<TForm*>& ActiveStack() const { return active_; }
    TForm* ActiveForm() const { return active_.empty() ? nullptr : active_.back(); }

    // Frees every window and forgets the state of the run (tests start each run afresh).
    void Reset();

    // Used by TForm and the message boxes.
    void PushActive(TForm* f);
    void PopActive(TForm* f);
    void ActivateTop();  // fires OnActivate of the topmost modal window

private:
    void Adopt(TForm* form);
    std::vector<TForm*> forms_;
    std::vector<TForm*> active_;
    TForm* main_ = nullptr;
    bool terminated_ = false;
};

extern TApplication* Application;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
using TMsgDlgButtons = unsigned;

// A message box with buttons; returns mrYes, mrNo, mrOk or mrCancel (also when closed).
TModalResult MessageDlg(const String& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        int helpContext);

// Milliseconds since an arbitrary start, wrapping after about 49.7 days.
std::uint32_t GetTickCount();
// Returns once (GetTickCount() − start) > interval, in unsigned 32-bit arithmetic, sleeping
// instead of spinning; no messages are handled meanwhile. It also returns when the program is
// ending.
void WaitTickInterval(std::uint32_t start, std::uint32_t interval);
