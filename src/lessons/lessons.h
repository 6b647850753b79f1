// The lessons and the method topics, each run from its menu item on the main window's drawing
// surfaces until the student stops it.
#pragma once

#include "platform/vcl.h"

// The three drawing surfaces of the main window, which every lesson shows and hides.
struct LessonWindow {
    TImage* ImgWork = nullptr;  // lessons and the multi-page topics
    TImage* ImgTurn = nullptr;  // the crank rotation
    TImage* ImgMain = nullptr;  // the mechanism chooser
};

// Structural analysis and synthesis.
void StructuralAnalysisTopic(LessonWindow* f);
void StructuralAnalysisAnimation(LessonWindow* f);
void StructuralSynthesisLesson(LessonWindow* f);

// The velocity and acceleration plans built step by step.
void VelocityPlanLesson(LessonWindow* f);
void AccelerationPlanLesson(LessonWindow* f);

// The selected mechanism turned through a full revolution with its plans (3 draws a plan, 0
// leaves it out).
enum class CrankRunning { Continuously, StepByStep };
void TurnCrank(LessonWindow* f, int velocityPlan, int accelerationPlan, CrankRunning running);

// The multi-page method topics, and the transfer functions with their window.
void VectorContourTopic(LessonWindow* f);
void CoordinateTransformationTopic(LessonWindow* f);
void OrderOfWorkTopic(LessonWindow* f);
void TransferFunctionTopic(LessonWindow* f);
