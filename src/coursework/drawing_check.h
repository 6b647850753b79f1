// The check of the student's own drawing: the values they measured on their plans (or computed),
// per position and quantity, beside the exact ones, with the deviation in per cent.
#pragma once

#include <string>
#include <vector>

#include "coursework/linkage_analysis.h"

namespace coursework {

// One value of the student's: a quantity of the table of positions by its program-readable
// name, in its SI unit.
struct MeasuredValue {
    int line = 0;  // in the file, 0 when typed in the window
    int position = 0;
    std::string quantity;
    double value = 0;
};

struct Comparison {
    MeasuredValue measured;
    double exact = 0;
    // The exact value is zero (within the rounding of the column's largest magnitude): no
    // deviation in per cent exists, the check is against that magnitude instead.
    bool exactIsZero = false;
    double deviationPercent = 0;  // 100 (student - exact) / |exact|
    double columnMagnitude = 0;   // the column's largest magnitude over the positions
};

// Reads the CSV "pos,quantity,value" (that header, then one value a line, in any order).
// Returns the problems, each with its line number, in Russian; empty when every line is right.
std::vector<std::string> ReadMeasuredCsv(const std::string& text, const Analysis& analysis,
                                         std::vector<MeasuredValue>& out);

// The whole of a regular file, or false with the reason.
bool ReadMeasuredFile(const std::string& path, std::string& text, std::string& error);

// The problem of one value (an unknown quantity or position), empty when it can be compared.
std::string MeasuredValueProblem(const MeasuredValue& value, const Analysis& analysis);

// The comparison of values that MeasuredValueProblem accepts, in their order.
std::vector<Comparison> Compare(const Analysis& analysis, const std::vector<MeasuredValue>& values);

// "pos,quantity,student,exact,deviation_percent", 17 significant digits, the deviation empty
// where the exact value is zero.
std::string ComparisonCsv(const std::vector<Comparison>& comparisons);

// Beyond the teacher's limit (per cent): the deviation, or for a zero exact value the student's
// value against the column's largest magnitude.
bool BeyondLimit(const Comparison& comparison, double limitPercent);

}  // namespace coursework
