// The headless driver: the scripted queue of input and answers, the records, the virtual clock.
#include "platform/headless_driver.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace headless {

namespace {

String JoinBar(const std::vector<String>& bar) {
    String s;
    for (const auto& item : bar) {
        if (!s.empty()) s += " | ";
        s += item;
    }
    return s;
}

// A dot counts only past the first character of the last path part: "/tmp/a.bmp" has its slash at
// 4 and dot at 6, so yes; "/tmp/.bmp" (dot at 5) and "/a.b/pic" (dot before the slash) give no.
bool HasExtension(const String& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    return dot != String::npos && (slash == String::npos || dot > slash + 1);
}

}  // namespace

Driver& Driver::Instance() {
    static Driver driver;
    return driver;
}

void Driver::Reset(std::uint32_t clockStart) {
    queue_.clear();
    log_.clear();
    lastBar_.clear();
    barKnown_ = false;
    clock_ = clockStart;
    passesWithoutInput_ = 0;
    workArea_ = kDesignWorkArea;
}

// The callback gets a reference into log_, which a further Add may reallocate, so it must copy
// what it wants to keep.
void Driver::Add(Record::Kind kind, const String& text) {
    log_.push_back({kind, text});
    if (onRecord) onRecord(log_.back());
}

std::vector<String> Driver::Messages() const {
    std::vector<String> texts;
    for (const auto& r : log_)
        if (r.kind == Record::Message || r.kind == Record::Confirm || r.kind == Record::Report)
            texts.push_back(r.text);
    return texts;
}

std::vector<String> Driver::Errors() const {
    std::vector<String> texts;
    for (const auto& r : log_)
        if (r.kind == Record::Error) texts.push_back(r.text);
    return texts;
}

std::vector<String> Driver::VisibleMenuBar() const {
    TForm* main = Application->MainForm();
    if (!main || !main->Menu) return {};
    return main->Menu->VisibleBar();
}

// The first match wins, in the order of Forms(), and a window's own name is tried before its
// children's.
TObject* Driver::Find(const String& name) const {
    for (TForm* f : Application->Forms()) {
        if (f->Name == name) return f;
        if (TObject* o = f->FindChild(name)) return o;
    }
    return nullptr;
}

TMenuItem* Driver::FindMenuItem(const String& item) const {
    TForm* main = Application->ActiveForm();
    if (!main || !main->Menu) main = Application->MainForm();
    if (!main || !main->Menu) return nullptr;
    // A slash marks a caption path. A plain word is tried as a name first, hidden items included,
    // and then as a caption on the bar.
    if (item.find('/') == String::npos) {
        if (TMenuItem* byName = main->Menu->Items->Find(item)) return byName;
    }
    // A path of captions from the bar down; only visible items can be chosen.
    TMenuItem* node = main->Menu->Items;
    std::stringstream path(item);
    String caption;
    while (std::getline(path, caption, '/')) {
        TMenuItem* next = nullptr;
        for (int i = 0; i < node->Count() && !next; ++i)
            if (node->Items(i)->Caption == caption && node->Items(i)->Visible)
                next = node->Items(i);
        if (!next) return nullptr;
        node = next;
    }
    // An empty path gives the loop no caption and leaves node at the root, which is not an item to
    // choose.
    return node == main->Menu->Items ? nullptr : node;
}

void Driver::ChooseMenu(const String& item, When when) {
    // The item is looked up when the action runs, not when it is queued, so the script may name
    // items that appear later. A failed lookup becomes an Error record and the script goes on.
    Queue(Kind::Input, when, "menu " + item, [this, item] {
        TMenuItem* mi = FindMenuItem(item);
        if (!mi) return Fail("no such menu item: " + item);
        // An item found by name may sit under a hidden parent, so every level is checked up to the
        // root, which has no Parent and is itself skipped.
        for (TMenuItem* p = mi; p && p->Parent; p = p->Parent)
            if (!p->Visible) return Fail("menu item not visible: " + item);
        mi->Click();
    });
}

void Driver::ClickImage(const String& image, int x, int y, TMouseButton button, When when) {
    Queue(Kind::Input, when, "click " + image, [this, image, x, y, button] {
        // The cast turns both an unknown name and a control of another type into null, so both end
        // in the same error.
        auto* img = dynamic_cast<TImage*>(Find(image));
        if (!img) return Fail("no such image: " + image);
        if (!img->Visible) return Fail("image not visible: " + image);
        img->MouseDown(button, 0, x, y);
    });
}

