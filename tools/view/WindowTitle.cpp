/*
 * Builds the window title and the status line afresh from a view on each call, keeping nothing
 * between calls. A program with a plane shows its zoom and any limit or edge note; one without
 * shows its cloud number. Both lines take the note from one helper, so they agree.
 */
#include "tools/view/WindowTitle.h"

#include "tools/view/Canvas.h"
#include "tools/view/ViewLine.h"
#include "tools/view/ViewMoves.h"

namespace {

// The zoom limit wins if both hold. The leading comma and space suit the title; StatusLine cuts
// those two characters off, so every non-empty note must begin with them.
std::string Limits(const View& view) {
    if (AtZoomLimit(view)) return ", the limit";
    if (AtPlaneEdge(view)) return ", the edge";
    return {};
}

}  // namespace

std::string ColourSpeedText(const PaletteCycle& cycle) {
    if (cycle.Paused) return "paused";
    const int eighths = CycleSpeeds[static_cast<std::size_t>(cycle.Speed)];
    // Speeds count in eighths: 16 gives ×2 and 2 gives ×1/4, by whole division.
    return "colours \u00d7" + (eighths >= 8 ? std::to_string(eighths / 8) : "1/" + std::to_string(8 / eighths));
}

std::string WindowTitle(const View& view, bool finished) {
    std::string title = "explore: " + std::string(ProgramNameOf(view.Program));
    if (HasPlane(view.Program)) {
        title += ", zoom " + ZoomFactorText(view) + Limits(view);
        if (view.Cap != MaxMapSteps) title += ", cap " + std::to_string(view.Cap);
    } else {
        title += ", cloud " + std::to_string(view.Cloud);
    }
    return finished ? title : title + ", drawing";
}

std::string SizeText(Raster size) { return std::to_string(size.Width) + "x" + std::to_string(size.Height); }

std::string StatusLine(const View& view, bool finished, const PaletteCycle& cycle, Raster size) {
    std::string line(ProgramNameOf(view.Program));
    if (HasPlane(view.Program)) {
        line += "  " + CentreText(view) + "  " + WidthText(view) + "  zoom " + ZoomFactorText(view);
        const std::string limits = Limits(view);
        if (!limits.empty()) line += "  " + limits.substr(2);
    } else {
        line += "  cloud " + std::to_string(view.Cloud);
    }
    if (!finished) line += "  drawing";
    line += "  " + ColourSpeedText(cycle);
    if (!SameSize(size, ScreenRaster)) line += "  " + SizeText(size);
    return line;
}
