// Definitions of the shared program state and its reset.
#include "app/shared_state.h"

#include <vector>

#include "app/mechanism_selection.h"
#include "app/menu_modes.h"
#include "app/page_viewer.h"
#include "settings/settings_record.h"
#include "transfer/transfer_window.h"

String WorkDir;
String DataDir;

void ResetProgramState() {
    WorkDir.clear();
    DataDir.clear();
    StopRequest = NextRequest = PrevRequest = AnimRequest = 0;
    Settings = TSettings{};
    MechType = 1;
    ChooserActive = 0;
    PageFile.clear();
    TransferMode = 1;
}
