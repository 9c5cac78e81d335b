// explore: one window roaming the pictures of all eleven programs. The event
// loop only reads input, cycles the palette and shows the picture; every view
// is drawn in the background and cancelled as soon as the view changes, so
// the window answers at once whatever is being drawn.

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "tools/explore/Drawer.h"
#include "tools/explore/ExploreArguments.h"
#include "tools/explore/NewPictureFile.h"
#include "tools/explore/ScreenText.h"
#include "tools/view/ExploreKeys.h"
#include "tools/view/Explorer.h"
#include "tools/view/ViewLine.h"
#include "tools/view/WindowTitle.h"
#include "machine/DacTo8Bits.h"
#include "machine/RetraceClock.h"
#include "viewer/EndingSignals.h"
#include "viewer/ScreenPresenter.h"
#include "viewer/StandardDescriptors.h"

namespace {

using Clock = std::chrono::steady_clock;

// Input is polled this often between retraces.
constexpr auto InputPeriod = std::chrono::milliseconds(4);

// The hint at the start and the status line show this long unless a key
// says otherwise; a message saying why something cannot be done, shorter.
constexpr auto StartShown = std::chrono::seconds(4);
constexpr auto MessageShown = std::chrono::milliseconds(2500);

// A pointer that moves less than this far in picture pixels clicks rather
// than drags a box.
constexpr int LeastBox = 2;

// At the window's own resolution, a picture of a new size is drawn once the
// window has kept that size this long, not at every step of a resize.
constexpr auto ResizeSettles = std::chrono::milliseconds(250);

struct Session {
    Explorer E;
    std::optional<PicturePlace> DragFrom;
    // A box being drawn: where its button went down, and where the pointer is.
    std::optional<PicturePlace> BoxFrom;
    PicturePlace BoxTo;
    Uint8 BoxButton = 0;
    // As the key events so far leave it: SDL's own state is already that
    // after every event waiting to be read.
    bool ShiftHeld = false;
    bool HasText = false;  // a font was found; without one H shows nothing
    bool HelpShown = false;
    // F: drawn at the size of the picture's place in the window, once that
    // size has settled.
    bool OwnResolution = false;
    Raster Resizing = ScreenRaster;
    Clock::time_point ResizedAt;
    Raster Settled = ScreenRaster;
    Clock::time_point Opened;
    std::optional<bool> StatusShown;  // until I is pressed, for the first seconds
    std::string Message;
    Clock::time_point MessageUntil;
    bool Quit = false;
    bool Finishing = false;  // quitting once the saves waiting are made
    bool PrintFailed = false;
    bool SaveFailed = false;
};

std::atomic<bool> QuitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the handler sets it");

extern "C" void RequestQuit(int) { QuitSignalled.store(true, std::memory_order_relaxed); }

// A failed print is said once: standard output stays unusable.
void PrintView(Session& s, const std::string& line) {
    errno = 0;
    if ((std::printf("%s\n", line.c_str()) < 0 || std::fflush(stdout) != 0) && !s.PrintFailed) {
        s.PrintFailed = true;
        std::fprintf(stderr, "explore: cannot print the view to standard output: %s\n", std::strerror(errno != 0 ? errno : EIO));
    }
    std::clearerr(stdout);
}

// The picture's place in the window, in the renderer's pixels.
Raster PictureSize(const ScreenPresenter& window) {
    const SDL_Rect rect = PictureRect(window);
    return {rect.w, rect.h};
}

// The size the view is drawn at: the settled size of the picture's place at
// the window's own resolution, where the view can be drawn at that size;
// else the screen's. plasma's clouds are the screen's.
Raster SizeToDraw(const Session& s, const View& view) {
    const Raster size = s.Settled;
    if (!s.OwnResolution || !HasPlane(view.Program) || size.Width < 2 || size.Height < 2 || size.Width > MaxCanvasWidth ||
        ViewProblem(view, size)) {
        return ScreenRaster;
    }
    return size;
}

void FollowResize(Session& s, const ScreenPresenter& window) {
    if (!s.OwnResolution) return;
    const Raster now = PictureSize(window);
    const Clock::time_point at = Clock::now();
    if (!SameSize(now, s.Resizing)) {
        s.Resizing = now;
        s.ResizedAt = at;
    }
    if (at >= s.ResizedAt + ResizeSettles) s.Settled = s.Resizing;
}

// The indices of the picture drawn at that size, as drawn so far.
std::vector<std::uint8_t> DrawnIndices(const Drawer& drawer) {
    std::vector<std::uint8_t> indices;
    drawer.Read([&](const Canvas& canvas) { indices = CanvasCopy(canvas); });
    return indices;
}

void Tell(Session& s, std::string message) {
    s.Message = std::move(message);
    s.MessageUntil = Clock::now() + MessageShown;
}

// What the explorer asks for after an act: a message (a refusal said on
// standard error too), a copy of the picture's line.
void Answer(Session& s) {
    Explorer& e = s.E;
    if (!e.Message.empty()) {
        if (e.Refusal) std::fprintf(stderr, "explore: %s\n", e.Message.c_str());
        Tell(s, std::exchange(e.Message, {}));
    }
    if (std::exchange(e.CopyAsked, false)) {
        const std::string line = ViewLine(SavedView(e));
        SDL_SetClipboardText(line.c_str());
        PrintView(s, line);
    }
}

bool StatusShownNow(const Session& s) { return s.StatusShown.value_or(Clock::now() < s.Opened + StartShown); }

// The key by the name the explorer's table gives it.
std::string KeyName(const SDL_Keysym& key) {
    const SDL_Keycode sym = key.sym;
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return std::string(1, static_cast<char>('1' + (sym - SDLK_KP_1)));
    switch (sym) {
        case SDLK_KP_0: return "0";
        case SDLK_KP_PLUS: return "+";
        case SDLK_KP_MINUS: return "-";
        case SDLK_SLASH: return (key.mod & KMOD_SHIFT) != 0 ? "?" : "/";
        case SDLK_PAGEUP: return "PageUp";
        case SDLK_PAGEDOWN: return "PageDown";
        case SDLK_LEFT: return "ArrowLeft";
        case SDLK_RIGHT: return "ArrowRight";
        case SDLK_UP: return "ArrowUp";
        case SDLK_DOWN: return "ArrowDown";
        case SDLK_BACKSPACE: return "Backspace";
        case SDLK_TAB: return "Tab";
        case SDLK_F1: return "F1";
        default: break;
    }
    if (sym >= ' ' && sym < 0x7F) return std::string(1, static_cast<char>(sym));
    return {};
}

void HandleKey(Session& s, ScreenPresenter& window, const SDL_KeyboardEvent& key) {
    if (TogglesFullscreen(key)) {
        if (key.repeat == 0) ToggleFullscreen(window);
        return;
    }
    const SDL_Keycode sym = key.keysym.sym;
    const std::optional<Action> action = ActionOfKey(KeyName(key.keysym), (key.keysym.mod & KMOD_SHIFT) != 0);
    if (action && key.repeat != 0 && ActsOnce(action->What)) return;
    const bool help = action && action->What == Act::Help;
    if (help || (sym == SDLK_ESCAPE && s.HelpShown)) {
        s.HelpShown = help && !s.HelpShown && s.HasText;
        return;
    }
    if (sym == SDLK_ESCAPE || sym == SDLK_q) {
        s.Quit = true;
        return;
    }
    if (!action) return;
    switch (action->What) {
        case Act::Status: s.StatusShown = !StatusShownNow(s); return;
        case Act::OwnResolution:
            s.OwnResolution = !s.OwnResolution;
            s.Resizing = s.Settled = PictureSize(window);
            s.ResizedAt = Clock::now();
            return;
        case Act::Save: {
            // At the size the view is to be drawn at.
            const Raster size = SizeToDraw(s, s.E.Nav.Current);
            Do(s.E, {Act::Save, size.Width, size.Height});
            return;
        }
        default: Do(s.E, *action);
    }
}

void HandleEvent(Session& s, ScreenPresenter& window, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: s.Quit = true; break;
        case SDL_KEYDOWN:
            s.ShiftHeld = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            HandleKey(s, window, event.key);
            break;
        case SDL_KEYUP: s.ShiftHeld = (event.key.keysym.mod & KMOD_SHIFT) != 0; break;
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            const PicturePlace place = PlaceAt(window, x, y);
            int notches = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            for (; notches > 0; --notches) Do(s.E, {Act::ZoomInAt, ColumnOf(place), RowOf(place)});
            for (; notches < 0; ++notches) Do(s.E, {Act::ZoomOutAt, ColumnOf(place), RowOf(place)});
            break;
        }
        case SDL_MOUSEBUTTONDOWN: {
            const PicturePlace place = PlaceAt(window, event.button.x, event.button.y);
            if (s.BoxFrom || s.DragFrom) break;
            if (event.button.button == SDL_BUTTON_RIGHT || (event.button.button == SDL_BUTTON_LEFT && s.ShiftHeld)) {
                s.BoxFrom = place;
                s.BoxTo = place;
                s.BoxButton = event.button.button;
            } else if (event.button.button == SDL_BUTTON_LEFT) {
                s.DragFrom = place;
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (s.BoxFrom) {
                s.BoxTo = PlaceAt(window, event.motion.x, event.motion.y);
            } else if (s.DragFrom && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
                const PicturePlace now = PlaceAt(window, event.motion.x, event.motion.y);
                Do(s.E, {Act::DragBy, static_cast<int>(std::lround(now.Col - s.DragFrom->Col)),
                         static_cast<int>(std::lround(now.Row - s.DragFrom->Row))});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (s.BoxFrom && event.button.button == s.BoxButton) {
                const PicturePlace to = PlaceAt(window, event.button.x, event.button.y);
                const int col0 = ColumnOf(*s.BoxFrom);
                const int row0 = RowOf(*s.BoxFrom);
                if (std::abs(ColumnOf(to) - col0) < LeastBox && std::abs(RowOf(to) - row0) < LeastBox) {
                    if (s.BoxButton == SDL_BUTTON_RIGHT) Do(s.E, {Act::ZoomOutAt, col0, row0});
                } else {
                    Do(s.E, {Act::ZoomToBox, col0, row0, ColumnOf(to), RowOf(to)});
                }
                s.BoxFrom.reset();
            } else if (event.button.button == SDL_BUTTON_LEFT && s.DragFrom) {
                Do(s.E, {Act::EndDrag});
                s.DragFrom.reset();
            }
            break;
        default: break;
    }
    Answer(s);
}

// The picture place's point in the renderer's output.
SDL_Point OutputPoint(const SDL_Rect& picture, const PicturePlace& place) {
    return {picture.x + static_cast<int>(std::lround(place.Col * picture.w / ScreenWidth)),
            picture.y + static_cast<int>(std::lround(place.Row * picture.h / ScreenHeight))};
}

// The picture as drawn so far, through the colours: a screen's through the
// screen's palette, another size's scaled into the picture's place when the
// window's size has changed since.
void DrawPicture(ScreenPresenter& window, const Drawer& drawer, const DacTable& dac, std::vector<std::uint32_t>& pixels) {
    std::array<std::uint32_t, 256> argb{};
    for (std::size_t i = 0; i < argb.size(); ++i) {
        argb[i] = 0xFF000000U | std::uint32_t{DacComponentTo8Bits(dac[i].Red)} << 16 | std::uint32_t{DacComponentTo8Bits(dac[i].Green)} << 8 |
                  DacComponentTo8Bits(dac[i].Blue);
    }
    Raster size{0, 0};
    bool screen = false;
    drawer.Read([&](const Canvas& canvas) {
        size = canvas.Size;
        screen = SameSize(size, ScreenRaster);
        if (screen) {
            for (std::size_t i = 0; i < window.Frame.size(); ++i) window.Frame[i] = canvas.Pixels[i].load(std::memory_order_relaxed);
            return;
        }
        pixels.resize(canvas.Pixels.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = argb[canvas.Pixels[i].load(std::memory_order_relaxed)];
    });
    if (screen) {
        DrawScreen(window, dac);
    } else if (pixels.empty()) {
        SDL_SetRenderDrawColor(window.Renderer, 0, 0, 0, 255);
        SDL_RenderClear(window.Renderer);
    } else {
        DrawSized(window, pixels.data(), size.Width, size.Height);
    }
}

// The picture, and over it the box being drawn, the status line, a message
// and the help.
void ShowWindow(ScreenPresenter& window, ScreenText& text, const Session& s, bool finished, const Drawer& drawer, Raster size,
                std::vector<std::uint32_t>& sizedPixels) {
    DrawPicture(window, drawer, s.E.Cycle.Colours, sizedPixels);
    const SDL_Rect picture = PictureRect(window);
    if (s.BoxFrom) {
        const SDL_Point a = OutputPoint(picture, *s.BoxFrom);
        const SDL_Point b = OutputPoint(picture, s.BoxTo);
        DrawBox(window.Renderer, {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x) + 1, std::abs(a.y - b.y) + 1});
    }
    if (StatusShownNow(s)) DrawStatus(text, window.Renderer, picture, StatusLine(s.E.Nav.Current, finished, s.E.Cycle, size));
    if (Clock::now() < s.MessageUntil) DrawMessage(text, window.Renderer, picture, s.Message);
    if (s.HelpShown) DrawHelp(text, window.Renderer, picture);
    SDL_RenderPresent(window.Renderer);
}

// Writes the saves of the picture drawn once its drawing is finished, its
// colours the saved view's scheme for that picture at the rotation S saw, as
// snapshot makes them. A picture of another size than the screen's is said
// with the snapshot that draws it again.
void SaveWhenDrawn(Session& s, const Drawer& drawer, const View& drawn, Raster size, std::uint64_t drawing) {
    if (s.E.Saves.empty() || drawer.Finished() != drawing) return;
    std::optional<std::vector<std::uint8_t>> picture;
    for (const View& saved : TakeSavesOf(s.E, drawn, size)) {
        try {
            if (!picture) picture = DrawnIndices(drawer);
            const DacTable colours = RotatedColours(SchemeColours(saved.Colours, *picture), saved.Rotation);
            const auto path = SaveNewPng(std::filesystem::current_path(), saved, IndexedImage{*picture, size.Width, size.Height}, colours);
            const std::string line = ViewLine(saved);
            if (SameSize(size, ScreenRaster)) {
                std::fprintf(stderr, "explore: saved %s\n", path.filename().c_str());
            } else {
                std::fprintf(stderr, "explore: saved %s at %s: snapshot --view '%s' --size %s\n", path.filename().c_str(),
                             SizeText(size).c_str(), line.c_str(), SizeText(size).c_str());
            }
            PrintView(s, line);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "explore: %s\n", e.what());
            s.SaveFailed = true;
        }
    }
}

void DropSavesNotFor(Session& s, const View& drawn, Raster size) {
    for (const std::string_view why : DropSavesNotFor(s.E, drawn, size)) {
        std::fprintf(stderr, "explore: not saved: %.*s\n", static_cast<int>(why.size()), why.data());
    }
}

// Saves that cannot be made, said in one line; explore then ends with
// status 1.
void DropSaves(Session& s, const std::string& why) {
    if (s.E.Saves.empty()) return;
    std::fprintf(stderr, "explore: not saved: %s\n", why.c_str());
    s.E.Saves.clear();
    s.SaveFailed = true;
}

// While the saves are finished before quitting, only a quit again is
// answered: the view and its size stay those the saves name.
void AnswerWhileFinishing(Session& s, const SDL_Event& event) {
    const bool quitKey = event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                         (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_q);
    if (event.type == SDL_QUIT || quitKey) s.Quit = true;
}

// A quit with saves waiting finishes them first, and a quit meanwhile drops
// them. True when explore is to end now.
bool EndsOnQuit(Session& s) {
    if (!s.Quit) return false;
    if (s.E.Saves.empty()) return true;
    if (s.Finishing) {
        DropSaves(s, "quit again before its picture was drawn");
        return true;
    }
    s.Finishing = true;
    s.Quit = false;
    // From here on an ending signal drops the saves, as a quit again does.
    QuitSignalled.store(false, std::memory_order_relaxed);
    std::fprintf(stderr, "explore: finishing the save before quitting (quit again to drop it)\n");
    s.HelpShown = false;
    s.Message = "saving before quitting: Q or Esc again drops the save";
    s.MessageUntil = Clock::time_point::max();
    return false;
}

int Explore(const ExploreOptions& options) {
    const auto window = std::make_unique<ScreenPresenter>();
    const std::string problem = OpenPresenter(*window, WindowTitle(options.Start, false).c_str());
    if (!problem.empty()) {
        std::fprintf(stderr, "explore: cannot open a window: %s\n", problem.c_str());
        return 1;
    }
    ScreenText text;
    OpenScreenText(text);
    SDL_ShowWindow(window->Window);
    Session s;
    s.HasText = text.Font != nullptr;
    s.Opened = Clock::now();
    Tell(s, "H: help");
    s.MessageUntil = s.Opened + StartShown;
    s.E = ExplorerFrom(options.Start);
    s.E.Nav.DeepenWithZoom = options.DeepenWithZoom;
    std::optional<Drawer> started;
    try {
        started.emplace(options.Threads);
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "explore: cannot start a thread to draw: %s\n", e.code().message().c_str());
        CloseScreenText(text);
        ClosePresenter(*window);
        return 1;
    }
    Drawer& drawer = *started;
    NoteThreadsNotStarted("explore", drawer.Threads());
    View drawn = CountedView(s.E.Nav.Current);
    Raster drawnSize = ScreenRaster;
    std::uint64_t drawing = drawer.Draw(drawn);
    bool finished = false;
    std::vector<std::uint32_t> sizedPixels;

