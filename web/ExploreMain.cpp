// The page's explorer: explore's view model, its palette cycle and the
// drawing of a view's rows, compiled to WebAssembly. The page's own instance
// roams (the Web* moves) and cycles the colours; each drawing worker has an
// instance of its own that counts the rows of the view it is handed, as
// snapshot counts them. Texts and pictures are handed back as pointers into
// the instance's memory, valid until the next call.

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "machine/DacTo8Bits.h"
#include "machine/Headless.h"
#include "machine/RetraceClock.h"
#include "tools/view/PaletteCycle.h"
#include "render/RenderPlane.h"
#include "tools/view/CloudDrawing.h"
#include "tools/view/Navigation.h"
#include "tools/view/ViewLine.h"
#include "tools/view/ViewMoves.h"
#include "web/IndexedPng.h"

namespace {

Navigation Roaming = NavigationFrom(OwnView(0));
PaletteCycle Cycle = RampCycle();
std::uint64_t Rotations = 0;  // since the ramp: the opened line's rotation, then the cycle's
ColourScheme Scheme = ColourScheme::Ramp;  // the escape-time programs' colours, kept across programs
// The views roamed carry no rotation: the colours turn 70 times a second, so
// the line shown names only the rotation a link opened with, until a move.
std::uint8_t OpenedRotation = 0;
bool Opened = false;  // a line has been opened
std::string Text;
std::string Problem;

View Counted = OwnView(0);  // the view a worker counts rows of
std::vector<std::uint8_t> Row;
ScreenIndices Cloud{};
ScreenIndices Picture{};
std::array<std::uint8_t, 256 * 3> PaletteRgb{};
// A picture drawn at a size of its own for saving, and its size.
std::vector<std::uint8_t> DrawnPicture;
Raster DrawnSize{};
PngBytes Rows;
PngBytes DeflatedRows;
PngBytes Png;

// The view as saved: at the rotation of the colours shown.
View SavedView() {
    View saved = Roaming.Current;
    saved.Rotation = Cycle.Rotation;
    return saved;
}

IndexedImage DrawnImage() { return {DrawnPicture, DrawnSize.Width, DrawnSize.Height}; }

Enlargement EnlargementOf(int scale, int aspect) { return {.Scale = std::clamp(scale, 1, MaxScale), .Aspect = aspect != 0}; }

const char* Handed(std::string text) {
    Text = std::move(text);
    return Text.c_str();
}

template <class Move>
void Roam(Move&& move) {
    const View before = Roaming.Current;
    move();
    if (Roaming.Current != before) OpenedRotation = 0;
}

// A move of the page's own, as the view model's moves are made: one entry
// back unless it leaves the view as it was.
void MoveTo(const View& next) {
    EndDrag(Roaming);
    Roaming.AtZoomLimit = false;
    Roaming.Refused = {};
    Roaming.Zooms.clear();
    if (next == Roaming.Current) return;
    Roaming.Earlier.push_back(Roaming.Current);
    Roaming.Current = next;
    OpenedRotation = 0;
}

}  // namespace

