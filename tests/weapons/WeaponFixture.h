#pragma once
// A player with the first-person kit standing on a floor, and a weapon holder the test fills
// with weapons before the mission starts. Time advances in 60 Hz frames; weapon input waits
// PlayerWeapons::SettleSeconds after the level loads, so settle() runs past that.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerKit.h"
#include "fps/PlayerVitals.h"
#include "fps/PlayerWalker.h"
#include "fps/SightsControl.h"
#include "state/GameData.h"
#include "state/GlobalConstant.h"
#include "tests/support/PlayerOnFloor.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"
#include "weapons/WeaponObjects.h"

namespace rl::test {

inline std::shared_ptr<AudioClip> namedClip(const char* name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(441, 0.0f);
    return clip;
}

struct WeaponFixture : ::testing::Test {
    static constexpr float Frame = 1.0f / 60.0f;

    World world;
    PlayerKit kit;
    PlayerWeapons* weapons = nullptr;
    int droppedCopies = 0;

    WeaponFixture() {
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
        GlobalConstant::isObjectivePannel = false;
        PlayerInput::clearOverrides();
        // The saved progress the inventory reads, made as the scenes make it.
        world.createObject("GameData")->addComponent<GameData>();
        kit = test::buildPlayerOnFloor(world);
        weapons = kit.weaponHolder->addComponent<PlayerWeapons>();
    }
    ~WeaponFixture() override {
        PlayerInput::clearOverrides();
        Settings::use(nullptr);
    }

    // A weapon at the next index. Empty hands first; then guns the player has in the scene.
    WeaponBehavior& addWeapon(const std::string& name) {
        WeaponBehavior* weapon = addWeaponObject(world, *kit.weaponHolder, name);
        weapon->haveWeapon = true;
        weapon->reloadSnd = namedClip("reload");
        weapon->reloadLastSnd = namedClip("reloadLast");
        weapon->readySnd = namedClip("ready");
        weapon->weaponDropObj = [this, name](World& w, const Spawn& spawn) {
            ++droppedCopies;
            GameObject* copy = beginPrefab(w, spawn, name + "Pickup");
            copy->addComponent<BoxCollider>()->setSize({0.1f, 0.1f, 0.5f});
            copy->addComponent<Rigidbody>();
            return finishPrefab(copy);
        };
        weapons->weaponOrder.push_back(&weapon->gameObject());
        return *weapon;
    }
    WeaponBehavior& addEmptyHands() {
        WeaponBehavior& hands = addWeapon("EmptyHands");
        hands.unarmed = true;
        hands.doReload = false;
        hands.weaponDropObj = nullptr;
        return hands;
    }
    // Empty hands and `guns` ordinary guns.
    void addWeapons(int guns) {
        addEmptyHands();
        for (int i = 1; i <= guns; ++i)
            addWeapon("Gun" + std::to_string(i));
    }
    WeaponBehavior& weapon(int index) { return *weapons->weaponAt(index); }
    WeaponBehavior* inHands() { return weapons->CurrentWeaponBehaviorComponent.get(); }

    void startMission() {
        kit.weaponHolder->setActive(true);
        step();
    }
    void step(int frames = 1) { world.runFrames(frames, Frame); }
    void runSeconds(float seconds) { step(static_cast<int>(seconds / Frame + 0.5f)); }
    // Past the weapons' settling after load, with the start-up switch over.
    void settle() { runSeconds(PlayerWeapons::SettleSeconds + 0.2f); }
    // Presses a signal for one frame, then lets the switch it starts run out.
    void press(InputSignal signal, float thenSeconds = 1.0f) {
        PlayerInput::setSignal(signal, true);
        step();
        PlayerInput::setSignal(signal, false);
        runSeconds(thenSeconds);
    }
    static InputSignal key(int number) {
        return static_cast<InputSignal>(static_cast<int>(InputSignal::Key1) + number - 1);
    }
};

} // namespace rl::test
