/*
 * Checks the window title against views taken from a program's own view, by zoom steps or set
 * corners: program name, then zoom or cloud number, then a note at either end of the zoom range,
 * and last whether drawing goes on.
 */
#include <gtest/gtest.h>

#include "tools/explore/WindowTitle.h"
#include "tools/view/ViewMoves.h"

namespace {

TEST(WindowTitle, NamesTheProgramTheZoomAndItsLimits) {
    const View zsqr = OwnView(*ProgramIndexNamed("zsqr"));
    // Steps in until ZoomedIn gives no view, so limit keeps the last one it gave.
    View limit = zsqr;
    while (const auto in = ZoomedIn(limit, 100, 100)) limit = *in;
    View wide = zsqr;
    // Raw 0x00400000 is 1.0, so these corners lie at 4.0 and the view spans 8 by 8, titled zoom
    // 0.5.
    wide.TopLeft = {-0x01000000, 0x01000000};
    wide.BottomRight = {0x01000000, -0x01000000};
    View edge = zsqr;
    while (const auto out = ZoomedOut(edge, 100, 100)) edge = *out;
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

}  // namespace
