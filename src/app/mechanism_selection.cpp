// The mechanism chooser: the picture of six mechanisms and its hit test.
#include "app/mechanism_selection.h"

#include "app/main_window.h"
#include "app/page_viewer.h"
#include "state/refusals.h"
#include "state/shared_state.h"
#include "state/step_commands.h"

const char* const MechTypeNames[7] = {
    "",           "4-x шарнирный",   "Кривошипно-ползунный", "Кулисный 1",
    "Кулисный 2", "Двухползунный 1", "Двухползунный 2"};

namespace {

// Column and row edges of the chooser cells, in picture pixels.
const int kColumnEdges[] = {4, 188, 423, 585};
const int kRowEdges[] = {4, 161, 325};

}  // namespace

int HitTestMechanismChooser(TImage* image, int x, int y) {
    if (!image->Visible) return 0;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            if (x > kColumnEdges[col] && x < kColumnEdges[col + 1] && y > kRowEdges[row] &&
                y < kRowEdges[row + 1])
                return row * 3 + col + 1;
    return 0;
}

void TFrmTMM_Main::SelectLinkClick(TObject*) {
    ImgWork->Visible = false;
    ImgTurn->Visible = false;
    ImgMain->Visible = true;
    SetMenuMode(0);
    String name = DataDir + "Mech4type.bmp";
    if (FileMissing(name)) {
        SetMenuMode(1);
        return;
    }
    ImgMain->Picture->LoadFromFile(name);
    ChooserActive = 1;
}

void TFrmTMM_Main::ImgMainMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (ChooserActive == 0) return;
    if (Button != mbLeft) return;
    int t = HitTestMechanismChooser(ImgMain, X, Y);
    if (t == 0) {
        ImgMain->Visible = false;
        SetMenuMode(1);
        return;
    }
    if (t == 6) {
        ShowMessage("Двухползунный 2 в данной версии программы\nне реализован");
        ChooserActive = 0;
        ImgMain->Visible = false;
        SetMenuMode(1);
        return;
    }
    ChooserActive = 0;
    MechType = t;
    ShowMessage(String("Выбран механизм: ") + MechTypeNames[t]);
    ImgMain->Visible = false;
    SetMenuMode(1);
}
