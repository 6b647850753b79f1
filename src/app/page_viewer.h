// The page viewer: a small modal window that shows one picture of the data folder.
#pragma once

#include "platform/vcl.h"

class TFrmPicToScreen : public TForm {
public:
    TFrmPicToScreen();
};

extern TFrmPicToScreen* FrmPicToScreen;
