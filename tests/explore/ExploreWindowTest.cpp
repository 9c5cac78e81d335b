// explore in a virtual X server: the wheel, a drag, a box and the keys move
// the view, and the window then shows the new view's picture exactly; the
// help, the status line and messages cover the picture while shown; Space holds the
// colours, F11 and Alt+Enter go fullscreen and back; S saves what snapshot
// draws, C prints the view and puts it on the clipboard; input is answered
// while a slow view is being drawn.

#include <SDL.h>
#include <SDL_ttf.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "programs/acosz.h"
#include "tests/explore/ClipboardText.h"
#include "tests/window/DeleteRequest.h"
#include "tests/window/ProgramWindowTest.h"
#include "tests/window/ScreenPicture.h"
#include "tests/window/UnusualStart.h"
#include "tests/window/WindowManager.h"
#include "tools/explore/NewPictureFile.h"
#include "tools/view/WindowTitle.h"
#include "tools/view/ViewLine.h"
#include "tools/view/ViewMoves.h"
#include "machine/Headless.h"
#include "machine/Palette.h"

namespace {

using namespace std::chrono_literals;

// The view's picture as the programs' own renderer draws it on the
// in-memory screen.
Picture PictureOf(const View& view) {
    HeadlessReset();
    FixMathInit();
    CxMathInit();
    SetVideoMode(GraphicsMode);
    WithProgramAt(view.Program, [&]<class P>(std::type_identity<P>) {
        if constexpr (EscapeTimeProgram<P>) {
            RenderRows<P>(DefOfView<P>(view), 0, ScreenHeight);
        } else {
            SetRandom(RandomInitialState, RandomInitialMultiplier, RandomInitialIncrement);
            for (std::uint32_t cloud = 1; cloud <= view.Cloud; ++cloud) {
                SetVideoMode(GraphicsMode);
                DrawPlasma();
            }
        }
    });
    return HeadlessVisibleScreen();
}

View Own(const char* program) { return OwnView(*ProgramIndexNamed(program)); }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

bool Xdotool(const Environment& display, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    return RunTool(arguments, display).Status == 0;
}

struct Geometry {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

std::optional<Geometry> GeometryOf(const Environment& display, WindowId window) {
    const ToolResult run = RunTool({"xdotool", "getwindowgeometry", "--shell", std::to_string(window)}, display);
    if (run.Status != 0) return std::nullopt;
    Geometry g;
    std::istringstream lines(run.Output);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find('=');
        if (at == std::string::npos) continue;
        const std::string key = line.substr(0, at);
        const int value = std::stoi(line.substr(at + 1));
        if (key == "X") g.X = value;
        if (key == "Y") g.Y = value;
        if (key == "WIDTH") g.Width = value;
        if (key == "HEIGHT") g.Height = value;
    }
    return g;
}

// libpng leaves this frame by longjmp on an error: trivially destructible
// locals only.
bool ReadIndexedRows(png_structp png, png_infop info, std::FILE* file, png_bytep* rows, Rgb* palette, png_uint_32 width,
                     png_uint_32 height) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_image_width(png, info) != width || png_get_image_height(png, info) != height ||
        png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
        png_get_PLTE(png, info, &colours, &count) == 0 || count != 256) {
        return false;
    }
    for (int i = 0; i < count; ++i) palette[i] = Rgb{colours[i].red, colours[i].green, colours[i].blue};
    png_read_image(png, rows);
    return true;
}

struct IndexedPng {
    std::vector<std::uint8_t> Indices;
    std::vector<Rgb> Palette;
    friend bool operator==(const IndexedPng&, const IndexedPng&) = default;
};

// A PNG's palette indices and palette, read through libpng; empty when it is
// no 8-bit indexed picture of 256 colours of that size.
IndexedPng ReadIndexedPng(const std::filesystem::path& path, int width = ScreenWidth, int height = ScreenHeight) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return {};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    IndexedPng read{std::vector<std::uint8_t>(pixels), std::vector<Rgb>(256)};
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        rows[static_cast<std::size_t>(row)] = read.Indices.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    }
    const bool readable = ReadIndexedRows(png, info, file, rows.data(), read.Palette.data(), static_cast<png_uint_32>(width),
                                          static_cast<png_uint_32>(height));
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    if (!readable) return {};
    return read;
}

// The window's pixels that do not show the indices, a picture of the size of
// the picture's place in the window, through the ramp rotated that often,
// pixel for pixel, with black bars around it.
long UnexplainedAtOwnSize(const RgbImage& image, const std::vector<std::uint8_t>& indices, int rotations) {
    const ScreenRect rect = MonitorRect(image.Width, image.Height);
    if (indices.size() != static_cast<std::size_t>(rect.Width) * static_cast<std::size_t>(rect.Height)) return -1;
    long unexplained = 0;
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            const bool inside = x >= rect.X && x < rect.X + rect.Width && y >= rect.Y && y < rect.Y + rect.Height;
            const Rgb expected =
                inside ? ShownColour(indices[static_cast<std::size_t>(y - rect.Y) * static_cast<std::size_t>(rect.Width) +
                                             static_cast<std::size_t>(x - rect.X)],
                                     rotations)
                       : Rgb{};
            if (image.At(x, y) != expected) ++unexplained;
        }
    }
    return unexplained;
}

