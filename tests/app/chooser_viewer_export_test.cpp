// The mechanism chooser, the page viewer with its topics, and the picture export.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "app/main_window.h"
#include "app/mechanism_selection.h"
#include "app/page_viewer.h"
#include "state/refusals.h"
#include "state/shared_state.h"
#include "support/bmp_files.h"
#include "support/program_fixture.h"

namespace {

using ChooserTest = ProgramTest;

struct HitCase {
    int x, y, type;
};

TEST(HitTestMechanismChooser, CellsAreStrictlyInsideTheirEdges) {
    const HitCase cases[] = {
        {100, 80, 1},  {300, 80, 2},  {500, 80, 3},  {100, 200, 4}, {300, 200, 5}, {500, 200, 6},
        {188, 80, 0},  {100, 161, 0}, {4, 80, 0},    {585, 200, 0}, {189, 5, 2},   {187, 160, 1},
        {424, 324, 6}, {600, 80, 0},  {300, 330, 0}, {300, 2, 0},   {-5, -5, 0},
    };
    TImage image;
    for (const HitCase& c : cases)
        EXPECT_EQ(HitTestMechanismChooser(&image, c.x, c.y), c.type) << c.x << ", " << c.y;
    image.Visible = false;
    EXPECT_EQ(HitTestMechanismChooser(&image, 100, 80), 0);
}

// Every edge line of the grid, x = 4, 188, 423, 585 and y = 4, 161, 325, is a miss at each row
// or column it crosses; one pixel off it, the cell on that side (or nothing, outside the grid).
TEST(HitTestMechanismChooser, EveryEdgeLineIsAMissAndThePixelsBesideItAreTheirCells) {
    const int columns[] = {4, 188, 423, 585}, rows[] = {4, 161, 325};
    const int columnMiddles[] = {100, 300, 500}, rowMiddles[] = {80, 240};
    TImage image;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 2; ++r) {
            const int x = columns[c], y = rowMiddles[r];
            EXPECT_EQ(HitTestMechanismChooser(&image, x, y), 0) << x << ", " << y;
            EXPECT_EQ(HitTestMechanismChooser(&image, x - 1, y), c > 0 ? r * 3 + c : 0) << x - 1;
            EXPECT_EQ(HitTestMechanismChooser(&image, x + 1, y), c < 3 ? r * 3 + c + 1 : 0)
                << x + 1;
        }
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int x = columnMiddles[c], y = rows[r];
            EXPECT_EQ(HitTestMechanismChooser(&image, x, y), 0) << x << ", " << y;
            EXPECT_EQ(HitTestMechanismChooser(&image, x, y - 1), r > 0 ? (r - 1) * 3 + c + 1 : 0)
                << y - 1;
            EXPECT_EQ(HitTestMechanismChooser(&image, x, y + 1), r < 2 ? r * 3 + c + 1 : 0)
                << y + 1;
        }
}

class ChooserScenario : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        MakeDataFolder();
        WriteTestBmp((DataFolder() / "Mech4type.bmp").string(), 590, 330);
    }
    std::vector<String> bar;
    int mechType = 0;
    bool chooserShown = false;
    void Observe() {
        driver().Do([this] {
            bar = driver().VisibleMenuBar();
            mechType = MechType;
            chooserShown = FrmTMM_Main->ImgMain->Visible;
        });
    }
};

TEST_F(ChooserScenario, ChoosingTheSliderCrankSelectsItAndGivesTheMenuBack) {
    driver().ChooseMenu("SelectLink");
    Observe();
    driver().ClickImage("ImgMain", 300, 80);
    driver().Do([this] { EXPECT_EQ(FrmTMM_Main->ImgMain->Width, 590); });
    RunProgram();
    EXPECT_TRUE(bar.size() == 0 && chooserShown);  // while the chooser waits
    EXPECT_EQ(MechType, 2);
    EXPECT_EQ(driver().Messages(), std::vector<String>{"Выбран механизм: Кривошипно-ползунный"});
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
    EXPECT_FALSE(FrmTMM_Main->ImgMain->Visible);
    EXPECT_EQ(ChooserActive, 0);
}

