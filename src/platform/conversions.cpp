// Number and text conversions of the class library, independent of the process's C locale.
#include "platform/conversions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <langinfo.h>
#include <locale.h>

// Converts integers and floating-point numbers to and from text, with results that do not depend
// on the process locale. The shared state is DecimalSeparator: FloatToStr writes it and StrToFloat
// accepts no other, so text reads back only while it is unchanged. Both parsers trim their input,
// must then consume all of it, and otherwise throw EConvertError quoting the untrimmed text.
char DecimalSeparator = '.';

namespace {

// The "C" locale as an object, so that parsing never depends on the process locale (Qt sets
// that from the environment).
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

// The text without the blanks and control characters around it.
std::string_view Trim(const String& text) {
    // The view points into the caller's string and must not outlive it. The casts below keep bytes
    // above 127, as in UTF-8 letters, from comparing as negative and being trimmed.
    std::string_view s(text);
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int DigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Above both bases, so the single test against base in StrToInt refuses letters and signs
    // alike.
    return 99;
}

[[noreturn]] void BadInteger(const String& text) {
    throw EConvertError("'" + text + "' - недопустимое целое число");
}

[[noreturn]] void BadFloat(const String& text) {
    throw EConvertError("'" + text + "' - недопустимое вещественное число");
}

}  // namespace

void InitDecimalSeparatorFromLocale() {
    // The environment's numeric locale, looked up without changing the process locale.
    DecimalSeparator = '.';
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (locale == locale_t(0)) return;
    const char* point = nl_langinfo_l(RADIXCHAR, locale);
    // A separator longer than one byte does not fit in a char, so the point stays. The character
    // is copied before the locale that owns the string is freed.
    if (point && point[0] != '\0' && point[1] == '\0') DecimalSeparator = point[0];
    freelocale(locale);
}

String IntToStr(int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end comes from result.ptr. The longest value,
    // -2147483648, takes 11 characters.
    return String(buffer, result.ptr);
}

int StrToInt(const String& text) {
    const std::string_view s = Trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Refuses blank text, a lone sign and a prefix without digits, such as "$".
    if (i == s.size()) BadInteger(text);

    // One above the largest magnitude is kept so that the most negative int fits.
    constexpr std::int64_t limit = std::int64_t(1) << 31;
    std::int64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const int digit = DigitValue(s[i]);
        if (digit >= base) BadInteger(text);
        magnitude = magnitude * base + digit;
        // Checking after each digit keeps the 64-bit magnitude far from overflow, however long the
        // text is.
        if (magnitude > limit) BadInteger(text);
    }
    // "-2147483648" passes, but "2147483648" and "$80000000" are refused.
    if (!negative && magnitude == limit) BadInteger(text);
    return int(negative ? -magnitude : magnitude);
}

String FloatToStr(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Negative zero also compares equal here, so it is written without a sign.
    if (value == 0.0) return "0";

    // Fifteen significant digits, rounded once, then laid out in fixed or scientific form.
    char buffer[64];
    // One digit before the point and 14 after it make the fifteen. For 1234.5 the digits become
    // "12345" after the zeros are dropped, with exponent 3, and are laid out as "1234", separator,
    // "5".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 14);
    const std::string_view scientific(buffer, result.ptr - buffer);
    const std::size_t e = scientific.find('e');
    String digits;
    for (char c : scientific.substr(0, e)) {
        if (IsDigit(c)) digits += c;
    }
    int exponent = 0;
    std::string_view exponentText = scientific.substr(e + 1);
    // from_chars does not accept a leading plus sign.
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    String text = value < 0 ? "-" : "";
    // With a point as separator, 0.00012 has exponent -4 and stays fixed, while 1e15 has exponent
    // 15 and becomes "1E15".
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            text += "0";
            text += DecimalSeparator;
            text.append(std::size_t(-exponent - 1), '0');
            text += digits;
        } else {
            const std::size_t integerDigits = std::size_t(exponent) + 1;
            if (digits.size() <= integerDigits) {
                text += digits;
                // Puts back zeros dropped from the integer part: 1500 has digits "15" and needs
                // four places.
                text.append(integerDigits - digits.size(), '0');
            } else {
                text += digits.substr(0, integerDigits);
                text += DecimalSeparator;
                text += digits.substr(integerDigits);
            }
        }
    } else {
        text += digits.front();
        if (digits.size() > 1) {
            text += DecimalSeparator;
            text += digits.substr(1);
        }
        text += "E" + IntToStr(exponent);
    }
    return text;
}

double StrToFloat(const String& text) {
    const std::string_view s = Trim(text);
    // Copying only checked characters keeps out forms that strtod would take, such as hexadecimal,
    // "INF" and "NAN".
    String number;  // the same number in the "C" notation
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    std::size_t digits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++digits) number += s[i];
    if (i < s.size() && s[i] == DecimalSeparator) {
        number += '.';
        for (++i; i < s.size() && IsDigit(s[i]); ++i, ++digits) number += s[i];
    }
    // Digits on both sides are counted together, so one side may be empty, as in "5." or ".5" with
    // a point as separator.
    if (digits == 0) BadFloat(text);
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        number += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
        std::size_t exponentDigits = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i, ++exponentDigits) number += s[i];
        if (exponentDigits == 0) BadFloat(text);
    }
    if (i != s.size()) BadFloat(text);

    const double value = strtod_l(number.c_str(), nullptr, CLocale());
    // A value too large for a double, such as "1e999", comes back as infinity and is refused.
    if (std::isinf(value)) BadFloat(text);
    return value;
}
