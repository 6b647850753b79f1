// The table of positions as CSV text in the two forms.
#include "coursework/position_table.h"

#include <charconv>
#include <vector>

#include "coursework/position_columns.h"

namespace coursework {

namespace {

std::string Table(const Analysis& an, bool russian) {
    const char sep = russian ? ';' : ',';
    const char* const eol = russian ? "\r\n" : "\n";
    std::string out = russian ? std::string("\xEF\xBB\xBF") + kPositionColumnRussian
                              : std::string(kPositionColumnName);
    const auto& columns = PositionColumns(an.input.kind);
    for (const PositionColumn& c : columns) {
        out += sep;
        out += russian ? c.russian : c.name;
    }
    out += eol;
    for (const PositionState& s : an.positions) {
        out += std::to_string(s.index);
        for (const PositionColumn& c : columns) {
            std::string number = FormatExact(c.value(s));
            if (russian) {
                for (char& ch : number) {
                    if (ch == '.') ch = ',';
                }
            }
            out += sep;
            out += number;
        }
        out += eol;
    }
    return out;
}

}  // namespace

std::string FormatExact(double value) {
    if (value == 0) value = 0;  // no "-0"
    // to_chars, unlike printf, ignores the locale that a Qt application takes from the system.
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
    return std::string(text, end.ptr);
}

std::string ProgramCsv(const Analysis& analysis) {
    return Table(analysis, false);
}

std::string RussianCsv(const Analysis& analysis) {
    return Table(analysis, true);
}

}  // namespace coursework
