#pragma once
// Scrolling water: on every physics step the water's texture moves on with the game time,
// along two directions at their own speeds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rl {

class MeshRenderer;

class WaterMove : public Component {
public:
    float scrollSpeed = 0.9f;
    float scrollSpeed2 = 0.9f;
    float offset = 0.0f;        // game time x scrollSpeed
    float offset2 = 0.0f;       // game time x scrollSpeed2
    Ref<MeshRenderer> material; // the water surface whose texture scrolls

    void fixedUpdate() override;
};

} // namespace rl
