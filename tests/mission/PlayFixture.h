/*
 * Extends the mission fixture by storing a scene builder in `configureScene`; the play objects
 * come into being only when that callback runs. `buildPlay` then adds the floor, player kit,
 * count-up and sounds, and fills the templates from which placed bombs and death effects are
 * spawned. Tests reach the result through accessors that look up the container and game controller
 * at each call, so they need a started mission. The waiting helpers all come down to `step`.
 */
#pragma once
// The small mission scene with what play needs on top: a floor, the player's first-person kit
// with empty hands and two guns and the held bomb, the win panel's count-up, the pickup and
// bomb sound sources, the effect objects and the templates of the placed bomb, kill rewards
// and death effects. Time advances in 60 Hz frames.
#include <memory>
#include <string>
#include <vector>

#include "MissionFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "fps/ExplosiveReceiver.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerKit.h"
#include "fps/PlayerVitals.h"
#include "mission/C4controller.h"
#include "mission/CloneTemplate.h"
#include "mission/MoneyCounterAdd.h"
#include "mission/PlayerVitalsHooks.h"
#include "state/GameData.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"
#include "weapons/WeaponObjects.h"

namespace rl::test {

// Returns a new clip of 441 zero samples, so it is silent but not empty. Two calls with the same
// name still give different clips by pointer, which is how tests tell them apart.
inline std::shared_ptr<AudioClip> namedClip(const char* name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(441, 0.0f);
    return clip;
}

struct PlayFixture : MissionFixture {
    static constexpr float Frame = 1.0f / 60.0f;
    // Used both for the placed bomb's shake and for the test's wait until it ends, so the two stay
    // in step.
    static constexpr float BombBlastShake = 0.5f;

    PlayerKit kit;
    // Belongs to the scene; null until `addPlayerKit` runs, and set anew whenever the scene is
    // built again.
    PlayerWeapons* weapons = nullptr;
    // Counts calls of the rising coins prefab after the scene is built; the template itself is not
    // counted.
    int risingCoinsMade = 0;

    PlayFixture() {
        // Static state outlives a test, so the flag and the input overrides are reset before each
        // one; the destructor clears the overrides again for whatever runs next.
        GlobalConstant::isObjectivePannel = false;
        PlayerInput::clearOverrides();
        world.registerScene("FPS_Menu", [](World&, Scene&) {});
        configureScene = [this](World& w, SceneObjectsContainer& c) { buildPlay(w, c); };
    }
    ~PlayFixture() override { PlayerInput::clearOverrides(); }

    SceneObjectsContainer& container() { return *SceneObjectsContainer::Instance(); }
    GameController& game() { return *GameController::Instance(); }
    MoneyCounterAdd& counter() { return *ui().gameWinPanel->getComponent<MoneyCounterAdd>(); }
    PlayerVitals& vitals() { return *container().player->getComponent<PlayerVitals>(); }
    GameObject& player() { return *container().player; }

    void step(int frames = 1) { world.runFrames(frames, Frame); }
    // Real seconds; game time runs slower at time scales below 1.
    void seconds(float s) { step(static_cast<int>(s / Frame + 0.5f)); }
    // Reads the time scale once, at the call: at 0.3, `gameSeconds(3)` runs 10 real seconds, or
    // 600 frames. A change of scale during the wait is not followed, and the scale must be above
    // 0.
    void gameSeconds(float s) { seconds(s / world.clock.timeScale); }
    // A trigger box of 1 m at `position`, inactive so the caller can add to it first.
    GameObject* triggerBox(const char* name, const Vec3& position) {
        GameObject* object = world.createObject(name, nullptr, false);
        object->transform().setPosition(position);
        object->addComponent<BoxCollider>()->setTrigger(true);
        return object;
    }
    // Puts the player somewhere and lets the physics see it there.
    void movePlayer(const Vec3& position) {
        player().transform().setPosition(position);
        step(3);
    }
    // Steps until `done` holds, at most `maxFrames` frames; whether it came to hold.
    template <class F> bool stepUntil(F done, int maxFrames = 3000) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // final call after the loop lets the last frame's result count.
        for (int i = 0; i < maxFrames && !done(); ++i)
            step();
        return done();
    }

private:
    // The container's player, camera script, win panel and templates container must be set before
    // this runs, since they are dereferenced without a check.
    void buildPlay(World& w, SceneObjectsContainer& c) {
        GameObject* floor = w.createObject("Floor");
        floor->tag = "scene";
        // The box is 1 m high and centred half a metre down, so its top lies at y = 0, the height
        // at which tests place the player.
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->setSize({200, 1, 200});
        addPlayerKit(w, c);
        addCountUp(w, c.ui);
        addSoundsAndEffects(w, c);
        addTemplates(*c.templatesContainer);
    }

