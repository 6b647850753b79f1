// The texts that the recording ShowMessage (tests/support/recording_show_message.cpp) has kept.
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& RecordedMessages();
