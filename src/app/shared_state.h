// Program state shared by the main window, the topics and the lessons.
#pragma once

#include "platform/vcl_types.h"

extern String WorkDir;  // the working directory at start-up
extern String DataDir;  // WorkDir + "/MekvinFiles/": the prefix of every data file

// Puts every global of the program back to its value at start (tests run the program many
// times in one process).
void ResetProgramState();
