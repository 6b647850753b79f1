// The syntax of a point of interest, once for the command line and the window: the fields
// NAME, LINK, ALONG[, ASIDE] with the link named AB or BC. The command line separates the fields
// by commas (one --point each), the window by spaces and the points by semicolons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "coursework/linkage_input.h"

namespace coursework {

// The links a point may lie on, by the names typed.
struct LinkName {
    const char* name;
    int link;
};
inline constexpr LinkName kLinkNames[] = {{"AB", 2}, {"BC", 3}};

// Reads a number as one form of input writes it.
using NumberReader = std::function<bool(const std::string&, double&)>;

// One point from its fields; false when their count, the link or a number is wrong.
bool LinkPointFromFields(const std::vector<std::string>& fields, const NumberReader& readNumber,
                         LinkPoint& out);

// The window's form of the points: "S2 AB 0,5; S3 BC 0,5 0,1", numbers with a decimal comma.
std::string WindowPointsText(const std::vector<LinkPoint>& points);

}  // namespace coursework