TEST_F(ChooserScenario, RightAndMiddleClicksDoNothingAndAnEdgeIsAMiss) {
    driver().ChooseMenu("SelectLink");
    driver().ClickImage("ImgMain", 300, 80, mbRight);
    driver().ClickImage("ImgMain", 300, 80, mbMiddle);
    Observe();
    driver().ClickImage("ImgMain", 188, 80);
    RunProgram();
    EXPECT_TRUE(bar.empty());
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(mechType, 1);
    EXPECT_EQ(MechType, 1);
    EXPECT_TRUE(driver().Messages().empty());
    EXPECT_FALSE(FrmTMM_Main->ImgMain->Visible);
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
    EXPECT_EQ(ChooserActive, 1);  // a miss leaves the chooser armed, but hidden
}

TEST_F(ChooserScenario, TypeSixIsRefusedAndTheSameTypeAgainOnlyRepeatsTheMessage) {
    driver().ChooseMenu("SelectLink");
    driver().ClickImage("ImgMain", 500, 200);
    driver().ChooseMenu("SelectLink");
    driver().ClickImage("ImgMain", 100, 80);
    driver().ChooseMenu("SelectLink");
    driver().ClickImage("ImgMain", 100, 80);
    RunProgram();
    EXPECT_EQ(MechType, 1);
    EXPECT_EQ(
        driver().Messages(),
        (std::vector<String>{"Двухползунный 2 в данной версии программы\nне реализован",
                             "Выбран механизм: 4-x шарнирный", "Выбран механизм: 4-x шарнирный"}));
}

// The chooser by keys alone: the frame starts on the selected type and follows the arrows
// (stopping at the picture's edges), Enter gives what a click at the framed cell's centre
// gives, Escape what a click beside the cells gives; the frame is gone from the picture after.
struct KeyPathCase {
    std::vector<WORD> moves;
    WORD last;
    int framedCell;  // the cell framed before the last key, 0 to 5
    int mechType;    // MechType afterwards
    std::vector<String> messages;
};

class ChooserKeysTest : public ChooserScenario, public ::testing::WithParamInterface<KeyPathCase> {
protected:
    // The cells (0 to 5) holding any pixel that is not the picture's white, by the chooser's cell edges.
    static std::vector<int> InkedCells() {
        static const int cols[] = {4, 188, 423, 585}, rows[] = {4, 161, 325};
        std::vector<int> cells;
        TCanvas* c = FrmTMM_Main->ImgMain->Canvas;
        for (int cell = 0; cell < 6; ++cell) {
            bool ink = false;
            for (int y = rows[cell / 3]; y <= rows[cell / 3 + 1] && !ink; ++y)
                for (int x = cols[cell % 3]; x <= cols[cell % 3 + 1] && !ink; ++x)
                    ink = c->Pixels[x][y] != clWhite;
            if (ink) cells.push_back(cell);
        }
        return cells;
    }
};

TEST_P(ChooserKeysTest, ArrowsMoveTheFrameAndEnterOrEscapeDoWhatAClickDoes) {
    const KeyPathCase& k = GetParam();
    std::vector<int> framed, framedAtStart, inkedAfter;
    driver().ChooseMenu("SelectLink");
    driver().Do([&] { framedAtStart = InkedCells(); });
    for (WORD key : k.moves) driver().PressKey(key);
    driver().Do([&] { framed = InkedCells(); });
    driver().PressKey(k.last);
    Observe();
    driver().Do([&] { inkedAfter = InkedCells(); });
    // Keys at rest do nothing.
    driver().PressKey(VK_RETURN);
    driver().PressKey(VK_ESCAPE);
    RunProgram();
    EXPECT_EQ(framedAtStart, std::vector<int>{0});
    EXPECT_EQ(framed, std::vector<int>{k.framedCell});
    EXPECT_TRUE(inkedAfter.empty());
    EXPECT_EQ(mechType, k.mechType);
    EXPECT_EQ(driver().Messages(), k.messages);
    EXPECT_FALSE(chooserShown);
    EXPECT_EQ(bar.size(), 7u);
    // Escape is the miss: the chooser stays armed but hidden, as after a click beside the cells.
    EXPECT_EQ(ChooserActive, k.last == VK_ESCAPE ? 1 : 0);
}