extern "C" {

// The view a line names, as the one shown: going back to the view before it
// when it is that one (Back in the browser), else starting afresh from it.
// 0 when the line names no sound view; WebProblem says why.
EMSCRIPTEN_KEEPALIVE int WebGoTo(const char* line) {
    const ParsedView parsed = ParseViewLine(line);
    if (!parsed.Parsed) {
        Problem = parsed.Problem;
        return 0;
    }
    View view = *parsed.Parsed;
    const std::uint8_t rotation = std::exchange(view.Rotation, std::uint8_t{0});
    if (!Roaming.Earlier.empty() && Roaming.Earlier.back() == view) {
        GoBack(Roaming);
        OpenedRotation = 0;
    } else if (!Opened || view != Roaming.Current) {
        // A line opened afresh: its colours, turning from its rotation.
        Roaming = NavigationFrom(view);
        Cycle.Rotation = rotation;
        Rotations = rotation;
        OpenedRotation = rotation;
        Opened = true;
    }
    if (HasPlane(Roaming.Current.Program)) Scheme = Roaming.Current.Colours;
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* WebProblem() { return Problem.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* WebViewLine() {
    View shown = Roaming.Current;
    shown.Rotation = OpenedRotation;
    return Handed(ViewLine(shown));
}
// The line the workers count: the colours take no part.
EMSCRIPTEN_KEEPALIVE const char* WebCountedLine() {
    View counted = Roaming.Current;
    counted.Colours = ColourScheme::Ramp;
    return Handed(ViewLine(counted));
}
EMSCRIPTEN_KEEPALIVE const char* WebProgramName() { return Handed(std::string(ProgramNameOf(Roaming.Current.Program))); }
EMSCRIPTEN_KEEPALIVE int WebProgram() { return Roaming.Current.Program; }
EMSCRIPTEN_KEEPALIVE int WebProgramCount() { return ProgramCount; }
EMSCRIPTEN_KEEPALIVE int WebPlasma() { return *ProgramIndexNamed("plasma"); }
EMSCRIPTEN_KEEPALIVE int WebHasPlane() { return HasPlane(Roaming.Current.Program) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int WebAtZoomLimit() { return Roaming.AtZoomLimit ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const char* WebZoomText() {
    const View& view = Roaming.Current;
    if (!HasPlane(view.Program)) return Handed("cloud " + std::to_string(view.Cloud));
    return Handed("zoom " + ZoomFactorText(view) + ", cap " + std::to_string(view.Cap) + ", colours " + std::string(NameOf(view.Colours)));
}
// The screen's size is the plain name, as explore's; others say theirs.
EMSCRIPTEN_KEEPALIVE const char* WebPictureName(int scale, int aspect) {
    const Enlargement enlargement = EnlargementOf(scale, aspect);
    std::string name = PictureFileStem(Roaming.Current);
    if (enlargement.Scale != 1 || enlargement.Aspect) {
        const IndexedImage screen(Picture);
        name += "-" + std::to_string(OutputWidth(enlargement, screen)) + "x" + std::to_string(OutputHeight(enlargement, screen));
    }
    return Handed(name + ".png");
}

// Why the last move did nothing, once; empty when it did something.
EMSCRIPTEN_KEEPALIVE const char* WebRefused() {
    const std::string_view refused = Roaming.Refused;
    Roaming.Refused = {};
    return Handed(std::string(refused));
}

EMSCRIPTEN_KEEPALIVE void WebZoomIn(int col, int row) { Roam([=] { ZoomInAt(Roaming, col, row); }); }
EMSCRIPTEN_KEEPALIVE void WebZoomOut(int col, int row) { Roam([=] { ZoomOutAt(Roaming, col, row); }); }
EMSCRIPTEN_KEEPALIVE void WebZoomInAtCentre() { Roam([] { ZoomInAtCentre(Roaming); }); }
EMSCRIPTEN_KEEPALIVE void WebZoomOutAtCentre() { Roam([] { ZoomOutAtCentre(Roaming); }); }
EMSCRIPTEN_KEEPALIVE void WebPan(int dx, int dy) { Roam([=] { PanBy(Roaming, dx, dy); }); }
EMSCRIPTEN_KEEPALIVE void WebDrag(int dx, int dy) { Roam([=] { DragBy(Roaming, dx, dy); }); }
EMSCRIPTEN_KEEPALIVE void WebEndDrag() { EndDrag(Roaming); }
// The last move and the one before it are one step back: a held key's
// repeats, and moves made faster than the address follows them.
EMSCRIPTEN_KEEPALIVE void WebJoinLastMove() {
    if (!Roaming.Earlier.empty()) Roaming.Earlier.pop_back();
}
EMSCRIPTEN_KEEPALIVE void WebNextCloud() { Roam([] { NextCloud(Roaming); }); }
EMSCRIPTEN_KEEPALIVE void WebScaleCap(int deeper) { Roam([=] { ScaleCap(Roaming, deeper != 0); }); }
EMSCRIPTEN_KEEPALIVE void WebNextScheme() {
    if (!HasPlane(Roaming.Current.Program)) {
        Roaming.Refused = "plasma keeps its own colours";
        return;
    }
    Scheme = NextScheme(Scheme);
    View next = Roaming.Current;
    next.Colours = Scheme;
    MoveTo(next);
}
// The own view of that program, taken round the list, in the colours shown
// where it has a plane.
EMSCRIPTEN_KEEPALIVE void WebOwnView(int program) {
    View own = OwnView((program % ProgramCount + ProgramCount) % ProgramCount);
    if (HasPlane(own.Program)) own.Colours = Scheme;
    MoveTo(own);
}

// The colours as explore cycles them: one retrace, a pause, a speed.
EMSCRIPTEN_KEEPALIVE void WebAtRetrace() { Rotations += static_cast<std::uint64_t>(AtRetrace(Cycle)); }
EMSCRIPTEN_KEEPALIVE double WebRetraceMilliseconds() {
    return std::chrono::duration<double, std::milli>(RetraceFramePeriod).count();
}
EMSCRIPTEN_KEEPALIVE void WebTogglePause() { Cycle.Paused = !Cycle.Paused; }
EMSCRIPTEN_KEEPALIVE void WebChangeSpeed(int by) { ChangeSpeed(Cycle, by); }
EMSCRIPTEN_KEEPALIVE double WebRotations() { return static_cast<double>(Rotations); }
// The colours of the view's scheme for the picture in WebPictureBuffer (the
// stretch looks at it), at the cycle's rotation.
EMSCRIPTEN_KEEPALIVE void WebColourPicture() {
    const ColourScheme scheme = HasPlane(Roaming.Current.Program) ? Roaming.Current.Colours : ColourScheme::Ramp;
    Cycle.Colours = RotatedColours(SchemeColours(scheme, Picture), Cycle.Rotation);
}
// 256 colours, three bytes each, the DAC's components widened to 8 bits.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* WebPalette() {
    for (std::size_t i = 0; i < Cycle.Colours.size(); ++i) {
        PaletteRgb[3 * i] = DacComponentTo8Bits(Cycle.Colours[i].Red);
        PaletteRgb[3 * i + 1] = DacComponentTo8Bits(Cycle.Colours[i].Green);
        PaletteRgb[3 * i + 2] = DacComponentTo8Bits(Cycle.Colours[i].Blue);
    }
    return PaletteRgb.data();
}

// A finished picture's indexed PNG, enlarged as snapshot's --scale and
// --aspect: the page puts the indices in WebPictureBuffer and takes the
// WebPngRows (WebPngRowsSize bytes) and the WebPngHead in the colours shown;
// it deflates the rows into WebDeflatedRows(size), then takes the WebPngTail.
// Each part is WebPngSize bytes.
EMSCRIPTEN_KEEPALIVE std::uint8_t* WebPictureBuffer() { return Picture.data(); }
EMSCRIPTEN_KEEPALIVE const std::uint8_t* WebPngRows(int scale, int aspect) {
    Rows = UnfilteredRows(Picture, EnlargementOf(scale, aspect));
    return Rows.data();
}
EMSCRIPTEN_KEEPALIVE int WebPngRowsSize() { return static_cast<int>(Rows.size()); }
EMSCRIPTEN_KEEPALIVE const std::uint8_t* WebPngHead(int scale, int aspect) {
    Png = PngHead(Cycle.Colours, Picture, EnlargementOf(scale, aspect), ViewLine(SavedView()));
    return Png.data();
}
EMSCRIPTEN_KEEPALIVE std::uint8_t* WebDeflatedRows(int size) {
    DeflatedRows.resize(static_cast<std::size_t>(size));
    return DeflatedRows.data();
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* WebPngTail() {
    Png = PngTail(DeflatedRows);
    return Png.data();
}
EMSCRIPTEN_KEEPALIVE int WebPngSize() { return static_cast<int>(Png.size()); }

// A view drawn at a size of its own, as snapshot's --size draws it: the page
// asks for the line to save (the view, at the rotation shown) and the file's
// name, puts the counted rows in WebDrawnPictureBuffer, then takes the
// WebDrawnPngRows and the WebDrawnPngHead of that line, whose colours are
// its scheme's for that picture, and goes on as above.
EMSCRIPTEN_KEEPALIVE const char* WebSaveLine() { return Handed(ViewLine(SavedView())); }
EMSCRIPTEN_KEEPALIVE const char* WebDrawnPictureName(int width, int height) {
    return Handed(PictureFileStem(Roaming.Current) + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
}
EMSCRIPTEN_KEEPALIVE std::uint8_t* WebDrawnPictureBuffer(int width, int height) {
    DrawnSize = {width, height};
    DrawnPicture.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return DrawnPicture.data();
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* WebDrawnPngRows() {
    Rows = UnfilteredRows(DrawnImage(), Enlargement{});
    return Rows.data();
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* WebDrawnPngHead(const char* line) {
    const ParsedView parsed = ParseViewLine(line);
    if (!parsed.Parsed) return nullptr;
    const View& view = *parsed.Parsed;
    const DacTable colours = RotatedColours(SchemeColours(view.Colours, DrawnPicture), view.Rotation);
    Png = PngHead(colours, DrawnImage(), Enlargement{}, line);
    return Png.data();
}

// A worker's side: the view to count, then its rows one by one, in a
// picture of width x height pixels (320x200 on the screen); plasma's cloud
// whole.
EMSCRIPTEN_KEEPALIVE int WebCountView(const char* line) {
    const ParsedView parsed = ParseViewLine(line);
    if (!parsed.Parsed) return 0;
    Counted = *parsed.Parsed;
    return 1;
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* WebCountRow(int row, int width, int height) {
    Row.resize(static_cast<std::size_t>(width));
    WithProgramAt(Counted.Program, [=]<class P>(std::type_identity<P>) {
        if constexpr (EscapeTimeProgram<P>) {
            CountRow<P>(DefOfView<P>(Counted), Raster{width, height}, row, Row);
        } else {
            static_cast<void>(row);
            static_cast<void>(height);
        }
    });
    return Row.data();
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* WebDrawCloud() {
    HeadlessReset();
    DrawCloudOnScreen(Counted.Cloud);
    Cloud = HeadlessVisibleScreen();
    return Cloud.data();
}

}  // extern "C"

int main() {
    FixMathInit();
    CxMathInit();
    return 0;
}
