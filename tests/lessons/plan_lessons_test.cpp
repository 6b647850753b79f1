// The plan construction lessons: the refusal, each of the four scripts run to its last wait
// (waits, sentences and labels, points read off the carried figures, the repetition), Stop in
// the middle, a missing working picture, two Next clicks during one animation, and closing the
// main window during an animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/main_window.h"
#include "app/mechanism_selection.h"
#include "drawing/colour_codes.h"
#include "drawing/glyphs.h"
#include "drawing/labels.h"
#include "state/shared_state.h"
#include "state/step_commands.h"
#include "support/bmp_files.h"
#include "support/program_fixture.h"

namespace {

using headless::When;

constexpr int kWidth = 959, kHeight = 476;
constexpr unsigned kFirstPictureRgb = 0xF0F0F0;  // the first picture: grey, the working one white

const String kRefusalV =
    "Анимация построения плана скоростей этого типа механизма\nв данной версии программы не "
    "предусмотрена.";
const String kRefusalW =
    "Анимация построения плана ускорений этого типа механизма\nв данной версии программы не "
    "предусмотрена.";
const String kFromVectorEndV =
    "Из конца вектора      проводим линию действия         перпендикулярно AB";
const String kFromPoleBC = "Из полюса плана проводим линию действия       перпендикулярно BC";
const String kFromPoleSlider =
    "Из полюса плана проводим линию действия       параллельно оси ползуна.";
const String kIntersectionComma = "Точка пересечения этих линий даёт решение,";
const String kCorresponds = "соответствующее системе векторных уравнений:";
const String kIntersectionSystem = "Точка пересечения этих линий даёт решение системы (1).";
const String kVelocityS = "- скорость (.)S, находящейся на шатуне.";
const String kAccelerationS = "- ускорение (.)S, находящейся на шатуне.";
const String kLayOffFourBar = "и отклалываем её из конца вектора      .";
const String kLayOffSliderCrank = "и откладываем её из конца вектора";
const String kLayOffPole = "и откладываем её из полюса плана.";
const String kFromVectorEndAB =
    "Из конца вектора       проводим линию действия         перпендикулярно AB";
const String kFromVectorEndBC =
    "Из конца вектора       проводим линию действия         перпендикулярно BC";

struct Label {
    const char* letter;
    const char* sub;
    const char* sup;
    int x, y, style, colour;
    int charWidth = 9;
};

void Draw(TImage* image, const Label& l) {
    DrawLabel(image, l.letter, l.sub, l.sup, l.x, l.y, 14, 5, l.style, 8, l.colour, l.charWidth, 1);
}

void Write(TImage* image, int x, int y, int colour, const String& text) {
    TCanvas* c = image->Canvas;
    c->Font->Name = "Times New Roman";
    c->Font->Size = 13;
    c->Font->Style = TFontStyles() << fsBold;
    c->Font->Color = ColorOfIndex(colour);
    c->TextOut(x, y, text);
}

void Vector(TImage* image, TPoint from, TPoint to, int colour, int penWidth) {
    image->Canvas->Pen->Width = penWidth;
    DrawVector(image, from.x, from.y, to.x, to.y, colour, 15);
}

void Line(TImage* image, TPoint from, TPoint to, int colour) {
    SetPenColorIndex(image, colour);
    image->Canvas->Pen->Width = 1;
    image->Canvas->MoveTo(from.x, from.y);
    image->Canvas->LineTo(to.x, to.y);
}

// Something the student should see at one wait: drawn on a blank white image by the drawing
// toolkit, and compared pixel for pixel with the lesson's image inside cell.
struct Expected {
    int wait;  // 1 is the first wait of the script
    std::function<void(TImage*)> draw;
    TRect cell;
    String what;
};

int SentenceWidth(const String& text, int* height = nullptr) {
    TImage scratch;
    scratch.Width = 8;
    scratch.Height = 8;
    Write(&scratch, 0, 0, 0, "");
    if (height) *height = scratch.Canvas->TextHeight(text);
    return scratch.Canvas->TextWidth(text);
}

// A sentence with the labels in its gaps (and in front of it); nothing else on its row up to
// 24 pixels after it.
Expected Sentence(int wait, int x, int y, int colour, const String& text,
                  std::vector<Label> labels = {}) {
    int h = 0;
    const int w = SentenceWidth(text, &h);
    int left = x;
    for (const Label& l : labels) left = std::min(left, l.x - 1);
    return {wait,
            [=](TImage* image) {
                Write(image, x, y, colour, text);
                for (const Label& l : labels) Draw(image, l);
            },
            Rect(left, y, std::min(kWidth, x + w + 24), y + h), text};
}

// The line of DrawNormalAccelLine with its formula.
Expected NormalAccelLine(int wait, const char* pair, int x, int y, int link, int colour) {
    return {wait, [=](TImage* image) { DrawNormalAccelLine(image, pair, x, y, link, colour); },
            Rect(x, y, x + 520, y + 20), String("normal component ") + pair};
}

// A carried line of action that the lesson erased, looked at in a cell where nothing else shows:
// the cell must be as if the line had never been drawn. The 2-pixel eraser covers every pixel of
// the 1-pixel line of the same segment, whatever its slope.
struct ErasedLine {
    int wait;
    TPoint from, to;
    TRect cell;
    String what;
};

// The main letter of a label, inside its cell, where nothing but the label shows.
Expected LabelAt(int wait, const Label& l) {
    return {wait, [=](TImage* image) { Draw(image, l); }, Rect(l.x, l.y + 2, l.x + 8, l.y + 18),
            String("label ") + l.letter + l.sub + " at " + IntToStr(l.x) + "," + IntToStr(l.y)};
}

// A point that an animation returned, read off the figure it carried: the figure drawn to the
// point (by draw) must give the lesson's pixels in a window around it, for the nominal point or
// one a pixel off.
struct CarriedEnd {
    int wait;
    TPoint nominal;
    std::function<void(TImage*, TPoint)> draw;
    TRect window;
    String what;
    int slack;  // 0 for a point the script sets rather than one an animation returns
};

CarriedEnd EndOf(int wait, TPoint nominal, std::function<void(TImage*, TPoint)> draw,
                 const String& what, TRect window = {}, int slack = 1) {
    if (window.Right == 0)
        window = Rect(nominal.x - 10, nominal.y - 10, nominal.x + 11, nominal.y + 11);
    return {wait, nominal, std::move(draw), window, what, slack};
}

bool SameInside(const TBitmap& shot, const std::function<void(TImage*)>& draw, TRect r) {
    TImage reference;
    reference.Width = kWidth;
    reference.Height = kHeight;
    draw(&reference);
    for (int y = std::max(0, r.Top); y < std::min(kHeight, r.Bottom); ++y)
        for (int x = std::max(0, r.Left); x < std::min(kWidth, r.Right); ++x)
            if (shot.GetPixel(x, y) != reference.Canvas->GetPixel(x, y)) return false;
    return true;
}

bool IsFirstPicture(const TBitmap& shot) {
    const TColor grey = shot.GetPixel(0, 0);
    if (grey == clWhite) return false;
    for (int y = 0; y < shot.Height(); y += 7)
        for (int x = 0; x < shot.Width(); x += 7)
            if (shot.GetPixel(x, y) != grey) return false;
    return true;
}

struct Script {
    const char* name;
    const char* menu;
    int mechType;
    const char* first;
    const char* working;
    int waits;
    std::vector<Expected> seen;
    std::vector<CarriedEnd> ends;
    std::vector<ErasedLine> erased;
};

std::vector<Script> Scripts() {
    const TPoint P4{182, 364}, P2{300, 364}, pi{250, 260};
    const TPoint a4{80, 262}, a2{198, 262}, a1{146, 363};
    Script v4{"four-bar velocities",
              "AnimePlanV",
              1,
              "AnimPlanV4h.bmp",
              "AnimPlanV4h_.bmp",
              7,
              {},
              {},
              {}};
    const TPoint E3{-7, 333};
    v4.seen = {
        Sentence(3, 330, 240, 2, kFromVectorEndV,
                 {{"v", "A", "", 470, 239, 3, 2}, {"v", "BA", "", 704, 239, 3, 2}}),
        Sentence(4, 330, 265, 4, kFromPoleBC, {{"v", "B", "", 680, 264, 3, 4}}),
        Sentence(5, 330, 290, 9, kIntersectionComma),
        Sentence(6, 330, 315, 9, kCorresponds),
        {6,
         [](TImage* image) {
             Write(image, 457, 340, 9, "=");
             Draw(image, {"v", "B", "", 428, 339, 3, 9});
             Draw(image, {"v", "A", "", 470, 339, 3, 9});
             Draw(image, {"v", "BA", "", 520, 339, 3, 9});
             Write(image, 502, 340, 9, "+");
         },
         Rect(427, 340, 570, 360), "first equation"},
        {6,
         [](TImage* image) {
             Write(image, 457, 365, 9, "=");
             Draw(image, {"v", "BC", "", 470, 364, 3, 9});
             Draw(image, {"v", "B", "", 428, 364, 3, 9});
         },
         Rect(427, 365, 520, 385), "second equation"},
        LabelAt(6, {"v", "A", "", E3.x + 140, E3.y - 50, 3, 9}),
        LabelAt(6, {"v", "B", "", E3.x + 140, E3.y + 27, 3, 4}),
        LabelAt(6, {"v", "BA", "", E3.x + 60, E3.y - 30, 2, 2}),
        LabelAt(6, {"v", "B", "", 201, 100, 3, 4}),
        Sentence(7, 345, 390, 3, kVelocityS, {{"v", "S", "", 330, 390, 2, 3}}),
        LabelAt(7, {"v", "S", "", E3.x + 80, 286, 2, 3}),
        LabelAt(7, {"v", "S", "", 150, 75, 2, 3}),
    };
    v4.ends = {
        EndOf(
            2, a4, [=](TImage* i, TPoint e) { Vector(i, P4, e, 9, 2); }, "a"),
        EndOf(
            3, {136, 432}, [=](TImage* i, TPoint e) { Line(i, a4, e, 2); }, "E2"),
        EndOf(
            4, E3, [=](TImage* i, TPoint e) { Line(i, P4, e, 4); }, "E3", Rect(0, 323, 13, 344)),
        // The two solution vectors end a pixel apart, the velocity of B one pixel lower.
        EndOf(
            6, {109, 350},
            [=](TImage* i, TPoint e) {
                Vector(i, a4, {109, 349}, 2, 3);
                Vector(i, P4, e, 4, 3);
            },
            "v_B", Rect(99, 340, 121, 360), 0),
    };
    v4.erased = {
        {6, a4, {136, 432}, Rect(118, 385, 140, 433), "line through a beyond b"},
        {6, P4, E3, Rect(0, 328, 60, 350), "line through P"},
    };

    Script v2{"slider-crank velocities",
              "AnimePlanV",
              2,
              "AnimPlanV_ShPl.bmp",
              "AnimPlanV_ShPl_.bmp",
              7,
              {},
              {},
              {}};
    const TPoint ES2{87, 112};
    v2.seen = {
        Sentence(3, 345, 275, 2, kFromVectorEndV,
                 {{"v", "A", "", 485, 274, 3, 2}, {"v", "BA", "", 719, 274, 3, 2}}),
        Sentence(4, 345, 300, 4, kFromPoleSlider, {{"v", "B", "", 695, 299, 3, 4}}),
        Sentence(5, 345, 325, 9, kIntersectionSystem),
        LabelAt(2, {"v", "A", "", P2.x - 45, P2.y - 70, 3, 9}),
        LabelAt(6, {"v", "BA", "", 140, 314, 2, 2}),
        LabelAt(6, {"v", "B", "", 210, 371, 3, 4}),
        LabelAt(6, {"v", "B", "", 203, 216, 3, 4}),
        Sentence(7, 360, 350, 3, kVelocityS, {{"v", "S", "", 345, 350, 2, 3}}),
        LabelAt(7, {"v", "S", "", ES2.x - 15, ES2.y - 4, 2, 3}),
        LabelAt(7, {"v", "S", "", 160, 294, 2, 3}),
    };
    v2.ends = {
        EndOf(
            2, a2, [=](TImage* i, TPoint e) { Vector(i, P2, e, 9, 2); }, "a"),
        EndOf(
            3, {146, 388}, [=](TImage* i, TPoint e) { Line(i, a2, e, 2); }, "E2"),
        EndOf(
            6, {156, 364},
            [=](TImage* i, TPoint e) {
                Vector(i, a2, e, 2, 3);
                Vector(i, P2, e, 4, 3);
            },
            "b", Rect(146, 352, 170, 370), 0),
        // The label in front of the tip is left out of the window.
        EndOf(
            7, ES2,
            [](TImage* i, TPoint e) {
                Vector(i, {227, 182}, e, 3, 2);
            },
            "ES", Rect(89, 104, 106, 124)),
    };
    v2.erased = {
        {6, a2, {146, 388}, Rect(140, 370, 162, 392), "line through a beyond b"},
        {6, P2, {100, 364}, Rect(96, 360, 150, 369), "line through P beyond b"},
    };

    Script w4{"four-bar accelerations",
              "AnimePlanW",
              1,
              "AnimPlanW4h.bmp",
              "AnimPlanW_4h.bmp",
              11,
              {},
              {},
              {}};
    const TPoint nBA4{103, 377}, E1_4{47, 207}, nBC{247, 284};
    const TPoint b4{E1_4.x + 15, E1_4.y + 48};
    w4.seen = {
        LabelAt(2, {"a", "A", "", 210, 310, 3, 9}),
        LabelAt(3, {"a", "BA", "n", 163, 62, 3, 2}),
        LabelAt(4, {"a", "BA", "n", 126, 376, 3, 2}),
        LabelAt(6, {"a", "BC", "n", 246, 95, 3, 4}),
        LabelAt(7, {"a", "BC", "n", 256, 265, 3, 4}),
        LabelAt(10, {"a", "BA", "т", 50, 300, 3, 2}),
        LabelAt(10, {"a", "BC", "т", 125, 275, 3, 4}),
        LabelAt(11, {"a", "BA", "", 130, 320, 3, 2}),
        LabelAt(11, {"a", "B", "", 146, 234, 3, 4}),
        NormalAccelLine(3, "BA", 308, 243, 2, 2),
        Sentence(4, 308, 268, 2, kLayOffFourBar, {{"a", "A", "", 593, 268, 2, 2, 10}}),
        Sentence(5, 308, 293, 2, kFromVectorEndAB,
                 {{"a", "BA", "n", 448, 292, 3, 2}, {"a", "BA", "т", 690, 292, 3, 2}}),
        NormalAccelLine(6, "BC", 308, 318, 3, 4),
        Sentence(7, 308, 343, 4, kLayOffPole),
        Sentence(8, 308, 368, 4, kFromVectorEndBC,
                 {{"a", "BC", "n", 448, 367, 3, 4}, {"a", "BC", "т", 690, 367, 3, 4}}),
        Sentence(9, 308, 393, 9, kIntersectionSystem),
    };
    w4.ends = {
        EndOf(
            2, a1, [=](TImage* i, TPoint e) { Vector(i, pi, e, 9, 2); }, "a'"),
        EndOf(
            4, nBA4, [=](TImage* i, TPoint e) { Vector(i, a1, e, 2, 2); }, "nBA"),
        EndOf(
            5, E1_4, [=](TImage* i, TPoint e) { Line(i, nBA4, e, 2); }, "E1"),
        EndOf(
            7, nBC, [=](TImage* i, TPoint e) { Vector(i, pi, e, 4, 3); }, "nBC",
            // The carried vector's tail may lie a pixel off pi; its 3-pixel shaft then differs
            // at the window's top-left pixel, which is left out.
            Rect(238, 274, 254, 295)),
        // The line through nBA crosses this window too.
        EndOf(
            8, {52, 253},
            [=](TImage* i, TPoint e) {
                Line(i, nBA4, E1_4, 2);
                Line(i, nBC, e, 4);
            },
            "E2"),
        // Both tangential components end at b'; the lines of action are gone without a trace.
        EndOf(
            10, b4,
            [=](TImage* i, TPoint e) {
                Vector(i, nBA4, e, 2, 3);
                Vector(i, nBC, e, 4, 3);
            },
            "b'", {}, 0),
    };
    w4.erased = {
        {10, nBA4, E1_4, Rect(40, 200, 60, 244), "line through nBA beyond b'"},
        {10, nBC, {52, 253}, Rect(40, 246, 58, 262), "line through nBC beyond b'"},
    };

    Script w2{"slider-crank accelerations",
              "AnimePlanW",
              2,
              "AnimPlanW_ShPl.bmp",
              "AnimPlanW_ShPl_.bmp",
              10,
              {},
              {},
              {}};
    const TPoint nBA2{113, 349}, ES{60, 165};
    w2.seen = {
        LabelAt(2, {"a", "A", "", 210, 310, 3, 9}),
        LabelAt(3, {"a", "BA", "n", 208, 116, 3, 2}),
        LabelAt(8, {"a", "B", "", pi.x - 50, pi.y - 23, 3, 4}),
        LabelAt(9, {"a", "B", "", 171, 160, 3, 4}),
        NormalAccelLine(3, "BA", 308, 243, 2, 2),
        Sentence(4, 308, 268, 2, kLayOffSliderCrank, {{"a", "A", "", 588, 268, 3, 2}}),
        LabelAt(4, {"a", "BA", "n", a1.x - 31, a1.y + 2, 3, 2}),
        Sentence(5, 308, 293, 2, kFromVectorEndAB,
                 {{"a", "BA", "n", 448, 292, 3, 2}, {"a", "BA", "т", 690, 292, 3, 2}}),
        Sentence(6, 308, 318, 4, kFromPoleSlider, {{"a", "B", "", 658, 317, 3, 4}}),
        Sentence(7, 308, 343, 9, kIntersectionSystem),
        LabelAt(8, {"a", "BA", "т", nBA2.x - 15, nBA2.y - 60, 3, 2}),
        LabelAt(9, {"a", "BA", "", a1.x + 8, a1.y - 62, 3, 2}),
        Sentence(10, 323, 368, 3, kAccelerationS, {{"a", "S", "", 308, 368, 2, 3}}),
        LabelAt(10, {"a", "S", "", ES.x + 20, ES.y - 5, 2, 3}),
        LabelAt(10, {"a", "S", "", a1.x + 30, a1.y - 75, 2, 3}),
    };
    w2.ends = {
        EndOf(
            4, nBA2, [=](TImage* i, TPoint e) { Vector(i, a1, e, 2, 3); }, "nBA"),
        EndOf(
            5, {166, 220}, [=](TImage* i, TPoint e) { Line(i, nBA2, e, 2); }, "E1"),
        EndOf(
            10, ES,
            [](TImage* i, TPoint e) {
                Vector(i, {175, 125}, e, 3, 2);
            },
            "ES", Rect(48, 150, 77, 180)),
    };
    w2.erased = {
        {8, nBA2, {166, 220}, Rect(152, 218, 170, 250), "line through nBA beyond b'"},
        {8, pi, {50, 260}, Rect(48, 256, 138, 265), "line through the pole beyond b'"},
    };
    return {v4, v2, w4, w2};
}

class PlanLessonTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        MakeDataFolder();
    }
    void MakePictures(const Script& s, bool withWorking = true) {
        WriteTestBmp((DataFolder() / s.first).string(), kWidth, kHeight, kFirstPictureRgb);
        if (withWorking) WriteTestBmp((DataFolder() / s.working).string(), kWidth, kHeight);
    }
    // Keeps what ImgWork shows at the wait this reaches.
    void Look() {
        driver().Do([this] { shots.push_back(*FrmTMM_Main->ImgWork->Picture->Bitmap); });
    }
    void SelectType(int type) {
        driver().Do([type] { MechType = type; });
    }
    // Plays the script to its end, keeping what ImgWork shows at each wait (and at the end too,
    // when the last Next has started it over).
    void PlayScript(const Script& s, bool lookAtTheEnd) {
        MakePictures(s);
        SelectType(s.mechType);
        driver().ChooseMenu(s.menu);
        for (int k = 1; k <= s.waits; ++k) {
            Look();
            driver().ChooseMenu("mNext");
        }
        if (lookAtTheEnd) Look();
        driver().ChooseMenu("mStop");
        RunProgram();
    }
    std::vector<TBitmap> shots;
};

