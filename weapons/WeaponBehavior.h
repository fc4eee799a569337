#pragma once
// One weapon the player can hold: a gun, bow, grenade, melee weapon or the empty hands. It
// carries the weapon's whole configuration and run-time state. Set up once at creation;
// InitializeWeapon runs every time the weapon switch makes it the active one. Each frame the
// weapon in the hands turns the player's input into shots (Fire, then the FireOneShot
// sequence), and after all other frame work rolls its model. Reload, the recoil kick and the
// effects of a shot live here too; the source is split by concern (WeaponFire, WeaponShot,
// WeaponUpdate, WeaponTrigger, WeaponView, WeaponEffects).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SteadyQueries.h"
#include "engine/render/Material.h"
#include "engine/ui/Widgets.h"
#include "fps/TransformRef.h"
#include "state/SharedTypes.h"

namespace rl {

struct AudioClip;
class AudioSource;
class Animator;
class MeshRenderer;
class Light;
class ParticleSystem;
class Rigidbody;
class CharacterController;
class PlayerWalker;
class PlayerWeapons;
class SightsControl;
class PlayerVitals;
class PlayerInput;
class LookControl;
class ImpactEffects;
class CameraRig;
class WeaponPivotControl;
class CamAndWeapAnims;
class BodyModel;
class AmmoLabel;
class ActionCamerReady;
class ArrowObject;
class CameraEffect;
class ActionCamera;
class AI;
class BodyPartReceiver;
class ShellEjector;
class ObjectPool;

// A ray of the view: from the camera along the weapon's aim.
struct ViewRay {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

class WeaponBehavior : public Component {
public:
    using Clip = std::shared_ptr<AudioClip>;

    // ---- references ----
    Ref<Animator> PlayerModelAnim;
    Ref<Animator> tpPistolAnim;
    Ref<Animator> tpShotgunAnim;
    Ref<Animator> tpBowAnim;
    Ref<GameObject> playerObj;
    Ref<GameObject> weaponObj; // the weapon holder
    Ref<GameObject> ammoUiObj;
    Ref<GameObject> ammoUiObjShadow;
    Ref<AmmoLabel> AmmoText1;
    Ref<AmmoLabel> AmmoText2;
    Transform* myTransform = nullptr;
    TransformRef mainCamTransform;
    Ref<PlayerWalker> FPSWalkerComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<SightsControl> IronsightsComponent;
    Ref<PlayerVitals> FPSPlayerComponent;
    Ref<PlayerInput> InputComponent;
    Ref<LookControl> MouseLookComponent;
    Ref<ImpactEffects> WeaponEffectsComponent;
    Ref<CameraRig> CameraControlComponent;
    Ref<WeaponPivotControl> WeaponPivotComponent;
    Ref<CamAndWeapAnims> CamAndWeapAnimsComponent;
    Ref<BodyModel> PlayerCharacterComponent;
    Prefab weaponDropObj;        // thrown when the weapon is dropped
    Ref<GameObject> weaponMesh;  // the visible model
    Ref<GameObject> sniperModel; // hidden while the scope overlay shows
    Ref<GameObject> sniperhands;
    Vec3 initialWeaponMeshScale{1.0f};
    Vec3 weaponMeshInitalPos{0.0f};
    bool thirdpersonState = false;
    Ref<Animator> AnimatorComponent;       // the weapon object's own controller
    Ref<Animator> WeaponAnimatorComponent; // the model's controller
    bool doubleGun = false;
    bool isFire2 = false;
    Ref<Animator> CameraAnimatorComponent;

    // ---- inventory ----
    bool haveWeapon = false;
    bool cycleSelect = true;
    bool droppable = true;
    bool addsToTotalWeaps = true;
    int weaponNumber = 0;

    // ---- ammunition and damage ----
    int ammo = 150;
    int bulletsLeft = 0;
    int bulletsPerClip = 30;
    int bulletsToReload = 50;
    int maxAmmo = 999;
    int damage = 10;
    float damageAmt = 0.0f;
    int force = 200;
    float range = 100.0f;
    float rangeAmt = 0.0f;
    float fireRate = 0.097f;
    int projectileCount = 1;
    int hitCount = 0;