const String kChosen = "Выбран механизм: ";
INSTANTIATE_TEST_SUITE_P(
    Cells, ChooserKeysTest,
    ::testing::Values(
        KeyPathCase{{}, VK_RETURN, 0, 1, {kChosen + "4-x шарнирный"}},
        KeyPathCase{{VK_RIGHT}, VK_RETURN, 1, 2, {kChosen + "Кривошипно-ползунный"}},
        KeyPathCase{{VK_RIGHT, VK_RIGHT}, VK_RETURN, 2, 3, {kChosen + "Кулисный 1"}},
        KeyPathCase{{VK_DOWN}, VK_RETURN, 3, 4, {kChosen + "Кулисный 2"}},
        KeyPathCase{{VK_DOWN, VK_RIGHT}, VK_RETURN, 4, 5, {kChosen + "Двухползунный 1"}},
        KeyPathCase{{VK_RIGHT, VK_DOWN, VK_RIGHT},
                    VK_RETURN,
                    5,
                    1,
                    {"Двухползунный 2 в данной версии программы\nне реализован"}},
        // The edges stop the frame; Up from the top row and Left from the left column stay.
        KeyPathCase{{VK_UP, VK_LEFT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN, VK_LEFT, VK_UP,
                     VK_LEFT, VK_LEFT},
                    VK_RETURN,
                    0,
                    1,
                    {kChosen + "4-x шарнирный"}},
        // Right and Down past the bottom-right cell stay on it.
        KeyPathCase{{VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN},
                    VK_RETURN,
                    5,
                    1,
                    {"Двухползунный 2 в данной версии программы\nне реализован"}},
        KeyPathCase{{VK_RIGHT, VK_DOWN}, VK_ESCAPE, 4, 1, {}}));

// The frame starts on the type chosen before, so Enter alone keeps it.
TEST_F(ChooserScenario, TheKeyboardStartsOnTheSelectedType) {
    driver().ChooseMenu("SelectLink");
    driver().PressKey(VK_DOWN);
    driver().PressKey(VK_RETURN);
    driver().ChooseMenu("SelectLink");
    driver().PressKey(VK_RETURN);
    RunProgram();
    EXPECT_EQ(MechType, 4);
    EXPECT_EQ(driver().Messages(),
              (std::vector<String>{"Выбран механизм: Кулисный 2", "Выбран механизм: Кулисный 2"}));
}

TEST_F(ChooserTest, AMissingChooserPictureIsReportedAndTheMenuComesBack) {
    MakeDataFolder();
    driver().ChooseMenu("SelectLink");
    RunProgram();
    EXPECT_EQ(driver().Messages(),
              std::vector<String>{"Файл\n" + DataDir + "Mech4type.bmp\nне найден."});
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
    EXPECT_EQ(ChooserActive, 0);
}

struct TopicCase {
    const char* item;
    int type;
    const char* file;
    const char* caption;
};