class PlanScriptTest : public PlanLessonTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlanScriptTest, RunsStepByStepAndStartsOverFromTheFirstPicture) {
    const Script s = Scripts()[GetParam()];
    PlayScript(s, true);

    ASSERT_EQ(shots.size(), size_t(s.waits + 1));
    EXPECT_TRUE(IsFirstPicture(shots[0]));
    for (int k = 1; k < s.waits; ++k) EXPECT_FALSE(IsFirstPicture(shots[k])) << "wait " << k + 1;
    // Next at the last wait loads the first picture again, without the drawings.
    EXPECT_TRUE(IsFirstPicture(shots[s.waits]));
    for (const Expected& e : s.seen)
        EXPECT_TRUE(SameInside(shots[e.wait - 1], e.draw, e.cell))
            << e.what << " at wait " << e.wait;
    for (const CarriedEnd& e : s.ends) {
        bool found = false;
        for (int dy = -e.slack; dy <= e.slack && !found; ++dy)
            for (int dx = -e.slack; dx <= e.slack && !found; ++dx) {
                const TPoint p{e.nominal.x + dx, e.nominal.y + dy};
                found = SameInside(
                    shots[e.wait - 1], [&](TImage* i) { e.draw(i, p); }, e.window);
            }
        EXPECT_TRUE(found) << e.what << " does not end at (" << e.nominal.x << ", " << e.nominal.y
                           << ") or a pixel off";
    }
    for (const ErasedLine& e : s.erased) {
        TImage line;
        line.Width = kWidth;
        line.Height = kHeight;
        Line(&line, e.from, e.to, 0);
        int linePixels = 0, left = 0, foreign = 0;
        for (int y = e.cell.Top; y < e.cell.Bottom; ++y)
            for (int x = std::max(0, e.cell.Left); x < e.cell.Right; ++x) {
                const bool onLine = line.Canvas->GetPixel(x, y) != clWhite;
                const bool shown = shots[e.wait - 1].GetPixel(x, y) != clWhite;
                linePixels += onLine;
                left += shown && onLine;
                foreign += shown && !onLine;
            }
        EXPECT_GE(linePixels, 4) << e.what;
        EXPECT_EQ(left, 0) << e.what << ": " << left << " of its pixels are left";
        EXPECT_EQ(foreign, 0) << e.what;
    }
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
    EXPECT_TRUE(FrmTMM_Main->ImgWork->Visible);
    EXPECT_EQ(StopRequest + NextRequest, 0);
    EXPECT_TRUE(driver().Messages().empty());
}

