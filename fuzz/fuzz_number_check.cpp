// Fuzz target: CheckNumberText against a second reading of its rules, written apart from it as
// a split at the exponent mark instead of a walk with flags. The first byte picks the
// separator mode (0, 1, 2 or −1), the rest is the text.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "settings/number_text_check.h"

namespace {

// Blanks and control characters, stripped from both ends: the bytes up to the blank, as the
// number conversions strip them (DEL, 0x7F, and UTF-8 controls are kept, as they are there).
bool Strippable(unsigned char c) {
    return c <= 0x20;
}

// Digits with at most `allowed` separators (0 or 1) among them; tells how many there were.
bool DigitsAndSeparators(std::string_view s, char separator, int allowed, int& found) {
    found = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9') continue;
        if (separator != '\0' && c == separator && found < allowed) {
            ++found;
            continue;
        }
        return false;
    }
    return true;
}

// The rules: after the stripping and an optional sign (which is not a number alone), the
// number is a mantissa of digits with at most one separator, optionally followed by one mark
// "E" or "e" and an exponent part; the mark needs a character before it (the mantissa is not
// empty) and one after it (the exponent part is not empty: a lone sign will do); the exponent
// part is an optional sign and digits, with the separator only if the mantissa had none.
int ReferenceCheck(std::string_view s, int mode) {
    while (!s.empty() && Strippable(s.front())) s.remove_prefix(1);
    while (!s.empty() && Strippable(s.back())) s.remove_suffix(1);
    if (s.empty()) return 0;
    if (s.front() == '+' || s.front() == '-') {
        if (s.size() == 1) return -1;
        s.remove_prefix(1);
    }
    const char separator = mode == 0 ? '.' : mode == 1 ? ',' : '\0';

    const std::size_t mark = s.find_first_of("Ee");
    const std::string_view mantissa = s.substr(0, mark);
    int inMantissa = 0;
    if (!DigitsAndSeparators(mantissa, separator, 1, inMantissa)) return -1;
    if (mark == std::string_view::npos) return inMantissa ? 1 : 2;

    if (mark == 0) return -1;
    std::string_view exponent = s.substr(mark + 1);
    if (exponent.empty()) return -1;
    if (exponent.front() == '+' || exponent.front() == '-') exponent.remove_prefix(1);
    int inExponent = 0;
    if (!DigitsAndSeparators(exponent, separator, 1 - inMantissa, inExponent)) return -1;
    return inMantissa + inExponent > 0 ? 1 : 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const int kModes[] = {0, 1, 2, -1};
    const int mode = kModes[data[0] % 4];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int got = CheckNumberText(text, mode);
    const int want = ReferenceCheck(text, mode);
    FUZZ_CHECK(got == want, "CheckNumberText(\"%s\", %d) = %d, the rules give %d", text.c_str(),
               mode, got, want);
    return 0;
}
