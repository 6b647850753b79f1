// Definitions of the shared program state and its reset.
#include "app/shared_state.h"

#include <vector>

#include "app/menu_modes.h"
#include "settings/settings_record.h"

String WorkDir;
String DataDir;

void ResetProgramState() {
    WorkDir.clear();
    DataDir.clear();
    StopRequest = NextRequest = PrevRequest = AnimRequest = 0;
    Settings = TSettings{};
}