// Every sentence the plan lessons write next to a label, at the wait it appears: in what the
// lesson shows, whatever ink is not the sentence's own (its labels, formula parts, anything) must
// keep at least one clear pixel from the sentence's ink, and cover none of it. Where the lesson
// sets a label flush against the sentence's first or last character (v_S and a_S in front of the
// dash, the normal component's formula after the "="), touching is all the layout leaves.
struct GapRow {
    int wait;
    String text;
    int x, y, colour;
    int least = 1;  // clear pixels at least
};

// The clear pixels between the sentence and the nearest other ink of the shot (99: five or
// more; 0: touching; −1: a pixel of the sentence's ink changed).
int ClearPixelsAround(const TBitmap& shot, const GapRow& r) {
    TImage text;
    text.Width = kWidth;
    text.Height = kHeight;
    Write(&text, r.x, r.y, r.colour, r.text);
    const auto ink = [&](int x, int y) {
        const TColor c = text.Canvas->GetPixel(x, y);
        return c != clWhite && c != clNone;
    };
    int h = 0;
    const int w = SentenceWidth(r.text, &h);
    int best = 99;
    for (int y = std::max(0, r.y - 5); y < std::min(kHeight, r.y + h + 5); ++y)
        for (int x = std::max(0, r.x - 5); x < std::min(kWidth, r.x + w + 5); ++x) {
            if (ink(x, y)) {
                if (shot.GetPixel(x, y) != text.Canvas->GetPixel(x, y)) best = -1;
                continue;
            }
            if (shot.GetPixel(x, y) == clWhite) continue;
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx)
                    if (ink(x + dx, y + dy))
                        best = std::min(best, std::max(std::abs(dx), std::abs(dy)) - 1);
        }
    return best;
}