const TopicCase kTopicCases[] = {
    {"StrDefinity", 1, "StrDefinitions.bmp", "Основные определения"},
    {"StrDefinity", 2, "StrDefinitions.bmp", "Основные определения"},
    {"StrDefinity", 3, "StrDefinitions.bmp", "Основные определения"},
    {"StrDefinity", 4, "StrDefinitions.bmp", "Основные определения"},
    {"StrDefinity", 5, "StrDefinitions.bmp", "Основные определения"},
    {"N1", 1, "StrDegrFrNumbe.bmp", "Число степеней свободы"},
    {"N1", 2, "StrDegrFrNumbe.bmp", "Число степеней свободы"},
    {"N1", 3, "StrDegrFrNumbe.bmp", "Число степеней свободы"},
    {"N1", 4, "StrDegrFrNumbe.bmp", "Число степеней свободы"},
    {"N1", 5, "StrDegrFrNumbe.bmp", "Число степеней свободы"},
    {"PassSvCG", 1, "PassSv1.bmp",
     "Диагностика наличия пассивных связей c помощью структурных групп"},
    {"PassSvCG", 2, "PassSv1.bmp",
     "Диагностика наличия пассивных связей c помощью структурных групп"},
    {"PassSvCG", 3, "PassSv1.bmp",
     "Диагностика наличия пассивных связей c помощью структурных групп"},
    {"PassSvCG", 4, "PassSv1.bmp",
     "Диагностика наличия пассивных связей c помощью структурных групп"},
    {"PassSvCG", 5, "PassSv1.bmp",
     "Диагностика наличия пассивных связей c помощью структурных групп"},
    {"PassSvMS", 1, "PassSv2.bmp",
     "Диагностика наличия пассивных связей c помощью матриц смежности"},
    {"PassSvMS", 2, "PassSv2.bmp",
     "Диагностика наличия пассивных связей c помощью матриц смежности"},
    {"PassSvMS", 3, "PassSv2.bmp",
     "Диагностика наличия пассивных связей c помощью матриц смежности"},
    {"PassSvMS", 4, "PassSv2.bmp",
     "Диагностика наличия пассивных связей c помощью матриц смежности"},
    {"PassSvMS", 5, "PassSv2.bmp",
     "Диагностика наличия пассивных связей c помощью матриц смежности"},
    {"EntrMechs", 1, "EnterMechs.bmp", "Bxoдные механизмы"},
    {"EntrMechs", 2, "EnterMechs.bmp", "Bxoдные механизмы"},
    {"EntrMechs", 3, "EnterMechs.bmp", "Bxoдные механизмы"},
    {"EntrMechs", 4, "EnterMechs.bmp", "Bxoдные механизмы"},
    {"EntrMechs", 5, "EnterMechs.bmp", "Bxoдные механизмы"},
    {"SructGr", 1, "StrGrAssur.bmp", "Структурные группы"},
    {"SructGr", 2, "StrGrAssur.bmp", "Структурные группы"},
    {"SructGr", 3, "StrGrAssur.bmp", "Структурные группы"},
    {"SructGr", 4, "StrGrAssur.bmp", "Структурные группы"},
    {"SructGr", 5, "StrGrAssur.bmp", "Структурные группы"},
    {"SummVect", 1, "SummVect.bmp", "Cложение векторов"},
    {"SummVect", 2, "SummVect.bmp", "Cложение векторов"},
    {"SummVect", 3, "SummVect.bmp", "Cложение векторов"},
    {"SummVect", 4, "SummVect.bmp", "Cложение векторов"},
    {"SummVect", 5, "SummVect.bmp", "Cложение векторов"},
    {"TaskSet", 1, "PZ_4h.bmp",
     "Постановка задачи кинематического анализа для 4-х шарнирного механизма"},
    {"TaskSet", 2, "PZ_ShPl.bmp",
     "Постановка задачи кинематического анализа для кривошипно-ползунного механизма"},
    {"TaskSet", 3, "PZ_Kulis1.bmp",
     "Постановка задачи кинематического анализа для кулисного механизма"},
    {"TaskSet", 4, "PZ_Kulis2.bmp",
     "Постановка задачи кинематического анализа для кулисного механизма"},
    {"TaskSet", 5, "PZ_2Pl1.bmp",
     "Постановка задачи кинематического анализа для 2-x ползунного механизма"},
    {"PlanM", 1, "PlanMech4h.bmp", "Построение плана 4-х шарнирного механизма"},
    {"PlanM", 2, "PlanMechShPl.bmp", "Построение плана кривошипно-ползунного механизма"},
    {"PlanM", 3, "PlanMechKulis1.bmp", "Построение плана кулисного механизма"},
    {"PlanM", 4, "PlanMechKulis2.bmp", "Построение плана кулисного механизма"},
    {"PlanM", 5, "PlanMech2Pl1.bmp", "Построение плана 2-x ползунного механизма"},
    {"PlanV", 1, "PlanV4h.bmp", "Построение плана скоростей 4-х шарнирного механизма"},
    {"PlanV", 2, "PlanV_ShPl.bmp", "Построение плана скоростей кривошипно-ползунного механизма"},
    {"PlanV", 3, "PlanV_Kulis1.bmp", "Построение плана cкоростей кулисного механизма"},
    {"PlanV", 4, "PlanV_Kulis1.bmp", "Построение плана cкоростей кулисного механизма"},
    {"PlanV", 5, "PlanV_2Pl1.bmp", "Построение плана cкоростей 2-x ползунного механизма"},
    {"PlanWVc", 1, "PlanWVc4h.bmp",
     "План ускорений 4-х шарнирного механизма при постоянной угловой скорости кривошипа"},
    {"PlanWVc", 2, "PlanWVc_ShPl.bmp",
     "План ускорений кривошипно-ползунного механизма при постоянной угловой скорости кривошипа"},
    {"PlanWVc", 3, "PlanA_Kulis1.bmp",
     "План ускорений кулисного механизма при постоянной угловой скорости кривошипа"},
    {"PlanWVc", 4, "PlanA_Kulis1.bmp",
     "План ускорений кулисного механизма при постоянной угловой скорости кривошипа"},
    {"PlanWVc", 5, "PlanA_2Pl1.bmp", "План ускорений 2-x ползунного механизма"}};

