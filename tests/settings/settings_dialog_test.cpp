// The settings dialog: the number check, and the dialog run through the headless driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/main_window.h"
#include "platform/conversions.h"
#include "settings/number_text_check.h"
#include "settings/settings_dialog.h"
#include "state/settings_record.h"
#include "support/program_fixture.h"

namespace {

// ---- CheckNumberText ----------------------------------------------------------------------

struct CheckRow {
    const char* text;
    int point;  // result with separatorMode 0
    int comma;  // with separatorMode 1
    int none;   // with a mode that accepts no separator
};

const CheckRow kCheckRows[] = {
    // Empty and blank texts, signs.
    {"", 0, 0, 0},
    {" \t\r\n", 0, 0, 0},
    {"+", -1, -1, -1},
    {" - ", -1, -1, -1},
    {" 12 ", 2, 2, 2},
    {"-7", 2, 2, 2},
    {"+0", 2, 2, 2},
    // The separator of the mode, once, anywhere.
    {"0.3", 1, -1, -1},
    {"0,3", -1, 1, -1},
    {".5", 1, -1, -1},
    {",5", -1, 1, -1},
    {"-,5", -1, 1, -1},
    {"5.", 1, -1, -1},
    {"5,", -1, 1, -1},
    {",", -1, 1, -1},
    {"1e3.", 1, -1, -1},
    {"1e3,5", -1, 1, -1},
    {"1.2.3", -1, -1, -1},
    {"1,2,3", -1, -1, -1},
    {"1,,", -1, -1, -1},
    // The exponent mark: a character before it, at least one after it, only once.
    {"1e", -1, -1, -1},
    {"e3", -1, -1, -1},
    {"+e3", -1, -1, -1},
    {"1e3e1", -1, -1, -1},
    {"1e+3", 2, 2, 2},
    {"1E-3", 2, 2, 2},
    {"1e+", 2, 2, 2},  // the sign after the mark is skipped, so it counts as "after"
    {"1e--3", -1, -1, -1},
    // Letters and other characters.
    {"1a", -1, -1, -1},
    {"x", -1, -1, -1},
    {"1 2", -1, -1, -1},
    {"1-2", -1, -1, -1},
    {"0x10", -1, -1, -1},
};

TEST(CheckNumberText, FollowsItsRulesInEachSeparatorMode) {
    for (const CheckRow& row : kCheckRows) {
        EXPECT_EQ(CheckNumberText(row.text, 0), row.point) << '"' << row.text << '"';
        EXPECT_EQ(CheckNumberText(row.text, 1), row.comma) << '"' << row.text << '"';
        EXPECT_EQ(CheckNumberText(row.text, 2), row.none) << '"' << row.text << '"';
    }
    EXPECT_EQ(SeparatorModeOf('.'), 0);
    EXPECT_EQ(SeparatorModeOf(','), 1);
    EXPECT_EQ(CheckNumberText("0'5", SeparatorModeOf('\'')), -1);
}

// ---- The dialog under the driver ----------------------------------------------------------

const char kDefaultFile[] = "20 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n";
const char* const kBoxes[] = {"eTlz", "eZam", "eKm",  "eKv",  "eKa",  "eKx",
                              "eXoo", "eYoo", "ePvx", "ePvy", "ePax", "ePay"};
const std::vector<String> kDefaultTextsComma = {"5",    "20",   "1000", "100", "100",  "1",
                                                "0,25", "0,25", "0,25", "0,5", "0,75", "0,5"};

std::vector<double> FieldsOf(const TSettings& s) {
    return {double(s.LinkThickness),
            double(s.Slowdown),
            s.ScaleMech,
            s.ScaleVel,
            s.ScaleAcc,
            s.StretchCoef,
            s.CrankPosX,
            s.CrankPosY,
            s.VelPoleX,
            s.VelPoleY,
            s.AccPoleX,
            s.AccPoleY};
}

TEdit* Box(const String& name) {
    return dynamic_cast<TEdit*>(frmSetts->FindChild(name));
}

class SettingsDialogTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        savedSeparator_ = DecimalSeparator;
        MakeDataFolder();
    }
    void TearDown() override {
        DecimalSeparator = savedSeparator_;
        ProgramTest::TearDown();
    }
    // Starts the program with the given decimal separator (the start-up takes the locale's,
    // so it is set by the first scripted action) and opens the dialog.
    void OpenDialog(char separator) {
        driver().Do([separator] { DecimalSeparator = separator; });
        driver().ChooseMenu("SettMain");
    }
    // Queues a look at the dialog's state at that point of the script.
    void Observe() {
        driver().Do([this] {
            texts.clear();
            for (const char* name : kBoxes) texts.push_back(Box(name)->Text);
            fields = FieldsOf(Settings);
            focused = frmSetts->ActiveControl ? frmSetts->ActiveControl->Name : String();
            dialogUp = Application->ActiveForm() == frmSetts;
        });
    }
    std::vector<String> texts;
    std::vector<double> fields;
    String focused;
    bool dialogUp = false;

