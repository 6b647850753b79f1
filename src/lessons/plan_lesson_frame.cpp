// The shared frame of the plan construction lessons and the drawing steps of their scripts.
#include "lessons/plan_lesson_frame.h"

#include <exception>

#include "drawing/animations.h"
#include "drawing/colour_codes.h"
#include "drawing/glyphs.h"
#include "drawing/labels.h"
#include "state/refusals.h"
#include "state/shared_state.h"
#include "state/step_commands.h"

void RunPlanLesson(LessonWindow* f, const char* refusal, PlanLessonScript fourBar,
                   PlanLessonScript sliderCrank) {
    if (MechType >= 3) {
        ShowMessage(refusal);
        return;
    }
    f->ImgWork->Canvas->Pen->Mode = pmCopy;
    f->ImgMain->Visible = false;
    f->ImgTurn->Visible = false;
    f->ImgWork->Visible = true;
    StopRequest = 0;
    NextRequest = 0;
    SetMenuMode(2);

    const PlanLessonScript script = MechType == 2 ? sliderCrank : fourBar;
    while (script(f)) {
    }

    SetFontColorIndex(f->ImgWork, 0);
    StopRequest = 0;
    NextRequest = 0;
    SetMenuMode(1);
}

bool ShowLessonPicture(LessonWindow* f, const char* file) {
    const String name = DataDir + file;
    if (FileMissing(name)) return false;
    // A picture that is there but cannot be read ends the lesson like a missing one, with the
    // loader's report, so that the main menu comes back.
    try {
        f->ImgWork->Picture->LoadFromFile(name);
    } catch (const std::exception& e) {
        Application->HandleException(f->ImgWork, e);
        return false;
    }
    return true;
}

bool NextStep() {
    return WaitStepCommand() != 0;
}

void WriteSentence(TImage* image, int x, int y, int colourIndex, const String& text) {
    TCanvas* c = image->Canvas;
    c->Font->Name = "Times New Roman";
    c->Font->Size = 13;
    c->Font->Style = TFontStyles() << fsBold;
    SetFontColorIndex(image, colourIndex);
    c->TextOut(x, y, text);
}

void DrawVectorLabel(TImage* image, const char* letter, const char* subText, const char* supText,
                     int x, int y, int style, int colourIndex, int charWidth) {
    DrawLabel(image, letter, subText, supText, x, y, 14, 5, style, 8, colourIndex, charWidth, 1);
}

TPoint CarrySegment(TImage* image, int withArrow, int penWidth, int colourIndex, int x1, int y1,
                    int x2, int y2, int toX, int toY) {
    TPoint end;
    AnimateSegment(image, withArrow, penWidth, colourIndex, 40, x1, y1, x2, y2, toX, toY, end.x,
                   end.y);
    return end;
}

void DrawPlainLine(TImage* image, int colourIndex, int penWidth, TPoint from, TPoint to) {
    TCanvas* c = image->Canvas;
    SetPenColorIndex(image, colourIndex);
    c->Pen->Width = penWidth;
    c->Pen->Mode = pmCopy;
    c->MoveTo(from.x, from.y);
    c->LineTo(to.x, to.y);
}

void DrawPlanVector(TImage* image, int penWidth, TPoint tail, TPoint tip, int colourIndex) {
    image->Canvas->Pen->Width = penWidth;
    DrawVector(image, tail.x, tail.y, tip.x, tip.y, colourIndex, 15);
}