using TopicTest = ProgramTest;

TEST_F(TopicTest, EveryTopicShowsItsPictureAndCaptionForEachType) {
    MakeDataFolder();
    // Each picture gets a width of its own, so the viewer's picture tells which file it read.
    std::map<std::string, int> widthOf;
    for (const TopicCase& c : kTopicCases) {
        if (!widthOf.count(c.file)) {
            int w = 120 + int(widthOf.size());
            widthOf[c.file] = w;
            WriteTestBmp((DataFolder() / c.file).string(), w, 40);
        }
    }
    struct Seen {
        String caption;
        int width;
        size_t barSize;
    };
    std::vector<Seen> seen;
    for (const TopicCase& c : kTopicCases) {
        driver().Do([&c] { MechType = c.type; });
        driver().ChooseMenu(c.item);
        driver().Do([&] {
            seen.push_back({FrmPicToScreen->Caption, FrmPicToScreen->ImageFH->Width,
                            driver().VisibleMenuBar().size()});
        });
        driver().CloseWindow("FrmPicToScreen");
    }
    RunProgram();
    ASSERT_EQ(seen.size(), std::size(kTopicCases));
    for (size_t i = 0; i < seen.size(); ++i) {
        const TopicCase& c = kTopicCases[i];
        EXPECT_EQ(seen[i].caption, c.caption) << c.item << " " << c.type;
        EXPECT_EQ(seen[i].width, widthOf[c.file]) << c.item << " " << c.type;
        EXPECT_EQ(seen[i].barSize, 0u);
    }
    EXPECT_TRUE(driver().Messages().empty());
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
}

struct ViewerSizeCase {
    int width, height;
    int outerWidth, outerHeight, buttonTop, buttonLeft;
    TRect area = kDesignWorkArea;  // the screen's work area
    bool scrolls = false;          // the picture is seen through scroll bars
};

class ViewerSizeTest : public ProgramTest, public ::testing::WithParamInterface<ViewerSizeCase> {};

TEST_P(ViewerSizeTest, TheViewerFitsItsPicture) {
    const ViewerSizeCase c = GetParam();
    MakeDataFolder();
    WriteTestBmp((DataFolder() / "StrDefinitions.bmp").string(), c.width, c.height);
    driver().SetWorkArea(c.area);
    ViewerSizeCase seen{};
    TRect frame{};
    driver().ChooseMenu("StrDefinity");
    driver().Do([&] {
        TFrmPicToScreen* v = FrmPicToScreen;
        seen = {v->ImageFH->Width, v->ImageFH->Height, v->Width, v->Height,
                v->ButExit->Top,   v->ButExit->Left,   c.area,   v->ImageFH->ScrollBars};
        frame = {v->Left, v->Top, v->Left + v->Width, v->Top + v->Height};
    });
    driver().PressButton("ButExit");
    RunProgram();
    EXPECT_EQ(seen.outerWidth, c.outerWidth);
    EXPECT_EQ(seen.outerHeight, c.outerHeight);
    EXPECT_EQ(seen.buttonTop, c.buttonTop);
    EXPECT_EQ(seen.buttonLeft, c.buttonLeft);
    EXPECT_EQ(seen.scrolls, c.scrolls);
    // The frame lies in the work area whenever the picture is wider than the button.
    if (c.width >= 105) {
        EXPECT_TRUE(frame.Left >= c.area.Left && frame.Top >= c.area.Top &&
                    frame.Right <= c.area.Right && frame.Bottom <= c.area.Bottom)
            << frame.Left << " " << frame.Top << " " << frame.Right << " " << frame.Bottom;
    }
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
}

