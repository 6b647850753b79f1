// The table of pages whose figures are drawn with the program's drawing toolkit.
#include "figure_registry.h"

// A page's drawer lives in a file of its own in this folder and gets one line here, e.g.
//     {"StrAnn.bmp", DrawStructuralAnalysisFigures},
const std::map<std::string, FigureDrawer>& FigureDrawers() {
    static const std::map<std::string, FigureDrawer> drawers{};
    return drawers;
}

FigureDrawer FindFigureDrawer(const std::string& name) {
    const auto& drawers = FigureDrawers();
    const auto it = drawers.find(name);
    return it == drawers.end() ? nullptr : it->second;
}
