// The transfer-function window: plots the slider-crank's transfer functions while it turns.
#pragma once

#include "platform/vcl.h"

class TfrmPereFuncA : public TForm {
public:
    TfrmPereFuncA();
    TImage* ImgP;
    TMainMenu* MainMenu1;
    TMenuItem* StartPerFu;
    TMenuItem* ExitPerFu;
    TMenuItem* StopPerFu;
    void FormActivate(TObject* Sender);
    void StartPerFuClick(TObject* Sender);
    void StopPerFuClick(TObject* Sender);
    void ExitPerFuClick(TObject* Sender);
};

extern TfrmPereFuncA* frmPereFuncA;

extern int TransferStop;  // set by "Cтoп"
// Layout of the picture, from the image's size at activation, and the graphs' axes, fixed at
// the first position of each run.
extern int TransferPivotX, TransferPivotY, GraphLeft, GraphWidth, UpperAxisY, LowerAxisY;
// Ordinates plotted so far, in pixels above each graph's axis, one per position 0 to 90.
extern int UpperCurve[91];
extern int LowerCurve[91];

// Shows "Cтoп" alone (flag 0) or "Cтapт" and "Bыxoд", then pumps messages once.
void SetTransferMenuMode(int flag);
// Redraws the whole picture for position i at crank angle phi (radians): the upright
// slider-crank, both graphs up to i, the axes, the marker and the labels.
void DrawTransferFunctions(TImage* image, int clearFlag, double phi, int colour, int labelColour,
                           int linkWidth, int i);
