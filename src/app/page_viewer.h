// The page viewer: a small modal window that shows one picture of the data folder.
#pragma once

#include "platform/vcl.h"

class TFrmPicToScreen : public TForm {
public:
    TFrmPicToScreen();
    TImage* ImageFH;
    TButton* ButExit;
    void FormActivate(TObject* Sender);
    void ButExitClick(TObject* Sender);

private:
    bool pageTried_ = false;  // the page was looked for during this opening
};

extern TFrmPicToScreen* FrmPicToScreen;
