// Picture export: the image on screen saved as a BMP file where the student chooses.
#include <cstdio>
#include <filesystem>

#include "app/main_window.h"
#include "app/shared_state.h"

namespace {

// Writes the picture beside the target and renames it into place, so that a failed write
// leaves an existing file as it was. Returns false after telling the student.
bool WritePictureSafely(TImage* image, const String& fileName) {
    const String temporary = fileName + ".part";
    image->Canvas->Target();  // an image without a picture has a white bitmap of its size
    try {
        image->Picture->SaveToFile(temporary);
    } catch (const std::exception&) {
        std::remove(temporary.c_str());
        ShowMessage("Не могу записать рисунок в файл\n" + fileName);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, fileName, ec);
    if (ec) {
        std::remove(temporary.c_str());
        ShowMessage("Не могу записать рисунок в файл\n" + fileName);
        return false;
    }
    return true;
}

}  // namespace

void TFrmTMM_Main::PichToBmpClick(TObject*) {
    if (!ImgMain->Visible && !ImgWork->Visible && !ImgTurn->Visible) {
        ShowMessage("Не вижу рисунков");
        return;
    }
    SavePictureDialog1->InitialDir = WorkDir + "/";
    for (;;) {
        if (!SavePictureDialog1->Execute()) return;
        FILE* f = std::fopen(SavePictureDialog1->FileName.c_str(), "rb");
        if (!f) break;
        std::fclose(f);
        TModalResult answer =
            MessageDlg("Файл\n" + SavePictureDialog1->FileName + "\nсуществует. Переписать ?",
                       mtConfirmation, mbYes | mbNo | mbCancel, 0);
        if (answer == mrYes) break;
        if (answer != mrNo) return;
    }
    for (TImage* image : {ImgMain, ImgWork, ImgTurn})
        if (image->Visible && !WritePictureSafely(image, SavePictureDialog1->FileName)) return;
    ShowMessage(" З а п и с а н о ");
}