std::vector<std::string> PicturesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ExploreWindow : public ProgramWindowTest {
protected:
    void SetUp() override {
        ProgramWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Work = Scratch.Path() / "work";
        std::filesystem::create_directory(Work);
    }

    // explore runs in its own directory, where S saves, with its standard
    // output kept, or sent where output says (descriptor 3 is output, when
    // given).
    void Start(const std::vector<std::string>& arguments, std::string output = {}, int outputFd = -1, const Environment& extra = {}) {
        std::string command = "cd " + Quoted(Work.string()) + " && " + Limits + "exec " + Quoted(ProgramPath("explore"));
        for (const auto& a : arguments) command += " " + Quoted(a);
        if (output.empty()) output = Quoted((Scratch.Path() / "explore.out").string());
        command += " >" + output + " 3>&-";
        Environment environment = ProgramEnvironment(Desktop);
        environment.insert(environment.end(), extra.begin(), extra.end());
        Program = ChildProcess::Start({"/bin/sh", "-c", command}, environment, Scratch.Path() / "program.err", outputFd);
        ASSERT_TRUE(Program.Started());
    }

    std::string Output() const { return ReadWholeFile(Scratch.Path() / "explore.out"); }
    // The lines printed, each without the rotation of the colours, which
    // turn while the test types.
    std::string OutputUnturned() const {
        std::istringstream lines(Output());
        std::string unturned;
        for (std::string line; std::getline(lines, line);) {
            std::optional<View> view = ParseViewLine(line).Parsed;
            if (!view) return Output();
            view->Rotation = 0;
            unturned += ViewLine(*view) + "\n";
        }
        return unturned;
    }

    // The window of that title showing the view's whole picture, through the
    // ramp rotated some times, exactly; the title says the drawing is done.
    std::optional<ShownWindow> WaitForView(const std::string& title, const View& view) {
        const Picture picture = PictureOf(view);
        auto shown = WaitForWindowShowing(title, [&](const RgbImage& image) {
            return RotationShown(image, MonitorRect(image.Width, image.Height), picture).has_value();
        });
        if (shown) {
            const ScreenRect rect = MonitorRect(shown->Image.Width, shown->Image.Height);
            EXPECT_EQ(UnexplainedPixels(shown->Image, rect, picture, *RotationShown(shown->Image, rect, picture), 1), 0) << title;
        }
        return shown;
    }

    // The screen point at the middle of picture pixel (col, row).
    std::pair<std::string, std::string> PointOnPixel(WindowId window, int col, int row) {
        const auto g = GeometryOf(Desktop, window);
        EXPECT_TRUE(g);
        if (!g) return {"0", "0"};
        const ScreenRect rect = MonitorRect(g->Width, g->Height);
        const int x = g->X + rect.X + static_cast<int>((col + 0.5) * rect.Width / ScreenWidth);
        const int y = g->Y + rect.Y + static_cast<int>((row + 0.5) * rect.Height / ScreenHeight);
        return {std::to_string(x), std::to_string(y)};
    }

    void QuitWith(const char* key = "Escape") {
        ASSERT_TRUE(TypeKey(Desktop, key));
        const auto exit = Program.WaitForExit(30s);
        ASSERT_TRUE(exit) << "still running after " << key;
        EXPECT_EQ(exit->Status, 0) << ReadWholeFile(Scratch.Path() / "program.err");
    }

    // The rotation the window shows the picture with, once a screenshot
    // shows it.
    std::optional<int> RotationNow(WindowId window, const Picture& picture) {
        const auto image = WaitForScreenshot(window, [&](const RgbImage& i) {
            return RotationShown(i, MonitorRect(i.Width, i.Height), picture).has_value();
        });
        if (!image) return std::nullopt;
        return RotationShown(*image, MonitorRect(image->Width, image->Height), picture);
    }

    // The rotation the colours are held at once three screenshots in a row,
    // half a second apart, show it; nothing when they keep turning.
    std::optional<int> HeldRotation(WindowId window, const Picture& picture) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        std::optional<int> held = RotationNow(window, picture);
        for (int same = 1; held && same < 3; ++same) {
            std::this_thread::sleep_for(500ms);
            const auto now = RotationNow(window, picture);
            if (now != held) same = 0;
            held = now;
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        }
        return held;
    }

    // Whether the colours turn at that many rotations a retrace, from the
    // rotations between two screenshots about a second apart. The times
    // around each screenshot bound the retraces between them; a shown picture
    // may lag its screenshot by a few retraces. Measured again when the keys
    // that set the speed may not have been read yet, or when the bounds are
    // too far apart to tell the rotations modulo 255.
    bool TurnsAt(WindowId window, const Picture& picture, double rotationsPerRetrace) {
        using Seconds = std::chrono::duration<double>;
        constexpr double retracesPerSecond = 25'175'000.0 / (800 * 449);
        for (int attempt = 0; attempt < 5; ++attempt) {
            const auto beforeFirst = std::chrono::steady_clock::now();
            const auto first = RotationNow(window, picture);
            const auto afterFirst = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(1s);
            const auto beforeSecond = std::chrono::steady_clock::now();
            const auto second = RotationNow(window, picture);
            const auto afterSecond = std::chrono::steady_clock::now();
            if (!first || !second) return false;
            const double slack = 3 * rotationsPerRetrace + 2;
            const double fewest = Seconds(beforeSecond - afterFirst).count() * retracesPerSecond * rotationsPerRetrace - slack;
            const double most = Seconds(afterSecond - beforeFirst).count() * retracesPerSecond * rotationsPerRetrace + slack;
            if (most - fewest >= 255) continue;
            const int turned = (*second - *first + 255) % 255;
            for (auto k = static_cast<long>(std::floor(fewest)); k <= static_cast<long>(std::ceil(most)); ++k) {
                if ((k % 255 + 255) % 255 == turned) return true;
            }
        }
        return false;
    }

    // The rows of the picture, held at that rotation, that something covers
    // in the first screenshot where anything does.
    std::vector<int> RowsCoveredOnceShown(WindowId window, const Picture& picture, int rotation) {
        std::vector<int> rows;
        WaitForScreenshot(window, [&](const RgbImage& i) {
            rows = RowsNotShown(i, MonitorRect(i.Width, i.Height), picture, rotation);
            return !rows.empty();
        });
        return rows;
    }

    // Whether a screenshot comes that shows the picture exactly, uncovered.
    bool ShowsExactly(WindowId window, const Picture& picture, int rotation) {
        return WaitForScreenshot(window, [&](const RgbImage& i) {
                   return UnexplainedPixels(i, MonitorRect(i.Width, i.Height), picture, rotation, 1) == 0;
               }).has_value();
    }

    // Starts explore on the program's own view and holds its colours, giving
    // the window and the rotation held.
    std::optional<std::pair<WindowId, int>> StartHeld(const View& view) {
        Start({"--view", ViewLine(view)});
        const auto shown = WaitForView("explore: " + std::string(ProgramNameOf(view.Program)) + ", zoom " + ZoomFactorText(view), view);
        if (!shown || !MovePointerInto(Desktop, shown->Window) || !TypeKey(Desktop, "space")) return std::nullopt;
        const auto held = HeldRotation(shown->Window, PictureOf(view));
        if (!held) return std::nullopt;
        return std::pair{shown->Window, *held};
    }

    // The keys typed while explore is stopped, so that it reads them all in
    // one batch of events; 5 ms apart, as SDL takes a press within 2 ms of a
    // release of the same key for the keyboard's own repeat.
    bool TypeInOneBatch(std::vector<std::string> keys) {
        Program.Send(SIGSTOP);
        keys.insert(keys.begin(), {"key", "--delay", "5"});
        const bool typed = Xdotool(Desktop, keys);
        Program.Send(SIGCONT);
        return typed;
    }

    // Waits until the directory holds that many files.
    void WaitForPictures(std::size_t count, std::chrono::seconds timeout = 60s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (PicturesIn(Work).size() < count && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    }

    std::filesystem::path Work;
    std::string Limits;  // shell commands run before explore, such as "ulimit -f 2 && "
    ChildProcess Program;
};

// H, ? and F1 show the help over the middle of the picture, and H, Esc and
// F1 take it away, leaving the picture exactly as it was; Esc then does not
// quit.
TEST_F(ExploreWindow, TheHelpCoversThePictureUntilDismissed) {
    const auto held = StartHeld(Own("zsqr"));
    ASSERT_TRUE(held);
    const auto [window, rotation] = *held;
    const Picture picture = PictureOf(Own("zsqr"));
    for (const auto& [show, hide] : {std::pair{"h", "h"}, std::pair{"question", "Escape"}, std::pair{"F1", "F1"}}) {
        SCOPED_TRACE(show);
        ASSERT_TRUE(TypeKey(Desktop, show));
        const std::vector<int> covered = RowsCoveredOnceShown(window, picture, rotation);
        EXPECT_GE(covered.size(), std::size_t{ScreenHeight / 2}) << "the help covers less than half the picture's rows";
        EXPECT_TRUE(!covered.empty() && covered.front() > 0 && covered.back() < ScreenHeight - 1) << "the help is not in the middle";
        ASSERT_TRUE(TypeKey(Desktop, hide));
        EXPECT_TRUE(ShowsExactly(window, picture, rotation)) << hide << " did not take the help away";
    }
    EXPECT_FALSE(Program.WaitForExit(0ms)) << "Esc ended explore while it closed the help";
    QuitWith();
}

// Whether the white of the text in the image's band of rows is the line as
// SDL_ttf draws it in the font at some size: every pixel the text covers
// fully is white, and every white pixel one the text covers mostly. The
// text is found by the bounding box of its white, give or take a pixel.
bool ShowsText(const RgbImage& image, int top, int bottom, const std::string& line) {
    const auto white = [&](int x, int y) {
        const Rgb p = image.At(x, y);
        return p.Red >= 250 && p.Green >= 250 && p.Blue >= 250;
    };
    int left = image.Width;
    int right = -1;
    int high = bottom;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            if (!white(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            high = std::min(high, y);
        }
    }
    if (right < 0) return false;
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16);
    if (font == nullptr) return false;
    bool found = false;
    for (int size = 6; size <= 48 && !found; ++size) {
        TTF_SetFontSize(font, size);
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (drawn == nullptr) continue;
        SDL_Surface* text = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(drawn);
        if (text == nullptr) continue;
        const auto alpha = [&](int x, int y) {
            return static_cast<int>(static_cast<const Uint32*>(text->pixels)[y * text->pitch / 4 + x] >> 24);
        };
        int textLeft = text->w;
        int textHigh = text->h;
        for (int y = 0; y < text->h; ++y) {
            for (int x = 0; x < text->w; ++x) {
                if (alpha(x, y) < 255) continue;
                textLeft = std::min(textLeft, x);
                textHigh = std::min(textHigh, y);
            }
        }
        for (int dx = -1; dx <= 1 && !found; ++dx) {
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                const int atX = left - textLeft + dx;
                const int atY = high - textHigh + dy;
                bool same = atX >= 0 && atY >= top && atX + text->w <= image.Width && atY + text->h <= bottom;
                for (int y = top; same && y < bottom; ++y) {
                    for (int x = 0; same && x < image.Width; ++x) {
                        const bool inside = x >= atX && x < atX + text->w && y >= atY && y < atY + text->h;
                        const int a = inside ? alpha(x - atX, y - atY) : 0;
                        same = (a < 255 || white(x, y)) && (!white(x, y) || a >= 200);
                    }
                }
                found = same;
            }
        }
        SDL_FreeSurface(text);
    }
    TTF_CloseFont(font);
    return found;
}

