// The transfer-function window.
#include "transfer/transfer_window.h"

TfrmPereFuncA* frmPereFuncA = nullptr;
int TransferMode = 1;

TfrmPereFuncA::TfrmPereFuncA() {
    Name = "frmPereFuncA";
    Caption = "Пepeдаточная функция";
    SetClientSize(1072, 499);
}
