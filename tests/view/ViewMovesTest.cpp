#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/view/Navigation.h"
#include "tools/view/ViewLine.h"
#include "tools/view/ViewMoves.h"
#include "render/RenderPlane.h"

namespace {

constexpr int Lowest = -0x7FFFFFFF - 1;
constexpr int Highest = 0x7FFFFFFF;

View ViewOf(const char* program, Complex topLeft, Complex bottomRight) {
    View view = OwnView(*ProgramIndexNamed(program));
    view.TopLeft = topLeft;
    view.BottomRight = bottomRight;
    return view;
}

// The plane point the renderer gives the pixel in the view.
Complex PointOf(const View& view, int col, int row) {
    FractalDef def{};
    def.TopLeft = view.TopLeft;
    def.BottomRight = view.BottomRight;
    return PlanePoint(def, col, row);
}

const std::vector<View>& SampleViews() {
    static const std::vector<View> views{
        OwnView(*ProgramIndexNamed("zsqr")),
        OwnView(*ProgramIndexNamed("acosz")),
        ViewOf("tanz", {12345, -678}, {12345 + 3 * 319 + 2, -678 - 5 * 199 - 7}),   // steps 3 and 5, odd remainders
        ViewOf("zpow", {-0x40000000, 0x30000000}, {0x20000000, -0x10000000}),       // near the widest
    };
    return views;
}

struct Pixel {
    int Col;
    int Row;
};
constexpr Pixel SamplePixels[] = {{0, 0}, {319, 199}, {160, 100}, {17, 123}, {300, 3}};

TEST(ViewMoves, ZoomingKeepsThePointUnderThePixel) {
    for (const View& view : SampleViews()) {
        for (const Pixel p : SamplePixels) {
            SCOPED_TRACE(ViewLine(view) + " at " + std::to_string(p.Col) + "," + std::to_string(p.Row));
            const auto in = ZoomedIn(view, p.Col, p.Row);
            ASSERT_TRUE(in);
            EXPECT_FALSE(ViewProblem(*in));
            EXPECT_EQ(PointOf(*in, p.Col, p.Row), PointOf(view, p.Col, p.Row));
            EXPECT_EQ(ViewWidth(*in), ViewWidth(view) / 2);
            EXPECT_EQ(ViewHeight(*in), ViewHeight(view) / 2);
            if (ViewWidth(view) * 2 <= MaxViewExtent) {
                const auto out = ZoomedOut(view, p.Col, p.Row);
                ASSERT_TRUE(out);
                EXPECT_FALSE(ViewProblem(*out));
                EXPECT_EQ(PointOf(*out, p.Col, p.Row), PointOf(view, p.Col, p.Row));
                EXPECT_EQ(ViewWidth(*out), ViewWidth(view) * 2);
            }
        }
    }
    // Twice as wide would step across more than 32 bits: the zoom goes as far
    // as the edge, and none goes further.
    const auto edge = ZoomedOut(SampleViews()[3], 160, 100);
    ASSERT_TRUE(edge);
    EXPECT_FALSE(ViewProblem(*edge));
    EXPECT_EQ(ViewWidth(*edge), MaxViewExtent);
    EXPECT_FALSE(ZoomedOut(*edge, 160, 100));
}

// Near the edge of the 32-bit range the window is moved back inside, and the
// pixel's point may then move: the view stays drawable.
TEST(ViewMoves, MovesStayInsideThe32BitRange) {
    const View corner = ViewOf("zsqr", {Lowest, Highest}, {Lowest + 0x00800000, Highest - 0x00800000});
    const auto out = ZoomedOut(corner, 319, 199);
    ASSERT_TRUE(out);
    EXPECT_FALSE(ViewProblem(*out));
    EXPECT_EQ(out->TopLeft, corner.TopLeft);
    for (const auto& [dx, dy] : {std::pair{1000, 1000}, std::pair{-1000, -1000}, std::pair{1 << 30, -(1 << 30)}}) {
        const View panned = Panned(corner, dx, dy);
        EXPECT_FALSE(ViewProblem(panned)) << dx;
        EXPECT_EQ(ViewWidth(panned), ViewWidth(corner));
        EXPECT_EQ(ViewHeight(panned), ViewHeight(corner));
    }
}

TEST(ViewMoves, PanningMovesThePictureByWholePixels) {
    for (const View& view : SampleViews()) {
        for (const auto& [dx, dy] : {std::pair{40, 0}, std::pair{0, -25}, std::pair{-7, 13}}) {
            const View panned = Panned(view, dx, dy);
            EXPECT_EQ(PointOf(panned, 100 + dx, 100 + dy), PointOf(view, 100, 100)) << ViewLine(view) << " by " << dx << "," << dy;
            EXPECT_EQ(Panned(panned, -dx, -dy), view);
        }
    }
}

// The square window reaches one raw unit per column after 15 halvings and a
// last, shorter zoom, every one keeping the point under the pixel; nothing
// zooms further, and the title reads the factor.
TEST(ViewMoves, ZoomingStopsAtStepsOfOneRawUnit) {
    const View start = OwnView(*ProgramIndexNamed("zsqr"));
    Navigation nav = NavigationFrom(start);
    int zooms = 0;
    while (!nav.AtZoomLimit && zooms < 40) {
        ZoomInAt(nav, 100, 50);
        ASSERT_FALSE(ViewProblem(nav.Current)) << ViewLine(nav.Current);
        EXPECT_EQ(PointOf(nav.Current, 100, 50), PointOf(start, 100, 50)) << ViewLine(nav.Current);
        ++zooms;
    }
    EXPECT_EQ(zooms, 17);  // the 17th was refused
    EXPECT_EQ(ColumnStepOf(nav.Current), 1);
    EXPECT_EQ(RowStepOf(nav.Current), 1);
    EXPECT_EQ(ViewWidth(nav.Current), 319);
    EXPECT_FALSE(ZoomedIn(nav.Current, 0, 0));
    EXPECT_EQ(ZoomFactorText(nav.Current), "52593");
    EXPECT_EQ(ZoomFactorText(OwnView(0)), "1");
    EXPECT_EQ(ZoomFactorText(ViewOf("zsqr", {-0x02000000, 0x02000000}, {0x02000000, -0x02000000})), "0.25");
}

// Whether the renderer's pixel grid runs from corner to corner without
// wrapping: each column right of the one before, each row below.
bool GridRunsInOrder(const View& view) {
    for (int col = 1; col < ScreenWidth; ++col) {
        if (PointOf(view, col, 0).Re <= PointOf(view, col - 1, 0).Re) return false;
    }
    for (int row = 1; row < ScreenHeight; ++row) {
        if (PointOf(view, 0, row).Im >= PointOf(view, 0, row - 1).Im) return false;
    }
    return PointOf(view, ScreenWidth - 1, ScreenHeight - 1).Re <= view.BottomRight.Re &&
           PointOf(view, ScreenWidth - 1, ScreenHeight - 1).Im >= view.BottomRight.Im;
}

// Zooming out doubles the extents up to the plane's edge, where the longer
// extent is the widest the renderer steps across; the last step goes only
// that far, keeping the window's shape, wide or tall. From there it is
// refused and says so, the title says the edge, and the grid never wraps.
TEST(ViewMoves, ZoomingOutStopsAtThePlanesEdge) {
    const View wide = OwnView(*ProgramIndexNamed("acosz"));
    const View tall = ViewOf("zsqr", {0x10000000, 0x30000000}, {0x10000000 + 0x00100000, 0x30000000 - 0x00380000});
    for (const View& start : {wide, tall}) {
        SCOPED_TRACE(ViewLine(start));
        Navigation nav = NavigationFrom(start);
        std::vector<View> path{start};
        while (nav.Refused.empty() && path.size() < 40) {
            ZoomOutAt(nav, 17, 123);
            if (nav.Refused.empty()) path.push_back(nav.Current);
            ASSERT_FALSE(ViewProblem(nav.Current)) << ViewLine(nav.Current);
            EXPECT_TRUE(GridRunsInOrder(nav.Current)) << ViewLine(nav.Current);
        }
        ASSERT_NE(nav.Refused.find("zooming out stops at the plane's edge"), std::string_view::npos) << nav.Refused;
        const View edge = nav.Current;
        ASSERT_GE(path.size(), 3u);
        EXPECT_EQ(edge, path.back());
        const View before = path[path.size() - 2];
        EXPECT_TRUE(AtPlaneEdge(edge));
        EXPECT_FALSE(ZoomedOut(edge, 0, 0));
        const bool isWide = ViewWidth(start) >= ViewHeight(start);
        EXPECT_EQ(isWide ? ViewWidth(edge) : ViewHeight(edge), MaxViewExtent);
        if (isWide) {
            EXPECT_EQ(ViewHeight(edge), ViewHeight(before) * MaxViewExtent / ViewWidth(before));
        } else {
            EXPECT_EQ(ViewWidth(edge), ViewWidth(before) * MaxViewExtent / ViewHeight(before));
        }
        EXPECT_FALSE(AtPlaneEdge(before));
        PanBy(nav, 1, 0);
        EXPECT_EQ(nav.Refused, "");
    }
    const View zsqr = OwnView(*ProgramIndexNamed("zsqr"));
    EXPECT_FALSE(AtPlaneEdge(zsqr));
    EXPECT_FALSE(AtPlaneEdge(OwnView(*ProgramIndexNamed("plasma"))));
    EXPECT_EQ(ZoomFactorText(ViewOf("zsqr", {Lowest, 0x40000000}, {-1, 0x40000000 - 0x50000000})), "1/128");
}

// A box zooms to the view centred on it to a raw unit, in the program's own
// window shape and just covering it, drawn in either direction; a box too
// small goes as far as the limit, one near the range's edge is moved inside.
TEST(ViewMoves, ABoxZoomsToTheViewCoveringIt) {
    const View zsqr = OwnView(*ProgramIndexNamed("zsqr"));      // square, steps 52593 by 84307
    const View acosz = OwnView(*ProgramIndexNamed("acosz"));    // wider than tall
    const View flat = ViewOf("tanz", {-0x00400000, 0x00100000}, {0x00400000, -0x00100000});  // not tanz's shape
    const View corner = ViewOf("zsqr", {Lowest, Highest}, {Lowest + 0x00800000, Highest - 0x00800000});
    const struct {
        const char* Name;
        View From;
        int Col0, Row0, Col1, Row1;
    } cases[] = {
        {"wide box", zsqr, 100, 50, 140, 70},
        {"the same, drawn up and left", zsqr, 140, 70, 100, 50},
        {"tall box", zsqr, 10, 0, 12, 199},
        {"wide box in a wide view", acosz, 3, 150, 250, 190},
        {"tall box in a wide view", acosz, 300, 1, 301, 100},
        {"a view not of the program's shape", flat, 20, 20, 200, 100},
        {"one pixel", zsqr, 17, 23, 17, 23},
        {"by the range's corner", corner, 0, 0, 30, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const View box = ZoomedToBox(c.From, c.Col0, c.Row0, c.Col1, c.Row1);
        ASSERT_FALSE(ViewProblem(box)) << ViewLine(box);
        const Complex a = PointOf(c.From, std::min(c.Col0, c.Col1), std::min(c.Row0, c.Row1));
        const Complex b = PointOf(c.From, std::max(c.Col0, c.Col1), std::max(c.Row0, c.Row1));
        const std::int64_t boxWidth = std::int64_t{b.Re} - a.Re;
        const std::int64_t boxHeight = std::int64_t{a.Im} - b.Im;
        const View own = OwnView(c.From.Program);
        // The shape: the height is the width's in the own view, rounded up.
        const std::int64_t shapedHeight = (ViewWidth(box) * ViewHeight(own) + ViewWidth(own) - 1) / ViewWidth(own);
        EXPECT_EQ(ViewHeight(box), shapedHeight);
        const bool tooSmall = ViewWidth(box) == ScreenWidth - 1 || ViewHeight(box) - ScreenHeight + 1 <= 1;
        EXPECT_TRUE(ViewWidth(box) == boxWidth || ViewHeight(box) - boxHeight <= 1 || tooSmall) << "larger than the box needs";
        EXPECT_GE(ViewWidth(box), boxWidth);
        EXPECT_GE(ViewHeight(box), boxHeight);
        if (c.From == corner) {
            EXPECT_EQ(box.TopLeft, corner.TopLeft);
            continue;
        }
        // Centres in half units: within one of each other.
        EXPECT_LE(std::abs(std::int64_t{box.TopLeft.Re} + box.BottomRight.Re - a.Re - b.Re), 1);
        EXPECT_LE(std::abs(std::int64_t{box.TopLeft.Im} + box.BottomRight.Im - a.Im - b.Im), 1);
    }
    // The first box worked by hand: pixels 100 and 140 at -3129308 and
    // -1025588, rows 50 and 70 at 4173258 and 2487118.
    const View wide = ZoomedToBox(zsqr, 100, 50, 140, 70);
    EXPECT_EQ(wide.TopLeft, (Complex{-3129308, 4382048}));
    EXPECT_EQ(wide.BottomRight, (Complex{-1025588, 2278328}));
    EXPECT_EQ(ZoomedToBox(zsqr, 140, 70, 100, 50), wide);
    // One pixel: the limit, centred on it.
    const View tiny = ZoomedToBox(zsqr, 17, 23, 17, 23);
    EXPECT_EQ(ViewWidth(tiny), ScreenWidth - 1);
    EXPECT_TRUE(AtZoomLimit(tiny));

    // At the limit a box about the centre can do nothing, and says so; the
    // whole picture as a box is a move, one step back.
    Navigation nav = NavigationFrom(tiny);
    ZoomToBox(nav, 100, 120, 219, 199);
    EXPECT_EQ(nav.Current, tiny);
    EXPECT_NE(nav.Refused.find("zooming in stops"), std::string_view::npos);
    ZoomToBox(nav, 0, 0, 319, 199);
    EXPECT_EQ(nav.Refused, "");
    GoBack(nav);
    EXPECT_EQ(nav.Current, tiny);
    Navigation cloud = NavigationFrom(OwnView(*ProgramIndexNamed("plasma")));
    ZoomToBox(cloud, 0, 0, 100, 100);
    EXPECT_EQ(cloud.Refused, "plasma has no plane to zoom");
}

// The zoom keys zoom about the view's centre: twice the centre, the sum of
// the corners, moves by at most one half unit per zoom and part, and never
// drifts one way; zooming out after zooming in comes back exactly.
TEST(Navigation, TheZoomKeysKeepTheViewsCentre) {
    const auto centreMoved = [](const View& a, const View& b) {
        const std::int64_t re = (std::int64_t{a.TopLeft.Re} + a.BottomRight.Re) - (std::int64_t{b.TopLeft.Re} + b.BottomRight.Re);
        const std::int64_t im = (std::int64_t{a.TopLeft.Im} + a.BottomRight.Im) - (std::int64_t{b.TopLeft.Im} + b.BottomRight.Im);
        return std::max(re < 0 ? -re : re, im < 0 ? -im : im);
    };
    for (const View& start : SampleViews()) {
        SCOPED_TRACE(ViewLine(start));
        Navigation nav = NavigationFrom(start);
        ZoomInAtCentre(nav);
        EXPECT_EQ(ViewWidth(nav.Current), ViewWidth(start) / 2);
        EXPECT_LE(centreMoved(nav.Current, start), 1);
        ZoomOutAtCentre(nav);
        EXPECT_EQ(nav.Current, start);
        ZoomInAtCentre(nav);
        ZoomInAtCentre(nav);
        ZoomOutAtCentre(nav);
        ZoomOutAtCentre(nav);
        EXPECT_EQ(nav.Current, start);
        if (ViewWidth(start) * 4 > MaxViewExtent) continue;
        ZoomOutAtCentre(nav);
        EXPECT_EQ(ViewWidth(nav.Current), ViewWidth(start) * 2);
        EXPECT_LE(centreMoved(nav.Current, start), 1);
        ZoomOutAtCentre(nav);
        EXPECT_LE(centreMoved(nav.Current, start), 1) << "the centre drifts";
    }
}

TEST(Navigation, ZoomingOutWhereOneZoomedInReturnsExactly) {
    // acosz's odd extents lose their low bits on halving.
    const View start = OwnView(*ProgramIndexNamed("acosz"));
    Navigation nav = NavigationFrom(start);
    std::vector<View> seen{start};
    for (const Pixel p : SamplePixels) {
        ZoomInAt(nav, p.Col, p.Row);
        seen.push_back(nav.Current);
    }
    for (int i = std::size(SamplePixels) - 1; i >= 0; --i) {
        ZoomOutAt(nav, SamplePixels[i].Col, SamplePixels[i].Row);
        EXPECT_EQ(nav.Current, seen[static_cast<std::size_t>(i)]) << i;
    }
    // Going back retraces every move, the zooms out first.
    for (int i = 1; i < static_cast<int>(seen.size()); ++i) {
        GoBack(nav);
        EXPECT_EQ(nav.Current, seen[static_cast<std::size_t>(i)]) << i;
    }
    for (int i = static_cast<int>(seen.size()) - 2; i >= 0; --i) {
        GoBack(nav);
        EXPECT_EQ(nav.Current, seen[static_cast<std::size_t>(i)]) << i;
    }
    GoBack(nav);
    EXPECT_EQ(nav.Current, start);
}

// , and . halve and double the cap within its range, each a step back; the
// cap deepening with the zoom is 65 more per halving of the width, kept by
// later moves and undone by zooming out where one zoomed in.
TEST(Navigation, TheCapHalvesDoublesAndDeepensWithTheZoom) {
    const View start = OwnView(*ProgramIndexNamed("zsqr"));
    Navigation nav = NavigationFrom(start);
    ScaleCap(nav, true);
    EXPECT_EQ(nav.Current.Cap, 130);
    for (int i = 0; i < 12; ++i) ScaleCap(nav, true);
    EXPECT_EQ(nav.Current.Cap, MaxStepCap);
    EXPECT_NE(nav.Refused.find("already the most"), std::string_view::npos);
    GoBack(nav);
    EXPECT_EQ(nav.Current.Cap, 65 << 9);
    nav = NavigationFrom(start);
    for (int i = 0; i < 6; ++i) ScaleCap(nav, false);
    EXPECT_EQ(nav.Current.Cap, MinStepCap);
    EXPECT_NE(nav.Refused.find("already the least"), std::string_view::npos);

    nav = NavigationFrom(start);
    nav.DeepenWithZoom = true;
    std::vector<int> caps;
    for (int i = 0; i < 3; ++i) {
        ZoomInAt(nav, 100, 50);
        caps.push_back(nav.Current.Cap);
    }
    EXPECT_EQ(caps, (std::vector<int>{130, 195, 260}));
    PanBy(nav, 10, 0);
    EXPECT_EQ(nav.Current.Cap, 260);
    ScaleCap(nav, true);
    ZoomInAt(nav, 100, 50);
    EXPECT_EQ(nav.Current.Cap, 520) << "a deeper cap than the zoom's stays";
    ZoomOutAt(nav, 100, 50);
    EXPECT_EQ(nav.Current.Cap, 520);
    nav = NavigationFrom(start);
    ZoomInAt(nav, 100, 50);
    EXPECT_EQ(nav.Current.Cap, MaxMapSteps) << "off unless asked for";
    Navigation plasma = NavigationFrom(OwnView(*ProgramIndexNamed("plasma")));
    ScaleCap(plasma, true);
    EXPECT_EQ(plasma.Current, OwnView(*ProgramIndexNamed("plasma")));
}

TEST(Navigation, ADragIsOneStepBackAndOtherProgramsAreToo) {
    const View start = OwnView(*ProgramIndexNamed("zsqr"));
    Navigation nav = NavigationFrom(start);
    DragBy(nav, 5, 0);
    DragBy(nav, 30, -10);
    EXPECT_EQ(nav.Current, Panned(start, 30, -10));
    EndDrag(nav);
    MoveTo(nav, OwnView(*ProgramIndexNamed("plasma")));
    NextCloud(nav);
    NextCloud(nav);
    EXPECT_EQ(nav.Current.Cloud, 3u);
    ZoomInAt(nav, 10, 10);  // plasma has no plane: nothing happens, and it says so
    EXPECT_EQ(nav.Refused, "plasma has no plane to zoom");
    PanBy(nav, 10, 10);
    EXPECT_EQ(nav.Current.Cloud, 3u);
    const std::vector<View> back{{.Program = *ProgramIndexNamed("plasma"), .Cloud = 2}, OwnView(*ProgramIndexNamed("plasma")),
                                 Panned(start, 30, -10), start, start};
    for (const View& expected : back) {
        GoBack(nav);
        EXPECT_EQ(nav.Current, expected);
    }
    MoveTo(nav, OwnView(nav.Current.Program));  // R on the own view is no move
    EXPECT_TRUE(nav.Earlier.empty());
    GoBack(nav);
    EXPECT_NE(nav.Refused.find("first view"), std::string_view::npos) << nav.Refused;
}

}  // namespace
