#pragma once
namespace rl {
class World;
struct Options;
// Opens the window and runs the game in it until it closes (or for --frames frames).
// Returns the exit code; a window that cannot open is reported and gives 1.
int runWindow(World& world, const Options& options);
} // namespace rl
