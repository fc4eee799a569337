/*
 * Keeps the player's weapon list and decides which entry is in the hands, entry 0 being the empty
 * hands. At start it reads the saved choice, finds the player's components and raises the first
 * weapon; after that, update turns input into switches, drops and grenade throws. Switches go
 * through startSelectWeapon, whose sequence may refuse, then lowers the old weapon, waits, raises
 * the chosen one and puts the others away. Flags such as pullGrenadeState, displayingGrenade,
 * dropWeapon and switching carry state between these steps, so the order in which they are set
 * around a switch matters.
 */
#include "weapons/PlayerWeapons.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "fps/CameraRig.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerVitals.h"
#include "fps/PlayerWalker.h"
#include "fps/SightsControl.h"
#include "state/GameData.h"
#include "state/GlobalConstant.h"
#include "state/ReportMissing.h"
#include "weapons/WeaponBehavior.h"

namespace rl {
namespace {

// Counted from switchTime; while it runs, `switching` is true and weaponInputAllowed lets no
// weapon input through.
constexpr float SwitchSeconds = 0.87f;
constexpr float SprintSwitchSeconds = 0.44f;
// Longer than the one second wait in DisplayGrenadeSwitch, so displayingGrenade is still up when
// the previous weapon comes back and that switch makes no sound.
constexpr float GrenadeDisplaySeconds = 2.0f;
constexpr float LowerSeconds = 0.2f;
constexpr float HeavyLowerOffset = -1.2f;
constexpr float LowerOffset = -0.4f;
// Index into aSources, so it means the second AudioSource on this object. Users must check the
// size first, as the object may have fewer.
constexpr int OtherSource = 1;

void trigger(Animator* animator, std::string_view name) {
    if (animator) animator->setTrigger(name);
}

float randomSign() {
    return Random::value() > 0.5f ? 1.0f : -1.0f;
}

} // namespace

float PlayerWeapons::now() const {
    return static_cast<float>(world().clock.time);
}
float PlayerWeapons::timeSinceLevelLoad() const {
    return world().clock.timeSinceSceneLoad();
}

// Returns null for an index off the list, an empty slot or an object without a WeaponBehavior. The
// scans and switches below rely on this instead of checking bounds themselves.
WeaponBehavior* PlayerWeapons::weaponAt(int index) const {
    if (index < 0 || index >= weaponCount()) return nullptr;
    GameObject* object = weaponOrder[static_cast<size_t>(index)].get();
    return object ? object->getComponent<WeaponBehavior>() : nullptr;
}

bool PlayerWeapons::has(int index) const {
    const WeaponBehavior* weapon = weaponAt(index);
    return weapon && weapon->haveWeapon;
}

Animator* PlayerWeapons::weaponObjectAnimator(int index) const {
    const WeaponBehavior* weapon = weaponAt(index);
    return weapon ? weapon->gameObject().getComponent<Animator>() : nullptr;
}

// ---- start-up ----

void PlayerWeapons::onCreate() {
    expose("SelectNextWeapon", [this] { SelectNextWeapon(); });
    expose("UpdateTotalWeapons", [this] { UpdateTotalWeapons(); });
    expose("GiveAllWeaponsAndAmmo", [this] { GiveAllWeaponsAndAmmo(); });
    expose("C4On", [this] { C4On(); });
    expose("C4Off", [this] { C4Off(); });
    expose("ShowC4", [this] { ShowC4(); });
    expose("DropWeapon",
           [this](const Value& weapon) { DropWeapon(static_cast<int>(weapon.asInt())); });
    expose("SelectWeapon",
           [this](const Value& index) { startSelectWeapon(static_cast<int>(index.asInt())); });
}

void PlayerWeapons::start() {
    // Fills the stock for the level; handleOffhandThrow takes one away per throw, so this number
    // is what is left.
    GlobalConstant::numOfGarnadUsed = GlobalConstant::numOfGarnad;
    readSavedWeapons();
    // The order of these steps matters: collectWeapons checks the saved index and needs playerObj
    // for its audio source, and chooseFirstGrenade reads the numbers that numberWeapons writes.
    resolveReferences();
    collectWeapons();
    numberWeapons();
    chooseFirstGrenade();
    // Sees the scene's own haveWeapon values: everything is given only afterwards.
    startSelectWeapon(has(firstWeapon) ? firstWeapon : 0, false, false);
    // Must come before the count, because it takes the backup weapon out of totalWeapons.
    protectBackupWeapon();
    UpdateTotalWeapons();
    findSun();
    GiveAllWeaponsAndAmmo();
}

void PlayerWeapons::readSavedWeapons() {
    const GameData* saved = GameData::Instance();
    if (!saved) return reportMissing("GameData");
    purchaseWeaponList = saved->GetPurchaseItemList();
    firstWeapon = saved->GetCurrentGunIndex();
    temp = firstWeapon;
}

// The camera rig is the one object searched for in the scene; the player and the player's
// components are reached through it. Without a rig or a player the method stops early, and the
// users of these references test them for null.
void PlayerWeapons::resolveReferences() {
    myTransform = &transform();
    CameraRig* rig = world().findObjectOfType<CameraRig>(true);
    if (!rig) {
        Log::error("PlayerWeapons: no CameraRig");
        return;
    }
    mainCamTransform = rig->transform();
    CameraControlComponent = rig;
    playerObj = rig->playerObj;
    if (Transform* parent = rig->transform().parent()) cameraObj = &parent->gameObject();
    GameObject* player = playerObj.get();
    if (!player) return;
    InputComponent = player->getComponent<PlayerInput>();
    FPSWalkerComponent = player->getComponent<PlayerWalker>();
    FPSPlayerComponent = player->getComponent<PlayerVitals>();
    IronsightsComponent = FPSPlayerComponent ? FPSPlayerComponent->sights : nullptr;
}

void PlayerWeapons::collectWeapons() {
    // A saved index that finds no weapon, such as 12 in a list of 10, is replaced by 0 before
    // anything is selected with it.
    if (!weaponAt(firstWeapon)) {
        Log::error("PlayerWeapons: the saved weapon " + std::to_string(firstWeapon) +
                   " is not in the weapon list; starting empty-handed");
        firstWeapon = 0;
    }
    CurrentWeaponBehaviorComponent = weaponAt(firstWeapon);
    weaponBehaviors.clear();
    // This list comes from the child objects, not from weaponOrder, and GiveAllWeaponsAndAmmo
    // works through it.
    for (WeaponBehavior* weapon : gameObject().getComponentsInChildren<WeaponBehavior>(true))
        weaponBehaviors.emplace_back(weapon);
    aSources.clear();
    for (AudioSource* source : gameObject().getComponents<AudioSource>())
        aSources.emplace_back(source);
    if (GameObject* player = playerObj.get()) {
        // A separate source for the switch sound, with no spatial blend so that it plays at the
        // same level wherever the listener is.
        AudioSource* source = player->addComponent<AudioSource>();
        source->spatialBlend = 0.0f;
        source->playOnAwake = false;
        aSource = source;
    }
}

// Each weapon learns its own index in weaponOrder. The grenade code finds a grenade's index by
// reading this number back, so a grenade has to be in weaponOrder as well as in grenadeOrder.
void PlayerWeapons::numberWeapons() {
    for (int i = 0; i < weaponCount(); ++i)
        if (WeaponBehavior* weapon = weaponAt(i)) weapon->weaponNumber = i;
}

void PlayerWeapons::chooseFirstGrenade() {
    currentGrenade = 0;
    GameObject* grenade = grenadeOrder.empty() ? nullptr : grenadeOrder.front().get();
    GrenadeWeaponBehaviorComponent = grenade ? grenade->getComponent<WeaponBehavior>() : nullptr;
    if (WeaponBehavior* chosen = GrenadeWeaponBehaviorComponent.get())
        grenadeWeapon = chosen->weaponNumber;
}

// The backup weapon cannot be dropped by key and is not counted, so a totalWeapons of 0 can still
// mean that the player holds it. selectAfterDrop depends on that.
void PlayerWeapons::protectBackupWeapon() {
    if (WeaponBehavior* backup = weaponAt(backupWeapon)) {
        backup->droppable = false;
        backup->addsToTotalWeaps = false;
    }
}

void PlayerWeapons::findSun() {
    // A sun that is already set is kept; otherwise the first active light that is not local is
    // taken, and with none the reference stays empty.
    if (sunLightObj) return;
    for (Light* light : world().findObjectsOfType<Light>())
        if (light->gameObject().activeSelf() && !light->isLocal()) { // not a weapon's own light
            sunLightObj = &light->gameObject();
            return;
        }
}

void PlayerWeapons::UpdateTotalWeapons() {
    totalWeapons = 0;
    // Starts at 1 because entry 0 is the empty hands. With weapons 1, 2 and 4 owned and 2 the
    // backup, the total is 2.
    for (int i = 1; i < weaponCount(); ++i) {
        const WeaponBehavior* weapon = weaponAt(i);
        if (weapon && weapon->haveWeapon && weapon->addsToTotalWeaps) ++totalWeapons;
    }
}

void PlayerWeapons::GiveAllWeaponsAndAmmo() {
    for (const Ref<WeaponBehavior>& ref : weaponBehaviors)
        if (WeaponBehavior* weapon = ref.get()) {
            weapon->haveWeapon = true;
            weapon->ammo = weapon->maxAmmo;
        }
}

// ---- the switch ----

void PlayerWeapons::startSelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
    startSequence("SelectWeapon", SelectWeapon(index, isOffhandThrow, endOffhandThrow));
}