    // ---- projectiles ----
    int projectilePoolIndex = 0; // 0: the weapon's own shot
    // The weapon's own projectile (none for hit-scan guns), kept from creation: the aim probe
    // sets projectilePoolIndex to 0 for an ordinary shot, which for a bow is still its arrow.
    int ownProjectilePoolIndex = 0;
    float projSpawnForward = 0.5f;
    Ref<GameObject> projectile;
    Ref<Rigidbody> projBody;
    float projectileForce = 0.0f;
    bool pullProjectileForce = false;
    float minimumProjForce = 1.5f;
    float projectileForceAmt = 0.0f;
    float projRotUp = 0.0f;
    float projRotSide = 0.0f;

    // ---- pull and release (bows, grenades) ----
    bool fireOnRelease = false;
    bool fireOnReleaseState = false;
    bool doReleaseFire = false;
    bool doCamReleaseAnim1 = false;
    float CamReleaseAnim1speed = 1.0f;
    bool doCamReleaseAnim2 = false;
    float CamReleaseAnim2speed = 1.0f;
    bool doCamPullAnim1 = false;
    float CamPullAnim1speed = 1.0f;
    bool doCamPullAnim2 = false;
    float CamPullAnim2speed = 1.0f;
    bool useWeaponKick = true;
    float pullTime = 0.5f;
    float pullTimer = 0.5f;
    float releaseTime = 0.5f;
    float releaseTimer = 0.5f;
    float maxHoldTime = 3.0f;
    float fireHoldTimer = 0.0f;
    float fireHoldMult = 0.0f;
    float pullBackAmt = 0.0f;
    bool pullAnimState = false;
    bool releaseAnimState = false;
    float fuseTime = 2.0f;

    // ---- fire modes ----
    bool fireModeSelectable = false;
    bool fireModeState = false;
    bool semiAuto = false;
    bool semiState = false;
    bool burstFire = false;
    bool burstAndAuto = false;
    int burstShots = 3;
    bool burstState = false;
    int burstShotsFired = 0;
    bool burstHold = false;
    bool silentShots = false;
    bool initialSilentShots = false;
    bool fireableUnderwater = true;
    bool waterFireState = false;
    bool unarmed = false;
    bool doReload = true;
    bool nonReloadWeapon = false;
    bool swingSide = false;
    float shootStartTime = -16.0f;
    bool showAimingCrosshair = true;
    bool showZoomedCrosshair = false;

    // ---- melee ----
    float meleeSwingDelay = 0.0f; // non-zero: a melee weapon
    float tpMeleeSwingDelay = 1.0f;
    bool offhandMeleeAttack = false;
    float meleeAttackTime = 0.3f;
    float offhandMeleeDelay = 0.15f;
    float offhandMeleeRange = 1.5f;
    float offhandMeleeDamage = 100.0f;
    bool allowDownwardMelee = true;
    bool meleeIfNoAmmo = false;
    float lastMeleeTime = 0.0f;
    bool meleeBlendState = false;
    bool meleeActive = false;