void Driver::TypeText(const String& edit, const String& text, When when) {
    Queue(Kind::Input, when, "type " + edit, [this, edit, text] {
        auto* e = dynamic_cast<TEdit*>(Find(edit));
        if (!e) return Fail("no such edit box: " + edit);
        e->Text = text;
    });
}

void Driver::PressButton(const String& button, When when) {
    Queue(Kind::Input, when, "press " + button, [this, button] {
        auto* b = dynamic_cast<TButton*>(Find(button));
        if (!b) return Fail("no such button: " + button);
        b->Click();
    });
}

void Driver::PressKey(WORD key, When when) {
    Queue(Kind::Input, when, "key " + std::to_string(key), [this, key] {
        TForm* f = Application->ActiveForm();
        if (!f) return Fail("no active window for key " + std::to_string(key));
        f->KeyDown(key, 0);
    });
}

void Driver::CloseWindow(const String& form, When when) {
    // SleepTicks recognises a close of the main window by this label, "close " plus the name, so
    // the two texts must change together.
    Queue(Kind::Input, when, "close " + form, [this, form] {
        auto* f = dynamic_cast<TForm*>(Find(form));
        if (!f) return Fail("no such window: " + form);
        // The close box: the main window ends the program, a modal one its loop.
        if (f == Application->MainForm())
            Application->Terminate();
        else if (f->Showing())
            f->ModalResult = mrCancel;
        else
            Fail("window not shown: " + form);
    });
}

void Driver::SaveImage(const String& image, const String& file, When when) {
    Queue(Kind::Input, when, "save " + image, [this, image, file] {
        auto* img = dynamic_cast<TImage*>(Find(image));
        if (!img) return Fail("no such image: " + image);
        // A standard exception from saving becomes an Error record here instead of unwinding
        // through the program's pump or wait.
        try {
            img->Canvas->Target();
            img->Picture->SaveToFile(file);
        } catch (const std::exception& e) {
            Fail(e.what());
        }
    });
}

void Driver::Do(std::function<void()> action, When when) {
    Queue(Kind::Input, when, "do", std::move(action));
}

void Driver::Idle(int passes) {
    if (passes <= 0) return;
    Action a{Kind::Idle, When::AtPump, "idle", nullptr, mrNone, String(), 0};
    a.passes = std::min(passes, kMostIdlePasses);
    queue_.push_back(std::move(a));
}

// Answers carry no function to run: the box handlers pop them from the head, and Wait must reject
// them before it calls run.
void Driver::AnswerMessage() {
    Queue(Kind::AnswerMessage, When::AtWait, "answer", nullptr);
}

void Driver::AnswerConfirm(TModalResult answer) {
    Queue(Kind::AnswerConfirm, When::AtWait, "confirm", nullptr, answer);
}

void Driver::PickFile(const String& path) {
    Queue(Kind::PickFile, When::AtWait, "pick " + path, nullptr, mrNone, path);
}

void Driver::CancelFileDialog() {
    Queue(Kind::CancelFile, When::AtWait, "cancel", nullptr);
}

void Driver::NoteMenuBar() {
    String bar = JoinBar(VisibleMenuBar());
    // An empty bar equals the initial lastBar_, so barKnown_ is what gets the first bar recorded
    // even when it is empty.
    if (!barKnown_ || bar != lastBar_) {
        barKnown_ = true;
        lastBar_ = bar;
        Add(Record::MenuBar, bar);
    }
}

// A click reaches a real program only once its main window is on the screen; before that its
// windows are still being made (a program without windows takes input at once).
bool Driver::ProgramUp() const {
    const TForm* main = Application->MainForm();
    return !main || main->Showing();
}

// Takes the head of the queue when it is for a pump: one pass of an idle, or one input.
bool Driver::TakeAtPump() {
    if (queue_.empty() || queue_.front().when != When::AtPump) return false;
    Action& head = queue_.front();
    if (head.kind == Kind::Idle) {
        if (--head.passes <= 0) queue_.pop_front();
        return true;
    }
    if (head.kind != Kind::Input) return false;
    Action a = std::move(head);
    queue_.pop_front();
    a.run();
    NoteMenuBar();
    return true;
}

