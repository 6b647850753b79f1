// Start-up: the five windows in their order, the message loop and the exception guard.
#include "app/program.h"

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/page_viewer.h"
#include "platform/backend.h"
#include "platform/conversions.h"
#include "settings/settings_dialog.h"
#include "state/shared_state.h"
#include "state/step_commands.h"
#include "transfer/transfer_window.h"

namespace {

// An exception that ended a main-menu handler would leave the menu mode the handler had set
// (often an empty bar): after the report, give the student the main menu back.
void ReportException(TObject* sender, const std::exception& e) {
    Application->ShowException(e);
    auto* item = dynamic_cast<TMenuItem*>(sender);
    if (item && FrmTMM_Main && FrmTMM_Main->MainMenu1->Items->Find(item->Name) == item) {
        StopRequest = NextRequest = PrevRequest = AnimRequest = 0;
        SetMenuMode(1);
    }
}

}  // namespace

int MekvinMain() {
    InitDecimalSeparatorFromLocale();
    try {
        Application->Initialize();
        Application->OnException = ReportException;
        CurrentBackend().ClaimWorkingFolder();
        Application->CreateForm(FrmTMM_Main);
        Application->CreateForm(FrmAboutMekvin);
        Application->CreateForm(frmSetts);
        Application->CreateForm(FrmPicToScreen);
        Application->CreateForm(frmPereFuncA);
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    return 0;
}