    // ---- view model, zoom and block tuning ----
    float verticalDZUpper = 31.0f;
    float verticalDZLower = 12.0f;
    float horizontalDZ = 48.0f;
    bool canZoom = true;
    bool zoomIsBlock = false;
    bool canJumpZoom = false;
    bool hitCancelsBlock = true;
    bool slomoBackstab = true;
    float blockDefenseAmt = 0.5f;
    float blockCoverage = 0.45f;
    bool onlyBlockMelee = false;
    bool shootFromBlock = false;
    float zoomFOV = 55.0f;
    float zoomFOVTp = 0.0f;
    float zoomFOVDz = 53.0f;
    float zoomSensitivity = 0.3f;
    bool fpZoomForTp = false;
    bool dropWillDupe = false;
    float unzoomXPosition = -0.02f;
    float unzoomYPosition = 0.0127f;
    float unzoomZPosition = 0.0f;
    float zoomXPosition = -0.07f;
    float zoomYPosition = 0.032f;
    float zoomZPosition = 0.0f;
    float blockRoll = 30.0f;
    float backstabXPosition = -0.07f;
    float backstabYPosition = 0.032f;
    float backstabZPosition = 0.0f;
    float backstabRoll = 30.0f;
    float weapRollAmt = 1.0f;
    float rollAngleVel = 0.0f;
    float weapRollAmtSmoothed = 0.0f;
    float strafeSmoothed = 0.0f;
    float crouchWalkYPosition = -0.01f;
    float crouchYPosition = -0.005f;
    float crouchXPosition = -0.005f;
    float walkYPosition = -0.008f;
    float sprintXPosition = 0.075f;
    float sprintYPosition = 0.0075f;
    float sprintZPosition = 0.0f;
    Vec3 walkBobAngles{1.0f};
    Vec3 walkBobPosition{1.0f};
    Vec3 sprintBobAngles{1.0f};
    Vec3 sprintBobPosition{1.0f};
    Vec3 zoomBobAngles{1.0f};
    Vec3 zoomBobPosition{1.0f};
    Vec3 crouchBobAngles{1.0f};
    Vec3 crouchBobPosition{1.0f};
    Vec3 proneBobAngles{1.0f};
    Vec3 proneBobPosition{1.0f};
    float swayAmountUnzoomed = 1.0f;
    float swayAmountZoomed = 1.0f;
    float idleSwayAmt = 1.0f;
    float swimIdleSwayAmt = 1.0f;
    float zoomIdleSwayAmt = 1.0f;
    bool PistolSprintAnim = false;
    bool verticalWeapon = false;
    bool hideAnimState = false;
    float rollRot = 0.0f;
    float rollNeutralAngle = 0.0f;
    float initialRollAngle = 0.0f;
    float rollSwayAmt = 30.0f;
    float strafeRoll = 0.5f;
    float strafeSideUnzoom = 0.5f;
    float strafeSideZoom = 0.2f;
    float strafeSideSprint = 0.2f;
    int tpWeaponAnimType = 0; // 6: bow body animations, 7: throw body animation
    bool tpUseShotgunAnims = false;
    bool tpOffhandMeleeIsBash = false;
    float tpSwingTimeL = 0.14f;
    float tpSwingTimeR = 0.25f;

    // ---- aiming and hit layers ----
    uint32_t bulletMask = 0xFFFFFFFFu;
    uint32_t liquidMask = 0xFFFFFFFFu;
    Vec3 gunAngleVel{0.0f};
    Vec3 gunAnglesTarget{0.0f};
    Vec3 gunAngles{0.0f};
    bool canShoot = true;
    bool shooting = false;
    bool sprintAnimState = false;
    bool sprintState = false;
    float recoveryTime = 0.0f;
    float horizontal = 0.0f;
    float vertical = 0.0f;
    TransformRef shotOrigin;
    Vec3 origin{0.0f};
    Vec3 direction{0.0f};
    float shotOriginDist = 0.5f;
    ViewRay weaponRay;
    Vec3 weaponLookDirection{0.0f};
    Vec3 lookDirection{0.0f};

    // ---- reload and readiness ----
    int bulletsNeeded = 0;
    int bulletsReloaded = 0;
    float reloadTime = 1.75f;
    float reloadStartTime = 0.0f;
    bool reloadState = false;
    bool sprintReloadState = false;
    float reloadEndTime = 0.0f;
    float readyTime = 0.6f;
    float offhandThrowReadyMod = 0.4f;
    float readyTimeAmt = 0.0f;
    bool isOffhandThrow = false;
    float recoveryTimeAmt = 0.4f;
    float startTime = 0.0f;
    float reloadLastTime = 1.2f;
    float reloadLastStartTime = 0.0f;
    bool lastReload = false;
    bool cantFireState = false;

