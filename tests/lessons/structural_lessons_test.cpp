// The structural lessons: the analysis topic's ring of two pages, the animation's block moves and
// sliding group, and the synthesis lesson's four stations with the commands at each wait.
#include <gtest/gtest.h>

#include <QImage>
#include <map>

#include "app/main_window.h"
#include "drawing/colour_codes.h"
#include "drawing/glyphs.h"
#include "state/step_commands.h"
#include "support/bmp_files.h"
#include "support/program_fixture.h"
#include "support/text_cell.h"

namespace {

using headless::When;

// A white picture with a pattern of its own in each rectangle (right and bottom exclusive).
void WriteMarkedBmp(const std::string& path, int width, int height,
                    std::initializer_list<TRect> marks) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    int k = 1;
    for (const TRect& r : marks) {
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                image.setPixel(x, y, qRgb(k * 40, (x * 7) & 255, (y * 13) & 255));
        ++k;
    }
    image.save(QString::fromStdString(path), "BMP");
}

// Every pixel of the rectangle shown at `at` equals the one of `from` in the reference.
bool SameBlock(TImage* image, const TBitmap& reference, const TRect& from, TPoint at) {
    for (int y = from.Top; y < from.Bottom; ++y)
        for (int x = from.Left; x < from.Right; ++x)
            if (image->Canvas->GetPixel(at.x + x - from.Left, at.y + y - from.Top) !=
                reference.GetPixel(x, y))
                return false;
    return true;
}

bool AllWhite(TImage* image, const TRect& r) {
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (image->Canvas->GetPixel(x, y) != clWhite) return false;
    return true;
}

// Pixels in which two bitmaps of the same size differ (all of them when the sizes differ).
long DifferingPixels(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return long(a.Width()) * a.Height();
    long n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) n += a.GetPixel(x, y) != b.GetPixel(x, y);
    return n;
}

// Where a point of a 40-frame slide ends: start + 40 · (distance / 40), truncated.
int SlidEnd(int start, int from, int to) {
    return int(start + 40 * ((double(to) - from) / 40));
}

bool SameBitmap(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    return std::equal(a.Bits(), a.Bits() + std::size_t(a.Width()) * a.Height(), b.Bits());
}

// True when the text cell at (x, y) holds exactly this text in Times New Roman of the size,
// style and colour given: TextOut fills its cell with the white brush, so the cell does not
// depend on what lay under it. Rows from rowLimit on are left out (a later line's cell covers
// them).
bool TextAt(TImage* image, int x, int y, const String& text, int size, bool bold, TColor colour,
            int rowLimit = 1 << 30) {
    return TextCellAt(image, x, y, text, size, bold ? TFontStyles() << fsBold : TFontStyles(),
                      colour, 0, rowLimit);
}

class StructuralLessonTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        MakeDataFolder();
    }
    std::string Data(const char* name) const { return (DataFolder() / name).string(); }
    static TImage* Work() { return FrmTMM_Main->ImgWork; }
    TBitmap Picture(const char* name) const {
        TPicture p;
        p.LoadFromFile(Data(name));
        return *p.Bitmap;
    }
    std::vector<String> Bar(std::initializer_list<const char*> names) {
        std::vector<String> captions;
        for (const char* n : names)
            captions.push_back(FrmTMM_Main->MainMenu1->Items->Find(n)->Caption);
        return captions;
    }
    String Missing(const char* name) const { return "Файл\n" + DataDir + name + "\nне найден."; }
};

// ---- The topic: two pages in a ring ----

struct TopicRun {
    int nexts;     // "Cледующий" chosen this many times before "Cтоп"
    int lastPage;  // the page left on the screen
};

class StructuralTopicTest : public StructuralLessonTest,
                            public ::testing::WithParamInterface<TopicRun> {};

TEST_P(StructuralTopicTest, PagesFollowInARingUntilStop) {
    WriteTestBmp(Data("StrAnalys.bmp"), 901, 40);
    WriteTestBmp(Data("StrAnalys_.bmp"), 902, 40);
    std::vector<int> pages;
    std::vector<std::vector<String>> bars;
    auto look = [&] {
        driver().Do([&] {
            pages.push_back(Work()->Picture->Width() - 900);
            bars.push_back(driver().VisibleMenuBar());
        });
    };
    driver().ChooseMenu("SructAnalT");
    look();
    for (int i = 0; i < GetParam().nexts; ++i) {
        driver().ChooseMenu("mNext");
        look();
    }
    driver().ChooseMenu("mStop");
    RunProgram();
    std::vector<int> expected;
    for (int i = 0; i <= GetParam().nexts; ++i) expected.push_back(1 + i % 2);
    EXPECT_EQ(pages, expected);
    for (const auto& bar : bars) EXPECT_EQ(bar, Bar({"mNext", "mStop"}));
    EXPECT_EQ(Work()->Picture->Width() - 900, GetParam().lastPage);
    EXPECT_TRUE(Work()->Visible);
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
    EXPECT_EQ(StopRequest + NextRequest, 0);
}

