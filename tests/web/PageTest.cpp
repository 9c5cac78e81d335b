// The page around the programs: the list, links to one program, bad
// fragments, a browser without WebAssembly or without its SIMD, the screen's
// shape, the page's turns during a long drawing, requests that stay on the
// page's origin and find what they ask for, the preview of a shared link,
// and the program's controls.

#include <algorithm>
#include <string>
#include <vector>

#include "tests/web/WebPage.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

using PageTest = WebPageTest;

bool Shown(Browser& page, const std::string& id) {
    return page.Evaluate("(() => { const e = document.getElementById('" + id + "');"
                         " return !e.hidden && !e.closest('[hidden]') && e.getClientRects().length > 0; })()")
        .get<bool>();
}

TEST_F(PageTest, ListOffersEveryProgramByNameWithOneLineAndLinksToIt) {
    Open("");
    EXPECT_EQ(Phase(), "list");
    const Json entries = Page().Evaluate(R"([...document.querySelectorAll('#programs a')].map((a) => ({
        href: a.getAttribute('href'), name: a.querySelector('strong').textContent,
        line: a.querySelector('span').textContent })))");
    Json expected = Json::array();
    ForEachProgram(AllPrograms{}, [&expected]<class P>(std::type_identity<P>) {
        expected.push_back({{"href", std::string("#") + P::Name}, {"name", P::Name}, {"line", P::Draws}});
    });
    EXPECT_EQ(entries, expected);

    Page().Evaluate("document.querySelector('#programs a[href=\"#sinz\"]').click()");
    ASSERT_TRUE(WaitForPhase("cycling"));
    EXPECT_EQ(Page().Evaluate("document.getElementById('program-name').textContent"), "sinz");
    EXPECT_TRUE(Shown(Page(), "screen"));
    EXPECT_FALSE(Shown(Page(), "list"));

    // The way back ends the run: its palette stops turning on the page.
    Page().Evaluate("document.getElementById('back').click()");
    ASSERT_TRUE(WaitForPhase("list", 5s));
    EXPECT_TRUE(Shown(Page(), "list"));
    EXPECT_FALSE(Shown(Page(), "screen"));
    const Json rotations = Page().Evaluate("fractals.rotations");
    Page().Evaluate("new Promise((resolve) => setTimeout(resolve, 300))");
    EXPECT_EQ(Page().Evaluate("fractals.rotations"), rotations);
}

TEST_F(PageTest, FragmentNamingNoProgramShowsTheListWithANotice) {
    for (const std::string fragment : {"nosuch", "ZSQR", "%E0%A4%A"}) {
        Open(fragment);
        EXPECT_EQ(Phase(), "list") << fragment;
        EXPECT_TRUE(Shown(Page(), "notice")) << fragment;
        EXPECT_TRUE(Shown(Page(), "programs")) << fragment;
    }
    // A long one is cut short in the notice, which wraps within the page.
    Open(std::string(3000, 'x'));
    EXPECT_TRUE(Shown(Page(), "notice"));
    EXPECT_LT(Page().Evaluate("document.getElementById('notice').textContent.length").get<int>(), 200);
    EXPECT_TRUE(Page().Evaluate("document.documentElement.scrollWidth <= document.documentElement.clientWidth").get<bool>());
    Open("");
    EXPECT_FALSE(Shown(Page(), "notice"));
}

TEST_F(PageTest, WithoutWebAssemblyOneLineExplainsWhy) {
    Page().Call("Page.addScriptToEvaluateOnNewDocument", {{"source", "delete globalThis.WebAssembly;"}});
    Open("zsqr");
    EXPECT_EQ(Phase(), "unsupported");
    EXPECT_TRUE(Shown(Page(), "no-webassembly"));
    EXPECT_FALSE(Shown(Page(), "page"));
}

// Where WebAssembly SIMD does not validate, the page loads the module
// without it, and its pictures are the same.
TEST_F(PageTest, WithoutWebAssemblySimdTheOtherModuleDrawsTheSamePicture) {
    Page().Call("Page.addScriptToEvaluateOnNewDocument", {{"source", "WebAssembly.validate = () => false;"}});
    Open("zsqr");
    ASSERT_TRUE(WaitForPhase("cycling"));
    EXPECT_EQ(Page().Evaluate("fractals.moduleFile"), "app.wasm");
    const auto& urls = Page().RequestedUrls();
    EXPECT_FALSE(std::any_of(urls.begin(), urls.end(), [](const std::string& url) { return url.ends_with("simd.wasm"); }));
    ASSERT_TRUE(Page().WaitFor("fractals.rotations >= 5", 10s));
    const ShownScreen shown = ReadScreen();
    EXPECT_TRUE(shown.Pixels == *ExpectedScreen("zsqr", shown.Rotations)) << "after " << shown.Rotations << " rotations";
}

