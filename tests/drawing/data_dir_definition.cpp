// DataDir for the test programs, which reach the settings library through the toolkit.

// The main window defines it in the program; the settings file routines that refer to it are not
// used here.

#include "platform/vcl_types.h"

String DataDir;
