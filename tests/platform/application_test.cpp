// The layer's windows, activation, message boxes, waits and the headless driver.
#include <gtest/gtest.h>

#include "platform/headless_driver.h"
#include "platform/vcl.h"

using headless::Driver;
using headless::Record;
using headless::When;

namespace {

class TTestMain : public TForm {
public:
    TTestMain() {
        Name = "Main";
        Caption = "main";
        Menu = MakeOwned<TMainMenu>("Menu");
        Run = Menu->Items->Add("Run", "Run");
        Picture = Make<TImage>("Picture");
        Picture->Width = 20;
        Picture->Height = 10;
    }
    TMenuItem* Run;
    TImage* Picture;
};

class TTestDialog : public TForm {
public:
    TTestDialog() {
        Name = "Dialog";
        Caption = "dialog";
        OnActivate = [this](TObject*) { ++activations; };
        Ok = Make<TButton>("Ok");
        Ok->OnClick = [this](TObject*) { ShowMessage("pressed"); };
    }
    int activations = 0;
    TButton* Ok;
};

TTestMain* mainForm;
TTestDialog* dialog;

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application->Reset();
        Driver::Instance().Reset();
        Application->Initialize();
        Application->CreateForm(mainForm);
        Application->CreateForm(dialog);
    }
    void TearDown() override { Application->Reset(); }
};

TEST_F(ApplicationTest, ModalFormIsActivatedOnOpeningAndAfterEachMessageBoxOverIt) {
    Driver& d = Driver::Instance();
    std::vector<int> seen;
    mainForm->Run->OnClick = [&](TObject*) { seen.push_back(int(dialog->ShowModal())); };
    d.ChooseMenu("Run");
    d.Do([&] { seen.push_back(dialog->activations); });
    d.PressButton("Ok");
    d.Do([&] { seen.push_back(dialog->activations); });
    d.CloseWindow("Dialog");
    Application->Run();
    // Activated when it opened (1) and again when the message box closed (2); closed: mrCancel.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, mrCancel}));
    EXPECT_EQ(d.Messages(), std::vector<String>{"pressed"});
    EXPECT_TRUE(d.Errors().empty());
}

// The focus on opening: the first edit box or button in tab order (visible ones only), unless
// the window chose a control itself while it was being shown; Enter then presses the button with
// the focus, and Escape closes the window (the main window's Escape does nothing).
TEST_F(ApplicationTest, TheFocusAWindowSetsItselfWinsAndEnterAndEscapeAct) {
    struct Case {
        const char* name;
        int setInOnShow;  // index of the button the window focuses in OnShow, or -1
        int hidden;       // index of a button hidden before showing, or -1
        int focused;      // expected ActiveControl once shown
    };
    const Case cases[] = {{"none set", -1, -1, 0},
                          {"first hidden", -1, 0, 1},
                          {"set by the window", 2, -1, 2},
                          {"set by the window to the first", 0, -1, 0}};
    for (const Case& c : cases) {
        Application->Reset();
        Driver::Instance().Reset();
        Application->Initialize();
        Application->CreateForm(mainForm);
        TForm* form = nullptr;
        Application->CreateForm(form);
        form->Name = "Choice";
        std::vector<TButton*> buttons;
        for (int i = 0; i < 3; ++i) {
            TButton* b = form->Make<TButton>("B" + std::to_string(i));
            b->TabOrder = i;
            b->Visible = i != c.hidden;
            b->OnClick = [i](TObject*) { ShowMessage("pressed " + std::to_string(i)); };
            buttons.push_back(b);
        }
        form->OnShow = [&](TObject*) {
            form->ActiveControl =
                c.setInOnShow >= 0 ? buttons[std::size_t(c.setInOnShow)] : nullptr;
        };
        TControl* seen = nullptr;
        TModalResult result = mrNone;
        mainForm->Run->OnClick = [&](TObject*) { result = form->ShowModal(); };
        Driver& d = Driver::Instance();
        d.PressKey(VK_ESCAPE);  // the main window: nothing
        d.ChooseMenu("Run");
        d.Do([&] { seen = form->ActiveControl; });
        d.PressKey(VK_RETURN);
        d.PressKey(VK_ESCAPE);
        d.Do([&] { Application->Terminate(); });
        Application->Run();
        EXPECT_EQ(seen, buttons[std::size_t(c.focused)]) << c.name;
        EXPECT_EQ(d.Messages(), std::vector<String>{"pressed " + std::to_string(c.focused)})
            << c.name;
        EXPECT_EQ(result, mrCancel) << c.name;
        EXPECT_TRUE(d.Errors().empty()) << c.name;
    }
}

