// The main window: its three drawing surfaces, the main menu and the handlers of every item.
#pragma once

#include "lessons/lessons.h"
#include "platform/vcl.h"

// The drawing surfaces ImgWork, ImgTurn and ImgMain come from LessonWindow.
class TFrmTMM_Main : public TForm, public LessonWindow {
public:
    TFrmTMM_Main();

    TMainMenu* MainMenu1;
    TSavePictureDialog* SavePictureDialog1;
    TMenuItem *Files, *PichToBmp, *ClearSreenMain, *SettMain, *ExitF_Main, *Struct, *StrDefinity,
        *K1, *N1, *N2, *PassSvCG, *PassSvMS, *N3, *EntrMechs, *SructGr, *Cp2, *SructAnalT,
        *SructAnalA, *SructSynt, *SelectLink, *TaskSet, *MetodKinLink, *SummVect, *N4, *N5, *PlanM,
        *PlanV, *AnimePlanV, *N9, *PlanWVc, *AnimePlanW, *N6, *TurnPlanV_run, *TurnPlanV_step, *N7,
        *TurnPlanA_run, *TurnPlanA_step, *N8, *TurnPlanVA_run, *TurnPlanVA_step, *N10,
        *VectContMethod, *PreCoMethod, *OrderKinemLink, *N12, *PeredatFunc, *mpNext, *mPrevi,
        *mNext, *mAnimac, *mStop, *About, *Exit_m;

    void FormCreate(TObject* Sender);

    // Files menu, About and Exit.
    void PichToBmpClick(TObject* Sender);
    void ClearSreenMainClick(TObject* Sender);
    void SettMainClick(TObject* Sender);
    void ExitF_MainClick(TObject* Sender);
    void Exit_mClick(TObject* Sender);
    void AboutClick(TObject* Sender);

    // Step commands.
    void mpNextClick(TObject* Sender);
    void mPreviClick(TObject* Sender);
    void mNextClick(TObject* Sender);
    void mAnimacClick(TObject* Sender);
    void mStopClick(TObject* Sender);

    // Mechanism chooser.
    void SelectLinkClick(TObject* Sender);
    void ImgMainMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // The chooser by keys: the arrows move a frame from cell to cell, Enter chooses the framed
    // cell as a click at its centre does, Escape leaves as a click beside the cells does.
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

    // Single-page topics.
    void StrDefinityClick(TObject* Sender);
    void N1Click(TObject* Sender);
    void PassSvCGClick(TObject* Sender);
    void PassSvMSClick(TObject* Sender);
    void EntrMechsClick(TObject* Sender);
    void SructGrClick(TObject* Sender);
    void SummVectClick(TObject* Sender);
    void TaskSetClick(TObject* Sender);
    void PlanMClick(TObject* Sender);
    void PlanVClick(TObject* Sender);
    void PlanWVcClick(TObject* Sender);

    // Lessons.
    void SructAnalTClick(TObject* Sender);
    void SructAnalAClick(TObject* Sender);
    void SructSyntClick(TObject* Sender);
    void AnimePlanVClick(TObject* Sender);
    void AnimePlanWClick(TObject* Sender);
    void TurnPlanV_runClick(TObject* Sender);
    void TurnPlanV_stepClick(TObject* Sender);
    void TurnPlanA_runClick(TObject* Sender);
    void TurnPlanA_stepClick(TObject* Sender);
    void TurnPlanVA_runClick(TObject* Sender);
    void TurnPlanVA_stepClick(TObject* Sender);
    void VectContMethodClick(TObject* Sender);
    void PreCoMethodClick(TObject* Sender);
    void OrderKinemLinkClick(TObject* Sender);
    void PeredatFuncClick(TObject* Sender);

private:
    void BuildMenu();
    void WireHandlers();
};

extern TFrmTMM_Main* FrmTMM_Main;
