// The mechanism chooser: the picture of six mechanisms and its hit test.
#include "app/mechanism_selection.h"

#include <algorithm>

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

// The cell (0 to 5, row by row) framed for the keyboard on the chooser picture, or -1.
int keyCell = -1;

// Draws the keyboard's frame around a cell, or takes it away again: not-xor, so that a second
// drawing gives back the picture's own pixels.
void ToggleCellFrame(TImage* image, int cell) {
    const int col = cell % 3, row = cell / 3;
    TCanvas* c = image->Canvas;
    c->Pen->Color = clBlack;
    c->Pen->Width = 3;
    c->Pen->Mode = pmNotXor;
    c->Pen->Style = psSolid;
    c->Brush->Style = bsClear;
    c->Rectangle(kColumnEdges[col] + 5, kRowEdges[row] + 5, kColumnEdges[col + 1] - 4,
                 kRowEdges[row + 1] - 4);
    c->Pen->Mode = pmCopy;
    c->Pen->Width = 1;
    c->Brush->Style = bsSolid;
}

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
    // The keyboard starts on the selected type.
    keyCell = MechType - 1;
    ToggleCellFrame(ImgMain, keyCell);
}

void TFrmTMM_Main::FormKeyDown(TObject*, WORD& Key, TShiftState) {
    if (ChooserActive == 0 || !ImgMain->Visible || keyCell < 0) return;
    int col = keyCell % 3, row = keyCell / 3;
    switch (Key) {
        case VK_LEFT:
            col = std::max(0, col - 1);
            break;
        case VK_RIGHT:
            col = std::min(2, col + 1);
            break;
        case VK_UP:
            row = 0;
            break;
        case VK_DOWN:
            row = 1;
            break;
        case VK_RETURN:
        case VK_ESCAPE: {
            // The frame goes first: the picture is left as the mouse would leave it.
            ToggleCellFrame(ImgMain, keyCell);
            keyCell = -1;
            const bool choose = Key == VK_RETURN;
            const int x = choose ? (kColumnEdges[col] + kColumnEdges[col + 1]) / 2 : 0;
            const int y = choose ? (kRowEdges[row] + kRowEdges[row + 1]) / 2 : 0;
            Key = 0;
            ImgMainMouseDown(ImgMain, mbLeft, 0, x, y);
            return;
        }
        default:
            return;
    }
    Key = 0;
    if (row * 3 + col == keyCell) return;
    ToggleCellFrame(ImgMain, keyCell);
    keyCell = row * 3 + col;
    ToggleCellFrame(ImgMain, keyCell);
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
