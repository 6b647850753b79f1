// Fuzz target: StrToInt and StrToFloat on any text, and IntToStr and FloatToStr on any value.
// A text converts exactly when it has the accepted form (checked here by a reading of its own),
// to the value the C library gives that form; anything else raises EConvertError and nothing
// else. Written values read back. The first byte picks the operation and the separator.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/conversions.h"

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The integer form: a sign, then decimal digits, or "$", "0x" or "0X" and hexadecimal digits;
// its value must fit an int. False when the text has another form or does not fit.
bool ReferenceInt(std::string_view s, int& value) {
    s = Trimmed(s);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.starts_with("$")) {
        base = 16;
        s.remove_prefix(1);
    } else if (s.starts_with("0x") || s.starts_with("0X")) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return false;
    __int128 magnitude = 0;
    for (char c : s) {
        const int digit = HexValue(c);
        if (digit < 0 || digit >= base) return false;
        magnitude = magnitude * base + digit;
        if (magnitude > (__int128(1) << 40)) magnitude = __int128(1) << 40;  // far out anyway
    }
    const __int128 v = negative ? -magnitude : magnitude;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = int(v);
    return true;
}

// The float form: a sign, digits with at most one separator and at least one digit, and an
// exponent mark with a sign and at least one digit; its value must be finite.
bool ReferenceFloat(std::string_view s, char separator, double& value) {
    s = Trimmed(s);
    std::string c;  // the same number in the C library's notation
    std::size_t i = 0, digits = 0;
    auto digit = [&](std::size_t at) { return at < s.size() && s[at] >= '0' && s[at] <= '9'; };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) c += s[i++];
    while (digit(i)) c += s[i++], ++digits;
    if (i < s.size() && s[i] == separator) {
        c += '.', ++i;
        while (digit(i)) c += s[i++], ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        c += 'e', ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) c += s[i++];
        if (!digit(i)) return false;
        while (digit(i)) c += s[i++];
    }
    if (i != s.size()) return false;
    value = std::strtod(c.c_str(), nullptr);
    return std::isfinite(value);
}

template <typename F>
bool Converts(F&& f, const std::string& text) {
    try {
        f();
        return true;
    } catch (const EConvertError&) {
        return false;
    } catch (...) {
        FUZZ_CHECK(false, "\"%s\": an exception other than EConvertError", text.c_str());
    }
    return false;
}

void CheckIntText(const std::string& text) {
    int got = 0, want = 0;
    const bool ok = Converts([&] { got = StrToInt(text); }, text);
    const bool expected = ReferenceInt(text, want);
    FUZZ_CHECK(ok == expected, "StrToInt(\"%s\") %s", text.c_str(),
               ok ? "converted a malformed text" : "refused a good text");
    if (ok) FUZZ_CHECK(got == want, "StrToInt(\"%s\") = %d, not %d", text.c_str(), got, want);
}

// FloatToStr of a finite value reads back to within its fifteen digits, and writes the same
// text again; its exponent has no "+" and no leading zeros.
void CheckFloatWrite(double value) {
    const String text = FloatToStr(value);
    if (std::isnan(value)) {
        FUZZ_CHECK(text == "NAN", "%s", text.c_str());
        return;
    }
    if (std::isinf(value)) {
        FUZZ_CHECK(text == (value > 0 ? "INF" : "-INF"), "%s", text.c_str());
        return;
    }
    const std::size_t e = text.find('E');
    if (e != String::npos) {
        FUZZ_CHECK(text[e + 1] != '+', "%s", text.c_str());
        const std::size_t first = text[e + 1] == '-' ? e + 2 : e + 1;
        FUZZ_CHECK(first < text.size() && text[first] != '0', "%s", text.c_str());
    }
    double back = 0;
    // A value next to the largest double can round up to a text beyond the range.
    if (!Converts([&] { back = StrToFloat(text); }, text)) {
        FUZZ_CHECK(std::fabs(value) > 1.7976931348623e308, "%.17g wrote \"%s\"", value,
                   text.c_str());
        return;
    }
    // Fifteen digits are within half a unit of the last, at most 5e-15 of the value (for a value
    // that starts with 1.000...), and reading them back adds up to half a unit in the double's
    // last place, 2^-53 of it: 5.111e-15 in all.
    FUZZ_CHECK(std::fabs(back - value) <= 5.12e-15 * std::fabs(value) ||
                   (std::fabs(value) < 1e-300 && std::fabs(back - value) <= 1e-300),
               "%.17g wrote \"%s\", read back %.17g", value, text.c_str(), back);
    FUZZ_CHECK(FloatToStr(back) == text, "%.17g: \"%s\" then \"%s\"", value, text.c_str(),
               FloatToStr(back).c_str());
}

void CheckFloatText(const std::string& text) {
    double got = 0, want = 0;
    const bool ok = Converts([&] { got = StrToFloat(text); }, text);
    const bool expected = ReferenceFloat(text, DecimalSeparator, want);
    FUZZ_CHECK(ok == expected, "StrToFloat(\"%s\") with '%c' %s", text.c_str(), DecimalSeparator,
               ok ? "converted a malformed text" : "refused a good text");
    if (!ok) return;
    FUZZ_CHECK(std::memcmp(&got, &want, sizeof got) == 0, "StrToFloat(\"%s\") = %.17g, not %.17g",
               text.c_str(), got, want);
    CheckFloatWrite(got);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    DecimalSeparator = (data[0] & 4) ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0:
            CheckIntText(text);
            break;
        case 1:
            CheckFloatText(text);
            break;
        case 2: {  // any double, from the next eight bytes
            double value = 0;
            std::memcpy(&value, text.data(), std::min(text.size(), sizeof value));
            CheckFloatWrite(value);
            break;
        }
        default: {  // any int, from the next four bytes
            int value = 0;
            std::memcpy(&value, text.data(), std::min(text.size(), sizeof value));
            const String written = IntToStr(value);
            int back = 0;
            FUZZ_CHECK(Converts([&] { back = StrToInt(written); }, written) && back == value,
                       "%d wrote \"%s\"", value, written.c_str());
            break;
        }
    }
    return 0;
}
