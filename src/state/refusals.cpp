// FileMissing and KinematicsNotImplemented.
#include "state/refusals.h"

#include "platform/file_access.h"
#include "platform/show_message.h"
#include "state/shared_state.h"

int FileMissing(const String& fileName) {
    // Only a regular file is a file: a directory or a device under the name is missing.
    if (std::FILE* f = OpenRegularFile(fileName, "r")) {
        std::fclose(f);
        return 0;
    }
    ShowMessage("Файл\n" + fileName + "\nне найден.");
    return 1;
}

int KinematicsNotImplemented() {
    if (MechType > 2) {
        ShowMessage(
            "Кинематический анализ механизма этого типа\nв данной версии программы не реализован.");
        return 1;
    }
    return 0;
}
