#pragma once
// The player before the kit goes on: a capsule standing on its feet, tagged "Player" on the
// player layer, and its eye, the "MainCamera" child with a camera at eye height. The game,
// the tests and the benchmarks all start their player here.
#include "engine/core/World.h"

namespace rl {

class CharacterController;

struct PlayerBody {
    GameObject* player = nullptr;
    GameObject* eye = nullptr;
    CharacterController* capsule = nullptr;

    static constexpr float Height = 1.8f;
    static constexpr float EyeHeight = 1.6f;
};

PlayerBody buildPlayerBody(World& world, const Vec3& feet = Vec3(0.0f));

} // namespace rl
