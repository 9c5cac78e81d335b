#pragma once
// The explorer both faces run, the window and the page: where a person
// roams, the colours cycling, and what every key, button and gesture does.
// A face turns its input into Actions, draws the counted view it names,
// and does what the explorer asks: show a message, save, copy a line.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/view/Navigation.h"
#include "tools/view/PaletteCycle.h"

enum class Act : std::uint8_t {
    // Moves: each one step back, but the drag's own steps.
    ZoomInAt,   // about pixel (Col, Row)
    ZoomOutAt,  // about pixel (Col, Row)
    ZoomInAtCentre,
    ZoomOutAtCentre,
    ZoomToBox,  // the box from (Col, Row) to (ToCol, ToRow)
    DragBy,     // the pointer (Col, Row) pixels from where the drag began
    EndDrag,
    PanLeft,
    PanRight,
    PanUp,
    PanDown,
    Back,
    OwnView,
    NextProgram,
    PreviousProgram,
    Program,  // the own view of program Col, taken round the list
    Plasma,
    NextCloud,
    LowerCap,
    RaiseCap,
    NextScheme,
    // The colours' cycling.
    PauseColours,
    SlowerColours,
    FasterColours,
    // Asked of the face.
    Save,  // at the size (Col, Row) the view is drawn at; (0, 0) for the screen's
    Copy,
    // The face's own, listed so that every key has its act.
    Help,
    Status,
    OwnResolution,
    Fullscreen,
    Quit,
};

struct Action {
    Act What;
    int Col = 0;
    int Row = 0;
    int ToCol = 0;
    int ToRow = 0;
};

// A save asked for: the picture shown when S was pressed, as its line says
// it, of the view counted at the size drawn; made once that picture is drawn.
struct SaveAsked {
    View Saved;
    View Of;
    Raster Size;
};

struct Explorer {
    Navigation Nav;  // its views carry their colours, never their rotation
    PaletteCycle Cycle = RampCycle();
    // The escape-time programs' scheme, kept across programs and plasma.
    ColourScheme Scheme = ColourScheme::Ramp;
    // The rotation the first view opened with, named by the line shown until
    // the first move: the colours turn too fast for a line to follow them.
    std::uint8_t OpenedRotation = 0;
    bool Recolour = true;  // the colours are to be made again for the picture
    std::string Message;   // to be shown once; empty for none
    bool Refusal = false;  // the message says why an act did nothing
    std::vector<SaveAsked> Saves;  // in the order asked for, each S one
    bool CopyAsked = false;         // C: the line of the picture shown
};

// Starting at that view, its colours turning from its rotation.
Explorer ExplorerFrom(const View& start);

// A line opened on the page: Back when it names the view before, else a
// start afresh from it (true), unless it is the view shown.
bool OpenView(Explorer& explorer, const View& view);

// What a key, button or gesture does. The face's own acts do nothing here.
void Do(Explorer& explorer, const Action& action);

// The last move and the one before it become one step back (the page's
// held keys and moves faster than its address follows them).
void JoinLastMove(Explorer& explorer);

// The colours turned by one retrace; the rotations made.
int AtRetrace(Explorer& explorer);

// The scheme a view is shown in: plasma keeps its own colours.
ColourScheme SchemeOf(const View& view);

// The view as the line shown names it (the page's address): with its
// colours, and the rotation opened with until the first move.
View ShownView(const Explorer& explorer);
// The picture shown: the view, its colours and their rotation now; what S
// saves and C copies.
View SavedView(const Explorer& explorer);
// The view as it is counted: its colours take no part.
View CountedView(View view);

// The saves of the picture of that counted view at that size, taken out in
// the order asked for: it is drawn.
std::vector<View> TakeSavesOf(Explorer& explorer, const View& counted, Raster size);
// The saves of any other picture dropped: the view or its size moved on
// before it was drawn. Why, for each one dropped.
std::vector<std::string_view> DropSavesNotFor(Explorer& explorer, const View& counted, Raster size);

// The colours for a picture of these indices (the stretch looks at them),
// at the rotation shown.
void ColourPicture(Explorer& explorer, std::span<const std::uint8_t> picture);
// A drawing of the view shown has finished: the stretch follows it.
void DrawingFinished(Explorer& explorer);
