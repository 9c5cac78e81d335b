/*
 * Drives the explorer's state without a screen or keyboard: a test starts an Explorer from a view,
 * applies acts to it with Do, and reads the view, message and flags they leave. Back walks the
 * history of views, while the colour cycling, the saves and the copy request are kept beside it.
 * Many expected views are made with the view functions themselves, such as Panned, so those checks
 * hold how acts combine, not the arithmetic of a move. The step from a key to an act is tested
 * apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/view/ExploreKeys.h"
#include "tools/view/Explorer.h"
#include "tools/view/ViewLine.h"
#include "tools/view/ViewMoves.h"

namespace {

View Own(std::string_view name) { return OwnView(*ProgramIndexNamed(name)); }

View InColours(View view, ColourScheme colours) {
    view.Colours = colours;
    return view;
}

// Applies the acts in order to one explorer, so each sees the view, history and scheme that the
// ones before it left, and returns the final state.
Explorer After(const View& start, const std::vector<Action>& actions) {
    Explorer e = ExplorerFrom(start);
    for (const Action& action : actions) Do(e, action);
    return e;
}

// Each table row: the acts from a start, the view they leave shown, the
// message the last one leaves, and the view Back then returns to.
TEST(Explorer, ActsMoveTheViewWithItsColours) {
    const View zsqr = Own("zsqr");
    const View zsqrim = Own("zsqrim");
    const View plasma = Own("plasma");
    const View last = OwnView(ProgramCount - 1);
    const View zoomed = *ZoomedInAtCentre(zsqr);
    // A drag's numbers are totals since it began: 3, 1 and then 9, -4 end at 9, -4, not at 12, -3.
    // An arrow moves 320 / 8 = 40 columns or 200 / 8 = 25 rows. Program numbers count from 0 and
    // wrap, so ProgramCount is zsqr again. Changing the colours' speed is no step in the history,
    // so in that row Back has nowhere to go and the view stays.
    const struct {
        const char* Name;
        View Start;
        std::vector<Action> Acts;
        View Shown;
        std::string Message;
        View Back;
    } cases[] = {
        {"+ then - is the view exactly", zsqr, {{Act::ZoomInAtCentre}, {Act::ZoomOutAtCentre}}, zsqr, "", zoomed},
        {"a wheel zoom out where it zoomed in", zsqr, {{Act::ZoomInAt, 17, 33}, {Act::ZoomOutAt, 17, 33}}, zsqr, "",
         *ZoomedIn(zsqr, 17, 33)},
        {"K is a move, in the view", zsqr, {{Act::NextScheme}}, InColours(zsqr, ColourScheme::Fire), "", zsqr},
        {"the scheme goes with the program", zsqr, {{Act::NextScheme}, {Act::NextProgram}},
         InColours(zsqrim, ColourScheme::Fire), "", InColours(zsqr, ColourScheme::Fire)},
        {"plasma keeps its own colours", zsqr, {{Act::NextScheme}, {Act::Plasma}, {Act::NextScheme}}, plasma,
         "plasma keeps its own colours", InColours(zsqr, ColourScheme::Fire)},
        {"and the scheme comes back after it", zsqr, {{Act::NextScheme}, {Act::Plasma}, {Act::NextCloud}, {Act::OwnView},
         {Act::Program, 0}}, InColours(zsqr, ColourScheme::Fire), "", plasma},
        {"Back to other colours sets the scheme", InColours(zsqr, ColourScheme::Ice), {{Act::NextScheme}, {Act::Back},
         {Act::NextProgram}}, InColours(zsqrim, ColourScheme::Ice), "", InColours(zsqr, ColourScheme::Ice)},
        {"the programs go round the list", zsqr, {{Act::PreviousProgram}}, last, "", zsqr},
        {"and so do their numbers", zsqr, {{Act::Program, ProgramCount}}, zsqr, "", zsqr},
        {"arrows move by an eighth", zsqr, {{Act::PanLeft}, {Act::PanDown}}, Panned(Panned(zsqr, 40, 0), 0, -25), "",
         Panned(zsqr, 40, 0)},
        {"a drag is one step", zsqr, {{Act::DragBy, 3, 1}, {Act::DragBy, 9, -4}, {Act::EndDrag}}, Panned(zsqr, 9, -4), "",
         zsqr},
        {"a box", zsqr, {{Act::ZoomToBox, 10, 20, 90, 70}}, ZoomedToBox(zsqr, 10, 20, 90, 70), "", zsqr},
        {"the cap", zsqr, {{Act::RaiseCap}}, [&] { View v = zsqr; v.Cap = 2 * MaxMapSteps; return v; }(), "", zsqr},
        {"a refusal says why", plasma, {{Act::ZoomInAtCentre}}, plasma, "plasma has no plane to zoom", plasma},
        {"the colours' speed is said", zsqr, {{Act::FasterColours}, {Act::PauseColours}}, zsqr, "paused", zsqr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Explorer e = After(c.Start, c.Acts);
        EXPECT_EQ(ViewLine(e.Nav.Current), ViewLine(c.Shown));
        EXPECT_EQ(e.Message, c.Message);
        // Done after the message is checked, since this act may leave a message of its own.
        Do(e, {Act::Back});
        EXPECT_EQ(ViewLine(e.Nav.Current), ViewLine(c.Back));
    }
}

// Only a refusal is one; the colours' speed is told as news.
TEST(Explorer, RefusalsAreToldApart) {
    EXPECT_TRUE(After(Own("plasma"), {{Act::NextScheme}}).Refusal);
    EXPECT_TRUE(After(Own("zsqr"), {{Act::Back}}).Refusal);
    const Explorer faster = After(Own("zsqr"), {{Act::FasterColours}});
    EXPECT_EQ(faster.Message, "colours \u00d72");
    EXPECT_FALSE(faster.Refusal);
}

// C and S carry the picture shown: its colours and their rotation now; the
// line shown names the rotation a view opened with only until a move.
TEST(Explorer, TheLinesCarryThePictureShown) {
    View start = InColours(Own("tanz"), ColourScheme::Grey);
    start.Rotation = 7;
    Explorer e = ExplorerFrom(start);
    EXPECT_EQ(ShownView(e), start);
    // Each retrace turns the colours by one at the starting speed, so three take the rotation from
    // 7 to 10.
    for (int i = 0; i < 3; ++i) AtRetrace(e);
    View saved = start;
    saved.Rotation = 10;
    EXPECT_EQ(SavedView(e), saved);
    // Grey is followed by Stretch. The change of scheme is a move, so the line shown goes back to
    // rotation 0, but the colours themselves go on from 10, and the save taken next holds that 10.
    Do(e, {Act::NextScheme});
    Do(e, {Act::Save});
    Do(e, {Act::Copy});
    saved.Colours = ColourScheme::Stretch;
    ASSERT_EQ(e.Saves.size(), 1u);
    EXPECT_EQ(ViewLine(e.Saves[0].Saved), ViewLine(saved));
    EXPECT_TRUE(e.CopyAsked);
    EXPECT_EQ(ShownView(e).Rotation, 0) << "the line shown after a move";
    // CountedView drops what only recolours a picture, its scheme and rotation, and keeps what the
    // pixels are counted from.
    EXPECT_EQ(CountedView(saved), Own("tanz"));
    // plasma is saved in its own colours whatever the scheme.
    Do(e, {Act::Plasma});
    EXPECT_EQ(SavedView(e).Colours, ColourScheme::Ramp);
}

// The colours are made again when the scheme shown changes, and for the
// stretch once its picture is drawn; a pan keeps them.
TEST(Explorer, ThePictureIsRecolouredWhenItsSchemeChanges) {
    const std::uint8_t picture[] = {0, 5, 9};
    // plasma is shown in the ramp whatever the scheme, so going to it from Fire changes the
    // colours, while going to it from the ramp does not.
    const struct {
        View Start;
        Act What;
        bool Recolour;
    } cases[] = {
        {Own("zsqr"), Act::NextScheme, true},
        {InColours(Own("zsqr"), ColourScheme::Fire), Act::Plasma, true},
        {Own("zsqr"), Act::Plasma, false},
        {InColours(Own("zsqr"), ColourScheme::Fire), Act::PanLeft, false},
    };
    for (const auto& c : cases) {
        Explorer e = ExplorerFrom(c.Start);
        // The picture is coloured before the act, so that the flag read afterwards is down to the
        // act alone.
        ColourPicture(e, picture);
        Do(e, {c.What});
        EXPECT_EQ(e.Recolour, c.Recolour) << ViewLine(c.Start) << " act " << static_cast<int>(c.What);
    }
    Explorer stretch = ExplorerFrom(InColours(Own("zsqr"), ColourScheme::Stretch));
    ColourPicture(stretch, picture);
    EXPECT_EQ(stretch.Cycle.Colours, SchemeColours(ColourScheme::Stretch, picture));
    // The stretch depends on which indices the picture uses, so colours made before the drawing
    // ended may not fit the finished picture.
    DrawingFinished(stretch);
    EXPECT_TRUE(stretch.Recolour);
}

// The page's address opened: Back to the view before, afresh elsewhere
// with the rotation the line names, nothing for the view shown.
TEST(Explorer, OpeningALineGoesBackOrStartsAfresh) {
    const View zsqr = Own("zsqr");
    Explorer e = ExplorerFrom(zsqr);
    Do(e, {Act::ZoomInAtCentre});
    Do(e, {Act::FasterColours});
    // False stands for two outcomes: here the view is already shown and nothing happens, and on
    // the next line it is the view before, to which the explorer goes back. The fresh start
    // further down gives true.
    EXPECT_FALSE(OpenView(e, ShownView(e)));
    EXPECT_FALSE(OpenView(e, zsqr));
    EXPECT_EQ(e.Nav.Current, zsqr);
    View turned = Own("tanz");
    turned.Rotation = 40;
    EXPECT_TRUE(OpenView(e, turned));
    EXPECT_EQ(ShownView(e), turned);
    EXPECT_EQ(e.Cycle.Rotation, 40);
    EXPECT_EQ(e.Cycle.Speed, ProgramsCycleSpeed + 1) << "the speed is kept";
    // Starting afresh empties the history, so Back does not lead to the views seen before the line
    // was opened.
    EXPECT_TRUE(e.Nav.Earlier.empty());
}

// Digits number the programs from 1, with 0 for the tenth: key 1 gives program 0 and key 0 gives
// program 9, carried in the action's Col. Shift turns Tab round but makes no difference to K. The
// keys q and Escape give no act.
TEST(ExploreKeys, KeysNameTheirActs) {
    const struct {
        const char* Key;
        bool Shift;
        std::optional<Act> What;
        int Program;
    } cases[] = {
        {"K", true, Act::NextScheme, 0},  {"k", false, Act::NextScheme, 0},  {"Tab", false, Act::NextProgram, 0},
        {"Tab", true, Act::PreviousProgram, 0}, {"0", false, Act::Program, 9}, {"1", false, Act::Program, 0},
        {"=", true, Act::ZoomInAtCentre, 0}, {"?", true, Act::Help, 0},       {"q", false, std::nullopt, 0},
        {"Escape", false, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto action = ActionOfKey(c.Key, c.Shift);
        ASSERT_EQ(action.has_value(), c.What.has_value()) << c.Key;
        if (!action) continue;
        EXPECT_EQ(action->What, *c.What) << c.Key;
        EXPECT_EQ(action->Col, c.Program) << c.Key;
    }
}

// Each S is a save of the picture it was pressed on, made once that picture
// (the view counted, at the size drawn) is drawn: other colours are the
// same picture; another view or size drops it, saying why.
TEST(Explorer, SavesWaitForThePictureTheyName) {
    const View zsqr = Own("zsqr");
    const Raster large{640, 400};
    // A save remembers the size it was asked for at; one without numbers counts as the screen's
    // size. Drawn and Size describe the picture that was finished, against which the waiting saves
    // are matched.
    const struct {
        const char* Name;
        std::vector<Action> Acts;
        View Drawn;
        Raster Size;
        std::size_t Made;
        std::vector<std::string_view> Dropped;
    } cases[] = {
        {"one", {{Act::Save}}, zsqr, ScreenRaster, 1, {}},
        {"each S one", {{Act::Save}, {Act::Save}}, zsqr, ScreenRaster, 2, {}},
        {"at its size", {{Act::Save, 640, 400}}, zsqr, large, 1, {}},
        {"K after S keeps the picture", {{Act::Save}, {Act::NextScheme}, {Act::Save}}, zsqr, ScreenRaster, 2, {}},
        {"the view moved on", {{Act::Save}, {Act::PanLeft}}, Panned(zsqr, 40, 0), ScreenRaster, 0,
         {"the view changed before its drawing was finished"}},
        {"the size moved on", {{Act::Save, 640, 400}}, zsqr, ScreenRaster, 0, {"the size changed before its drawing was finished"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Explorer e = After(zsqr, c.Acts);
        // Dropping comes first and returns the reasons; taking then removes the saves that match
        // the picture, so none is left waiting in either case.
        EXPECT_EQ(DropSavesNotFor(e, c.Drawn, c.Size), c.Dropped);
        const std::vector<View> made = TakeSavesOf(e, c.Drawn, c.Size);
        EXPECT_EQ(made.size(), c.Made);
        EXPECT_TRUE(e.Saves.empty());
    }
}

}  // namespace