// Entry 0 passes without being owned, because SelectWeapon itself clears its haveWeapon. A weapon
// with cycleSelect off can be reached only as an offhand throw. While pullGrenadeState is up every
// switch is refused, so callers must set or clear it on the right side of their request.
bool PlayerWeapons::selectionRefused(int index, bool isOffhandThrow) const {
    const WeaponBehavior* target = weaponAt(index);
    if (!target) {
        Log::error("PlayerWeapons: no weapon at index " + std::to_string(index));
        return true;
    }
    const PlayerWalker* walker = FPSWalkerComponent.get();
    // A weapon that hid itself because it is used up may still be swapped for another.
    const WeaponBehavior* inHands = CurrentWeaponBehaviorComponent.get();
    const bool hiddenByOther =
        walker && walker->hideWeapon && !(inHands && inHands->isEmptyThrowaway());
    return (!target->haveWeapon && index != 0) || (!target->cycleSelect && !isOffhandThrow) ||
           hiddenByOther || pullGrenadeState;
}

// Chooses between the sprint and the plain switch animations, both when a weapon is lowered and
// when one is raised.
bool PlayerWeapons::walkerRunsOrCrawls() const {
    const PlayerWalker* walker = FPSWalkerComponent.get();
    return walker && (walker->canRun || walker->proneMove);
}