INSTANTIATE_TEST_SUITE_P(StopOnEitherPage, StructuralTopicTest,
                         ::testing::Values(TopicRun{0, 1}, TopicRun{1, 2}, TopicRun{3, 2},
                                           TopicRun{4, 1}));

TEST_F(StructuralLessonTest, TopicWithItsSecondPageMissingEndsOnTheFirstPage) {
    WriteTestBmp(Data("StrAnalys.bmp"), 901, 40);
    driver().ChooseMenu("SructAnalT");
    driver().ChooseMenu("mNext");
    RunProgram();
    EXPECT_EQ(driver().Messages(), std::vector<String>{Missing("StrAnalys_.bmp")});
    EXPECT_EQ(Work()->Picture->Width(), 901);
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
}

// ---- The animation ----

const TRect kSources[] = {{185, 70, 195, 82}, {53, 157, 63, 169}, {84, 10, 93, 22},
                          {50, 7, 60, 19},    {66, 84, 78, 97},   {94, 137, 108, 151}};
const TPoint kTargets[] = {{352, 70}, {223, 157}, {254, 10}, {220, 7}, {236, 84}, {264, 137}};
const TRect kClearedBelowA = {184, 92, 188, 95};
const TRect kUnderLinkAB = {136, 108, 144, 114};  // a mark that the link A–B covers

class StructuralAnimationTest : public StructuralLessonTest {
protected:
    void SetUp() override {
        StructuralLessonTest::SetUp();
        WriteMarkedBmp(Data("StrAnn.bmp"), 959, 476,
                       {kSources[0], kSources[1], kSources[2], kSources[3], kSources[4],
                        kSources[5], kClearedBelowA, kUnderLinkAB});
    }
};

TEST_F(StructuralAnimationTest, BlocksMoveBeforeTheGroupSlides) {
    const TBitmap original = Picture("StrAnn.bmp");
    bool stepWritten = false, blockOneTwice = false, clearedBelowA = false;
    std::vector<bool> moved, sourceCleared;
    driver().ChooseMenu("SructAnalA");
    driver().ChooseMenu("mNext");
    // The first pump is the wait's own pass; the second is the first frame of the slide.
    driver().Do([] {}, When::AtPump);
    driver().Do(
        [&] {
            stepWritten = !AllWhite(Work(), {386, 220, 900, 240});
            blockOneTwice = SameBlock(Work(), original, kSources[0], kTargets[0]) &&
                            SameBlock(Work(), original, kSources[0], {185, 70});
            clearedBelowA = AllWhite(Work(), kClearedBelowA);
            for (int k = 1; k < 6; ++k) {
                moved.push_back(SameBlock(Work(), original, kSources[k], kTargets[k]));
                sourceCleared.push_back(AllWhite(Work(), kSources[k]));
            }
        },
        When::AtPump);
    RunProgram();
    EXPECT_TRUE(stepWritten);
    EXPECT_TRUE(blockOneTwice);
    EXPECT_TRUE(clearedBelowA);
    EXPECT_EQ(moved, std::vector<bool>(5, true));
    EXPECT_EQ(sourceCleared, std::vector<bool>(5, true));
}

