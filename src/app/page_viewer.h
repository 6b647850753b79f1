// The page viewer: a small modal window that shows one picture of the data folder, and the
// test that every data file is there before it is loaded.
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

// 0 when the file can be opened for reading; otherwise tells the student which file is missing
// and returns 1.
int FileMissing(const String& fileName);
