// Tests of the settings file's number reading and writing against the C library in the "C"
// locale, which they must equal whatever the process locale is.
#include "settings/c_number_io.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

// A stream holding `text`, read from its start.
struct TextFile {
    // C demands a repositioning call when an update stream turns from writing to reading, so the
    // rewind may not be dropped. It also puts the stream at offset 0, from which the ftell results
    // in the position test are counted.
    explicit TextFile(const std::string& text) : file(std::tmpfile()) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::rewind(file);
    }
    // The struct owns its stream; closing a tmpfile stream also removes the file.
    ~TextFile() { std::fclose(file); }
    std::FILE* file;
};

// A null locale argument only queries. The check comes first in each test because sscanf and
// snprintf, which supply the expected results, take their decimal separator from the process
// locale.
void ExpectCLocale() {
    ASSERT_STREQ(std::setlocale(LC_ALL, nullptr), "C") << "the oracle needs the C locale";
}

// A NaN never compares equal to itself, so two NaNs count as a match whatever their sign or
// payload. Zeros of either sign match too, since -0.0 == 0.0.
bool SameDouble(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// Texts where scanf's rules are easy to get wrong: dangling exponents, infinities and NaNs,
// hexadecimal numbers, overflow, and the two decimal separators. Each is read twice.
// clang-format off
const char* const kScanInputs[] = {
    "1e 2", "1ex 2", "1e+ 2", "1e+5 2", "e5 2", "+.5e-3 2", "1E3 2", "1e5x 2", "1.5.5 2",
    ". 2", "- 2", "+-1 2", ".5 2", "5. 2", "-0 2", "00012 2", "\v\f3 2", "1,5 2", "12x 3",
    "inf 2", "infinity 2", "infinit 2", "nan 2", "nanx 2", "-inf 2", "INF 2", "NaN 2",
    "0x1p3 2", "0x 2", "0x.8 2", "0x1p 2", "0X1.8P1 2", "0x1e3 2",
    "1e400 2", "1e-400 2", "4.9e-324 2", "0.1234567890123456789 2",
    "123456789012345678901234567890 2",
    "+ 1 2", "-0012 2", "99999999999 2", "-99999999999 2", "2147483648 2", "4294967297 2",
    "99999999999999999999999 2", "-99999999999999999999999 2",
    "  \n\t-0.25\r\n7", "", "   ", "x"};
// clang-format on

TEST(CNumberIo, ScanReadsWhatScanfReads) {
    ExpectCLocale();
    for (const char* input : kScanInputs) {
        SCOPED_TRACE(testing::Message() << "input \"" << input << "\"");
        {
            // The value -99 marks a variable that no read has written. With input "x" both sides
            // must still hold it, so a failed read that changes its output is caught as well.
            double first = -99, second = -99, expectedFirst = -99, expectedSecond = -99;
            const int expectedCount = std::sscanf(input, "%lg%lg", &expectedFirst, &expectedSecond);
            TextFile text(input);
            // The second read starts where the first one stopped and is tried only after a
            // success. "1.5.5 2" gives 1.5 and then .5, a count of 2; "1,5 2" gives 1, then stops
            // at the comma, a count of 1.
            const int count = !ScanDouble(text.file, first)   ? 0
                              : ScanDouble(text.file, second) ? 2
                                                              : 1;
            // For empty or blank input sscanf returns the negative EOF, while the count built from
            // the two reads is 0; max brings them together.
            EXPECT_EQ(count, std::max(expectedCount, 0)) << "%lg";
            EXPECT_TRUE(SameDouble(first, expectedFirst)) << first << " vs " << expectedFirst;
            EXPECT_TRUE(SameDouble(second, expectedSecond)) << second << " vs " << expectedSecond;
        }
        {
            int first = -99, second = -99, expectedFirst = -99, expectedSecond = -99;
            const int expectedCount = std::sscanf(input, "%d%d", &expectedFirst, &expectedSecond);
            TextFile text(input);
            const int count = !ScanInt(text.file, first) ? 0 : ScanInt(text.file, second) ? 2 : 1;
            EXPECT_EQ(count, std::max(expectedCount, 0)) << "%d";
            EXPECT_EQ(first, expectedFirst);
            EXPECT_EQ(second, expectedSecond);
        }
    }
}

TEST(CNumberIo, ScanStopsWhereScanfStops) {
    ExpectCLocale();
    for (const char* input : kScanInputs) {
        SCOPED_TRACE(testing::Message() << "input \"" << input << "\"");
        double value = 0;
        int consumed = -1;
        // %n stores the number of characters consumed and is not part of the returned count, so 1
        // means that the number itself was read. "12x 3" under %lg gives 2: the x must still be in
        // the stream.
        if (std::sscanf(input, "%lg%n", &value, &consumed) == 1) {
            TextFile text(input);
            ASSERT_TRUE(ScanDouble(text.file, value));
            EXPECT_EQ(std::ftell(text.file), consumed);
        }
        int number = 0;
        consumed = -1;
        if (std::sscanf(input, "%d%n", &number, &consumed) == 1) {
            TextFile text(input);
            ASSERT_TRUE(ScanInt(text.file, number));
            EXPECT_EQ(std::ftell(text.file), consumed);
        }
    }
}

TEST(CNumberIo, PrintWritesWhatPrintfWrites) {
    ExpectCLocale();
    // The fixed values sit around the points where %g changes form: 123456 stays as it is, 1234567
    // becomes 1.23457e+06, and 999999.5 rounds up to 1e+06.
    std::vector<double> values = {0.0,    -0.0,      1.0,      1e6,       999999.5, 9999995.0,
                                  0.0001, 0.00001,   123456.0, 1234567.0, 0.25,     1e-300,
                                  5e-324, 1.797e308, INFINITY, -INFINITY, NAN,      -NAN};
    // Random bit patterns reach every exponent, subnormals and NaNs with payloads.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) values.push_back(std::bit_cast<double>(random()));
    // Random bit patterns seldom fall near 1, so powers from 1e-7 to 1e7 are added to cover the
    // fixed form and both of its borders with the exponent form.
    std::uniform_real_distribution<double> nearOne(-7.0, 7.0);
    for (int i = 0; i < 20000; ++i) values.push_back(std::pow(10.0, nearOne(random)));

    char expected[64];
    for (double value : values) {
        std::snprintf(expected, sizeof expected, "%g", value);
        ASSERT_EQ(PrintDouble(value), expected) << std::bit_cast<std::uint64_t>(value);
    }
    for (int value : {0, 1, -1, 20, INT_MAX, INT_MIN}) {
        std::snprintf(expected, sizeof expected, "%d", value);
        EXPECT_EQ(PrintInt(value), expected);
    }
}

}  // namespace
