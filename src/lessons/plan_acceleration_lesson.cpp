// The acceleration plan construction lesson: the four-bar and slider-crank scripts over their
// prepared pictures.
#include "drawing/labels.h"
#include "lessons/lessons.h"
#include "lessons/plan_lesson_frame.h"

namespace {

const char kRefusal[] =
    "Анимация построения плана ускорений этого типа механизма\nв данной версии программы не "
    "предусмотрена.";
const char kLayOffFromVectorEndFourBar[] = "и отклалываем её из конца вектора      .";
const char kLayOffFromVectorEndSliderCrank[] = "и откладываем её из конца вектора";
const char kFromVectorEndPerpendicularAB[] =
    "Из конца вектора       проводим линию действия         перпендикулярно AB";
const char kFromVectorEndPerpendicularBC[] =
    "Из конца вектора       проводим линию действия         перпендикулярно BC";
const char kLayOffFromPole[] = "и откладываем её из полюса плана.";
const char kFromPoleAlongSlider[] =
    "Из полюса плана проводим линию действия       параллельно оси ползуна.";
const char kIntersectionSolvesSystem[] = "Точка пересечения этих линий даёт решение системы (1).";
const char kAccelerationOfS[] = "- ускорение (.)S, находящейся на шатуне.";

const TPoint kPole{250, 260};  // π
constexpr int kX = 308, kY0 = 243;

int Line(int k) {
    return kY0 + 25 * k;
}

// An acceleration label: "a" with its subscript, superscript ("n" normal, "т" tangential) and
// a bar.
void A(TImage* w, const char* subscript, const char* superscript, int x, int y, int style,
       int colourIndex, int charWidth = 9) {
    DrawVectorLabel(w, "a", subscript, superscript, x, y, style, colourIndex, charWidth);
}

bool FourBarScript(LessonWindow* f) {
    TImage* w = f->ImgWork;
    const TPoint pi = kPole;

    if (!ShowLessonPicture(f, "AnimPlanW4h.bmp") || !NextStep()) return false;

    // The acceleration of A carried to the pole.
    if (!ShowLessonPicture(f, "AnimPlanW_4h.bmp")) return false;
    const TPoint a1 = CarrySegment(w, 1, 2, 9, 130, 105, 26, 208, pi.x, pi.y);
    A(w, "A", "", 210, 310, 3, 9);
    if (!NextStep()) return false;

    // The normal component of the acceleration of B relative to A, drawn at B.
    DrawNormalAccelLine(w, "BA", kX, Line(0), 2, 2);
    DrawPlanVector(w, 3, {239, 69}, {196, 83}, 10);
    A(w, "BA", "n", 163, 62, 3, 2);
    if (!NextStep()) return false;

    WriteSentence(w, kX, Line(1), 2, kLayOffFromVectorEndFourBar);
    A(w, "A", "", 593, 268, 2, 2, 10);
    const TPoint nBA = CarrySegment(w, 1, 2, 2, 239, 69, 196, 83, a1.x, a1.y);
    A(w, "BA", "n", 126, 376, 3, 2);
    if (!NextStep()) return false;

    WriteSentence(w, kX, Line(2), 2, kFromVectorEndPerpendicularAB);
    A(w, "BA", "n", 448, 292, 3, 2);
    A(w, "BA", "т", 690, 292, 3, 2);
    const TPoint E1 = CarrySegment(w, 0, 1, 2, 274, 172, 218, 2, nBA.x, nBA.y);
    if (!NextStep()) return false;

    // The normal component of the acceleration of B relative to C, drawn at B.
    DrawNormalAccelLine(w, "BC", kX, Line(3), 3, 4);
    DrawPlanVector(w, 3, {239, 69}, {236, 93}, 12);
    A(w, "BC", "n", 246, 95, 3, 4);
    if (!NextStep()) return false;

    WriteSentence(w, kX, Line(4), 4, kLayOffFromPole);
    const TPoint nBC = CarrySegment(w, 1, 3, 4, 239, 69, 236, 93, pi.x, pi.y);
    A(w, "BC", "n", 256, 265, 3, 4);
    if (!NextStep()) return false;

    WriteSentence(w, kX, Line(5), 4, kFromVectorEndPerpendicularBC);
    A(w, "BC", "n", 448, 367, 3, 4);
    A(w, "BC", "т", 690, 367, 3, 4);
    const TPoint E2 = CarrySegment(w, 0, 1, 4, 334, 177, 139, 146, nBC.x, nBC.y);
    if (!NextStep()) return false;

    WriteSentence(w, kX, Line(6), 9, kIntersectionSolvesSystem);
    if (!NextStep()) return false;

    // The tangential components meet at the solution point, set from the line through nBA.
    const TPoint b1{E1.x + 15, E1.y + 48};
    DrawPlainLine(w, 17, 2, nBA, E1);
    DrawPlainLine(w, 17, 2, nBC, E2);
    DrawPlanVector(w, 3, nBA, b1, 2);
    DrawPlanVector(w, 3, nBC, b1, 4);
    A(w, "BA", "т", 50, 300, 3, 2);
    A(w, "BC", "т", 125, 275, 3, 4);
    if (!NextStep()) return false;

    DrawPlanVector(w, 3, a1, b1, 2);
    DrawPlanVector(w, 3, pi, b1, 4);
    A(w, "BA", "", 130, 320, 3, 2);
    A(w, "B", "", 146, 234, 3, 4);
    Application->ProcessMessages();
    return NextStep();
}

bool SliderCrankScript(LessonWindow* f) {
    TImage* w = f->ImgWork;
    const TPoint pi = kPole;

    if (!ShowLessonPicture(f, "AnimPlanW_ShPl.bmp") || !NextStep()) return false;

    if (!ShowLessonPicture(f, "AnimPlanW_ShPl_.bmp")) return false;
    const TPoint a1 = CarrySegment(w, 1, 2, 9, 130, 105, 26, 208, pi.x, pi.y);
    A(w, "A", "", 210, 310, 3, 9);
    if (!NextStep()) return false;

    DrawNormalAccelLine(w, "BA", kX, Line(0), 2, 2);
    DrawPlanVector(w, 3, {241, 153}, {208, 139}, 10);
    A(w, "BA", "n", 208, 116, 3, 2);
    if (!NextStep()) return false;

    WriteSentence(w, kX, Line(1), 2, kLayOffFromVectorEndSliderCrank);
    A(w, "A", "", 588, 268, 3, 2);
    const TPoint nBA = CarrySegment(w, 1, 3, 2, 241, 153, 208, 139, a1.x, a1.y);
    A(w, "BA", "n", a1.x - 31, a1.y + 2, 3, 2);
    if (!NextStep()) return false;

    WriteSentence(w, kX, Line(2), 2, kFromVectorEndPerpendicularAB);
    A(w, "BA", "n", 448, 292, 3, 2);
    A(w, "BA", "т", 690, 292, 3, 2);
    const TPoint E1 = CarrySegment(w, 0, 1, 2, 172, 215, 225, 86, nBA.x, nBA.y);
    if (!NextStep()) return false;

    // The slider's acceleration lies along its guide: that line is drawn at once.
    WriteSentence(w, kX, Line(3), 4, kFromPoleAlongSlider);
    A(w, "B", "", 658, 317, 3, 4);
    const TPoint E2{pi.x - 200, pi.y};
    DrawPlainLine(w, 4, 1, pi, E2);
    if (!NextStep()) return false;

    WriteSentence(w, kX, Line(4), 9, kIntersectionSolvesSystem);
    if (!NextStep()) return false;

    const TPoint b1{pi.x - 101, pi.y};
    DrawPlainLine(w, 17, 2, nBA, E1);
    DrawPlainLine(w, 17, 2, pi, E2);
    DrawPlanVector(w, 3, nBA, b1, 2);
    DrawPlanVector(w, 3, pi, b1, 4);
    A(w, "BA", "т", nBA.x - 15, nBA.y - 60, 3, 2);
    A(w, "B", "", pi.x - 50, pi.y - 23, 3, 4);
    if (!NextStep()) return false;

    DrawPlanVector(w, 3, a1, b1, 2);
    A(w, "BA", "", a1.x + 8, a1.y - 62, 3, 2);
    CarrySegment(w, 1, 3, 4, pi.x, pi.y, b1.x, b1.y, 241, 153);
    A(w, "B", "", 171, 160, 3, 4);
    if (!NextStep()) return false;

    // The acceleration of the coupler point S.
    WriteSentence(w, kX + 15, Line(5), 3, kAccelerationOfS);
    A(w, "S", "", kX, Line(5), 2, 3);
    const TPoint s1{pi.x - 115, pi.y + 40};
    DrawPlanVector(w, 3, pi, s1, 3);
    const TPoint ES = CarrySegment(w, 1, 2, 3, pi.x, pi.y, s1.x, s1.y, 175, 125);
    A(w, "S", "", ES.x + 20, ES.y - 5, 2, 3);
    A(w, "S", "", a1.x + 30, a1.y - 75, 2, 3);
    return NextStep();
}

}  // namespace

void AccelerationPlanLesson(LessonWindow* f) {
    RunPlanLesson(f, kRefusal, FourBarScript, SliderCrankScript);
}