// The screen keeps the monitor's 4:3 shape in any window, inside it and
// centred, its pixels scaled without smoothing.
TEST_F(PageTest, ScreenIsFourByThreeCentredAndCrispInWideAndTallWindows) {
    for (const auto& [width, height] : {std::pair{1600, 700}, std::pair{700, 1200}, std::pair{1024, 768}}) {
        Page().Call("Emulation.setDeviceMetricsOverride",
                    {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}});
        Open("zsqr");
        const Json box = Page().Evaluate(R"((() => {
            const screen = document.getElementById('screen').getBoundingClientRect();
            const monitor = document.getElementById('monitor').getBoundingClientRect();
            return { width: screen.width, height: screen.height, left: screen.left - monitor.left,
                     right: monitor.right - screen.right, bottom: screen.bottom,
                     rendering: getComputedStyle(document.getElementById('screen')).imageRendering };
        })())");
        const std::string size = std::to_string(width) + "x" + std::to_string(height) + ": " + box.dump();
        EXPECT_NEAR(box.at("width").get<double>() * 3, box.at("height").get<double>() * 4, 4.0) << size;
        EXPECT_GE(box.at("width").get<double>(), 320.0) << size;
        EXPECT_NEAR(box.at("left").get<double>(), box.at("right").get<double>(), 1.0) << size;
        EXPECT_LE(box.at("width").get<double>(), width) << size;
        EXPECT_LE(box.at("bottom").get<double>(), height) << size;
        EXPECT_EQ(box.at("rendering"), "pixelated") << size;
    }
}

// A long drawing hands the page its turns: a timer keeps firing while acosz
// draws, never held back for more than a fraction of the drawing (a page
// that froze would see every picture of the drawing shown between two of its
// ticks). The drawing is counted in the pictures the program shows, at most
// one per emulated frame, rather than in milliseconds: a machine so loaded
// that the whole browser stalls for a while shows no more pictures in the
// stall, so only the page's own turns count. The page's processor is slowed
// down, so that the drawing spans a few hundred frames; the timer starts
// before the program does, so however late the test's own turns come, it
// sees the whole drawing.
TEST_F(PageTest, PageKeepsItsTurnsDuringALongDrawing) {
    Open("");
    SlowDownThePage(CpuSlowdown);
    const Json measured = Page().Evaluate(R"(new Promise((resolve) => {
        const context = CanvasRenderingContext2D.prototype;
        const putImageData = context.putImageData;
        let pictures = 0;
        context.putImageData = function (...picture) {
            ++pictures;
            return putImageData.apply(this, picture);
        };
        let started = false;
        let picturesAtLastTick = 0;
        let longestPictures = 0;
        let last = performance.now();
        let longestMilliseconds = 0;
        let ticks = 0;
        const timer = setInterval(() => {
            const now = performance.now();
            if (!started && fractals.phase !== 'list' && fractals.phase !== 'loading') started = true;
            if (started) {
                longestPictures = Math.max(longestPictures, pictures - picturesAtLastTick);
                longestMilliseconds = Math.max(longestMilliseconds, now - last);
                ++ticks;
            }
            picturesAtLastTick = pictures;
            last = now;
            if (started && fractals.phase !== 'drawing') {
                clearInterval(timer);
                resolve({ pictures, longestPictures, ticks, longestMilliseconds, phase: fractals.phase,
                          drawingMilliseconds: fractals.drawingMilliseconds });
            }
        }, 5);
        location.hash = '#acosz';
    }))", PatientWait);
    RecordProperty("pictures", measured.at("pictures").dump());
    RecordProperty("longest_pictures_between_ticks", measured.at("longestPictures").dump());
    RecordProperty("longest_timer_gap_ms", measured.at("longestMilliseconds").dump());
    RecordProperty("drawing_ms", measured.at("drawingMilliseconds").dump());
    EXPECT_EQ(measured.at("phase"), "cycling") << measured.dump();
    EXPECT_GE(measured.at("ticks").get<int>(), 5) << measured.dump();
    EXPECT_GE(measured.at("pictures").get<int>(), 30) << measured.dump();
    EXPECT_LT(measured.at("longestPictures").get<int>() * 3, measured.at("pictures").get<int>()) << measured.dump();
}

TEST_F(PageTest, EveryRequestStaysOnThePagesOrigin) {
    Open("");
    Page().Evaluate("Promise.all([...document.images].map((image) => image.decode().catch(() => {})))");
    Open("plasma");
    ASSERT_TRUE(WaitForPhase("cycling"));
    const auto& urls = Page().RequestedUrls();
    EXPECT_TRUE(std::any_of(urls.begin(), urls.end(), [](const std::string& url) { return url.ends_with("/app-simd.wasm"); }));
    // The list's pictures among them, loaded once the list was shown.
    ForEachProgram(AllPrograms{}, [&urls]<class P>(std::type_identity<P>) {
        const std::string picture = std::string("/gallery/") + P::Name + ".png";
        EXPECT_TRUE(std::any_of(urls.begin(), urls.end(), [&](const std::string& url) { return url.ends_with(picture); }))
            << picture;
    });
    for (const std::string& url : urls) {
        EXPECT_TRUE(url.starts_with(Origin()) || url.starts_with("about:")) << url;
    }
}

}  // namespace