// A small laptop's 1024 x 600: a page taller or wider than the room leaves for the frame and the
// button (984 x 526) is seen through scroll bars, the button below it on the screen.
constexpr TRect kNetbook{0, 0, 1024, 600}, kLaptop{0, 0, 1366, 768};
INSTANTIATE_TEST_SUITE_P(
    Pictures, ViewerSizeTest,
    ::testing::Values(ViewerSizeCase{800, 500, 840, 574, 506, 347, kLaptop},
                      ViewerSizeCase{100, 60, 140, 134, 66, -2, kLaptop},
                      ViewerSizeCase{700, 526, 740, 600, 532, 297, kNetbook, false},
                      ViewerSizeCase{700, 527, 740, 600, 532, 297, kNetbook, true},
                      ViewerSizeCase{700, 676, 740, 600, 532, 297, kNetbook, true},
                      ViewerSizeCase{984, 400, 1024, 474, 406, 439, kNetbook, false},
                      ViewerSizeCase{1100, 400, 1024, 474, 406, 439, kNetbook, true}));

TEST_F(TopicTest, AMissingPageIsReportedOnceAndTheViewerShowsTheLastPicture) {
    MakeDataFolder();
    WriteTestBmp((DataFolder() / "StrDefinitions.bmp").string(), 300, 200);
    String caption;
    int width = 0;
    driver().ChooseMenu("StrDefinity");
    driver().CloseWindow("FrmPicToScreen");
    driver().ChooseMenu("N1");
    driver().Do([&] {
        caption = FrmPicToScreen->Caption;
        width = FrmPicToScreen->ImageFH->Width;
    });
    driver().CloseWindow("FrmPicToScreen");
    RunProgram();
    EXPECT_EQ(driver().Messages(),
              std::vector<String>{"Файл\n" + DataDir + "StrDegrFrNumbe.bmp\nне найден."});
    EXPECT_EQ(caption, "Число степеней свободы");
    EXPECT_EQ(width, 300);
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
}

TEST_F(TopicTest, AnUnreadablePageIsReportedOnceAndTheViewerStillCloses) {
    MakeDataFolder();
    WriteDataFile("StrDefinitions.bmp", "this is not a picture");
    driver().ChooseMenu("StrDefinity");
    driver().CloseWindow("FrmPicToScreen");
    RunProgram();
    ASSERT_EQ(driver().Messages().size(), 1u);
    EXPECT_NE(driver().Messages()[0].find("StrDefinitions.bmp"), String::npos);
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
}

TEST_F(TopicTest, FileMissingWithAnEmptyNameShowsAnEmptyMiddleLine) {
    MakeDataFolder();
    int result = 0;
    driver().Do([&] { result = FileMissing(""); });
    RunProgram();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(driver().Messages(), std::vector<String>{"Файл\n\nне найден."});
}

class ExportTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        MakeDataFolder();
        WritePatternBmp((DataFolder() / "StrAnalys.bmp").string(), 60, 40);
    }
    // Shows a picture on ImgWork, as a lesson leaves it.
    void ShowPicture() {
        driver().Do([this] {
            FrmTMM_Main->ImgWork->Visible = true;
            FrmTMM_Main->ImgWork->Picture->LoadFromFile((DataFolder() / "StrAnalys.bmp").string());
        });
    }
    static bool SamePixels(const std::string& a, const std::string& b) {
        QImage ia(QString::fromStdString(a)), ib(QString::fromStdString(b));
        return !ia.isNull() &&
               ia.convertToFormat(QImage::Format_RGB32) == ib.convertToFormat(QImage::Format_RGB32);
    }
    const std::string kWritten = " З а п и с а н о ";
};

TEST_F(ExportTest, NothingOnScreenOpensNoDialog) {
    driver().ChooseMenu("PichToBmp");
    RunProgram();
    EXPECT_EQ(driver().Messages(), std::vector<String>{"Не вижу рисунков"});
    for (const auto& r : driver().Log()) EXPECT_NE(r.kind, headless::Record::Dialog);
}