void PlayerWeapons::switchOffLight(WeaponBehavior& weapon) const {
    if (!weapon.useLight) return;
    if (MeshRenderer* cone = weapon.lightConeMesh.get()) cone->setEnabled(false);
    if (Light* spot = weapon.spot.get()) spot->setEnabled(false);
    if (Light* point = weapon.point.get()) point->setEnabled(false);
}

void PlayerWeapons::cancelReload(WeaponBehavior& weapon) const {
    SightsControl* sights = IronsightsComponent.get();
    // Tested before the reloading flag is cleared below. A weapon that does not reload a whole
    // magazine at once also needs its animator reset and its count of loaded rounds set back to 0.
    if (!weapon.reloadsWholeMagazine() && sights && sights->reloading) {
        trigger(weapon.WeaponAnimatorComponent.get(), "Neutral");
        weapon.bulletsReloaded = 0;
    }
    if (sights) sights->reloading = false;
    weapon.stopSequence("Reload");
}

// The sound is left out for an offhand throw and for a grenade on display, but the camera
// animation plays in those cases too.
void PlayerWeapons::playSwitchEffects() const {
    if (!offhandThrowActive && !displayingGrenade)
        if (AudioSource* source = aSource.get(); source && changesnd)
            source->playOneShot(changesnd, 1.0f);
    if (Animator* camera = CameraAnimatorComponent.get()) {
        camera->speed = 1.0f;
        camera->setTrigger("CamSwitch");
    }
}

void PlayerWeapons::lowerWeapon(WeaponBehavior& outgoing) const {
    // A weapon whose object is inactive has nothing on screen to lower.
    if (!outgoing.gameObject().activeInHierarchy()) return;
    Animator* animator = WeaponObjAnimatorComponent.get();
    if (walkerRunsOrCrawls()) {
        trigger(animator, "SprintBack");
        outgoing.sprintAnimState = true;
    } else {
        trigger(animator, "Switch");
    }
}