// I shows the status line along the bottom of the picture, in words the
// view and the paused colours make, and hides it.
TEST_F(ExploreWindow, TheStatusLineShowsAlongTheBottom) {
    const auto typed = ParseViewLine("zsqrim:centre=0.3+0.6i:width=0.75").Parsed;
    ASSERT_TRUE(typed);
    const auto held = StartHeld(*typed);
    ASSERT_TRUE(held);
    const auto [window, rotation] = *held;
    const Picture picture = PictureOf(*typed);
    ASSERT_TRUE(TypeKey(Desktop, "i"));
    RgbImage image;
    std::vector<int> covered;
    WaitForScreenshot(window, [&](const RgbImage& i) {
        image = i;
        covered = RowsNotShown(i, MonitorRect(i.Width, i.Height), picture, rotation);
        return !covered.empty();
    });
    ASSERT_FALSE(covered.empty()) << "I showed no status line";
    EXPECT_GT(covered.front(), ScreenHeight * 7 / 8) << "the status line reaches above the bottom of the picture";
    EXPECT_GT(covered.back(), ScreenHeight * 15 / 16) << "the status line is not along the bottom";

    PaletteCycle paused = RampCycle();
    paused.Paused = true;
    const std::string line = StatusLine(*typed, true, paused);
    const ScreenRect rect = MonitorRect(image.Width, image.Height);
    ASSERT_EQ(TTF_Init(), 0);
    EXPECT_TRUE(ShowsText(image, rect.Y + rect.Height * 7 / 8, rect.Y + rect.Height, line)) << "the status line does not read " << line;
    EXPECT_FALSE(ShowsText(image, rect.Y + rect.Height * 7 / 8, rect.Y + rect.Height, StatusLine(Own("zsqrim"), true, paused)));
    TTF_Quit();

    ASSERT_TRUE(TypeKey(Desktop, "i"));
    EXPECT_TRUE(ShowsExactly(window, picture, rotation)) << "I again did not hide the status line";
    QuitWith();
}

// Without a font explore says once that its text is unavailable, and goes on
// without it: H opens no help that Esc would then have to close.
TEST_F(ExploreWindow, WithoutAFontTheTextIsLeftOut) {
    const std::filesystem::path missing = Scratch.Path() / "no-such-font.ttf";
    Start({"zsqr"}, {}, -1, {"EXPLORE_FONT=" + missing.string()});
    const auto shown = WaitForView("explore: zsqr, zoom 1", Own("zsqr"));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MovePointerInto(Desktop, shown->Window));
    ASSERT_TRUE(TypeKey(Desktop, "h"));
    ASSERT_TRUE(TypeKey(Desktop, "Right"));
    EXPECT_TRUE(WaitForView("explore: zsqr, zoom 1", Panned(Own("zsqr"), -40, 0))) << "the help or the view was not as expected";
    QuitWith();
    const std::string errors = ReadWholeFile(Scratch.Path() / "program.err");
    EXPECT_TRUE(errors.starts_with("explore: help and status text are unavailable: cannot open the font EXPLORE_FONT names: "))
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

// While a right drag goes on, the box is outlined over the picture, from the
// row it began on to the pointer's; the release zooms to it.
TEST_F(ExploreWindow, ARightDragOutlinesItsBoxUntilReleased) {
    const View own = Own("zsqr");
    const auto held = StartHeld(own);
    ASSERT_TRUE(held);
    const auto [window, rotation] = *held;
    const Picture picture = PictureOf(own);
    // The hint and the status line of the first seconds gone.
    ASSERT_TRUE(ShowsExactly(window, picture, rotation));
    const auto [xa, ya] = PointOnPixel(window, 40, 30);
    const auto [xm, ym] = PointOnPixel(window, 80, 60);
    const auto [xb, yb] = PointOnPixel(window, 120, 90);
    ASSERT_TRUE(Xdotool(Desktop, {"mousemove", xa, ya, "mousedown", "3", "mousemove", xm, ym, "mousemove", xb, yb}));
    std::vector<int> covered;
    WaitForScreenshot(window, [&](const RgbImage& i) {
        covered = RowsNotShown(i, MonitorRect(i.Width, i.Height), picture, rotation);
        return !covered.empty() && std::abs(covered.back() - 90) <= 1;
    });
    ASSERT_FALSE(covered.empty()) << "no box is drawn during the drag";
    EXPECT_NEAR(covered.front(), 30, 1);
    EXPECT_NEAR(covered.back(), 90, 1);
    EXPECT_EQ(covered.size(), std::size_t(covered.back() - covered.front() + 1)) << "the box's sides do not join its top and bottom";
    ASSERT_TRUE(Xdotool(Desktop, {"mouseup", "3"}));
    const View boxed = ZoomedToBox(own, 40, 30, 120, 90);
    EXPECT_TRUE(WaitForView("explore: zsqr, zoom " + ZoomFactorText(boxed), boxed)) << "the release did not zoom to the box";
    QuitWith();
}

