// Picture export: the image on screen saved as a BMP file where the student chooses.
#include "app/main_window.h"
#include "platform/file_access.h"
#include "state/shared_state.h"

void TFrmTMM_Main::PichToBmpClick(TObject*) {
    if (!ImgMain->Visible && !ImgWork->Visible && !ImgTurn->Visible) {
        ShowMessage("Не вижу рисунков");
        return;
    }
    SavePictureDialog1->InitialDir = WorkDir + "/";
    SavePictureDialog1->HiddenDir = DataDir;
    for (;;) {
        if (!SavePictureDialog1->Execute()) return;
        // Only a regular file exists here: a directory under the name is never offered to be
        // overwritten (its write then fails with the picture's own report).
        std::FILE* f = OpenRegularFile(SavePictureDialog1->FileName, "rb");
        if (!f) break;
        std::fclose(f);
        TModalResult answer =
            MessageDlg("Файл\n" + SavePictureDialog1->FileName + "\nсуществует. Переписать ?",
                       mtConfirmation, mbYes | mbNo | mbCancel, 0);
        if (answer == mrYes) break;
        if (answer != mrNo) return;
    }
    // A failed write raises its exception, which ends the command with the application's
    // report naming the file; the old file stays as it was.
    for (TImage* image : {ImgMain, ImgWork, ImgTurn}) {
        if (!image->Visible) continue;
        image->Canvas->Target();  // an image without a picture has a white bitmap of its size
        image->Picture->SaveToFile(SavePictureDialog1->FileName);
    }
    ShowMessage(" З а п и с а н о ");
}
