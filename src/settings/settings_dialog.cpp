// The settings dialog window.
#include "settings/settings_dialog.h"

TfrmSetts* frmSetts = nullptr;

TfrmSetts::TfrmSetts() {
    Name = "frmSetts";
    Caption = "Hacтройки";
    Left = 350;
    Top = 108;
    SetOuterSize(631, 341);
}
