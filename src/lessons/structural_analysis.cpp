// The structural analysis topic (two pages in a ring) and its animation, which divides a
// linkage into its input mechanism and structural groups on one prepared picture.
#include "drawing/animations.h"
#include "drawing/colour_codes.h"
#include "drawing/glyphs.h"
#include "lessons/lessons.h"
#include "state/refusals.h"
#include "state/shared_state.h"
#include "state/step_commands.h"

namespace {

// A mark of the picture copied to another place, then a rectangle (its source, or for the
// first one a small rectangle below it) filled with the canvas brush, white.
struct BlockMove {
    TRect source;
    TRect target;
    TRect cleared;
};

const BlockMove kBlockMoves[] = {
    {{185, 70, 195, 82}, {352, 70, 362, 82}, {184, 92, 188, 95}},
    {{53, 157, 63, 169}, {223, 157, 233, 169}, {53, 157, 63, 169}},
    {{84, 10, 93, 22}, {254, 10, 263, 22}, {84, 10, 93, 22}},
    {{50, 7, 60, 19}, {220, 7, 230, 19}, {50, 7, 60, 19}},
    {{66, 84, 78, 97}, {236, 84, 248, 97}, {66, 84, 78, 97}},
    {{94, 137, 108, 151}, {264, 137, 278, 151}, {94, 137, 108, 151}},
};

void StartStructuralAnalysis(LessonWindow* f) {
    f->ImgWork->Canvas->Pen->Mode = pmCopy;
    f->ImgMain->Visible = false;
    f->ImgTurn->Visible = false;
    f->ImgWork->Visible = true;
    StopRequest = NextRequest = 0;
    SetMenuMode(2);
}

void EndStructuralAnalysis(LessonWindow* f) {
    SetFontColorIndex(f->ImgWork, 0);
    StopRequest = NextRequest = 0;
    SetMenuMode(1);
}

// Loads a picture of the data folder into ImgWork; false (after the missing-file message)
// when it is not there.
bool ShowPicture(LessonWindow* f, const char* file) {
    const String name = DataDir + file;
    if (FileMissing(name)) return false;
    f->ImgWork->Picture->LoadFromFile(name);
    return true;
}

// The division: the marks move, step 6 is written, the group slides 170 pixels to the right,
// and D's old place gets a light-grey support.
void DivideIntoGroups(TImage* image) {
    TCanvas* c = image->Canvas;
    for (const BlockMove& m : kBlockMoves) {
        c->CopyRect(m.target, c, m.source);
        c->FillRect(m.cleared);
    }
    // A freshly loaded picture's canvas writes black and regular; this canvas keeps its state
    // from one picture to the next, so they are set here as a fresh one would have them.
    c->Font->Name = "Times New Roman";
    c->Font->Size = 14;
    c->Font->Style = TFontStyles();
    SetFontColorIndex(image, 0);
    c->TextOut(386, 220, "6. Выполняем структурное деление механизма по Ассуру-Артоболевскому.");
    int bx, by, cx, cy;
    AnimateDyad(image, 0, 4, 2, 40, 187, 88, 56, 151, 68, 25, 23, 140, 357, 88, bx, by, cx, cy);
    DrawGroundHinge(image, 23, 140, -1, ColorOfIndex(15), clWhite);
}

}  // namespace

void StructuralAnalysisTopic(LessonWindow* f) {
    StartStructuralAnalysis(f);
    for (;;) {
        if (!ShowPicture(f, "StrAnalys.bmp") || WaitStepCommand() == 0) break;
        if (!ShowPicture(f, "StrAnalys_.bmp") || WaitStepCommand() == 0) break;
    }
    EndStructuralAnalysis(f);
}

void StructuralAnalysisAnimation(LessonWindow* f) {
    StartStructuralAnalysis(f);
    for (;;) {
        if (!ShowPicture(f, "StrAnn.bmp") || WaitStepCommand() == 0) break;
        DivideIntoGroups(f->ImgWork);
        if (WaitStepCommand() == 0) break;
    }
    EndStructuralAnalysis(f);
}
