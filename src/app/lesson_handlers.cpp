// The main window's lesson menu items: each runs its lesson on the window's drawing surfaces.
#include "app/main_window.h"
#include "lessons/lessons.h"

void TFrmTMM_Main::SructAnalTClick(TObject*) {
    StructuralAnalysisTopic(this);
}
void TFrmTMM_Main::SructAnalAClick(TObject*) {
    StructuralAnalysisAnimation(this);
}
void TFrmTMM_Main::SructSyntClick(TObject*) {
    StructuralSynthesisLesson(this);
}
void TFrmTMM_Main::AnimePlanVClick(TObject*) {
    VelocityPlanLesson(this);
}
void TFrmTMM_Main::AnimePlanWClick(TObject*) {
    AccelerationPlanLesson(this);
}
void TFrmTMM_Main::TurnPlanV_runClick(TObject*) {
    TurnCrank(this, 3, 0, CrankRunning::Continuously);
}
void TFrmTMM_Main::TurnPlanV_stepClick(TObject*) {
    TurnCrank(this, 3, 0, CrankRunning::StepByStep);
}
void TFrmTMM_Main::TurnPlanA_runClick(TObject*) {
    TurnCrank(this, 0, 3, CrankRunning::Continuously);
}
void TFrmTMM_Main::TurnPlanA_stepClick(TObject*) {
    TurnCrank(this, 0, 3, CrankRunning::StepByStep);
}
void TFrmTMM_Main::TurnPlanVA_runClick(TObject*) {
    TurnCrank(this, 3, 3, CrankRunning::Continuously);
}
void TFrmTMM_Main::TurnPlanVA_stepClick(TObject*) {
    TurnCrank(this, 3, 3, CrankRunning::StepByStep);
}
void TFrmTMM_Main::VectContMethodClick(TObject*) {
    VectorContourTopic(this);
}
void TFrmTMM_Main::PreCoMethodClick(TObject*) {
    CoordinateTransformationTopic(this);
}
void TFrmTMM_Main::OrderKinemLinkClick(TObject*) {
    OrderOfWorkTopic(this);
}
void TFrmTMM_Main::PeredatFuncClick(TObject*) {
    TransferFunctionTopic(this);
}
