// Locale-independent scanf "%d"/"%lg" and printf "%d"/"%g" for the settings file.
#include "settings/c_number_io.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <locale.h>

namespace {

bool IsCSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(int c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int Lower(int c) {
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

// The first character after white space, consumed.
int SkipSpace(std::FILE* file) {
    int c = std::getc(file);
    while (IsCSpace(c)) c = std::getc(file);
    return c;
}

// Consumes the letters of `word` (lower case) in any case; false at the first mismatch.
bool TakeWord(std::FILE* file, const char* word) {
    for (; *word; ++word) {
        if (Lower(std::getc(file)) != *word) return false;
    }
    return true;
}

// Appends digits accepted by `accept` to `out`; returns the first other character, consumed.
template <typename Accept>
int TakeDigits(std::FILE* file, int c, std::string& out, Accept accept) {
    while (accept(c)) {
        out += char(c);
        c = std::getc(file);
    }
    return c;
}

// An optional exponent after its marker was consumed: a sign and digits, both optional, as the
// C library accepts it. Returns the first character after it, consumed.
int TakeExponent(std::FILE* file, char marker, std::string& token) {
    std::string exponent(1, marker);
    int c = std::getc(file);
    if (c == '+' || c == '-') {
        exponent += char(c);
        c = std::getc(file);
    }
    const std::size_t before = exponent.size();
    c = TakeDigits(file, c, exponent, IsDigit);
    if (exponent.size() > before) token += exponent;
    return c;
}

// The "C" locale as an object, so that conversions never look at the process locale.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

}  // namespace

bool ScanInt(std::FILE* file, int& value) {
    int c = SkipSpace(file);
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = std::getc(file);
    }
    if (!IsDigit(c)) return false;

    // Magnitude saturated at 2^63, then clamped to the 64-bit range as strtol clamps it.
    constexpr std::uint64_t limit = std::uint64_t(1) << 63;
    std::uint64_t magnitude = 0;
    for (; IsDigit(c); c = std::getc(file)) {
        const unsigned digit = unsigned(c - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (c != EOF) std::ungetc(c, file);

    std::int64_t wide;
    if (negative) {
        wide = magnitude >= limit ? std::numeric_limits<std::int64_t>::min()
                                  : -std::int64_t(magnitude);
    } else {
        wide =
            magnitude >= limit ? std::numeric_limits<std::int64_t>::max() : std::int64_t(magnitude);
    }
    value = int(std::uint32_t(std::uint64_t(wide)));
    return true;
}

bool ScanDouble(std::FILE* file, double& value) {
    int c = SkipSpace(file);
    std::string token;
    if (c == '+' || c == '-') {
        token += char(c);
        c = std::getc(file);
    }
    const double sign = token == "-" ? -1.0 : 1.0;

    if (Lower(c) == 'i') {
        if (!TakeWord(file, "nf")) return false;
        c = std::getc(file);
        if (Lower(c) == 'i') {
            if (!TakeWord(file, "nity")) return false;
        } else if (c != EOF) {
            std::ungetc(c, file);
        }
        value = sign * std::numeric_limits<double>::infinity();
        return true;
    }
    if (Lower(c) == 'n') {
        if (!TakeWord(file, "an")) return false;
        value = std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
        return true;
    }

    bool hex = false;
    std::size_t digits = 0;
    if (c == '0') {
        c = std::getc(file);
        if (Lower(c) == 'x') {
            hex = true;
            token += "0x";
            c = std::getc(file);
        } else {
            token += '0';
            digits = 1;
        }
    }
    auto accept = [hex](int ch) { return hex ? IsHexDigit(ch) : IsDigit(ch); };
    std::size_t size = token.size();
    c = TakeDigits(file, c, token, accept);
    if (c == '.') {
        token += '.';
        ++size;
        c = TakeDigits(file, std::getc(file), token, accept);
    }
    digits += token.size() - size;
    if (digits == 0) return false;
    if (Lower(c) == (hex ? 'p' : 'e')) c = TakeExponent(file, hex ? 'p' : 'e', token);
    if (c != EOF) std::ungetc(c, file);

    value = strtod_l(token.c_str(), nullptr, CLocale());
    return true;
}

std::string PrintInt(int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string PrintDouble(double value) {
    // to_chars with a precision writes exactly what printf's "%.6g" writes in the "C" locale.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}
