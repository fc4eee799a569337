#pragma once
// The saved settings, applied whatever scene a run starts on: the language at every scene load
// (a screen built meanwhile is re-labelled), the master volume at the first one. Later the
// menu's slider drives the volume.
namespace rl {
class World;
void followSavedSettings(World& world);
} // namespace rl