Sequence PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
    CameraAnimatorComponent = CameraControlComponent
                                  ? CameraControlComponent->gameObject().getComponent<Animator>()
                                  : nullptr;
    WeaponObjAnimatorComponent = weaponObjectAnimator(currentWeapon);
    // Cleared even if the request is then refused. SelectNextWeapon has already used the flag in
    // its scan by the time it gets here.
    dropWeapon = false;
    if (selectionRefused(index, isOffhandThrow)) co_return;
    // Taking a real weapon removes the empty hands from the cycling scans, which accept only owned
    // entries. Entry 0 can still be asked for directly.
    if (index != 0)
        if (WeaponBehavior* hands = weaponAt(0)) hands->haveWeapon = false;
    if (PlayerVitals* vitals = FPSPlayerComponent.get()) vitals->zoomed = false;
    WeaponBehavior* outgoing = weaponAt(currentWeapon);
    if (outgoing) {
        switchOffLight(*outgoing);
        cancelReload(*outgoing);
    }
    // Starts the blocking time that updateTimers measures.
    switchTime = now();
    if (timeSinceLevelLoad() > 1.0f) playSwitchEffects();
    if (outgoing) lowerWeapon(*outgoing);
    if (timeSinceLevelLoad() > SettleSeconds) {
        // An upright weapon is moved down by 1.2 instead of 0.4, except when it makes way for an
        // offhand throw.
        const bool heavy = outgoing && outgoing->verticalWeapon && !isOffhandThrow;
        if (SightsControl* sights = IronsightsComponent.get())
            sights->switchMove = heavy ? HeavyLowerOffset : LowerOffset;
        // Gives the old weapon time to sink before the loop below deactivates it. Before the level
        // has settled there is no wait, so the switch runs through in one go.
        co_await wait(LowerSeconds);
    }
    // Visits every entry, not just the old and the new one, so no other listed weapon stays
    // active. The animator is set first because raiseWeapon and putAway both read it from the
    // member.
    for (int i = 0; i < weaponCount(); ++i) {
        CurWeaponObjAnimatorComponent = weaponObjectAnimator(i);
        if (i == index)
            raiseWeapon(i, endOffhandThrow);
        else
            putAway(i);
    }
}

// The sights, the vitals and the camera rig each keep their own reference to the gun in the hands.
// They are changed together here, since one left out would go on working with the previous gun.
void PlayerWeapons::handOverToKit(WeaponBehavior& weapon) const {
    if (SightsControl* sights = IronsightsComponent.get()) {
        sights->gun = weapon.transform();
        sights->gunObj = &weapon.gameObject();
        sights->gunComponent = &weapon;
        sights->unzoomPosition = {weapon.unzoomXPosition, weapon.unzoomYPosition,
                                  weapon.unzoomZPosition};
        sights->zoomPosition = {weapon.zoomXPosition, weapon.zoomYPosition, weapon.zoomZPosition};
        sights->zoomFOV = weapon.zoomFOV;
    }
    if (PlayerVitals* vitals = FPSPlayerComponent.get()) {
        vitals->currentWeaponObj = &weapon.gameObject();
        vitals->currentWeaponBehavior = &weapon;
    }
    if (CameraRig* rig = CameraControlComponent.get()) {
        rig->gun = weapon.transform();
        rig->gunObj = &weapon.gameObject();
        rig->gunComponent = &weapon;
    }
}

void PlayerWeapons::raiseWeapon(int index, bool endOffhandThrow) {
    WeaponBehavior* weapon = weaponAt(index);
    if (!weapon) return;
    // The hide flag a used-up throw-away weapon raised goes with it.
    const WeaponBehavior* outgoing = CurrentWeaponBehaviorComponent.get();
    if (PlayerWalker* walker = FPSWalkerComponent.get();
        walker && outgoing && outgoing != weapon && outgoing->isEmptyThrowaway())
        walker->hideWeapon = false;
    handOverToKit(*weapon);
    // Replaced only now, because the test of the hide flag above still needs the outgoing weapon.
    CurrentWeaponBehaviorComponent = weapon;
    weapon->gameObject().setActive(true);
    if (endOffhandThrow) {
        weapon->isOffhandThrow = true;
        // Dating the switch back shortens the input block after a throw: raised at 10.0, it counts
        // from 9.5 and ends at 10.37 instead of 10.87.
        switchTime = now() - 0.5f;
    }
    weapon->InitializeWeapon();
    // While the C4 is out, currentWeapon keeps naming the gun held before, so that C4Off can bring
    // it back.
    if (!isC4Activiting) currentWeapon = index;
    Transform& t = weapon->transform();
    // Raised from below; the sights ease it back up.
    t.setLocalPosition(t.localPosition() + Vec3(0.0f, t.localPosition().y - 0.3f, 0.0f));
    Animator* animator = CurWeaponObjAnimatorComponent.get();
    // During the level's first moments the weapon appears at rest, without a raising animation.
    if (timeSinceLevelLoad() <= SettleSeconds) {
        trigger(animator, "IdleForward");
        return;
    }
    // Takes back the downward offset that SelectWeapon set before its wait.
    if (SightsControl* sights = IronsightsComponent.get()) sights->switchMove = 0.0f;
    if (walkerRunsOrCrawls()) {
        trigger(animator, "SprintBack");
        weapon->sprintAnimState = true;
    } else {
        trigger(animator, "SwitchReverse");
    }
}

