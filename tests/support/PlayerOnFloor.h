#pragma once
// The first-person kit on a 1.8 m player standing on a flat 50 m floor, its camera at eye
// height: the stage of the kit's and the weapons' tests.
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "fps/PlayerBody.h"
#include "fps/PlayerKit.h"

namespace rl::test {

inline PlayerKit buildPlayerOnFloor(World& world) {
    GameObject* floor = world.createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->setSize({50, 1, 50});
    const PlayerBody body = buildPlayerBody(world);
    return buildPlayerKit(world, *body.player, *body.eye);
}

} // namespace rl::test