TEST_F(ApplicationTest, DriverAnswersMessageBoxesAndConfirmationsInOrder) {
    Driver& d = Driver::Instance();
    std::vector<TModalResult> answers;
    mainForm->Run->OnClick = [&](TObject*) {
        ShowMessage("first\nline two");
        answers.push_back(MessageDlg("sure?", mtConfirmation, mbYes | mbNo | mbCancel, 0));
        answers.push_back(MessageDlg("again?", mtConfirmation, mbYes | mbNo | mbCancel, 0));
        answers.push_back(MessageDlg("unanswered", mtConfirmation, mbYes | mbNo | mbCancel, 0));
    };
    d.ChooseMenu("Run");
    d.AnswerMessage();
    d.AnswerConfirm(mrNo);
    d.AnswerConfirm(mrYes);
    Application->Run();
    EXPECT_EQ(answers, (std::vector<TModalResult>{mrNo, mrYes, mrCancel}));
    EXPECT_EQ(d.Messages(),
              (std::vector<String>{"first\nline two", "sure?", "again?", "unanswered"}));
}

TEST_F(ApplicationTest, ClosingTheMainWindowWhileAHandlerWaitsEndsTheRun) {
    Driver& d = Driver::Instance();
    int pumps = 0;
    bool returned = false;
    mainForm->Run->OnClick = [&](TObject*) {
        // A lesson waiting for a command that never comes.
        while (!Application->Terminated()) {
            Application->ProcessMessages();
            ++pumps;
            Application->HandleMessage();
        }
        returned = true;
    };
    d.ChooseMenu("Run");
    d.Do([] {});
    d.CloseWindow("Main");
    d.ChooseMenu("Run");  // never delivered: the program has ended
    Application->Run();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(pumps, 2);
    EXPECT_EQ(d.Pending(), 1u);
}

TEST_F(ApplicationTest, ExceptionInAHandlerIsReportedAndTheLoopGoesOn) {
    Driver& d = Driver::Instance();
    int after = 0;
    mainForm->Run->OnClick = [&](TObject*) {
        mainForm->Picture->Picture->LoadFromFile("/nonexistent/x.bmp");
    };
    d.ChooseMenu("Run");
    d.Do([&] { ++after; });
    // A plain message after it: the dialog's button shows one.
    d.Do([] { dialog->ShowModal(); });
    d.PressButton("Ok");
    d.CloseWindow("Dialog");
    Application->Run();
    EXPECT_EQ(after, 1);
    ASSERT_EQ(d.Messages().size(), 2u);
    EXPECT_NE(d.Messages()[0].find("/nonexistent/x.bmp"), String::npos);
    // The report is an error box; ShowMessage keeps the plain message box.
    std::vector<Record::Kind> kinds;
    for (const Record& r : d.Log())
        if (r.kind == Record::Report || r.kind == Record::Message) kinds.push_back(r.kind);
    EXPECT_EQ(kinds, (std::vector<Record::Kind>{Record::Report, Record::Message}));
}

TEST_F(ApplicationTest, InvisibleMenuItemsCannotBeChosen) {
    Driver& d = Driver::Instance();
    int clicks = 0;
    mainForm->Run->OnClick = [&](TObject*) { ++clicks; };
    mainForm->Run->Visible = false;
    d.ChooseMenu("Run");
    Application->Run();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(d.Errors().size(), 1u);
}

TEST_F(ApplicationTest, ActionsForThePumpArriveDuringWorkAndOthersAtTheNextWait) {
    Driver& d = Driver::Instance();
    std::vector<String> order;
    mainForm->Run->OnClick = [&](TObject*) {
        order.push_back("start");
        Application->ProcessMessages();
        order.push_back("pumped");
        Application->HandleMessage();
        order.push_back("waited");
    };
    d.ChooseMenu("Run");
    d.Do([&] { order.push_back("during"); }, When::AtPump);
    d.Do([&] { order.push_back("at wait"); });
    Application->Run();
    EXPECT_EQ(order, (std::vector<String>{"start", "during", "pumped", "at wait", "waited"}));
}

