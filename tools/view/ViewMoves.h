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

// Doubles the extents about pixel (col, row), as exactly, up to the plane's
// edge: the widest window the renderer steps across, its corner differences
// within 32 bits, so that the pixel grid from the corners never wraps. The
// last zoom goes as far as the edge; from there, nothing.
std::optional<View> ZoomedOut(const View& view, int col, int row);

// The same two zooms about the view's centre, which stays where it is to
// half a raw unit.
std::optional<View> ZoomedInAtCentre(const View& view);
std::optional<View> ZoomedOutAtCentre(const View& view);

// Where zooming out stops (the longer extent is the widest there is), and
// where zooming in stops; false for plasma, which has no plane.
bool AtPlaneEdge(const View& view);
bool AtZoomLimit(const View& view);

// The view a box drawn over the picture zooms to, the box given by two
// opposite pixels in either order: its centre is the box's centre (the mean
// of those pixels' plane points) to the nearest raw unit, and its extents
// are the smallest in the program's own window shape that cover the box, but
// never below the zoom limit nor past the plane's edge.
View ZoomedToBox(const View& view, int col0, int row0, int col1, int row1);

// The view whose picture is this one's moved right by dx and down by dy
// pixels, as far as the 32-bit range lets it go.
View Panned(const View& view, int dx, int dy);

// How far the view is zoomed into its program's own view, as a person reads
// it: "1", "2", "52428", "0.25", "1/128".
std::string ZoomFactorText(const View& view);