private:
    char savedSeparator_ = '.';
};

// What the program's start leaves in the settings file and the record: a damaged or missing
// file is written from the record, a good one is read and left byte for byte as it was.
struct StartUpCase {
    const char* what;
    const char* file;  // nullptr: no file
    const char* after;
    std::vector<double> fields;
};

void PrintTo(const StartUpCase& c, std::ostream* os) {
    *os << c.what;
}

class StartUpTest : public ProgramTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpTest, StartingTheProgramLoadsTheFileAndRewritesItOnlyWhenItFailed) {
    const StartUpCase& c = GetParam();
    MakeDataFolder();
    if (c.file) WriteDataFile("Mekvin.sta", c.file);
    std::vector<double> atStart;
    driver().Do([&] { atStart = FieldsOf(Settings); });
    RunProgram();
    EXPECT_EQ(ReadDataFile("Mekvin.sta"), c.after);
    EXPECT_EQ(atStart, c.fields);
    EXPECT_TRUE(driver().Messages().empty());  // the start-up load is silent
}

const std::vector<double> kDefaultFields{5,    20,   1000, 100, 100,  1,
                                         0.25, 0.25, 0.25, 0.5, 0.75, 0.5};

INSTANTIATE_TEST_SUITE_P(
    Files, StartUpTest,
    ::testing::Values(StartUpCase{"OnlyItsFirstLine",
                                  "30 7 2000 200 300 2\n",
                                  "30 7 2000 200 300 2\n0.25 0.25 0.25 0.5 0.75 0.5\n",
                                  {7, 30, 2000, 200, 300, 2, 0.25, 0.25, 0.25, 0.5, 0.75, 0.5}},
                      StartUpCase{"None", nullptr,
                                  "20 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n",
                                  kDefaultFields},
                      StartUpCase{"GoodWithItsOwnSpacing",
                                  "30  7 2000 200 300 2\n 0.5 0.5 0.5 0.5 0.5 0.5",
                                  "30  7 2000 200 300 2\n 0.5 0.5 0.5 0.5 0.5 0.5",
                                  {7, 30, 2000, 200, 300, 2, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SettingsDialogTest, EachOpeningShowsTheRecordWithTheSystemsSeparator) {
    OpenDialog(',');
    Observe();
    std::vector<String> first;
    String firstFocus;
    driver().Do([&] {
        first = texts;
        firstFocus = focused;
    });
    driver().CloseWindow("frmSetts");
    driver().Do([] {
        DecimalSeparator = '.';
        Settings.ScaleVel = 12.5;
        Settings.Slowdown = 7;
    });
    driver().ChooseMenu("SettMain");
    Observe();
    RunProgram();
    EXPECT_EQ(first, kDefaultTextsComma);
    // The focus starts in the first box of the tab order (eTlz is made first, but is 14th).
    EXPECT_EQ(firstFocus, "eZam");
    EXPECT_EQ(texts, (std::vector<String>{"5", "7", "1000", "12.5", "100", "1", "0.25", "0.25",
                                          "0.25", "0.5", "0.75", "0.5"}));
    EXPECT_TRUE(driver().Messages().empty());
}

TEST_F(SettingsDialogTest, TheControlsUseTheBoldDialogFontAndFifteenDistinctTabStops) {
    OpenDialog(',');
    std::vector<int> tabOrders;
    driver().Do([&] {
        for (const auto& control : frmSetts->Controls()) {
            const TFont& font = *control->Font;
            EXPECT_EQ(font.Name, "MS Sans Serif") << control->Name;
            EXPECT_EQ(font.Height(), -13) << control->Name;
            EXPECT_EQ(font.Style, TFontStyles() << fsBold) << control->Name;
            if (control->TabOrder >= 0) tabOrders.push_back(control->TabOrder);
        }
    });
    RunProgram();
    std::sort(tabOrders.begin(), tabOrders.end());
    std::vector<int> expected(15);
    for (int i = 0; i < 15; ++i) expected[std::size_t(i)] = i;
    EXPECT_EQ(tabOrders, expected);
}

// ---- Storing ------------------------------------------------------------------------------

struct StoreRow {
    char separator;
    const char* box;
    const char* typed;
    double stored;      // the field of the box afterwards
    const char* shown;  // the box's text after the confirmation has closed
    const char* file;
};

void PrintTo(const StoreRow& row, std::ostream* os) {
    *os << row.box << " \"" << row.typed << "\" with '" << row.separator << "'";
}

class StoreTest : public SettingsDialogTest, public ::testing::WithParamInterface<StoreRow> {};

TEST_P(StoreTest, AnAcceptedEntryIsStoredSavedConfirmedAndShownFromTheRecord) {
    const StoreRow row = GetParam();
    OpenDialog(row.separator);
    driver().TypeText(row.box, row.typed);
    driver().PressButton("Button1");
    Observe();
    RunProgram();
    const std::size_t index = std::size_t(
        std::find(std::begin(kBoxes), std::end(kBoxes), std::string(row.box)) - std::begin(kBoxes));
    ASSERT_LT(index, fields.size());
    EXPECT_EQ(driver().Messages(), std::vector<String>{"Записано в файл Mekvin.sta"});
    EXPECT_DOUBLE_EQ(fields[index], row.stored);
    EXPECT_EQ(texts[index], row.shown);
    EXPECT_EQ(ReadDataFile("Mekvin.sta"), row.file);
    EXPECT_TRUE(dialogUp);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, StoreTest,
    ::testing::Values(StoreRow{',', "eXoo", "0,3", 0.3, "0,3",
                               "20 5 1000 100 100 1\n0.3 0.25 0.25 0.5 0.75 0.5\n"},
                      StoreRow{',', "eYoo", "0,50", 0.5, "0,5",
                               "20 5 1000 100 100 1\n0.25 0.5 0.25 0.5 0.75 0.5\n"},
                      StoreRow{',', "eKm", "1e3", 1000.0, "1000", kDefaultFile},
                      StoreRow{',', "eKv", "1,5e+2", 150.0, "150",
                               "20 5 1000 150 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n"},
                      StoreRow{',', "eTlz", " 7 ", 7.0, "7",
                               "20 7 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n"},
                      StoreRow{',', "eZam", "+30", 30.0, "30",
                               "30 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n"},
                      StoreRow{'.', "eXoo", "0.3", 0.3, "0.3",
                               "20 5 1000 100 100 1\n0.3 0.25 0.25 0.5 0.75 0.5\n"},
                      StoreRow{'.', "ePay", "2.5E-1", 0.25, "0.25",
                               "20 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.25\n"}));

// Another copy of the program (the same user's, the same folder) stored its settings after
// this one read them: "Запомнить" asks before it replaces them; No and Cancel leave the other's
// file, Yes writes. A file this copy itself read or wrote last is replaced without a question.
TEST_F(SettingsDialogTest, SettingsAnotherCopyWroteSinceAreReplacedOnlyWhenTheStudentSaysYes) {
    const String question =
        "Настройки в файле Mekvin.sta изменила другая копия программы,\n"
        "запущенная тем же пользователем. Заменить их настройками этого окна ?";
    const String others = "30 5 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n";
    const String ours = "20 7 1000 100 100 1\n0.25 0.25 0.25 0.5 0.75 0.5\n";
    struct Case {
        TModalResult answer;
        bool written;
    };
    for (const Case c : {Case{mrNo, false}, Case{mrCancel, false}, Case{mrYes, true}}) {
        Application->Reset();
        driver().Reset();
        ResetProgramState();
        WriteDataFile("Mekvin.sta", kDefaultFile);
        String fileAfterOwnSave;
        OpenDialog(',');
        driver().TypeText("eTlz", "7");
        driver().PressButton("Button1");  // read by this copy, written by it: no question
        driver().Do([&] { fileAfterOwnSave = ReadDataFile("Mekvin.sta"); });
        driver().PressButton("Button1");  // written by it last: no question either
        driver().Do([&] { WriteDataFile("Mekvin.sta", others); });  // the other copy
        driver().PressButton("Button1");
        driver().AnswerConfirm(c.answer);
        RunProgram();
        EXPECT_EQ(fileAfterOwnSave, ours);
        std::vector<String> expected{"Записано в файл Mekvin.sta", "Записано в файл Mekvin.sta",
                                     question};
        if (c.written) expected.push_back("Записано в файл Mekvin.sta");
        EXPECT_EQ(driver().Messages(), expected) << c.answer;
        EXPECT_EQ(ReadDataFile("Mekvin.sta"), c.written ? ours : others) << c.answer;
    }
}

TEST_F(SettingsDialogTest, AFailedSaveStillLeavesTheValuesInForce) {
    OpenDialog(',');
    driver().Do([this] { std::filesystem::remove_all(DataFolder()); });
    driver().TypeText("eXoo", "0,3");
    driver().PressButton("Button1");
    Observe();
    RunProgram();
    EXPECT_EQ(driver().Messages(), std::vector<String>{"Не могу открыть файл Mekvin.sta"});
    EXPECT_DOUBLE_EQ(Settings.CrankPosX, 0.3);
    EXPECT_EQ(texts[6], "0,3");
}

// ---- Refusals -----------------------------------------------------------------------------

struct RefusalRow {
    char separator;
    const char* box;
    const char* typed;
    const char* message;
};

void PrintTo(const RefusalRow& row, std::ostream* os) {
    *os << row.box << " \"" << row.typed << "\" with '" << row.separator << "'";
}

class RefusalTest : public SettingsDialogTest, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(RefusalTest, ARefusedEntryIsReportedFocusedAndNothingIsStored) {
    const RefusalRow row = GetParam();
    OpenDialog(row.separator);
    driver().TypeText(row.box, row.typed);
    driver().PressButton("Button1");
    Observe();
    RunProgram();
    EXPECT_EQ(driver().Messages(), std::vector<String>{row.message});
    EXPECT_EQ(focused, row.box);
    EXPECT_EQ(fields, FieldsOf(TSettings{}));
    EXPECT_EQ(ReadDataFile("Mekvin.sta"), kDefaultFile);
    if (row.separator == ',') {
        EXPECT_EQ(texts, kDefaultTextsComma);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RefusalTest,
    ::testing::Values(RefusalRow{',', "eTlz", "5,5", "Ошибка в толщине звеньев"},
                      RefusalRow{',', "eTlz", "0", "Ошибка в толщине звеньев"},
                      RefusalRow{',', "eTlz", "-2", "Ошибка в толщине звеньев"},
                      RefusalRow{',', "eZam", "", "Ошибка в величине замедления"},
                      RefusalRow{',', "eKm", "1e", "Ошибка в масштабе механизма"},
                      RefusalRow{',', "eKm", "e3", "Ошибка в масштабе механизма"},
                      RefusalRow{',', "eKm", "1e3e1", "Ошибка в масштабе механизма"},
                      RefusalRow{',', "eKm", "1.5", "Ошибка в масштабе механизма"},
                      RefusalRow{',', "eKm", "-1e3", "Ошибка в масштабе механизма"},
                      RefusalRow{',', "eKv", "", "Ошибка в масштабе cкоростей"},
                      // With the point as separator the check refuses a comma itself.
                      RefusalRow{'.', "eXoo", "0,3", "Ошибка в расположении опоры кривошипа, Kx"}));

TEST_F(SettingsDialogTest, EachBoxHasItsMessageAndCodeInCheckOrder) {
    struct Expected {
        const char* message;
        int code;
    };
    const Expected expected[] = {{"Ошибка в толщине звеньев", 12},
                                 {"Ошибка в величине замедления", 1},
                                 {"Ошибка в масштабе механизма", 2},
                                 {"Ошибка в масштабе cкоростей", 3},
                                 {"Ошибка в масштабе ускорений", 4},
                                 {"Ошибка в коэффициенте растяжения", 5},
                                 {"Ошибка в расположении опоры кривошипа, Kx", 6},
                                 {"Ошибка в расположении опоры кривошипа, Ky", 7},
                                 {"Ошибка в расположении полюса плана скоростей, Kx", 8},
                                 {"Ошибка в расположении полюса плана скоростей, Ky", 9},
                                 {"Ошибка в расположении полюса плана ускорений, Kx", 10},
                                 {"Ошибка в расположении полюса плана ускорений, Ky", 11}};
    OpenDialog(',');
    std::vector<int> codes;
    std::vector<String> focusedBoxes;
    driver().Do([&] {
        codes.push_back(frmSetts->ValidateSettingsEdits());
        // A zero in each box, and in every box after it, refuses exactly that box.
        for (int first = 11; first >= 0; --first) {
            for (int i = first; i < 12; ++i) Box(kBoxes[i])->Text = "0";
            codes.push_back(frmSetts->ValidateSettingsEdits());
            TControl* focus = frmSetts->ActiveControl;
            focusedBoxes.push_back(focus ? focus->Name : String());
            frmSetts->ActiveControl = nullptr;
        }
    });
    RunProgram();
    ASSERT_EQ(codes.size(), 13u);
    EXPECT_EQ(codes[0], 0);
    std::vector<String> messages = driver().Messages();
    ASSERT_EQ(messages.size(), 12u);
    for (int first = 11, k = 0; first >= 0; --first, ++k) {
        EXPECT_EQ(codes[std::size_t(k) + 1], expected[first].code) << kBoxes[first];
        EXPECT_EQ(messages[std::size_t(k)], expected[first].message) << kBoxes[first];
        EXPECT_EQ(focusedBoxes[std::size_t(k)], kBoxes[first]);
    }
}

TEST_F(SettingsDialogTest, OnlyTheFirstFaultyBoxIsReportedAndEveryBoxReturnsToTheRecord) {
    OpenDialog(',');
    driver().TypeText("eKa", "abc");
    driver().TypeText("eKv", "");
    driver().TypeText("eXoo", "0,4");
    driver().PressButton("Button1");
    Observe();
    RunProgram();
    EXPECT_EQ(driver().Messages(), std::vector<String>{"Ошибка в масштабе cкоростей"});
    EXPECT_EQ(focused, "eKv");
    EXPECT_EQ(texts, kDefaultTextsComma);
    EXPECT_EQ(fields, FieldsOf(TSettings{}));
}

// A text that passes the check but not the conversion ends the click with the conversion's own
// report; the valid boxes before it are not stored either.
TEST_F(SettingsDialogTest, AConversionErrorEndsTheClickWithNothingStored) {
    struct Row {
        const char* box;
        const char* typed;
        bool integer;
    };
    const Row rows[] = {{"eZam", "1e3", true}, {"eKm", ",", false}, {"ePay", "1e+", false}};
    for (const Row& row : rows) {
        Application->Reset();
        driver().Reset();
        ResetProgramState();
        MakeDataFolder();
        OpenDialog(',');
        String expected;
        driver().Do([&] {
            try {
                if (row.integer)
                    StrToInt(row.typed);
                else
                    StrToFloat(row.typed);
            } catch (const EConvertError& e) {
                expected = e.what();
            }
        });
        driver().TypeText("eTlz", "9");
        driver().TypeText("eXoo", "0,4");
        driver().TypeText(row.box, row.typed);
        driver().PressButton("Button1");
        Observe();
        RunProgram();
        ASSERT_FALSE(expected.empty()) << row.typed;
        EXPECT_EQ(driver().Messages(), std::vector<String>{expected}) << row.typed;
        EXPECT_EQ(fields, FieldsOf(TSettings{})) << row.typed;
        EXPECT_EQ(ReadDataFile("Mekvin.sta"), kDefaultFile) << row.typed;
        EXPECT_EQ(texts, kDefaultTextsComma) << row.typed;
        EXPECT_TRUE(dialogUp) << row.typed;
    }
}

// ---- Loading and leaving ------------------------------------------------------------------

TEST_F(SettingsDialogTest, LoadingShowsWhatTheFileGaveEvenWhenItsSecondGroupIsDamaged) {
    OpenDialog(',');
    driver().Do(
        [this] { WriteDataFile("Mekvin.sta", "30 7 2000 200 300 2\n0.1 0.2 0.3 0.4 0.5 0.6\n"); });
    driver().TypeText("eKx", "4");
    driver().PressButton("Button2");
    Observe();
    std::vector<String> afterFullLoad;
    driver().Do([&] {
        afterFullLoad = texts;
        Settings = TSettings{};
        WriteDataFile("Mekvin.sta", "40 8 3000 300 400 3\n");
    });
    driver().TypeText("eXoo", "0,9");
    driver().PressButton("Button2");
    Observe();
    RunProgram();
    EXPECT_EQ(driver().Messages(), (std::vector<String>{"Bведено из файла Mekvin.sta",
                                                        "Файл Mekvin.sta испорчен. "
                                                        "2"}));
    EXPECT_EQ(afterFullLoad, (std::vector<String>{"7", "30", "2000", "200", "300", "2", "0,1",
                                                  "0,2", "0,3", "0,4", "0,5", "0,6"}));
    EXPECT_EQ(fields,
              (std::vector<double>{8, 40, 3000, 300, 400, 3, 0.25, 0.25, 0.25, 0.5, 0.75, 0.5}));
    EXPECT_EQ(texts, (std::vector<String>{"8", "40", "3000", "300", "400", "3", "0,25", "0,25",
                                          "0,25", "0,5", "0,75", "0,5"}));
}

TEST_F(SettingsDialogTest, ExitDropsWhatWasTypedButNotStored) {
    OpenDialog(',');
    driver().TypeText("eTlz", "9");
    driver().PressButton("butExit");
    bool backAtMain = false;
    driver().Do([&] { backAtMain = Application->ActiveForm() == FrmTMM_Main; });
    driver().ChooseMenu("SettMain");
    Observe();
    RunProgram();
    EXPECT_TRUE(backAtMain);
    EXPECT_TRUE(dialogUp);
    EXPECT_EQ(texts, kDefaultTextsComma);
    EXPECT_EQ(fields, FieldsOf(TSettings{}));
    EXPECT_TRUE(driver().Messages().empty());
}

}  // namespace
