#pragma once
// Whether anything draws this world's frames. When nothing does (the app's headless runs), work
// whose only result is a picture may be skipped; what the game decides, hears, saves or reports
// stays the same, and so do hit boxes. Off unless the app turns it on, so tests and tools run
// every frame's whole work; `ridgeline --no-headless-shortcuts` keeps it off headless too.
namespace rl {

class World;

bool nothingDraws(const World& world);
void setNothingDraws(World& world, bool nothingDraws);

} // namespace rl
