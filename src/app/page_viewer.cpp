// The page viewer.
#include "app/page_viewer.h"

#include "state/refusals.h"
#include "state/shared_state.h"

TFrmPicToScreen* FrmPicToScreen = nullptr;

TFrmPicToScreen::TFrmPicToScreen() {
    Name = "FrmPicToScreen";
    Caption = "Информация";
    Left = 91;
    Top = -1;
    SetOuterSize(502, 176);
    Color = clBtnFace;
    Font->Name = "MS Sans Serif";
    Font->SetHeight(-11);

    ImageFH = Make<TImage>("ImageFH");
    ImageFH->Left = 2;
    ImageFH->Top = 2;
    ImageFH->Width = 471;
    ImageFH->Height = 105;
    ImageFH->AutoSize = true;

    ButExit = Make<TButton>("ButExit");
    ButExit->Left = 200;
    ButExit->Top = 120;
    ButExit->Width = 105;
    ButExit->Height = 25;
    ButExit->Caption = "В ы х о д";
    ButExit->Font->Name = "MS Sans Serif";
    ButExit->Font->SetHeight(-13);
    ButExit->Font->Style = TFontStyles() << fsBold;
    ButExit->OnClick = [this](TObject* s) { ButExitClick(s); };

    OnShow = [this](TObject*) { pageTried_ = false; };
    OnActivate = [this](TObject* s) { FormActivate(s); };
}

void TFrmPicToScreen::FormActivate(TObject*) {
    // Closing the missing-file message (or an error report) activates the viewer again: look
    // for the page once per opening, so that the message is never shown in a loop.
    if (!pageTried_) {
        pageTried_ = true;
        if (FileMissing(PageFile) == 0) ImageFH->Picture->LoadFromFile(PageFile);
    }
    SetOuterSize(ImageFH->Width + 40, ImageFH->Height + 74);
    ButExit->Top = ImageFH->Top + ImageFH->Height + 4;
    ButExit->Left = (ImageFH->Width - ButExit->Width) / 2;
}

void TFrmPicToScreen::ButExitClick(TObject*) {
    ModalResult = mrCancel;
}
