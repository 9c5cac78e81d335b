// Exploring on the page: a link with a view line shows snapshot's picture of
// that view, in its colours from its rotation on; the wheel, a drag, a double-click, a pinch, a one-finger pan and
// a double-tap each lead to the view explore's moves make, written in the
// address; Back returns to each view before exactly; Save PNG writes the
// picture snapshot writes. No load shows a console error or a failed request.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/web/WebPage.h"
#include "tools/image/PngWriter.h"
#include "tools/snapshot/ViewDrawing.h"
#include "tools/view/ExploreKeys.h"
#include "tools/view/ProgressiveDrawing.h"
#include "tools/view/ViewLine.h"
#include "tools/view/ViewMoves.h"

namespace {

using Json = nlohmann::json;

View ParsedOrThrow(const std::string& line) {
    const ParsedView parsed = ParseViewLine(line);
    if (!parsed.Parsed) throw std::runtime_error(line + ": " + parsed.Problem);
    return *parsed.Parsed;
}

// The view drawn as snapshot draws it, its palette rotated that many times
// (as a line's rotation, which counts them modulo 255).
ViewPicture DrawAsSnapshot(View view, std::uint64_t rotations, Raster size = ScreenRaster) {
    view.Rotation = static_cast<std::uint8_t>(rotations % 255);
    ViewPicture picture(size);
    WithProgramAt(view.Program, [&]<class P>(std::type_identity<P>) {
        WorkerPool oneThread(1);
        DrawView<P>(view, false, oneThread, picture);
    });
    return picture;
}

struct Point {
    double X;
    double Y;
};

class ExploreTest : public WebPageTest {
protected:
    // Waits until the picture of the view shown is finished.
    void WaitUntilDrawn() {
        ASSERT_TRUE(Page().WaitFor("fractals.phase === 'exploring' && fractals.view !== null && fractals.drawn === fractals.view",
                                   PatientWait))
            << "phase " << Phase() << ", view " << Page().Evaluate("fractals.view").dump();
    }

    std::string ShownLine() { return Page().Evaluate("fractals.view").get<std::string>(); }
    std::string Fragment() { return Page().Evaluate("decodeURIComponent(location.hash.slice(1))").get<std::string>(); }
    int HistoryLength() { return Page().Evaluate("history.length").get<int>(); }

    // The view shown and the address are that view's line: the address
    // follows the view within a few tenths of a second.
    void ExpectShown(const View& view, const std::string& after) {
        EXPECT_EQ(ShownLine(), ViewLine(view)) << after;
        Page().WaitFor("decodeURIComponent(location.hash.slice(1)) === " + Json(ViewLine(view)).dump(), std::chrono::seconds(5));
        EXPECT_EQ(Fragment(), ViewLine(view)) << after;
    }

    void ExpectCanvasIs(const View& view) {
        WaitUntilDrawn();
        const ShownScreen shown = ReadScreen();
        const ViewPicture drawn = DrawAsSnapshot(view, shown.Rotations);
        ScreenIndices indices;
        std::copy(drawn.Indices.begin(), drawn.Indices.end(), indices.begin());
        const RgbScreen expected = ThroughDac(indices, drawn.Colours);
        int differing = 0;
        for (int i = 0; i < ScreenBytes; ++i) differing += shown.Pixels[i] != expected[i] ? 1 : 0;
        EXPECT_EQ(differing, 0) << ViewLine(view) << " after " << shown.Rotations << " rotations";
    }

    void ExpectNoProblems() {
        for (const std::string& problem : Page().Problems()) ADD_FAILURE() << problem;
    }

    // The centre of a picture pixel, in the page's coordinates.
    Point PixelCentre(int col, int row) {
        const Json box = Page().Evaluate(
            "(() => { const b = document.getElementById('screen').getBoundingClientRect();"
            " return { left: b.left, top: b.top, width: b.width, height: b.height }; })()");
        return {box.at("left").get<double>() + (col + 0.5) * box.at("width").get<double>() / ScreenWidth,
                box.at("top").get<double>() + (row + 0.5) * box.at("height").get<double>() / ScreenHeight};
    }

