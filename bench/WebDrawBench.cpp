// The drawing of each whole picture in headless Chromium, from the page's
// WebAssembly build, beside the same drawing compiled natively, single
// thread, with the same key checks (RenderPlane, as the programs draw):
//   web/NAME/native   on the in-memory platform, wall-clock time and its
//                     thread's processor time
//   web/NAME/browser  the page's own measure, from graphics mode to the
//                     first retrace wait of the cycling, on a page just loaded
//   web/NAME/again    the same, run again on that page: a fresh instance of a
//                     module whose code the browser has had time to optimise
// At the end, a table of the best times and their ratios. The native column
// is the processor time, which other work on the machine leaves alone; the
// browser's are wall-clock times, which it only lengthens, so on a loaded
// machine the ratios err on the browser's side of slow.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "bench/SharedPage.h"
#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "programs/AllPrograms.h"
#include "machine/Headless.h"
#include "render/RenderPlane.h"
#include "machine/Screen.h"

namespace {

using namespace std::chrono_literals;

template <class P>
void DrawNative(benchmark::State& state) {
    FixMathInit();
    CxMathInit();
    HeadlessReset();
    for (auto _ : state) {
        SetVideoMode(GraphicsMode);
        if constexpr (EscapeTimeProgram<P>) {
            RenderPlane<P>(P::Def);
        } else {
            P::Draw();
        }
        benchmark::ClobberMemory();
    }
}

// Loads the page afresh at the program; false when its drawing does not finish.
bool DrawOnFreshPage(Page& page, const char* name) {
    page.Tab.Navigate("about:blank");
    page.Tab.Navigate(page.Server.Origin() + "index.html#" + name);
    return page.Tab.WaitFor("fractals.phase === 'cycling'", 300s);
}

double DrawingSeconds(Page& page) { return page.Tab.Evaluate("fractals.drawingMilliseconds").get<double>() / 1000; }

template <class P>
void DrawInBrowser(benchmark::State& state) {
    Page& page = SharedPage();
    for (auto _ : state) {
        // A fresh load each time, so that every drawing starts from a new instance.
        if (!DrawOnFreshPage(page, P::Name)) {
            state.SkipWithError("the drawing did not finish");
            break;
        }
        state.SetIterationTime(DrawingSeconds(page));
    }
}

template <class P>
void DrawAgainInBrowser(benchmark::State& state) {
    Page& page = SharedPage();
    if (!DrawOnFreshPage(page, P::Name)) {
        state.SkipWithError("the first drawing did not finish");
        return;
    }
    for (auto _ : state) {
        page.Tab.PressKey("a", "KeyA", 65, "a");
        if (!page.Tab.WaitFor("fractals.phase === 'ended'", 30s)) {
            state.SkipWithError("a key did not end the program");
            break;
        }
        page.Tab.Evaluate("document.getElementById('run-again').click()");
        if (!page.Tab.WaitFor("fractals.phase === 'cycling'", 300s)) {
            state.SkipWithError("the drawing did not finish");
            break;
        }
        state.SetIterationTime(DrawingSeconds(page));
    }
}

// The best time of each benchmark, for the table at the end.
class BestTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const bool native = run.run_name.function_name.ends_with("/native");
            const double seconds = (native ? run.cpu_accumulated_time : run.real_accumulated_time) /
                                   static_cast<double>(run.iterations);
            const auto [at, added] = Best.emplace(run.run_name.function_name, seconds);
            if (!added && seconds < at->second) at->second = seconds;
        }
    }

    void PrintTable() const {
        std::printf(
            "\n| program | native CPU ms | browser ms | browser / native | run again ms | run again / native |\n"
            "|---|---:|---:|---:|---:|---:|\n");
        ForEachProgram(AllPrograms{}, [this]<class P>(std::type_identity<P>) {
            const auto native = Best.find(std::string("web/") + P::Name + "/native");
            const auto browser = Best.find(std::string("web/") + P::Name + "/browser");
            const auto again = Best.find(std::string("web/") + P::Name + "/again");
            if (native == Best.end() || browser == Best.end() || again == Best.end()) return;
            std::printf("| %s | %.1f | %.1f | %.2f | %.1f | %.2f |\n", P::Name, native->second * 1e3,
                        browser->second * 1e3, browser->second / native->second, again->second * 1e3,
                        again->second / native->second);
        });
    }

private:
    std::map<std::string, double> Best;
};

}  // namespace

int main(int argc, char** argv) {
    ForEachProgram(AllPrograms{}, []<class P>(std::type_identity<P>) {
        const std::string prefix = std::string("web/") + P::Name;
        benchmark::RegisterBenchmark((prefix + "/native").c_str(), DrawNative<P>)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark((prefix + "/browser").c_str(), DrawInBrowser<P>)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
        benchmark::RegisterBenchmark((prefix + "/again").c_str(), DrawAgainInBrowser<P>)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BestTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
