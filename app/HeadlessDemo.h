#pragma once
// The headless demo: level 1 plays itself with the starting pistol, as a player would (the
// start button, the view turned onto each soldier, the trigger pulled), and says what happens
// and when, one line at a time.
#include <ostream>

namespace rl {
class World;

// Runs the demo on a world the game is assembled on; 0 when it ran to the mission's end.
int playHeadlessDemo(World& world, std::ostream& out);
} // namespace rl
