#pragma once
// The player's hit points, healing, damage and death, the zoom flag, the ammo display and
// bullet time. Holds the references the weapons reach the rest of the kit through. The game
// hooks its own death and damage handling onto the two events.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace rl {

class PlayerWalker;
class SightsControl;
class PlayerInput;
class LookControl;
class WeaponPivotControl;
class ImpactEffects;

class PlayerVitals : public Component {
public:
    float hitPoints = 200.0f;
    float maximumHitPoints = 200.0f;
    bool zoomed = false;
    // The show-ammo option: whether the ammo labels show their counts.
    bool showAmmo = true;
    Ref<GameObject> ammoCanvas;     // the canvas of the two ammo labels
    Ref<GameObject> ammoText;       // carries the ammo label
    Ref<GameObject> ammoTextShadow; // carries its shadow copy
    // Hit points at or below which the player is near death.
    float nearToDieHitPoints = 30.0f;
    // The time scale of bullet time.
    float bulletTimeScale = 0.35f;
    float lastHitTime = -16.0f;

    // The weapon holder (with the weapon inventory) and the weapon now in the hands, handed
    // over on every switch.
    Ref<GameObject> weaponObj;
    Ref<GameObject> currentWeaponObj;
    Ref<Component> currentWeaponBehavior;

    Ref<PlayerWalker> walker;
    Ref<SightsControl> sights;
    Ref<PlayerInput> input;
    Ref<LookControl> look;
    Ref<WeaponPivotControl> weaponPivot;
    Ref<ImpactEffects> impactEffects;

    // Raised with the damage and the attacker (none for a fall or a blast) of every hit the
    // player survives or dies of; `died` follows on death.
    Event<float, Transform*> damaged;
    Event<> died;

    // The player dies when a hit leaves fewer hit points than this.
    static constexpr float DeathBelow = 1.0f;
    bool isDead() const { return dead_; }

    void start() override;
    // Zoomed while the zoom is held and no reload is running.
    void update() override;

    // Restores hit points, up to the maximum.
    void HealPlayer(float amount);
    // Takes hit points; at below 1 the player dies (once).
    void ApplyDamage(float damage, Transform* attacker = nullptr);
    // Marks a hit of the player's own shot on a character.
    void UpdateHitTime();
    // Slows time to bulletTimeScale for `seconds` of real time.
    void StartBulletTime(float seconds);

    static void registerValues();

private:
    Sequence bulletTime(float seconds);
    void die();

    bool dead_ = false;
};

} // namespace rl