TEST_F(ExportTest, ANewFileIsWrittenPixelForPixelAndANameGetsTheExtension) {
    ShowPicture();
    driver().ChooseMenu("PichToBmp");
    driver().PickFile((dir_ / "screen").string());
    RunProgram();
    EXPECT_EQ(driver().Messages(), std::vector<String>{kWritten});
    EXPECT_TRUE(
        SamePixels((dir_ / "screen.bmp").string(), (DataFolder() / "StrAnalys.bmp").string()));
    std::vector<std::string> names;  // and no temporary file left beside it
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"MekvinFiles", "screen.bmp"}));
    EXPECT_EQ(std::string(1, '/'), DataDir.substr(DataDir.size() - 1));
}

TEST_F(ExportTest, TheDialogOpensInTheStartUpFolderWhereverTheProgramIsNow) {
    ShowPicture();
    namespace fs = std::filesystem;
    const fs::path elsewhere = dir_ / "elsewhere";
    driver().Do([&] {
        fs::create_directories(elsewhere);
        fs::current_path(elsewhere);  // the working folder is no longer the start-up one
    });
    driver().ChooseMenu("PichToBmp");
    driver().PickFile("screen");  // a bare name: in the folder the dialog opened in
    RunProgram();
    const String startUpFolder = fs::canonical(dir_).string() + "/";
    std::vector<String> dialogs;
    for (const auto& r : driver().Log())
        if (r.kind == headless::Record::Dialog) dialogs.push_back(r.text);
    EXPECT_EQ(dialogs, std::vector<String>{"save dialog in " + startUpFolder});
    const TSavePictureDialog* d = FrmTMM_Main->SavePictureDialog1;
    EXPECT_EQ(d->InitialDir, startUpFolder);
    EXPECT_EQ(d->HiddenDir, DataDir);  // never offered for renaming or deleting
    EXPECT_EQ(d->DefaultExt, "bmp");
    EXPECT_EQ(d->Filter, "Bitmaps (*.bmp)|*.bmp|Bce фaйлы (*.*)|*.*");
    EXPECT_TRUE(fs::exists(dir_ / "screen.bmp"));
    EXPECT_FALSE(fs::exists(elsewhere / "screen.bmp"));
}

TEST_F(ExportTest, AnExistingFileAnsweredNoAsksAgainAndCancelWritesNothing) {
    ShowPicture();
    std::ofstream(dir_ / "old.bmp") << "old";
    driver().ChooseMenu("PichToBmp");
    driver().PickFile((dir_ / "old.bmp").string());
    driver().AnswerConfirm(mrNo);
    driver().PickFile((dir_ / "old.bmp").string());
    driver().AnswerConfirm(mrCancel);
    RunProgram();
    const String question = "Файл\n" + (dir_ / "old.bmp").string() + "\nсуществует. Переписать ?";
    EXPECT_EQ(driver().Messages(), (std::vector<String>{question, question}));
    std::ifstream in(dir_ / "old.bmp");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

TEST_F(ExportTest, AnExistingFileAnsweredYesIsReplaced) {
    ShowPicture();
    std::ofstream(dir_ / "old.bmp") << "old";
    driver().ChooseMenu("PichToBmp");
    driver().PickFile((dir_ / "old.bmp").string());
    driver().AnswerConfirm(mrYes);
    RunProgram();
    EXPECT_EQ(driver().Messages().back(), kWritten);
    EXPECT_TRUE(SamePixels((dir_ / "old.bmp").string(), (DataFolder() / "StrAnalys.bmp").string()));
}

// The cases of existing files (read-only, links, full disk) are in the user files test, run as
// an ordinary user.
TEST_F(ExportTest, AFileInPlaceOfAFolderIsReportedWithTheFileNameAndNoSuccess) {
    ShowPicture();
    std::ofstream(dir_ / "plain") << "a file, not a folder";
    driver().ChooseMenu("PichToBmp");
    driver().PickFile((dir_ / "plain" / "x.bmp").string());
    RunProgram();
    EXPECT_EQ(driver().Messages(), std::vector<String>{"Не могу записать рисунок в файл\n" +
                                                       (dir_ / "plain" / "x.bmp").string()});
    std::ifstream in(dir_ / "plain");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a file, not a folder");
}

}  // namespace
