#pragma once
// explore's window title: the program and how far its view is zoomed.

#include <string>

#include "tools/view/View.h"

// "explore: zsqr, zoom 2", with ", the limit" where zooming in stops,
// ", the edge" where zooming out stops, and
// ", drawing" until the picture is exact; "explore: plasma, cloud 3".
std::string WindowTitle(const View& view, bool finished);
