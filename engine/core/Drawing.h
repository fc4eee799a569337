#pragma once
// Whether anything draws this world's frames. When nothing does (the app's headless runs), work
// whose only result is a picture may be skipped, and a query whose answer provably cannot have
// changed since it was last asked (a still player's sweeps, a still aim probe) is not asked
// again; what the game decides, hears, saves or reports stays the same, and so do hit boxes.
// Off unless the app turns it on, so tests and tools run every frame's whole work, and
// `ridgeline --no-headless-shortcuts` keeps it off headless too: comparing the two checks that
// every shortcut leaves the output as it was.
namespace rl {

class World;

bool nothingDraws(const World& world);
void setNothingDraws(World& world, bool nothingDraws);

} // namespace rl