// A handler that pumps on its own, as an animation (pumps > 0, then it waits for input) or a
// continuous rotation (pumps < 0) does, with the script after it.
struct RunOnCase {
    const char* name;
    int pumps;
    int idle;  // an idle of so many passes queued after the click
    enum After { Nothing, ForAWait, ForAPump } after;  // the action after it (stops the loop)
    int passes;                                        // pumps the handler makes
    bool delivered;                                    // the action after it is carried out
    std::size_t errors;
};

void PrintTo(const RunOnCase& c, std::ostream* os) {
    *os << c.name;
}

class RunOnTest : public ApplicationTest, public ::testing::WithParamInterface<RunOnCase> {};

TEST_P(RunOnTest, TheStudentClosesAProgramThatNoLongerWaitsForTheScript) {
    const RunOnCase& c = GetParam();
    constexpr int K = Driver::kPassesWithoutInput;
    Driver& d = Driver::Instance();
    int passes = 0;
    bool delivered = false;
    mainForm->Run->OnClick = [&](TObject*) {
        for (int i = 0; (c.pumps < 0 || i < c.pumps) && !delivered && !Application->Terminated();
             ++i) {
            ++passes;
            Application->ProcessMessages();
            WaitTickInterval(GetTickCount(), 10);
        }
        if (c.pumps >= 0) Application->HandleMessage();
    };
    d.ChooseMenu("Run");
    if (c.idle > 0) {
        d.Idle(c.idle);
        EXPECT_EQ(d.Pending(), 2u) << "an idle is one action, whatever its length";
    }
    if (c.after != RunOnCase::Nothing)
        d.Do([&] { delivered = true; },
             c.after == RunOnCase::ForAPump ? When::AtPump : When::AtWait);
    Application->Run();
    EXPECT_EQ(passes, c.passes == -1 ? K + 1 : c.passes);
    EXPECT_EQ(delivered, c.delivered);
    ASSERT_EQ(d.Errors().size(), c.errors);
    if (c.errors) {
        EXPECT_NE(d.Errors()[0].find("before: do"), String::npos) << d.Errors()[0];
    }
}

constexpr int kBound = Driver::kPassesWithoutInput;
INSTANTIATE_TEST_SUITE_P(
    Driver, RunOnTest,
    ::testing::Values(
        RunOnCase{"nothing after it", -1, 0, RunOnCase::Nothing, -1, false, 0},
        RunOnCase{"an action for a wait never comes", -1, 0, RunOnCase::ForAWait, -1, false, 1},
        RunOnCase{"an animation as long as the bound", kBound, 0, RunOnCase::ForAWait, kBound, true,
                  0},
        RunOnCase{"idle passes are taken", -1, kBound, RunOnCase::ForAPump, kBound + 1, true, 0},
        RunOnCase{"the longest idle", -1, Driver::kMostIdlePasses, RunOnCase::ForAPump,
                  Driver::kMostIdlePasses + 1, true, 0}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// A window whose making handles messages, as the main window's menu mode does.
class TPumpingMain : public TTestMain {
public:
    TPumpingMain() {
        OnCreate = [](TObject*) { Application->ProcessMessages(); };
    }
};

TEST(DriverStartTest, InputForAPumpWaitsUntilTheMainWindowIsUp) {
    Application->Reset();
    Driver& d = Driver::Instance();
    d.Reset();
    std::vector<bool> shownAtClick;
    TPumpingMain* pumping = nullptr;
    d.ChooseMenu("Run", When::AtPump);
    Application->Initialize();
    Application->CreateForm(pumping);
    pumping->Run->OnClick = [&](TObject*) { shownAtClick.push_back(pumping->Showing()); };
    Application->Run();
    EXPECT_EQ(shownAtClick, std::vector<bool>{true});
    EXPECT_TRUE(d.Errors().empty());
    Application->Reset();
}

struct TickCase {
    std::uint32_t start;
    std::uint32_t interval;
};

class TickWaitTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickWaitTest, EndsAfterTheIntervalAcrossTheWrap) {
    Driver::Instance().Reset(GetParam().start);
    std::uint32_t t0 = GetTickCount();
    WaitTickInterval(t0, GetParam().interval);
    std::uint32_t elapsed = GetTickCount() - t0;
    EXPECT_GT(elapsed, GetParam().interval);
    EXPECT_LE(elapsed, GetParam().interval + 1);
}

INSTANTIATE_TEST_SUITE_P(Clock, TickWaitTest,
                         ::testing::Values(TickCase{0, 80}, TickCase{0xFFFFFFF0u, 80},
                                           TickCase{0xFFFFFFFFu, 0}, TickCase{0xFFFFFF00u, 255}));

}  // namespace
