// Menu modes, the step-command flags with their handlers, WaitStepCommand and PauseTicks.
#include "app/menu_modes.h"

#include <cstdint>

#include "app/main_window.h"
#include "settings/settings_record.h"

int StopRequest = 0;
int NextRequest = 0;
int PrevRequest = 0;
int AnimRequest = 0;

void SetMenuMode(int mode) {
    TFrmTMM_Main* f = FrmTMM_Main;
    TMenuItem* all[] = {f->Files,        f->Struct, f->SelectLink, f->TaskSet,
                        f->MetodKinLink, f->About,  f->Exit_m,     f->mNext,
                        f->mPrevi,       f->mpNext, f->mStop,      f->mAnimac};
    for (TMenuItem* item : all) item->Visible = false;
    if (mode == 0) return;
    switch (mode) {
        case 1:
            for (TMenuItem* item : {f->Files, f->Struct, f->SelectLink, f->TaskSet, f->MetodKinLink,
                                    f->About, f->Exit_m})
                item->Visible = true;
            break;
        case 2:
            f->mNext->Visible = f->mStop->Visible = true;
            break;
        case 3:
            f->mPrevi->Visible = f->mStop->Visible = f->mpNext->Visible = true;
            break;
        case 4:
            f->mStop->Visible = true;
            break;
        case 5:
            f->mPrevi->Visible = f->mStop->Visible = true;
            break;
        case 6:
            f->mpNext->Visible = f->mAnimac->Visible = f->mStop->Visible = true;
            break;
        case 7:
            f->mPrevi->Visible = f->mAnimac->Visible = f->mStop->Visible = true;
            break;
        default:
            break;
    }
    Application->ProcessMessages();
}

int WaitStepCommand() {
    for (;;) {
        Application->ProcessMessages();
        if (StopRequest > 0) {
            StopRequest = 0;
            return 0;
        }
        if (NextRequest > 0) {
            NextRequest = 0;
            return 1;
        }
        if (PrevRequest > 0) {
            PrevRequest = 0;
            return -1;
        }
        if (AnimRequest > 0) {
            AnimRequest = 0;
            return -2;
        }
        if (Application->Terminated()) return 0;
        // Sleep until the student does something instead of polling.
        Application->HandleMessage();
    }
}

void PauseTicks(unsigned int n) {
    if (Settings.Slowdown < 1) return;
    std::uint32_t t0 = GetTickCount();
    WaitTickInterval(t0, std::uint32_t(n) * std::uint32_t(Settings.Slowdown));
}

void TFrmTMM_Main::mStopClick(TObject*) {
    StopRequest = 1;
}
void TFrmTMM_Main::mpNextClick(TObject*) {
    NextRequest = 1;
}
void TFrmTMM_Main::mNextClick(TObject*) {
    NextRequest = 1;
}
void TFrmTMM_Main::mPreviClick(TObject*) {
    PrevRequest = 1;
}
void TFrmTMM_Main::mAnimacClick(TObject*) {
    AnimRequest = 1;
}
