#pragma once
// Pieces several scenes share.
namespace rl {
class World;
class SoundManager;
// The persistent saved-progress facade (only the first one becomes the instance).
void addGameData(World& world);
// A SoundManager with its button and music sources.
SoundManager* addSoundManager(World& world);
} // namespace rl
