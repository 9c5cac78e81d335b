#pragma once
// explore's window title and status line: where the view is and what the
// window is doing.

#include <string>

#include "tools/view/PaletteCycle.h"
#include "tools/view/View.h"

// "explore: zsqr, zoom 2", with ", the limit" where zooming in stops,
// ", the edge" where zooming out stops, and ", drawing" until the picture is
// exact; "explore: plasma, cloud 3".
std::string WindowTitle(const View& view, bool finished);

// The status line: the program, the centre and width in decimal as a view
// line gives them, the zoom, the title's limit, edge and drawing, and the
// colours' speed in rotations a retrace or "paused", and the size drawn at
// when it is not the screen's:
// "zsqr  centre=0.0000000+0.0000000i  width=4.0000000  zoom 1  drawing  colours ×1  960x720".
std::string StatusLine(const View& view, bool finished, const PaletteCycle& cycle, Raster size = ScreenRaster);

// "960x720", as snapshot's --size takes it.
std::string SizeText(Raster size);

// The colours' part of it: "colours ×2", "colours ×1/8" or "paused", also
// said briefly when Space, [ or ] changes it.
std::string ColourSpeedText(const PaletteCycle& cycle);
