// A small program on the real-window backend for the smoke test: a window with two menus, a
// drawn picture and a label, started the way the program starts.
#include "platform/vcl.h"

namespace {

class TFrmSmoke : public TForm {
public:
    TMainMenu* MainMenu1 = MakeOwned<TMainMenu>("MainMenu1");
    TImage* ImgDemo = Make<TImage>("ImgDemo");
    TLabel* LblDemo = Make<TLabel>("LblDemo");

    TFrmSmoke() {
        Name = "FrmSmoke";
        Caption = "Mekvin smoke";
        Menu = MainMenu1;
        Left = 40;
        Top = 30;
        SetClientSize(640, 400);

        TMenuItem* files = MainMenu1->Items->Add("Files", "Файлы");
        files->Add("Message", "Сообщение",
                   [](TObject*) { ShowMessage("Проверка окна сообщения:\nвторая строка"); });
        files->Add("N1", "-");
        files->Add("ExitF", "Bыxoд", [this](TObject*) { Close(); });
        TMenuItem* help = MainMenu1->Items->Add("Help", "Справка");
        help->Add("About", "O программе", [](TObject*) { ShowMessage("Mekvin smoke"); });

        ImgDemo->Width = 400;
        ImgDemo->Height = 300;
        LblDemo->Left = 420;
        LblDemo->Top = 20;
        LblDemo->Caption = "Механизм";
        LblDemo->Font->Size = 12;
        OnCreate = [this](TObject*) { Draw(); };
    }

private:
    // A red block, a one-pixel black line and a blue frame on white: the smoke test looks for
    // them at fixed pixels, and for a sharp line at a scale factor of 2.
    void Draw() {
        TCanvas* c = ImgDemo->Canvas;
        c->Brush->Color = clRed;
        c->FillRect(Rect(20, 20, 120, 80));
        c->Pen->Color = clBlack;
        c->MoveTo(20, 100);
        c->LineTo(300, 100);
        c->Pen->Color = clBlue;
        c->Brush->Style = bsClear;
        c->Rectangle(0, 0, 400, 300);
        c->Brush->Style = bsSolid;
        c->Brush->Color = clWhite;
        c->Font->Name = "Times New Roman";
        c->Font->Size = 14;
        c->TextOut(20, 130, "Структура и кинематика");
    }
};

TFrmSmoke* FrmSmoke = nullptr;

}  // namespace

int main() {
    Application->Initialize();
    Application->CreateForm(FrmSmoke);
    Application->Run();
    return 0;
}
