#pragma once
// The player's weapons during a mission: which one is in the hands, the timed switch that
// lowers one weapon and raises the next, cycling through the bought weapons, dropping, the
// off-hand grenade throw with its limited count, and the C4 device held while a bomb is
// planted. Sits on the weapon holder that follows the camera.
//
// A weapon is its index in weaponOrder; index 0 is the empty hands.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "fps/TransformRef.h"

namespace rl {

struct AudioClip;
class AudioSource;
class Animator;
class PlayerInput;
class PlayerWalker;
class PlayerVitals;
class SightsControl;
class CameraRig;
class WeaponBehavior;

class PlayerWeapons : public Component {
public:
    // For this long after a level loads the weapons settle: no weapon input, reloads, ready
    // sound or switch animations.
    static constexpr float SettleSeconds = 2.0f;

    Ref<GameObject> playerObj;
    Ref<GameObject> cameraObj;
    Ref<PlayerInput> InputComponent;
    Ref<PlayerWalker> FPSWalkerComponent;
    Ref<PlayerVitals> FPSPlayerComponent;
    Ref<WeaponBehavior> CurrentWeaponBehaviorComponent;
    Ref<SightsControl> IronsightsComponent;
    Ref<CameraRig> CameraControlComponent;
    Ref<Animator> WeaponObjAnimatorComponent;
    Ref<Animator> CurWeaponObjAnimatorComponent;
    Ref<Animator> CameraAnimatorComponent;
    int garnadUsed = 0;
    int firstWeapon = 0;
    int maxWeapons = 10;
    int backupWeapon = 1;
    int grenadeWeapon = 0;
    int totalWeapons = 0;
    int currentWeapon = 0;
    int currentGrenade = 0;
    std::vector<Ref<GameObject>> weaponOrder;
    std::vector<Ref<WeaponBehavior>> weaponBehaviors;
    std::vector<Ref<GameObject>> grenadeOrder;
    Transform* myTransform = nullptr;
    TransformRef mainCamTransform;
    Colour waterMuzzleFlashColor;
    float switchTime = 0.0f;
    float sprintSwitchTime = 0.0f;
    bool switching = false;
    bool displayingGrenade = false;
    float grenDisplayTime = 0.0f;
    bool sprintSwitching = false;
    bool proneMove = false;
    bool cameraToggleState = false;
    float cameraToggleTime = 0.0f;
    bool dropWeapon = false;
    bool deadDropped = false;
    std::shared_ptr<AudioClip> changesnd;
    bool audioPaused = false;
    std::vector<Ref<AudioSource>> aSources; // 0 fire, 1 other sounds, 2 second fire source
    Ref<AudioSource> aSource;               // on the player, for the switch sound
    Ref<GameObject> sunLightObj;
    Colour shadeColor;
    int prevWepToGrenIndex = 0;
    bool pullGrenadeState = false;
    bool grenadeThrownState = false;
    bool offhandThrowActive = false;
    Ref<WeaponBehavior> GrenadeWeaponBehaviorComponent;
    float shellParentTime = 0.5f;
    float shellDzParentTime = 0.1f;
    float shellBtParentTime = 0.2f;
    std::vector<int> purchaseWeaponList;
    Ref<GameObject> C4;
    Ref<Animator> C4anim;
    bool isC4Activiting = false;
    int temp = 0;

    void onCreate() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    // The switch sequence; callers start it on a component of their own or through
    // startSelectWeapon.
    Sequence SelectWeapon(int index, bool isOffhandThrow = false, bool endOffhandThrow = false);
    void startSelectWeapon(int index, bool isOffhandThrow = false, bool endOffhandThrow = false);
    // The next bought weapon.
    void SelectNextWeapon();
    void SelectPreviousWeapon();
    void DropWeapon(int weapon);
    void UpdateTotalWeapons();
    void GiveAllWeaponsAndAmmo();
    Sequence DisplayGrenadeSwitch();
    void C4On();
    void C4Off();
    void ShowC4();

    // The weapon at an index, or null.
    WeaponBehavior* weaponAt(int index) const;
    int weaponCount() const { return static_cast<int>(weaponOrder.size()); }

    static void registerValues();

private:
    // Start-up.
    void readSavedWeapons();
    void resolveReferences();
    void collectWeapons();
    void numberWeapons();
    void chooseFirstGrenade();
    void protectBackupWeapon();
    void findSun();

    // The switch.
    bool selectionRefused(int index, bool isOffhandThrow) const;
    void switchOffLight(WeaponBehavior& weapon) const;
    void cancelReload(WeaponBehavior& weapon) const;
    void playSwitchEffects() const;
    void lowerWeapon(WeaponBehavior& outgoing) const;
    void raiseWeapon(int index, bool endOffhandThrow);
    void putAway(int index);
    void handOverToKit(WeaponBehavior& weapon) const;
    bool walkerRunsOrCrawls() const;

    // Cycling.
    bool selectable(int index, int excluded, bool dropClause) const;
    std::optional<int> firstSelectable(int from, int to,
                                       const std::function<bool(int)>& test) const;

    // Dropping.
    float throwStrength(bool deathDrop) const;
    void throwCopy(const WeaponBehavior& weapon, float strength) const;
    void selectAfterDrop(bool deathDrop);

    // Per-frame input, in order.
    void resetViewAfterCameraToggle();
    void returnAfterOffhandThrow();
    bool weaponInputAllowed() const;
    void handleGrenadeKey();
    void handleOffhandThrow();
    void handleDropsAndSelection();
    void handleDirectKeys();
    // The holster key puts the weapon away, and pressed again takes this one back up.
    int weaponBeforeHolster_ = 0;
    void updateTimers();
    void pauseOtherSounds();

    float now() const;
    float timeSinceLevelLoad() const;
    bool has(int index) const;
    Animator* weaponObjectAnimator(int index) const;
};

} // namespace rl