// A pump that took nothing of the script. Once they run too long in a row, the program is
// running on by itself (a continuous rotation): the student closes it, as at the end of the
// script, and an action still waiting for a wait for input never came to be carried out.
void Driver::CountPassWithoutInput() {
    if (++passesWithoutInput_ <= kPassesWithoutInput || Application->Terminated()) return;
    if (!queue_.empty())
        Fail("the program ran " + std::to_string(kPassesWithoutInput) +
             " passes without waiting for input before: " + queue_.front().what);
    Application->Terminate();
}

// One pass of message processing handles at most one scripted event, as one click at a time
// reaches a real program between its pumps.
void Driver::Pump() {
    NoteMenuBar();
    if (!ProgramUp()) return;
    if (TakeAtPump())
        passesWithoutInput_ = 0;
    else
        CountPassWithoutInput();
}

void Driver::Wait() {
    // A wait for input is no pass without input, also for the pump it starts with.
    passesWithoutInput_ = 0;
    Pump();
    passesWithoutInput_ = 0;
    if (onInputWait) onInputWait();
    // Passes at a wait for input go by without anything happening: an idle is over.
    if (!queue_.empty() && queue_.front().kind == Kind::Idle) return queue_.pop_front();
    if (queue_.empty()) {
        // The script is over: the student closes the program.
        Application->Terminate();
        return;
    }
    Action a = std::move(queue_.front());
    queue_.pop_front();
    if (a.kind != Kind::Input) return Fail("no box or dialog open for: " + a.what);
    a.run();
    NoteMenuBar();
}

void Driver::OnMessageBox(const String& text, Record::Kind kind) {
    NoteMenuBar();
    Add(kind, text);
    // An entry of another kind stays queued: a file choice at the head, say, is kept for a later
    // save dialog.
    if (!queue_.empty() && queue_.front().kind == Kind::AnswerMessage) queue_.pop_front();
}

TModalResult Driver::OnConfirmBox(const String& text) {
    NoteMenuBar();
    Add(Record::Confirm, text);
    if (!queue_.empty() && queue_.front().kind == Kind::AnswerConfirm) {
        TModalResult r = queue_.front().answer;
        queue_.pop_front();
        return r;
    }
    return mrCancel;
}

bool Driver::OnSaveDialog(TSavePictureDialog& dialog) {
    NoteMenuBar();
    Add(Record::Dialog, "save dialog in " + dialog.InitialDir);
    if (!queue_.empty() && queue_.front().kind == Kind::PickFile) {
        String path = queue_.front().path;
        queue_.pop_front();
        // The folder is joined without a separator, so InitialDir has to end in one: "/tmp/" with
        // "pic" and the extension "bmp" gives "/tmp/pic.bmp".
        if (!path.empty() && path[0] != '/') path = dialog.InitialDir + path;
        if (!HasExtension(path) && !dialog.DefaultExt.empty()) path += "." + dialog.DefaultExt;
        dialog.FileName = path;
        return true;
    }
    if (!queue_.empty() && queue_.front().kind == Kind::CancelFile) queue_.pop_front();
    return false;
}

void Driver::OnWindow(TForm* form, bool shown) {
    Add(Record::Window, (shown ? "shown: " : "closed: ") + form->Caption);
}

void Driver::SleepTicks(std::uint32_t start, std::uint32_t interval) {
    if (onTickWait) onTickWait();
    // A close of the main window whose turn has come ends the wait at once, as the close box
    // does in real windows; any other input waits for the next pump.
    if (!queue_.empty() && queue_.front().kind == Kind::Input && Application->MainForm() &&
        queue_.front().what == "close " + Application->MainForm()->Name) {
        Action a = std::move(queue_.front());
        queue_.pop_front();
        a.run();
        NoteMenuBar();
    }
    if (Application->Terminated()) return;
    // The clock jumps just past the interval: start 100, interval 50 and clock 120 give 151, an
    // elapsed 51. The unsigned difference stays right when the counter wraps, and a clock already
    // past the interval is not moved back.
    if (std::uint32_t(clock_ - start) <= interval) clock_ = start + interval + 1;
}

}  // namespace headless
