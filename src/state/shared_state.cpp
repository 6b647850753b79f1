// Definitions of the shared program state and its reset.
#include "state/shared_state.h"

#include "state/settings_record.h"

String WorkDir;
String DataDir;
int MechType = 1;
int ChooserActive = 0;
String PageFile;
int TransferMode = 1;
int StopRequest = 0;
int NextRequest = 0;
int PrevRequest = 0;
int AnimRequest = 0;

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