    void Mouse(const std::string& type, Point at, const Json& more = Json::object()) {
        Json event{{"type", type}, {"x", at.X}, {"y", at.Y}};
        event.update(more);
        Page().Call("Input.dispatchMouseEvent", event);
    }

    void Wheel(int col, int row, double deltaY) {
        const Point at = PixelCentre(col, row);
        Mouse("mouseMoved", at);
        Mouse("mouseWheel", at, {{"deltaX", 0}, {"deltaY", deltaY}});
    }

    // Pressed on one pixel's centre, moved there through a few steps, released.
    void Drag(int fromCol, int fromRow, int toCol, int toRow) {
        const Point from = PixelCentre(fromCol, fromRow);
        const Point to = PixelCentre(toCol, toRow);
        Mouse("mouseMoved", from);
        Mouse("mousePressed", from, {{"button", "left"}, {"buttons", 1}, {"clickCount", 1}});
        for (int step = 1; step <= 4; ++step) {
            Mouse("mouseMoved", {from.X + (to.X - from.X) * step / 4, from.Y + (to.Y - from.Y) * step / 4},
                  {{"button", "left"}, {"buttons", 1}});
        }
        Mouse("mouseReleased", to, {{"button", "left"}, {"buttons", 0}, {"clickCount", 1}});
    }

    void DoubleClick(int col, int row) {
        const Point at = PixelCentre(col, row);
        Mouse("mouseMoved", at);
        for (const int count : {1, 2}) {
            Mouse("mousePressed", at, {{"button", "left"}, {"buttons", 1}, {"clickCount", count}});
            Mouse("mouseReleased", at, {{"button", "left"}, {"buttons", 0}, {"clickCount", count}});
        }
    }

    void Touch(const std::string& type, const std::vector<Point>& points) {
        Json touches = Json::array();
        for (std::size_t i = 0; i < points.size(); ++i) {
            touches.push_back({{"x", points[i].X}, {"y", points[i].Y}, {"id", static_cast<int>(i)}});
        }
        Page().Call("Input.dispatchTouchEvent", {{"type", type}, {"touchPoints", touches}});
    }

    void PressKey(const std::string& key) {
        if (key == " ") {
            Page().PressKey(" ", "Space", 32, " ");
        } else {
            Page().PressKey(key, key, key == "Backspace" ? 8 : 0);
        }
    }

    // After a move, the view it leads to once the page has taken it in.
    void ExpectStatusSays(const std::string& said) {
        EXPECT_TRUE(Page().WaitFor("document.getElementById('status').textContent.includes(" + Json(said).dump() + ")",
                                   std::chrono::seconds(10)))
            << Page().Evaluate("document.getElementById('status').textContent");
    }