void PlayerWeapons::putAway(int index) {
    WeaponBehavior* weapon = weaponAt(index);
    if (!weapon) return;
    GameObject& object = weapon->gameObject();
    object.transform().setPosition(transform().position());
    // Only a weapon that is still showing is animated, and the trigger has to go out before the
    // object is deactivated.
    if (object.activeSelf()) {
        trigger(CurWeaponObjAnimatorComponent.get(), "SprintBack");
        if (WeaponBehavior* current = CurrentWeaponBehaviorComponent.get())
            current->sprintAnimState = true;
    }
    weapon->sprintState = true;
    object.setActive(false);
}

// ---- cycling ----

bool PlayerWeapons::selectable(int index, int excluded, bool dropClause) const {
    const WeaponBehavior* weapon = weaponAt(index);
    // With dropClause set, the backup weapon is passed over while a drop is pending, so another
    // owned weapon is taken in place of the dropped one.
    return weapon && weapon->haveWeapon && weapon->cycleSelect && index != excluded &&
           !(dropClause && dropWeapon && index == backupWeapon);
}

// Both ends are included and the direction follows from their order: 5 to 0 tests 5, 4, 3, 2, 1,
// 0, and equal ends test one index. Ends off the list do no harm when the test uses weaponAt. The
// result is empty if nothing passes.
std::optional<int> PlayerWeapons::firstSelectable(int from, int to,
                                                  const std::function<bool(int)>& test) const {
    const int step = from <= to ? 1 : -1;
    for (int i = from; i != to + step; i += step)
        if (test(i)) return i;
    return std::nullopt;
}

void PlayerWeapons::SelectNextWeapon() {
    const GameData* saved = GameData::Instance();
    if (!saved) return reportMissing("GameData");
    // Read again on each call so that the list matches the saved data of the moment.
    purchaseWeaponList = saved->GetPurchaseItemList();
    const int bought = static_cast<int>(purchaseWeaponList.size());
    if (bought == 0 || weaponCount() == 0) return;
    // Steps through the list of bought items and wraps: with three items temp goes 0, 1, 2, 0. A
    // temp outside the list also restarts at 0.
    temp = temp >= 0 && temp < bought - 1 ? temp + 1 : 0;
    // A store item index; the scan skips it, so store item g normally gives weapon g + 1.
    const int storeItem = purchaseWeaponList[static_cast<size_t>(temp)];
    const int last = weaponCount() - 1;
    auto test = [this, storeItem](int i) { return selectable(i, storeItem, true); };
    // With store item 3 the first scan skips 3 and tries 4 upward. If nothing there can be
    // selected, or the item is at or past the last index, the second scan starts from 0. If that
    // fails too, the weapon stays.
    std::optional<int> next;
    if (storeItem < last) next = firstSelectable(std::max(storeItem, 0), last, test);
    // The wrap-around never reaches the last index.
    if (!next) next = firstSelectable(0, last - 1, test);
    if (next) startSelectWeapon(*next);
}

// Walks down weaponOrder itself, not the bought items. From weapon 3 it tries 2, 1, 0 and then
// starts again at the top; from 0 it goes straight to the top. The current weapon is excluded, so
// with no other choice nothing happens.
void PlayerWeapons::SelectPreviousWeapon() {
    const int last = weaponCount() - 1;
    auto test = [this](int i) { return selectable(i, currentWeapon, false); };
    std::optional<int> previous;
    if (currentWeapon != 0) previous = firstSelectable(std::min(currentWeapon, last), 0, test);
    if (!previous) previous = firstSelectable(last, 0, test);
    if (previous) startSelectWeapon(*previous);
}

// ---- dropping ----

float PlayerWeapons::throwStrength(bool deathDrop) const {
    const PlayerWalker* walker = FPSWalkerComponent.get();
    const float forward = walker ? walker->inputY : 0.0f;
    // A dying player throws at 4 when moving forward and at 2 otherwise. A living one throws at 8
    // moving forward, 4 standing still and 2 backing away.
    if (deathDrop) return forward > 0.0f ? 4.0f : 2.0f;
    if (forward > 0.0f) return 8.0f;
    return forward < 0.0f ? 2.0f : 4.0f;
}

