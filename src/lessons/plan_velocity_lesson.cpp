// The velocity plan construction lesson: the four-bar and slider-crank scripts over their
// prepared pictures.
#include "lessons/lessons.h"
#include "lessons/plan_lesson_frame.h"

namespace {

const char kRefusal[] =
    "Анимация построения плана скоростей этого типа механизма\nв данной версии программы не "
    "предусмотрена.";
const char kFromVectorEnd[] =
    "Из конца вектора      проводим линию действия         перпендикулярно AB";
const char kFromPolePerpendicularBC[] =
    "Из полюса плана проводим линию действия       перпендикулярно BC";
const char kFromPoleAlongSlider[] =
    "Из полюса плана проводим линию действия       параллельно оси ползуна.";
const char kIntersectionGives[] = "Точка пересечения этих линий даёт решение,";
const char kCorrespondsToSystem[] = "соответствующее системе векторных уравнений:";
const char kIntersectionSolvesSystem[] = "Точка пересечения этих линий даёт решение системы (1).";
const char kVelocityOfS[] = "- скорость (.)S, находящейся на шатуне.";

// A velocity label: "v" with its subscript and a bar.
void V(TImage* w, const char* subscript, int x, int y, int style, int colourIndex) {
    DrawVectorLabel(w, "v", subscript, "", x, y, style, colourIndex);
}

bool FourBarScript(LessonWindow* f) {
    TImage* w = f->ImgWork;
    const TPoint P{182, 364};
    const int x = 330, y0 = 240;
    const auto line = [&](int k) { return y0 + 25 * k; };

    if (!ShowLessonPicture(f, "AnimPlanV4h.bmp") || !NextStep()) return false;

    // The velocity of A carried to the pole.
    if (!ShowLessonPicture(f, "AnimPlanV4h_.bmp")) return false;
    const TPoint a = CarrySegment(w, 1, 2, 9, 182, 164, 80, 62, P.x, P.y);
    if (!NextStep()) return false;

    // The line of action of the relative velocity, through a.
    WriteSentence(w, x, line(0), 2, kFromVectorEnd);
    V(w, "A", 470, 239, 3, 2);
    V(w, "BA", 704, 239, 3, 2);
    const TPoint E2 = CarrySegment(w, 0, 1, 2, 269, 56, 325, 226, a.x, a.y);
    if (!NextStep()) return false;

    // The line of action of the velocity of B, through the pole.
    WriteSentence(w, x, line(1), 4, kFromPolePerpendicularBC);
    V(w, "B", 680, 264, 3, 4);
    const TPoint E3 = CarrySegment(w, 0, 1, 4, 392, 237, 203, 206, P.x, P.y);
    if (!NextStep()) return false;

    WriteSentence(w, x, line(2), 9, kIntersectionGives);
    if (!NextStep()) return false;

    // The solution: the two vectors to the intersection, the labels and the equations.
    DrawPlainLine(w, 17, 2, P, E3);
    DrawPlainLine(w, 17, 2, a, E2);
    DrawPlanVector(w, 3, a, {109, 349}, 2);
    DrawPlanVector(w, 3, P, {109, 350}, 4);
    V(w, "A", E3.x + 140, E3.y - 50, 3, 9);
    V(w, "B", E3.x + 140, E3.y + 27, 3, 4);
    V(w, "BA", E3.x + 60, E3.y - 30, 2, 2);
    WriteSentence(w, x, line(3), 9, kCorrespondsToSystem);
    WriteSentence(w, 457, 340, 9, "=");
    V(w, "B", 428, 339, 3, 9);
    V(w, "A", 470, 339, 3, 9);
    V(w, "BA", 520, 339, 3, 9);
    WriteSentence(w, 502, 340, 9, "+");
    WriteSentence(w, 457, 365, 9, "=");
    V(w, "BC", 470, 364, 3, 9);
    V(w, "B", 428, 364, 3, 9);
    CarrySegment(w, 1, 2, 4, P.x, P.y, 109, 350, 291, 127);
    V(w, "B", 201, 100, 3, 4);
    Application->ProcessMessages();
    if (!NextStep()) return false;

    // The velocity of the coupler point S.
    WriteSentence(w, x + 15, line(6), 3, kVelocityOfS);
    V(w, "S", x, line(6), 2, 3);
    DrawPlanVector(w, 2, P, {E3.x + 100, 296}, 3);
    V(w, "S", E3.x + 80, 286, 2, 3);
    CarrySegment(w, 1, 2, 3, P.x, P.y, E3.x + 80, 286, 223, 150);
    V(w, "S", 150, 75, 2, 3);
    return NextStep();
}

bool SliderCrankScript(LessonWindow* f) {
    TImage* w = f->ImgWork;
    const TPoint P{300, 364};
    const int x = 345, y0 = 275;
    const auto line = [&](int k) { return y0 + 25 * k; };

    if (!ShowLessonPicture(f, "AnimPlanV_ShPl.bmp") || !NextStep()) return false;

    if (!ShowLessonPicture(f, "AnimPlanV_ShPl_.bmp")) return false;
    const TPoint a = CarrySegment(w, 1, 2, 9, 182, 164, 80, 62, P.x, P.y);
    V(w, "A", P.x - 45, P.y - 70, 3, 9);
    if (!NextStep()) return false;

    WriteSentence(w, x, line(0), 2, kFromVectorEnd);
    V(w, "A", 485, 274, 3, 2);
    V(w, "BA", 719, 274, 3, 2);
    const TPoint E2 = CarrySegment(w, 0, 1, 2, 207, 100, 155, 226, a.x, a.y);
    if (!NextStep()) return false;

    // The slider's velocity lies along its guide: that line is drawn at once.
    WriteSentence(w, x, line(1), 4, kFromPoleAlongSlider);
    V(w, "B", 695, 299, 3, 4);
    const TPoint E3{P.x - 200, P.y};
    DrawPlainLine(w, 4, 1, P, E3);
    if (!NextStep()) return false;

    WriteSentence(w, x, line(2), 9, kIntersectionSolvesSystem);
    if (!NextStep()) return false;

    DrawPlainLine(w, 17, 2, a, E2);
    DrawPlainLine(w, 17, 2, P, E3);
    const TPoint b{E3.x + 56, P.y};
    DrawPlanVector(w, 3, a, b, 2);
    DrawPlanVector(w, 3, P, b, 4);
    V(w, "BA", 140, 314, 2, 2);
    V(w, "B", 210, 371, 3, 4);
    CarrySegment(w, 1, 2, 4, P.x, P.y, b.x, b.y, 293, 211);
    V(w, "B", 203, 216, 3, 4);
    if (!NextStep()) return false;

    WriteSentence(w, x + 15, line(3), 3, kVelocityOfS);
    V(w, "S", x, line(3), 2, 3);
    DrawPlanVector(w, 2, P, {180, 304}, 3);
    V(w, "S", 160, 294, 2, 3);
    const TPoint ES = CarrySegment(w, 1, 2, 3, P.x, P.y, 160, 294, 227, 182);
    V(w, "S", ES.x - 15, ES.y - 4, 2, 3);
    return NextStep();
}

}  // namespace

void VelocityPlanLesson(LessonWindow* f) {
    RunPlanLesson(f, kRefusal, FourBarScript, SliderCrankScript);
}