TEST_F(StructuralAnimationTest, TheGroupEndsOnTheRightAndNextShowsThePictureAgain) {
    const TBitmap original = Picture("StrAnn.bmp");
    TBitmap afterFirst, afterThird;
    bool reloaded = false, stepText = false;
    std::uint32_t before = 0, after = 0;
    std::vector<TColor> seen;
    driver().ChooseMenu("SructAnalA");
    driver().Do([&] { before = GetTickCount(); });
    driver().ChooseMenu("mNext");
    driver().Do([&] {
        after = GetTickCount();
        afterFirst = *Work()->Picture->Bitmap;
        stepText = TextAt(Work(), 386, 220,
                          "6. Выполняем структурное деление механизма по "
                          "Ассуру-Артоболевскому.",
                          14, false, clBlack);
        TCanvas* c = Work()->Canvas;
        // Ring of B at its new place, the triangle's side B–C, the supports at the new C
        // (black, above) and to the right of the new A (light grey), D's old place.
        seen = {c->GetPixel(223, 151), c->GetPixel(232, 88), c->GetPixel(238, 17),
                c->GetPixel(365, 88),  c->GetPixel(20, 140), c->GetPixel(23, 131),
                c->GetPixel(140, 111)};
    });
    driver().ChooseMenu("mNext");
    driver().Do([&] { reloaded = SameBitmap(*Work()->Picture->Bitmap, original); });
    driver().ChooseMenu("mNext");
    driver().Do([&] { afterThird = *Work()->Picture->Bitmap; });
    driver().ChooseMenu("mStop");
    RunProgram();
    // 41 frames of one delay unit each (Slowdown 20 ms, every wait ends 1 ms past it).
    EXPECT_EQ(after - before, 41u * 21u);
    EXPECT_TRUE(stepText);
    EXPECT_EQ(seen, (std::vector<TColor>{clGreen, clGreen, clBlack, clSilver, clSilver, clSilver,
                                         clWhite}));
    EXPECT_TRUE(reloaded);
    EXPECT_TRUE(SameBitmap(afterThird, afterFirst));
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
    EXPECT_EQ(Work()->Canvas->Font->Color, clBlack);
}

// After the slide the picture is the one in which the sliding group was never drawn between
// its start and its end: no link, hinge or support of a passing frame is left.
TEST_F(StructuralAnimationTest, TheSlideLeavesNothingOfItsFrames) {
    TImage expected;
    expected.Picture->LoadFromFile(Data("StrAnn.bmp"));
    TCanvas* e = expected.Canvas;
    const TRect cleared[] = {kClearedBelowA, kSources[1], kSources[2],
                             kSources[3],    kSources[4], kSources[5]};
    for (int k = 0; k < 6; ++k) {
        const TRect& from = kSources[k];
        e->CopyRect(Rect(kTargets[k].x, kTargets[k].y, kTargets[k].x + from.Right - from.Left,
                         kTargets[k].y + from.Bottom - from.Top),
                    e, from);
        e->FillRect(cleared[k]);
    }
    e->Font->Name = "Times New Roman";
    e->Font->Size = 14;
    SetFontColorIndex(&expected, 0);
    e->TextOut(386, 220, "6. Выполняем структурное деление механизма по Ассуру-Артоболевскому.");
    SetPenColorIndex(&expected, 17);
    DrawDyad(&expected, 187, 88, 56, 151, 68, 25, 23, 140, 0, 17, -1, 17, 17, 4, 4);
    DrawDyad(&expected, 357, 88, 226, 151, 238, 25, 193, 140, 2, 15, -1, 0, 2, 4, 4);
    DrawGroundHinge(&expected, 23, 140, -1, ColorOfIndex(15), clWhite);

    TBitmap shown;
    driver().ChooseMenu("SructAnalA");
    driver().ChooseMenu("mNext");
    driver().Do([&] { shown = *Work()->Picture->Bitmap; });
    driver().ChooseMenu("mStop");
    RunProgram();
    EXPECT_EQ(DifferingPixels(shown, *expected.Picture->Bitmap), 0);
}

TEST_F(StructuralAnimationTest, ClosingTheWindowDuringTheSlideEndsTheProgram) {
    driver().ChooseMenu("SructAnalA");
    driver().ChooseMenu("mNext");
    driver().Do([] {}, When::AtPump);
    driver().CloseWindow("FrmTMM_Main", When::AtPump);
    driver().ChooseMenu("mNext");
    RunProgram();
    EXPECT_EQ(driver().Pending(), 1u);
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
}

// ---- The synthesis lesson ----

constexpr int kWorkingWidth = 1040;
enum SynthesisStation { Other, FirstPage, WorkingPicture, StepA, StepB };
const TRect kGuideStrip = {1031, 276, 1036, 314};

class StructuralSynthesisTest : public StructuralLessonTest {
protected:
    void SetUp() override {
        StructuralLessonTest::SetUp();
        WritePatternBmp(Data("StrSynt.bmp"), 959, 476);
        WriteMarkedBmp(
            Data("StrSynt1.bmp"), kWorkingWidth, 476,
            {{180, 106, 230, 120}, {78, 325, 126, 338}, {9, 158, 201, 317}, kGuideStrip});
        firstPage_ = Picture("StrSynt.bmp");
        workingPicture_ = Picture("StrSynt1.bmp");
    }
    // Which station the screen shows: the two pictures as loaded, or the working picture with
    // the green group (step A) and also the navy rod (step B).
    SynthesisStation Shown() const {
        const TBitmap& b = *Work()->Picture->Bitmap;
        if (SameBitmap(b, firstPage_)) return FirstPage;
        if (SameBitmap(b, workingPicture_)) return WorkingPicture;
        if (b.Width() != kWorkingWidth) return Other;
        const bool group = b.GetPixel(95, 147) == clGreen;  // ring of B at its new place
        const bool rod = b.GetPixel(62, 138) == clNavy;     // ring of the new joint D
        return group && rod ? StepB : group ? StepA : Other;
    }
    TBitmap firstPage_, workingPicture_;
};

