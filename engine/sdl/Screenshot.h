#pragma once
// Turning read-back pixels into a PNG file.
#include <string>

#include "engine/sdl/SdlWindow.h"

namespace rl {

// GL reads rows from the bottom; pictures run from the top.
void flipRows(Screenshot& shot);
// False, with the reason logged, when the file cannot be written.
bool writePng(const Screenshot& shot, const std::string& path);

} // namespace rl
