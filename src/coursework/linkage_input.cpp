// Checks of the student's mechanism: positive lengths, a crank that turns fully, a rod that
// reaches the guide at every crank angle, and the motion and position settings.
#include "coursework/linkage_input.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace coursework {

namespace {

// Sums that must differ by more than this share of their size, so that no position is singular.
constexpr double kStrictMargin = 1e-9;

bool Positive(double v) {
    return std::isfinite(v) && v > 0;
}

bool Within(double v, double low, double high) {
    return v >= low && v <= high;
}

// A positive length outside the range the analysis computes exactly.
bool OutOfRange(double length) {
    return Positive(length) && !Within(length, kShortestLength, kLongestLength);
}

void Add(std::vector<InputProblem>& out, InputField field, std::string message) {
    out.push_back({field, std::move(message)});
}

// The crank turns fully when each condition "sum of two < sum of the other two" holds in which
// the crank stands on the left; each failed one is named with the student's numbers.
void CheckFourBarCrank(const MechanismInput& in, std::vector<InputProblem>& out) {
    const double a = in.crank, b = in.coupler, c = in.rocker;
    const double d = std::hypot(in.pivotX, in.pivotY);
    struct Condition {
        const char* left;
        double l2;
        const char* right;
        double r1, r2;
    };
    const Condition conditions[] = {
        {"OA + OC", d, "AB + BC", b, c},
        {"OA + AB", b, "BC + OC", c, d},
        {"OA + BC", c, "AB + OC", b, d},
    };
    for (const Condition& k : conditions) {
        const double lhs = a + k.l2;
        const double rhs = k.r1 + k.r2;
        if (lhs < rhs * (1 - kStrictMargin)) continue;
        Add(out, InputField::Crank,
            std::string("Кривошип не делает полного оборота: нужно ") + k.left + " < " + k.right +
                ", а здесь " + k.left + " = " + FormatNumberRu(lhs) + ", " + k.right + " = " +
                FormatNumberRu(rhs));
    }
}

}  // namespace

std::vector<LinkPoint> DefaultPoints(MechanismKind kind) {
    std::vector<LinkPoint> points{{"S2", 2, 0.5, 0}};
    if (kind == MechanismKind::FourBar) points.push_back({"S3", 3, 0.5, 0});
    return points;
}

std::string FormatNumberRu(double value) {
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    std::string s(text, end.ptr);
    for (char& ch : s) {
        if (ch == '.') ch = ',';
    }
    return s;
}

std::vector<InputProblem> CheckInput(const MechanismInput& in) {
    std::vector<InputProblem> out;
    const bool fourBar = in.kind == MechanismKind::FourBar;
    const char* const notPositive = "Длина должна быть больше нуля";
    const char* const outOfRange = "Длина должна быть от 1e-9 до 1e9 м";
    std::vector<std::pair<InputField, double>> lengths{{InputField::Crank, in.crank},
                                                       {InputField::Coupler, in.coupler}};
    if (fourBar) lengths.emplace_back(InputField::Rocker, in.rocker);
    for (const auto& [field, length] : lengths) {
        if (!Positive(length)) Add(out, field, notPositive);
        if (OutOfRange(length)) Add(out, field, outOfRange);
    }
    if (fourBar) {
        const double oc = std::hypot(in.pivotX, in.pivotY);
        if (!std::isfinite(in.pivotX) || !std::isfinite(in.pivotY)) {
            Add(out, InputField::Pivot, "Координаты опоры C должны быть числами");
        } else if (oc == 0) {
            Add(out, InputField::Pivot, "Опора C не должна совпадать с O");
        } else if (OutOfRange(oc)) {
            Add(out, InputField::Pivot, "Расстояние OC должно быть от 1e-9 до 1e9 м");
        }
        if (out.empty()) CheckFourBarCrank(in, out);
    } else {
        if (!std::isfinite(in.offset)) {
            Add(out, InputField::Offset, "Смещение e должно быть числом");
        } else if (std::fabs(in.offset) > kLongestLength) {
            Add(out, InputField::Offset, "Смещение e должно быть не больше 1e9 м по модулю");
        } else if (out.empty()) {
            const double reach = in.crank + std::fabs(in.offset);
            if (!(in.coupler > reach * (1 + kStrictMargin))) {
                Add(out, InputField::Coupler,
                    "Шатун AB должен быть длиннее OA + |e| = " + FormatNumberRu(reach) +
                        ", иначе ползун не доходит до направляющей");
            }
        }
    }
    if (!Positive(in.rpm)) {
        Add(out, InputField::Rpm, "Частота вращения должна быть больше нуля");
    } else if (!Within(in.rpm, kSlowestRpm, kFastestRpm)) {
        Add(out, InputField::Rpm, "Частота вращения должна быть от 1e-6 до 1e6 об/мин");
    }
    if (in.positions < 2 || in.positions > 360) {
        Add(out, InputField::Positions, "Число положений должно быть целым от 2 до 360");
    }
    if (in.start == StartKind::CrankAngle && !std::isfinite(in.startAngleDeg)) {
        Add(out, InputField::StartAngle, "Угол кривошипа должен быть числом");
    } else if (in.start == StartKind::CrankAngle &&
               std::fabs(in.startAngleDeg) > kLargestStartAngle) {
        Add(out, InputField::StartAngle, "Угол кривошипа должен быть от -360 до 360°");
    }
    for (const LinkPoint& p : in.points) {
        if (p.name.empty()) Add(out, InputField::Points, "У точки должно быть имя");
        if (p.link != 2 && !(p.link == 3 && fourBar)) {
            Add(out, InputField::Points,
                "Точка " + p.name +
                    (fourBar ? ": звено должно быть AB или BC"
                             : ": у кривошипно-ползунного механизма только шатун AB"));
        }
        if (!std::isfinite(p.along) || !std::isfinite(p.aside)) {
            Add(out, InputField::Points, "Точка " + p.name + ": положение должно быть числом");
        } else if (std::fabs(p.along) > kFarthestPoint || std::fabs(p.aside) > kFarthestPoint) {
            Add(out, InputField::Points,
                "Точка " + p.name + ": положение должно быть не дальше 100 длин звена");
        }
    }
    return out;
}

}  // namespace coursework
