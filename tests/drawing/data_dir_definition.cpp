// The data folder prefix, which the main window defines in the program: the settings library
// that the toolkit links for its record refers to it (its file routines are not used here).
#include "platform/vcl_types.h"

String DataDir;