// A right drag zooms to the box drawn, so does a drag with Shift held (here
// drawn up and to the left), and a right click zooms out about the pointer;
// C then prints the view expected.
TEST_F(ExploreWindow, BoxesZoomInAndARightClickZoomsOut) {
    const View own = Own("zsqr");
    Start({"zsqr"});
    const auto shown = WaitForView("explore: zsqr, zoom 1", own);
    ASSERT_TRUE(shown);
    const auto title = [](const View& view) { return "explore: zsqr, zoom " + ZoomFactorText(view); };
    const auto [xa, ya] = PointOnPixel(shown->Window, 40, 30);
    const auto [xm, ym] = PointOnPixel(shown->Window, 80, 60);
    const auto [xb, yb] = PointOnPixel(shown->Window, 120, 90);
    ASSERT_TRUE(Xdotool(Desktop, {"mousemove", xa, ya, "mousedown", "3", "mousemove", xm, ym, "mousemove", xb, yb, "mouseup", "3"}));
    const View boxed = ZoomedToBox(own, 40, 30, 120, 90);
    EXPECT_TRUE(WaitForView(title(boxed), boxed)) << "the right drag did not zoom to its box";

    const auto [xc, yc] = PointOnPixel(shown->Window, 300, 190);
    const auto [xd, yd] = PointOnPixel(shown->Window, 200, 120);
    ASSERT_TRUE(Xdotool(Desktop, {"mousemove", xc, yc, "keydown", "Shift_L", "mousedown", "1", "mousemove", xm, ym, "mousemove", xd, yd,
                                  "mouseup", "1", "keyup", "Shift_L"}));
    const View shifted = ZoomedToBox(boxed, 300, 190, 200, 120);
    EXPECT_TRUE(WaitForView(title(shifted), shifted)) << "the Shift drag did not zoom to its box";

    const auto [xe, ye] = PointOnPixel(shown->Window, 250, 40);
    ASSERT_TRUE(Xdotool(Desktop, {"mousemove", xe, ye, "click", "3"}));
    const View out = *ZoomedOut(shifted, 250, 40);
    EXPECT_TRUE(WaitForView(title(out), out)) << "the right click did not zoom out about the pointer";
    ASSERT_TRUE(TypeKey(Desktop, "c"));
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (Output().empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(OutputUnturned(), ViewLine(out) + "\n");
    QuitWith();
}

TEST_F(ExploreWindow, TheWheelZoomsAboutThePointerAndBackspaceReturns) {
    const View own = Own("zsqr");
    Start({"--view", ViewLine(own)});
    const auto shown = WaitForView("explore: zsqr, zoom 1", own);
    ASSERT_TRUE(shown) << "no window showed zsqr's own view";

    const auto [x, y] = PointOnPixel(shown->Window, 200, 60);
    ASSERT_TRUE(Xdotool(Desktop, {"mousemove", x, y, "click", "4"}));
    EXPECT_TRUE(WaitForView("explore: zsqr, zoom 2", *ZoomedIn(own, 200, 60))) << "not zoomed in about pixel 200,60";
    ASSERT_TRUE(TypeKey(Desktop, "BackSpace"));
    EXPECT_TRUE(WaitForView("explore: zsqr, zoom 1", own)) << "Backspace did not return to the own view";
    ASSERT_TRUE(Xdotool(Desktop, {"click", "4"}));
    const View in = *ZoomedIn(own, 200, 60);
    EXPECT_TRUE(WaitForView("explore: zsqr, zoom 2", in)) << "not zoomed in about pixel 200,60 again";
    const auto [x2, y2] = PointOnPixel(shown->Window, 100, 150);
    ASSERT_TRUE(Xdotool(Desktop, {"mousemove", x2, y2, "click", "5"}));
    const View out = *ZoomedOut(in, 100, 150);
    EXPECT_TRUE(WaitForView("explore: zsqr, zoom 1", out)) << "not zoomed out about pixel 100,150";
    // The own width is no limit: the wheel zooms out past it.
    ASSERT_TRUE(Xdotool(Desktop, {"click", "5"}));
    EXPECT_TRUE(WaitForView("explore: zsqr, zoom 0.5", *ZoomedOut(out, 100, 150))) << "not zoomed out past the own width";
    QuitWith();
}

// The keys zoom by two about the centre; zooming out where the keys zoomed
// in returns exactly; - never picks plasma, and stops at the plane's edge,
// saying so in the window for a while.
TEST_F(ExploreWindow, KeysZoomAboutTheCentreAndMinusStaysInTheProgram) {
    const View own = Own("acosz");
    Start({"acosz"});
    const auto shown = WaitForView("explore: acosz, zoom 1", own);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MovePointerInto(Desktop, shown->Window));
    std::vector<View> seen{own};
    for (const char* key : {"plus", "KP_Add", "Prior", "equal"}) {
        ASSERT_TRUE(TypeKey(Desktop, key));
        seen.push_back(*ZoomedInAtCentre(seen.back()));
        EXPECT_TRUE(WaitForView("explore: acosz, zoom " + ZoomFactorText(seen.back()), seen.back())) << key;
    }
    seen.pop_back();
    for (const char* key : {"minus", "KP_Subtract", "Next", "minus"}) {
        ASSERT_TRUE(TypeKey(Desktop, key));
        EXPECT_TRUE(WaitForView("explore: acosz, zoom " + ZoomFactorText(seen.back()), seen.back())) << key;
        seen.pop_back();
    }
    std::vector<View> out{own};
    while (const auto wider = ZoomedOutAtCentre(out.back())) out.push_back(*wider);
    ASSERT_GE(out.size(), 8u);
    for (std::size_t i = 1; i < out.size(); ++i) ASSERT_TRUE(TypeKey(Desktop, "minus"));
    const View edge = out.back();
    const std::string title = "explore: acosz, zoom " + ZoomFactorText(edge) + ", the edge";
    EXPECT_EQ(title, "explore: acosz, zoom 1/128, the edge");
    ASSERT_TRUE(WaitForView(title, edge)) << "- did not zoom out to the edge in acosz";
    ASSERT_TRUE(TypeKey(Desktop, "space"));
    const Picture picture = PictureOf(edge);
    const auto held = HeldRotation(shown->Window, picture);
    ASSERT_TRUE(held);
    ASSERT_TRUE(TypeKey(Desktop, "minus"));
    const std::vector<int> covered = RowsCoveredOnceShown(shown->Window, picture, *held);
    ASSERT_FALSE(covered.empty()) << "no message in the window";
    EXPECT_LT(covered.back(), ScreenHeight / 4) << "the message covers more than the top of the picture";
    EXPECT_TRUE(ShowsExactly(shown->Window, picture, *held)) << "the message stayed";
    EXPECT_NE(ReadWholeFile(Scratch.Path() / "program.err").find("explore: zooming out stops at the plane's edge"), std::string::npos);
    ASSERT_TRUE(TypeKey(Desktop, "Up"));
    EXPECT_TRUE(WaitForView("explore: acosz, zoom 1/128, the edge", Panned(edge, 0, 25))) << "- at the edge did more than nothing";
    QuitWith();
}

TEST_F(ExploreWindow, ADragMovesThePictureWithThePointer) {
    const View own = Own("zsqrtan");
    Start({"zsqrtan"});
    const auto shown = WaitForView("explore: zsqrtan, zoom 1", own);
    ASSERT_TRUE(shown);
    const auto [x1, y1] = PointOnPixel(shown->Window, 100, 100);
    const auto [xm, ym] = PointOnPixel(shown->Window, 120, 110);
    const auto [x2, y2] = PointOnPixel(shown->Window, 140, 120);
    ASSERT_TRUE(Xdotool(Desktop, {"mousemove", x1, y1, "mousedown", "1", "mousemove", xm, ym, "mousemove", x2, y2, "mouseup", "1"}));
    EXPECT_TRUE(WaitForView("explore: zsqrtan, zoom 1", Panned(own, 40, 20))) << "the picture did not follow the pointer";
    // Each arrow moves the view an eighth of the screen that way, the
    // picture the other way.
    View expected = Panned(own, 40, 20);
    const struct {
        const char* Key;
        int Dx;
        int Dy;
    } arrows[] = {{"Left", 40, 0}, {"Up", 0, 25}, {"Right", -40, 0}, {"Right", -40, 0}, {"Down", 0, -25}};
    for (const auto& arrow : arrows) {
        ASSERT_TRUE(TypeKey(Desktop, arrow.Key));
        expected = Panned(expected, arrow.Dx, arrow.Dy);
        EXPECT_TRUE(WaitForView("explore: zsqrtan, zoom 1", expected)) << arrow.Key;
    }
    ASSERT_TRUE(TypeKey(Desktop, "r"));
    EXPECT_TRUE(WaitForView("explore: zsqrtan, zoom 1", own)) << "R did not return to the own view";
    QuitWith("q");
}

// Space holds the colours and gives them back, [ and ] change their speed;
// F11 and Alt+Enter take the window to the whole screen and back through the
// window manager, showing the picture exactly at each size.
TEST_F(ExploreWindow, SpaceHoldsTheColoursBracketsTurnThemF11GoesFullscreen) {
    WindowManager manager(Desktop, Server->Display(), Scratch.Path());
    ASSERT_EQ(manager.Problem(), "");
    const View own = Own("zpowk");
    const Picture picture = PictureOf(own);
    Start({"zpowk"});
    const auto shown = WaitForView("explore: zpowk, zoom 1", own);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MovePointerInto(Desktop, shown->Window));

    // Moving colours change within a few screenshots.
    const auto changes = [&](int rotation) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        for (;;) {
            const auto now = RotationNow(shown->Window, picture);
            if (!now || *now != rotation) return now.has_value();
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(100ms);
        }
    };
    const auto before = RotationNow(shown->Window, picture);
    ASSERT_TRUE(before);
    EXPECT_TRUE(changes(*before)) << "the colours do not move";
    ASSERT_TRUE(TypeKey(Desktop, "space"));
    const auto held = HeldRotation(shown->Window, picture);
    ASSERT_TRUE(held) << "Space did not hold the colours";
    ASSERT_TRUE(TypeKey(Desktop, "space"));
    EXPECT_TRUE(changes(*held)) << "Space again did not give the colours back";

    // From the programs' one rotation a retrace down to the slowest, an
    // eighth (the fourth step is held there), and back.
    EXPECT_TRUE(TurnsAt(shown->Window, picture, 1.0)) << "not at the programs' speed";
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(TypeKey(Desktop, "bracketleft"));
    EXPECT_TRUE(TurnsAt(shown->Window, picture, 1.0 / 8)) << "[ did not slow the colours to the slowest";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(TypeKey(Desktop, "bracketright"));
    EXPECT_TRUE(TurnsAt(shown->Window, picture, 1.0)) << "] did not bring the colours back to the programs' speed";

    ExpectFullscreenToggles(*shown, picture, [&] { EXPECT_FALSE(Program.WaitForExit(0ms)) << "the toggle ended explore"; });
    QuitWith();
}