struct CommandRow {
    const char* wait;
    std::vector<const char*> reach;  // commands from the first page to this wait
    const char* command;             // menu item, or "prev-flag" for a Previous the bar lacks
    int station;                     // what is shown after it (0: the lesson has ended)
    int mode;                        // menu mode then: 1 main menu, 2 or 3
};

void PrintTo(const CommandRow& row, std::ostream* os) {
    *os << row.wait;
}

class SynthesisCommandTest : public StructuralSynthesisTest,
                             public ::testing::WithParamInterface<CommandRow> {};

TEST_P(SynthesisCommandTest, CommandAtEachWait) {
    const CommandRow& row = GetParam();
    int shownBefore = -1, shownAfter = -1;
    std::vector<String> barBefore, barAfter;
    driver().ChooseMenu("SructSynt");
    for (const char* c : row.reach) driver().ChooseMenu(c);
    driver().Do([&] {
        shownBefore = Shown();
        barBefore = driver().VisibleMenuBar();
    });
    if (String(row.command) == "prev-flag")
        driver().Do([] { PrevRequest = 1; });
    else
        driver().ChooseMenu(row.command);
    driver().Do([&] {
        shownAfter = Shown();
        barAfter = driver().VisibleMenuBar();
    });
    RunProgram();
    const std::map<int, std::vector<String>> bars = {{1, driver().VisibleMenuBar()},
                                                     {2, Bar({"mNext", "mStop"})},
                                                     {3, Bar({"mpNext", "mPrevi", "mStop"})}};
    const int stationOfWait = row.reach.empty()        ? FirstPage
                              : row.reach.size() == 1u ? WorkingPicture
                              : row.reach.size() == 2u ? StepA
                                                       : StepB;
    EXPECT_EQ(shownBefore, stationOfWait);
    EXPECT_EQ(barBefore, bars.at(stationOfWait == FirstPage ? 2 : 3));
    if (row.station == 0) {
        // Stop: the lesson has ended and the last drawing stays.
        EXPECT_EQ(shownAfter, stationOfWait);
        EXPECT_EQ(barAfter.size(), 7u);
    } else {
        EXPECT_EQ(shownAfter, row.station);
        EXPECT_EQ(barAfter, bars.at(row.mode));
    }
    EXPECT_EQ(StopRequest + NextRequest + PrevRequest, 0);
}

INSTANTIATE_TEST_SUITE_P(
    CommandTable, SynthesisCommandTest,
    ::testing::Values(
        CommandRow{"FirstNext", {}, "mNext", WorkingPicture, 3},
        CommandRow{"FirstPrevious", {}, "prev-flag", WorkingPicture, 3},
        CommandRow{"FirstStop", {}, "mStop", 0, 1},
        CommandRow{"WorkingNext", {"mNext"}, "mpNext", StepA, 3},
        CommandRow{"WorkingPrevious", {"mNext"}, "mPrevi", FirstPage, 2},
        CommandRow{"WorkingStop", {"mNext"}, "mStop", 0, 1},
        CommandRow{"StepANext", {"mNext", "mpNext"}, "mpNext", StepB, 3},
        CommandRow{"StepAPrevious", {"mNext", "mpNext"}, "mPrevi", WorkingPicture, 3},
        CommandRow{"StepAStop", {"mNext", "mpNext"}, "mStop", 0, 1},
        CommandRow{"StepBNext", {"mNext", "mpNext", "mpNext"}, "mpNext", FirstPage, 2},
        CommandRow{"StepBPrevious", {"mNext", "mpNext", "mpNext"}, "mPrevi", WorkingPicture, 3},
        CommandRow{"StepBStop", {"mNext", "mpNext", "mpNext"}, "mStop", 0, 1}),
    [](const ::testing::TestParamInfo<CommandRow>& info) { return info.param.wait; });

