// The one message-box call that the computing code may use; the platform layer implements it.
#pragma once

#include <string>

// Shows a modal message box with the given UTF-8 text ("\n" breaks lines) and returns when the
// student has closed it.
void ShowMessage(const std::string& text);
