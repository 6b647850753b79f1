// The structural synthesis lesson: a first page, then a working picture on which a
// three-hinge group and then a rod with its slider are attached to the input mechanism.
#include "drawing/animations.h"
#include "drawing/colour_codes.h"
#include "drawing/glyphs.h"
#include "lessons/lessons.h"
#include "state/refusals.h"
#include "state/shared_state.h"
#include "state/step_commands.h"

namespace {

enum class Station { FirstPage, WorkingPicture, GroupAttached, SliderAttached, End };

bool ShowPicture(LessonWindow* f, const char* file) {
    const String name = DataDir + file;
    if (FileMissing(name)) return false;
    f->ImgWork->Picture->LoadFromFile(name);
    return true;
}

// Where B and C of the moved group ended; the later letters and the rod are placed from them.
struct AttachedGroup {
    int bx = 0, by = 0, cx = 0, cy = 0;
};

void SetFont(TImage* image, int colourIndex, int size, bool bold) {
    TFont* font = image->Canvas->Font;
    SetFontColorIndex(image, colourIndex);
    font->Size = size;
    font->Name = "Times New Roman";
    font->Style = bold ? TFontStyles() << fsBold : TFontStyles();
}

// Step A: the group is cleared from where it lies, lifted onto the input mechanism and
// lettered.
AttachedGroup AttachThreeHingeGroup(TImage* image) {
    TCanvas* c = image->Canvas;
    c->FillRect(Rect(180, 106, 230, 120));
    c->FillRect(Rect(78, 325, 126, 338));
    c->FillRect(Rect(9, 158, 201, 317));
    AttachedGroup g;
    AnimateDyad(image, 1, 4, 2, 40, 184, 238, 53, 300, 65, 176, 21, 290, 229, 85, g.bx, g.by, g.cx,
                g.cy);
    SetFont(image, 2, 10, true);
    c->TextOut(g.bx - 7, g.by + 5, "B");
    c->TextOut(g.cx - 14, g.cy - 3, "C");
    c->TextOut(g.bx - 48, g.by - 22, "D");
    return g;
}

// Step B: the rod with its slider at joint D, the letter E and the hatching of the guide, which
// the picture keeps beyond its visible width.
void AttachRodAndSlider(TImage* image, const AttachedGroup& g) {
    TCanvas* c = image->Canvas;
    SetFont(image, 4, 14, false);
    c->TextOut(299, 164, "3. B (.)D ко второму звену 3-х шарнирной СГ");
    c->TextOut(318, 184, "присоединяем СГ типа шатун-ползун.");
    DrawSliderLink(image, g.bx - 33, g.by - 9, g.cx, g.by + 150, 18, 8, 0, 4, 3, 4, 4, 4, 4);
    SetFont(image, 4, 10, true);
    c->TextOut(g.cx - 25, g.by + 145, "E");
    c->CopyRect(Rect(g.cx + 11, g.by + 132, g.cx + 16, g.by + 170), c, Rect(1031, 276, 1036, 314));
}

}  // namespace

void StructuralSynthesisLesson(LessonWindow* f) {
    f->ImgWork->Canvas->Pen->Mode = pmCopy;
    f->ImgMain->Visible = false;
    f->ImgTurn->Visible = false;
    f->ImgWork->Visible = true;
    AttachedGroup group;
    Station at = Station::FirstPage;
    while (at != Station::End) {
        switch (at) {
            case Station::FirstPage:
                SetMenuMode(2);
                StopRequest = NextRequest = PrevRequest = 0;
                if (!ShowPicture(f, "StrSynt.bmp") || WaitStepCommand() == 0)
                    at = Station::End;
                else
                    at = Station::WorkingPicture;
                break;
            case Station::WorkingPicture: {
                SetMenuMode(3);
                const int c = ShowPicture(f, "StrSynt1.bmp") ? WaitStepCommand() : 0;
                at = c == 0 ? Station::End : c == 1 ? Station::GroupAttached : Station::FirstPage;
                break;
            }
            case Station::GroupAttached: {
                group = AttachThreeHingeGroup(f->ImgWork);
                const int c = WaitStepCommand();
                at = c == 0   ? Station::End
                     : c == 1 ? Station::SliderAttached
                              : Station::WorkingPicture;
                break;
            }
            case Station::SliderAttached: {
                AttachRodAndSlider(f->ImgWork, group);
                const int c = WaitStepCommand();
                at = c == 0 ? Station::End : c == 1 ? Station::FirstPage : Station::WorkingPicture;
                break;
            }
            case Station::End:
                break;
        }
    }
    SetFontColorIndex(f->ImgWork, 0);
    StopRequest = NextRequest = PrevRequest = 0;
    SetMenuMode(1);
}
