/*
 * Changes the view shown and keeps what is needed to return. Moves run through MoveKeeping, which
 * closes a drag, clears the last refusal and pushes the old view on Earlier; DragBy and GoBack set
 * Current themselves. Zooms is a second, shorter memory that lets ZoomOut undo ZoomIn exactly, and
 * a move of another kind empties it.
 */
#include "tools/view/Navigation.h"

#include <algorithm>
#include <bit>

#include "tools/view/ViewMoves.h"

namespace {

constexpr std::string_view NoPlane = "plasma has no plane to zoom";
constexpr std::string_view ZoomLimitReached = "zooming in stops here: a step between pixels would fall below one raw unit";

// Moves to next, keeping the zooms made so far only when asked to.
void MoveKeeping(Navigation& nav, const View& next, bool keepZooms) {
    // The drag closes while Current is still where it ended, so its start goes on Earlier before
    // the view that this move leaves.
    EndDrag(nav);
    nav.AtZoomLimit = false;
    nav.Refused = {};
    if (!keepZooms) nav.Zooms.clear();
    if (next == nav.Current) return;
    nav.Earlier.push_back(nav.Current);
    nav.Current = next;
}

}  // namespace

void MoveTo(Navigation& nav, const View& next) { MoveKeeping(nav, next, false); }

Navigation NavigationFrom(const View& start) {
    Navigation nav;
    nav.Current = start;
    return nav;
}

namespace {

std::optional<View> ZoomedInAt(const View& view, ZoomPlace place) {
    return place.Centre ? ZoomedInAtCentre(view) : ZoomedIn(view, place.Col, place.Row);
}

std::optional<View> ZoomedOutAt(const View& view, ZoomPlace place) {
    return place.Centre ? ZoomedOutAtCentre(view) : ZoomedOut(view, place.Col, place.Row);
}

void ZoomIn(Navigation& nav, ZoomPlace place) {
    if (!HasPlane(nav.Current.Program)) {
        nav.Refused = NoPlane;
        return;
    }
    auto zoomed = ZoomedInAt(nav.Current, place);
    if (!zoomed) {
        EndDrag(nav);
        nav.AtZoomLimit = true;
        nav.Refused = ZoomLimitReached;
        return;
    }
    if (nav.DeepenWithZoom) zoomed->Cap = std::max(zoomed->Cap, CapForZoom(*zoomed));
    const View before = nav.Current;
    MoveKeeping(nav, *zoomed, true);
    nav.Zooms.push_back({before, *zoomed, place});
}

// A zoom out where the last zoom in was made returns to the view before it.
void ZoomOut(Navigation& nav, ZoomPlace place) {
    if (!HasPlane(nav.Current.Program)) {
        nav.Refused = NoPlane;
        return;
    }
    if (!nav.Zooms.empty()) {
        const ZoomMade last = nav.Zooms.back();
        // After must match so that Before really is the view one zoom back, and Place so that the
        // same point is meant. Before also gives back the cap that DeepenWithZoom raised.
        if (last.After == nav.Current && last.Place == place) {
            nav.Zooms.pop_back();
            MoveKeeping(nav, last.Before, true);
            return;
        }
    }
    if (const auto zoomed = ZoomedOutAt(nav.Current, place)) {
        MoveTo(nav, *zoomed);
    } else {
        // Moving to the view itself adds no step, but ends a drag and forgets the zooms. It clears
        // Refused too, so the reason is set after it.
        MoveTo(nav, nav.Current);
        nav.Refused = "zooming out stops at the plane's edge: a wider window would not fit 32 bits";
    }
}

}  // namespace

void ZoomInAt(Navigation& nav, int col, int row) { ZoomIn(nav, {col, row, false}); }
void ZoomOutAt(Navigation& nav, int col, int row) { ZoomOut(nav, {col, row, false}); }
void ZoomInAtCentre(Navigation& nav) { ZoomIn(nav, {0, 0, true}); }
void ZoomOutAtCentre(Navigation& nav) { ZoomOut(nav, {0, 0, true}); }

void ZoomToBox(Navigation& nav, int col0, int row0, int col1, int row1) {
    if (!HasPlane(nav.Current.Program)) {
        nav.Refused = NoPlane;
        return;
    }
    const View zoomed = ZoomedToBox(nav.Current, col0, row0, col1, row1);
    if (zoomed == nav.Current && AtZoomLimit(zoomed)) {
        nav.AtZoomLimit = true;
        nav.Refused = ZoomLimitReached;
        return;
    }
    MoveTo(nav, zoomed);
}

void PanBy(Navigation& nav, int dx, int dy) {
    if (HasPlane(nav.Current.Program)) MoveTo(nav, Panned(nav.Current, dx, dy));
}

void DragBy(Navigation& nav, int dx, int dy) {
    if (!HasPlane(nav.Current.Program)) return;
    if (!nav.DragStart) {
        nav.DragStart = nav.Current;
        nav.Zooms.clear();
        nav.AtZoomLimit = false;
    }
    // Counted from DragStart, not Current: calls with dx 10 and then 25 leave the picture moved by
    // 25, not 35.
    nav.Current = Panned(*nav.DragStart, dx, dy);
}

void EndDrag(Navigation& nav) {
    if (!nav.DragStart) return;
    if (*nav.DragStart != nav.Current) nav.Earlier.push_back(*nav.DragStart);
    nav.DragStart.reset();
}

void GoBack(Navigation& nav) {
    // Ending the drag first makes it the step undone: dragged from A to B, A is pushed here and
    // taken off again below.
    EndDrag(nav);
    nav.AtZoomLimit = false;
    nav.Zooms.clear();
    nav.Refused = {};
    if (nav.Earlier.empty()) {
        nav.Refused = "this is the first view: there is none before it to go back to";
        return;
    }
    nav.Current = nav.Earlier.back();
    nav.Earlier.pop_back();
}

void NextCloud(Navigation& nav) {
    if (HasPlane(nav.Current.Program) || nav.Current.Cloud >= MaxCloud) return;
    View next = nav.Current;
    ++next.Cloud;
    MoveTo(nav, next);
}

void ScaleCap(Navigation& nav, bool deeper) {
    if (!HasPlane(nav.Current.Program)) {
        nav.Refused = "plasma has no step cap";
        return;
    }
    View next = nav.Current;
    // The clamp makes doubling and halving uneven at the ends: 40000 doubled is held at 65535,
    // which halves to 32767.
    next.Cap = std::clamp(deeper ? next.Cap * 2 : next.Cap / 2, MinStepCap, MaxStepCap);
    if (next.Cap == nav.Current.Cap) {
        nav.Refused = deeper ? "the step cap is already the most, 65535" : "the step cap is already the least, 2";
        return;
    }
    MoveTo(nav, next);
}

int CapForZoom(const View& view) {
    // The whole-number zoom, then its base-2 logarithm rounded down: 8 times narrower has bit
    // width 4, so 3 halvings and 65 * 4 = 260 steps. A view wider than the own one divides to 0,
    // lifted to 1 for no halvings.
    const auto zoom = static_cast<std::uint64_t>(ViewWidth(OwnView(view.Program)) / ViewWidth(view));
    const int halvings = std::bit_width(std::max<std::uint64_t>(zoom, 1)) - 1;
    return std::min(MaxStepCap, MaxMapSteps * (1 + halvings));
}
