// The transfer-function window: a slider-crank of its own (crank 50, rod 150, offset 0, in
// pixels) drawn upright while the crank turns once, with its transfer function and velocity
// analogue, or its rod angle and transfer ratio, plotted beside it.
#include "transfer/transfer_window.h"

#include <cmath>

#include "drawing/colour_codes.h"
#include "drawing/glyphs.h"
#include "drawing/labels.h"
#include "drawing/pixel_math.h"
#include "kinematics/group_solvers.h"
#include "kinematics/mechanism_models.h"
#include "state/shared_state.h"
#include "state/step_commands.h"

TfrmPereFuncA* frmPereFuncA = nullptr;
int TransferStop = 0;
int TransferPivotX = 0, TransferPivotY = 0, GraphLeft = 0, GraphWidth = 0, UpperAxisY = 0,
    LowerAxisY = 0;
int UpperCurve[91];
int LowerCurve[91];

namespace {

constexpr double kHalfPi = 1.570796326794895;
constexpr double kShorten = 0.8661;  // horizontal offsets of the upright drawing

// The graphs' captions; ω₁ goes into the run of blanks before "= 1".
const char* const kFunctionCaption = "Пepeдaтoчная функция: скорость ползуна при      = 1";
const char* const kRatioCaption = "угловая скорость шатуна при      = 1";

// The x of the ω label: just after the words before the blanks, as the font measures them, so
// the letter sits in the gap and never over the word before it.
int OmegaGapX(TCanvas* c, int x, const String& caption) {
    const String words = caption.substr(0, caption.find("  "));
    return x + c->TextWidth(words) + 3;
}

}  // namespace

TfrmPereFuncA::TfrmPereFuncA() {
    Name = "frmPereFuncA";
    Caption = "Пepeдаточная функция";
    MainMenu1 = MakeOwned<TMainMenu>("MainMenu1");
    Menu = MainMenu1;
    StartPerFu =
        MainMenu1->Items->Add("StartPerFu", "Cтapт", [this](TObject* s) { StartPerFuClick(s); });
    ExitPerFu =
        MainMenu1->Items->Add("ExitPerFu", "Bыxoд", [this](TObject* s) { ExitPerFuClick(s); });
    StopPerFu =
        MainMenu1->Items->Add("StopPerFu", "Cтoп", [this](TObject* s) { StopPerFuClick(s); });
    SetClientSize(1072, 499);
    ImgP = Make<TImage>("ImgP");
    ImgP->Width = 1072;
    ImgP->Height = 499;
    ImgP->Align = alClient;
    OnActivate = [this](TObject* s) { FormActivate(s); };
}

void SetTransferMenuMode(int flag) {
    TfrmPereFuncA* f = frmPereFuncA;
    f->StartPerFu->Visible = false;
    f->ExitPerFu->Visible = false;
    f->StopPerFu->Visible = false;
    if (flag == 0) {
        f->StopPerFu->Visible = true;
    } else {
        f->StartPerFu->Visible = true;
        f->ExitPerFu->Visible = true;
    }
    Application->ProcessMessages();
}

void TfrmPereFuncA::FormActivate(TObject*) {
    Caption = TransferMode == 1 ? "Пepeдаточная функция" : "Пepeдаточнoe oтнoшeниe";
    SetTransferMenuMode(1);
    TransferStop = 0;
    TCanvas* c = ImgP->Canvas;
    c->Brush->Color = clWhite;
    c->Brush->Style = bsSolid;
    c->FillRect(Rect(0, 0, ImgP->Width, ImgP->Height));
    const int w = ImgP->Width, h = ImgP->Height;
    TransferPivotX = w / 4;
    TransferPivotY = h / 2;
    GraphLeft = w / 4 + 150;
    GraphWidth = w - GraphLeft - 50;
    c->Font->Name = "Times New Roman";
    c->Font->Size = 12;
    c->Font->Style = TFontStyles() << fsBold;
    Application->ProcessMessages();
}

