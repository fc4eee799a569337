#pragma once
// The chapter and level selection screen of the menu scene: three chapters of eight level
// slots (one level button per level file, locked slots where a chapter has no levels yet), the
// chosen level's objective summary and the loading screen shown while the mission loads.
#include <vector>

#include "content/levels/LevelData.h"

namespace rl {

class World;
class Transform;
class GameObject;
class LevelSelectionController;
struct StoreScreen;

// What the screen tells of a level.
struct LevelSummary {
    LevelText objectiveText;
    LevelText objectiveDescription;
    int kills = 0;
    int bombs = 0;
    int environmentType = 0; // DESERT 0, GREEN 1, SNOW 2
};

// One summary per level file of content/levels, in level order.
std::vector<LevelSummary> shippedLevelSummaries();

struct LevelSelectScreen {
    GameObject* levelSelection = nullptr; // the screen; built hidden
    LevelSelectionController* controller = nullptr;
};

// Links the screen and the store both ways: the store's select button opens it, its back
// button returns to the store.
LevelSelectScreen addLevelSelectScreen(World& world, Transform& canvas,
                                       const std::vector<LevelSummary>& levels,
                                       const StoreScreen& store);

} // namespace rl
