// The multi-page method topics: paging in a ring, menu modes per page, missing pages, and the
// transfer-function topic opening its window.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/mechanism_selection.h"
#include "state/shared_state.h"
#include "state/step_commands.h"
#include "support/bmp_files.h"
#include "support/program_fixture.h"
#include "transfer/transfer_window.h"

namespace {

class MethodTopicTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        MakeDataFolder();
    }
    // Page k of a topic gets the width 900 + k, so the picture on ImgWork tells the page.
    void MakePages(const std::vector<std::string>& names) {
        for (size_t k = 0; k < names.size(); ++k)
            WriteTestBmp((DataFolder() / names[k]).string(), int(901 + k), 40);
    }
    // What the student sees after each command: the page number and the menu bar.
    void Look() {
        driver().Do([this] {
            pages.push_back(FrmTMM_Main->ImgWork->Picture->Width() - 900);
            bars.push_back(driver().VisibleMenuBar());
        });
    }
    std::vector<String> Bar(std::initializer_list<const char*> names) {
        std::vector<String> captions;
        for (const char* n : names)
            captions.push_back(FrmTMM_Main->MainMenu1->Items->Find(n)->Caption);
        return captions;
    }
    std::vector<int> pages;
    std::vector<std::vector<String>> bars;
};

// A paged topic, walked forward to its last page, back one page and forward again, then on
// round the ring to page 1 where the last page offers Next.
struct PagedTopic {
    const char* what;
    const char* item;
    int mechType;
    std::vector<std::string> pages;
    bool ring;  // false: the last page offers only Previous and Stop
};

void PrintTo(const PagedTopic& c, std::ostream* os) {
    *os << c.what;
}

class PagedTopics : public MethodTopicTest, public ::testing::WithParamInterface<PagedTopic> {};

TEST_P(PagedTopics, EveryPageInTurnWithItsMenuAndBackAndRound) {
    const PagedTopic& t = GetParam();
    const int n = int(t.pages.size());
    MakePages(t.pages);
    driver().Do([&] { MechType = t.mechType; });
    driver().ChooseMenu(t.item);
    Look();
    std::vector<int> expectedPages{1};
    for (int k = 2; k <= n; ++k) {
        driver().ChooseMenu(k == 2 ? "mNext" : "mpNext");
        Look();
        expectedPages.push_back(k);
    }
    driver().ChooseMenu("mPrevi");
    Look();
    driver().ChooseMenu("mpNext");
    Look();
    expectedPages.insert(expectedPages.end(), {n - 1, n});
    if (t.ring) {
        driver().ChooseMenu("mpNext");
        Look();
        expectedPages.push_back(1);
    }
    driver().ChooseMenu("mStop");
    RunProgram();
    EXPECT_EQ(pages, expectedPages);
    ASSERT_EQ(bars.size(), expectedPages.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        const int page = expectedPages[i];
        const auto expected = page == 1              ? Bar({"mNext", "mStop"})
                              : page == n && !t.ring ? Bar({"mPrevi", "mStop"})
                                                     : Bar({"mpNext", "mPrevi", "mStop"});
        EXPECT_EQ(bars[i], expected) << "look " << i << ", page " << page;
    }
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
    EXPECT_TRUE(FrmTMM_Main->ImgWork->Visible);
    EXPECT_EQ(StopRequest + NextRequest + PrevRequest, 0);
}

