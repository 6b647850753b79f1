// The language of driver scripts: what each good line makes the program see, each bad line
// refused with its number, and the whole program under scripts that begin or end awkwardly.
#include <gtest/gtest.h>

#include <sstream>

#include "driver/driver_script.h"
#include "support/program_fixture.h"

using headless::Driver;

namespace {

// A window of every kind of control a script reaches; what reaches it is written to trace.
class TScriptedMain : public TForm {
public:
    explicit TScriptedMain() {
        Name = "Main";
        Caption = "main";
        Menu = MakeOwned<TMainMenu>("Menu");
        Menu->Items->Add("Run", "Run", [this](TObject*) { trace += "run;"; });
        Menu->Items->Add("Ask", "Ask", [this](TObject*) {
            const TModalResult r = MessageDlg("sure?", mtConfirmation, mbYes | mbNo | mbCancel, 0);
            trace += r == mrYes ? "yes;" : r == mrNo ? "no;" : r == mrCancel ? "cancel;" : "?;";
        });
        Menu->Items->Add("Tell", "Tell", [this](TObject*) {
            ShowMessage("told");
            trace += "told;";
        });
        Menu->Items->Add("Save", "Save", [this](TObject*) {
            TSavePictureDialog dialog;
            dialog.InitialDir = "/folder/";
            trace += dialog.Execute() ? "picked " + dialog.FileName + ";" : "cancelled;";
        });
        Picture = Make<TImage>("Picture");
        Picture->Width = 20;
        Picture->Height = 10;
        Picture->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int x, int y) {
            trace += "click " + std::to_string(x) + " " + std::to_string(y) + " " +
                     (b == mbLeft    ? "left"
                      : b == mbRight ? "right"
                                     : "middle") +
                     ";";
        };
        Box = Make<TEdit>("Box");
        Ok = Make<TButton>("Ok");
        Ok->OnClick = [this](TObject*) { trace += "pressed '" + Box->Text + "';"; };
    }
    String trace;
    TImage* Picture;
    TEdit* Box;
    TButton* Ok;
};

TScriptedMain* scripted = nullptr;

struct GoodLines {
    const char* script;
    const char* trace;
};

void PrintTo(const GoodLines& c, std::ostream* os) {
    *os << driver_script::OneLine(c.script);
}

class GoodLinesTest : public ::testing::TestWithParam<GoodLines> {
protected:
    void SetUp() override {
        Application->Reset();
        Driver::Instance().Reset();
    }
    void TearDown() override { Application->Reset(); }
};

TEST_P(GoodLinesTest, ReachTheProgramAsWritten) {
    Driver& d = Driver::Instance();
    std::istringstream in(GetParam().script);
    std::string line;
    std::ostringstream err;
    for (int n = 1; std::getline(in, line); ++n)
        ASSERT_TRUE(driver_script::QueueLine(d, line, n, err)) << err.str();
    EXPECT_EQ(err.str(), "");
    Application->Initialize();
    Application->CreateForm(scripted);
    Application->Run();
    EXPECT_EQ(scripted->trace, GetParam().trace);
    EXPECT_TRUE(d.Errors().empty()) << d.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    DriverScript, GoodLinesTest,
    ::testing::Values(
        GoodLines{"menu Run", "run;"}, GoodLines{"menu Run\nmenu@pump Run", "run;run;"},
        GoodLines{"# a comment\n\n   \nmenu Run", "run;"},
        GoodLines{"click Picture 3 -4 right\nclick Picture 0 7\nclick\tPicture 5 6 middle",
                  "click 3 -4 right;click 0 7 left;click 5 6 middle;"},
        GoodLines{"type Box two  words\npress Ok\ntype Box\npress Ok",
                  "pressed 'two  words';pressed '';"},
        GoodLines{"menu Ask\nconfirm yes\nmenu Ask\nconfirm no\nmenu Ask\nconfirm cancel",
                  "yes;no;cancel;"},
        GoodLines{"menu Tell\nanswer\nmenu Run", "told;run;"},
        GoodLines{"menu Save\npick a b.bmp\nmenu Save\ncancel",
                  "picked /folder/a b.bmp;cancelled;"},
        GoodLines{"idle 0\nidle 100000\nmenubar\nmenu Run", "run;"}));

struct BadLine {
    std::string line;
    const char* says;  // what the refusal names after "line 7: "
};

void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.line.substr(0, 40);
}

class BadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLineTest, IsRefusedWithItsNumberAndQueuesNothing) {
    Driver& d = Driver::Instance();
    d.Reset();
    std::ostringstream err;
    EXPECT_FALSE(driver_script::QueueLine(d, GetParam().line, 7, err));
    EXPECT_EQ(err.str().rfind("line 7: ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find(GetParam().says), std::string::npos) << err.str();
    EXPECT_LT(err.str().size(), 120u) << "the refusal echoes the line";
    EXPECT_EQ(d.Pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    DriverScript, BadLineTest,
    ::testing::Values(
        BadLine{"click ImgMain abc 5", "click IMAGE X Y"},
        BadLine{"click ImgMain 5", "click IMAGE"}, BadLine{"click ImgMain 5 5abc", "click IMAGE"},
        BadLine{"click ImgMain 1 2 up", "[left|right|middle]"},
        BadLine{"click ImgMain 1 2 left twice", "[left|right|middle]"},
        BadLine{"click ImgMain 99999999999 0", "click IMAGE"},
        BadLine{"confirm maybe", "confirm yes|no|cancel"}, BadLine{"confirm", "confirm yes"},
        BadLine{"confirm yes no", "confirm yes"}, BadLine{"answer now", "answer"},
        BadLine{"cancel it", "cancel"}, BadLine{"menubar wide", "menubar"},
        BadLine{"idle", "idle N"}, BadLine{"idle -1", "idle N"}, BadLine{"idle 5x", "idle N"},
        BadLine{"idle 100001", "0 to 100000"}, BadLine{"idle 2000000000", "idle N"},
        BadLine{"idle 3 4", "idle N"}, BadLine{"menu", "menu ITEM"},
        BadLine{"menu   ", "menu ITEM"}, BadLine{"press", "press BUTTON"},
        BadLine{"close", "close WINDOW"}, BadLine{"save ImgMain", "save IMAGE FILE"},
        BadLine{"pick", "pick FILE"}, BadLine{"type", "type EDIT"},
        BadLine{"answer@pump", "cannot take @pump"}, BadLine{"idle@pump 3", "cannot take @pump"},
        BadLine{"frobnicate 3", "unknown action"},
        BadLine{"menu " + std::string(996, 'x'), "has 1001 characters, more than 1000"}));

TEST(DriverScriptTest, AScriptOfTooManyActionsIsRefusedAtTheFirstOneTooMany) {
    Driver& d = Driver::Instance();
    d.Reset();
    std::ostringstream err;
    for (std::size_t i = 0; i < driver_script::kMostActions; ++i)
        ASSERT_TRUE(driver_script::QueueLine(d, "answer", int(i + 1), err));
    EXPECT_FALSE(driver_script::QueueLine(d, "answer", 100001, err));
    EXPECT_EQ(err.str(), "line 100001: the script has more than 100000 actions\n");
    d.Reset();
}

TEST(DriverScriptTest, ReadsLinesOfAnyLengthKeepingOnlyTheStartOfALongOne) {
    std::istringstream in("menu Run\n" + std::string(5000, 'x') + "\n\nlast");
    std::string line;
    std::size_t length = 0;
    std::vector<std::pair<std::string, std::size_t>> seen;
    while (driver_script::ReadLine(in, line, length)) seen.emplace_back(line, length);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("menu Run"), std::size_t(8)));
    EXPECT_EQ(seen[1].first, std::string(driver_script::kLongestLine + 1, 'x'));
    EXPECT_EQ(seen[1].second, 5000u);
    EXPECT_EQ(seen[2], std::make_pair(std::string(), std::size_t(0)));
    EXPECT_EQ(seen[3], std::make_pair(std::string("last"), std::size_t(4)));
}

// The whole program under one script: the window that is up at the end is closed with it, a
// lesson running then ends and gives the main menu back.
struct WholeScript {
    const char* name;
    const char* script;
    const char* shown;  // a window that must have been shown (and closed, but the main window)
    std::size_t errors;
};

void PrintTo(const WholeScript& c, std::ostream* os) {
    *os << c.name;
}

constexpr const char* kMainCaption =
    "Mekvin. Часть 1. Структура и кинематика рычажных механизмов. Версия 1.0";

class WholeScriptTest : public ProgramTest, public ::testing::WithParamInterface<WholeScript> {};

TEST_P(WholeScriptTest, EndsAsAClose) {
    std::istringstream in(GetParam().script);
    std::string line;
    std::ostringstream err;
    for (int n = 1; std::getline(in, line); ++n)
        ASSERT_TRUE(driver_script::QueueLine(driver(), line, n, err)) << err.str();
    MekvinMain();
    EXPECT_TRUE(Application->Terminated());
    ASSERT_EQ(driver().Errors().size(), GetParam().errors)
        << (driver().Errors().empty() ? "" : driver().Errors().front());
    std::vector<String> windows;
    for (const auto& r : driver().Log())
        if (r.kind == headless::Record::Window) windows.push_back(r.text);
    const String shown = GetParam().shown;
    EXPECT_NE(std::find(windows.begin(), windows.end(), "shown: " + shown), windows.end());
    if (shown != kMainCaption) {
        EXPECT_NE(std::find(windows.begin(), windows.end(), "closed: " + shown), windows.end());
    }
    String bar;
    for (const auto& r : driver().Log())
        if (r.kind == headless::Record::MenuBar) bar = r.text;
    EXPECT_EQ(bar.rfind("Файлы | ", 0), 0u) << bar;
}

INSTANTIATE_TEST_SUITE_P(
    DriverScript, WholeScriptTest,
    ::testing::Values(WholeScript{"AboutFirst", "menu@pump About", "O программe", 0},
                      WholeScript{"SettingsFirst", "menu@pump SettMain", "Hacтройки", 0},
                      WholeScript{"PageTopicFirst", "menu@pump StrDefinity", "Основные определения",
                                  0},
                      WholeScript{"EndsInARotation", "menu TurnPlanVA_run", kMainCaption, 0},
                      WholeScript{"StopForAWaitDuringARotation", "menu TurnPlanVA_run\nmenu mStop",
                                  kMainCaption, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
