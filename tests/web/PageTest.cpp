// The page around the programs: the list, links to one program, bad
// fragments, a browser without WebAssembly, the screen's shape, the page's
// turns during a long drawing, and requests that stay on the page's origin.

#include <algorithm>
#include <string>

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
    EXPECT_TRUE(std::any_of(urls.begin(), urls.end(), [](const std::string& url) { return url.ends_with("/app.wasm"); }));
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
