/*
 * Assembles the title piece by piece, with the zoom for a program that has a plane and the cloud's
 * number otherwise.
 */
#include "tools/explore/WindowTitle.h"

#include "tools/view/ViewMoves.h"

std::string WindowTitle(const View& view, bool finished) {
    std::string title = "explore: " + std::string(ProgramNameOf(view.Program));
    if (HasPlane(view.Program)) {
        title += ", zoom " + ZoomFactorText(view);
        // The two marks are tested separately, so a view can carry both.
        if (AtZoomLimit(view)) title += ", the limit";
        if (AtPlaneEdge(view)) title += ", the edge";
    } else {
        title += ", cloud " + std::to_string(view.Cloud);
    }
    return finished ? title : title + ", drawing";
}
