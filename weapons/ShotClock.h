#pragma once
// The clock rapid-fire weapons time their shots on: the world's audio clock, on which their
// shot sounds are scheduled, or game time in a world that plays no sound.
namespace rl {

class World;

double audioClockNow(const World& world);

} // namespace rl