    // ---- muzzle flash, light and smoke ----
    TransformRef muzzleFlash;
    TransformRef muzzleFlash2;
    float muzzleFlashReduction = 6.5f;
    Colour muzzleFlashColor{1.0f, 1.0f, 1.0f, 0.0f};
    Ref<GameObject> muzzleLightObj;
    float muzzleLightDelay = 0.1f;
    float muzzleLightReduction = 100.0f;
    Ref<MeshRenderer> FPmuzzleRenderer;
    Ref<MeshRenderer> FPmuzzleRenderer2;
    Ref<MeshRenderer> TPmuzzleRenderer;
    Ref<MeshRenderer> muzzleRendererComponent;
    Ref<MeshRenderer> muzzleRendererComponent2;
    Ref<Light> muzzleLightComponent;
    Ref<MeshRenderer> muzzleSmokeComponent;
    TransformRef thirdPersonSmokePos;
    bool fireActive = false;
    bool muzzActive = true;
    bool disableFiring = false;
    bool useBarrelSmoke = true;
    int barrelSmokeShots = 0;
    float smokeForward = 0.15f;
    Ref<ParticleSystem> barrelSmokeParticles;
    Vec3 barrelSmokeOffset{0.0f};
    int bulletsJustFired = 0;
    bool emitBarrelSmoke = false;
    float barrelSmokeTime = 0.0f;
    float barrelSmokeDuration = 0.35f;
    bool barrelSmokeActive = false;
    bool useMuzzleSmoke = true;
    Ref<ParticleSystem> muzzleSmokeParticles;
    Vec3 muzzleSmokeOffset{0.0f};
    Colour muzzleSmokeColor{1.0f, 1.0f, 1.0f, 1.0f};
    float muzzleSmokeAlpha = 0.25f;
    bool useTracers = true;
    Vec3 tracerOffset{0.0f};
    float tracerDist = 0.0f;
    float tracerSwimDist = 0.0f;
    float tracerDistTp = 0.0f;

    // ---- weapon shading ----
    Ref<CharacterController> capsule;
    bool shadeWeapon = false;
    bool manualShadingMode = false;
    bool shaded = false;
    Ref<GameObject> sunLightObj;
    Vec3 litPos{0.0f};
    Ref<MeshRenderer> ignoreMeshShading;
    std::vector<Ref<MeshRenderer>> meshRenderers;
    std::vector<Material> tempWeapMaterials;
    // The renderers whose material takes the shading colour (one material per renderer).
    std::vector<Ref<MeshRenderer>> materialList;
    float updateInterval = 0.25f;
    float lastUpdate = 0.0f;
    Colour shadeColor{1.0f, 1.0f, 1.0f, 1.0f};
    Colour smoothedColor{1.0f, 1.0f, 1.0f, 1.0f};
    float initSpec = 0.0f;
    float smoothedSpec = 0.0f;

    // ---- spread and recoil ----
    float shotSpread = 0.0f;
    float shotSpreadAmt = 0.0f;
    Quat kickRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float kickUp = 7.0f;
    float kickSide = 2.0f;
    float kickRoll = 15.0f;
    bool kickRollState = false;
    float kickUpAmt = 0.0f;
    float kickSideAmt = 0.0f;
    float kickRollAmt = 20.0f;
    float kickBackAmtUnzoom = -0.025f;
    float kickBackAmtZoom = -0.0175f;
    bool useViewClimb = false;
    float viewClimbUp = 1.0f;
    float viewClimbSide = 1.0f;
    float viewClimbRight = 0.75f;
    bool useRecoilIncrease = false;
    int shotsBeforeRecoil = 4;
    float viewKickIncrease = 1.75f;
    float aimDirRecoilIncrease = 2.0f;
    float randZkick = 0.0f;

    // ---- shells ----
    bool spawnShell = false;
    int shellRBPoolIndex = 0;
    Ref<GameObject> shell;
    Ref<GameObject> shell2;
    Vec3 shellEjectDirection{0.0f};
    TransformRef shellEjectPosition;
    TransformRef shellEjectPosition2;
    TransformRef shellEjectPositionZoom;
    TransformRef shellEjectPositionTP;
    TransformRef shellEjectPos;
    Vec3 shellScale{1.0f};
    float shellEjectDelay = 0.0f;
    float shellForce = 0.2f;
    float shellUp = 0.75f;
    float shellSide = 1.0f;
    float shellForward = 0.1f;
    float shellRotateUp = 0.25f;
    float shellRotateSide = 0.25f;
    int shellDuration = 5;

