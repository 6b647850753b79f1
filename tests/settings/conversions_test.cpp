// Tests of the platform layer's number conversions with both decimal separators.
#include "platform/conversions.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <optional>
#include <random>
#include <string>

namespace {

// Each test starts with the point and ends with the point and the "C" locale.
class ConversionsTest : public ::testing::Test {
protected:
    // DecimalSeparator is a global that the conversions read, so a value left by another test
    // would change the results here.
    void SetUp() override { DecimalSeparator = '.'; }
    // This runs even when a failed ASSERT has left the test body early, so neither a switched
    // separator nor a Russian locale reaches the next test.
    void TearDown() override {
        DecimalSeparator = '.';
        std::setlocale(LC_ALL, "C");
    }
};

// Takes a plain function pointer, so only lambdas without captures fit. A call that does not throw
// yields "no error", which then fails the comparison with the expected message; other exception
// types pass through.
std::string ConvertErrorOf(void (*call)(const String&), const String& text) {
    try {
        call(text);
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return "no error";
}

TEST_F(ConversionsTest, IntToStr) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-5), "-5");
    EXPECT_EQ(IntToStr(INT_MAX), "2147483647");
    EXPECT_EQ(IntToStr(INT_MIN), "-2147483648");
}

TEST_F(ConversionsTest, StrToInt) {
    // Blanks around the number are allowed, and a sign must stand before the hexadecimal prefix:
    // "-$10" is -16, but "$+1" and "0x-1" are errors. A leading zero does not mean octal, so "007"
    // is 7. Values one past either int limit are refused, not wrapped.
    const struct {
        const char* text;
        std::optional<int> value;  // none: a conversion error
    } rows[] = {
        {"12", 12},
        {" -7 ", -7},
        {"\t42\n", 42},
        {"+3", 3},
        {"007", 7},
        {"$FF", 255},
        {"0x1f", 31},
        {"0X1F", 31},
        {"-$10", -16},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"1E3", {}},
        {"", {}},
        {" ", {}},
        {"+", {}},
        {"-", {}},
        {"--1", {}},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"99999999999999999999", {}},
        {"12a", {}},
        {"1 2", {}},
        {"1.0", {}},
        {"1,0", {}},
        {"$", {}},
        {"0x", {}},
        {"$G", {}},
        {"0x-1", {}},
        {"$+1", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "text \"" << row.text << "\"");
        if (row.value) {
            EXPECT_EQ(StrToInt(row.text), *row.value);
        } else {
            EXPECT_THROW(StrToInt(row.text), EConvertError);
        }
    }
    EXPECT_EQ(ConvertErrorOf([](const String& t) { StrToInt(t); }, "1E3"),
              "'1E3' - недопустимое целое число");
}