// What flies off is a new object made from weaponDropObj; the weapon itself stays in the list,
// merely no longer owned. Without that prefab, a player or a camera nothing is thrown, but the
// drop still counts.
void PlayerWeapons::throwCopy(const WeaponBehavior& weapon, float strength) const {
    const GameObject* player = playerObj.get();
    const Transform* camera = mainCamTransform.get();
    if (!weapon.weaponDropObj || !player || !camera) return;
    const CameraRig* rig = CameraControlComponent.get();
    // In third person the camera is away from the body, so the copy starts at the player instead.
    const Vec3 from =
        rig && rig->thirdPersonActive ? player->transform().position() : camera->position();
    const Vec3 forward = player->transform().forward();
    const Vec3 at = from + forward * 0.25f + math::Up * -0.25f;
    GameObject* copy = instantiate(weapon.weaponDropObj, Spawn{nullptr, at, camera->rotation()});
    Rigidbody* body = copy ? copy->getComponent<Rigidbody>() : nullptr;
    if (!body) return;
    body->addForce(forward * strength, ForceMode::Impulse);
    // The sign is drawn separately for each axis, so dropped weapons tumble in varying directions.
    body->addRelativeTorque(math::Up * 7.0f * randomSign(), ForceMode::Impulse);
    body->addRelativeTorque(math::Right * 7.0f * randomSign(), ForceMode::Impulse);
}

void PlayerWeapons::DropWeapon(int weaponIndex) {
    WeaponBehavior* weapon = weaponAt(weaponIndex);
    if (!weapon || !weapon->haveWeapon) return;
    // Cleared before UpdateTotalWeapons runs below, so the total no longer includes this weapon.
    // It also makes a second drop of the same weapon return at once.
    weapon->haveWeapon = false;
    if (aSources.size() > OtherSource)
        if (AudioSource* other = aSources[OtherSource].get()) other->stop();
    const bool deathDrop = deadDropped;
    const float strength = throwStrength(deathDrop);
    // This flag makes handleDropsAndSelection call SelectNextWeapon while counted weapons remain.
    // It is not raised for empty hands, nor for the backup weapon unless the player has died.
    if ((currentWeapon != backupWeapon || deathDrop) && currentWeapon != 0) dropWeapon = true;
    UpdateTotalWeapons();
    throwCopy(*weapon, strength);
    selectAfterDrop(deathDrop);
}

void PlayerWeapons::selectAfterDrop(bool deathDrop) {
    if (deathDrop) return startSelectWeapon(0);
    // With weapons left, the next-weapon rule picks one next frame (dropWeapon is set).
    if (totalWeapons != 0 || currentWeapon == 0 || currentWeapon == backupWeapon) return;
    // No counted weapon is left here. A living player falls back on the backup weapon if it is
    // owned, otherwise on empty hands.
    const PlayerVitals* vitals = FPSPlayerComponent.get();
    const bool alive = vitals && vitals->hitPoints > 1.0f;
    startSelectWeapon(has(backupWeapon) && alive ? backupWeapon : 0);
}

// ---- per frame ----

void PlayerWeapons::update() {
    // These two run ahead of the input test, because a camera toggle or a finished throw must be
    // dealt with even while weapon input is blocked.
    resetViewAfterCameraToggle();
    returnAfterOffhandThrow();
    if (weaponInputAllowed()) {
        handleGrenadeKey();
        handleOffhandThrow();
        // The short sprint block holds back only drops and selection; grenades are handled
        // regardless.
        if (!sprintSwitching) handleDropsAndSelection();
    }
    // Comes last, so the handlers above see the timer flags as they stood at the end of the
    // previous frame.
    updateTimers();
    pauseOtherSounds();
}

void PlayerWeapons::resetViewAfterCameraToggle() {
    if (!cameraToggleState) return;
    WeaponBehavior* weapon = CurrentWeaponBehaviorComponent.get();
    if (weapon) {
        Log::info(std::to_string(weapon->weaponNumber) + "Weapon_num");
        trigger(weapon->gameObject().getComponent<Animator>(), "IdleForward");
        weapon->gunAnglesTarget = Vec3(0.0f);
        // Only for weapons that load at most one round at a time, and not for the empty hands.
        if (weapon->bulletsToReload <= 1 && weapon->weaponNumber != 0)
            trigger(weapon->WeaponAnimatorComponent.get(), "Neutral");
    }
    if (CameraRig* rig = CameraControlComponent.get()) rig->animationAngles = Vec3(0.0f);
    if (Animator* camera = CameraAnimatorComponent.get()) {
        camera->speed = 1.0f;
        camera->setTrigger("CamIdle");
    }
    cameraToggleState = false;
}

void PlayerWeapons::returnAfterOffhandThrow() {
    if (!grenadeThrownState) return;
    // Cleared first: the switch refuses while a grenade is being pulled.
    pullGrenadeState = false;
    startSelectWeapon(prevWepToGrenIndex, false, true);
    // Lowered after the switch has been requested: offhandThrowActive keeps the switch sound quiet
    // for the return as well.
    grenadeThrownState = false;
    offhandThrowActive = false;
}

