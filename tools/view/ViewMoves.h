#pragma once
// Moving a view over the plane: zooming by two about a pixel and panning by
// whole pixels. Every result is a sound view with its corners inside the
// 32-bit range; a zoom that cannot keep its steps whole raw units, or its
// extents within 32 bits, gives nothing.

#include <optional>
#include <string>

#include "tools/view/View.h"

inline constexpr int ZoomStepFactor = 2;

// Halves the extents about pixel (col, row): that pixel keeps its plane point
// exactly, unless the window had to be moved back inside the 32-bit range.
// Near the zoom limit, where a step would fall below one raw unit, it zooms
// as far as the limit; at the limit, nothing.
std::optional<View> ZoomedIn(const View& view, int col, int row);

// Doubles the extents about pixel (col, row), as exactly, up to the width of
// the program's own view: farther out the maps' values wrap around the
// 32-bit range and streak the picture. The last zoom goes as far as that
// width; from there, or from a view wider still, nothing.
std::optional<View> ZoomedOut(const View& view, int col, int row);

// The view whose picture is this one's moved right by dx and down by dy
// pixels, as far as the 32-bit range lets it go.
View Panned(const View& view, int dx, int dy);

// How far the view is zoomed into its program's own view, as a person reads
// it: "1", "2", "52428", "0.25".
std::string ZoomFactorText(const View& view);