TEST_F(StructuralSynthesisTest, StepsPlaceTheirDrawingsFromThePointsTheGroupReached) {
    // The group's A goes from (184, 238) to (229, 85); B and C move with it, to B' and C'.
    const TPoint b{53 + 45, 300 - 153}, c{65 + 45, 176 - 153};
    bool letters = false, cleared = false, sentences = false, letterE = false, strip = false;
    std::vector<TColor> slider;
    driver().ChooseMenu("SructSynt");
    driver().ChooseMenu("mNext");
    driver().ChooseMenu("mpNext");
    driver().Do([&] {
        letters = TextAt(Work(), b.x - 7, b.y + 5, "B", 10, true, clGreen) &&
                  TextAt(Work(), c.x - 14, c.y - 3, "C", 10, true, clGreen) &&
                  TextAt(Work(), b.x - 48, b.y - 22, "D", 10, true, clGreen);
        // Where the group started, below it and beside A's new place: nothing of the marks.
        cleared = AllWhite(Work(), {9, 280, 40, 317}) && AllWhite(Work(), {78, 325, 126, 338}) &&
                  AllWhite(Work(), {180, 112, 200, 120});
    });
    driver().ChooseMenu("mpNext");
    driver().Do([&] {
        sentences =
            TextAt(Work(), 299, 164, "3. B (.)D ко второму звену 3-х шарнирной СГ", 14, false,
                   clNavy, 184) &&
            TextAt(Work(), 318, 184, "присоединяем СГ типа шатун-ползун.", 14, false, clNavy);
        letterE = TextAt(Work(), c.x - 25, b.y + 145, "E", 10, true, clNavy);
        strip = SameBlock(Work(), workingPicture_, kGuideStrip, {c.x + 11, b.y + 132});
        TCanvas* cv = Work()->Canvas;
        // Ring of joint D, the rod's middle, the block's ring and its left and right sides.
        slider = {cv->GetPixel(b.x - 36, b.y - 9), cv->GetPixel(87, 217),
                  cv->GetPixel(c.x - 3, b.y + 150), cv->GetPixel(c.x - 8, b.y + 150),
                  cv->GetPixel(c.x + 8, b.y + 150)};
    });
    RunProgram();
    EXPECT_TRUE(letters);
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(sentences);
    EXPECT_TRUE(letterE);
    EXPECT_TRUE(strip);
    EXPECT_EQ(slider, std::vector<TColor>(5, clNavy));
    EXPECT_EQ(Work()->Canvas->Font->Color, clBlack);
}

// Step A against the working picture with the group never drawn on its way: cleared, erased at
// its start, drawn where it ended with its letters, and nothing else.
TEST_F(StructuralSynthesisTest, TheGroupsWayLeavesNothingOfItsFrames) {
    TImage expected;
    expected.Picture->LoadFromFile(Data("StrSynt1.bmp"));
    TCanvas* e = expected.Canvas;
    e->FillRect(Rect(180, 106, 230, 120));
    e->FillRect(Rect(78, 325, 126, 338));
    e->FillRect(Rect(9, 158, 201, 317));
    SetPenColorIndex(&expected, 17);
    DrawDyad(&expected, 184, 238, 53, 300, 65, 176, 21, 290, 1, 17, -1, 17, 17, 4, 4);
    const int bx = SlidEnd(53, 184, 229), by = SlidEnd(300, 238, 85);
    const int cx = SlidEnd(65, 184, 229), cy = SlidEnd(176, 238, 85);
    DrawDyad(&expected, SlidEnd(184, 184, 229), SlidEnd(238, 238, 85), bx, by, cx, cy,
             SlidEnd(21, 184, 229), SlidEnd(290, 238, 85), 0, 0, -1, 0, 2, 4, 4);
    e->Font->Name = "Times New Roman";
    e->Font->Size = 10;
    e->Font->Style = TFontStyles() << fsBold;
    SetFontColorIndex(&expected, 2);
    e->TextOut(bx - 7, by + 5, "B");
    e->TextOut(cx - 14, cy - 3, "C");
    e->TextOut(bx - 48, by - 22, "D");

    TBitmap shown;
    driver().ChooseMenu("SructSynt");
    driver().ChooseMenu("mNext");
    driver().ChooseMenu("mpNext");
    driver().Do([&] { shown = *Work()->Picture->Bitmap; });
    driver().ChooseMenu("mStop");
    RunProgram();
    EXPECT_EQ(DifferingPixels(shown, *expected.Picture->Bitmap), 0);
}

TEST_F(StructuralSynthesisTest, WorkingPictureMissingEndsOnTheFirstPage) {
    std::filesystem::remove(DataFolder() / "StrSynt1.bmp");
    driver().ChooseMenu("SructSynt");
    driver().ChooseMenu("mNext");
    RunProgram();
    EXPECT_EQ(driver().Messages(), std::vector<String>{Missing("StrSynt1.bmp")});
    EXPECT_EQ(Shown(), FirstPage);
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
    EXPECT_EQ(StopRequest + NextRequest + PrevRequest, 0);
}

}  // namespace