bool PlayerWeapons::weaponInputAllowed() const {
    const PlayerWalker* walker = FPSWalkerComponent.get();
    const PlayerInput* input = InputComponent.get();
    const PlayerVitals* vitals = FPSPlayerComponent.get();
    const WeaponBehavior* weapon = CurrentWeaponBehaviorComponent.get();
    // The input handlers use these three pointers without testing them, so this check has to stay
    // in front of them.
    if (!walker || !input || !vitals) return false;
    if (timeSinceLevelLoad() <= SettleSeconds || world().clock.timeScale <= 0.0f) return false;
    if (!(walker->grounded || !walker->sprintActive) || switching) return false;
    const bool shooting = weapon && weapon->shooting;
    // Shooting blocks input for a living player only. With hitPoints below 1 it is let through, so
    // the death drop need not wait for the shooting to end.
    return !input->held(InputSignal::CameraToggle) && (!shooting || vitals->hitPoints < 1.0f) &&
           !walker->holdingObject;
}

void PlayerWeapons::handleGrenadeKey() {
    if (!InputComponent->pressed(InputSignal::SelectGrenade) || displayingGrenade ||
        grenadeOrder.empty())
        return;
    auto usable = [this](size_t entry) -> WeaponBehavior* {
        GameObject* object = grenadeOrder[entry].get();
        WeaponBehavior* grenade = object ? object->getComponent<WeaponBehavior>() : nullptr;
        return grenade && grenade->haveWeapon && grenade->ammo > 0 ? grenade : nullptr;
    };
    const size_t count = grenadeOrder.size();
    const size_t next = static_cast<size_t>(currentGrenade) + 1 < count
                            ? static_cast<size_t>(currentGrenade) + 1
                            : 0;
    // Moves on only if the next grenade is owned and has ammo. With three grenades and the last
    // one current, the next is 0; if 0 is empty, the last is tried again.
    if (usable(next)) currentGrenade = static_cast<int>(next);
    WeaponBehavior* chosen = usable(static_cast<size_t>(currentGrenade) % count);
    if (!chosen) return;
    GrenadeWeaponBehaviorComponent = chosen;
    grenadeWeapon = chosen->weaponNumber;
    prevWepToGrenIndex = currentWeapon;
    // Raised before the switch, so that playSwitchEffects leaves out the sound. It also keeps both
    // grenade handlers from starting again until updateTimers lowers it.
    displayingGrenade = true;
    grenDisplayTime = now();
    // Asked for as an offhand throw because selectionRefused would turn down a grenade that has
    // cycleSelect off.
    startSelectWeapon(grenadeWeapon, true, false);
    startSequence("DisplayGrenadeSwitch", DisplayGrenadeSwitch());
}

void PlayerWeapons::handleOffhandThrow() {
    const bool throwHeld = InputComponent->held(InputSignal::Grenade);
    const CameraRig* rig = CameraControlComponent.get();
    const bool rotating = rig && rig->rotating;
    // Despite its name, numOfGarnadUsed holds the grenades left. At 0, holding the throw button
    // raises the finished flag instead of starting a throw.
    if (GlobalConstant::numOfGarnadUsed < 1 && throwHeld && !pullGrenadeState && !rotating) {
        GlobalConstant::isGarnadeFinished = true;
        return;
    }
    const WeaponBehavior* grenade = weaponAt(grenadeWeapon);
    // The grenade's own ammo is a second condition beside the shared count: a throw needs stock in
    // both.
    if (currentWeapon == grenadeWeapon || !grenade || grenade->ammo <= 0 || displayingGrenade ||
        !throwHeld || pullGrenadeState || rotating)
        return;
    if (WeaponBehavior* weapon = CurrentWeaponBehaviorComponent.get())
        weapon->CancelWeaponPull(false);
    offhandThrowActive = true;
    // Remembered before the switch changes currentWeapon; returnAfterOffhandThrow goes back to
    // this index.
    prevWepToGrenIndex = currentWeapon;
    startSelectWeapon(grenadeWeapon, true, false);
    // Set only after the request, since selectionRefused rejects any switch while it is up,
    // including the one to the grenade.
    pullGrenadeState = true;
    grenadeThrownState = false;
    // The count falls when the throw begins, not when the grenade leaves the hand.
    --GlobalConstant::numOfGarnadUsed;
    Log::info(std::to_string(GlobalConstant::numOfGarnadUsed) + "Garnad");
}

