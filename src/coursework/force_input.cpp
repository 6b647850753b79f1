// Checks of the force data: positive masses and moments of inertia, a load that is a number not
// below zero, and the centres of mass among the points of interest on their links.
#include "coursework/force_input.h"

#include <cmath>

namespace coursework {

int CentreIndex(const MechanismInput& in, int link) {
    if (link == 3 && in.kind == MechanismKind::SliderCrank) return -1;
    const std::string name = link == 2 ? kCentre2 : kCentre3;
    for (size_t i = 0; i < in.points.size(); ++i) {
        if (in.points[i].name == name && in.points[i].link == link) return int(i);
    }
    return -1;
}

std::vector<ForceProblem> CheckForceInput(const ForceInput& f, const MechanismInput& in) {
    std::vector<ForceProblem> out;
    const bool fourBar = in.kind == MechanismKind::FourBar;
    auto positive = [&](double v, ForceField field, const char* message) {
        if (!(std::isfinite(v) && v > 0)) out.push_back({field, message});
    };
    positive(f.m2, ForceField::Mass2, "Масса шатуна m2 должна быть больше нуля");
    positive(f.m3, ForceField::Mass3,
             fourBar ? "Масса коромысла m3 должна быть больше нуля"
                     : "Масса ползуна m3 должна быть больше нуля");
    positive(f.J2, ForceField::Inertia2, "Момент инерции JS2 должен быть больше нуля");
    if (fourBar) positive(f.J3, ForceField::Inertia3, "Момент инерции JS3 должен быть больше нуля");
    if (!std::isfinite(f.load) || f.load < 0) {
        out.push_back(
            {ForceField::Load, fourBar ? "Момент сопротивления должен быть числом не меньше нуля"
                                       : "Сила сопротивления должна быть числом не меньше нуля"});
    }
    if (CentreIndex(in, 2) < 0) {
        out.push_back({ForceField::Centres, "Нет точки S2 на шатуне AB: это центр масс шатуна"});
    }
    if (fourBar && CentreIndex(in, 3) < 0) {
        out.push_back(
            {ForceField::Centres, "Нет точки S3 на коромысле BC: это центр масс коромысла"});
    }
    return out;
}

}  // namespace coursework
