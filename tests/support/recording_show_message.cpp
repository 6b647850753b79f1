// A ShowMessage for the tests of the code below the platform layer: records each text instead of
// opening a message box.
#include "platform/show_message.h"

#include "support/recorded_messages.h"

std::vector<std::string>& RecordedMessages() {
    static std::vector<std::string> messages;
    return messages;
}

void ShowMessage(const std::string& text) {
    RecordedMessages().push_back(text);
}