// , and . halve and double the step cap; the other keys pick programs.
TEST_F(ExploreWindow, KeysPickTheProgramsAndPlasmasClouds) {
    Start({});
    auto shown = WaitForView("explore: zsqr, zoom 1", Own("zsqr"));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MovePointerInto(Desktop, shown->Window));
    const struct {
        const char* Key;
        const char* Title;
        View Expected;
    } steps[] = {
        {"period", "explore: zsqr, zoom 1, cap 130", [] {
             View deeper = Own("zsqr");
             deeper.Cap = 130;
             return deeper;
         }()},
        {"comma", "explore: zsqr, zoom 1", Own("zsqr")},
        {"Tab", "explore: zsqrim, zoom 1", Own("zsqrim")},
        {"shift+Tab", "explore: zsqr, zoom 1", Own("zsqr")},
        {"shift+Tab", "explore: plasma, cloud 1", Own("plasma")},
        {"n", "explore: plasma, cloud 2", View{.Program = *ProgramIndexNamed("plasma"), .Cloud = 2}},
        {"3", "explore: izsqr, zoom 1", Own("izsqr")},
        {"p", "explore: plasma, cloud 1", Own("plasma")},
        {"0", "explore: acosz, zoom 1", Own("acosz")},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(TypeKey(Desktop, step.Key));
        EXPECT_TRUE(WaitForView(step.Title, step.Expected)) << step.Key;
    }
    QuitWith();
}

// S saves the picture snapshot draws for the view, with the colours shown;
// C prints the view's line and puts it on the clipboard.
TEST_F(ExploreWindow, SSavesWhatSnapshotDrawsAndCPrintsTheView) {
    View view = Own("tanz");
    view.TopLeft = {-0x00300000, 0x00280000};
    view.BottomRight = {0x00100000, -0x00080000};
    const std::string line = ViewLine(view);
    Start({"--view", line});
    const auto shown = WaitForView("explore: tanz, zoom 4", view);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MovePointerInto(Desktop, shown->Window));
    ASSERT_TRUE(TypeKey(Desktop, "space"));
    const auto held = HeldRotation(shown->Window, PictureOf(view));
    ASSERT_TRUE(held) << "Space did not hold the colours";

    ASSERT_TRUE(TypeKey(Desktop, "c"));
    ASSERT_TRUE(TypeKey(Desktop, "s"));
    ASSERT_TRUE(TypeKey(Desktop, "s"));
    const std::string first = "tanz-ffd00000-00280000-00100000-fff80000.png";
    const std::string second = "tanz-ffd00000-00280000-00100000-fff80000-2.png";
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (PicturesIn(Work) != std::vector<std::string>{second, first} && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(PicturesIn(Work), (std::vector<std::string>{second, first}));
    // C prints the line of the picture shown, and S the line of what it
    // saved: the same, the view at the rotation shown.
    View savedView = view;
    savedView.Rotation = static_cast<std::uint8_t>(*held % 255);
    const std::string savedLine = ViewLine(savedView);
    EXPECT_EQ(Output(), savedLine + "\n" + savedLine + "\n" + savedLine + "\n");
    EXPECT_EQ(ClipboardText(Server->Display(), 10s), std::optional<std::string>(savedLine)) << "C did not put the view on the clipboard";

    const ToolResult snapshot =
        RunTool({SNAPSHOT_EXECUTABLE, "--view", savedLine, "-o", (Scratch.Path() / "snapshot.png").string()}, Desktop);
    ASSERT_EQ(snapshot.Status, 0) << snapshot.Errors;
    EXPECT_TRUE(ReadWholeFile(Work / first) == ReadWholeFile(Scratch.Path() / "snapshot.png")) << "snapshot --view " << savedLine;
    const IndexedPng saved = ReadIndexedPng(Work / first);
    ASSERT_EQ(saved.Indices.size(), std::size_t{ScreenBytes});
    EXPECT_TRUE(saved == ReadIndexedPng(Work / second));
    std::vector<Rgb> shownColours;
    for (int i = 0; i < 256; ++i) shownColours.push_back(ShownColour(static_cast<std::uint8_t>(i), *held));
    EXPECT_TRUE(saved.Palette == shownColours) << "the saved palette is not the ramp rotated " << *held << " times, as shown";

    // K moves on to the next scheme, which C prints and S records.
    ASSERT_TRUE(TypeKey(Desktop, "k"));
    ASSERT_TRUE(TypeKey(Desktop, "c"));
    ASSERT_TRUE(TypeKey(Desktop, "s"));
    const std::string third = "tanz-ffd00000-00280000-00100000-fff80000-3.png";
    while (PicturesIn(Work).size() < 3 && std::chrono::steady_clock::now() < deadline + 30s) std::this_thread::sleep_for(10ms);
    savedView.Colours = ColourScheme::Fire;
    const std::string fireLine = ViewLine(savedView);
    EXPECT_EQ(Output(), savedLine + "\n" + savedLine + "\n" + savedLine + "\n" + fireLine + "\n" + fireLine + "\n");
    const ToolResult fire =
        RunTool({SNAPSHOT_EXECUTABLE, "--view", fireLine, "-o", (Scratch.Path() / "fire.png").string()}, Desktop);
    ASSERT_EQ(fire.Status, 0) << fire.Errors;
    EXPECT_TRUE(ReadWholeFile(Work / third) == ReadWholeFile(Scratch.Path() / "fire.png")) << "snapshot --view " << fireLine;
    QuitWith();
}

// Keys read in one batch: S saves the view it names, however the keys before
// it in the batch moved the view, and each S is a file of its own.
TEST_F(ExploreWindow, EachSInABatchSavesTheViewItNames) {
    const View own = Own("zsqr");
    const auto held = StartHeld(own);
    ASSERT_TRUE(held);
    const auto rotation = static_cast<std::uint8_t>(held->second % 255);
    const View zoomed = *ZoomedInAtCentre(own);
    const View next = Own("zsqrim");
    const struct {
        std::vector<std::string> Keys;
        View Named;
        int Saves;
    } batches[] = {
        {{"plus", "s"}, zoomed, 1},
        {{"Right", "s", "s"}, Panned(zoomed, -ScreenWidth / 8, 0), 2},
        {{"Tab", "s"}, next, 1},
        // the view drawn already: written at once, before the batch ends
        {{"s", "s", "s", "Tab"}, next, 3},
    };
    std::map<std::string, View> expected;
    std::string lines;
    for (const auto& batch : batches) {
        SCOPED_TRACE(batch.Keys.front());
        View saved = batch.Named;
        saved.Rotation = rotation;
        for (int i = 0; i < batch.Saves; ++i) {
            int copy = 1;
            while (expected.contains(PictureFileStem(saved) + (copy == 1 ? "" : "-" + std::to_string(copy)) + ".png")) ++copy;
            expected[PictureFileStem(saved) + (copy == 1 ? "" : "-" + std::to_string(copy)) + ".png"] = saved;
            lines += ViewLine(saved) + "\n";
        }
        ASSERT_TRUE(TypeInOneBatch(batch.Keys));
        WaitForPictures(expected.size(), 30s);
        ASSERT_EQ(PicturesIn(Work).size(), expected.size()) << ReadWholeFile(Scratch.Path() / "program.err");
    }
    QuitWith();
    std::vector<std::string> names;
    for (const auto& [name, view] : expected) {
        names.push_back(name);
        const Picture picture = PictureOf(view);
        EXPECT_TRUE(ReadIndexedPng(Work / name).Indices == std::vector<std::uint8_t>(picture.begin(), picture.end())) << name;
    }
    EXPECT_EQ(PicturesIn(Work), names);
    EXPECT_EQ(Output(), lines);
    EXPECT_EQ(ReadWholeFile(Scratch.Path() / "program.err").find("not saved"), std::string::npos);
}

