// The settings dialog: the twelve display settings, checked, stored and reloaded.
#pragma once

#include "platform/vcl.h"

class TfrmSetts : public TForm {
public:
    TfrmSetts();
};

extern TfrmSetts* frmSetts;
