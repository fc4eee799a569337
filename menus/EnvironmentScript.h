#pragma once
// The sky of the menu's backdrop: six clouds drifting right to left, each replaced by a new
// one when it leaves on the left. Clouds are made under this object, so the sky moves, turns
// and scales with it; their positions are in its local space.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace rl {

class EnvironmentScript : public Component {
public:
    static constexpr int CloudCount = 6;
    static constexpr float SpawnX = 15.0f;
    static constexpr float LowestY = 2.0f, HighestY = 4.0f;

    std::vector<Prefab> clouds; // at least six templates; only the first six are used

    void onCreate() override;
    // One new cloud from a random one of the first six templates, at (15, 2..4, 0).
    void CreateClouds();
};

} // namespace rl