    void WaitForView(const View& view) {
        EXPECT_TRUE(Page().WaitFor("fractals.view === " + Json(ViewLine(view)).dump(), std::chrono::seconds(30)))
            << "shown: " << ShownLine() << "\nwanted: " << ViewLine(view);
    }
};

TEST_F(ExploreTest, LinkWithAViewLineShowsSnapshotsPictureOfThatView) {
    // The colours held at the rotation the line opens with: no frame has
    // time pass.
    Page().Call("Page.addScriptToEvaluateOnNewDocument",
                {{"source", "const raf = window.requestAnimationFrame.bind(window);"
                            " window.requestAnimationFrame = (paint) => raf(() => paint(0));"}});
    // With the query, as many workers as asked for share the rows.
    const std::vector<std::pair<std::string, std::string>> links{
        {"zsqr:ffe00000,00200000:00200000,ffe00000", ""},
        {"acosz:centre=-0.3+0.4i:width=0.75", "workers=3"},
        {"plasma:cloud=3", "workers=1"},
        {"zsqr:cap=500:colours=fire:rotation=40", "workers=2"},
        {"zsqr:centre=-0.75+0.1i:width=0.5:colours=stretch:rotation=3", ""},
    };
    for (const auto& [line, query] : links) {
        Open(line, query);
        const View view = ParsedOrThrow(line);
        WaitUntilDrawn();
        EXPECT_EQ(ReadScreen().Rotations, view.Rotation) << line;
        // A typed view is written in the address as the line of its corners.
        ExpectShown(view, line);
        EXPECT_EQ(Page().Evaluate("document.getElementById('program-name').textContent"), std::string(ProgramNameOf(view.Program)));
        if (!query.empty()) {
            EXPECT_EQ(Page().Evaluate("fractals.workers"), std::stoi(query.substr(query.find('=') + 1)));
        }
        ExpectCanvasIs(view);
    }
    const auto& urls = Page().RequestedUrls();
    EXPECT_TRUE(std::any_of(urls.begin(), urls.end(), [](const std::string& url) { return url.ends_with("/explorer-simd.wasm"); }));
    // A line that names no sound view shows the list and says why.
    Open("zsqr:00200000,00200000:ffe00000,ffe00000");
    EXPECT_EQ(Phase(), "list");
    EXPECT_NE(Page().Evaluate("document.getElementById('notice').textContent").get<std::string>().find("reversed"),
              std::string::npos);
    ExpectNoProblems();
}

// Where WebAssembly SIMD does not validate, the page and its workers load the
// explorer without it, and draw the same picture.
TEST_F(ExploreTest, WithoutWebAssemblySimdTheOtherExplorerDrawsTheSameView) {
    Page().Call("Page.addScriptToEvaluateOnNewDocument", {{"source", "WebAssembly.validate = () => false;"}});
    const std::string line = "zsqr:centre=-0.75+0.1i:width=0.25";
    Open(line, "workers=2");
    ExpectCanvasIs(ParsedOrThrow(line));
    const auto& urls = Page().RequestedUrls();
    EXPECT_TRUE(std::any_of(urls.begin(), urls.end(), [](const std::string& url) { return url.ends_with("/explorer.wasm"); }));
    EXPECT_FALSE(std::any_of(urls.begin(), urls.end(), [](const std::string& url) { return url.ends_with("simd.wasm"); }));
    ExpectNoProblems();
}

// Coarse first: the rows of the 8x8 blocks, then those that halve them, down
// to single pixels, each row counted once, shared among all the workers.
TEST_F(ExploreTest, RowsAreHandedOutPassByPassAmongAllTheWorkers) {
    Page().Call("Page.addScriptToEvaluateOnNewDocument", {{"source", R"(
        window.handedOut = [];
        const post = Worker.prototype.postMessage;
        const numbers = new Map();
        Worker.prototype.postMessage = function (message, ...rest) {
            if (!numbers.has(this)) numbers.set(this, numbers.size);
            window.handedOut.push({ worker: numbers.get(this), rows: message.rows });
            return post.call(this, message, ...rest);
        };)"}});
    const std::string line = "zpow:centre=-0.4+0.6i:width=0.5";
    Open(line, "workers=3");
    WaitUntilDrawn();
    const Json handedOut = Page().Evaluate("handedOut");
    std::vector<int> rows;
    std::map<int, int> perWorker;
    for (const Json& batch : handedOut) {
        for (const Json& row : batch.at("rows")) rows.push_back(row.get<int>());
        perWorker[batch.at("worker").get<int>()] += static_cast<int>(batch.at("rows").size());
    }
    std::vector<int> expected;
    for (const int block : PassBlockSizes) {
        for (int row = 0; row < ScreenHeight; row += block) {
            if (block == PassBlockSizes[0] || row % (2 * block) != 0) expected.push_back(row);
        }
    }
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(perWorker.size(), 3u);
    for (const auto& [worker, count] : perWorker) EXPECT_GT(count, 0) << "worker " << worker;
    ExpectCanvasIs(ParsedOrThrow(line));
    ExpectNoProblems();
}

TEST_F(ExploreTest, WheelDragAndDoubleClickMakeExploresViewsAndBackReturnsToEach) {
    const View own = OwnView(*ProgramIndexNamed("zsqr"));
    Open(ViewLine(own));
    WaitUntilDrawn();
    const int startingEntries = HistoryLength();

    Wheel(200, 50, -100);
    const View wheeled = *ZoomedIn(own, 200, 50);
    WaitForView(wheeled);
    ExpectShown(wheeled, "the wheel");

    // The picture follows the pointer, 30 pixels left and 30 down; however
    // many steps the drag takes, it is one entry of the history.
    Drag(200, 50, 170, 80);
    const View dragged = Panned(wheeled, -30, 30);
    WaitForView(dragged);
    ExpectShown(dragged, "the drag");
    EXPECT_EQ(HistoryLength(), startingEntries + 2);

    DoubleClick(100, 150);
    const View clicked = *ZoomedIn(dragged, 100, 150);
    WaitForView(clicked);
    ExpectShown(clicked, "the double-click");
    ExpectCanvasIs(clicked);

    // Zooming out where one zoomed in returns to the view before exactly.
    Wheel(100, 150, 100);
    WaitForView(dragged);
    ExpectShown(dragged, "the wheel back");

    PressKey("Backspace");
    WaitForView(clicked);
    Page().Evaluate("history.back()");
    WaitForView(dragged);
    PressKey("Backspace");
    WaitForView(wheeled);
    ExpectShown(wheeled, "going back");
    ExpectCanvasIs(wheeled);
    ExpectNoProblems();
}

TEST_F(ExploreTest, PinchOneFingerPanAndDoubleTapMakeExploresViews) {
    Page().Call("Emulation.setDeviceMetricsOverride", {{"width", 844}, {"height", 600}, {"deviceScaleFactor", 1}, {"mobile", true}});
    Page().Call("Emulation.setTouchEmulationEnabled", {{"enabled", true}, {"maxTouchPoints", 5}});
    const View own = OwnView(*ProgramIndexNamed("sinz"));
    Open(ViewLine(own));
    WaitUntilDrawn();

    // Two fingers about pixel (120, 80) spread to three times their distance:
    // one zoom in about their centre.
    const Point centre = PixelCentre(120, 80);
    Touch("touchStart", {{centre.X - 10, centre.Y}, {centre.X + 10, centre.Y}});
    Touch("touchMove", {{centre.X - 20, centre.Y}, {centre.X + 20, centre.Y}});
    Touch("touchMove", {{centre.X - 30, centre.Y}, {centre.X + 30, centre.Y}});
    Touch("touchEnd", {});
    const View pinched = *ZoomedIn(own, 120, 80);
    WaitForView(pinched);
    ExpectShown(pinched, "the pinch");

    const Point from = PixelCentre(60, 60);
    const Point to = PixelCentre(100, 40);
    Touch("touchStart", {from});
    Touch("touchMove", {{(from.X + to.X) / 2, (from.Y + to.Y) / 2}});
    Touch("touchMove", {to});
    Touch("touchEnd", {});
    const View panned = Panned(pinched, 40, -20);
    WaitForView(panned);
    ExpectShown(panned, "the pan");

    const Point tap = PixelCentre(250, 150);
    for (int i = 0; i < 2; ++i) {
        Touch("touchStart", {tap});
        Touch("touchEnd", {});
    }
    const View tapped = *ZoomedIn(panned, 250, 150);
    WaitForView(tapped);
    ExpectShown(tapped, "the double-tap");
    ExpectCanvasIs(tapped);
    ExpectNoProblems();
}

// From a program's page: the Explore button starts at the program's own
// view, the keys move as explore's, and Back past the first view runs the
// program again.
TEST_F(ExploreTest, ExploreButtonStartsAtTheOwnViewAndKeysMoveAsExplores) {
    Open("zsqr");
    ASSERT_TRUE(WaitForPhase("cycling"));
    Page().Evaluate("document.getElementById('explore').click()");
    const View own = OwnView(*ProgramIndexNamed("zsqr"));
    WaitForView(own);
    ExpectShown(own, "the Explore button");
    EXPECT_EQ(Phase(), "exploring");
    // Moves that cannot be made say why, and leave the view and the history.
    const int entries = HistoryLength();
    Page().PressKey("Backspace", "Backspace", 8);
    ExpectStatusSays("This is the first view");
    ExpectShown(own, "Backspace");
    EXPECT_EQ(HistoryLength(), entries);

    const View panned = Panned(*ZoomedInAtCentre(own), ScreenWidth / 8, 0);
    View deeper = panned;
    deeper.Cap = 2 * MaxMapSteps;
    View fire = deeper;
    fire.Colours = ColourScheme::Fire;
    View nextInFire = OwnView(*ProgramIndexNamed("zsqr") + 1);
    nextInFire.Colours = ColourScheme::Fire;
    View firstInFire = OwnView(0);
    firstInFire.Colours = ColourScheme::Fire;
    const std::vector<std::tuple<std::string, std::string, int, View>> keys{
        {"=", "Equal", 187, *ZoomedInAtCentre(own)},
        {"ArrowLeft", "ArrowLeft", 37, panned},
        {".", "Period", 190, deeper},
        {"k", "KeyK", 75, fire},
        // The next program's own view keeps the colours.
        {"Tab", "Tab", 9, nextInFire},
        {"r", "KeyR", 82, nextInFire},
        {"1", "Digit1", 49, firstInFire},
        {"p", "KeyP", 80, OwnView(*ProgramIndexNamed("plasma"))},
        {"n", "KeyN", 78, [] { View next = OwnView(*ProgramIndexNamed("plasma")); next.Cloud = 2; return next; }()},
    };
    for (const auto& [key, code, keyCode, expected] : keys) {
        Page().PressKey(key, code, keyCode, key.size() == 1 ? key : "");
        WaitForView(expected);
        ExpectShown(expected, key);
        // The new colours on the picture already counted.
        // and Back to the colours before, then K again.
        if (key == "k") {
            ExpectStatusSays("cap 130, colours fire");
            ExpectCanvasIs(fire);
            PressKey("Backspace");
            WaitForView(deeper);
            ExpectCanvasIs(deeper);
            Page().PressKey(key, code, keyCode, key);
            WaitForView(fire);
        }
    }
    Page().PressKey(",", "Comma", 188, ",");
    ExpectStatusSays("Plasma has no step cap");
    Page().PressKey("k", "KeyK", 75, "k");
    ExpectStatusSays("Plasma keeps its own colours");
    EXPECT_EQ(Page().Evaluate("document.getElementById('program-name').textContent"), "plasma");
    // Copy link puts the link to the picture shown on the clipboard: the
    // address's view, at the rotation of the colours held by Space.
    PressKey(" ");
    ExpectStatusSays("Paused");
    Page().AllowClipboard(Origin());
    Page().Evaluate("document.getElementById('copy-link').click()");
    ASSERT_TRUE(Page().WaitFor("document.getElementById('status').textContent.includes('The link is copied')",
                               std::chrono::seconds(10)))
        << Page().Evaluate("document.getElementById('status').textContent");
    const std::string link = Page().Evaluate("navigator.clipboard.readText()").get<std::string>();
    const std::string address = Origin() + "index.html#";
    ASSERT_TRUE(link.starts_with(address)) << link;
    const std::optional<View> copied = ParseViewLine(link.substr(address.size())).Parsed;
    ASSERT_TRUE(copied) << link;
    View unturned = *copied;
    unturned.Rotation = 0;
    EXPECT_EQ(ViewLine(unturned), ViewLine(std::get<3>(keys.back())));
    // The colours held are painted at that rotation, once a frame has come.
    EXPECT_TRUE(Page().WaitFor("fractals.rotations % 255 === " + std::to_string(copied->Rotation), std::chrono::seconds(10)))
        << link << " but the colours shown are rotated " << Page().Evaluate("fractals.rotations");
    Page().PressKey("h", "KeyH", 72, "h");
    EXPECT_FALSE(Page().Evaluate("document.getElementById('explore-help').hidden").get<bool>());
    // Its rows are explore's table, as the page words them.
    EXPECT_EQ(Page().Evaluate("[...document.querySelectorAll('#explore-keys tr')]"
                              ".map((row) => `${row.cells[0].textContent}\\t${row.cells[1].textContent}\\n`).join('')"),
              PageKeysTable());
    ExpectCanvasIs(std::get<3>(keys.back()));

    // R made no move: nine entries lead back to the program's link.
    Page().Evaluate("history.go(-9)");
    ASSERT_TRUE(Page().WaitFor("location.hash === '#zsqr' && fractals.phase !== 'exploring'", std::chrono::seconds(30)));
    EXPECT_TRUE(WaitForPhase("cycling"));
    ExpectNoProblems();
}

// The browser ignores history changes beyond about 200 in 10 s: after
// hundreds of moves, by a held key, by presses one by one or by one long
// drag, the address is the view's line, and Back leads to a view the address
// named before. A held key's moves are one entry, as a drag's are.
TEST_F(ExploreTest, TheAddressFollowsTheViewAfterFastInput) {
    constexpr int Moves = 300;
    const View own = OwnView(*ProgramIndexNamed("zsqr"));
    Open(ViewLine(own));
    WaitUntilDrawn();
    const int entries = HistoryLength();
    const auto expectAddressIsTheView = [&](const View& view, const std::string& after) {
        WaitForView(view);
        ExpectShown(view, after);
    };
    const Json right{{"key", "ArrowRight"}, {"code", "ArrowRight"}, {"windowsVirtualKeyCode", 39}};
    Json down = right;
    down["type"] = "rawKeyDown";
    Page().Call("Input.dispatchKeyEvent", down);
    down["autoRepeat"] = true;
    for (int i = 1; i < Moves; ++i) Page().Call("Input.dispatchKeyEvent", down);
    Json up = right;
    up["type"] = "keyUp";
    Page().Call("Input.dispatchKeyEvent", up);
    View held = own;
    for (int i = 0; i < Moves; ++i) held = Panned(held, -ScreenWidth / 8, 0);
    expectAddressIsTheView(held, "a held arrow");
    EXPECT_EQ(HistoryLength(), entries + 1);

    View pressed = held;
    std::vector<std::string> pressedLines{ViewLine(held)};
    for (int i = 0; i < Moves; ++i) {
        Page().PressKey("ArrowLeft", "ArrowLeft", 37);
        pressed = Panned(pressed, ScreenWidth / 8, 0);
        pressedLines.push_back(ViewLine(pressed));
    }
    expectAddressIsTheView(pressed, "arrows pressed one by one");

    const Point from = PixelCentre(10, 100);
    Mouse("mouseMoved", from);
    Mouse("mousePressed", from, {{"button", "left"}, {"buttons", 1}, {"clickCount", 1}});
    for (int step = 1; step <= Moves; ++step) {
        Mouse("mouseMoved", PixelCentre(10 + step % 2, 100 + step % 3), {{"button", "left"}, {"buttons", 1}});
    }
    const Point to = PixelCentre(11, 101);
    Mouse("mouseMoved", to, {{"button", "left"}, {"buttons", 1}});
    Mouse("mouseReleased", to, {{"button", "left"}, {"buttons", 0}, {"clickCount", 1}});
    const View dragged = Panned(pressed, 1, 1);
    expectAddressIsTheView(dragged, "a long drag");

    PressKey("Backspace");
    expectAddressIsTheView(pressed, "Backspace after the drag");
    PressKey("Backspace");
    ASSERT_TRUE(Page().WaitFor("fractals.view !== " + Json(ViewLine(pressed)).dump(), std::chrono::seconds(30)));
    EXPECT_TRUE(Page().WaitFor("decodeURIComponent(location.hash.slice(1)) === fractals.view", std::chrono::seconds(10)));
    EXPECT_NE(std::find(pressedLines.begin(), pressedLines.end(), ShownLine()), pressedLines.end())
        << "Back went to " << ShownLine() << ", no view the presses made nor the one before them";
    // Back to the held key's entry, then to the view before it.
    const int heldDepth = 1;
    Page().Evaluate("history.go(" + std::to_string(heldDepth) + " - history.state.depth)");
    expectAddressIsTheView(held, "Back to the held arrow's entry");
    PressKey("Backspace");
    expectAddressIsTheView(own, "Back before the held arrow");
    ExpectNoProblems();
}

// Served without its drawing workers' script, the page says that the drawing
// failed and why, for each view, and no longer that it is drawing; without
// the deflate script, a save says why in one sentence.
TEST_F(ExploreTest, WorkersThatCannotLoadAreSaidToHaveFailed) {
    int servers = 0;
    const auto servedWithout = [&](const std::string& file) {
        const std::filesystem::path site = ScratchPath() / ("site-" + std::to_string(++servers));
        const std::filesystem::path scratch = ScratchPath() / ("server-" + std::to_string(servers));
        std::filesystem::copy(WEB_SITE_DIRECTORY, site, std::filesystem::copy_options::recursive);
        std::filesystem::remove(site / file);
        std::filesystem::create_directory(scratch);
        return std::make_unique<StaticServer>(site, scratch);
    };
    const std::string status = "document.getElementById('status').textContent";
    const auto says = [&](const std::string& condition) {
        const bool said = Page().WaitFor(condition, std::chrono::seconds(60));
        EXPECT_TRUE(said) << Page().Evaluate(status).get<std::string>();
        return said;
    };
    const std::string failed = status + ".includes('not drawn. The drawing failed: drawing-worker.js could not be loaded. Press H')" +
                               " && !" + status + ".includes('drawing…')";
    {
        const auto server = servedWithout("drawing-worker.js");
        const View view = ParsedOrThrow("zsqr:cap=100");
        Page().Navigate(server->Origin() + "index.html#" + ViewLine(view));
        says("fractals.view === " + Json(ViewLine(view)).dump() + " && " + failed);
        // A new view is tried again, and fails again.
        PressKey("ArrowLeft");
        says("fractals.view === " + Json(ViewLine(Panned(view, ScreenWidth / 8, 0))).dump() + " && " + failed);
        EXPECT_EQ(Page().ConsoleLog().find("undefined"), std::string::npos) << Page().ConsoleLog();
    }
    {
        const auto server = servedWithout("pako/pako_deflate.min.js");
        Page().Navigate(server->Origin() + "index.html#zsqr:cap=100");
        WaitUntilDrawn();
        Page().Evaluate("document.getElementById('save-png').click()");
        if (says(status + ".includes('Not saved: ')")) {
            EXPECT_EQ(Page().Evaluate(status).get<std::string>().find(".."), std::string::npos);
        }
    }
}

// Zooming out stops at the plane's edge, says so, and leaves the view and
// the history.
TEST_F(ExploreTest, ZoomingOutStopsAtThePlanesEdge) {
    View edge = OwnView(*ProgramIndexNamed("acosz"));
    while (const auto out = ZoomedOut(edge, ScreenWidth / 2, ScreenHeight / 2)) edge = *out;
    ASSERT_TRUE(AtPlaneEdge(edge));
    Open(ViewLine(edge));
    WaitForView(edge);
    const int entries = HistoryLength();
    Page().PressKey("-", "Minus", 189, "-");
    ExpectStatusSays("Zooming out stops at the plane's edge");
    ExpectShown(edge, "-");
    EXPECT_EQ(HistoryLength(), entries);
    ExpectNoProblems();
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Byte for byte, from a small file to plasma's cloud, whose image data
// takes several chunks, at the screen's size, enlarged as snapshot's
// --scale and --aspect enlarge it, and drawn at a size of its own as
// snapshot's --size draws it (the stretched colours of that picture).
TEST_F(ExploreTest, SavePngWritesSnapshotsFileInTheColoursShown) {
    const std::filesystem::path downloads = ScratchPath() / "downloads";
    Page().AllowDownloads(downloads);
    const std::vector<std::tuple<std::string, std::string, Enlargement, std::string, Raster>> saves{
        {"cosz:centre=0.25-0.5i:width=1", "1,0", Enlargement{}, "", ScreenRaster},
        {"plasma:cloud=2", "1,0", Enlargement{}, "", ScreenRaster},
        {"zsqr:centre=-0.75+0.1i:width=0.5", "4,1", Enlargement{.Scale = 4, .Aspect = true}, "-1280x960", ScreenRaster},
        {"zsqr:cap=500:colours=stretch:rotation=9", "1,0", Enlargement{}, "", ScreenRaster},
        {"zsqr:centre=-0.75+0.1i:width=0.5:cap=300:colours=stretch", "1024x768", Enlargement{}, "-1024x768", Raster{1024, 768}},
    };
    for (const auto& [line, size, enlargement, suffix, raster] : saves) {
        const View view = ParsedOrThrow(line);
        Open(line);
        WaitUntilDrawn();
        // Some rotations in, so that the colours are the ones shown.
        ASSERT_TRUE(Page().WaitFor("fractals.rotations >= 3", std::chrono::seconds(30)));
        Page().Evaluate("document.getElementById('png-size').value = " + Json(size).dump());
        Page().Evaluate("document.getElementById('save-png').click()");
        const std::string name = PictureFileStem(view) + suffix + ".png";
        ASSERT_TRUE(Page().WaitFor("fractals.saved === " + Json(name).dump(), std::chrono::seconds(60)))
            << Page().Evaluate("document.getElementById('status').textContent");
        const auto rotations = Page().Evaluate("fractals.savedRotations").get<std::uint64_t>();
        const std::filesystem::path saved = downloads / name;
        for (int wait = 0; wait < 600 && !std::filesystem::exists(saved); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(std::filesystem::exists(saved)) << saved;

        const ViewPicture drawn = DrawAsSnapshot(view, rotations, raster);
        const std::filesystem::path expectedPath = ScratchPath() / "snapshot.png";
        std::FILE* file = std::fopen(expectedPath.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        View shown = view;
        shown.Rotation = static_cast<std::uint8_t>(rotations % 255);
        WritePng(file, drawn.Image(), drawn.Colours, enlargement, ViewLine(shown));
        std::fclose(file);
        const std::string png = ReadWhole(saved);
        const std::string expected = ReadWhole(expectedPath);
        EXPECT_EQ(png.size(), expected.size()) << line << " after " << rotations << " rotations";
        EXPECT_TRUE(png == expected) << line << " after " << rotations << " rotations";
    }
    // Plasma's cloud has no plane to draw at another size.
    Open("plasma:cloud=2");
    WaitUntilDrawn();
    Page().Evaluate("document.getElementById('png-size').value = '1024x768'");
    Page().Evaluate("document.getElementById('save-png').click()");
    EXPECT_TRUE(Page().WaitFor("document.getElementById('status').textContent.includes(\"Not saved: plasma's cloud is drawn at 320×200 only\")",
                               std::chrono::seconds(10)))
        << Page().Evaluate("document.getElementById('status').textContent");
    ExpectNoProblems();
}

}  // namespace
