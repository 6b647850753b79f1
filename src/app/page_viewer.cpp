// The page viewer window.
#include "app/page_viewer.h"

TFrmPicToScreen* FrmPicToScreen = nullptr;

TFrmPicToScreen::TFrmPicToScreen() {
    Name = "FrmPicToScreen";
    Caption = "Информация";
    Left = 91;
    Top = -1;
    SetOuterSize(502, 176);
}
