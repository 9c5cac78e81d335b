#pragma once
// A picture saved under a name of its own in a directory: the program and the
// view, with -2, -3, ... added when that name is taken. The picture appears
// whole under its name, a file already there is never replaced, and a failed
// write leaves no file behind.

#include <filesystem>
#include <string>

#include "tools/image/ScreenImage.h"
#include "tools/view/ViewLine.h"

// Writes the indexed PNG (of any size), with the view's line in its text chunk, and returns the path it was given; throws
// std::runtime_error naming the problem when it cannot be written.
std::filesystem::path SaveNewPng(const std::filesystem::path& directory, const View& view, const IndexedImage& image,
                                 const DacTable& colours);