void PlayerWeapons::handleDropsAndSelection() {
    const PlayerInput& input = *InputComponent;
    const PlayerWalker& walker = *FPSWalkerComponent;
    const PlayerVitals& vitals = *FPSPlayerComponent;
    if (WeaponBehavior* weapon = CurrentWeaponBehaviorComponent.get()) {
        if (input.pressed(InputSignal::Drop) && currentWeapon != 0 && !pullGrenadeState &&
            !walker.sprintActive && weapon->droppable && !weapon->dropWillDupe)
            DropWeapon(currentWeapon);
    }
    if (vitals.hitPoints < 1.0f && !deadDropped) {
        if (WeaponBehavior* weapon = CurrentWeaponBehaviorComponent.get()) {
            weapon->droppable = true;
            if (MeshRenderer* flash = weapon->FPmuzzleRenderer.get()) flash->setEnabled(false);
        }
        // Set before the call because DropWeapon reads it to treat this as a death drop. It also
        // keeps this block from running a second time.
        deadDropped = true;
        DropWeapon(currentWeapon);
    }
    if (world().clock.timeScale > 0.0f) {
        const CameraRig* rig = CameraControlComponent.get();
        const bool rotating = rig && rig->rotating;
        // The wheel is ignored while the camera is rotating, but the keys still work. Previous
        // wins if both directions are asked for, and a pending drop acts like a press of Next.
        if ((input.wheelDown() && !rotating) || input.pressed(InputSignal::Previous))
            SelectPreviousWeapon();
        else if ((input.wheelUp() && !rotating) || input.pressed(InputSignal::Next) ||
                 (dropWeapon && totalWeapons != 0))
            SelectNextWeapon();
    }
    handleDirectKeys();
}

void PlayerWeapons::handleDirectKeys() {
    const PlayerInput& input = *InputComponent;
    std::optional<int> chosen;
    if (input.pressed(InputSignal::Holster)) {
        // The key toggles: with weapon 3 in the hands it stores 3 and selects 0, and the next
        // press selects 3 again. A holster press also rules out the number keys below.
        const bool holstered = currentWeapon == 0;
        if (!holstered) weaponBeforeHolster_ = currentWeapon;
        chosen = holstered ? weaponBeforeHolster_ : 0;
    }
    for (int key = 1; key <= 9 && !chosen; ++key) {
        // Relies on the signals Key1 to Key9 having consecutive values. Key 3 stands for weapon
        // index 3, and the lowest pressed key wins.
        const auto signal = static_cast<InputSignal>(static_cast<int>(InputSignal::Key1) + key - 1);
        if (input.pressed(signal) && weaponCount() > key) chosen = key;
    }
    // Ownership is not tested here; selectionRefused does that.
    if (chosen && *chosen != currentWeapon) startSelectWeapon(*chosen);
}

void PlayerWeapons::updateTimers() {
    const float t = now();
    // A switch started at 10.0 blocks weapon input until 10.87.
    switching = t < switchTime + SwitchSeconds;
    if (t > grenDisplayTime + GrenadeDisplaySeconds) displayingGrenade = false;
    sprintSwitching = t < sprintSwitchTime + SprintSwitchSeconds;
}

void PlayerWeapons::pauseOtherSounds() {
    if (aSources.size() <= OtherSource) return;
    AudioSource* other = aSources[OtherSource].get();
    if (!other) return;
    const float scale = world().clock.timeScale;
    if (scale <= 0.0f && other->isPlaying()) {
        other->pause();
        // Records that the pause came from here, so a sound that was already silent is not started
        // when time runs again. Slow motion, with a scale above 0, does not pause it.
        audioPaused = true;
    } else if (scale > 0.0f && audioPaused) {
        other->play();
        audioPaused = false;
    }
}

// Shows the chosen grenade for a second and then returns to the weapon held before, using the
// shortened input block of a finished throw.
Sequence PlayerWeapons::DisplayGrenadeSwitch() {
    co_await wait(1.0f);
    startSelectWeapon(prevWepToGrenIndex, false, true);
}

// ---- the C4 device ----

void PlayerWeapons::C4On() {
    // The hands are emptied first, and the device appears a second later, well after the 0.2
    // second lowering.
    startSelectWeapon(0);
    isC4Activiting = true;
    invoke("ShowC4", 1.0f);
}

void PlayerWeapons::ShowC4() {
    if (GameObject* device = C4.get()) device->setActive(true);
}

void PlayerWeapons::C4Off() {
    if (GameObject* device = C4.get()) device->setActive(false);
    // Cleared so that raiseWeapon records currentWeapon again; it still names the gun held before
    // C4On.
    isC4Activiting = false;
    startSelectWeapon(currentWeapon);
}

void PlayerWeapons::lateUpdate() {
    // Done in the late pass, so the weapons follow the position the camera got in this frame's
    // updates. Only the position is copied here, not the rotation.
    if (Transform* camera = mainCamTransform.get()) transform().setPosition(camera->position());
}

} // namespace rl
