/*
 * Assembles the first-person player by creating or finding each component and recording it in a
 * PlayerKit, which the later steps read to find what the earlier ones made. The player's parts
 * come first, then the camera's, the weapon holder and the ammo display, and a last step links the
 * components to each other. The order matters because the steps dereference those pointers without
 * checking them.
 */
#include "fps/PlayerKit.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"
#include "fps/AmmoLabel.h"
#include "fps/BodyModel.h"
#include "fps/CamAndWeapAnims.h"
#include "fps/CameraRig.h"
#include "fps/KitAnimators.h"
#include "fps/LookControl.h"
#include "fps/ObjectPool.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerVitals.h"
#include "fps/PlayerWalker.h"
#include "fps/SightsControl.h"
#include "fps/WeaponPivotControl.h"

namespace rl {
namespace {

// Keeps a component that is already there along with its settings, such as the capsule height set
// by buildPlayerBody.
template <class T> T* ensure(GameObject& object) {
    if (T* there = object.getComponent<T>()) return there;
    return object.addComponent<T>();
}

constexpr int HolderSourceCount = 3; // fire, other sounds, second fire source
constexpr float WeaponNearClip = 0.05f;

AmmoLabel* addAmmoLabel(World& world, GameObject& canvas, const char* name, Vec2 offset,
                        Colour colour) {
    GameObject* object = world.createObject(name, &canvas.transform());
    // Anchor and pivot share the lower right corner, so offsets run from there. The 240 by 52
    // label at (-400, 64) spans 640 to 400 units left of the screen's right edge and 64 to 116
    // above the bottom; the shadow sits 2 further right and 2 lower.
    auto* rect = object->addComponent<UiRect>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {1.0f, 0.0f};
    // Left of the on-screen fire button and its neighbours, above the banner's strip.
    rect->anchoredPosition = Vec2(-400.0f, 64.0f) + offset;
    rect->sizeDelta = {240.0f, 52.0f};
    auto* text = object->addComponent<Text>();
    text->fontSize = 36.0f;
    text->align = TextAlign::Right;
    text->colour = colour;
    return object->addComponent<AmmoLabel>();
}

// The shadow first, so the label draws over it.
void addAmmoDisplay(World& world, PlayerKit& kit) {
    GameObject* canvas = world.createObject("AmmoCanvas");
    canvas->addComponent<Canvas>()->sortOrder = 5;
    canvas->addComponent<UiRect>()->stretchToParent();
    kit.ammoShadow = addAmmoLabel(world, *canvas, "AmmoTextShadow", {2.0f, -2.0f}, {0, 0, 0, 0.6f});
    kit.ammoLabel = addAmmoLabel(world, *canvas, "AmmoText", {0.0f, 0.0f}, {1, 1, 1, 1});
    // Needs the vitals from addPlayerParts, so the display cannot be built before the player's
    // parts.
    kit.vitals->ammoCanvas = canvas;
    kit.vitals->ammoText = &kit.ammoLabel->gameObject();
    kit.vitals->ammoTextShadow = &kit.ammoShadow->gameObject();
}

void addPlayerParts(World& world, PlayerKit& kit) {
    GameObject& player = *kit.player;
    kit.input = ensure<PlayerInput>(player); // first, so its signals are fresh for the others
    ensure<CharacterController>(player);
    kit.walker = ensure<PlayerWalker>(player);
    kit.walker->capsule = player.getComponent<CharacterController>();
    kit.walker->eye = kit.camera;
    kit.vitals = ensure<PlayerVitals>(player);
    GameObject* body = world.createObject("BodyModel", &player.transform());
    kit.body = body->addComponent<BodyModel>();
    kit.body->animator = body->addComponent<Animator>(kit::bodyAnimatorController());
    kit.pool = world.createObject("ObjectPool")->addComponent<ObjectPool>();
}

void addCameraParts(PlayerKit& kit) {
    GameObject& camera = *kit.camera;
    kit.look = ensure<LookControl>(camera);
    kit.rig = ensure<CameraRig>(camera);
    kit.cameraAnimator = ensure<Animator>(camera);
    kit.cameraAnimator->setController(kit::cameraAnimatorController());
    // The weapons hang under this camera, close to the eye; a farther near plane would cut into
    // them.
    if (Camera* view = camera.getComponent<Camera>()) view->nearClip = WeaponNearClip;
}

void addWeaponHolder(World& world, PlayerKit& kit) {
    GameObject* pivot = world.createObject("WeaponPivot", &kit.camera->transform());
    kit.pivot = pivot->addComponent<WeaponPivotControl>();
    GameObject* holder = world.createObject("Weapons", &pivot->transform(), false);
    kit.weaponHolder = holder;
    kit.sights = holder->addComponent<SightsControl>();
    kit.anims = holder->addComponent<CamAndWeapAnims>();
    // The sources are alike and sit on one object, so their order is what tells the roles apart. A
    // blend of 0 keeps the player's own weapon sounds from being placed in space.
    for (int i = 0; i < HolderSourceCount; ++i)
        holder->addComponent<AudioSource>()->spatialBlend = 0.0f;
    kit.sights->camera = kit.camera->getComponent<Camera>();
    // Copied once, so the field of view must be loaded into PlayerControls before the kit is
    // built; this code does not pass on a later change.
    kit.sights->defaultFov = PlayerControls::of(world).fieldOfView;
    kit.sights->vitals = kit.vitals;
}

// Copies pointers out of the kit, so it has to run after every part exists; any part made later
// would be linked as null.
void connect(PlayerKit& kit) {
    kit.rig->playerObj = kit.player;
    kit.rig->weaponObj = kit.weaponHolder;
    kit.rig->bodyModel = kit.body;
    PlayerVitals& v = *kit.vitals;
    v.weaponObj = kit.weaponHolder;
    v.walker = kit.walker;
    v.sights = kit.sights;
    v.input = kit.input;
    v.look = kit.look;
    v.weaponPivot = kit.pivot;
}

} // namespace

// Only the components on the player and the camera are reused. The body model, pivot, holder, pool
// and ammo canvas are created on each call, so a second call for the same player would double
// them.
PlayerKit buildPlayerKit(World& world, GameObject& player, GameObject& camera) {
    PlayerKit kit;
    kit.player = &player;
    kit.camera = &camera;
    addPlayerParts(world, kit);
    addCameraParts(kit);
    addWeaponHolder(world, kit);
    addAmmoDisplay(world, kit);
    connect(kit);
    return kit;
}

// Takes no world or kit, as the values are registered per class and not per player.
void registerKitValues() {
    PlayerVitals::registerValues();
    CameraRig::registerValues();
    LookControl::registerValues();
}

} // namespace rl