    // ---- audio ----
    std::vector<Ref<AudioSource>> aSources; // the holder's: 0 fire, 1 other sounds, 2 second fire
    Ref<AudioSource> firefx;
    Ref<AudioSource> otherfx;
    Clip fireSnd;
    Clip meleeSnd;
    float fireVol = 0.9f;
    Clip reloadSnd;
    Clip reloadLastSnd;
    Clip noammoSnd;
    Clip readySnd;
    Clip pullSnd;
    Clip blockSound;
    double nextFireTime = 0.0;
    double schedulingTime = 0.1;
    double lastFireTime = 0.0;
    double firingPauseMinimumTime = 0.05;
    Ref<AudioSource> autoFireAsource1;
    Ref<AudioSource> autoFireAsource2;
    bool curAutofireAsource = false;
    float firePitch = 1.0f;
    double time = 0.0;
    double oldTime = 0.0;
    float oldTimeChecked = 0.0f;
    bool audioDisabled = false;

    // ---- flashlight ----
    bool useLight = false;
    TransformRef lightBaseObj;
    bool flipLightFacing = false;
    bool lightOnState = false;
    bool useZoomSwitch = false;
    bool lightOn = false;
    Ref<MeshRenderer> lightConeMesh;
    Ref<Light> spot;
    Ref<Light> point;
    float pointRange2Cam = 8.0f;
    float pointRange1Cam = 0.2f;

    // ---- game additions ----
    RaycastHit hit3;
    Ref<ActionCamerReady> actionCamerReady;
    float zoomDely = 0.5f;
    Ref<CameraEffect> cameraEffect;
    bool isActionBulletFire = false;
    Ref<AI> agentAI;
    bool isScopeShow = false;
    Ref<Rigidbody> targetRoot;
    bool isReloading = false;
    Ref<ActionCamera> ac;
    bool huntFlag = false;
    bool huntFlagHit = false;
    Vec3 tpShellDir{0.0f};

    // ---- operations ----
    void onCreate() override;
    void update() override;
    // The roll of the model, after all other frame work.
    void lateUpdate() override;

    // Makes this the weapon in the hands; run by the weapon switch.
    void InitializeWeapon();
    // Aborts a pull-and-release; with `neutralAnim` the model returns to neutral.
    void CancelWeaponPull(bool neutralAnim);
    // The reload sequence; start it by name through startReload() so it can be stopped.
    Sequence Reload();
    void startReload();
    // Starts a reload when one is sensible; whether it did.
    bool CheckForReload();
    // The recoil of one gun shot on the camera and the look controller.
    void WeaponKick();

    // One attempt to fire; refused silently unless the weapon may shoot now.
    void Fire();
    // The shot sequence; Fire starts it by name, replacing one still running.
    Sequence FireOneShot();
    // A randomised shot direction in world space (not normalised).
    Vec3 SprayDirection();
    // Resolves one ray or sphere-cast hit: a push, the damage, and (not for the second cast
    // through water) the impact effects.
    void HitObject(const RaycastHit& hit, const Vec3& directionArg, bool isSecondCast);
    // Schedules the fire sound at an audio-clock time, on the two fire sources in turn.
    void PlayerAltAutoFireSources(double playTime);
    // Marks the mission's first shot; called 2 s after each shot.
    void FireDetection();
    // Whether a kill on that body part (0 head, 1 body, 2 heart) would finish the level.
    ActionType CheckCondition(int bodyPart) const;

    // The effects of a gun shot.
    Sequence MuzzFlash();
    Sequence BarrelSmoke();
    Sequence SpawnShell();
    Sequence EmitTracers(Vec3 tracerDirection);

    bool isMelee() const { return meleeSwingDelay != 0.0f; }
    bool reloadsWholeMagazine() const { return bulletsToReload == bulletsPerClip; }
    // A weapon used up as it is fired (a grenade) that has nothing left.
    bool isEmptyThrowaway() const { return !unarmed && !doReload && !nonReloadWeapon && ammo < 1; }

    // tpWeaponAnimType values with body animations of their own.
    static constexpr int BowBodyAnimations = 6;
    static constexpr int ThrowBodyAnimation = 7;

    static void registerValues();

private:
    // Set-up at creation, in order.
    void resolveReferences();
    void rememberMeshPose();
    void takeAmmoLabels();
    void takeAudioSources();
    void copyShadingFromInventory();
    void takeMuzzleRenderers();
    void prepareAmmunitionAndFlash();
    void chooseFlashFade();
    void prepareAiming();
    void clampAmmunition();

    // InitializeWeapon, in order.
    void resolveReferencesAgain();
    void makeFireSound2D();
    void showAmmoLabel();
    void hideIfEmptyThrowAway();
    void applyFlashlight(bool on);
    bool hasSomethingToUse() const;
    void getReady();

