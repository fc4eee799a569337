#pragma once
// Level 1 as a player starts it: the game assembled, the mission scene loaded, the briefing
// closed by its start button.
#include "content/Game.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace rl::bench {

inline void startLevelOne(World& world, float frameTime = 1.0f / 60.0f) {
    assembleGame(world);
    world.loadScene("GamePlay");
    world.runFrames(60, frameTime);
    if (Button* start = findPressableButton(world, "btnStartMission")) start->press();
    world.runFrames(30, frameTime);
}

} // namespace rl::bench
