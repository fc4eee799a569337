#pragma once
#include <functional>
#include <string>

namespace rl {
class World;
struct Options;

// Saves the window's next frame to a PNG; true when saved.
using ScreenshotFunction = std::function<bool(const std::string& path)>;

// Opens the window and runs the game in it until it closes (or for --frames frames), or, given
// `scenario`, runs that in it. Returns the exit code; a window that cannot open gives 1.
int runWindow(World& world, const Options& options,
              const std::function<int(const ScreenshotFunction&)>& scenario = {});
} // namespace rl
