/*
 * Applies one action at a time to an explorer: its view history, colour cycling, queued saves and
 * messages. Do handles colour, save and copy actions itself and lets the rest move the navigation,
 * then compares the view before and after to keep the scheme in step and ask for a recolouring.
 * The palette's turning is kept apart from the navigation, in OpenedRotation and Cycle. A queued
 * save waits until it is taken for a drawing of the same counts and size, or dropped.
 */
#include "tools/view/Explorer.h"

#include <algorithm>
#include <utility>

#include "tools/view/Canvas.h"
#include "tools/view/WindowTitle.h"

namespace {

// An arrow key moves the picture by an eighth of the screen.
constexpr int PanColumns = ScreenWidth / 8;
constexpr int PanRows = ScreenHeight / 8;

// The own view of that program, taken round the list, in the scheme of the
// escape-time programs where it has a plane.
void ShowOwnView(Explorer& e, int program) {
    // A remainder keeps its sign in C++: one before program 0 is -1, which adding ProgramCount
    // turns into the last program.
    View own = OwnView((program % ProgramCount + ProgramCount) % ProgramCount);
    if (HasPlane(own.Program)) own.Colours = e.Scheme;
    MoveTo(e.Nav, own);
}

void NextScheme(Explorer& e) {
    if (!HasPlane(e.Nav.Current.Program)) {
        e.Nav.Refused = "plasma keeps its own colours";
        return;
    }
    View next = e.Nav.Current;
    next.Colours = NextScheme(e.Scheme);
    MoveTo(e.Nav, next);
}

void Move(Explorer& e, const Action& a) {
    Navigation& nav = e.Nav;
    const int program = nav.Current.Program;
    switch (a.What) {
        case Act::ZoomInAt: ZoomInAt(nav, a.Col, a.Row); break;
        case Act::ZoomOutAt: ZoomOutAt(nav, a.Col, a.Row); break;
        case Act::ZoomInAtCentre: ZoomInAtCentre(nav); break;
        case Act::ZoomOutAtCentre: ZoomOutAtCentre(nav); break;
        case Act::ZoomToBox: ZoomToBox(nav, a.Col, a.Row, a.ToCol, a.ToRow); break;
        case Act::DragBy: DragBy(nav, a.Col, a.Row); break;
        case Act::EndDrag: EndDrag(nav); break;
        case Act::PanLeft: PanBy(nav, PanColumns, 0); break;
        case Act::PanRight: PanBy(nav, -PanColumns, 0); break;
        case Act::PanUp: PanBy(nav, 0, PanRows); break;
        case Act::PanDown: PanBy(nav, 0, -PanRows); break;
        case Act::Back: GoBack(nav); break;
        case Act::OwnView: ShowOwnView(e, program); break;
        case Act::NextProgram: ShowOwnView(e, program + 1); break;
        case Act::PreviousProgram: ShowOwnView(e, program - 1); break;
        // Col carries a program index here, not a column: key 1 sends 0 and key 0 sends 9.
        case Act::Program: ShowOwnView(e, a.Col); break;
        case Act::Plasma: ShowOwnView(e, *ProgramIndexNamed("plasma")); break;
        case Act::NextCloud: NextCloud(nav); break;
        case Act::LowerCap: ScaleCap(nav, false); break;
        case Act::RaiseCap: ScaleCap(nav, true); break;
        case Act::NextScheme: NextScheme(e); break;
        default: break;
    }
}

void ChangeColours(Explorer& e, Act act) {
    if (act == Act::PauseColours) e.Cycle.Paused = !e.Cycle.Paused;
    if (act == Act::SlowerColours) ChangeSpeed(e.Cycle, -1);
    if (act == Act::FasterColours) ChangeSpeed(e.Cycle, 1);
    e.Message = ColourSpeedText(e.Cycle);
    e.Refusal = false;
}

}  // namespace

Explorer ExplorerFrom(const View& start) {
    Explorer e;
    View view = start;
    // The rotation is taken out of the view, so that views compare equal however far their colours
    // were turned.
    e.OpenedRotation = std::exchange(view.Rotation, std::uint8_t{0});
    e.Nav = NavigationFrom(view);
    if (HasPlane(view.Program)) e.Scheme = view.Colours;
    e.Cycle.Colours = RotatedColours(e.Cycle.Colours, e.OpenedRotation);
    e.Cycle.Rotation = e.OpenedRotation;
    return e;
}

