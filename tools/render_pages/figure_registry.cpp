// The table of pages whose figures are drawn with the program's drawing toolkit.
#include "figure_registry.h"

void DrawStructuralAnalysisFigures(TImage* image);
void DrawAnalysisExampleFigures(TImage* image);
void DrawStructuralSynthesisFigures(TImage* image);
void DrawMechanismChooserFigures(TImage* image);
void DrawPlanVelocityFourBarTask(TImage* image);
void DrawPlanVelocityFourBarFigures(TImage* image);
void DrawPlanVelocitySliderCrankTask(TImage* image);
void DrawPlanVelocitySliderCrankFigures(TImage* image);
void DrawPlanAccelerationFourBarTask(TImage* image);
void DrawPlanAccelerationFourBarFigures(TImage* image);
void DrawPlanAccelerationSliderCrankTask(TImage* image);
void DrawPlanAccelerationSliderCrankFigures(TImage* image);

// A page's drawer lives in a file of its own in this folder and gets one line here, e.g.
//     {"StrAnn.bmp", DrawStructuralAnalysisFigures},
const std::map<std::string, FigureDrawer>& FigureDrawers() {
    static const std::map<std::string, FigureDrawer> drawers{
        {"AnimPlanV4h.bmp", DrawPlanVelocityFourBarTask},
        {"AnimPlanV4h_.bmp", DrawPlanVelocityFourBarFigures},
        {"AnimPlanV_ShPl.bmp", DrawPlanVelocitySliderCrankTask},
        {"AnimPlanV_ShPl_.bmp", DrawPlanVelocitySliderCrankFigures},
        {"AnimPlanW4h.bmp", DrawPlanAccelerationFourBarTask},
        {"AnimPlanW_4h.bmp", DrawPlanAccelerationFourBarFigures},
        {"AnimPlanW_ShPl.bmp", DrawPlanAccelerationSliderCrankTask},
        {"AnimPlanW_ShPl_.bmp", DrawPlanAccelerationSliderCrankFigures},
        {"Mech4type.bmp", DrawMechanismChooserFigures},
        {"StrAnalys_.bmp", DrawAnalysisExampleFigures},
        {"StrAnn.bmp", DrawStructuralAnalysisFigures},
        {"StrSynt1.bmp", DrawStructuralSynthesisFigures},
    };
    return drawers;
}

FigureDrawer FindFigureDrawer(const std::string& name) {
    const auto& drawers = FigureDrawers();
    const auto it = drawers.find(name);
    return it == drawers.end() ? nullptr : it->second;
}
