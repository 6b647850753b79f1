// The multi-page method topics: vector contours, coordinate transformation, order of work, and
// the transfer functions with their window.
#include <vector>

#include "drawing/colour_codes.h"
#include "lessons/lessons.h"
#include "state/refusals.h"
#include "state/shared_state.h"
#include "state/step_commands.h"
#include "transfer/transfer_window.h"

namespace {

void StartTopic(LessonWindow* f) {
    f->ImgWork->Canvas->Pen->Mode = pmCopy;
    f->ImgMain->Visible = false;
    f->ImgTurn->Visible = false;
    f->ImgWork->Visible = true;
}

// Loads a page into ImgWork; false (after the missing-file message) when it is not there.
bool ShowPage(LessonWindow* f, const char* file) {
    const String name = DataDir + file;
    if (FileMissing(name)) return false;
    f->ImgWork->Picture->LoadFromFile(name);
    return true;
}

enum class ClearedAtEnd { StopAndNext, StopNextAndPrevious };

// Pages 1 to n in a ring: Next goes on (from the last page back to page 1), Previous (and
// Animation, which no mode here offers) goes back; Stop or a missing page ends the topic.
void RunPagedTopic(LessonWindow* f, const std::vector<const char*>& pages, bool thirdIsLast,
                   ClearedAtEnd cleared) {
    StartTopic(f);
    const int n = int(pages.size());
    int k = 1;
    for (;;) {
        if (k == 1) {
            SetMenuMode(2);
            StopRequest = NextRequest = PrevRequest = 0;
        } else if (k == 2) {
            SetMenuMode(3);
        } else if (k == 3 && thirdIsLast) {
            SetMenuMode(5);
        }
        if (!ShowPage(f, pages[k - 1])) break;
        const int c = WaitStepCommand();
        if (c == 0) break;
        if (k == 1)
            k = 2;
        else if (c == 1)
            k = k == n ? 1 : k + 1;
        else
            k = k - 1;
    }
    SetFontColorIndex(f->ImgWork, 0);
    StopRequest = NextRequest = 0;
    if (cleared == ClearedAtEnd::StopNextAndPrevious) PrevRequest = 0;
    SetMenuMode(1);
}

}  // namespace

void VectorContourTopic(LessonWindow* f) {
    if (MechType < 1 || MechType > 5) {
        KinematicsNotImplemented();
        return;
    }
    static const std::vector<const char*> pagesOfType[6] = {
        {},
        {"VectCont4h1.bmp", "VectCont4h2.bmp", "VectCont4h3.bmp", "VectCont4h4.bmp",
         "VectCont4h5.bmp"},
        {"VectContShPl1.bmp", "VectContShPl2.bmp", "VectContShPl3.bmp", "VectContShPl4.bmp",
         "VectContShPl5.bmp"},
        {"VectContKulis1.bmp", "VectContKulis1_2.bmp", "VectContKulis1_3.bmp"},
        {"VectContKulis2.bmp", "VectContKulis2_2.bmp", "VectContKulis2_3.bmp"},
        {"VectCont_2P.bmp", "VectCont_2P_2.bmp", "VectCont_2P_3.bmp"}};
    RunPagedTopic(f, pagesOfType[MechType], MechType >= 3, ClearedAtEnd::StopAndNext);
}

void CoordinateTransformationTopic(LessonWindow* f) {
    RunPagedTopic(f, {"PreCoord1.bmp", "PreCoord2.bmp", "PreCoord3.bmp", "PreCoord4.bmp"}, false,
                  ClearedAtEnd::StopNextAndPrevious);
}

void OrderOfWorkTopic(LessonWindow* f) {
    RunPagedTopic(f, {"WorkOrder1.bmp", "WorkOrder2.bmp", "WorkOrder3.bmp", "WorkOrder4.bmp"},
                  false, ClearedAtEnd::StopNextAndPrevious);
}

// Two pages; "Aнимация" on either opens the transfer window (page 1 the transfer function,
// page 2 the transfer ratio) and then shows that page again.
void TransferFunctionTopic(LessonWindow* f) {
    StartTopic(f);
    StopRequest = NextRequest = PrevRequest = AnimRequest = 0;
    int page = 1;
    for (;;) {
        SetMenuMode(page == 1 ? 6 : 7);
        if (!ShowPage(f, page == 1 ? "PereFunc1.bmp" : "PereFunc2.bmp")) break;
        const int c = WaitStepCommand();
        if (c == 0) break;
        if (c == -2) {
            SetMenuMode(0);
            TransferMode = page == 1 ? 1 : 0;
            frmPereFuncA->ShowModal();
            continue;
        }
        page = page == 1 ? 2 : 1;
    }
    SetFontColorIndex(f->ImgWork, 0);
    StopRequest = NextRequest = PrevRequest = AnimRequest = 0;
    SetMenuMode(1);
}
