// The default positions of the acceleration plans: one inside each stroke.
#include "coursework/sheet_options.h"

#include <cmath>

namespace coursework {

const std::vector<TitleFieldInfo>& TitleFieldInfos() {
    static const std::vector<TitleFieldInfo> infos{
        {"sheet-name", "Название листа", &TitleFields::sheetName},
        {"student", "Студент", &TitleFields::student},
        {"group", "Группа", &TitleFields::group},
        {"variant", "Вариант", &TitleFields::variant},
        {"teacher", "Преподаватель", &TitleFields::teacher},
        {"department", "Кафедра", &TitleFields::department},
    };
    return infos;
}

std::string StoredSheetText(const SheetOptions& o) {
    std::string out = std::string("format=") + (o.format == SheetFormat::A1 ? "a1" : "a3") + "\n";
    out += "scale=" + std::to_string(o.scaleNumber) + "\n";
    for (const TitleFieldInfo& t : TitleFieldInfos()) {
        std::string value = o.title.*t.field;
        // One line each: a typed line break would start another key.
        for (char& ch : value) {
            if (ch == '\n' || ch == '\r') ch = ' ';
        }
        out += std::string(t.key) + "=" + value + "\n";
    }
    return out;
}

void ReadStoredSheetText(const std::string& text, SheetOptions& o) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "format") {
            if (value == "a1") o.format = SheetFormat::A1;
            if (value == "a3") o.format = SheetFormat::A3;
        } else if (key == "scale") {
            int n = 0;
            for (const char ch : value) {
                if (ch < '0' || ch > '9' || n > 1000) {
                    n = -1;
                    break;
                }
                n = n * 10 + (ch - '0');
            }
            if (n >= 0) o.scaleNumber = n;
        }
        for (const TitleFieldInfo& t : TitleFieldInfos()) {
            if (key == t.key) o.title.*t.field = value;
        }
    }
}

bool WorkingStrokeIsFarToNear(const ExtremeFigures& f) {
    return f.farToNear >= f.nearToFar;
}

std::vector<int> DefaultAccelerationPositions(const Analysis& an) {
    const ExtremeFigures& f = an.extremes;
    const int n = int(an.positions.size());
    if (n == 0) return {};
    const double dir = an.input.clockwise ? -1 : 1;
    // The middles of the two strokes as crank angles.
    const double farToNearMiddle = NormalDegrees(f.farCrank + dir * f.farToNear / 2);
    const double nearToFarMiddle = NormalDegrees(f.nearCrank + dir * f.nearToFar / 2);
    auto nearest = [&](double phi) {
        int best = 0;
        double bestGap = 1e300;
        for (int k = 0; k < n; ++k) {
            const double gap = std::fabs(std::remainder(an.positions[k].phi1 - phi, 360.0));
            if (gap < bestGap - 1e-9) {
                bestGap = gap;
                best = k;
            }
        }
        return best;
    };
    const int a = nearest(farToNearMiddle), b = nearest(nearToFarMiddle);
    std::vector<int> out = WorkingStrokeIsFarToNear(f) ? std::vector<int>{a, b}
                                                       : std::vector<int>{b, a};
    if (out[0] == out[1]) out.pop_back();
    return out;
}

std::vector<int> AccelerationPositionsOf(const Analysis& an, const SheetOptions& options) {
    return options.accelerationPositions.empty() ? DefaultAccelerationPositions(an)
                                                 : options.accelerationPositions;
}

}  // namespace coursework
