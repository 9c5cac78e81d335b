/*
 * Checks the text form of a view in both directions: ViewLine prints a view as one line, and
 * ParseViewLine turns a line into a view or into a Problem that says what is wrong. Some tests
 * send views through both and compare; others hold literal lines and corners, so a mistake shared
 * by printing and reading cannot cancel itself out. In the 32-bit format a corner is two's
 * complement hex with 22 fraction bits, so 00800000 is 2 and ff800000 is -2. The centre is worked
 * from the sum of two corners, which counts in half units, and this explains most of the odd last
 * digits in the tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tools/view/ViewLine.h"
#include "tools/view/ViewMoves.h"

namespace {

// Starts from the program's own view and replaces just the corners, so the cap, rotation, colours
// and format stay the program's own. The name is looked up and dereferenced unchecked, so it must
// be a known program, and the corners are taken as given even when no line could describe them.
View ViewOf(const char* program, Complex topLeft, Complex bottomRight) {
    View view = OwnView(*ProgramIndexNamed(program));
    view.TopLeft = topLeft;
    view.BottomRight = bottomRight;
    return view;
}

// These literals pin the exact layout: lower-case hex padded to eight digits, seven decimals, and
// no cap, rotation or colours while those are the program's own.
TEST(ViewLine, OwnViewsReadAsPeopleExpect) {
    EXPECT_EQ(ViewLine(OwnView(*ProgramIndexNamed("zsqr"))),
              "zsqr:ff800000,00800000:00800000,ff800000:centre=0.0000000+0.0000000i:width=4.0000000");
    // The corners add up to -13002343, which over 2^23 is -1.5500001. They lie 16777215 units
    // apart, one short of 2^24, so the width prints as 3.9999998 and not 4.
    EXPECT_EQ(ViewLine(OwnView(*ProgramIndexNamed("acosz"))),
              "acosz:ff1ccccd,00800000:001ccccc,ff800000:centre=-1.5500001+0.0000000i:width=3.9999998");
    // Plasma has no window, so its cloud number stands in place of corners, centre and width.
    EXPECT_EQ(ViewLine(OwnView(*ProgramIndexNamed("plasma"))), "plasma:cloud=1");
}

// Every line printed reads back as the same view, from the widest window the
// renderer can step across to the smallest with whole-unit steps.
TEST(ViewLine, LinesReadBackAsTheirViews) {
    std::vector<View> views;
    for (int program = 0; program < ProgramCount; ++program) views.push_back(OwnView(program));
    // Left -2^31 to right -1, and top 2^31-1 to bottom 0, are both 2^31-1 units: one more would no
    // longer fit a signed 32-bit extent.
    views.push_back(ViewOf("zpow", {-0x7FFFFFFF - 1, 0x7FFFFFFF}, {-1, 0}));
    // The other extreme, against the right and bottom of the range: 319 units across 320 columns
    // and 199 down 200 rows, exactly one unit a step.
    views.push_back(ViewOf("zpow", {0x7FFFFFFF - 319, -0x7FFFFFFF + 199}, {0x7FFFFFFF, -0x7FFFFFFF - 1 + 1}));
    // 700 is 2 * 319 + 62 and 200 is 199 + 1, so neither extent is a whole number of steps; a line
    // that kept steps instead of corners would lose the remainder.
    views.push_back(ViewOf("tanz", {12345, -678}, {12345 + 700, -678 - 200}));
    View cloud = OwnView(*ProgramIndexNamed("plasma"));
    cloud.Cloud = MaxCloud;
    views.push_back(cloud);
    // Rotation is the one colour setting a plasma line carries; cap= and colours= are refused for
    // it, as the table of bad lines shows. 254 is the highest rotation accepted.
    cloud.Rotation = 254;
    views.push_back(cloud);
    View deep = ViewOf("zsqr", {12345, -678}, {12345 + 700, -678 - 200});
    // Two rows take the cap to its ends, the third keeps the program's own cap and rotation under
    // other colours, and the last changes nothing but the cap, so settings are tried together and
    // singly. The first element names std::tuple because a bare braced list gives the loop no type
    // to deduce.
    for (const auto& [cap, rotation, colours] : {std::tuple{MinStepCap, 1, ColourScheme::Stretch}, {MaxStepCap, 254, ColourScheme::Ramp},
                                                 {MaxMapSteps, 0, ColourScheme::Grey}, {300, 0, ColourScheme::Ramp}}) {
        // The same view is reused, which is sound because each pass sets all three settings again
        // before the copy is stored.
        deep.Cap = cap;
        deep.Rotation = static_cast<std::uint8_t>(rotation);
        deep.Colours = colours;
        views.push_back(deep);
    }
    for (const View& view : views) {
        const std::string line = ViewLine(view);
        const ParsedView parsed = ParseViewLine(line);
        // ASSERT and not EXPECT, since the next line dereferences the result; a failed parse ends
        // the test here and shows the parser's message.
        ASSERT_TRUE(parsed.Parsed) << line << ": " << parsed.Problem;
        EXPECT_EQ(*parsed.Parsed, view) << line;
    }
}

// Covers blanks around the line, 0x and 0X prefixes, missing leading zeros, a missing centre or
// width, and settings placed before the corners. Twenty digits still read as 32 bits when the
// extra ones are leading zeros: 000000000000ff800000 is -0x00800000.
TEST(ViewLine, ShorterSpellingsName) {
    const View zsqr = OwnView(*ProgramIndexNamed("zsqr"));
    const struct {
        const char* Line;
        View Expected;
    } cases[] = {
        {"zsqr", zsqr},
        {"  zsqr:ff800000,00800000:00800000,ff800000\n", zsqr},
        {"zsqr:0xFF800000,0x800000:800000,0XFF800000:width=4.0000000", zsqr},
        {"zsqr:0,400000:400000,0", ViewOf("zsqr", {0, FixOne}, {FixOne, 0})},
        {"zsqr:000000000000ff800000,0:0,ff000000", ViewOf("zsqr", {-0x00800000, 0}, {0, -0x01000000})},
        {"plasma", OwnView(*ProgramIndexNamed("plasma"))},
        // The programs' own cap and colours, written out.
        {"zsqr:cap=65:rotation=0:colours=ramp", zsqr},
        {"zsqr:colours=ramp:ff800000,00800000:00800000,ff800000:cap=65", zsqr},
    };
    for (const auto& c : cases) {
        const ParsedView parsed = ParseViewLine(c.Line);
        ASSERT_TRUE(parsed.Parsed) << c.Line << ": " << parsed.Problem;
        EXPECT_EQ(*parsed.Parsed, c.Expected) << c.Line;
    }
    // Given in any order, after any form of the window.
    const View deep = *ParseViewLine("zsqr:rotation=40:colours=fire:centre=0+0i:width=4:cap=1000").Parsed;
    // The window typed here, centre 0 and width 4, is the program's own, so just the three
    // settings can differ from it.
    EXPECT_EQ(deep.Cap, 1000);
    EXPECT_EQ(deep.Rotation, 40);
    EXPECT_EQ(deep.Colours, ColourScheme::Fire);
    // Typed as rotation, colours, window, cap, but printed in one fixed order with the settings
    // last: cap, rotation, colours.
    EXPECT_EQ(ViewLine(deep), ViewLine(zsqr) + ":cap=1000:rotation=40:colours=fire");
}

// Many rows sit one step past a limit. 80000000 to 00000000 is 2^31 units, one too wide; 0000013e
// is 318 units where 319 are needed, and ffffff3a gives 198 rows' worth where 199 are needed. A
// typed width of 0.00005 is about 210 units, again under 319, and centre 511.5 with width 1 puts
// the right edge at 512, one unit beyond the largest raw value.
TEST(ViewLine, BadLinesNameTheirMistake) {
    const struct {
        std::string Line;
        // Just a fragment of the message, so the wording around it may change without breaking the
        // row.
        const char* Problem;
    } cases[] = {
        {"", "the view is empty"},
        {"   ", "the view is empty"},
        {"zsq:ff800000,00800000:00800000,ff800000", "'zsq' is no program's name"},
        {"ZSQR", "'ZSQR' is no program's name"},
        {"zsqr:ff800000,00800000", "a view is PROGRAM:RE,IM:RE,IM"},
        {"zsqr:ff800000,00800000:00800000,ff800000:width=4.0000000:width=4.0000000:x", "a view is PROGRAM:RE,IM:RE,IM"},
        {"zsqr:ff800000:00800000,ff800000", "the top-left corner 'ff800000' is not two raw values"},
        {"zsqr:ff800000,00800000:00800000,ff800000,1", "the bottom-right corner"},
        {"zsqr:-2,00800000:00800000,ff800000", "'-2' is not a raw value"},
        {"zsqr:ff80000g,00800000:00800000,ff800000", "'ff80000g' is not a raw value"},
        {"zsqr:ff800000,:00800000,ff800000", "'' is not a raw value"},
        {"zsqr:0x,00800000:00800000,ff800000", "'' is not a raw value"},
        {"zsqr:1ff800000,00800000:00800000,ff800000", "'1ff800000' is outside 32 bits"},
        {"zsqr:ff800000,00800000:00800000,100000000", "'100000000' is outside 32 bits"},
        {"zsqr:00800000,00800000:ff800000,ff800000", "reversed: the bottom right lies left of the top left"},
        {"zsqr:ff800000,ff800000:00800000,00800000", "reversed: the bottom right lies above the top left"},
        {"zsqr:00800000,00800000:00800000,ff800000", "empty window"},
        {"zsqr:ff800000,00800000:00800000,00800000", "empty window"},
        {"zsqr:80000000,00800000:00000000,ff800000", "wider or taller than 32 bits"},
        {"zsqr:ff800000,7fffffff:00800000,ffffffff", "wider or taller than 32 bits"},
        {"zsqr:00000000,00000000:0000013e,ffffff39", "steps fall below one raw unit"},
        {"zsqr:00000000,00000000:0000013f,ffffff3a", "steps fall below one raw unit"},
        {"zsqr:ff800000,00800000:00800000,ff800000:centre=1.0000000+0.0000000i", "does not match the corners, which make centre=0.0000000+0.0000000i"},
        {"zsqr:ff800000,00800000:00800000,ff800000:width=4", "does not match the corners, which make width=4.0000000"},
        {"zsqr:ff800000,00800000:00800000,ff800000:zoom=2", "neither centre=RE+IMi nor width=W"},
        {"plasma:cloud=0", "not a cloud number from 1 to 4294967295"},
        {"plasma:cloud=4294967296", "not a cloud number"},
        {"plasma:cloud=2x", "not a cloud number"},
        {"plasma:ff800000,00800000:00800000,ff800000", "a view of plasma is plasma:cloud=N"},
        // Views typed by centre and width.
        {"zsqr:centre=-0.5+0.1i", "a typed view is PROGRAM:centre=RE+IMi:width=W"},
        {"zsqr:width=0.5:centre=-0.5+0.1i", "a typed view is PROGRAM:centre=RE+IMi:width=W"},
        {"zsqr:centre=-0.5+0.1i:width=0.5:width=0.5", "a typed view is PROGRAM:centre=RE+IMi:width=W"},
        {"zsqr:centre=-0.5:width=0.5", "the centre '-0.5' is not RE+IMi"},
        {"zsqr:centre=-0.5+0.1:width=0.5", "is not RE+IMi"},
        {"zsqr:centre=1e-3+0i:width=1", "the centre's real part '1e-3' is not a decimal number"},
        {"zsqr:centre=0.+0i:width=1", "'0.' is not a decimal number"},
        {"zsqr:centre=.5+0i:width=1", "'.5' is not a decimal number"},
        {"zsqr:centre=0++0.1i:width=1", "'0+' is not a decimal number"},
        {"zsqr:centre=0+0,1i:width=1", "imaginary part '+0,1' is not a decimal number"},
        {"zsqr:centre=600+0i:width=1", "'600' lies outside the plane"},
        {"zsqr:centre=0+123456789012345678901234567890i:width=1", "lies outside the plane"},
        {"zsqr:centre=0+0i:width=abc", "the width 'abc' is not a decimal number"},
        {"zsqr:centre=0\x1b+0i:width=1", "the centre's real part '0\\x1b' is not a decimal number"},
        {"zsqr:centre=0+0i:width=1\x07", "the width '1\\x07' is not a decimal number"},
        {"zsqr:centre=0+0i:width=0", "the width must be at least one raw unit"},
        {"zsqr:centre=0+0i:width=-1", "the width must be at least one raw unit"},
        {"zsqr:centre=0+0i:width=0.00005", "steps fall below one raw unit"},
        {"zsqr:centre=0+0i:width=512", "wider or taller than 32 bits"},
        {"zsqr:centre=511.5+0i:width=1", "reaches past the edge of the plane"},
        {"zsqr:centre=0-511.9i:width=1", "reaches past the edge of the plane"},
        {"plasma:centre=0+0i:width=1", "a view of plasma is plasma:cloud=N"},
        {"zsqr:cap=1", "'1' is not a step cap from 2 to 65535"},
        {"zsqr:cap=100000", "'100000' is not a step cap from 2 to 65535"},
        {"zsqr:cap=-5", "is not a step cap"},
        {"zsqr:cap=", "'' is not a step cap"},
        {"zsqr:cap=20x", "'20x' is not a step cap"},
        {"zsqr:cap=100:cap=100", "cap= is given twice"},
        {"zsqr:rotation=255", "'255' is not a rotation from 0 to 254"},
        {"zsqr:colours=pink", "'pink' is no colour scheme: ramp, fire, ice, grey or stretch"},
        {"zsqr:colours=Fire", "'Fire' is no colour scheme"},
        {"plasma:cloud=2:cap=100", "plasma has no step cap"},
        {"plasma:colours=fire", "plasma has no colour scheme"},
    };
    for (const auto& c : cases) {
        const ParsedView parsed = ParseViewLine(c.Line);
        EXPECT_FALSE(parsed.Parsed) << c.Line;
        // The bad line is quoted in its message, with control characters spelled out as in 0\x1b,
        // and the message itself must stay on one line.
        EXPECT_NE(parsed.Problem.find(c.Problem), std::string::npos) << c.Line << " gave: " << parsed.Problem;
        EXPECT_EQ(parsed.Problem.find('\n'), std::string::npos) << c.Line;
    }
}

// -2^31, or -512 in the plane. It is written as a subtraction because the literal 0x80000000 is
// unsigned with a 32-bit int, and negating it would not give a negative number.
constexpr Fixed Lowest = -0x7FFFFFFF - 1;

// A view typed by its centre and width: the width to the nearest raw unit,
// the centre to the nearest half unit, the height in the own view's shape,
// and the left and bottom rounded down where they fall between units.
TEST(ViewLine, TypedViewsGiveTheNearestRawCorners) {
    // The third row traced: width 0.5 is 2097152 units, and 0.1 is 838861 half units. The bottom
    // is (838861 - 2097152) / 2 = -629145.5, rounded down to -629146, and the top is the bottom
    // plus the height, 1468006. Rounding one corner and adding the extent keeps the size exact;
    // rounding both could change it by a unit.
    const struct {
        const char* Line;
        View Expected;
    } cases[] = {
        {"zsqr:centre=0+0i:width=4", OwnView(*ProgramIndexNamed("zsqr"))},
        {"acosz:centre=-1.5500001+0.0000000i:width=3.9999998", OwnView(*ProgramIndexNamed("acosz"))},
        // 0.1 is not exact in binary: 838860.8 half units, taken to 838861.
        {"zsqr:centre=-0.5+0.1i:width=0.5", ViewOf("zsqr", {-0x00300000, 1468006}, {-0x00100000, -629146})},
        {"zsqr:centre=+0.5+0.25i:width=1.0", ViewOf("zsqr", {0, 0x00300000}, {0x00400000, -0x00100000})},
        // Exactly half a half unit rounds away from zero; a digit less, toward it.
        {"zsqr:centre=0-0.000000059604644775390625i:width=1", ViewOf("zsqr", {-0x00200000, 0x001FFFFF}, {0x00200000, -0x00200001})},
        {"zsqr:centre=0-0.000000059604644775390624i:width=1", ViewOf("zsqr", {-0x00200000, 0x00200000}, {0x00200000, -0x00200000})},
        // The widest window the renderer steps across, and the plane's corner.
        {"zsqr:centre=0+0i:width=511.9999997", ViewOf("zsqr", {-0x40000000, 0x3FFFFFFF}, {0x3FFFFFFF, -0x40000000})},
        {"zsqr:centre=-511.5-511.5i:width=1", ViewOf("zsqr", {Lowest, -0x7FC00000}, {-0x7FC00000, Lowest})},
        {"  tanz:centre=0000.5+0i:width=0.5\n", ViewOf("tanz", {0x00100000, 0x00100000}, {0x00300000, -0x00100000})},
    };
    for (const auto& c : cases) {
        const ParsedView parsed = ParseViewLine(c.Line);
        ASSERT_TRUE(parsed.Parsed) << c.Line << ": " << parsed.Problem;
        // Compared as printed lines, so a failure shows corners, centre and width in readable
        // form.
        EXPECT_EQ(ViewLine(*parsed.Parsed), ViewLine(c.Expected)) << c.Line;
    }
}

// The line printed for a typed view is its exact raw one; its centre and
// width typed back give the same corners, for typed views and for views
// zoomed from the own ones alike.
TEST(ViewLine, PrintedCentreAndWidthTypeBackAsTheView) {
    std::vector<View> views;
    for (const char* typed : {"zsqr:centre=-0.5+0.1i:width=0.5", "acosz:centre=0.3333333333-0.7i:width=0.0001234567",
                              "tanz:centre=-123.456789+300.000001i:width=200.1", "zpow:centre=0+0i:width=511.9999997"}) {
        const ParsedView parsed = ParseViewLine(typed);
        ASSERT_TRUE(parsed.Parsed) << typed << ": " << parsed.Problem;
        views.push_back(*parsed.Parsed);
    }
    View zoomed = OwnView(*ProgramIndexNamed("zsqr"));
    // Sixteen zooms are as many as this window allows: fifteen halvings take 2^24 units to 512,
    // and the sixteenth stops at 319. One more would return nothing, and the dereference below
    // relies on a result. Column and row change each time, so the corners pick up uneven low bits.
    for (int zoom = 0; zoom < 16; ++zoom) {
        zoomed = *ZoomedIn(zoomed, 17 + 13 * zoom, 123 - 5 * zoom);
        views.push_back(zoomed);
    }
    for (const View& view : views) {
        const std::string line = ViewLine(view);
        // Parsed is an optional, and an empty one is unequal to any view, so a failed parse fails
        // here without a dereference.
        EXPECT_EQ(ParseViewLine(line).Parsed, view) << line;
        // Cuts out the corners, leaving PROGRAM:centre=...:width=..., so the parser has nothing
        // but the decimals to work from. Seven places are enough: they are off by at most 5e-8,
        // less than half of a half unit, which is about 5.96e-8. This needs a line with a centre,
        // so plasma cannot join the list.
        const std::string typed = line.substr(0, line.find(':')) + line.substr(line.find(":centre="));
        const ParsedView parsed = ParseViewLine(typed);
        ASSERT_TRUE(parsed.Parsed) << typed << ": " << parsed.Problem;
        EXPECT_EQ(ViewLine(*parsed.Parsed), line) << typed;
    }
}

TEST(ViewLine, DecimalsRoundToTheNearestSeventhPlace) {
    const struct {
        // 64 bits because the sum of two corners can need 33: two corners at -2^31 add up to
        // -2^32, which over 2^23 is the -512.0000000 of the last row.
        std::int64_t Numerator;
        // The value is Numerator / 2^Bits: 22 for a width in raw units, 23 for a centre, whose
        // numerator is the sum of two corners.
        int Bits;
        const char* Text;
    } cases[] = {
        {0, 22, "0.0000000"},
        {1, 22, "0.0000002"},       // 2.38e-7
        {-1, 22, "-0.0000002"},
        {1, 23, "0.0000001"},       // 1.19e-7
        {-1, 24, "-0.0000001"},     // 5.96e-8
        {-1, 25, "0.0000000"},      // rounds to zero: no sign
        {FixOne, 22, "1.0000000"},
        {-0x00C66667, 23, "-1.5500001"},
        {std::int64_t{1} << 32, 22, "1024.0000000"},
        {-(std::int64_t{1} << 32), 23, "-512.0000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(RawAsDecimal(c.Numerator, c.Bits), c.Text) << c.Numerator << " / 2^" << c.Bits;
}

// Wide views: the corners in 16 or 32 digits read back as the same view in
// that format, with a centre and width to the format's own unit; a line
// printed with them reads back exactly.
TEST(ViewLine, WideLinesReadBackInTheirFormat) {
    // Sixteen digits carry 54 fraction bits, so 0080000000000000 is again 2; thirty-two carry 118.
    // The second view is 0x40000 units wide, 2^18 / 2^118 = 2^-100, or about 7.88861e-31, which is
    // why its decimals run to 36 places.
    const struct {
        const char* Line;
        ViewFormat Format;
        const char* Printed;
    } cases[] = {
        {"zsqr:ff80000000000000,0080000000000000:0080000000000000,ff80000000000000", ViewFormat::Fixed64,
         "zsqr:ff80000000000000,0080000000000000:0080000000000000,ff80000000000000:centre=0.00000000000000000+0.00000000000000000i:"
         "width=4.00000000000000000"},
        {"izsqr:ffe2ffda30b100afa7a1bdeac81919ae,ffdb5680000000000000000000015555:ffe2ffda30b100afa7a1bdeac81d19ae,"
         "ffdb567ffffffffffffffffffffeaaab:cap=400",
         ViewFormat::Fixed128,
         "izsqr:ffe2ffda30b100afa7a1bdeac81919ae,ffdb5680000000000000000000015555:ffe2ffda30b100afa7a1bdeac81d19ae,"
         "ffdb567ffffffffffffffffffffeaaab:centre=-0.453134014558590278175979338887664270-0.572845458984375000000000000000000000i:"
         "width=0.000000000000000000000000000000788861:cap=400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        // The wide formats have to be asked for: without the last argument the parser keeps to 32
        // bits, as the check after the loop relies on.
        const ParsedView parsed = ParseViewLine(c.Line, ScreenRaster, ViewFormats::All);
        ASSERT_TRUE(parsed.Parsed) << parsed.Problem;
        EXPECT_EQ(parsed.Parsed->Format, c.Format);
        EXPECT_EQ(ViewLine(*parsed.Parsed), c.Printed);
        const ParsedView again = ParseViewLine(c.Printed, ScreenRaster, ViewFormats::All);
        ASSERT_TRUE(again.Parsed) << again.Problem;
        EXPECT_EQ(*again.Parsed, *parsed.Parsed);
    }
    // Where only 32-bit views are drawn, 16 digits read as they always have.
    EXPECT_EQ(*ParseViewLine("zsqr:00000000ff800000,0000000000800000:0000000000800000,00000000ff800000").Parsed,
              OwnView(*ProgramIndexNamed("zsqr")));
}

// A typed view is taken in the narrowest format whose steps across the
// screen are 16 raw units or more; where only 32-bit views are drawn it
// stays at 32 bits, and a program without a deep form always does.
TEST(ViewLine, TypedViewsTakeTheNarrowestFineEnoughFormat) {
    // The width 0.0012 comes three times with one thing changed: 64 bits when all formats are
    // allowed, 32 when the caller allows no more, and 32 for tanz even with all allowed. A step is
    // the width over 319, the gaps between 320 columns.
    const struct {
        const char* Line;
        ViewFormats Formats;
        ViewFormat Format;
    } cases[] = {
        {"zsqr:centre=0.75+0i:width=0.01", ViewFormats::All, ViewFormat::Fixed32},       // 131 units a step
        {"zsqr:centre=0.75+0i:width=0.00125", ViewFormats::All, ViewFormat::Fixed32},    // 16.4 units a step
        {"zsqr:centre=0.75+0i:width=0.0012", ViewFormats::All, ViewFormat::Fixed64},     // 15.8: just short
        {"zsqr:centre=0.75+0i:width=0.0012", ViewFormats::Fixed32Only, ViewFormat::Fixed32},
        {"zsqrim:centre=0.75+0i:width=0.000000000001", ViewFormats::All, ViewFormat::Fixed64},  // 56 units of 2^-54
        {"izsqr:centre=0.75+0i:width=0.000000000000001", ViewFormats::All, ViewFormat::Fixed128},  // 0.06 units of 2^-54
        {"tanz:centre=0.75+0i:width=0.0012", ViewFormats::All, ViewFormat::Fixed32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const ParsedView parsed = ParseViewLine(c.Line, ScreenRaster, c.Formats);
        ASSERT_TRUE(parsed.Parsed) << parsed.Problem;
        EXPECT_EQ(parsed.Parsed->Format, c.Format);
    }
    // The wide corners are the 32-bit rule's in the wider unit: 0.0001 wide
    // about -0.5+0.1i, the centre to the nearest half unit of 2^-54, the
    // height the width's, the left and bottom corners rounded down.
    const View typed = *ParseViewLine("zsqr:centre=-0.5+0.1i:width=0.0001", ScreenRaster, ViewFormats::All).Parsed;
    // The first 72 characters are the name, its colon and four 16-digit corners with their
    // separators; the decimals after them are left out. At 32 bits this width would be about 419
    // units, 1.3 a step, so the view goes to 64 bits, where it is 0x1a36e2eb1c4 units, the
    // difference between right and left here.
    EXPECT_EQ(ViewLine(typed).substr(0, 72), "zsqr:ffdfff2e48e8a71e,000667381d7dbf48:ffe000d1b71758e2,00066594af4f0d84");
}

}  // namespace
