// Crank rotation: the chosen mechanism turned through a full revolution with its plans,
// continuously or step by step.
#include <cstdint>

#include "kinematics/mechanism_models.h"
#include "kinematics/state_drawing.h"
#include "lessons/lessons.h"
#include "state/settings_record.h"
#include "state/shared_state.h"
#include "state/step_commands.h"

namespace {

constexpr int kPositions = 90;  // 4° steps; positions 0 to 90 both show, 0° and 360°

// Clears the image and draws the selected mechanism at crank position i.
void DrawPosition(TImage* image, int velocityPlan, int accelerationPlan, int i) {
    image->Canvas->FillRect(Rect(0, 0, image->Width, image->Height));
    const double angle = i * (360.0 / kPositions);
    if (MechType == 1)
        DrawFourBarState(image, velocityPlan, accelerationPlan, 1, 0, angle, CrankOmega,
                         CrankEpsilon);
    else if (MechType == 2)
        DrawSliderCrankState(image, velocityPlan, accelerationPlan, 1, 0, angle, CrankOmega,
                             CrankEpsilon);
}

}  // namespace

void TurnCrank(LessonWindow* f, int velocityPlan, int accelerationPlan, CrankRunning running) {
    if (MechType >= 3) {
        ShowMessage(
            "Эта анимация для указанного типа механизма\nв данной версии программы не "
            "предусмотрена.");
        return;
    }
    SetMenuMode(running == CrankRunning::Continuously ? 4 : 3);
    f->ImgMain->Visible = false;
    f->ImgWork->Visible = false;
    f->ImgTurn->Visible = true;
    TImage* image = f->ImgTurn;
    if (running == CrankRunning::Continuously) {
        StopRequest = 0;
        image->Canvas->Pen->Mode = pmCopy;
        image->Canvas->Brush->Style = bsSolid;
        int i = 0;
        do {
            DrawPosition(image, velocityPlan, accelerationPlan, i);
            Application->ProcessMessages();
            // Stop takes effect after this position's wait of 4 delay units.
            std::uint32_t t0 = GetTickCount();
            WaitTickInterval(t0, 4u * std::uint32_t(Settings.Slowdown));
            if (++i > kPositions) i = 0;
        } while (!(StopRequest > 0) && !Application->Terminated());
    } else {
        image->Canvas->Pen->Mode = pmCopy;
        StopRequest = 0;
        int i = 0;
        for (;;) {
            DrawPosition(image, velocityPlan, accelerationPlan, i);
            Application->ProcessMessages();
            int c = WaitStepCommand();
            if (c == 0) break;
            i += c > 0 ? 1 : -1;
            if (i > kPositions) i = 0;
            if (i < 0) i = kPositions - 1;  // back from 0° comes 356°
        }
    }
    StopRequest = 0;
    SetMenuMode(1);
}