std::vector<GapRow> GapRows(int script) {
    const String kNormalLine = "Вычисляем нормальную составляющую ускорения        =";
    switch (script) {
        case 0:
            return {{3, kFromVectorEndV, 330, 240, 2},
                    {4, kFromPoleBC, 330, 265, 4},
                    {6, "=", 457, 340, 9},
                    {6, "+", 502, 340, 9},
                    {6, "=", 457, 365, 9},
                    {7, kVelocityS, 345, 390, 3, 0}};
        case 1:
            return {{3, kFromVectorEndV, 345, 275, 2},
                    {4, kFromPoleSlider, 345, 300, 4},
                    {7, kVelocityS, 360, 350, 3, 0}};
        case 2:
            return {{3, kNormalLine, 308, 243, 2, 0},
                    {4, kLayOffFourBar, 308, 268, 2},
                    {5, kFromVectorEndAB, 308, 293, 2},
                    {6, kNormalLine, 308, 318, 4, 0},
                    {8, kFromVectorEndBC, 308, 368, 4}};
        default:
            return {{3, kNormalLine, 308, 243, 2, 0},
                    {4, kLayOffSliderCrank, 308, 268, 2},
                    {5, kFromVectorEndAB, 308, 293, 2},
                    {6, kFromPoleSlider, 308, 318, 4},
                    {10, kAccelerationS, 323, 368, 3, 0}};
    }
}

