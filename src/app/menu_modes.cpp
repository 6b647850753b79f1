// The main window's menu modes and the handlers of the step commands.
#include "app/menu_modes.h"

#include "app/main_window.h"
#include "state/step_commands.h"

void ShowMenuMode(int mode) {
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