// Every page set of the three paged topics: the vector contours of each mechanism type that
// has them, and the two topics that do not look at the type.
INSTANTIATE_TEST_SUITE_P(
    EveryPageSet, PagedTopics,
    ::testing::Values(
        PagedTopic{"VectorContoursFourBar",
                   "VectContMethod",
                   1,
                   {"VectCont4h1.bmp", "VectCont4h2.bmp", "VectCont4h3.bmp", "VectCont4h4.bmp",
                    "VectCont4h5.bmp"},
                   true},
        PagedTopic{"VectorContoursSliderCrank",
                   "VectContMethod",
                   2,
                   {"VectContShPl1.bmp", "VectContShPl2.bmp", "VectContShPl3.bmp",
                    "VectContShPl4.bmp", "VectContShPl5.bmp"},
                   true},
        PagedTopic{"VectorContoursRockingGuide1",
                   "VectContMethod",
                   3,
                   {"VectContKulis1.bmp", "VectContKulis1_2.bmp", "VectContKulis1_3.bmp"},
                   false},
        PagedTopic{"VectorContoursRockingGuide2",
                   "VectContMethod",
                   4,
                   {"VectContKulis2.bmp", "VectContKulis2_2.bmp", "VectContKulis2_3.bmp"},
                   false},
        PagedTopic{"VectorContoursDoubleSlider",
                   "VectContMethod",
                   5,
                   {"VectCont_2P.bmp", "VectCont_2P_2.bmp", "VectCont_2P_3.bmp"},
                   false},
        PagedTopic{"CoordinateTransformation",
                   "PreCoMethod",
                   4,
                   {"PreCoord1.bmp", "PreCoord2.bmp", "PreCoord3.bmp", "PreCoord4.bmp"},
                   true},
        PagedTopic{"OrderOfWork",
                   "OrderKinemLink",
                   2,
                   {"WorkOrder1.bmp", "WorkOrder2.bmp", "WorkOrder3.bmp", "WorkOrder4.bmp"},
                   true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MethodTopicTest, VectorContoursRefuseTypeSix) {
    driver().Do([] { MechType = 6; });
    driver().ChooseMenu("VectContMethod");
    RunProgram();
    EXPECT_EQ(driver().Messages(),
              std::vector<String>{
                  "Кинематический анализ механизма этого типа\nв данной версии программы не "
                  "реализован."});
    EXPECT_FALSE(FrmTMM_Main->ImgWork->Visible);
}

TEST_F(MethodTopicTest, APageMissingInTheMiddleEndsTheTopicWithThePreviousPageShown) {
    MakePages({"WorkOrder1.bmp", "WorkOrder2.bmp"});
    driver().ChooseMenu("OrderKinemLink");
    driver().ChooseMenu("mNext");
    driver().ChooseMenu("mpNext");
    Look();
    RunProgram();
    EXPECT_EQ(pages, std::vector<int>{2});
    EXPECT_EQ(bars[0].size(), 7u);
    EXPECT_EQ(driver().Messages(),
              std::vector<String>{"Файл\n" + DataDir + "WorkOrder3.bmp\nне найден."});
}

TEST_F(MethodTopicTest, TransferFunctionsOpenTheWindowInTheModeOfTheirPage) {
    MakePages({"PereFunc1.bmp", "PereFunc2.bmp"});
    std::vector<int> modes;
    bool windowUp = false;
    driver().ChooseMenu("PeredatFunc");
    Look();
    driver().ChooseMenu("mpNext");
    Look();
    driver().ChooseMenu("mAnimac");
    driver().Do([&] {
        windowUp = Application->ActiveForm() == frmPereFuncA;
        modes.push_back(TransferMode);
    });
    driver().CloseWindow("frmPereFuncA");
    Look();
    driver().ChooseMenu("mPrevi");
    driver().ChooseMenu("mAnimac");
    driver().Do([&] { modes.push_back(TransferMode); });
    driver().CloseWindow("frmPereFuncA");
    Look();
    driver().ChooseMenu("mStop");
    RunProgram();
    EXPECT_TRUE(windowUp);
    EXPECT_EQ(modes, (std::vector<int>{0, 1}));
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 2, 1}));
    EXPECT_EQ(bars[0], Bar({"mpNext", "mAnimac", "mStop"}));
    EXPECT_EQ(bars[1], Bar({"mPrevi", "mAnimac", "mStop"}));
    EXPECT_EQ(bars[2], Bar({"mPrevi", "mAnimac", "mStop"}));
    EXPECT_EQ(bars[3], Bar({"mpNext", "mAnimac", "mStop"}));
    EXPECT_EQ(StopRequest + NextRequest + PrevRequest + AnimRequest, 0);
}

}  // namespace
