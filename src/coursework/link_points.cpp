// Points of interest read from their fields and written in the window's form.
#include "coursework/link_points.h"

namespace coursework {

bool LinkPointFromFields(const std::vector<std::string>& fields, const NumberReader& readNumber,
                         LinkPoint& out) {
    if (fields.size() != 3 && fields.size() != 4) return false;
    out = LinkPoint{};
    out.name = fields[0];
    out.link = 0;
    for (const LinkName& l : kLinkNames) {
        if (fields[1] == l.name) out.link = l.link;
    }
    return out.link != 0 && readNumber(fields[2], out.along) &&
           (fields.size() == 3 || readNumber(fields[3], out.aside));
}

std::string WindowPointsText(const std::vector<LinkPoint>& points) {
    std::string text;
    for (const LinkPoint& p : points) {
        if (!text.empty()) text += "; ";
        text += p.name;
        for (const LinkName& l : kLinkNames) {
            if (l.link == p.link) text += std::string(" ") + l.name;
        }
        text += " " + FormatNumberRu(p.along);
        if (p.aside != 0) text += " " + FormatNumberRu(p.aside);
    }
    return text;
}

}  // namespace coursework