// True only when the explorer was replaced, its history and queued saves with it; stepping back,
// or showing the view already, gives false.
bool OpenView(Explorer& e, const View& view) {
    View unturned = view;
    unturned.Rotation = 0;
    if (!e.Nav.Earlier.empty() && e.Nav.Earlier.back() == unturned) {
        Do(e, {Act::Back});
        return false;
    }
    if (view == ShownView(e)) return false;
    // The cycling keeps its speed and pause.
    Explorer opened = ExplorerFrom(view);
    opened.Cycle.Speed = e.Cycle.Speed;
    opened.Cycle.Paused = e.Cycle.Paused;
    e = std::move(opened);
    return true;
}

void Do(Explorer& e, const Action& action) {
    const View before = e.Nav.Current;
    switch (action.What) {
        case Act::PauseColours:
        case Act::SlowerColours:
        case Act::FasterColours: ChangeColours(e, action.What); return;
        case Act::Save: {
            const Raster size = action.Col > 0 ? Raster{action.Col, action.Row} : ScreenRaster;
            // The save fixes the rotation of this moment, while the counted view it waits for
            // ignores colours, so a later change of scheme does not lose it.
            e.Saves.push_back({SavedView(e), CountedView(e.Nav.Current), size});
            return;
        }
        case Act::Copy: e.CopyAsked = true; return;
        default: Move(e, action);
    }
    if (!e.Nav.Refused.empty()) {
        e.Message = std::string(e.Nav.Refused);
        e.Refusal = true;
        // Cleared so that the next action does not report it again.
        e.Nav.Refused = {};
    }
    const View& now = e.Nav.Current;
    if (now == before) return;
    e.OpenedRotation = 0;
    // Plasma leaves e.Scheme alone, so the scheme chosen before it is back when an escape-time
    // program follows.
    if (HasPlane(now.Program)) e.Scheme = now.Colours;
    if (SchemeOf(now) != SchemeOf(before)) e.Recolour = true;
}

void JoinLastMove(Explorer& e) {
    // Without the view before the last move, the next Back undoes that move and the one before it
    // together.
    if (!e.Nav.Earlier.empty()) e.Nav.Earlier.pop_back();
}

int AtRetrace(Explorer& e) { return AtRetrace(e.Cycle); }

ColourScheme SchemeOf(const View& view) { return HasPlane(view.Program) ? view.Colours : ColourScheme::Ramp; }

View ShownView(const Explorer& e) {
    View shown = e.Nav.Current;
    shown.Rotation = e.OpenedRotation;
    return shown;
}

View SavedView(const Explorer& e) {
    View saved = e.Nav.Current;
    saved.Colours = SchemeOf(saved);
    // Opened at rotation 10 and cycled on to 40, ShownView still gives 10 and this gives 40.
    saved.Rotation = e.Cycle.Rotation;
    return saved;
}

View CountedView(View view) {
    view.Colours = ColourScheme::Ramp;
    view.Rotation = 0;
    return view;
}

std::vector<View> TakeSavesOf(Explorer& e, const View& counted, Raster size) {
    std::vector<View> taken;
    std::erase_if(e.Saves, [&](const SaveAsked& save) {
        // One drawing serves every save of the same counts and size, each with its own colours and
        // rotation.
        if (save.Of != counted || !SameSize(save.Size, size)) return false;
        taken.push_back(save.Saved);
        return true;
    });
    return taken;
}

std::vector<std::string_view> DropSavesNotFor(Explorer& e, const View& counted, Raster size) {
    std::vector<std::string_view> why;
    std::erase_if(e.Saves, [&](const SaveAsked& save) {
        if (save.Of == counted && SameSize(save.Size, size)) return false;
        why.push_back(save.Of != counted ? "the view changed before its drawing was finished"
                                         : "the size changed before its drawing was finished");
        return true;
    });
    return why;
}

void ColourPicture(Explorer& e, std::span<const std::uint8_t> picture) {
    // The scheme's palette comes unturned; applying the cycle's rotation keeps the colours from
    // jumping back.
    e.Cycle.Colours = RotatedColours(SchemeColours(SchemeOf(e.Nav.Current), picture), e.Cycle.Rotation);
    e.Recolour = false;
}

void DrawingFinished(Explorer& e) {
    // Stretch alone depends on which indices the picture uses, and these are settled only once the
    // drawing is complete.
    if (SchemeOf(e.Nav.Current) == ColourScheme::Stretch) e.Recolour = true;
}