TEST_P(PlanScriptTest, EveryLabelKeepsClearOfItsSentence) {
    const Script s = Scripts()[GetParam()];
    PlayScript(s, false);
    ASSERT_EQ(shots.size(), size_t(s.waits));
    for (const GapRow& r : GapRows(GetParam())) {
        const int clear = ClearPixelsAround(shots[r.wait - 1], r);
        std::printf("%-27s %3d,%3d  %2d clear  %s\n", s.name, r.x, r.y, clear, r.text.c_str());
        EXPECT_GE(clear, r.least) << s.name << ": \"" << r.text << "\" at " << r.x << "," << r.y;
    }
}

std::string ScriptName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"FourBarVelocities", "SliderCrankVelocities",
                                        "FourBarAccelerations", "SliderCrankAccelerations"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(FourScripts, PlanScriptTest, ::testing::Values(0, 1, 2, 3), ScriptName);

TEST_F(PlanLessonTest, OtherTypesAreRefusedAndTheMainMenuStays) {
    for (int type : {3, 4, 5}) {
        for (const char* menu : {"AnimePlanV", "AnimePlanW"}) {
            SelectType(type);
            driver().ChooseMenu(menu);
        }
    }
    std::vector<std::vector<String>> bars;
    driver().Do([&] { bars.push_back(driver().VisibleMenuBar()); });
    RunProgram();
    std::vector<String> refusals;
    for (int i = 0; i < 3; ++i) refusals.insert(refusals.end(), {kRefusalV, kRefusalW});
    EXPECT_EQ(driver().Messages(), refusals);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].size(), 7u);
    EXPECT_FALSE(FrmTMM_Main->ImgWork->Visible);
}