    // Reload, in order.
    bool reloadRefused() const;
    void playWholeMagazineReloadStart();
    void loadShells();
    void chainNextShellStep();
    void playReloadStepSound();
    bool isReloadInProgress() const;

    // Kick.
    void chooseKickAmounts();
    void kickCamera(float up, float side);
    void climbView(float up, float side);
    float recoilGrowth() const;

    // Fire, in order.
    bool outOfAmmoOrSemiDone() const;
    bool refusedUnderWater();
    bool reloadBlocksFiring() const;
    bool readyToShoot() const;
    void readShotClock();
    bool rateLimited();
    void releaseShot();
    void playShotSound();
    void forgetPartialReload();

    // The shot sequence.
    struct AimFrame {
        Vec3 camera{0.0f};
        Vec3 forward{0.0f, 0.0f, 1.0f};
        Vec3 chest{0.0f};
        float cameraToChest = 0.0f;
        float playerToCamera = 0.0f;
    };
    void swingMelee(bool quickMelee);
    void spendAndAnimate();
    bool firedSecondBarrel() const;
    void firePellets(bool melee, bool quickMelee);
    AimFrame aimFrame();
    Vec3 chestPoint() const;
    void castPellet(const AimFrame& aim);
    void swingPellet(const AimFrame& aim, bool quickMelee);
    void launchPellet(const AimFrame& aim, int poolIndex);
    void prepareLaunchedProjectile(GameObject& launched, int poolIndex);
    float launchedVisibleDelay() const;
    void rideActionCamera(ArrowObject& bullet);
    void prepareBullet(ArrowObject& bullet, int poolIndex);
    void throwProjectile(GameObject& launched, const Vec3& forward);
    void showImpact(const RaycastHit& hit);

    // The frame pass, in order.
    void followPlayer();
    void readWalkerAndView();
    void followViewMode();
    void shadeWeaponModel();
    void placeMuzzlePoint();
    void updateAmmoLabels();
    void cancelOrStartReload();
    bool reloadCancelWanted() const;
    void cancelReload();
    bool autoReloadWanted() const;
    void followReadiness();
    bool readyWhileVisible() const;
    bool movingAsForSprint() const;
    void becomeReady();
    void followFireInput();
    void followFireModeInput();
    void switchFireMode();
    bool ownAnimationPast(float share) const;
    void followSprintPose();
    void matchPitchToTimeScale();
    void chooseMuzzleRenderers();
    void handleTrigger();
    void probeAim();
    bool isLethalLastKill(const BodyPartReceiver& part) const;
    bool isGrenadeWeapon() const;
    void pullAndRelease();
    void startPull();
    void release();
    void finishRelease();
    void playCameraAnimation(float speed, std::string_view name);
    void quickMelee();
    bool quickMeleeWanted() const;
    void dispatchFire();
    void runBurst();
    void smoothGunAngles();
    void driveScope();
    void showScopeModel(bool on);
    void aimFlashlight();
    float targetRoll() const;
    void rollModel(float dt);

    // Effects.
    Sequence waitForMuzzle(bool evenWhileReloading);
    Vec3 effectAnchor(const Vec3& offset, float forward, bool dropSideAndUp) const;
    void lightMuzzle();
    void puffMuzzleSmoke();
    void showFlash(bool underWater);
    void fadeMuzzleFlash();
    void fadeMuzzleLight();
    bool barrelSmokeInterrupted() const;
    void emitBarrelSmokeNow();
    Transform* shellEjectPoint() const;
    void handOverShell(ShellEjector& ejector) const;

    // What the weapon reads of the kit.
    bool thirdPerson() const;
    bool cameraRotating() const;
    bool zoomed() const;
    bool fireHeld() const;
    bool switchInProgress() const;
    bool readyDelayPassed() const;
    bool deadZoneAiming() const;
    float playerHitPoints() const;

    // The scene's object pool, found on first use.
    ObjectPool* objectPool();

    float now() const;
    float timeSinceLevelLoad() const;

    Ref<ObjectPool> objectPool_;
    SteadyRaycast aimProbe_; // headless: the probe's last cast, reused while nothing changed
};

} // namespace rl