// plasma keeps its own colours: shown and saved in them when a scheme was on
// before it, and K there says so; the escape-time programs keep the scheme.
TEST_F(ExploreWindow, PlasmaKeepsItsOwnColours) {
    Start({"zsqr"});
    const auto shown = WaitForView("explore: zsqr, zoom 1", Own("zsqr"));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MovePointerInto(Desktop, shown->Window));
    ASSERT_TRUE(TypeKey(Desktop, "k"));
    ASSERT_TRUE(TypeKey(Desktop, "p"));
    EXPECT_TRUE(WaitForView("explore: plasma, cloud 1", Own("plasma"))) << "plasma is not shown in its own colours";
    ASSERT_TRUE(TypeKey(Desktop, "k"));
    ASSERT_TRUE(TypeKey(Desktop, "s"));
    WaitForPictures(1);
    ASSERT_TRUE(TypeKey(Desktop, "Tab"));
    ASSERT_TRUE(TypeKey(Desktop, "s"));
    WaitForPictures(2);
    QuitWith();
    const std::string plasmaFile = "plasma-cloud-1.png";
    const std::string zsqrFile = PictureFileStem(Own("zsqr")) + ".png";
    ASSERT_EQ(PicturesIn(Work), (std::vector<std::string>{plasmaFile, zsqrFile}));
    std::istringstream lines(Output());
    std::string plasmaLine;
    std::string zsqrLine;
    ASSERT_TRUE(std::getline(lines, plasmaLine) && std::getline(lines, zsqrLine)) << Output();
    EXPECT_TRUE(plasmaLine.starts_with("plasma:cloud=1") && plasmaLine.find("colours") == std::string::npos) << plasmaLine;
    const ToolResult snapshot = RunTool({SNAPSHOT_EXECUTABLE, "--view", plasmaLine, "-o", (Scratch.Path() / "plasma.png").string()}, Desktop);
    ASSERT_EQ(snapshot.Status, 0) << snapshot.Errors;
    EXPECT_TRUE(ReadWholeFile(Work / plasmaFile) == ReadWholeFile(Scratch.Path() / "plasma.png")) << "snapshot --view " << plasmaLine;
    const auto zsqr = ParseViewLine(zsqrLine).Parsed;
    EXPECT_TRUE(zsqr && zsqr->Colours == ColourScheme::Fire) << zsqrLine;
    EXPECT_NE(ReadWholeFile(Scratch.Path() / "program.err").find("explore: plasma keeps its own colours\n"), std::string::npos)
        << ReadWholeFile(Scratch.Path() / "program.err");
}

// F draws the view at the size of the picture's place in the window, pixel
// for pixel snapshot's picture of the line at that size; S saves that
// picture and says the command that remakes it; a resize draws at the new
// size; F again is back to the 320x200 screen exactly.
TEST_F(ExploreWindow, FDrawsAtTheWindowsOwnResolutionAsSnapshotDoes) {
    View view = Own("tanz");
    view.TopLeft = {-0x00300000, 0x00280000};
    view.BottomRight = {0x00100000, -0x00080000};
    const auto held = StartHeld(view);
    ASSERT_TRUE(held);
    const auto [window, rotation] = *held;
    View savedView = view;
    savedView.Rotation = static_cast<std::uint8_t>(rotation % 255);
    const std::string savedLine = ViewLine(savedView);
    // The snapshot of the saved line at the size of the window's picture.
    const auto snapshotAt = [&](const std::string& name) -> std::optional<std::pair<std::string, IndexedPng>> {
        const auto g = GeometryOf(Desktop, window);
        if (!g) return std::nullopt;
        const ScreenRect rect = MonitorRect(g->Width, g->Height);
        const std::string size = std::to_string(rect.Width) + "x" + std::to_string(rect.Height);
        const std::filesystem::path path = Scratch.Path() / name;
        const ToolResult run = RunTool({SNAPSHOT_EXECUTABLE, "--view", savedLine, "--size", size, "-o", path.string()}, Desktop);
        EXPECT_EQ(run.Status, 0) << run.Errors;
        return std::pair{size, ReadIndexedPng(path, rect.Width, rect.Height)};
    };
    const auto shows = [&](const IndexedPng& expected) {
        return WaitForScreenshot(window, [&](const RgbImage& i) { return UnexplainedAtOwnSize(i, expected.Indices, rotation) == 0; })
            .has_value();
    };

    ASSERT_TRUE(TypeKey(Desktop, "f"));
    const auto first = snapshotAt("first.png");
    ASSERT_TRUE(first);
    ASSERT_FALSE(first->second.Indices.empty());
    EXPECT_TRUE(shows(first->second)) << "F did not show the picture at " << first->first;

    ASSERT_TRUE(TypeKey(Desktop, "s"));
    const std::string name = "tanz-ffd00000-00280000-00100000-fff80000.png";
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (PicturesIn(Work).empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(PicturesIn(Work), std::vector<std::string>{name});
    EXPECT_TRUE(ReadWholeFile(Work / name) == ReadWholeFile(Scratch.Path() / "first.png")) << "snapshot --size " << first->first;
    EXPECT_EQ(Output(), savedLine + "\n");
    EXPECT_NE(ReadWholeFile(Scratch.Path() / "program.err")
                  .find("explore: saved " + name + " at " + first->first + ": snapshot --view '" + savedLine + "' --size " + first->first),
              std::string::npos)
        << ReadWholeFile(Scratch.Path() / "program.err");

    const auto g = GeometryOf(Desktop, window);
    ASSERT_TRUE(g);
    ASSERT_TRUE(MoveAndResize(Desktop, window, g->X, g->Y, 701, 463));
    std::optional<std::pair<std::string, IndexedPng>> resized;
    const auto resizedBy = std::chrono::steady_clock::now() + 30s;
    while ((!resized || resized->first == first->first) && std::chrono::steady_clock::now() < resizedBy) {
        std::this_thread::sleep_for(50ms);
        resized = snapshotAt("resized.png");
    }
    ASSERT_TRUE(resized && resized->first != first->first) << "the window was not resized";
    EXPECT_TRUE(shows(resized->second)) << "not drawn again at " << resized->first;

    ASSERT_TRUE(TypeKey(Desktop, "f"));
    EXPECT_TRUE(ShowsExactly(window, PictureOf(view), rotation)) << "F again did not go back to 320x200";
    QuitWith();
}

// The slowest view, on one thread: acosz over a window where every pixel
// takes all 65 steps.
View SlowView() {
    View view = Own("acosz");
    view.TopLeft = PlanePoint(Acosz::Def, 160, 5);
    view.BottomRight = PlanePoint(Acosz::Def, 200, 30);
    return view;
}

// S then Q at once, while the view is still being drawn: the save is
// finished before explore ends, with status 0.
TEST_F(ExploreWindow, AQuitRightAfterSFinishesTheSaveFirst) {
    const View view = SlowView();
    Start({"--view", ViewLine(view), "--threads", "1"});
    const std::string title = "explore: acosz, zoom " + ZoomFactorText(view);
    const auto any = [](const RgbImage&) { return true; };
    auto shown = WaitForWindowShowing(title + ", drawing", any, 10s);
    if (!shown) shown = WaitForWindowShowing(title, any);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MovePointerInto(Desktop, shown->Window));
    ASSERT_TRUE(TypeKey(Desktop, "s"));
    ASSERT_TRUE(TypeKey(Desktop, "q"));
    const auto exit = Program.WaitForExit(120s);
    ASSERT_TRUE(exit) << "still running after S and Q";
    EXPECT_EQ(exit->Status, 0) << ReadWholeFile(Scratch.Path() / "program.err");
    const std::string name = PictureFileStem(view) + ".png";
    ASSERT_EQ(PicturesIn(Work), std::vector<std::string>{name});
    const IndexedPng saved = ReadIndexedPng(Work / name);
    const Picture picture = PictureOf(view);
    EXPECT_TRUE(saved.Indices == std::vector<std::uint8_t>(picture.begin(), picture.end()));
}