    // The palette turns with the retraces that have passed, whether or not
    // presenting waits for the display's own refresh.
    const auto epoch = Clock::now();
    std::int64_t retraces = 0;
    // Until now an ending signal ended explore at once: opening a display
    // that never answers waits for ever.
    ListenForEndingSignals(true);
    for (;;) {
        if (QuitSignalled.load(std::memory_order_relaxed)) s.Quit = true;
        SDL_Event event;
        while (!s.Quit && SDL_PollEvent(&event) != 0) {
            if (s.Finishing) {
                AnswerWhileFinishing(s, event);
            } else {
                HandleEvent(s, *window, event);
            }
            // A save of the picture shown is written before a later event of
            // the same batch moves the view on.
            SaveWhenDrawn(s, drawer, drawn, drawnSize, drawing);
        }
        if (EndsOnQuit(s)) break;
        if (!s.Finishing) FollowResize(s, *window);
        const Raster size = SizeToDraw(s, s.E.Nav.Current);
        if (CountedView(s.E.Nav.Current) != drawn || !SameSize(size, drawnSize)) {
            drawn = CountedView(s.E.Nav.Current);
            drawnSize = size;
            drawing = drawer.Draw(drawn, drawnSize);
            finished = false;
            SDL_SetWindowTitle(window->Window, WindowTitle(drawn, false).c_str());
        }
        DropSavesNotFor(s, drawn, drawnSize);
        if (drawer.TakeUnheldSize()) {
            // That drawing never finishes, nor do its saves.
            const std::string unheld = "not enough memory for a picture of " + SizeText(drawnSize);
            DropSaves(s, unheld);
            if (s.Finishing) break;
            s.OwnResolution = false;
            std::fprintf(stderr, "explore: %s: drawing at 320x200\n", unheld.c_str());
            Tell(s, unheld + ": drawing at 320x200");
        }
        if (!finished && drawer.Finished() == drawing) {
            finished = true;
            SDL_SetWindowTitle(window->Window, WindowTitle(drawn, true).c_str());
            DrawingFinished(s.E);
        }
        if (s.E.Recolour) ColourPicture(s.E, DrawnIndices(drawer));
        SaveWhenDrawn(s, drawer, drawn, drawnSize, drawing);
        if (s.Finishing && s.E.Saves.empty()) break;
        const std::int64_t passed = (Clock::now() - epoch) / RetraceFramePeriod;
        if (passed > retraces) {
            for (std::int64_t i = retraces; i < passed; ++i) AtRetrace(s.E);
            retraces = passed;
            ShowWindow(*window, text, s, finished, drawer, drawnSize, sizedPixels);
        }
        const Clock::duration toRetrace = epoch + (retraces + 1) * RetraceFramePeriod - Clock::now();
        std::this_thread::sleep_for(std::min<Clock::duration>(toRetrace, InputPeriod));
    }
    CloseScreenText(text);
    ClosePresenter(*window);
    return s.SaveFailed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    OpenClosedStandardDescriptors();
    // A save larger than ulimit -f allows fails with EFBIG and is said to
    // have failed, rather than ending the window without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    const ParsedExploreArguments parsed = ParseExploreArguments(argc, argv, AllCores());
    if (parsed.Action == ExploreAction::Exit) return parsed.ExitStatus;
    EndOnSignals(RequestQuit);
    FixMathInit();
    CxMathInit();
    int status = 1;
    try {
        status = Explore(parsed.Options);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "explore: out of memory\n");
    }
    // Ended by Ctrl+C or SIGTERM, explore ends by the signal once its window
    // is closed, as a shell expects (a loop over explore then stops).
    if (const int signal = EndingSignalReceived(); signal == SIGINT || signal == SIGTERM) EndBySignal(signal);
    return status;
}
