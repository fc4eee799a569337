#pragma once
// The whole game, wired: every scene builder and every registered value.
namespace rl {

class World;

// Registers the scenes ("FPS_Menu", "GamePlay", ...) with the world.
void registerScenes(World& world);
// Registers the values scenarios and tools read and write.
void registerValues();
// Reads the service settings (ad identifiers, remote configuration) from the content folder.
void configureServices();

} // namespace rl
