// Program state shared by the main window, the topics and the lessons: the folders, the selected
// mechanism, the page the viewer shows and the transfer window's mode.
#pragma once

#include "platform/vcl_types.h"

extern String WorkDir;  // the working directory at start-up
extern String DataDir;  // WorkDir + "/MekvinFiles/": the prefix of every data file

extern int MechType;       // 1 four-bar, 2 slider-crank, 3 and 4 rocking guides, 5 double slider
extern int ChooserActive;  // 1 while the chooser picture waits for a left click

extern String PageFile;  // full name of the picture the page viewer shows

extern int TransferMode;  // 1 the transfer function S(φ), S′(φ); 0 the rod angle and ratio

// The step commands given and not yet taken by WaitStepCommand (state/step_commands.h).
extern int StopRequest;
extern int NextRequest;
extern int PrevRequest;
extern int AnimRequest;

// Puts every global of the program back to its value at start (tests run the program many
// times in one process).
void ResetProgramState();
