/*
 * Builds the bare player object with its capsule and child camera, and returns pointers to objects
 * that the world created.
 */
#include "fps/PlayerBody.h"

#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "fps/GameLayers.h"

namespace rl {

PlayerBody buildPlayerBody(World& world, const Vec3& feet) {
    PlayerBody body;
    body.player = world.createObject("Player");
    body.player->tag = "Player";
    body.player->layer = GameLayer::Player;
    body.player->transform().setPosition(feet);
    body.capsule = body.player->addComponent<CharacterController>();
    body.capsule->setHeight(PlayerBody::Height);
    // Half of 1.8 puts the centre at 0.9, so the capsule's bottom meets the object's origin and
    // its position is the feet.
    body.capsule->setCenter({0, PlayerBody::Height * 0.5f, 0});
    body.eye = world.createObject("MainCamera", &body.player->transform());
    body.eye->transform().setLocalPosition({0, PlayerBody::EyeHeight, 0});
    body.eye->addComponent<Camera>();
    return body;
}

} // namespace rl
