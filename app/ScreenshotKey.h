#pragma once
// The screenshot key (F12): the frame goes to a PNG in the desktop's pictures folder, and a
// notice saying where shows for a few seconds over whatever screen is up.
#include <filesystem>
#include <optional>

namespace rl {

class SdlWindow;
class World;

// "ridgeline-20261225-135501.png" in DataFolder::picturesFolder(), made when missing; a second
// one in the same second gets "-2", and so on.
std::filesystem::path nextScreenshotPath();

// Saves the window's frame (call after rendering, before the swap) and shows the notice. The
// saved file, or nullopt (logged) when it could not be written.
std::optional<std::filesystem::path> saveScreenshotToPictures(const SdlWindow& window,
                                                              World& world);

} // namespace rl
