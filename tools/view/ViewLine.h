#pragma once
// A view as one line of text, to paste into a command line or a message:
//
//   zsqr:ff800000,00800000:00800000,ff800000:centre=0.0000000+0.0000000i:width=4.0000000
//   plasma:cloud=2
//
// The program, then the top-left and bottom-right corners, each the real and
// the imaginary part as raw two's-complement values in hexadecimal: 8 digits
// for Fixed, 16 for Fixed64 and 32 for Fixed128 (zsqr, zsqrim and izsqr
// only).
// The centre and width are for people, rounded to seven decimals; they may
// be left out, and when given must be the ones the corners make. A program's
// name alone stands for its own view. A view may also be typed as its
// centre and width alone, in decimal:
//
//   zsqr:centre=-0.5+0.1i:width=0.5
//
// which stands for the raw corners nearest to it in the program's own
// window shape (the rule is at ParseCentreAndWidth). Any view may end in
// its step cap, palette rotation and colour scheme, each left out where it
// is the programs' own (65 steps, no rotation, the ramp):
//
//   zsqr:centre=-0.75+0.1i:width=0.05:cap=1000:rotation=40:colours=fire
//   plasma:cloud=2:rotation=100

#include <optional>
#include <string>
#include <string_view>

#include "tools/view/View.h"
#include "viewer/PrintableText.h"

std::string ViewLine(const View& view);

// The view's centre and width as the line gives them:
// "centre=-0.5000000+0.1000000i", "width=0.5000000".
std::string CentreText(const View& view);
std::string WidthText(const View& view);

// The name a picture of the view is saved under, without its extension:
// "zsqr-ff800000-00800000-00800000-ff800000", "plasma-cloud-2".
std::string PictureFileStem(const View& view);

// A raw value as eight lower-case hexadecimal digits, two's complement.
std::string Hex(Fixed raw);

// Which formats a tool draws: explore and the page draw 32-bit views only,
// snapshot all three. With 32-bit views only, every line reads as it always
// has.
enum class ViewFormats { Fixed32Only, All };

// A typed centre=...:width=... view of a program with a deep form is taken
// in the narrowest format whose steps across the screen's 320x200 are at
// least 2^TypedStepBits raw units (docs/snapshot.md says why).
inline constexpr int TypedStepBits = 4;

struct ParsedView {
    std::optional<View> Parsed;
    std::string Problem;  // one line without control characters, when Parsed is empty
};

// Accepts any sound view in the formats given, its steps at least one raw
// unit at the size it is to be drawn at; surrounding white space is ignored.
// A corner of four parts of 16 hexadecimal digits is a Fixed64 view, of 32
// digits a Fixed128 one.
ParsedView ParseViewLine(std::string_view line, Raster drawnAt = ScreenRaster, ViewFormats formats = ViewFormats::Fixed32Only);

// A raw value as a decimal with seven decimals, rounded half away from zero;
// the numerator is taken over 2^fractionBits.
std::string RawAsDecimal(std::int64_t numerator, int fractionBits);

