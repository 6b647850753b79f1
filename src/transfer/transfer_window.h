// The transfer-function window: plots the slider-crank's transfer functions while it turns.
#pragma once

#include "platform/vcl.h"

class TfrmPereFuncA : public TForm {
public:
    TfrmPereFuncA();
};

extern TfrmPereFuncA* frmPereFuncA;
extern int TransferMode;  // 1 the transfer function, 0 the transfer ratio