void TfrmPereFuncA::StartPerFuClick(TObject*) {
    const int n = 90;
    const double step = 6.28318530717958 / n;
    const int lineGap = 18;
    SetTransferMenuMode(0);
    TransferStop = 0;
    // The run also ends when the window is closed or the program ends meanwhile.
    auto interrupted = [this] {
        return TransferStop > 0 || ModalResult != mrNone || Application->Terminated();
    };
    bool complete = true;
    for (int i = 0; i <= n && complete; ++i) {
        DrawTransferFunctions(ImgP, 0, i * step, 0, 2, 5, i);
        Application->ProcessMessages();
        if (interrupted())
            complete = false;
        else {
            PauseTicks(2);
            if (interrupted()) complete = false;
        }
    }
    if (complete) {
        TCanvas* c = ImgP->Canvas;
        c->Font->Name = "Times New Roman";
        c->Font->Size = 13;
        c->Font->Style = TFontStyles();
        SetFontColorIndex(ImgP, 9);
        const int x = GraphLeft + 90, y = UpperAxisY + 70;
        if (TransferMode == 1) {
            c->TextOut(x, y, kFunctionCaption);
            DrawGreekLabel(ImgP, "u", OmegaGapX(c, x, kFunctionCaption), y + 5, 1, -1, 9);
        } else {
            c->TextOut(x, y, "Пepeдaтoчнoe oтнoшeниe oт кривошипа к шатуну:");
            c->TextOut(x, y + lineGap, kRatioCaption);
            DrawGreekLabel(ImgP, "u", OmegaGapX(c, x, kRatioCaption), y + 23, 1, -1, 9);
        }
        c->Font->Style = TFontStyles() << fsBold;
    }
    SetTransferMenuMode(1);
    TransferStop = 0;
}

void TfrmPereFuncA::StopPerFuClick(TObject*) {
    TransferStop = 1;
}

void TfrmPereFuncA::ExitPerFuClick(TObject*) {
    SetPenModeIndex(ImgP, 4);
    ModalResult = mrCancel;
}

