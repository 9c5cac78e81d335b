// The page's explorer: explore's own (tools/view/Explorer.h) and the drawing
// of a view's rows, compiled to WebAssembly. The page's own instance roams
// (its keys and gestures) and cycles the colours; each drawing worker has an
// instance of its own that counts the rows of the view it is handed, as
// snapshot counts them. Texts and pictures are handed back as pointers into
// the instance's memory, valid until the next call.

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "machine/DacTo8Bits.h"
#include "machine/Headless.h"
#include "machine/RetraceClock.h"
#include "render/RenderPlane.h"
#include "tools/view/CloudDrawing.h"
#include "tools/view/ExploreKeys.h"
#include "tools/view/Explorer.h"
#include "tools/view/ViewLine.h"
#include "tools/view/ViewMoves.h"
#include "web/IndexedPng.h"

namespace {

Explorer Roaming = ExplorerFrom(OwnView(0));
std::uint64_t Rotations = 0;  // since the ramp: the opened line's rotation, then the cycle's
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

IndexedImage DrawnImage() { return {DrawnPicture, DrawnSize.Width, DrawnSize.Height}; }

Enlargement EnlargementOf(int scale, int aspect) { return {.Scale = std::clamp(scale, 1, MaxScale), .Aspect = aspect != 0}; }

// The colours a saved view's line names for its picture.
DacTable ColoursOf(const View& saved, std::span<const std::uint8_t> picture) {
    return RotatedColours(SchemeColours(saved.Colours, picture), saved.Rotation);
}

const char* Handed(std::string text) {
    Text = std::move(text);
    return Text.c_str();
}

// What a key asks of the page.
enum class KeyAnswer : int {
    NotAKey = 0,  // the browser's to answer
    Done = 1,     // the page follows the view and says the message
    ShowHelp = 2,
    GoBack = 3,   // through the browser's history, which opens the view before
    SavePng = 4,
    CopyLink = 5,
};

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
    const View& view = *parsed.Parsed;
    // A line opened afresh: its colours, turning from its rotation.
    if (!Opened) Roaming = ExplorerFrom(view);
    if (!std::exchange(Opened, true) || OpenView(Roaming, view)) Rotations = view.Rotation;
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* WebProblem() { return Problem.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* WebViewLine() { return Handed(ViewLine(ShownView(Roaming))); }
// The picture shown, at the rotation shown: what Copy link carries.
EMSCRIPTEN_KEEPALIVE const char* WebSaveLine() { return Handed(ViewLine(SavedView(Roaming))); }
// The line the workers count: the colours take no part.
EMSCRIPTEN_KEEPALIVE const char* WebCountedLine() { return Handed(ViewLine(CountedView(Roaming.Nav.Current))); }
EMSCRIPTEN_KEEPALIVE const char* WebProgramName() { return Handed(std::string(ProgramNameOf(Roaming.Nav.Current.Program))); }
EMSCRIPTEN_KEEPALIVE int WebHasPlane() { return HasPlane(Roaming.Nav.Current.Program) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int WebAtZoomLimit() { return Roaming.Nav.AtZoomLimit ? 1 : 0; }
// The help's rows: the keys, a tab, what they do; a line each.
EMSCRIPTEN_KEEPALIVE const char* WebKeysTable() { return Handed(PageKeysTable()); }
EMSCRIPTEN_KEEPALIVE const char* WebZoomText() {
    const View& view = Roaming.Nav.Current;
    if (!HasPlane(view.Program)) return Handed("cloud " + std::to_string(view.Cloud));
    return Handed("zoom " + ZoomFactorText(view) + ", cap " + std::to_string(view.Cap) + ", colours " + std::string(NameOf(view.Colours)));
}
// The screen's size is the plain name, as explore's; others say theirs.
EMSCRIPTEN_KEEPALIVE const char* WebPictureName(int scale, int aspect) {
    const Enlargement enlargement = EnlargementOf(scale, aspect);
    std::string name = PictureFileStem(Roaming.Nav.Current);
    if (enlargement.Scale != 1 || enlargement.Aspect) {
        const IndexedImage screen(Picture);
        name += "-" + std::to_string(OutputWidth(enlargement, screen)) + "x" + std::to_string(OutputHeight(enlargement, screen));
    }
    return Handed(name + ".png");
}

// What the last act asked to be said, once; empty for nothing.
EMSCRIPTEN_KEEPALIVE const char* WebMessage() { return Handed(std::exchange(Roaming.Message, {})); }

// A key pressed (KeyboardEvent.key), with Shift or not, held or not: done
// here, or a KeyAnswer of what the page is to do.
EMSCRIPTEN_KEEPALIVE int WebKey(const char* key, int shift, int repeat) {
    const auto answer = [](KeyAnswer a) { return static_cast<int>(a); };
    const std::optional<Action> action = ActionOfKey(key, shift != 0);
    if (!action || action->What == Act::Status || action->What == Act::OwnResolution) return answer(KeyAnswer::NotAKey);
    if (repeat != 0 && ActsOnce(action->What)) return answer(KeyAnswer::Done);
    if (action->What == Act::Help) return answer(KeyAnswer::ShowHelp);
    if (action->What == Act::Back) return answer(KeyAnswer::GoBack);
    const std::size_t saves = Roaming.Saves.size();
    Do(Roaming, *action);
    if (Roaming.Saves.size() > saves) return answer(KeyAnswer::SavePng);
    return answer(std::exchange(Roaming.CopyAsked, false) ? KeyAnswer::CopyLink : KeyAnswer::Done);
}
// Save PNG: a save of the picture shown, as S asks for one.
EMSCRIPTEN_KEEPALIVE void WebSave() { Do(Roaming, {Act::Save}); }
// The lines of the saves of the view shown, a line each, taken out: its
// picture is drawn.
EMSCRIPTEN_KEEPALIVE const char* WebTakeSaves() {
    std::string lines;
    for (const View& saved : TakeSavesOf(Roaming, CountedView(Roaming.Nav.Current), ScreenRaster)) lines += ViewLine(saved) + "\n";
    return Handed(lines);
}
// The saves of another view dropped (all of them, leaving), and why; empty
// when none was.
EMSCRIPTEN_KEEPALIVE const char* WebDropSaves(int all) {
    if (all != 0) Roaming.Saves.clear();
    const auto why = DropSavesNotFor(Roaming, CountedView(Roaming.Nav.Current), ScreenRaster);
    return Handed(why.empty() ? std::string() : std::string(why.front()));
}
// The gestures, about the picture's pixel (col, row).
EMSCRIPTEN_KEEPALIVE void WebZoomIn(int col, int row) { Do(Roaming, {Act::ZoomInAt, col, row}); }
EMSCRIPTEN_KEEPALIVE void WebZoomOut(int col, int row) { Do(Roaming, {Act::ZoomOutAt, col, row}); }
EMSCRIPTEN_KEEPALIVE void WebDrag(int dx, int dy) { Do(Roaming, {Act::DragBy, dx, dy}); }
EMSCRIPTEN_KEEPALIVE void WebEndDrag() { Do(Roaming, {Act::EndDrag}); }
// The last move and the one before it are one step back: a held key's
// repeats, and moves made faster than the address follows them.
EMSCRIPTEN_KEEPALIVE void WebJoinLastMove() { JoinLastMove(Roaming); }

// The colours as explore cycles them, a retrace at a time.
EMSCRIPTEN_KEEPALIVE void WebAtRetrace() { Rotations += static_cast<std::uint64_t>(AtRetrace(Roaming)); }
EMSCRIPTEN_KEEPALIVE double WebRetraceMilliseconds() {
    return std::chrono::duration<double, std::milli>(RetraceFramePeriod).count();
}
EMSCRIPTEN_KEEPALIVE double WebRotations() { return static_cast<double>(Rotations); }
// The colours of the view's scheme for the picture in WebPictureBuffer (the
// stretch looks at it), at the cycle's rotation.
EMSCRIPTEN_KEEPALIVE void WebColourPicture() { ColourPicture(Roaming, Picture); }
// 256 colours, three bytes each, the DAC's components widened to 8 bits.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* WebPalette() {
    const DacTable& colours = Roaming.Cycle.Colours;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        PaletteRgb[3 * i] = DacComponentTo8Bits(colours[i].Red);
        PaletteRgb[3 * i + 1] = DacComponentTo8Bits(colours[i].Green);
        PaletteRgb[3 * i + 2] = DacComponentTo8Bits(colours[i].Blue);
    }
    return PaletteRgb.data();
}

// A finished picture's indexed PNG, enlarged as snapshot's --scale and
// --aspect: the page puts the indices in WebPictureBuffer and takes the
// WebPngRows (WebPngRowsSize bytes) and the WebPngHead of the line saved;
// it deflates the rows into WebDeflatedRows(size), then takes the WebPngTail.
// Each part is WebPngSize bytes.
EMSCRIPTEN_KEEPALIVE std::uint8_t* WebPictureBuffer() { return Picture.data(); }
EMSCRIPTEN_KEEPALIVE const std::uint8_t* WebPngRows(int scale, int aspect) {
    Rows = UnfilteredRows(Picture, EnlargementOf(scale, aspect));
    return Rows.data();
}
EMSCRIPTEN_KEEPALIVE int WebPngRowsSize() { return static_cast<int>(Rows.size()); }
EMSCRIPTEN_KEEPALIVE const std::uint8_t* WebPngHead(const char* line, int scale, int aspect) {
    const ParsedView parsed = ParseViewLine(line);
    if (!parsed.Parsed) return nullptr;
    Png = PngHead(ColoursOf(*parsed.Parsed, Picture), Picture, EnlargementOf(scale, aspect), line);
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
// takes the line saved and the file's name, puts the counted rows in
// WebDrawnPictureBuffer, then takes the WebDrawnPngRows and the
// WebDrawnPngHead of that line, whose colours are its scheme's for that
// picture, and goes on as above.
EMSCRIPTEN_KEEPALIVE const char* WebDrawnPictureName(int width, int height) {
    return Handed(PictureFileStem(Roaming.Nav.Current) + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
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
    Png = PngHead(ColoursOf(*parsed.Parsed, DrawnPicture), DrawnImage(), Enlargement{}, line);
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
