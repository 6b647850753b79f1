// The student's values read, checked against the table of positions and compared.
#include "coursework/drawing_check.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "coursework/command_line.h"
#include "coursework/position_columns.h"
#include "coursework/position_table.h"
#include "platform/file_access.h"

namespace coursework {

namespace {

// A share of the column's largest magnitude under which an exact value is rounding noise.
constexpr double kZeroShare = 1e-9;

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out(1);
    for (const char ch : line) {
        if (ch == ',') {
            out.emplace_back();
        } else {
            out.back() += ch;
        }
    }
    for (std::string& f : out) {
        const size_t first = f.find_first_not_of(" \t");
        const size_t last = f.find_last_not_of(" \t");
        f = first == std::string::npos ? std::string() : f.substr(first, last - first + 1);
    }
    return out;
}

std::string LineNo(int line) {
    return "строка " + std::to_string(line) + ": ";
}

}  // namespace

bool ReadMeasuredFile(const std::string& path, std::string& text, std::string& error) {
    std::FILE* f = OpenRegularFile(path, "rb");
    if (!f) {
        error = errno ? std::strerror(errno) : "это не файл";
        return false;
    }
    // A student's table is small: read by characters.
    text.clear();
    for (int ch; (ch = std::getc(f)) != EOF;) text += char(ch);
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) error = "ошибка чтения";
    return !failed;
}

std::string MeasuredValueProblem(const MeasuredValue& v, const Analysis& an) {
    if (!FindPositionColumn(an.input.kind, v.quantity)) {
        std::string names;
        for (const PositionColumn& c : PositionColumns(an.input.kind)) {
            names += names.empty() ? "" : ", ";
            names += c.name;
        }
        return "неизвестная величина «" + v.quantity + "» (есть " + names + ")";
    }
    if (v.position < 0 || v.position >= int(an.positions.size())) {
        return "нет положения " + std::to_string(v.position) + " (положения от 0 до " +
               std::to_string(an.positions.size() - 1) + ")";
    }
    return {};
}

std::vector<std::string> ReadMeasuredCsv(const std::string& text, const Analysis& an,
                                         std::vector<MeasuredValue>& out) {
    out.clear();
    std::vector<std::string> problems;
    size_t start = 0;
    // A byte order mark, as spreadsheets write one, is no part of the header.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) start = 3;
    int line = 0;
    bool header = false;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string row = text.substr(start, end - start);
        start = end + 1;
        ++line;
        if (!row.empty() && row.back() == '\r') row.pop_back();
        if (row.find_first_not_of(" \t") == std::string::npos) {
            if (end == text.size()) break;
            continue;
        }
        const std::vector<std::string> f = Fields(row);
        if (!header) {
            header = true;
            if (f != std::vector<std::string>{"pos", "quantity", "value"}) {
                problems.push_back(LineNo(line) + "первой строкой должен быть заголовок "
                                                  "pos,quantity,value");
                return problems;
            }
            continue;
        }
        MeasuredValue v;
        v.line = line;
        double pos = 0;
        if (f.size() != 3) {
            problems.push_back(LineNo(line) + "ожидается «положение,величина,значение»");
            continue;
        }
        if (!ReadPlainNumber(f[0], pos) || pos != std::floor(pos) || std::fabs(pos) > 1e6) {
            problems.push_back(LineNo(line) + "номер положения должен быть целым, а не «" + f[0] +
                               "»");
            continue;
        }
        v.position = int(pos);
        v.quantity = f[1];
        if (!ReadPlainNumber(f[2], v.value)) {
            problems.push_back(LineNo(line) + "значение должно быть числом, а не «" + f[2] + "»");
            continue;
        }
        if (const std::string p = MeasuredValueProblem(v, an); !p.empty()) {
            problems.push_back(LineNo(line) + p);
            continue;
        }
        out.push_back(v);
    }
    if (!header) problems.push_back("файл пуст: нужен заголовок pos,quantity,value");
    return problems;
}

std::vector<Comparison> Compare(const Analysis& an, const std::vector<MeasuredValue>& values) {
    std::vector<Comparison> out;
    for (const MeasuredValue& v : values) {
        const PositionColumn* column = FindPositionColumn(an.input.kind, v.quantity);
        if (!column || v.position < 0 || v.position >= int(an.positions.size())) continue;
        Comparison c;
        c.measured = v;
        c.exact = column->value(an.positions[v.position]);
        for (const PositionState& s : an.positions) {
            c.columnMagnitude = std::max(c.columnMagnitude, std::fabs(column->value(s)));
        }
        c.exactIsZero = std::fabs(c.exact) <= kZeroShare * c.columnMagnitude;
        if (!c.exactIsZero) c.deviationPercent = 100 * (v.value - c.exact) / std::fabs(c.exact);
        out.push_back(c);
    }
    return out;
}

std::string ComparisonCsv(const std::vector<Comparison>& comparisons) {
    std::string out = "pos,quantity,student,exact,deviation_percent\n";
    for (const Comparison& c : comparisons) {
        out += std::to_string(c.measured.position) + "," + c.measured.quantity + "," +
               FormatExact(c.measured.value) + "," + FormatExact(c.exact) + "," +
               (c.exactIsZero ? std::string() : FormatExact(c.deviationPercent)) + "\n";
    }
    return out;
}

bool BeyondLimit(const Comparison& c, double limitPercent) {
    if (c.exactIsZero) {
        return c.columnMagnitude > 0 &&
               100 * std::fabs(c.measured.value) / c.columnMagnitude > limitPercent;
    }
    return std::fabs(c.deviationPercent) > limitPercent;
}

}  // namespace coursework