namespace {

// The list and a program's page, on a desktop and on a phone: no request
// fails (the favicon and the preview's picture among them, which the page
// names but headless Chromium need not load, so they are fetched here), no
// error in the console, and the link's description and preview are there.
TEST_F(PageTest, EveryLoadFindsItsFilesWithoutErrorsAndALinkHasAPreview) {
    const auto loadEach = [this] {
        Open("");
        Page().Evaluate("Promise.all([...document.images].map((image) => image.decode().catch(() => {})))");
        Open("sinz");
        ASSERT_TRUE(WaitForPhase("cycling"));
    };
    loadEach();
    EmulatePhone(844, 390);
    loadEach();
    const Json named = Page().Evaluate(R"(Promise.all(
        ['link[rel="icon"]', 'meta[property="og:image"]'].map(async (selector) => {
            const element = document.querySelector(selector);
            const url = new URL(element.getAttribute('href') ?? element.getAttribute('content'), location.href);
            const response = await fetch(url);
            const picture = await createImageBitmap(await response.blob()).catch(() => null);
            return { selector, status: response.status, width: picture?.width ?? 0 };
        })))");
    for (const Json& file : named) {
        EXPECT_EQ(file.at("status"), 200) << file.dump();
        EXPECT_GT(file.at("width").get<int>(), 0) << file.dump() << ": not a picture";
    }
    std::string failures;
    for (const std::string& failure : Page().FailedRequests()) failures += failure + "\n";
    EXPECT_EQ(failures, "");
    EXPECT_EQ(ConsoleErrors(), "");

    const Json sharing = Page().Evaluate(R"(Object.fromEntries(
        ['meta[name="description"]', 'meta[property="og:title"]', 'meta[property="og:description"]',
         'meta[property="og:image"]'].map((selector) => [selector, document.querySelector(selector)?.content ?? ''])))");
    for (const auto& [selector, content] : sharing.items()) EXPECT_GE(content.get<std::string>().size(), 8u) << selector;
}

// The status tells the drawing's length in units that show it (a quick
// picture is not "0.00 s"); Pause holds the palette still and resumes it;
// Fullscreen shows the monitor alone; Previous and Next lead to the
// neighbours in the list, round from the first to the last.
TEST_F(PageTest, PauseFullscreenPreviousAndNextDoAsTheySay) {
    const auto listed = ProgramNames(AllPrograms{});
    const std::vector<std::string> names(listed.begin(), listed.end());
    Open(names.front());
    ASSERT_TRUE(WaitForPhase("cycling"));
    const Json told = Page().Evaluate(R"((() => {
        const said = document.getElementById('status').textContent.match(/^Drawn in ([0-9.]+) (ms|s);/);
        return said === null ? null : { said: Number(said[1]) * (said[2] === 's' ? 1000 : 1), took: fractals.drawingMilliseconds };
    })())");
    ASSERT_TRUE(told.is_object()) << Page().Evaluate("document.getElementById('status').textContent");
    EXPECT_GT(told.at("said").get<double>(), 0) << told.dump();
    EXPECT_NEAR(told.at("said").get<double>(), told.at("took").get<double>(), 0.05 * told.at("took").get<double>() + 0.05) << told.dump();
    Page().Evaluate("document.getElementById('pause').click()");
    EXPECT_EQ(Page().Evaluate("document.getElementById('status').textContent"), "Paused.");
    // The turn the program had already been given, then no more.
    Page().Evaluate("new Promise((resolve) => setTimeout(resolve, 100))");
    const Json held = Page().Evaluate("fractals.rotations");
    Page().Evaluate("new Promise((resolve) => setTimeout(resolve, 300))");
    EXPECT_EQ(Page().Evaluate("fractals.rotations"), held);
    Page().Evaluate("document.getElementById('pause').click()");
    EXPECT_TRUE(Page().WaitFor("fractals.rotations > " + held.dump(), 10s));
    EXPECT_EQ(Phase(), "cycling");

    // Fullscreen is the monitor's, asked for by a real click.
    const Json button = Page().Evaluate(R"((() => { const box = document.getElementById('fullscreen').getBoundingClientRect();
        return { x: box.left + box.width / 2, y: box.top + box.height / 2 }; })())");
    Click(button.at("x").get<double>(), button.at("y").get<double>());
    EXPECT_TRUE(Page().WaitFor("document.fullscreenElement?.id === 'monitor'", 10s));

    Page().Evaluate("document.getElementById('previous').click()");
    EXPECT_TRUE(Page().WaitFor("fractals.program === " + Json(names.back()).dump(), 10s));
    Page().Evaluate("document.getElementById('next').click()");
    EXPECT_TRUE(Page().WaitFor("fractals.program === " + Json(names.front()).dump(), 10s));
    Page().Evaluate("document.getElementById('next').click()");
    EXPECT_TRUE(Page().WaitFor("fractals.program === " + Json(names[1]).dump(), 10s));
}

}  // namespace
