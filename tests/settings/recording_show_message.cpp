// A ShowMessage for the settings tests: records each text instead of opening a message box.
#include "platform/show_message.h"

#include "settings/recorded_messages.h"

std::vector<std::string>& RecordedMessages() {
    static std::vector<std::string> messages;
    return messages;
}

void ShowMessage(const std::string& text) {
    RecordedMessages().push_back(text);
}