TEST_F(PlanLessonTest, StopInTheMiddleLeavesThatStepsDrawing) {
    const Script s = Scripts()[0];
    MakePictures(s);
    driver().ChooseMenu("AnimePlanV");
    for (int k = 1; k <= 3; ++k) driver().ChooseMenu("mNext");
    Look();
    driver().ChooseMenu("mStop");
    RunProgram();
    ASSERT_EQ(shots.size(), 1u);
    const TBitmap& now = *FrmTMM_Main->ImgWork->Picture->Bitmap;
    bool same = now.Width() == shots[0].Width() && now.Height() == shots[0].Height();
    for (int y = 0; same && y < now.Height(); ++y)
        for (int x = 0; same && x < now.Width(); ++x)
            same = now.GetPixel(x, y) == shots[0].GetPixel(x, y);
    EXPECT_TRUE(same);
    // Step 4 wrote its sentence; step 5 did not come.
    EXPECT_TRUE(SameInside(now, s.seen[1].draw, s.seen[1].cell));
    EXPECT_FALSE(SameInside(now, s.seen[2].draw, s.seen[2].cell));
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
    EXPECT_TRUE(FrmTMM_Main->ImgWork->Visible);
    EXPECT_EQ(StopRequest + NextRequest, 0);
}

TEST_F(PlanLessonTest, AMissingWorkingPictureEndsTheLessonOnTheFirstPicture) {
    const Script s = Scripts()[0];
    MakePictures(s, false);
    driver().ChooseMenu("AnimePlanV");
    Look();
    driver().ChooseMenu("mNext");
    RunProgram();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(IsFirstPicture(shots[0]));
    EXPECT_TRUE(IsFirstPicture(*FrmTMM_Main->ImgWork->Picture->Bitmap));
    EXPECT_EQ(driver().Messages(),
              std::vector<String>{"Файл\n" + DataDir + "AnimPlanV4h_.bmp\nне найден."});
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
    EXPECT_EQ(StopRequest + NextRequest, 0);
}

