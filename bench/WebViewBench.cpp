// A view drawn in passes on the page by 1 and by 4 drawing workers, beside
// the same passes drawn natively on 1 and 4 threads (explore's drawing):
//   view/NAME/native/N    DrawProgressively on a pool of N threads, wall clock
//   view/NAME/workers/N   the page's own measure, from the first row handed
//                         out to the last counted, the view drawn again on a
//                         page whose workers have drawn it once
// At the end, a table of the best times and their ratios.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

#include "bench/SharedPage.h"
#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "tools/view/ProgressiveDrawing.h"
#include "tools/view/ViewLine.h"

namespace {

using namespace std::chrono_literals;

// Each count becomes a benchmark argument and so part of the benchmark's name. PrintTable spells
// out the same 1 and 4, so a change here needs one there.
constexpr std::array<int, 2> WorkerCounts{1, 4};
// The slow pictures and a quick one, each its program's own view.
constexpr std::array<std::string_view, 3> TimedPrograms{"zsqr", "zpow", "acosz"};

template <EscapeTimeProgram P>
void DrawNatively(benchmark::State& state) {
    // FixMathInit goes first, as CxMathInit is to run after it. Both, like the pool and the
    // canvas, stay outside the loop, so the time to start the threads is not counted.
    FixMathInit();
    CxMathInit();
    WorkerPool pool(static_cast<int>(state.range(0)));
    Canvas canvas;
    // Nothing sets this flag, so it cuts no drawing short.
    const std::atomic<bool> cancelled{false};
    for (auto _ : state) {
        benchmark::DoNotOptimize(DrawProgressively<P>(P::Def, canvas, pool, cancelled, [](int) {}));
    }
}

void DrawOnPage(benchmark::State& state, std::string_view program) {
    Page& page = SharedPage();
    const std::string line = ViewLine(OwnView(*ProgramIndexNamed(program)));
    // Two programs' addresses with the same worker count differ only after the '#', and such a
    // change alone does not make a browser reload. Passing through a blank page forces a fresh
    // load.
    page.Tab.Navigate("about:blank");
    page.Tab.Navigate(page.Server.Origin() + "index.html?workers=" + std::to_string(state.range(0)) + "#" + line);
    // The null test keeps a page that has neither a view nor a drawing from counting as drawn,
    // since null === null would hold.
    const std::string drawn = "fractals.phase === 'exploring' && fractals.drawn !== null && fractals.drawn === fractals.view";
    if (!page.Tab.WaitFor(drawn, 300s)) {
        state.SkipWithError("the first drawing did not finish");
        return;
    }
    for (auto _ : state) {
        page.Tab.Evaluate("fractalsExplorer.redraw()");
        if (!page.Tab.WaitFor(drawn, 300s)) {
            state.SkipWithError("the drawing did not finish");
            break;
        }
        // The library takes manual times in seconds and the page gives milliseconds: 250 becomes
        // 0.25.
        state.SetIterationTime(page.Tab.Evaluate("fractals.drawingMilliseconds").get<double>() / 1000);
    }
}

// Keeps the shortest time per iteration under each full benchmark name, across repetitions.
// ReportRuns fills the map as results arrive, so PrintTable has to wait until the benchmarks have
// run.
class BestTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as the mean and median also arrive as runs; only measured
            // repetitions may compete for the best time.
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            // For the page this total is the sum of the manual times: redraws of 0.5, 0.4 and 0.6
            // s give 0.5 s. The best is therefore the best average of a repetition, not the best
            // single drawing.
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            const auto [at, added] = Best.emplace(run.benchmark_name(), seconds);
            if (!added && seconds < at->second) at->second = seconds;
        }
    }

    void PrintTable() const {
        std::printf(
            "\n| view | native 1 thread ms | native 4 threads ms | 1 worker ms | 4 workers ms | 1 worker / native 1 |"
            " 4 workers / native 4 | 1 worker / 4 workers |\n|---|---:|---:|---:|---:|---:|---:|---:|\n");
        for (const std::string_view program : TimedPrograms) {
            const std::string prefix = "view/" + std::string(program);
            const double native1 = Find(prefix + "/native/1");
            const double native4 = Find(prefix + "/native/4");
            const double workers1 = Find(prefix + "/workers/1");
            const double workers4 = Find(prefix + "/workers/4");
            // Find returns 0 for a benchmark that was filtered out or failed. One such gap drops
            // the whole row, which also keeps zero out of the divisors.
            if (native1 <= 0 || native4 <= 0 || workers1 <= 0 || workers4 <= 0) continue;
            std::printf("| %.*s | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f | %.2f |\n", static_cast<int>(program.size()),
                        program.data(), native1 * 1e3, native4 * 1e3, workers1 * 1e3, workers4 * 1e3, workers1 / native1,
                        workers4 / native4, workers1 / workers4);
        }
    }

private:
    // The library appends its settings to a name, as in
    // view/zsqr/workers/4/iterations:3/manual_time, so an exact lookup would miss. Requiring '/'
    // after the prefix keeps a count of 1 from matching 16.
    double Find(const std::string& prefix) const {
        for (const auto& [name, seconds] : Best) {
            if (name.starts_with(prefix + "/") || name == prefix) return seconds;
        }
        return 0;
    }
    std::map<std::string, double> Best;
};

}  // namespace

int main(int argc, char** argv) {
    ForEachProgram(AllPrograms{}, []<class P>(std::type_identity<P>) {
        if constexpr (EscapeTimeProgram<P>) {
            // Leaves only the lambda, so the walk goes on to the next program.
            if (std::find(TimedPrograms.begin(), TimedPrograms.end(), P::Name) == TimedPrograms.end()) return;
            const std::string prefix = std::string("view/") + P::Name;
            for (const int count : WorkerCounts) {
                benchmark::RegisterBenchmark((prefix + "/native").c_str(), DrawNatively<P>)
                    ->Arg(count)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
                // P::Name is passed on as DrawOnPage's second parameter. The fixed count stops the
                // library from choosing its own number of these slow redraws.
                benchmark::RegisterBenchmark((prefix + "/workers").c_str(), DrawOnPage, P::Name)
                    ->Arg(count)
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime()
                    ->Iterations(3);
            }
        }
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BestTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
