#pragma once
// Puts the first-person kit on a player: input, walker, vitals and body on the player; look,
// camera rig and camera animations on its eye camera; under the camera the weapon pivot and
// the weapon holder with the sights and the holder's three sound sources (fire, other sounds,
// second fire source); the ammo labels and the object pool.
//
// The holder is left inactive: the caller adds the weapon inventory and the weapons to it and
// then activates it, so every weapon exists before any of them is set up.
#include "engine/core/World.h"

namespace rl {

class PlayerInput;
class PlayerWalker;
class PlayerVitals;
class BodyModel;
class LookControl;
class CameraRig;
class Animator;
class WeaponPivotControl;
class SightsControl;
class CamAndWeapAnims;
class ObjectPool;
class AmmoLabel;

struct PlayerKit {
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    GameObject* weaponHolder = nullptr;
    PlayerInput* input = nullptr;
    PlayerWalker* walker = nullptr;
    PlayerVitals* vitals = nullptr;
    BodyModel* body = nullptr;
    LookControl* look = nullptr;
    CameraRig* rig = nullptr;
    Animator* cameraAnimator = nullptr;
    WeaponPivotControl* pivot = nullptr;
    SightsControl* sights = nullptr;
    CamAndWeapAnims* anims = nullptr;
    ObjectPool* pool = nullptr;
    AmmoLabel* ammoLabel = nullptr;
    AmmoLabel* ammoShadow = nullptr;
};

// `camera` is the player's eye, a child of `player`. Components already there are kept.
PlayerKit buildPlayerKit(World& world, GameObject& player, GameObject& camera);

// "PlayerVitals.<field>", "CameraRig.<field>", "LookControl.<field>", ... for scenarios.
void registerKitValues();

} // namespace rl