TEST_F(PlanLessonTest, TwoNextClicksDuringOneAnimationAdvanceOneStep) {
    const Script s = Scripts()[0];
    MakePictures(s);
    std::vector<bool> animating;
    const auto noteAnimating = [&] {
        driver().Do(
            [&] { animating.push_back(FrmTMM_Main->ImgWork->Canvas->Pen->Mode == pmNotXor); },
            When::AtPump);
    };
    driver().ChooseMenu("AnimePlanV");
    driver().ChooseMenu("mNext");
    driver().ChooseMenu("mNext");  // at wait 2: step 3 carries the line through a
    noteAnimating();               // the wait's own pump, before the step
    noteAnimating();
    driver().ChooseMenu("mNext", When::AtPump);
    driver().ChooseMenu("mNext", When::AtPump);
    noteAnimating();
    Look();  // at wait 4: the one click left over answered wait 3 at once
    driver().ChooseMenu("mStop");
    RunProgram();
    EXPECT_EQ(animating, (std::vector<bool>{false, true, true}));
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(SameInside(shots[0], s.seen[1].draw, s.seen[1].cell));
    EXPECT_FALSE(SameInside(shots[0], s.seen[2].draw, s.seen[2].cell));
}

TEST_F(PlanLessonTest, ClosingTheMainWindowDuringAnAnimationEndsTheProgram) {
    const Script s = Scripts()[2];
    MakePictures(s);
    driver().ChooseMenu("AnimePlanW");
    driver().ChooseMenu("mNext");
    driver().Do([] {}, When::AtPump);  // the wait's own pump
    driver().Do([] {}, When::AtPump);  // the first frame of the acceleration of A
    driver().CloseWindow("FrmTMM_Main", When::AtPump);
    RunProgram();
    EXPECT_EQ(driver().Pending(), 0u);
    EXPECT_TRUE(Application->Terminated());
    // The lesson went no further than the animation (the text column is still blank) and gave
    // the main menu back.
    EXPECT_TRUE(SameInside(
        *FrmTMM_Main->ImgWork->Picture->Bitmap, [](TImage*) {}, Rect(300, 240, kWidth, kHeight)));
    EXPECT_EQ(driver().VisibleMenuBar().size(), 7u);
}

}  // namespace
