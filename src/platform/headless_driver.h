// The headless driver: runs the program on Qt's offscreen platform under a script instead of a
// person, with a virtual tick clock. Tests use it directly; the driver tool reads scripts.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/vcl.h"

namespace headless {

// When a scripted action reaches the program: at its next wait for input (a lesson waiting for
// a step command, a modal window, the main loop), or already at its next message pump (during
// an animation, say). Each pump or wait takes one action from the head of the queue. A tick wait
// takes only a close of the main window from the head (either kind): a close ends every wait,
// and the virtual clock then stays where it was. Nothing reaches the program before its main
// window is up (a pump while the windows are still being made takes nothing).
//
// The student closes the program when the script is over, at its next wait for input. A program
// that runs on without waiting (a continuous rotation) while the script has nothing a pump can
// take is closed after kPassesWithoutInput pumps in a row; an action still waiting for a wait
// is then reported as not carried out.
enum class When { AtWait, AtPump };

struct Record {
    enum Kind { Message, Confirm, Dialog, MenuBar, Window, Error, Report };  // Report: errors
    Kind kind;
    String text;
};

class Driver {
public:
    static Driver& Instance();

    // Ten times the most pumps any lesson makes between two waits for input (under a hundred).
    static constexpr int kPassesWithoutInput = 1000;
    // The most passes one Idle lets go by.
    static constexpr int kMostIdlePasses = 100000;

    // Forgets the script, the records and the answers; the clock goes back to start.
    void Reset(std::uint32_t clockStart = 0);
    std::uint32_t Clock() const { return clock_; }
    // The work area of the screen the windows open on; Reset gives the one in which the main
    // window has the design's client size.
    void SetWorkArea(const TRect& area) { workArea_ = area; }
    const TRect& WorkArea() const { return workArea_; }

    // Input, delivered in the order queued.
    void ChooseMenu(const String& item, When when = When::AtWait);  // Name, or caption path "A/B"
    void ClickImage(const String& image, int x, int y, TMouseButton button = mbLeft,
                    When when = When::AtWait);
    void TypeText(const String& edit, const String& text, When when = When::AtWait);
    void PressButton(const String& button, When when = When::AtWait);
    void CloseWindow(const String& form, When when = When::AtWait);
    void SaveImage(const String& image, const String& file, When when = When::AtWait);
    void Do(std::function<void()> action, When when = When::AtWait);
    // Lets passes (at most kMostIdlePasses) of message processing go by without input, as one
    // action: each pump takes one pass, a wait for input the rest of them.
    void Idle(int passes);

    // Answers to the boxes and dialogs the program opens, in the same queue: a box takes the
    // answer at the head of the queue; with none there, a message box is closed with OK, a
    // confirmation with Cancel and a file dialog is cancelled.
    void AnswerMessage();
    void AnswerConfirm(TModalResult answer);
    void PickFile(const String& path);
    void CancelFileDialog();

    const std::vector<Record>& Log() const { return log_; }
    // Texts of message boxes, error reports and confirmations.
    std::vector<String> Messages() const;
    std::vector<String> Errors() const;  // script actions that could not be carried out
    void ClearLog() { log_.clear(); }
    // Called for every record as it is made (the driver tool prints them).
    std::function<void(const Record&)> onRecord;
    // Called at each wait for input, after its pass of message processing and before it takes
    // the next action (also at the last one, when the script is over), and at each tick wait
    // before the clock moves on. The recorder looks at the image there; none by default.
    std::function<void()> onInputWait;
    std::function<void()> onTickWait;

    std::size_t Pending() const { return queue_.size(); }
    // Visible bar items of the main window's menu.
    std::vector<String> VisibleMenuBar() const;
    // A control, menu item or window of any window, by name.
    TObject* Find(const String& name) const;

    // Used by the headless backend.
    void Pump();
    void Wait();
    void OnMessageBox(const String& text, Record::Kind kind = Record::Message);
    TModalResult OnConfirmBox(const String& text);
    bool OnSaveDialog(TSavePictureDialog& dialog);
    void OnWindow(TForm* form, bool shown);
    void SleepTicks(std::uint32_t start, std::uint32_t interval);

private:
    enum class Kind { Input, Idle, AnswerMessage, AnswerConfirm, PickFile, CancelFile };
    struct Action {
        Kind kind;
        When when;
        String what;
        std::function<void()> run;
        TModalResult answer = mrNone;
        String path;
        int passes = 0;  // Idle: the passes still to go by
    };
    void Queue(Kind kind, When when, const String& what, std::function<void()> run,
               TModalResult answer = mrNone, const String& path = String()) {
        queue_.push_back({kind, when, what, std::move(run), answer, path});
    }
    void Add(Record::Kind kind, const String& text);
    void NoteMenuBar();
    void Fail(const String& text) { Add(Record::Error, text); }
    TMenuItem* FindMenuItem(const String& item) const;
    bool ProgramUp() const;
    bool TakeAtPump();
    void CountPassWithoutInput();

    std::deque<Action> queue_;
    std::vector<Record> log_;
    String lastBar_;
    bool barKnown_ = false;
    std::uint32_t clock_ = 0;
    int passesWithoutInput_ = 0;
    TRect workArea_ = kDesignWorkArea;
};

}  // namespace headless
