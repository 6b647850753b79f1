// The About box: four labels, closed with its close box.
#pragma once

#include "platform/vcl.h"

// The project's contact address, shown in the About box.
inline constexpr const char* kContactAddress = "mekvin-support@example.org";

class TFrmAboutMekvin : public TForm {
public:
    TFrmAboutMekvin();
};

extern TFrmAboutMekvin* FrmAboutMekvin;
