#pragma once
// The whole game, wired: every scene builder and every registered value.
namespace rl {

class World;

// Registers the scenes ("FPS_Menu", "GamePlay", ...) with the world.
void registerScenes(World& world);
// Installs on the world the services through which lower layers call higher ones (the kit
// calling the mission, the weapons asking for the level's prediction, ...).
void installServices(World& world);
// Both: the world becomes this game.
void assembleGame(World& world);
// Registers the values scenarios and tools read and write.
void registerValues();
// Reads the service settings (ad identifiers, remote configuration, promotions) from the
// content folder.
void configureServices();

} // namespace rl
