#include "tools/explore/WindowTitle.h"

#include "tools/view/ViewMoves.h"

std::string WindowTitle(const View& view, bool finished) {
    std::string title = "explore: " + std::string(ProgramNameOf(view.Program));
    if (HasPlane(view.Program)) {
        title += ", zoom " + ZoomFactorText(view);
        if (!ZoomedIn(view, 0, 0)) title += ", the limit";
        if (view.Cap != MaxMapSteps) title += ", cap " + std::to_string(view.Cap);
    } else {
        title += ", cloud " + std::to_string(view.Cloud);
    }
    return finished ? title : title + ", drawing";
}
