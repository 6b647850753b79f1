// The multi-page method topics: paging in a ring, menu modes per page, missing pages, and the
// transfer-function topic opening its window.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/mechanism_selection.h"
#include "app/menu_modes.h"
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

TEST_F(MethodTopicTest, CoordinateTransformationPagesInARing) {
    MakePages({"PreCoord1.bmp", "PreCoord2.bmp", "PreCoord3.bmp", "PreCoord4.bmp"});
    driver().ChooseMenu("PreCoMethod");
    Look();
    for (const char* step : {"mNext", "mpNext", "mpNext", "mPrevi", "mpNext", "mpNext"}) {
        driver().ChooseMenu(step);
        Look();
    }
    driver().ChooseMenu("mStop");
    RunProgram();
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 3, 4, 1}));
    EXPECT_EQ(bars[0], Bar({"mNext", "mStop"}));
    EXPECT_EQ(bars[1], Bar({"mpNext", "mPrevi", "mStop"}));
    EXPECT_EQ(bars[3], Bar({"mpNext", "mPrevi", "mStop"}));
    EXPECT_EQ(bars[6], Bar({"mNext", "mStop"}));
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
    EXPECT_TRUE(FrmTMM_Main->ImgWork->Visible);
    EXPECT_EQ(StopRequest + NextRequest + PrevRequest, 0);
}

TEST_F(MethodTopicTest, VectorContoursOfTheFourBarWrapAndStepBack) {
    MakePages({"VectCont4h1.bmp", "VectCont4h2.bmp", "VectCont4h3.bmp", "VectCont4h4.bmp",
               "VectCont4h5.bmp"});
    driver().ChooseMenu("VectContMethod");
    for (const char* step : {"mNext", "mpNext", "mPrevi", "mpNext", "mpNext", "mpNext", "mpNext"}) {
        driver().ChooseMenu(step);
        Look();
    }
    driver().ChooseMenu("mStop");
    RunProgram();
    EXPECT_EQ(pages, (std::vector<int>{2, 3, 2, 3, 4, 5, 1}));
    EXPECT_EQ(bars[2], Bar({"mpNext", "mPrevi", "mStop"}));
    EXPECT_EQ(bars[6], Bar({"mNext", "mStop"}));
}

TEST_F(MethodTopicTest, VectorContoursOfTypeThreeEndOnAPageWithoutNext) {
    MakePages({"VectContKulis1.bmp", "VectContKulis1_2.bmp", "VectContKulis1_3.bmp"});
    driver().Do([] { MechType = 3; });
    driver().ChooseMenu("VectContMethod");
    for (const char* step : {"mNext", "mpNext", "mPrevi"}) {
        driver().ChooseMenu(step);
        Look();
    }
    driver().ChooseMenu("mStop");
    RunProgram();
    EXPECT_EQ(pages, (std::vector<int>{2, 3, 2}));
    EXPECT_EQ(bars[1], Bar({"mPrevi", "mStop"}));
    EXPECT_EQ(bars[2], Bar({"mpNext", "mPrevi", "mStop"}));
}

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