// While a save is finished before quitting, explore still answers: a quit
// again, by a key, the window's close button or an ending signal, drops the
// save in one line, leaving no file, and ends with status 1, or by the
// signal (Ctrl+C and SIGTERM end explore so). A save of a view
// that the keys before it in the batch moved to is drawn and made.
TEST_F(ExploreWindow, AQuitWhileTheSaveIsFinishedDropsIt) {
    // On one thread its drawing lasts about a minute.
    const std::string slow = "zpow:00300000,ffc00000:00400000,ffb00000:cap=65535";
    const View view = ParseViewLine(slow).Parsed.value();
    const std::string title = "explore: zpow, zoom " + ZoomFactorText(view) + ", cap 65535, drawing";
    const std::string errors = (Scratch.Path() / "program.err").string();
    const struct {
        const char* Name;
        std::function<void(WindowId)> Quit;
        int EndingSignal;  // 0: status 1
    } quits[] = {
        {"q", [&](WindowId) { EXPECT_TRUE(TypeKey(Desktop, "q")); }, 0},
        {"Escape", [&](WindowId) { EXPECT_TRUE(TypeKey(Desktop, "Escape")); }, 0},
        {"the close button",
         [&](WindowId window) { EXPECT_EQ(SendDeleteRequest(Server->Display(), window), DeleteRequestResult::Sent); }, 0},
        {"SIGTERM", [&](WindowId) { Program.Send(SIGTERM); }, SIGTERM},
        {"SIGINT", [&](WindowId) { Program.Send(SIGINT); }, SIGINT},
    };
    for (const auto& quit : quits) {
        SCOPED_TRACE(quit.Name);
        Start({"--view", slow, "--threads", "1"});
        const auto shown = WaitForWindowShowing(title, [](const RgbImage&) { return true; });
        ASSERT_TRUE(shown);
        ASSERT_TRUE(MovePointerInto(Desktop, shown->Window));
        ASSERT_TRUE(TypeInOneBatch({"s", "q"}));
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (ReadWholeFile(errors).find("finishing the save") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        quit.Quit(shown->Window);
        const auto exit = Program.WaitForExit(15s);
        ASSERT_TRUE(exit) << "still running after a second quit";
        if (quit.EndingSignal != 0) {
            EXPECT_EQ(exit->Signal, quit.EndingSignal) << "ended with status " << exit->Status;
        } else {
            EXPECT_EQ(exit->Status, 1) << "ended by signal " << exit->Signal;
        }
        EXPECT_EQ(ReadWholeFile(errors),
                  "explore: finishing the save before quitting (quit again to drop it)\n"
                  "explore: not saved: quit again before its picture was drawn\n");
        EXPECT_EQ(PicturesIn(Work), std::vector<std::string>{});
    }

    Start({"zsqr"});
    ASSERT_TRUE(WaitForView("explore: zsqr, zoom 1", Own("zsqr")));
    ASSERT_TRUE(TypeInOneBatch({"plus", "s", "q"}));
    const auto exit = Program.WaitForExit(30s);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->Status, 0) << ReadWholeFile(errors);
    const View zoomed = *ZoomedInAtCentre(Own("zsqr"));
    const std::string name = PictureFileStem(zoomed) + ".png";
    ASSERT_EQ(PicturesIn(Work), std::vector<std::string>{name});
    const Picture picture = PictureOf(zoomed);
    EXPECT_TRUE(ReadIndexedPng(Work / name).Indices == std::vector<std::uint8_t>(picture.begin(), picture.end()));
}

// At the window's own resolution, a picture too large for the memory left is
// never drawn: a save of it asked for before quitting is dropped at once,
// with status 1.
TEST_F(ExploreWindow, ASaveOfAPictureThatCannotBeHeldIsDroppedAtOnce) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#endif
    Start({"zsqr"});
    const auto shown = WaitForView("explore: zsqr, zoom 1", Own("zsqr"));
    ASSERT_TRUE(shown);
    const auto g = GeometryOf(Desktop, shown->Window);
    ASSERT_TRUE(g);
    ASSERT_TRUE(MoveAndResize(Desktop, shown->Window, 0, 0, 1600, 1200));
    ASSERT_TRUE(WaitForScreenshot(shown->Window, [](const RgbImage& i) { return i.Width == 1600 && i.Height == 1200; }));
    ASSERT_TRUE(MovePointerInto(Desktop, shown->Window));
    // Room for half a megabyte more: the 1600x1200 picture takes two.
    std::ifstream statm("/proc/" + std::to_string(Program.Id()) + "/statm");
    rlim_t pages = 0;
    ASSERT_TRUE(statm >> pages);
    const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 19);
    const rlimit space{limit, limit};
    ASSERT_EQ(prlimit(Program.Id(), RLIMIT_AS, &space, nullptr), 0) << std::strerror(errno);
    ASSERT_TRUE(TypeInOneBatch({"f", "s", "q"}));
    const auto exit = Program.WaitForExit(30s);
    ASSERT_TRUE(exit) << "still running after F, S and Q";
    EXPECT_EQ(exit->Status, 1) << "ended by signal " << exit->Signal;
    EXPECT_EQ(ReadWholeFile(Scratch.Path() / "program.err"),
              "explore: finishing the save before quitting (quit again to drop it)\n"
              "explore: not saved: not enough memory for a picture of 1600x1200\n");
    EXPECT_EQ(PicturesIn(Work), std::vector<std::string>{});
}

