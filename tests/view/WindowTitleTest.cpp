/*
 * Checks the text the viewer shows about a view, first the window title and then the longer status
 * line. Each test starts from a program's own view, derives variants by zooming or by setting
 * corners directly, and compares the resulting strings with a table of exact expected ones.
 */
#include <gtest/gtest.h>

#include "tools/view/WindowTitle.h"
#include "tools/view/ViewLine.h"
#include "tools/view/ViewMoves.h"

namespace {

TEST(WindowTitle, NamesTheProgramTheZoomAndItsLimits) {
    const View zsqr = OwnView(*ProgramIndexNamed("zsqr"));
    // ZoomedIn gives no value once it can go no closer, which ends the loop at the deepest view.
    View limit = zsqr;
    while (const auto in = ZoomedIn(limit, 100, 100)) limit = *in;
    // Raw 0x00400000 is 1.0, so this window is 8.0 wide against the program's own 4.0, giving zoom
    // 0.5.
    View wide = zsqr;
    wide.TopLeft = {-0x01000000, 0x01000000};
    wide.BottomRight = {0x01000000, -0x01000000};
    // Zooming out ends near width 512, and 4 / 512 gives the 1/128 in the title.
    View edge = zsqr;
    while (const auto out = ZoomedOut(edge, 100, 100)) edge = *out;
    // For a cloud view the expected text has the cloud number in place of the zoom.
    View cloud = OwnView(*ProgramIndexNamed("plasma"));
    cloud.Cloud = 7;
    const struct {
        View Shown;
        bool Finished;
        const char* Title;
    } cases[] = {
        {zsqr, true, "explore: zsqr, zoom 1"},
        {zsqr, false, "explore: zsqr, zoom 1, drawing"},
        {*ZoomedIn(zsqr, 0, 0), true, "explore: zsqr, zoom 2"},
        {wide, true, "explore: zsqr, zoom 0.5"},
        {limit, true, "explore: zsqr, zoom 52593, the limit"},
        {limit, false, "explore: zsqr, zoom 52593, the limit, drawing"},
        {edge, true, "explore: zsqr, zoom 1/128, the edge"},
        {cloud, true, "explore: plasma, cloud 7"},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowTitle(c.Shown, c.Finished), c.Title);
}

// The status line gives the view in the line's decimals and what the window
// is doing: drawing, at a limit, the colours' speed or their pause.
TEST(StatusLine, SaysWhereTheViewIsAndWhatTheWindowDoes) {
    const View zsqr = OwnView(*ProgramIndexNamed("zsqr"));
    View limit = zsqr;
    while (const auto in = ZoomedIn(limit, 100, 100)) limit = *in;
    View edge = zsqr;
    while (const auto out = ZoomedOut(edge, 100, 100)) edge = *out;
    View cloud = OwnView(*ProgramIndexNamed("plasma"));
    cloud.Cloud = 7;
    View typed = zsqr;
    // The imaginary parts add up to an odd raw number, 838861, so the centre is 419430.5 units.
    // Only with that half kept does it print as 0.1000000; 419430 would give 0.0999999.
    typed.TopLeft = {-0x00300000, 0x00080000};
    typed.BottomRight = {-0x00100000, 0x0004CCCD};
    PaletteCycle slowest = RampCycle();
    // Ten steps overshoot on purpose: the expected speeds stop at 1/8 here and at 8 below.
    ChangeSpeed(slowest, -10);
    PaletteCycle fastest = RampCycle();
    ChangeSpeed(fastest, 10);
    PaletteCycle paused = RampCycle();
    paused.Paused = true;
    const struct {
        View Shown;
        bool Finished;
        PaletteCycle Cycle;
        // A std::string, since the limit and edge lines are joined from CentreText at run time.
        std::string Line;
        // Cases that leave this out expect no size in the line; only the 1921x1081 one ends with
        // it.
        Raster Size = ScreenRaster;
    } cases[] = {
        {zsqr, true, RampCycle(), "zsqr  centre=0.0000000+0.0000000i  width=4.0000000  zoom 1  colours \u00d71"},
        {zsqr, false, slowest, "zsqr  centre=0.0000000+0.0000000i  width=4.0000000  zoom 1  drawing  colours \u00d71/8"},
        {typed, true, fastest, "zsqr  centre=-0.5000000+0.1000000i  width=0.5000000  zoom 8  colours \u00d78"},
        {limit, true, paused, "zsqr  " + CentreText(limit) + "  width=0.0000761  zoom 52593  the limit  paused"},
        {edge, false, paused, "zsqr  " + CentreText(edge) + "  width=511.9999998  zoom 1/128  the edge  drawing  paused"},
        {cloud, false, RampCycle(), "plasma  cloud 7  drawing  colours \u00d71"},
        {zsqr, false, RampCycle(), "zsqr  centre=0.0000000+0.0000000i  width=4.0000000  zoom 1  drawing  colours \u00d71  1921x1081",
         {1921, 1081}},
    };
    for (const auto& c : cases) EXPECT_EQ(StatusLine(c.Shown, c.Finished, c.Cycle, c.Size), c.Line);
}

}  // namespace
