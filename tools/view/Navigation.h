#pragma once
// Where a person roams: the view shown, the views before it (for going
// back), and the zooms since the last other move, so that zooming out where
// one zoomed in returns to the earlier view exactly, although halving the
// extents drops their low bits.

#include <optional>
#include <string_view>
#include <vector>

#include "tools/view/View.h"

// Where a zoom is made: about a pixel, or about the view's centre.
struct ZoomPlace {
    int Col = 0;
    int Row = 0;
    bool Centre = false;
    friend bool operator==(const ZoomPlace&, const ZoomPlace&) = default;
};

struct ZoomMade {
    View Before;
    View After;
    ZoomPlace Place;
};

struct Navigation {
    View Current;
    std::vector<View> Earlier;  // the last is the one before Current
    std::vector<ZoomMade> Zooms;
    std::optional<View> DragStart;
    bool AtZoomLimit = false;  // the last zoom in was refused there
    bool DeepenWithZoom = false;  // a zoom in raises the step cap to at least CapForZoom
    std::string_view Refused;  // why the last zoom or GoBack did nothing, for the person to be told
};

Navigation NavigationFrom(const View& start);

// Every move but the drag is one step back for GoBack; a move that leaves the
// view as it was is none. A zoom or GoBack that cannot be made says why in
// Refused, which any other move clears.
void ZoomInAt(Navigation& nav, int col, int row);
void ZoomOutAt(Navigation& nav, int col, int row);
// The same about the view's centre, as the zoom keys zoom.
void ZoomInAtCentre(Navigation& nav);
void ZoomOutAtCentre(Navigation& nav);
// Zooms to the box between those pixels (ZoomedToBox).
void ZoomToBox(Navigation& nav, int col0, int row0, int col1, int row1);
void PanBy(Navigation& nav, int dx, int dy);
// A drag moves the picture by the pointer's whole distance from where it
// started, and is one step back however long it lasts.
void DragBy(Navigation& nav, int dx, int dy);
void EndDrag(Navigation& nav);
void GoBack(Navigation& nav);
// A move to that view: another program's, another cap or other colours.
void MoveTo(Navigation& nav, const View& next);
// plasma: the cloud after the current one.
void NextCloud(Navigation& nav);
// The step cap doubled or halved, within MinStepCap and MaxStepCap.
void ScaleCap(Navigation& nav, bool deeper);

// The cap a zoom in gives where the cap deepens with the zoom: the
// programs' own 65 steps more for each halving of the own view's width.
int CapForZoom(const View& view);
