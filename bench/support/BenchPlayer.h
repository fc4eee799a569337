#pragma once
// What the character benchmarks share: a scratch folder of this process, and the player the
// soldiers fight: the first-person kit on a 1.8 m capsule with its camera at eye height, and
// too many hit points to die.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "state/SharedTypes.h"
#include "engine/render/Camera.h"
#include "fps/PlayerKit.h"
#include "fps/PlayerVitals.h"

namespace rl::bench {

inline std::filesystem::path scratchFolder(const std::string& benchName) {
    return std::filesystem::temp_directory_path() /
           ("ridgeline-bench-" + benchName + "-" + std::to_string(::getpid()));
}

inline PlayerKit buildUnkillablePlayer(World& world, const Vec3& at) {
    GameObject* player = world.createObject("Player");
    player->tag = "Player";
    player->layer = GameLayer::Player;
    player->transform().setPosition(at);
    auto* capsule = player->addComponent<CharacterController>();
    capsule->setHeight(1.8f);
    capsule->setCenter({0, 0.9f, 0});
    GameObject* eye = world.createObject("MainCamera", &player->transform());
    eye->transform().setLocalPosition({0, 1.6f, 0});
    eye->addComponent<Camera>();
    PlayerKit kit = buildPlayerKit(world, *player, *eye);
    kit.vitals->hitPoints = kit.vitals->maximumHitPoints = 1e9f;
    return kit;
}

} // namespace rl::bench