void DrawTransferFunctions(TImage* image, int clearFlag, double phi, int colour, int labelColour,
                           int linkWidth, int i) {
    TCanvas* c = image->Canvas;
    const int h = image->Height;
    c->Brush->Color = clWhite;
    c->Brush->Style = bsSolid;
    SetPenModeIndex(image, 4);
    if (clearFlag == 0) c->FillRect(Rect(0, 0, image->Width, image->Height));

    // The model's crank angle is φ − π: at φ = 0 the crank points down, the slider is lowest.
    const double d = phi - PiLiteral;
    double psi, omegaAB, epsAB, xB, vB, aB;
    if (SolveSliderCrank(TransferWindowDims, d * 180 * (1 / PiLiteral), 1.0, 0.0, psi, omegaAB,
                         epsAB, xB, vB, aB) != 0)
        return;
    const int ox = TransferPivotX, oy = TransferPivotY;
    const int ax = AddPixels(ox, TruncToInt(std::sin(-d) * 50 * kShorten));
    const int ay = SubPixels(oy, TruncToInt(std::cos(d) * 50));
    const int bx = ox, by = SubPixels(oy, TruncToInt(xB));

    c->Pen->Width = 1;
    SetPenColorIndex(image, 3);
    c->Pen->Style = psDashDotDot;
    c->MoveTo(ox, oy);
    c->LineTo(ox, 30);
    c->Pen->Style = psSolid;

    c->Pen->Width = linkWidth;
    SetPenColorIndex(image, colour);
    c->MoveTo(ox, oy);
    c->LineTo(ax, ay);
    c->LineTo(bx, by);
    DrawFrameRect(image, bx - 15, by - 25, bx + 15, by + 25, colour, linkWidth - 2);
    DrawGroundHinge(image, ox, oy, 1, ColorOfIndex(colour), ColorOfIndex(17));
    DrawHinge(image, ax, ay, ColorOfIndex(colour), ColorOfIndex(17));
    DrawHinge(image, bx, by, ColorOfIndex(colour), ColorOfIndex(17));
    c->Pen->Width = 2;

    if (i == 0) {
        UpperAxisY = by;
        LowerAxisY = by + h / 2 - 80;
    }
    if (i < 0 || i > 90) return;
    if (TransferMode == 1) {
        UpperCurve[i] = UpperAxisY - by;
        LowerCurve[i] = TruncToInt(vB);
    } else {
        UpperCurve[i] = TruncToInt(2.0 * psi * 180 * (1 / PiLiteral));
        LowerCurve[i] = TruncToInt(omegaAB * 150);
    }
    const int dx = GraphWidth / 90;

    if (i > 0) {
        auto curve = [&](int axisY, const int* values) {
            c->MoveTo(GraphLeft, TransferMode == 1 ? axisY : axisY - values[0]);
            for (int j = 1; j <= i; ++j) c->LineTo(GraphLeft + j * dx, axisY - values[j]);
        };
        curve(UpperAxisY, UpperCurve);
        SetPenColorIndex(image, 9);
        curve(LowerAxisY, LowerCurve);
    }

    c->Pen->Width = 1;
    DrawVector(image, GraphLeft, UpperAxisY, GraphLeft + GraphWidth, UpperAxisY, colour, 15);
    DrawVector(image, GraphLeft, UpperAxisY, GraphLeft, 40, colour, 15);
    DrawVector(image, GraphLeft, LowerAxisY, GraphLeft + GraphWidth, LowerAxisY, colour, 15);
    DrawVector(image, GraphLeft, LowerAxisY + 80, GraphLeft, LowerAxisY - 80, colour, 15);

    if (TransferMode == 1) {
        c->Pen->Width = 1;
        SetPenColorIndex(image, 3);
        c->Pen->Style = psDashDot;
        c->MoveTo(bx, by);
        c->LineTo(GraphLeft + i * dx, UpperAxisY - UpperCurve[i]);
        c->LineTo(GraphLeft + i * dx, LowerAxisY - LowerCurve[i]);
    } else {
        DrawArcArrow(image, bx, by, 44, kHalfPi, psi, kShorten, 2);
        DrawGreekLabel(image, "f", bx + 20, by - 44, 2, -1, 2);
    }
    c->Pen->Style = psSolid;
    c->Font->Style = TFontStyles() << fsBold;
    c->Font->Color = ColorOfIndex(labelColour);

    if (TransferMode == 1)
        c->TextOut(GraphLeft - 12, 40, "S");
    else
        DrawGreekLabel(image, "f", GraphLeft - 23, 40, 2, -1, 2);

    c->Font->Color = ColorOfIndex(9);
    if (TransferMode == 1) {
        c->TextOut(GraphLeft - 15, LowerAxisY - 80, "S'");
    } else {
        c->Font->Size = 14;
        c->Font->Name = "Times New Roman";
        c->Font->Style = TFontStyles() << fsItalic;
        c->TextOut(GraphLeft - 23, LowerAxisY - 80, "i");
        c->Font->Size = 9;
        c->Font->Style = TFontStyles();
        c->TextOut(GraphLeft - 16, LowerAxisY - 75, "21'");
        c->Font->Size = 14;
    }

    DrawGreekLabel(image, "f", GraphLeft + GraphWidth - 12, UpperAxisY + 5, 1, -1, 2);
    DrawGreekLabel(image, "f", GraphLeft + GraphWidth - 12, LowerAxisY + 5, 1, -1, 2);

    if (i >= 1) {
        c->MoveTo(ox, oy + 28);
        c->LineTo(ox, oy + 10);
        DrawArcArrow(image, ox, oy, 25, -kHalfPi, phi, kShorten, 2);
        DrawGreekLabel(image, "f", ox, oy + 30, 1, -1, 2);
    }

    SetPenColorIndex(image, 9);
    c->Font->Color = ColorOfIndex(9);
    c->Pen->Width = 2;
    DrawArcArrow(image, ox, oy, 40, -1.25 * PiLiteral, kHalfPi, kShorten, 9);
    DrawGreekLabel(image, "u", ox - 84, oy, 1, -1, 9);
    c->TextOut(ox - 64, oy, "= 1");
}
