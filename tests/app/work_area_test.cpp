// The windows on screens of other sizes: the main window fills the work area and its two
// client-aligned images take its client size, so the rotation maps from the larger image; the
// pictures of the lessons stay at the image's top-left corner, the transfer window keeps its
// size (a real window scrolls where the screen is smaller), and a window whose place lies
// partly outside the work area is moved in.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/page_viewer.h"
#include "support/bmp_files.h"
#include "support/program_fixture.h"
#include "transfer/transfer_window.h"

namespace {

struct Screen {
    const char* name;
    TRect area;
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

const Screen kScreens[] = {
    {"Design", kDesignWorkArea},
    {"Laptop", {0, 0, 1366, 768}},
    // A panel along the top: the work area starts below it.
    {"LaptopTopPanel", {0, 28, 1366, 768}},
    {"FullHd", {0, 0, 1920, 1080}},
    // A small laptop's screen, narrower than the transfer window.
    {"Netbook", {0, 0, 1024, 600}},
};

class WorkAreaTest : public ProgramTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        MakeDataFolder();
        driver().SetWorkArea(GetParam().area);
    }
    const TRect& Area() const { return GetParam().area; }
    int ClientW() const { return Area().Right - Area().Left - kFrameWidth; }
    int ClientH() const { return Area().Bottom - Area().Top - kFrameHeight - kMenuBarHeight; }
    std::string Data(const char* name) const { return (DataFolder() / name).string(); }
};

TEST_P(WorkAreaTest, TheMainWindowAndItsTwoSurfacesFillTheWorkArea) {
    TRect frame{}, work{}, turn{};
    driver().Do([&] {
        TFrmTMM_Main* f = FrmTMM_Main;
        frame = {f->Left, f->Top, f->Left + f->Width, f->Top + f->Height};
        work = {f->ImgWork->Left, f->ImgWork->Top, f->ImgWork->Width, f->ImgWork->Height};
        turn = {f->ImgTurn->Left, f->ImgTurn->Top, f->ImgTurn->Width, f->ImgTurn->Height};
    });
    RunProgram();
    EXPECT_EQ(frame.Left, Area().Left);
    EXPECT_EQ(frame.Top, Area().Top);
    EXPECT_EQ(frame.Right, Area().Right);
    EXPECT_EQ(frame.Bottom, Area().Bottom);
    for (const TRect& image : {work, turn}) {
        EXPECT_EQ(image.Left, 0);
        EXPECT_EQ(image.Top, 0);
        EXPECT_EQ(image.Right, ClientW());
        EXPECT_EQ(image.Bottom, ClientH());
    }
}

TEST_P(WorkAreaTest, TheRotationDrawsOnTheWholeClientAreaAndMapsItsOriginFromIt) {
    int bitmapW = 0, bitmapH = 0;
    TColor ring = clNone, centre = clNone, ground = clNone;
    driver().ChooseMenu("TurnPlanV_step");
    driver().Do([&] {
        TImage* turn = FrmTMM_Main->ImgTurn;
        bitmapW = turn->Picture->Width();
        bitmapH = turn->Picture->Height();
        // The crank's support with the initial settings: a quarter of the width and height.
        const int ox = ClientW() / 4, oy = ClientH() / 4;
        ring = turn->Canvas->GetPixel(ox - 3, oy);
        centre = turn->Canvas->GetPixel(ox, oy);
        ground = turn->Canvas->GetPixel(ox, oy + 8);
    });
    driver().ChooseMenu("mStop");
    RunProgram();
    EXPECT_EQ(bitmapW, ClientW());
    EXPECT_EQ(bitmapH, ClientH());
    EXPECT_EQ(ring, clBlack);
    EXPECT_EQ(centre, clWhite);
    EXPECT_EQ(ground, clBlack);
}

TEST_P(WorkAreaTest, AMethodPageLiesAtTheTopLeftOfTheWorkSurface) {
    WritePatternBmp(Data("PreCoord1.bmp"), 959, 476);
    TPicture page;
    page.LoadFromFile(Data("PreCoord1.bmp"));
    bool same = false;
    int left = -1, top = -1;
    driver().ChooseMenu("PreCoMethod");
    driver().Do([&] {
        TImage* work = FrmTMM_Main->ImgWork;
        left = work->Left;
        top = work->Top;
        same = work->Picture->Width() == 959 && work->Picture->Height() == 476;
        for (int y = 0; y < 476 && same; y += 5)
            for (int x = 0; x < 959 && same; x += 7)
                same = work->Canvas->GetPixel(x, y) == page.Bitmap->GetPixel(x, y);
    });
    driver().ChooseMenu("mStop");
    RunProgram();
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    EXPECT_TRUE(same);
}