// Ctrl+C and SIGTERM end explore by the signal once its window is closed,
// as a shell expects (a loop over explore then stops); HUP and QUIT end it as
// Q does. Output that cannot be written is said once however often C is
// pressed, and explore goes on.
TEST_F(ExploreWindow, SignalsAndAnUnwritableOutputEndNothing) {
    const View view = Own("zsqr");
    const std::string title = "explore: zsqr, zoom 1";
    const auto shownThenEnded = [&](const std::function<void(WindowId)>& act) -> std::optional<ChildExit> {
        const auto shown = WaitForView(title, view);
        if (!shown) return std::nullopt;
        act(shown->Window);
        return Program.WaitForExit(30s);
    };
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        Start({});
        const auto exit = shownThenEnded([&](WindowId) { Program.Send(signal); });
        ASSERT_TRUE(exit);
        if (signal == SIGINT || signal == SIGTERM) {
            EXPECT_EQ(exit->Signal, signal) << "ended with status " << exit->Status;
        } else {
            EXPECT_EQ(exit->Status, 0) << "ended by signal " << exit->Signal;
        }
    }

    int closedPipe[2];
    ASSERT_EQ(pipe(closedPipe), 0);
    close(closedPipe[0]);
    const std::filesystem::path full = Scratch.Path() / "full";
    const bool fullDevice = mknod(full.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
    struct Case {
        std::string Name;
        std::string Output;
        std::string Reason;
    };
    std::vector<Case> cases{{"a closed pipe", "&3", "Broken pipe"}};
    if (fullDevice) cases.push_back({"a full device", Quoted(full.string()), "No space left on device"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start({}, c.Output, closedPipe[1]);
        const auto exit = shownThenEnded([&](WindowId window) {
            EXPECT_TRUE(MovePointerInto(Desktop, window));
            EXPECT_TRUE(TypeKey(Desktop, "c"));
            EXPECT_TRUE(TypeKey(Desktop, "c"));
            EXPECT_TRUE(TypeKey(Desktop, "Escape"));
        });
        ASSERT_TRUE(exit);
        EXPECT_EQ(exit->Status, 0) << "ended by signal " << exit->Signal;
        EXPECT_EQ(ReadWholeFile(Scratch.Path() / "program.err"), "explore: cannot print the view to standard output: " + c.Reason + "\n");
    }
    close(closedPipe[1]);
}

// Started with standard output and error closed (>&- 2>&-), explore holds
// /dev/null on them: C's line and a refusal's go there, not into the
// display's connection, and the window goes on answering.
TEST_F(ExploreWindow, ClosedStandardDescriptorsAreNotTheDisplays) {
    Start({}, "&- 2>&-");
    const auto shown = WaitForView("explore: zsqr, zoom 1", Own("zsqr"));
    ASSERT_TRUE(shown);
    for (int fd = 0; fd <= 2; ++fd) EXPECT_EQ(DescriptorTarget(Program.Id(), fd), "/dev/null") << "descriptor " << fd;
    ASSERT_TRUE(MovePointerInto(Desktop, shown->Window));
    ASSERT_TRUE(TypeKey(Desktop, "c"));
    ASSERT_TRUE(TypeKey(Desktop, "BackSpace"));
    ASSERT_TRUE(TypeKey(Desktop, "Right"));
    EXPECT_TRUE(WaitForView("explore: zsqr, zoom 1", Panned(Own("zsqr"), -40, 0))) << "the window stopped answering";
    QuitWith();
}

// EXPLORE_FONT naming a FIFO, whose opening would wait for a writer for
// ever, is refused in one line, and explore runs without its text.
TEST_F(ExploreWindow, AFontThatIsNoRegularFileIsRefused) {
    const std::filesystem::path fifo = Scratch.Path() / "font.ttf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Start({"zsqr"}, {}, -1, {"EXPLORE_FONT=" + fifo.string()});
    ASSERT_TRUE(WaitForView("explore: zsqr, zoom 1", Own("zsqr")));
    QuitWith();
    EXPECT_EQ(ReadWholeFile(Scratch.Path() / "program.err"),
              "explore: help and status text are unavailable: cannot open the font EXPLORE_FONT names: it is not a regular file\n");
}

// With the X server stopped, opening the window waits for ever; Ctrl+C or
// SIGTERM then ends explore at once, by the signal.
TEST_F(ExploreWindow, ASignalWhileTheDisplayHangsEndsItAtOnce) {
    const ServerStopped stopped(*Server);
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        Start({});
        ASSERT_TRUE(WaitUntilConnected(Program.Id())) << "explore never connected to the display";
        Program.Send(signal);
        const auto exit = Program.WaitForExit(20s);
        ASSERT_TRUE(exit) << "still waiting for the display 20 s after the signal";
        EXPECT_EQ(exit->Signal, signal);
    }
}

// Beyond the file size limit (ulimit -f) S says it cannot save, and explore
// goes on; it ends with status 1, a save having failed.
TEST_F(ExploreWindow, ASaveBeyondTheFileSizeLimitFailsAndExploreGoesOn) {
    Limits = "ulimit -f 2 && ";
    Start({"zsqr"});
    const auto shown = WaitForView("explore: zsqr, zoom 1", Own("zsqr"));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MovePointerInto(Desktop, shown->Window));
    ASSERT_TRUE(TypeKey(Desktop, "s"));
    const std::string said = "explore: cannot save " + (Work / (PictureFileStem(Own("zsqr")) + ".png")).string() + ": File too large\n";
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (ReadWholeFile(Scratch.Path() / "program.err") != said && !Program.WaitForExit(0ms) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(ReadWholeFile(Scratch.Path() / "program.err"), said);
    ASSERT_TRUE(TypeKey(Desktop, "Right"));
    EXPECT_TRUE(WaitForView("explore: zsqr, zoom 1", Panned(Own("zsqr"), -40, 0))) << "the window stopped answering";
    ASSERT_TRUE(TypeKey(Desktop, "Escape"));
    const auto exit = Program.WaitForExit(30s);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->Status, 1) << "ended by signal " << exit->Signal;
    EXPECT_TRUE(PicturesIn(Work).empty());
}

// The slowest drawing, on one thread: acosz, the costliest map, over a
// window where every pixel takes all 65 steps. Keys typed meanwhile are
// answered before it is finished, and a new view cancels it.
TEST_F(ExploreWindow, InputIsAnsweredWhileTheSlowestViewIsDrawn) {
    View view = Own("acosz");
    const FractalDef own = Acosz::Def;
    view.TopLeft = PlanePoint(own, 160, 5);
    view.BottomRight = PlanePoint(own, 200, 30);
    const Picture picture = PictureOf(view);
    ASSERT_TRUE(std::all_of(picture.begin(), picture.end(), [](std::uint8_t colour) { return colour == MaxMapSteps; }));
    const std::string title = "explore: acosz, zoom " + ZoomFactorText(view);
    Start({"--view", ViewLine(view), "--threads", "1"});
    // With every pixel alike, the first pass already shows the whole picture.
    const auto showsView = [&](const RgbImage& image) {
        return RotationShown(image, MonitorRect(image.Width, image.Height), picture).has_value();
    };
    auto shown = WaitForWindowShowing(title + ", drawing", showsView, 10s);
    if (!shown) shown = WaitForWindowShowing(title, showsView);
    ASSERT_TRUE(shown);
    const WindowId window = shown->Window;
    ASSERT_TRUE(MovePointerInto(Desktop, window));
    const auto drawing = [&] { return VisibleWindowsNamed(Desktop, title + ", drawing") == std::vector<WindowId>{window}; };
    // Tab away and Backspace back: the view is drawn again from the start.
    const auto drawAgain = [&] {
        return TypeKey(Desktop, "Tab") && WaitForView("explore: plasma, cloud 1", Own("plasma")) && TypeKey(Desktop, "BackSpace") &&
               WaitForWindowShowing(title + ", drawing", showsView, 10s);
    };

    // Each answer is looked for before the next key; the title says whether
    // the drawing was still going on when it came.
    std::chrono::microseconds slowest{0};
    const std::string line = ViewLine(view) + "\n";
    std::string expected;
    const auto answerWhileDrawing = [&]() -> std::optional<bool> {
        const auto typed = std::chrono::steady_clock::now();
        if (!TypeKey(Desktop, "c")) return std::nullopt;
        expected += line;
        while (OutputUnturned() != expected && std::chrono::steady_clock::now() < typed + 10s) std::this_thread::sleep_for(1ms);
        if (OutputUnturned() != expected) return std::nullopt;
        slowest = std::max(slowest, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - typed));
        return drawing();
    };

    // On a loaded machine the drawing may end before a key even reaches
    // explore; then the view is drawn again and the key typed again. A window
    // that answers only once its drawing is finished fails every try.
    int tries = 0;
    bool answered = false;
    while (!answered && tries < 5) {
        ++tries;
        if ((tries > 1 || !drawing()) && !drawAgain()) continue;
        const auto during = answerWhileDrawing();
        ASSERT_TRUE(during) << "C was not answered within 10 s";
        answered = *during;
    }
    EXPECT_TRUE(answered) << "in " << tries << " tries, every answer came once the drawing was finished";
    int later = 0;
    for (int press = 2; press <= 5; ++press) {
        const auto during = answerWhileDrawing();
        ASSERT_TRUE(during) << "C was not answered within 10 s";
        later += *during ? 1 : 0;
    }
    std::cout << "tries until an answer came while drawing: " << tries << "; of the 4 keys after it, " << later
              << " were answered while drawing; the slowest answer came " << slowest.count() / 1000 << " ms after its key\n";

    ASSERT_TRUE(TypeKey(Desktop, "Tab"));
    EXPECT_TRUE(WaitForView("explore: plasma, cloud 1", Own("plasma"))) << "Tab did not replace the drawing";
    QuitWith();
}

}  // namespace
