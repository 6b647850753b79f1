// The texts that the settings tests' ShowMessage has recorded instead of showing them.
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& RecordedMessages();
