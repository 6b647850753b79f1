// The About box: the program's name, a note and the contact address.
#include "app/about_box.h"

TFrmAboutMekvin* FrmAboutMekvin = nullptr;

TFrmAboutMekvin::TFrmAboutMekvin() {
    Name = "FrmAboutMekvin";
    Caption = "O программe";
    Left = 264;
    Top = 60;
    Width = 627;
    Height = 237;
    ClientWidth = Width - kFrameWidth;
    ClientHeight = Height - kFrameHeight;
    Color = clBtnFace;
    TLabel* l0 = Make<TLabel>("Label1");
    l0->Left = 144;
    l0->Top = 8;
    l0->Caption = "Программа Mekvin, версия 1.0";
    l0->Font->Style = TFontStyles() << fsBold;
    TLabel* l1 = Make<TLabel>("Label2");
    l1->Left = 16;
    l1->Top = 112;
    l1->Caption =
        "Прогамма постепенно наращивается и пока сил хватит круг задач будет расширяться.";
    TLabel* l2 = Make<TLabel>("Label3");
    l2->Left = 16;
    l2->Top = 144;
    l2->Caption = "Замечания и пожелания - по адресу: ";
    TLabel* address = Make<TLabel>("LabelAddress");
    address->Left = 260;
    address->Top = 144;
    address->Caption = kContactAddress;
    address->Font->Style = TFontStyles() << fsBold;
    for (const auto& c : Controls()) {
        c->Font->Name = "MS Sans Serif";
        c->Font->SetHeight(-13);
    }
}
