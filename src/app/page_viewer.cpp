// The page viewer.
#include "app/page_viewer.h"

#include <algorithm>

#include "state/refusals.h"
#include "state/shared_state.h"

TFrmPicToScreen* FrmPicToScreen = nullptr;

namespace {
// The width a vertical scroll bar takes, within the 22 pixels right of the page.
constexpr int kScrollBarRoom = 18;
}  // namespace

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
    // A page larger than the screen's work area is seen through an image that leaves room for
    // the window's frame and the button, and scrolls; the vertical scroll bar stands in the
    // margin right of the page, so that the page keeps its whole width.
    const TRect area = Application->WorkArea();
    const int roomW = area.Right - area.Left - 40, roomH = area.Bottom - area.Top - 74;
    int shownW = ImageFH->Width;
    if (!ImageFH->Picture->Empty()) {
        const int pictureW = ImageFH->Picture->Width(), pictureH = ImageFH->Picture->Height();
        shownW = std::min(pictureW, std::max(roomW, ButExit->Width));
        ImageFH->Height = std::min(pictureH, std::max(roomH, 1));
        ImageFH->Width = shownW + (ImageFH->Height < pictureH ? kScrollBarRoom : 0);
        ImageFH->ScrollBars = shownW < pictureW || ImageFH->Height < pictureH;
    }
    SetOuterSize(shownW + 40, ImageFH->Height + 74);
    ButExit->Top = ImageFH->Top + ImageFH->Height + 4;
    ButExit->Left = (shownW - ButExit->Width) / 2;
}

void TFrmPicToScreen::ButExitClick(TObject*) {
    ModalResult = mrCancel;
}