TEST_F(ConversionsTest, FloatToStr) {
    // At most fifteen significant digits are written, and the form is chosen after rounding:
    // 999999999999999.9 becomes 1E15, while 123456789012345 stays in fixed form. At the small end
    // 0.0001 is fixed and 1e-5 turns into 1E-5. Exponents have no plus sign or padding, and
    // negative zero loses its sign.
    const struct {
        double value;
        const char* point;
        const char* comma;
    } rows[] = {
        {0.0, "0", "0"},
        {-0.0, "0", "0"},
        {1.0, "1", "1"},
        {100.0, "100", "100"},
        {-2.5, "-2.5", "-2,5"},
        {0.1, "0.1", "0,1"},
        {0.3, "0.3", "0,3"},
        {1234.5, "1234.5", "1234,5"},
        {1.0 / 3, "0.333333333333333", "0,333333333333333"},
        {2.0 / 3, "0.666666666666667", "0,666666666666667"},
        {0.0001, "0.0001", "0,0001"},
        {0.00012345, "0.00012345", "0,00012345"},
        {1e-5, "1E-5", "1E-5"},
        {-1.5e-7, "-1.5E-7", "-1,5E-7"},
        {1e20, "1E20", "1E20"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15", "1,23456789012346E15"},
        {999999999999999.9, "1E15", "1E15"},
        {1.7976931348623157e308, "1.79769313486232E308", "1,79769313486232E308"},
        {5e-324, "4.94065645841247E-324", "4,94065645841247E-324"},
        {NAN, "NAN", "NAN"},
        {INFINITY, "INF", "INF"},
        {-INFINITY, "-INF", "-INF"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "value " << row.value);
        DecimalSeparator = '.';
        EXPECT_EQ(FloatToStr(row.value), row.point);
        DecimalSeparator = ',';
        EXPECT_EQ(FloatToStr(row.value), row.comma);
    }
}

TEST_F(ConversionsTest, StrToFloat) {
    // Only the row's own separator is accepted; the other one is an error, not a thousands mark.
    // The two ends of the range differ: "1e-400" quietly becomes 0, but "1e400" is an error. Names
    // such as "inf" and hexadecimal text are refused.
    const struct {
        char separator;
        const char* text;
        std::optional<double> value;  // none: a conversion error
    } rows[] = {
        {'.', "1.5", 1.5},    {'.', " -2.5e3 ", -2500}, {'.', ".5", 0.5},
        {'.', "5.", 5},       {'.', "1E3", 1000},       {'.', "1e+3", 1000},
        {'.', "1e-3", 0.001}, {'.', "+7", 7},           {'.', "0", 0},
        {'.', "1e-400", 0},   {'.', "1,5", {}},         {'.', "", {}},
        {'.', ".", {}},       {'.', "e3", {}},          {'.', "1e", {}},
        {'.', "1e+", {}},     {'.', "1.2.3", {}},       {'.', "1e3e1", {}},
        {'.', "1 5", {}},     {'.', "abc", {}},         {'.', "inf", {}},
        {'.', "nan", {}},     {'.', "0x10", {}},        {'.', "1e400", {}},
        {'.', "+", {}},       {'.', "--1", {}},         {'.', "1.5x", {}},
        {',', "1,5", 1.5},    {',', "0,3", 0.3},        {',', " -1,5E-7", -1.5e-7},
        {',', "1.5", {}},     {',', ",", {}},           {',', "1,5,", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "text \"" << row.text << "\" with " << row.separator);
        DecimalSeparator = row.separator;
        if (row.value) {
            // The comparison is exact, so the conversion must give the very double that the
            // compiler makes of the literal.
            EXPECT_EQ(StrToFloat(row.text), *row.value);
        } else {
            EXPECT_THROW(StrToFloat(row.text), EConvertError);
        }
    }
    DecimalSeparator = ',';
    EXPECT_EQ(ConvertErrorOf([](const String& t) { StrToFloat(t); }, "1.5"),
              "'1.5' - недопустимое вещественное число");
}

// What FloatToStr writes, StrToFloat reads back to within the fifteen digits written, also
// while the process runs under a locale whose separator is the other one.
TEST_F(ConversionsTest, FloatToStrReadsBack) {
    // Setup generates the locale; without it the comma case is not tried, which is a failure.
    ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr) << "locale ru_RU.UTF-8 missing";
    // The fixed seed repeats the same values in each run. Powers from 1e-30 to 1e30 bring up both
    // the fixed and the exponent form, and odd steps make the value negative.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-30.0, 30.0);
    for (char separator : {'.', ','}) {
        DecimalSeparator = separator;
        for (int i = 0; i < 2000; ++i) {
            const double value = (i % 2 ? -1 : 1) * std::pow(10.0, exponent(random));
            const String text = FloatToStr(value);
            // Rounding to fifteen significant digits moves a value by at most 5e-15 of its size,
            // reached near a leading digit of 1, so 1e-14 leaves room for that and little more.
            ASSERT_NEAR(StrToFloat(text), value, std::fabs(value) * 1e-14) << text;
        }
    }
}

TEST_F(ConversionsTest, SeparatorComesFromTheEnvironmentsLocale) {
    const char* saved = std::getenv("LC_ALL");
    // The text is copied before setenv runs, because changing the variable may invalidate the
    // pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    // Puts the variable back when the test is left, also through a failed ASSERT. The flag keeps a
    // variable that was unset apart from one that was set to an empty text.
    struct RestoreEnvironment {
        bool had;
        std::string value;
        ~RestoreEnvironment() { had ? setenv("LC_ALL", value.c_str(), 1) : unsetenv("LC_ALL"); }
    } restore{saved != nullptr, previous};

    setenv("LC_ALL", "C", 1);
    // The separator is first set to the opposite of the expected one, so a call that changes
    // nothing cannot pass.
    DecimalSeparator = ',';
    InitDecimalSeparatorFromLocale();
    EXPECT_EQ(DecimalSeparator, '.');

    // Only probes that the locale is installed. The next line returns to "C", so the comma
    // expected below has to come from the environment and not from the locale of the process.
    ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr) << "locale ru_RU.UTF-8 missing";
    std::setlocale(LC_ALL, "C");
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    InitDecimalSeparatorFromLocale();
    EXPECT_EQ(DecimalSeparator, ',');
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C") << "the process locale must stay";
}

}  // namespace
