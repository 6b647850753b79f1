// The one settings record of the program, holding the built-in defaults until the file is read.
#include "state/settings_record.h"

TSettings Settings;
