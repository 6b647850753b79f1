// CheckNumberText, the check of a number typed into an edit box of the settings dialog.
#include "settings/number_text_check.h"

#include <string_view>

namespace {

// As the number conversions of the platform layer trim.
bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

int CheckNumberText(const std::string& text, int separatorMode) {
    std::string_view s(text);
    while (!s.empty() && IsBlankOrControl(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlankOrControl(s.back())) s.remove_suffix(1);
    if (s.empty()) return kNumberEmpty;

    std::size_t start = 0;
    if (s[0] == '+' || s[0] == '-') {
        if (s.size() == 1) return kNumberMalformed;
        start = 1;
    }

    const char separator = separatorMode == 0 ? '.' : separatorMode == 1 ? ',' : '\0';
    bool separatorSeen = false;
    bool exponentSeen = false;
    for (std::size_t i = start; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') continue;
        if (!separatorSeen && separator != '\0' && c == separator) {
            separatorSeen = true;
            continue;
        }
        // Anything else must be the one exponent mark, with something on either side of it.
        if (i == start || i == s.size() - 1 || exponentSeen || (c != 'E' && c != 'e'))
            return kNumberMalformed;
        exponentSeen = true;
        if (s[i + 1] == '+' || s[i + 1] == '-') ++i;
    }
    return separatorSeen ? kNumberWithSeparator : kNumberWithoutSeparator;
}

int SeparatorModeOf(char separator) {
    if (separator == '.') return 0;
    if (separator == ',') return 1;
    return -1;
}
