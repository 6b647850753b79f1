// The eleven topics of one page each, shown in the page viewer.
#include "app/main_window.h"
#include "app/mechanism_selection.h"
#include "app/page_viewer.h"
#include "state/refusals.h"
#include "state/shared_state.h"
#include "state/step_commands.h"

namespace {

struct PageOfType {
    const char* file;
    const char* caption;
};

// Shows one picture of the data folder in the viewer, with the main menu bar empty meanwhile.
void ShowSinglePage(const char* file, const char* caption) {
    SetMenuMode(0);
    PageFile = DataDir + file;
    FrmPicToScreen->Caption = caption;
    FrmPicToScreen->ShowModal();
    SetMenuMode(1);
}

// The page of the selected mechanism type (index 1 to 5).
void ShowPageOfType(const PageOfType (&pages)[6]) {
    // Only types 1 to 5 can be chosen; anything else is refused (and never indexes the table).
    if (MechType < 1 || MechType > 5) {
        KinematicsNotImplemented();
        return;
    }
    ShowSinglePage(pages[MechType].file, pages[MechType].caption);
}

}  // namespace

void TFrmTMM_Main::StrDefinityClick(TObject*) {
    ShowSinglePage("StrDefinitions.bmp", "Основные определения");
}

void TFrmTMM_Main::N1Click(TObject*) {
    ShowSinglePage("StrDegrFrNumbe.bmp", "Число степеней свободы");
}

void TFrmTMM_Main::PassSvCGClick(TObject*) {
    ShowSinglePage("PassSv1.bmp",
                   "Диагностика наличия пассивных связей c помощью структурных групп");
}

void TFrmTMM_Main::PassSvMSClick(TObject*) {
    ShowSinglePage("PassSv2.bmp",
                   "Диагностика наличия пассивных связей c помощью матриц смежности");
}

void TFrmTMM_Main::EntrMechsClick(TObject*) {
    ShowSinglePage("EnterMechs.bmp", "Bxoдные механизмы");
}

void TFrmTMM_Main::SructGrClick(TObject*) {
    ShowSinglePage("StrGrAssur.bmp", "Структурные группы");
}

void TFrmTMM_Main::SummVectClick(TObject*) {
    ShowSinglePage("SummVect.bmp", "Cложение векторов");
}

void TFrmTMM_Main::TaskSetClick(TObject*) {
    static const PageOfType pages[6] = {
        {nullptr, nullptr},
        {"PZ_4h.bmp", "Постановка задачи кинематического анализа для 4-х шарнирного механизма"},
        {"PZ_ShPl.bmp",
         "Постановка задачи кинематического анализа для кривошипно-ползунного механизма"},
        {"PZ_Kulis1.bmp", "Постановка задачи кинематического анализа для кулисного механизма"},
        {"PZ_Kulis2.bmp", "Постановка задачи кинематического анализа для кулисного механизма"},
        {"PZ_2Pl1.bmp", "Постановка задачи кинематического анализа для 2-x ползунного механизма"}};
    ShowPageOfType(pages);
}

void TFrmTMM_Main::PlanMClick(TObject*) {
    static const PageOfType pages[6] = {
        {nullptr, nullptr},
        {"PlanMech4h.bmp", "Построение плана 4-х шарнирного механизма"},
        {"PlanMechShPl.bmp", "Построение плана кривошипно-ползунного механизма"},
        {"PlanMechKulis1.bmp", "Построение плана кулисного механизма"},
        {"PlanMechKulis2.bmp", "Построение плана кулисного механизма"},
        {"PlanMech2Pl1.bmp", "Построение плана 2-x ползунного механизма"}};
    ShowPageOfType(pages);
}

void TFrmTMM_Main::PlanVClick(TObject*) {
    static const PageOfType pages[6] = {
        {nullptr, nullptr},
        {"PlanV4h.bmp", "Построение плана скоростей 4-х шарнирного механизма"},
        {"PlanV_ShPl.bmp", "Построение плана скоростей кривошипно-ползунного механизма"},
        {"PlanV_Kulis1.bmp", "Построение плана cкоростей кулисного механизма"},
        {"PlanV_Kulis1.bmp", "Построение плана cкоростей кулисного механизма"},
        {"PlanV_2Pl1.bmp", "Построение плана cкоростей 2-x ползунного механизма"}};
    ShowPageOfType(pages);
}

void TFrmTMM_Main::PlanWVcClick(TObject*) {
    static const PageOfType pages[6] = {
        {nullptr, nullptr},
        {"PlanWVc4h.bmp",
         "План ускорений 4-х шарнирного механизма при постоянной угловой скорости кривошипа"},
        {"PlanWVc_ShPl.bmp",
         "План ускорений кривошипно-ползунного механизма при постоянной угловой скорости "
         "кривошипа"},
        {"PlanA_Kulis1.bmp",
         "План ускорений кулисного механизма при постоянной угловой скорости кривошипа"},
        {"PlanA_Kulis1.bmp",
         "План ускорений кулисного механизма при постоянной угловой скорости кривошипа"},
        {"PlanA_2Pl1.bmp", "План ускорений 2-x ползунного механизма"}};
    ShowPageOfType(pages);
}