    void addPlayerKit(World& w, SceneObjectsContainer& c) {
        GameObject& p = *c.player;
        auto* capsule = p.addComponent<CharacterController>();
        // Height 1.8 around a centre at 0.9 spans 0 to 1.8, so the player's position is at the
        // feet and the eye sits 0.2 m below the top.
        capsule->setHeight(1.8f);
        capsule->setCenter({0, 0.9f, 0});
        GameObject& eye = c.playerCameraSmoothMouseLookScript->gameObject();
        eye.transform().setLocalPosition({0, 1.6f, 0});
        eye.addComponent<Camera>();
        kit = buildPlayerKit(w, p, eye);
        p.addComponent<PlayerVitalsHooks>();
        weapons = kit.weaponHolder->addComponent<PlayerWeapons>();
        for (const char* name : {"EmptyHands", "Gun1", "Gun2"}) {
            WeaponBehavior* weapon = addWeaponObject(w, *kit.weaponHolder, name);
            weapon->haveWeapon = true;
            // The order list is still empty only for the first name, so "EmptyHands" becomes the
            // unarmed slot and both guns get false. This has to come before the push below.
            weapon->unarmed = weapons->weaponOrder.empty();
            weapon->reloadSnd = weapon->reloadLastSnd = weapon->readySnd = namedClip("weapon");
            weapons->weaponOrder.push_back(&weapon->gameObject());
        }
        // Starts inactive; tests read its active flag to tell whether the bomb is in the hands.
        weapons->C4 = w.createObject("C4", &kit.weaponHolder->transform(), false);
        c.playerWeapons = weapons;
        // Done last, so anything that runs on activation finds the weapon order, the held bomb and
        // the container's reference filled in.
        kit.weaponHolder->setActive(true);
    }

    static Text* text(World& w, GameObject& parent, const char* name) {
        GameObject* object = w.createObject(name, &parent.transform());
        object->addComponent<UiRect>();
        return object->addComponent<Text>();
    }

    static void addCountUp(World& w, UI& ui) {
        GameObject& panel = *ui.gameWinPanel;
        // Hidden before the count-up is added, so that the count waits until the win sequence
        // shows the panel.
        panel.setActive(false);
        auto* count = panel.addComponent<MoneyCounterAdd>();
        // Ten steps per figure: 2520 climbs by 252, while 2625 climbs by 262 and gets its rest of
        // 5 at the end.
        count->numOfiteration = 10;
        count->rate = 0.1f;
        // The order matters: index 0 shows the earned sum and index 1 the new balance, matching
        // the order of `addCointList`.
        count->rewradMoneyText = {text(w, panel, "earned"), text(w, panel, "balance")};
        count->totalKill = text(w, panel, "kills");
        count->startsObj = w.createObject("Stars", &panel.transform(), false);
        count->AllButton = w.createObject("AllButton", &panel.transform(), false);
        count->coinsSource = panel.addComponent<AudioSource>();
    }

    void addSoundsAndEffects(World& w, SceneObjectsContainer& c) {
        GameObject* sounds = w.createObject("Sounds");
        c.pickUpAudioSource = sounds->addComponent<AudioSource>();
        c.timeBombAudioSource = sounds->addComponent<AudioSource>();
        // One state and no transitions are enough for the mission to set "IsDrop" and for tests to
        // read it back.
        AnimatorController bomb;
        bomb.parameters.push_back(AnimParameter::boolean("IsDrop"));
        bomb.states.push_back({"Held"});
        c.timeBombAnimator = sounds->addComponent<Animator>(bomb);
        // Walks over pointers to the container's fields so that each gets its own object. With
        // `playOnEnable` off, activating the object does not start its particles.
        for (Ref<GameObject>* effect :
             {&c.particleRewardOnHealthPickUp, &c.particleRewardOnMoneyBriefcasePickUp,
              &c.particleMoneyOnKill}) {
            GameObject* object = w.createObject("Effect", nullptr, false);
            object->addComponent<ParticleSystem>()->playOnEnable = false;
            *effect = object;
        }
        Prefab risingCoins = [this](World& pw, const Spawn& spawn) {
            ++risingCoinsMade;
            GameObject* coins = beginPrefab(pw, spawn, "RisingCoins");
            coins->addComponent<ParticleSystem>();
            return finishPrefab(coins);
        };
        // The template is made by the same prefab it then carries as its clone source, so a copy
        // is built exactly like it.
        GameObject* coins = risingCoins(w, {&c.player->transform(), {0, 1, 1}, {1, 0, 0, 0}});
        coins->addComponent<CloneTemplate>()->source = risingCoins;
        coins->setActive(false);
        // Making the template went through the counting prefab and left the count at 1.
        risingCoinsMade = 0;
        c.particleMoneyUpwords = coins;
    }

    static void addTemplates(TemplatesContainer& t) {
        t.timeBombAudioClip = namedClip("bombKeyClick");
        t.healthPickupAudioClip = namedClip("healthPickup");
        t.timeBomb = [](World& w, const Spawn& spawn) {
            GameObject* bomb = beginPrefab(w, spawn, "PlacedBomb");
            bomb->addComponent<ExplosiveReceiver>()->blast.radius = 3.0f;
            auto* source = bomb->addComponent<AudioSource>();
            source->clip = namedClip("bombBeep");
            auto* c4 = bomb->addComponent<C4controller>();
            // The controller works on the source beside it, which starts with "bombBeep"; `clip2`
            // is the clip tests expect for the last six seconds.
            c4->source = source;
            c4->clip2 = namedClip("bombFinalBeep");
            c4->shakeDuration = BombBlastShake;
            c4->shakeAmount = 0.2f;
            return finishPrefab(bomb);
        };
        // One usable effect and one null entry, so code picking from the list can meet either.
        t.deathEffectsParticles = {[](World& w, const Spawn& spawn) {
                                       return finishPrefab(beginPrefab(w, spawn, "DeathEffect"));
                                   },
                                   nullptr};
    }
};

} // namespace rl::test
