#pragma once
// The first-person kit on a 1.8 m player standing on a flat 50 m floor, its camera at eye
// height: the stage of the kit's and the weapons' tests.
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "fps/PlayerKit.h"

namespace rl::test {

inline PlayerKit buildPlayerOnFloor(World& world) {
    GameObject* floor = world.createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->setSize({50, 1, 50});
    GameObject* player = world.createObject("Player");
    player->tag = "Player";
    auto* capsule = player->addComponent<CharacterController>();
    capsule->setHeight(1.8f);
    capsule->setCenter({0, 0.9f, 0});
    GameObject* eye = world.createObject("MainCamera", &player->transform());
    eye->transform().setLocalPosition({0, 1.6f, 0});
    eye->addComponent<Camera>();
    return buildPlayerKit(world, *player, *eye);
}

} // namespace rl::test