// The division's sentence, written at (386, 220) into the analysis picture, runs past the design
// client width: a wider image shows it to its last letter, the design's cuts it.
TEST_P(WorkAreaTest, TheAnalysisSentenceIsSeenWholeOnAWideEnoughImage) {
    WriteTestBmp(Data("StrAnn.bmp"), 1010, 476);
    int imageW = 0, lastInk = -1;
    driver().ChooseMenu("SructAnalA");
    driver().ChooseMenu("mNext");
    driver().Do([&] {
        TImage* work = FrmTMM_Main->ImgWork;
        imageW = work->Width;
        for (int x = 386; x < work->Picture->Width(); ++x)
            for (int y = 220; y < 245; ++y)
                if (work->Canvas->GetPixel(x, y) != clWhite) lastInk = x;
    });
    driver().ChooseMenu("mStop");
    RunProgram();
    EXPECT_GT(lastInk, 959);   // the sentence needs more than the design width
    EXPECT_LT(lastInk, 1009);  // and ends inside the picture
    // The image is the client area: where that is wider than the sentence, it is seen whole.
    EXPECT_EQ(imageW, ClientW());
    if (ClientW() >= 1010) {
        EXPECT_GT(imageW, lastInk);
    }
}

TEST_P(WorkAreaTest, TheTransferWindowKeepsItsSizeAndLiesInTheWorkArea) {
    TRect client{}, image{}, frame{};
    driver().Do([&] { frmPereFuncA->ShowModal(); });
    driver().Do([&] {
        TfrmPereFuncA* t = frmPereFuncA;
        client = {0, 0, t->ClientWidth, t->ClientHeight};
        image = {t->ImgP->Left, t->ImgP->Top, t->ImgP->Width, t->ImgP->Height};
        frame = {t->Left, t->Top, t->Left + t->Width, t->Top + t->Height};
    });
    driver().CloseWindow("frmPereFuncA");
    RunProgram();
    EXPECT_EQ(client.Right, 1072);
    EXPECT_EQ(client.Bottom, 499);
    EXPECT_EQ(image.Right, 1072);
    EXPECT_EQ(image.Bottom, 499);
    // Wider than the design's work area: it then stands at its left edge.
    EXPECT_EQ(frame.Left, Area().Left);
    EXPECT_GE(frame.Top, Area().Top);
    if (Area().Right - Area().Left >= 1072 + kFrameWidth) {
        EXPECT_LE(frame.Right, Area().Right);
    }
}

TEST_P(WorkAreaTest, ThePageViewerIsMovedInsideTheWorkAreaByItsFrame) {
    TRect frame{};
    driver().Do([&] { FrmPicToScreen->ShowModal(); });
    driver().Do([&] {
        TFrmPicToScreen* v = FrmPicToScreen;
        frame = {v->Left, v->Top, v->Left + v->Width, v->Top + v->Height};
    });
    driver().CloseWindow("FrmPicToScreen");
    RunProgram();
    // No page was chosen: the viewer told which file it misses, at its design size.
    // Its design place 91, −1 puts the top of its frame above the work area.
    EXPECT_EQ(frame.Left, 91);
    EXPECT_EQ(frame.Top, Area().Top);
    EXPECT_LE(frame.Right, Area().Right);
    EXPECT_LE(frame.Bottom, Area().Bottom);
}

INSTANTIATE_TEST_SUITE_P(Screens, WorkAreaTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// A window wider or taller than the work area stands at its top-left corner; one that reaches
// past the right or bottom edge is moved left or up just enough.
TEST(FitWorkArea, MovesAWindowInWithoutResizingIt) {
    struct Row {
        TRect place;  // left, top, width, height
        TPoint expected;
    };
    const TRect area{10, 20, 810, 620};
    const Row rows[] = {
        {{100, 100, 300, 200}, {100, 100}}, {{-5, -1, 300, 200}, {10, 20}},
        {{700, 500, 300, 200}, {510, 420}}, {{0, 0, 900, 700}, {10, 20}},
        {{790, 30, 900, 100}, {10, 30}},
    };
    for (const Row& r : rows) {
        TForm form;
        form.Left = r.place.Left;
        form.Top = r.place.Top;
        form.SetOuterSize(r.place.Right, r.place.Bottom);
        form.FitWorkArea(area);
        EXPECT_EQ(form.Left, r.expected.x) << r.place.Left << "," << r.place.Top;
        EXPECT_EQ(form.Top, r.expected.y) << r.place.Left << "," << r.place.Top;
        EXPECT_EQ(form.Width, r.place.Right);
        EXPECT_EQ(form.Height, r.place.Bottom);
    }
}

}  // namespace
