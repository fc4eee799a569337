/*
 * Works out both offsets afresh from the total game time, so they depend on the clock and not on
 * earlier steps.
 */
#include "props/WaterMove.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace rl {

void WaterMove::fixedUpdate() {
    const auto elapsed = static_cast<float>(world().clock.time);
    offset = elapsed * scrollSpeed;
    offset2 = elapsed * scrollSpeed2;
    if (MeshRenderer* surface = material.get())
        surface->material.textureOffset = {offset2, -offset};
}

} // namespace rl
